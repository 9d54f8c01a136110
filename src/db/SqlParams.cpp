/*
 * Finds the parameter names in a statement, keeps a type and value for each, and converts each
 * value to what a backend receives. findParamNames supplies a list of names that rebuild can turn
 * into parameters; the setters then fill them in through operator[]. Setters do not check a value
 * against its type, so a mismatch first shows in boundValue, which throws.
 */
#include "SqlParams.h"

#include "DbError.h"

namespace db {

// Converts the value as for sending, so empty text counts as null and a value that cannot take its
// type throws here too.
bool Param::isNull() const { return boundValue(*this).isNull(); }

const Param* Params::find(const QString& name) const
{
    // Case folds one character into one, so names of other lengths never match; a name is
    // nearly always written as it was set, which a plain comparison finds first.
    for (const Param& p : m_list)
        if (p.name == name)
            return &p;
    for (const Param& p : m_list)
        if (p.name.size() == name.size() && p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

Param* Params::find(const QString& name)
{
    // The cast only takes back the const that as_const added for the lookup.
    return const_cast<Param*>(std::as_const(*this).find(name));
}

Param& Params::operator[](const QString& name)
{
    if (Param* p = find(name))
        return *p;
    // Appending can move the list's storage, so a reference kept from an earlier call may no
    // longer be valid.
    m_list.append(Param{name, ParamType::Unknown, QVariant()});
    return m_list.last();
}

Params& Params::setText(const QString& name, const QString& v)
{
    Param& p = (*this)[name];
    p.type = ParamType::Text;
    p.value = v;
    return *this;
}

Params& Params::setInteger(const QString& name, qint64 v)
{
    Param& p = (*this)[name];
    p.type = ParamType::Integer;
    p.value = v;
    return *this;
}

Params& Params::setFloat(const QString& name, double v)
{
    Param& p = (*this)[name];
    p.type = ParamType::Float;
    p.value = v;
    return *this;
}

Params& Params::setDateTime(const QString& name, const QDateTime& v)
{
    Param& p = (*this)[name];
    p.type = ParamType::DateTime;
    const QDateTime value = wallTimeOf(v);
    // An invalid date is kept as a null value and so is sent as NULL instead of making boundValue
    // throw.
    p.value = value.isValid() ? QVariant(value) : QVariant();
    return *this;
}

Params& Params::setBlob(const QString& name, const QByteArray& v)
{
    Param& p = (*this)[name];
    p.type = ParamType::Blob;
    p.value = v;
    return *this;
}

Params& Params::setNull(const QString& name, ParamType type)
{
    Param& p = (*this)[name];
    // boundValue returns NULL without looking at the type, but effectiveType still reports it.
    p.type = type;
    p.value = QVariant();
    return *this;
}

Params& Params::setValue(const QString& name, const QVariant& v)
{
    Param& p = (*this)[name];
    // Drops a type set earlier: after setInteger, setValue with the text "12" binds text, not a
    // number.
    p.type = ParamType::Unknown;
    p.value = v;
    return *this;
}

// Names no longer listed lose their values. The sizes are compared first because std::equal reads
// one list entry for each name.
void Params::rebuild(const QStringList& names)
{
    // the same names in the same order: every parameter stays as it is
    if (names.size() == m_list.size()
        && std::equal(names.begin(), names.end(), m_list.cbegin(),
                      [](const QString& n, const Param& p) { return sameText(n, p.name); }))
        return;
    // Built apart from m_list, which find still searches for the old values. A surviving parameter
    // takes the spelling in names.
    QList<Param> next;
    next.reserve(names.size());
    for (const QString& n : names) {
        if (const Param* old = find(n))
            next.append(Param{n, old->type, old->value});
        else
            next.append(Param{n, ParamType::Unknown, QVariant()});
    }
    m_list = std::move(next);
}

static bool isNameChar(QChar c)
{
    // Letters of any script count, so an accented name is read whole; a character such as $ or #
    // ends it.
    return c.isLetterOrNumber() || c == u'_';
}

// One pass with a flag for each kind of comment. For A = :X AND B = ':Y' -- :Z the result is X and
// Z. Quotes inside a comment open no string, since that branch is reached only outside comments.
QStringList findParamNames(const QString& sql)
{
    QStringList names;
    const qsizetype n = sql.size();
    bool blockComment = false;
    bool lineComment = false;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        // A null character past the end lets the two-character tests fail without checks of their
        // own.
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (blockComment) {
            if (c == u'*' && next == u'/') {
                blockComment = false;
                i += 2;
                continue;
            }
        } else if (lineComment) {
            if (c == u'\n')
                lineComment = false;
        } else if (c == u'/' && next == u'*') {
            blockComment = true;
            i += 2;
            continue;
        } else if (c == u'-' && next == u'-') {
            lineComment = true;
            i += 2;
            continue;
        } else if (c == u'\'' || c == u'"') {
            // quoted string or identifier, skipped whole; a doubled quote stays inside it
            ++i;
            while (i < n) {
                if (sql[i] == c) {
                    // In 'it''s :x' the doubled quote is stepped over as a pair, so the string
                    // ends at the last quote and :x stays inside.
                    if (i + 1 < n && sql[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            // Passes the closing quote; with an unclosed string i goes beyond n and the scan ends.
            ++i;
            continue;
        }
        // parameters count inside comments too
        if (c == u':') {
            if (next == u':') {
                // Passing both colons keeps the second one in "::NAME" from starting a parameter.
                i += 2; // escaped literal colon
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            // A colon with no name after it, as in ":=", is skipped. A name may begin with a
            // digit, so ":1" counts.
            if (j > i + 1) {
                const QString name = sql.mid(i + 1, j - i - 1);
                // :Id and :ID are one parameter, listed under the spelling met first.
                if (!names.contains(name, Qt::CaseInsensitive))
                    names.append(name);
            }
            i = j;
            continue;
        }
        ++i;
    }
    return names;
}

ParamType paramTypeOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return ParamType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return ParamType::Float;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return ParamType::DateTime;
    case QMetaType::QByteArray:
        return ParamType::Blob;
    default:
        // Also reached by an empty QVariant, so an untyped null reports Text.
        return ParamType::Text;
    }
}

ParamType effectiveType(const Param& p)
{
    return p.type != ParamType::Unknown ? p.type : paramTypeOf(p.value);
}

QVariant boundValue(const Param& p)
{
    // Comes before any conversion, so a null is sent as NULL whatever its type.
    if (p.value.isNull())
        return QVariant();
    bool ok = true;
    switch (effectiveType(p)) {
    case ParamType::Text:
    case ParamType::Unknown: {
        // Only text of no length becomes NULL; blanks are sent as they are, unlike in the numeric
        // cases below.
        const QString s = p.value.toString();
        return s.isEmpty() ? QVariant() : QVariant(s); // empty text is NULL, as on the host's database
    }
    case ParamType::Integer: {
        if (p.value.typeId() == QMetaType::QString && p.value.toString().trimmed().isEmpty())
            return QVariant();
        // A double is cut toward zero, 2.7 to 2 and -2.7 to -2, and leaves ok true; other types
        // report failure through ok.
        const qint64 v = p.value.typeId() == QMetaType::Double ? qint64(p.value.toDouble())
                                                               : p.value.toLongLong(&ok);
        if (!ok)
            throw DbError(QStringLiteral("Valor inválido para o parâmetro %1: %2").arg(p.name, p.value.toString()));
        return v;
    }
    case ParamType::Float: {
        if (p.value.typeId() == QMetaType::QString && p.value.toString().trimmed().isEmpty())
            return QVariant();
        // Text is read with a decimal point whatever the locale: "12.5" converts, "12,5" throws.
        const double v = p.value.toDouble(&ok);
        if (!ok)
            throw DbError(QStringLiteral("Valor inválido para o parâmetro %1: %2").arg(p.name, p.value.toString()));
        return v;
    }
    case ParamType::DateTime: {
        QDateTime dt;
        if (p.value.typeId() == QMetaType::QDate)
            dt = midnightOf(p.value.toDate());
        else if (p.value.typeId() == QMetaType::QString)
            dt = parseIsoDateTime(p.value.toString());
        else
            dt = wallTimeOf(p.value.toDateTime());
        if (!dt.isValid()) {
            // Only empty text stands for NULL here; other text that gives no valid date throws,
            // blanks included.
            if (p.value.typeId() == QMetaType::QString && p.value.toString().isEmpty())
                return QVariant();
            throw DbError(QStringLiteral("Valor inválido para o parâmetro %1: %2").arg(p.name, p.value.toString()));
        }
        // dates are kept to the second; a local time set again costs a time-zone lookup, so only
        // one with milliseconds is
        const QTime t = dt.time();
        // Cut, not rounded: 10:20:30.999 becomes 10:20:30.
        if (t.msec() != 0)
            dt.setTime(QTime(t.hour(), t.minute(), t.second()));
        return dt;
    }
    case ParamType::Blob:
        // An empty array that is not null stays an empty blob, where empty text would become NULL.
        return p.value.toByteArray();
    }
    return QVariant();
}

} // namespace db
