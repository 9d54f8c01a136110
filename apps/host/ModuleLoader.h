#pragma once
// The module's shared library as the host holds it: loaded with dlopen, its three entry points
// looked up by name, unloaded with dlclose.

#include "module/EntryPoints.h"

#include <QString>

#include <memory>

class ModuleLoader {
public:
    // Loads the library at path; isLoaded() tells whether it and its entry points were found.
    explicit ModuleLoader(const QString& path);
    ~ModuleLoader();
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;

    bool isLoaded() const { return m_handle && dbSync && exFLotesRastreadosD7 && libExit; }
    // Why loading failed (the loader's own message).
    const QString& error() const { return m_error; }
    void unload();

    DBSyncFunction dbSync = nullptr;
    Ex_F_LotesRastreadosD7Function exFLotesRastreadosD7 = nullptr;
    LibExitFunction libExit = nullptr;

private:
    struct Closer {
        void operator()(void* handle) const;
    };
    std::unique_ptr<void, Closer> m_handle;
    QString m_error;
};
