#pragma once
// The search dialogs that live as long as the module: one instance of each global member and of
// the parameterised search, owned by the module and released by LibExit; callers reuse them and
// never create or free one. Also the registration of the filter builder with the browse screens.
//
// Start-up readies the globals (createSharedSearchDialogs) before the shared data module exists;
// each dialog is made the first time a caller reaches it through its global, so that opening the
// lot list does not wait for four dialogs it may never show. Once the data module's connection is
// there, setSharedSearchDatabase hands it to the dialogs made and to those made later.
// releaseSharedSearchDialogs releases the dialogs made and leaves each global making nothing more,
// so a second call finds nothing to release.

#include "widgets/MadeOnFirstUse.h"

namespace db {
class Connection;
}

namespace search {

class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;

extern widgets::MadeOnFirstUse<TF_PesquisaGlobal> F_PesquisaGlobal;
extern widgets::MadeOnFirstUse<TF_PesquisaGlobal2> F_PesquisaGlobal2;
extern widgets::MadeOnFirstUse<TF_PesquisaGlobal5> F_PesquisaGlobal5;
extern widgets::MadeOnFirstUse<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

// Readies F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5 and F_PesquisaGlobal5Report, each
// making its dialog on first use with its query on database (which may be given later). Dialogs
// already made stay. Makes no window and runs no statement. Until it runs, and after a release,
// the globals' canMake() is false.
void createSharedSearchDialogs(db::Connection* database = nullptr);
// The connection ("Data_Base") the shared dialogs' queries run on.
void setSharedSearchDatabase(db::Connection* database);
// Releases the dialogs made, in the order above. Must run while the application object still exists.
void releaseSharedSearchDialogs();

// Lets the browse screens' filter button create TF_FiltroGlobal2. The dialog's criteria rows run on
// the browse screen's own connection, or on fallback when the owner is no browse screen.
void registerFilterDialog(db::Connection* fallback = nullptr);

} // namespace search
