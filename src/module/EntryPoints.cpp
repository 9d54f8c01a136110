#include "EntryPoints.h"

#include "ModuleLifecycle.h"

#include <QtGlobal>

#include <exception>

extern "C" {

void DBSync(void*, db::Connection* connection, void*) { module::ModuleLifecycle::instance().dbSync(connection); }

void Ex_F_LotesRastreadosD7(void*, bool modal) { module::ModuleLifecycle::instance().openListScreen(modal); }

void LibExit() { module::ModuleLifecycle::instance().libExit(); }
}

namespace {

// The library's start-up block and its counterpart at unload. Nothing may leave them: an exception
// here would end the host's process.
__attribute__((constructor)) void onLoad()
{
    try {
        module::ModuleLifecycle::instance().load();
    } catch (const std::exception& e) {
        qWarning("tavro_lotes: start-up failed: %s", e.what());
    }
}

__attribute__((destructor)) void onUnload()
{
    try {
        module::ModuleLifecycle::unloadLibrary();
    } catch (const std::exception& e) {
        qWarning("tavro_lotes: release failed: %s", e.what());
    }
}

} // namespace
