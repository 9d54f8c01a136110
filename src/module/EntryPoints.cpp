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

// Whether the library's objects of static storage (the shared dialogs' holders among them) have
// been destroyed. At a dlclose the release below runs first and they go after it. When the process
// ends with exit() while a screen is open (Qt does so when the X server goes) they go first, with
// Qt's own, and only then does the release run: it must not touch them, nor windows whose Qt
// is half gone. The ending process takes the windows with it, as it does a bare Qt program's.
bool g_staticsDestroyed = false;
struct StaticsSentinel {
    ~StaticsSentinel() { g_staticsDestroyed = true; }
} g_staticsSentinel;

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
    if (g_staticsDestroyed)
        return;
    try {
        module::ModuleLifecycle::unloadLibrary();
    } catch (const std::exception& e) {
        qWarning("tavro_lotes: release failed: %s", e.what());
    }
}

} // namespace
