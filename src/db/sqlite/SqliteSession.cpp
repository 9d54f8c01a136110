#include "SqliteSession.h"

#include "SqliteErrors.h"
#include "SqliteFieldTypes.h"
#include "db/DateTimeReader.h"
#include "db/DbError.h"
#include "db/TextBlocks.h"

#include <QScopeGuard>
#include <QVarLengthArray>

#include <cstring>
#include <optional>
#include <vector>

namespace db {

namespace {

// Text up to this size (in UTF-8) is bound from the statement's own buffer for its placeholder,
// which lives with the statement in the cache and keeps its room from run to run: no allocation
// and no copy by SQLite. Longer text is copied by SQLite, so that no cached statement holds on to
// a large value.
constexpr qsizetype kKeptBindSize = 4096;

// ASCII (codes, numbers, dates) goes over byte for byte.
int bindText(sqlite3_stmt* st, int index, QStringView text, QByteArray& kept)
{
    const qsizetype n = text.size();
    const QChar* chars = text.data();
    kept.resize(n);
    char* out = kept.data();
    qsizetype i = 0;
    for (; i < n && chars[i].unicode() < 0x80; ++i)
        out[i] = char(chars[i].unicode());
    if (i < n)
        kept = text.toUtf8();
    if (kept.size() <= kKeptBindSize)
        // SQLite reads the buffer until the statement is reset and its values cleared, when the
        // statement goes back to the cache; the buffer is written again only on the next run
        return sqlite3_bind_text64(st, index, kept.constData(), sqlite3_uint64(kept.size()), SQLITE_STATIC,
                                   SQLITE_UTF8);
    const int rc = sqlite3_bind_text64(st, index, kept.constData(), sqlite3_uint64(kept.size()), SQLITE_TRANSIENT,
                                       SQLITE_UTF8);
    kept = QByteArray();
    return rc;
}

// kept: the statement's buffer for this placeholder (see bindText).
void bindValue(sqlite3* handle, sqlite3_stmt* st, int index, const QVariant& v, ParamType type, QByteArray& kept)
{
    int rc = SQLITE_OK;
    if (v.isNull()) {
        rc = sqlite3_bind_null(st, index);
    } else {
        if (type == ParamType::Unknown)
            type = paramTypeOf(v);
        switch (type) {
        case ParamType::Integer:
            rc = sqlite3_bind_int64(st, index, v.toLongLong());
            break;
        case ParamType::Float:
            rc = sqlite3_bind_double(st, index, v.toDouble());
            break;
        case ParamType::DateTime: {
            // dates are kept as ISO text to the second, which also sorts and compares as dates
            kept.resize(19);
            if (v.typeId() == QMetaType::QDateTime
                && writeIsoDateTime(*static_cast<const QDateTime*>(v.constData()), kept.data()))
                rc = sqlite3_bind_text(st, index, kept.constData(), 19, SQLITE_STATIC);
            else if (v.typeId() == QMetaType::QDateTime)
                rc = bindText(st, index, isoDateTime(v.toDateTime()), kept);
            else if (v.typeId() == QMetaType::QDate)
                rc = bindText(st, index, isoDateTime(midnightOf(v.toDate())), kept);
            else
                rc = bindText(st, index, v.toString(), kept);
            break;
        }
        case ParamType::Blob: {
            const QByteArray bytes = v.toByteArray();
            // a null data pointer would bind NULL; an empty picture is still a value
            rc = bytes.isEmpty() ? sqlite3_bind_zeroblob(st, index, 0)
                                 : sqlite3_bind_blob(st, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        case ParamType::Text:
        case ParamType::Unknown:
            rc = v.typeId() == QMetaType::QString
                     ? bindText(st, index, *static_cast<const QString*>(v.constData()), kept)
                     : bindText(st, index, v.toString(), kept);
            break;
        }
    }
    if (rc != SQLITE_OK)
        throw sqliteError(handle);
}

QVariant storedValue(sqlite3_stmt* st, int column)
{
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(st, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(st, column);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(st, column));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(st, column));
        const int size = sqlite3_column_bytes(st, column);
        return size > 0 ? QByteArray(data, size) : QByteArray("");
    }
    default:
        return QVariant();
    }
}

// A column's text. Plain ASCII (codes, plates, most names of a plant) of a few characters is
// widened by hand into the result's text blocks, since the UTF-8 decoder's setting-up and an
// allocation per text cost more than the copy; anything else, and the empty text, goes through the
// decoder. The same ASCII text as the column's last one (a permit's state, its series, its
// species, row after row) is that text again, shared, with no copy: last holds the column's last
// ASCII text.
QString textOf(const char* text, int size, QString& last, TextBlocks& blocks)
{
    constexpr int kShort = 128;
    if (size <= 0 || size > kShort)
        return QString::fromUtf8(text, size);
    if (last.size() == size) {
        // last is ASCII: a byte of another text's UTF-8 (0x80 and up) matches none of its characters
        const QChar* was = last.constData();
        int i = 0;
        while (i < size && was[i].unicode() == static_cast<unsigned char>(text[i]))
            ++i;
        if (i == size)
            return last;
    }
    QString out = blocks.ascii(text, size);
    if (out.isNull())
        return QString::fromUtf8(text, size);
    last = out;
    return out;
}

// What a column of a result read last: a list's rows often repeat a value (a lot's day, a
// permit's species) and the next row's same value is taken from here.
struct ColumnMemo {
    QString text; // the last ASCII text (see textOf)
    QDateTime date; // the last date read from a text, and that text
    char dateText[19] = {};
    int dateSize = 0;
};

// A column's value read straight into its field type, the way convertToFieldType() turns the
// stored value: the usual pairs by hand, the rare ones (text in a number column...) through it.
QVariant readValue(sqlite3_stmt* st, int column, int storage, FieldType type, DateTimeReader& dates,
                   ColumnMemo& memo, TextBlocks& blocks)
{
    switch (storage) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        if (type == FieldType::Integer || type == FieldType::DateTime)
            return qint64(sqlite3_column_int64(st, column));
        if (type == FieldType::Float)
            return double(sqlite3_column_int64(st, column));
        break;
    case SQLITE_FLOAT:
        if (type == FieldType::Float || type == FieldType::DateTime)
            return sqlite3_column_double(st, column);
        break;
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
        const int size = sqlite3_column_bytes(st, column);
        if (type == FieldType::Text)
            return textOf(text, size, memo.text, blocks);
        if (type == FieldType::DateTime) {
            if (size == memo.dateSize && size > 0 && std::memcmp(text, memo.dateText, size_t(size)) == 0)
                return memo.date;
            const QDateTime dt = dates.iso(text, size);
            if (dt.isValid()) {
                // iso() reads 10 or 19 characters only
                if (size <= int(sizeof memo.dateText)) {
                    std::memcpy(memo.dateText, text, size_t(size));
                    memo.dateSize = size;
                    memo.date = dt;
                }
                return dt;
            }
            return textOf(text, size, memo.text, blocks);
        }
        break;
    }
    default:
        break;
    }
    return convertToFieldType(storedValue(st, column), type);
}

