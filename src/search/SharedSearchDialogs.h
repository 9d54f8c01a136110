#pragma once
// The search dialogs that live as long as the module: one instance of each global member and of
// the parameterised search, created when the module loads and released by LibExit; callers reuse
// them and never create or free one. Also the registration of the filter builder with the browse
// screens.
//
// Start-up creates them (createSharedSearchDialogs) before the shared data module exists; once its
// connection is there, setSharedSearchDatabase hands it to them. releaseSharedSearchDialogs clears
// each global before its dialog goes, so a second call finds nothing to release.

namespace db {
class Connection;
}

namespace search {

class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;

extern TF_PesquisaGlobal* F_PesquisaGlobal;
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

// Creates, in this order, F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5 and
// F_PesquisaGlobal5Report (those that do not exist yet), their queries on database (which may be
// given later). Runs no statement.
void createSharedSearchDialogs(db::Connection* database = nullptr);
// The connection ("Data_Base") the shared dialogs' queries run on.
void setSharedSearchDatabase(db::Connection* database);
// Releases them in the same order. Must run while the application object still exists.
void releaseSharedSearchDialogs();

// Lets the browse screens' filter button create TF_FiltroGlobal2. The dialog's criteria rows run on
// the browse screen's own connection, or on fallback when the owner is no browse screen.
void registerFilterDialog(db::Connection* fallback = nullptr);

} // namespace search
