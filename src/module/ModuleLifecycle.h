#pragma once
// The life of the module inside the host's process: start-up when the library is loaded, the
// adoption of the host's connection (DBSync), the list screens the host opens, and the release of
// everything before the library goes away (LibExit). The exported entry points only call in here.
//
// The module-wide objects are widgets or hold translators, so they need the application object:
// they are made at load when the host already has one, else by the first DBSync, which then makes
// the module's own application object too (released by LibExit after every widget).

#include "ListScreenLauncher.h"

#include <memory>

class QApplication;

namespace db {
class Connection;
}

namespace host {
class TDataModule_Library;
class TF_Erro;
} // namespace host

namespace module {

class ModuleLifecycle {
public:
    // The one lifecycle of the process; never destroyed by static destruction, which would come
    // after the application object is gone (unload() releases what is left instead).
    static ModuleLifecycle& instance();
    // The library is being unloaded: unload(), then the lifecycle itself is freed.
    static void unloadLibrary();

    ModuleLifecycle(const ModuleLifecycle&) = delete;
    ModuleLifecycle& operator=(const ModuleLifecycle&) = delete;

    // Start-up block of the library.
    void load();
    // Adopts the host's connection handle, reads the hand-over and selects the language.
    void dbSync(db::Connection* handle);
    // Opens a traced-lots list screen.
    void openListScreen(bool modal);
    // Releases the module-wide objects; a second call finds nothing to release.
    void libExit();
    // The library is being unloaded: releases what LibExit left, when that is still safe.
    void unload();

    ListScreenLauncher& listScreens() { return m_listScreens; }
    bool ownsApplication() const { return bool(m_ownApplication); }

private:
    ModuleLifecycle();
    ~ModuleLifecycle();

    void ensureApplication();
    void createModuleObjects();
    void closeDatasetsOnDatabase1();

    std::unique_ptr<QApplication> m_ownApplication;
    std::unique_ptr<host::TF_Erro> m_erro;
    std::unique_ptr<host::TDataModule_Library> m_dataModule;
    ListScreenLauncher m_listScreens;
};

} // namespace module
