/*
 * Writes one cached row to the database with the statement stored for the given kind. The stored
 * lines are joined into one text; when it holds code, the row's values are bound by parameter
 * name, it runs, and its first word decides whether zero changed rows is an error. Fields and both
 * value lists are matched by position, so they must share one order.
 */
#include "UpdateSql.h"

#include "DbError.h"

namespace db {

namespace {

// Position of the first character that is neither blank nor inside a comment; size() when none.
qsizetype firstCodeChar(const QString& sql)
{
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // The search result is -1 when the comment is never closed, which makes the rest of
            // the text comment. "-- x\nUPDATE" gives 5, the U; "-- x" alone gives 4, its size.
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? n : end + 1;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            return i;
        }
    }
    return n;
}

// Statements whose count of changed rows tells whether the row was found.
bool changesRows(const QString& sql)
{
    qsizetype i = firstCodeChar(sql);
    qsizetype j = i;
    while (j < sql.size() && sql[j].isLetter())
        ++j;
    // Only the leading run of letters counts, so a statement that opens with WITH or BEGIN may
    // report zero rows without failing.
    const QString word = sql.mid(i, j - i).toUpper();
    return word == QLatin1String("INSERT") || word == QLatin1String("UPDATE") || word == QLatin1String("DELETE");
}

ParamType paramType(FieldType t)
{
    switch (t) {
    case FieldType::Integer: return ParamType::Integer;
    case FieldType::Float: return ParamType::Float;
    case FieldType::Text: return ParamType::Text;
    case FieldType::DateTime: return ParamType::DateTime;
    case FieldType::Blob: return ParamType::Blob;
    }
    return ParamType::Unknown;
}

int fieldIndex(const QList<Column>& fields, QStringView name)
{
    for (int i = 0; i < fields.size(); ++i)
        if (QStringView(fields[i].name).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

UpdateSql::UpdateSql(QObject* parent) : QObject(parent) {}

UpdateSql::UpdateSql(const QStringList& modifySql, const QStringList& insertSql, const QStringList& deleteSql,
                     QObject* parent)
    : QObject(parent)
{
    setModifySql(modifySql);
    setInsertSql(insertSql);
    setDeleteSql(deleteSql);
}

const QStringList& UpdateSql::sql(Kind kind) const { return m_sql[int(kind)]; }

void UpdateSql::setSql(Kind kind, const QStringList& lines) { m_sql[int(kind)] = lines; }

bool UpdateSql::isEmptyStatement(const QString& sql) { return firstCodeChar(sql) == sql.size(); }

Params UpdateSql::params(Kind kind, const QList<Column>& fields, const QList<QVariant>& values,
                         const QList<QVariant>& oldValues) const
{
    static const QLatin1String oldPrefix("OLD_");
    Params out;
    for (const QString& name : findParamNames(sql(kind).join(QLatin1Char('\n')))) {
        bool old = false;
        int idx = fieldIndex(fields, name);
        if (name.startsWith(oldPrefix, Qt::CaseInsensitive)) {
            // a field that is itself called OLD_... wins only when the rest names no field
            const int rest = fieldIndex(fields, QStringView(name).mid(oldPrefix.size()));
            // With fields ID and OLD_ID, :OLD_ID takes the value of ID from oldValues; with OLD_ID
            // alone, rest is -1 and the field keeps its current value.
            if (rest >= 0 || idx < 0) {
                idx = rest;
                old = true;
            }
        }
        if (idx < 0)
            continue; // a name in a comment, or one the statement leaves unbound: the connection reports it if bound
        Param& p = out[name];
        p.type = paramType(fields[idx].type);
        const QList<QVariant>& source = old ? oldValues : values;
        // A list shorter than the fields binds NULL instead of reading past its end.
        p.value = idx < source.size() ? source[idx] : QVariant();
    }
    return out;
}

bool UpdateSql::apply(Kind kind, Connection& connection, const QList<Column>& fields, const QList<QVariant>& values,
                      const QList<QVariant>& oldValues) const
{
    // Joining with a line break ends a "--" comment at its own line; a blank there would let it
    // swallow the lines after it.
    const QString text = sql(kind).join(QLatin1Char('\n'));
    if (isEmptyStatement(text))
        return false;
    const qint64 changed = connection.execute(text, params(kind, fields, values, oldValues));
    // The statement has already run when this throws.
    if (changed == 0 && changesRows(text))
        throw RowChangedError(QStringLiteral("Update failed: the statement changed no row"));
    return true;
}

} // namespace db
