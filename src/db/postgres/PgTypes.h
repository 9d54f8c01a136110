#pragma once
// Server type OIDs the backend needs (fixed by the server's catalogue) and the reading of result
// values in text format into the values of the database layer, each decoded once into its
// column's type.

#include "db/Connection.h"
#include "db/DateTimeReader.h"

#include <libpq-fe.h>

#include <vector>

namespace db::pg {

namespace oid {
constexpr Oid Bool = 16;
constexpr Oid Bytea = 17;
constexpr Oid Int8 = 20;
constexpr Oid Int2 = 21;
constexpr Oid Int4 = 23;
constexpr Oid Text = 25;
constexpr Oid Unknown = 0; // let the server infer the type
constexpr Oid ObjectId = 26;
constexpr Oid Float4 = 700;
constexpr Oid Float8 = 701;
constexpr Oid Date = 1082;
constexpr Oid Timestamp = 1114;
constexpr Oid TimestampTz = 1184;
constexpr Oid Numeric = 1700;
} // namespace oid

// Field type of a result column from its type OID and type modifier (numeric scale).
FieldType fieldType(Oid type, int typmod);

// The columns of the results a connection read lately. The screens read the same statements
// again and again, and each column's name would otherwise be decoded and folded to upper case
// for every result: a result with the names and types of a kept one takes its list.
class ColumnMemo {
public:
    QList<Column> columnsOf(PGresult* result);

private:
    struct Shape {
        std::vector<QByteArray> names; // as the server sent them
        std::vector<Oid> types;
        std::vector<int> modifiers;
        QList<Column> columns;
    };
    static constexpr size_t kKept = 16;
    std::vector<Shape> m_shapes; // the most recently used first
};

// The columns and rows of a result, read whole; dates through the connection's reader.
ResultSet readResult(PGresult* result, DateTimeReader& dates, ColumnMemo& columns);

} // namespace db::pg
