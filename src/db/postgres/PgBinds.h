#pragma once
// The positional values of one statement in the arrays that PQexecParams takes. Every value is
// sent with its type's OID (NULLs too, so that the server never has to guess); large objects go
// in binary form, everything else as text.

#include "db/Value.h"

#include <libpq-fe.h>

#include <QByteArray>
#include <QList>
#include <vector>

namespace db::pg {

class PgBinds {
public:
    PgBinds(const QList<QVariant>& values, const QList<ParamType>& types);
    PgBinds(const PgBinds&) = delete;
    PgBinds& operator=(const PgBinds&) = delete;

    int count() const { return int(m_types.size()); }
    const Oid* types() const { return m_types.data(); }
    const char* const* values() const { return m_values.data(); }
    const int* lengths() const { return m_lengths.data(); }
    const int* formats() const { return m_formats.data(); }

    static Oid typeOid(ParamType type);

private:
    std::vector<QByteArray> m_buffers;
    std::vector<Oid> m_types;
    std::vector<const char*> m_values;
    std::vector<int> m_lengths;
    std::vector<int> m_formats;
};

} // namespace db::pg