// The type of an expression column (no declared type) from its first non-null value, as
// fieldTypeOfValue() types it.
FieldType typeOfFirstValue(sqlite3_stmt* st, int column, int storage)
{
    switch (storage) {
    case SQLITE_INTEGER:
        return FieldType::Integer;
    case SQLITE_FLOAT:
        return FieldType::Float;
    case SQLITE_BLOB:
        return FieldType::Blob;
    default:
        break;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    const int size = sqlite3_column_bytes(st, column);
    return size == 19 && DateTimeReader::isIso(text, size) ? FieldType::DateTime : FieldType::Text;
}

// The first word of a statement, after blanks and comments, in upper case.
QByteArray firstKeyword(const char* sql)
{
    const char* p = sql;
    for (;;) {
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
            ++p;
        if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n')
                ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            const char* end = std::strstr(p + 2, "*/");
            p = end ? end + 2 : p + std::strlen(p);
        } else {
            break;
        }
    }
    const char* start = p;
    while ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z'))
        ++p;
    return QByteArray(start, p - start).toUpper();
}

SqliteResultShape::Keyword keywordOf(sqlite3_stmt* st)
{
    using K = SqliteResultShape::Keyword;
    const QByteArray kw = firstKeyword(sqlite3_sql(st));
    if (kw == "INSERT" || kw == "UPDATE" || kw == "DELETE" || kw == "REPLACE")
        return K::ChangesRows;
    if (kw == "WITH")
        return sqlite3_stmt_readonly(st) ? K::Other : K::ChangesRows;
    if (kw == "COMMIT" || kw == "END" || kw == "RELEASE")
        return K::Ends;
    if (kw == "ROLLBACK")
        return K::RollsBack;
    return K::Other;
}

} // namespace

