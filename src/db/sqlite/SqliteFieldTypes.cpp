#include "SqliteFieldTypes.h"

#include <QList>
#include <QString>

#include <cmath>

namespace db {

namespace {

// The precision and scale of "NUMERIC(p,s)"; empty when the type gives none.
QList<int> typeArguments(const QByteArray& declared)
{
    QList<int> args;
    const qsizetype open = declared.indexOf('(');
    const qsizetype close = declared.lastIndexOf(')');
    if (open < 0 || close < open)
        return args;
    for (const QByteArray& part : declared.mid(open + 1, close - open - 1).split(',')) {
        bool ok = false;
        const int v = part.trimmed().toInt(&ok);
        if (ok)
            args.append(v);
    }
    return args;
}

bool startsWithAny(const QByteArray& s, std::initializer_list<const char*> prefixes)
{
    for (const char* p : prefixes)
        if (s.startsWith(p))
            return true;
    return false;
}

} // namespace

std::optional<FieldType> fieldTypeOfDeclared(const QByteArray& declared)
{
    const QByteArray t = declared.trimmed().toUpper();
    if (t.isEmpty())
        return std::nullopt;
    if (t.contains("INT") || t.startsWith("BOOL"))
        return FieldType::Integer;
    if (startsWithAny(t, {"NUMERIC", "DECIMAL", "NUMBER"})) {
        // A scale of zero holds whole numbers only; without precision the column takes fractions.
        const QList<int> args = typeArguments(t);
        if (args.isEmpty())
            return FieldType::Float;
        return args.size() >= 2 && args[1] > 0 ? FieldType::Float : FieldType::Integer;
    }
    if (startsWithAny(t, {"REAL", "FLOAT", "DOUBLE"}))
        return FieldType::Float;
    if (startsWithAny(t, {"DATE", "TIMESTAMP"}))
        return FieldType::DateTime;
    if (startsWithAny(t, {"BLOB", "BYTEA"}))
        return FieldType::Blob;
    return FieldType::Text;
}

bool isIsoDateTimeText(const QString& text)
{
    if (text.size() != 19)
        return false;
    for (int i = 0; i < 19; ++i) {
        const QChar c = text[i];
        switch (i) {
        case 4:
        case 7:
            if (c != u'-')
                return false;
            break;
        case 10:
            if (c != u' ')
                return false;
            break;
        case 13:
        case 16:
            if (c != u':')
                return false;
            break;
        default:
            if (c < u'0' || c > u'9')
                return false;
        }
    }
    return parseIsoDateTime(text).isValid();
}

FieldType fieldTypeOfValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
        return FieldType::Integer;
    case QMetaType::Double:
        return FieldType::Float;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    case QMetaType::QString:
        return isIsoDateTimeText(value.toString()) ? FieldType::DateTime : FieldType::Text;
    default:
        return FieldType::Text;
    }
}

QVariant convertToFieldType(const QVariant& value, FieldType type)
{
    if (value.isNull())
        return QVariant();
    const int storage = value.typeId();
    switch (type) {
    case FieldType::Integer:
        if (storage == QMetaType::Double) {
            const double d = value.toDouble();
            // a whole number kept as REAL still reads as an integer; a fraction is not cut off
            if (std::trunc(d) == d && std::fabs(d) < 9.2e18)
                return qint64(d);
            return d;
        }
        if (storage == QMetaType::QString) {
            bool ok = false;
            const qint64 i = value.toString().trimmed().toLongLong(&ok);
            if (ok)
                return i;
            const double d = value.toString().trimmed().toDouble(&ok);
            if (ok)
                return convertToFieldType(d, type);
        }
        return value;
    case FieldType::Float:
        if (storage == QMetaType::LongLong)
            return double(value.toLongLong());
        if (storage == QMetaType::QString) {
            bool ok = false;
            const double d = value.toString().trimmed().toDouble(&ok);
            if (ok)
                return d;
        }
        return value;
    case FieldType::Text:
        if (storage == QMetaType::LongLong)
            return QString::number(value.toLongLong());
        if (storage == QMetaType::Double)
            return QString::number(value.toDouble(), 'g', 15);
        if (storage == QMetaType::QByteArray)
            return QString::fromUtf8(value.toByteArray());
        return value;
    case FieldType::DateTime:
        if (storage == QMetaType::QString) {
            const QDateTime dt = parseIsoDateTime(value.toString());
            if (dt.isValid())
                return dt;
        }
        return value;
    case FieldType::Blob:
        if (storage == QMetaType::QString)
            return value.toString().toUtf8();
        if (storage == QMetaType::LongLong || storage == QMetaType::Double)
            return convertToFieldType(value, FieldType::Text).toString().toUtf8();
        return value;
    }
    return value;
}

} // namespace db
