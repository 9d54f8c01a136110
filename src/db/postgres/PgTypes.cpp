/*
 * Turns a libpq result in text format into a ResultSet. readResult() first gets the column list
 * from the memo, which works out names and field types only for a shape it does not hold, and then
 * decodes the values row by row according to those types. The field type picks the way a value is
 * read, and the type OID is needed besides only to tell a boolean from a number. Dates go through
 * the caller's DateTimeReader, and the memo belongs to the caller too, so both carry over from one
 * result to the next.
 */
#include "PgTypes.h"

#include "PgHandles.h"
#include "PgLibrary.h"

#include "db/DateTimeReader.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <vector>

namespace db::pg {

// The server folds unquoted names to lower case; the host's database to upper case, and the screens
// name fields that way. A name with no upper-case letter was an unquoted one: it reads in upper case.
static QString columnName(const char* name)
{
    // One upper-case letter anywhere keeps the name as it is: "Total" stays "Total", while
    // "order_no" becomes "ORDER_NO".
    QString n = QString::fromUtf8(name);
    for (QChar c : std::as_const(n))
        if (c.isUpper())
            return n;
    return n.toUpper();
}


FieldType fieldType(Oid type, int typmod)
{
    switch (type) {
    case oid::Bool:
    case oid::Int2:
    case oid::Int4:
    case oid::Int8:
    case oid::ObjectId:
        return FieldType::Integer;
    case oid::Float4:
    case oid::Float8:
        return FieldType::Float;
    case oid::Numeric: {
        // typmod is ((precision << 16) | scale) + 4; -1 when the column has no declared scale
        if (typmod < 4)
            return FieldType::Float;
        // For numeric(10,2) typmod is 655366; less 4 its low 16 bits hold 2, so the column is a
        // Float. For numeric(10,0) it is 655364, the scale is 0 and the column an Integer.
        const int scale = (typmod - 4) & 0xffff;
        return scale == 0 ? FieldType::Integer : FieldType::Float;
    }
    case oid::Date:
    case oid::Timestamp:
    case oid::TimestampTz:
        return FieldType::DateTime;
    case oid::Bytea:
        return FieldType::Blob;
    default:
        return FieldType::Text;
    }
}

namespace {

// A whole number in the server's text form: an optional sign and digits, up to 18 of them (all
// that a bigint needs short of its extremes, which take the general path).
bool parseInteger(const char* text, int length, qint64& out)
{
    int i = 0;
    bool negative = false;
    if (length > 0 && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        i = 1;
    }
    // Eighteen nines are still below the qint64 limit of about 9.2e18, so the loop needs no
    // overflow check. Empty text and a lone sign are refused here as well.
    if (i == length || length - i > 18)
        return false;
    qint64 v = 0;
    for (; i < length; ++i) {
        // In unsigned arithmetic a character below '0' wraps round to a huge number, so the single
        // test against 9 refuses characters on both sides of the digits.
        const unsigned d = unsigned(text[i]) - unsigned('0');
        if (d > 9)
            return false;
        v = v * 10 + qint64(d);
    }
    out = negative ? -v : v;
    return true;
}

QVariant decode(FieldType fieldType, Oid type, const char* text, int length, DateTimeReader& dates)
{
    switch (fieldType) {
    case FieldType::Integer: {
        // The server writes a boolean as t or f, which the number parsers below would refuse.
        if (type == oid::Bool)
            return qint64(length == 1 && text[0] == 't' ? 1 : 0);
        qint64 v = 0;
        if (parseInteger(text, length, v))
            return v;
        // Wraps the result's own memory without a copy, so raw must not outlive this call.
        const QByteArray raw = QByteArray::fromRawData(text, length);
        bool ok = false;
        v = raw.toLongLong(&ok);
        if (ok)
            return v;
        // a numeric(p, 0) wider than 64 bits
        return raw.toDouble();
    }
    case FieldType::Float: {
        double v = 0;
        const auto [end, error] = std::from_chars(text, text + length, v);
        // The whole text must be used up; a number followed by anything else goes to the general
        // path.
        if (error == std::errc() && end == text + length)
            return v;
        // NaN, Infinity and the like
        return QByteArray::fromRawData(text, length).toDouble();
    }
    case FieldType::DateTime: {
        const QDateTime dt = dates.serverIso(text, length);
        // A date the reader cannot make valid comes out as a null value, like an SQL null.
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case FieldType::Blob: {
        size_t n = 0;
        const MemHandle bytes(pq().PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &n));
        if (!bytes)
            return QByteArray();
        // Copies by the count n, since the bytes may contain zeros, and before the handle frees
        // libpq's buffer.
        return QByteArray(reinterpret_cast<const char*>(bytes.get()), qsizetype(n));
    }
    case FieldType::Text:
        break;
    }
    return QString::fromUtf8(text, length);
}

} // namespace

QList<Column> ColumnMemo::columnsOf(PGresult* result)
{
    const LibPq& lib = pq();
    const int nFields = lib.PQnfields(result);
    const auto same = [&](const Shape& s) {
        // The counts must agree before the loop, which indexes the kept vectors by the result's
        // columns. Modifiers are compared too, because a numeric's scale decides its field type.
        if (s.types.size() != size_t(nFields))
            return false;
        for (int c = 0; c < nFields; ++c)
            if (s.types[size_t(c)] != lib.PQftype(result, c) || s.modifiers[size_t(c)] != lib.PQfmod(result, c)
                || qstrcmp(s.names[size_t(c)].constData(), lib.PQfname(result, c)) != 0)
                return false;
        return true;
    };
    for (size_t k = 0; k < m_shapes.size(); ++k) {
        if (same(m_shapes[k])) {
            // Moves the match to the front and shifts those before it back by one: with k = 2, A B
            // C D becomes C A B D. This keeps the least recently used shape last.
            std::rotate(m_shapes.begin(), m_shapes.begin() + qsizetype(k), m_shapes.begin() + qsizetype(k) + 1);
            return m_shapes.front().columns;
        }
    }
    Shape s;
    s.names.reserve(size_t(nFields));
    s.types.reserve(size_t(nFields));
    s.modifiers.reserve(size_t(nFields));
    s.columns.reserve(nFields);
    for (int c = 0; c < nFields; ++c) {
        const char* name = lib.PQfname(result, c);
        s.names.emplace_back(name);
        s.types.push_back(lib.PQftype(result, c));
        s.modifiers.push_back(lib.PQfmod(result, c));
        s.columns.append(Column{columnName(name), fieldType(s.types.back(), s.modifiers.back())});
    }
    // The last shape is the one unused for longest; dropping it first keeps the list within kKept.
    if (m_shapes.size() == kKept)
        m_shapes.pop_back();
    m_shapes.insert(m_shapes.begin(), std::move(s));
    return m_shapes.front().columns;
}

ResultSet readResult(PGresult* result, DateTimeReader& dates, ColumnMemo& memo)
{
    const LibPq& lib = pq();
    ResultSet rs;
    const int nFields = lib.PQnfields(result);
    const int nRows = lib.PQntuples(result);
    rs.columns = memo.columnsOf(result);
    std::vector<Oid> oids(static_cast<size_t>(nFields));
    std::vector<FieldType> types(static_cast<size_t>(nFields));
    for (int c = 0; c < nFields; ++c) {
        // Looked up once per column, so the loop over the rows does not ask libpq for the type of
        // every value.
        oids[size_t(c)] = lib.PQftype(result, c);
        types[size_t(c)] = rs.columns[c].type;
    }
    rs.rows = ResultRows(nFields);
    rs.rows.reserve(nRows);
    for (int r = 0; r < nRows; ++r) {
        for (int c = 0; c < nFields; ++c) {
            // libpq gives an empty string for a null, so only this test tells the two apart.
            if (lib.PQgetisnull(result, r, c))
                rs.rows.appendValue(QVariant());
            else
                rs.rows.appendValue(decode(types[size_t(c)], oids[size_t(c)], lib.PQgetvalue(result, r, c),
                                           lib.PQgetlength(result, r, c), dates));
        }
        rs.rows.endRow();
    }
    return rs;
}

} // namespace db::pg