// How many numbers a session draws at once inside a transaction.
constexpr qint64 kDrawnAhead = 64;

// The connection's moments that end what the table says of a block drawn ahead.
struct SequenceHooks {
    static void changed(void* session, int, const char*, const char* table, sqlite3_int64)
    {
        auto* s = static_cast<SqliteSession*>(session);
        if (!s->m_writingSequences && sqlite3_stricmp(table, "TAVRO_SEQUENCES") == 0)
            s->m_ahead.clear();
    }
    // A commit that the session did not prepare for (RELEASE of the outermost savepoint, a native
    // script): the numbers left are a gap.
    static int committing(void* session)
    {
        static_cast<SqliteSession*>(session)->m_ahead.clear();
        return 0;
    }
    static void rolledBack(void* session) { static_cast<SqliteSession*>(session)->m_ahead.clear(); }
};

SqliteSession::SqliteSession(sqlite3* handle, QString user) : m_handle(handle), m_user(std::move(user))
{
    sqlite3_update_hook(m_handle, &SequenceHooks::changed, this);
    sqlite3_commit_hook(m_handle, &SequenceHooks::committing, this);
    sqlite3_rollback_hook(m_handle, &SequenceHooks::rolledBack, this);
}

SqliteSession::~SqliteSession()
{
    sqlite3_update_hook(m_handle, nullptr, nullptr);
    sqlite3_commit_hook(m_handle, nullptr, nullptr);
    sqlite3_rollback_hook(m_handle, nullptr, nullptr);
}

qint64 SqliteSession::nextValue(const QByteArray& name)
{
    const bool ahead = m_drawAhead && sqlite3_get_autocommit(m_handle) == 0;
    if (ahead)
        for (DrawnAhead& block : m_ahead)
            if (block.sequence == name && block.next <= block.last)
                return block.next++;
    const qint64 count = ahead ? kDrawnAhead : 1;
    // The new value comes back through tavro_drawn(), which the update calls on it: an
    // UPDATE ... RETURNING would set its one row aside in a temporary table first.
    SqliteStatementCache::Lease lease = m_cache.acquire(
        m_handle, QByteArrayLiteral("UPDATE TAVRO_SEQUENCES SET VALUE = tavro_drawn(COALESCE(VALUE, 0) + ?2) WHERE NAME = ?1"));
    sqlite3_stmt* st = lease.get();
    drawn = std::nullopt;
    if (sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_STATIC) != SQLITE_OK
        || sqlite3_bind_int64(st, 2, count) != SQLITE_OK)
        throw sqliteError(m_handle);
    m_writingSequences = true;
    const int rc = sqlite3_step(st);
    m_writingSequences = false;
    if (rc != SQLITE_DONE)
        throw sqliteError(m_handle);
    if (!drawn || sqlite3_changes64(m_handle) != 1)
        throw DbError(QStringLiteral("no such sequence: %1").arg(QString::fromUtf8(name)));
    const qint64 first = *drawn - count + 1;
    if (count > 1) {
        std::erase_if(m_ahead, [&](const DrawnAhead& block) { return block.sequence == name; });
        m_ahead.push_back({QByteArray(name.constData(), name.size()), first + 1, *drawn});
    }
    return first;
}

