#pragma once
// The three entry points the module's library exports, with C linkage, as the host finds them with
// dlsym after loading the library. The host calls them on its user-interface thread: DBSync once
// after loading (again to hand over another connection), Ex_F_LotesRastreadosD7 each time the user
// opens the screen, LibExit once before unloading. Failures leave the calls as C++ exceptions
// (derived from std::exception).

namespace db {
class Connection;
}

extern "C" {

// application and reserved are not used; connection is the host's open connection, which the
// module uses but never closes.
void DBSync(void* application, db::Connection* connection, void* reserved);
// application is not used.
void Ex_F_LotesRastreadosD7(void* application, bool modal);
void LibExit();

using DBSyncFunction = void (*)(void*, db::Connection*, void*);
using Ex_F_LotesRastreadosD7Function = void (*)(void*, bool);
using LibExitFunction = void (*)();
}
