#include "PgBinds.h"

#include "PgTypes.h"
#include "db/DbError.h"

namespace db::pg {

Oid PgBinds::typeOid(ParamType type)
{
    switch (type) {
    case ParamType::Integer: return oid::Int8;
    case ParamType::Float: return oid::Float8;
    case ParamType::DateTime: return oid::Timestamp;
    case ParamType::Blob: return oid::Bytea;
    case ParamType::Text:
    case ParamType::Unknown: break;
    }
    // Text goes untyped so the server converts it to the column's type where it lands, as the
    // host's database does (a number or a date handed over as text).
    return oid::Unknown;
}

static QByteArray textOf(const QVariant& v, ParamType type)
{
    switch (type) {
    case ParamType::Integer:
        return QByteArray::number(v.toLongLong());
    case ParamType::Float: {
        const double d = v.toDouble();
        if (qIsNaN(d))
            return QByteArrayLiteral("NaN");
        if (qIsInf(d))
            return d > 0 ? QByteArrayLiteral("Infinity") : QByteArrayLiteral("-Infinity");
        // 17 significant digits give back the same double on the server
        return QByteArray::number(d, 'g', 17);
    }
    case ParamType::DateTime:
        return isoDateTime(v.toDateTime()).toLatin1();
    case ParamType::Text:
    case ParamType::Unknown:
    case ParamType::Blob:
        break;
    }
    const QByteArray utf8 = v.toString().toUtf8();
    if (utf8.contains('\0'))
        throw DbError(QStringLiteral("Text parameter holds a NUL character, which the server does not accept"));
    return utf8;
}

PgBinds::PgBinds(const QList<QVariant>& values, const QList<ParamType>& types)
{
    const qsizetype n = values.size();
    m_buffers.reserve(size_t(n));
    m_types.reserve(size_t(n));
    m_values.reserve(size_t(n));
    m_lengths.reserve(size_t(n));
    m_formats.reserve(size_t(n));
    for (qsizetype i = 0; i < n; ++i) {
        const ParamType t = i < types.size() ? types[i] : ParamType::Text;
        const QVariant& v = values[i];
        m_types.push_back(typeOid(t));
        if (v.isNull()) {
            m_buffers.emplace_back();
            m_values.push_back(nullptr);
            m_lengths.push_back(0);
            m_formats.push_back(0);
            continue;
        }
        if (t == ParamType::Blob) {
            // binary format: the bytes as they are, no escaping
            m_buffers.push_back(v.toByteArray());
            m_formats.push_back(1);
        } else {
            m_buffers.push_back(textOf(v, t));
            m_formats.push_back(0);
        }
        const QByteArray& b = m_buffers.back();
        m_values.push_back(b.constData());
        m_lengths.push_back(int(b.size()));
    }
}

} // namespace db::pg
