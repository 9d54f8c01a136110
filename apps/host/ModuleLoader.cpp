/*
 * Owns the library handle and the entry points looked up in it, which are valid only while the
 * handle is open. A failed load does not throw: the constructor leaves a message, and callers
 * check isLoaded before calling through the pointers.
 */
#include "ModuleLoader.h"

#include <dlfcn.h>

void ModuleLoader::Closer::operator()(void* handle) const { dlclose(handle); }

ModuleLoader::ModuleLoader(const QString& path)
{
    // RTLD_LOCAL: the module's own copies of the libraries it was built with stay its own
    m_handle.reset(dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL));
    // RTLD_NOW makes unresolved functions fail here instead of at their first call.
    if (!m_handle) {
        m_error = QString::fromLocal8Bit(dlerror());
        return;
    }
    dbSync = reinterpret_cast<DBSyncFunction>(dlsym(m_handle.get(), "DBSync"));
    exFLotesRastreadosD7 =
        reinterpret_cast<Ex_F_LotesRastreadosD7Function>(dlsym(m_handle.get(), "Ex_F_LotesRastreadosD7"));
    libExit = reinterpret_cast<LibExitFunction>(dlsym(m_handle.get(), "LibExit"));
    if (!isLoaded())
        m_error = QStringLiteral("%1 does not export the module's entry points").arg(path);
}

ModuleLoader::~ModuleLoader() { unload(); }

void ModuleLoader::unload()
{
    // An empty handle skips the closer, so the destructor may follow an explicit unload.
    m_handle.reset();
    dbSync = nullptr;
    exFLotesRastreadosD7 = nullptr;
    libExit = nullptr;
}
