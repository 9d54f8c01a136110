#pragma once
// The module-wide instances of the host layer. Each designates one object that the module's
// lifecycle creates at load and releases at LibExit; outside that time it is null. Screens reach
// the shared connection "Data_Base" through Database1().

namespace db {
class ConnectionProxy;
}

namespace host {

class TDataModule_Library;
class TF_Erro;

extern TDataModule_Library* DataModule_Library;
extern TF_Erro* F_Erro;

// Database1 of the shared data module: the one connection every query of the module runs on.
// Throws db::DbError when the data module does not exist (before start-up or after LibExit).
db::ConnectionProxy& Database1();

} // namespace host
