#include "PgLibrary.h"

#include "db/DbError.h"

#include <dlfcn.h>

namespace db::pg {

namespace {

LibPq load()
{
    const char* file = TAVRO_LIBPQ_FILE;
    // RTLD_LOCAL: libpq's symbols stay out of the global scope; the handle is kept for the
    // process's life, as a linked library would be.
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw DbError(QStringLiteral("The PostgreSQL client library %1 could not be loaded: %2")
                          .arg(QString::fromUtf8(file), QString::fromLocal8Bit(dlerror())));
    LibPq api;
#define TAVRO_LIBPQ_RESOLVE(name)                                                                             \
    api.name = reinterpret_cast<decltype(api.name)>(dlsym(handle, #name));                                   \
    if (!api.name)                                                                                            \
        throw DbError(QStringLiteral("The PostgreSQL client library %1 has no %2: it is older than this program needs") \
                          .arg(QString::fromUtf8(file), QStringLiteral(#name)));
    TAVRO_LIBPQ_FUNCTIONS(TAVRO_LIBPQ_RESOLVE)
#undef TAVRO_LIBPQ_RESOLVE
    return api;
}

} // namespace

const LibPq& pq()
{
    static const LibPq api = load();
    return api;
}

} // namespace db::pg