void SqliteSession::returnDrawnAhead()
{
    const std::vector<DrawnAhead> ahead = std::move(m_ahead);
    m_ahead.clear();
    for (const DrawnAhead& block : ahead) {
        if (block.next > block.last)
            continue;
        // only while the table still holds the block's end; otherwise the numbers are a gap
        SqliteStatementCache::Lease lease = m_cache.acquire(
            m_handle, QByteArrayLiteral("UPDATE TAVRO_SEQUENCES SET VALUE = ?3 WHERE NAME = ?1 AND VALUE = ?2"));
        sqlite3_stmt* st = lease.get();
        sqlite3_bind_text(st, 1, block.sequence.constData(), int(block.sequence.size()), SQLITE_STATIC);
        sqlite3_bind_int64(st, 2, block.last);
        sqlite3_bind_int64(st, 3, block.next - 1);
        m_writingSequences = true;
        sqlite3_step(st);
        m_writingSequences = false;
    }
}

ResultSet SqliteSession::run(const QString& sql, const QList<QVariant>& binds)
{
    QList<ParamType> types;
    types.reserve(binds.size());
    for (const QVariant& v : binds)
        types.append(paramTypeOf(v));
    return run(sql, binds, types);
}

ResultSet SqliteSession::run(const QString& sql, const QList<QVariant>& binds, const QList<ParamType>& types)
{
    // the same characters when they are the same shared text, which m_lastText keeps alive
    if (sql.constData() != m_lastText.constData() || sql.size() != m_lastText.size()) {
        m_lastUtf8 = sql.toUtf8();
        m_lastText = sql;
    }
    SqliteStatementCache::Lease lease = m_cache.acquire(m_handle, m_lastUtf8);
    sqlite3_stmt* st = lease.get();
    ResultSet result;
    if (!st)
        return result;
    SqliteResultShape& shape = lease.shape();
    if (shape.keyword == SqliteResultShape::Keyword::Unknown)
        shape.keyword = keywordOf(st);
    // What a failed statement undid may include the draw of a block of numbers.
    auto failed = qScopeGuard([&] { forgetDrawnAhead(); });
    switch (shape.keyword) {
    case SqliteResultShape::Keyword::Ends: // COMMIT, END, RELEASE
        returnDrawnAhead();
        break;
    case SqliteResultShape::Keyword::RollsBack: // also ROLLBACK TO, which no hook reports
        forgetDrawnAhead();
        break;
    default:
        break;
    }

    // The routines' answers live for one outermost statement, and only for one that reads.
    const bool outermost = m_depth == 0;
    ++m_depth;
    const auto leave = qScopeGuard([&] {
        --m_depth;
        if (outermost) {
            m_answersValid = false;
            m_answers = RoutineAnswers();
        }
    });
    if (outermost) {
        m_answers = RoutineAnswers();
        m_answersValid = sqlite3_stmt_readonly(st) != 0;
    }

    // A placeholder the renderer numbered inside a comment is not one SQLite sees: values past the
    // last placeholder are left out, but a placeholder without a value is an error.
    const int placeholders = sqlite3_bind_parameter_count(st);
    if (binds.size() < placeholders)
        throw DbError(QStringLiteral("No value for placeholder ?%1 of: %2").arg(binds.size() + 1).arg(sql));
    if (int(shape.bound.size()) < placeholders)
        shape.bound.resize(placeholders);
    for (int i = 0; i < placeholders; ++i)
        bindValue(m_handle, st, i + 1, binds[i], i < types.size() ? types[i] : ParamType::Unknown, shape.bound[i]);

    int rc = sqlite3_step(st);
    // Names and declared types are read after the first step: a statement that SQLite prepared
    // again because the schema changed describes the new columns only from then on.
    const int columnCount = sqlite3_column_count(st);
    // A column without a declared type (an expression) is typed by its first non-null value;
    // integers followed by a fraction make it a float column instead of losing the fraction.
    const int prepared = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (shape.prepared != prepared || int(shape.declared.size()) != columnCount) {
        // first run, or SQLite prepared the text again for a changed schema
        shape.prepared = prepared;
        shape.declared.assign(columnCount, std::nullopt);
        for (int c = 0; c < columnCount; ++c)
            if (const char* decl = sqlite3_column_decltype(st, c))
                shape.declared[c] = fieldTypeOfDeclared(QByteArrayView(decl));
        shape.columns.clear();
        shape.columns.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c)
            shape.columns.append(Column{QString::fromUtf8(sqlite3_column_name(st, c)), FieldType::Text});
    }
    QVarLengthArray<FieldType, 128> columnTypes(columnCount);
    for (int c = 0; c < columnCount; ++c)
        columnTypes[c] = shape.declared[c].value_or(FieldType::Text);
    QVarLengthArray<bool, 128> inferred(columnCount, false);
    QVarLengthArray<ColumnMemo, 128> memos(columnCount);
    TextBlocks blocks;
    DateTimeReader& dates = m_dates;
    result.rows = ResultRows(columnCount);
    while (rc == SQLITE_ROW) {
        for (int c = 0; c < columnCount; ++c) {
            const int storage = sqlite3_column_type(st, c);
            FieldType& type = columnTypes[c];
            if (!shape.declared[c] && storage != SQLITE_NULL) {
                if (!inferred[c]) {
                    type = typeOfFirstValue(st, c, storage);
                    inferred[c] = true;
                } else if (storage == SQLITE_FLOAT && type == FieldType::Integer) {
                    type = FieldType::Float;
                    for (qsizetype r = 0; r < result.rows.size(); ++r) {
                        QVariant& earlier = result.rows.valueRef(r, c);
                        if (earlier.typeId() == QMetaType::LongLong)
                            earlier = double(earlier.toLongLong());
                    }
                }
            }
            result.rows.appendValueMadeBy([&] { return readValue(st, c, storage, type, dates, memos[c], blocks); });
        }
        result.rows.endRow();
        rc = sqlite3_step(st);
    }
    if (rc != SQLITE_DONE)
        throw sqliteError(m_handle);
    // read with at(): the list is shared with the last result, and a write access would copy it
    bool sameTypes = true;
    for (int c = 0; c < columnCount && sameTypes; ++c)
        sameTypes = shape.columns.at(c).type == columnTypes[c];
    if (!sameTypes)
        for (int c = 0; c < columnCount; ++c)
            shape.columns[c].type = columnTypes[c];
    result.columns = shape.columns;

    result.rowsAffected = shape.keyword == SqliteResultShape::Keyword::ChangesRows ? sqlite3_changes64(m_handle) : 0;
    failed.dismiss();
    return result;
}

void SqliteSession::forEachRow(const QByteArray& sql, std::initializer_list<std::optional<qint64>> binds,
                               const std::function<void(sqlite3_stmt*)>& row)
{
    SqliteStatementCache::Lease lease = m_cache.acquire(m_handle, sql);
    sqlite3_stmt* st = lease.get();
    if (!st)
        return;
    int index = 1;
    for (const std::optional<qint64>& b : binds) {
        const int rc = b ? sqlite3_bind_int64(st, index, *b) : sqlite3_bind_null(st, index);
        if (rc != SQLITE_OK)
            throw sqliteError(m_handle);
        ++index;
    }
    auto failed = qScopeGuard([&] { forgetDrawnAhead(); });
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        row(st);
    if (rc != SQLITE_DONE)
        throw sqliteError(m_handle);
    failed.dismiss();
}

} // namespace db
