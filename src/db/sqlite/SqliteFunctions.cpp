#include "SqliteFunctions.h"

#include "SqliteSession.h"
#include "SqliteValues.h"
#include "db/DateTimeReader.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <cstring>
#include <vector>

namespace db {

namespace {

using namespace sqlitevalues;

// The longest text LPAD and RPAD make: the host's limit for a text in a statement.
constexpr qint64 kMaxPaddedLength = 32767;

SqliteSession* sessionOf(sqlite3_context* ctx) { return static_cast<SqliteSession*>(sqlite3_user_data(ctx)); }

bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i]))
            return true;
    return false;
}

QString fromCodePoints(const QList<uint>& points, qsizetype from, qsizetype count)
{
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData() + from), count);
}

// The local time straight from the C library: a statement calls it once per row, and a local
// QDateTime would ask for the time zone (re-reading the zone file) on every call.
// The text of the last second asked for is kept: the rows of one statement mostly fall in it.
void sysdateFunction(sqlite3_context* ctx, int, sqlite3_value**)
{
    thread_local time_t lastSecond = -1;
    thread_local char lastText[20];
    const time_t now = time(nullptr);
    if (now != lastSecond) {
        tm local{};
        char text[32];
        if (!localtime_r(&now, &local)
            || strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) != 19) {
            guarded(ctx, [&] { resultText(ctx, isoDateTime(QDateTime::currentDateTime())); });
            return;
        }
        std::memcpy(lastText, text, 19);
        lastSecond = now;
    }
    sqlite3_result_text(ctx, lastText, 19, SQLITE_TRANSIENT);
}

void userFunction(sqlite3_context* ctx, int, sqlite3_value**)
{
    guarded(ctx, [&] { resultText(ctx, sessionOf(ctx)->user()); });
}

// The sequence's name as the table keeps it: upper case, no blanks around. The names the dialect
// writes are already so, and are taken as they are.
QByteArray sequenceName(sqlite3_value* value)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const int size = sqlite3_value_bytes(value);
    bool asStored = size > 0;
    for (int i = 0; i < size && asStored; ++i) {
        const char c = bytes[i];
        asStored = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '$' || c == '#';
    }
    if (asStored)
        return QByteArray::fromRawData(bytes, size);
    return text(value).trimmed().toUpper().toUtf8();
}

void nextvalFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] { sqlite3_result_int64(ctx, sessionOf(ctx)->nextValue(sequenceName(argv[0]))); });
}

// The value a sequence's update writes, noted for SqliteSession::nextValue().
void drawnFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_INTEGER) {
        sqlite3_result_error(ctx, "a sequence holds a whole number", -1);
        return;
    }
    sessionOf(ctx)->drawn = sqlite3_value_int64(argv[0]);
    sqlite3_result_value(ctx, argv[0]);
}

void truncFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        if (anyNull(argc, argv)) {
            sqlite3_result_null(ctx);
            return;
        }
        // a date as the database keeps it, cut to its day on the bytes: the midnight of TRUNC(SYSDATE)
        // and of a column's dates, row after row
        if (argc == 1 && sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
            const int size = sqlite3_value_bytes(argv[0]);
            if (DateTimeReader::isIso(bytes, size)) {
                char day[19];
                std::memcpy(day, bytes, 10);
                std::memcpy(day + 10, " 00:00:00", 9);
                sqlite3_result_text(ctx, day, 19, SQLITE_TRANSIENT);
                return;
            }
        }
        if (const std::optional<OracleDate> d = date(argv[0])) {
            resultText(ctx, (argc > 1 ? d->truncated(text(argv[1])) : d->truncated()).toText());
            return;
        }
        const std::optional<OracleNumber> n = number(argv[0]);
        if (!n)
            throw DbError(QStringLiteral("invalid number: %1").arg(text(argv[0])));
        const int places = argc > 1 ? int(std::clamp<qint64>(wholeNumber(argv[1]), -40, 40)) : 0;
        const OracleNumber t = n->truncated(places);
        if (places > 0)
            sqlite3_result_double(ctx, t.toDouble());
        else
            resultNumber(ctx, t);
    });
}

void monthsBetweenFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        if (anyNull(argc, argv)) {
            sqlite3_result_null(ctx);
            return;
        }
        const std::optional<OracleDate> a = date(argv[0]);
        const std::optional<OracleDate> b = date(argv[1]);
        if (!a || !b)
            throw DbError(QStringLiteral("literal does not match format string: %1")
                              .arg(!a ? text(argv[0]) : text(argv[1])));
        sqlite3_result_double(ctx, OracleDate::monthsBetween(*a, *b));
    });
}

// The argument's bytes when it is text of plain ASCII, one byte a character; else null. The
// padding and cutting of such text (DIA numbers, codes) is done on the bytes.
const char* asciiText(sqlite3_value* v, qint64* size)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return nullptr;
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    for (int i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return nullptr;
    *size = n;
    return p;
}

void pad(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool onTheLeft)
{
    guarded(ctx, [&] {
        if (anyNull(argc, argv)) {
            sqlite3_result_null(ctx);
            return;
        }
        qint64 sizeAscii = 0, fillSize = 1;
        const char* ascii = asciiText(argv[0], &sizeAscii);
        const char* fillAscii = argc > 2 ? asciiText(argv[2], &fillSize) : " ";
        if (ascii && fillAscii) {
            const qint64 length = wholeNumber(argv[1]);
            if (length <= 0) {
                sqlite3_result_null(ctx);
                return;
            }
            if (length > kMaxPaddedLength)
                throw DbError(QStringLiteral("result of string concatenation is too long"));
            if (sizeAscii >= length) {
                sqlite3_result_text(ctx, ascii, int(length), SQLITE_TRANSIENT);
                return;
            }
            // made in SQLite's own allocator, which keeps it as the result without a copy
            char* whole = static_cast<char*>(sqlite3_malloc64(sqlite3_uint64(length) + 1));
            if (!whole) {
                sqlite3_result_error_nomem(ctx);
                return;
            }
            const qint64 fill = length - sizeAscii;
            char* text = onTheLeft ? whole + fill : whole;
            char* padding = onTheLeft ? whole : whole + sizeAscii;
            std::memcpy(text, ascii, size_t(sizeAscii));
            for (qint64 i = 0; i < fill; ++i)
                padding[i] = fillAscii[i % fillSize];
            sqlite3_result_text64(ctx, whole, sqlite3_uint64(length), sqlite3_free, SQLITE_UTF8);
            return;
        }
        const QList<uint> s = text(argv[0]).toUcs4();
        const qint64 length = wholeNumber(argv[1]);
        const QList<uint> fill = argc > 2 ? text(argv[2]).toUcs4() : QList<uint>{' '};
        if (length <= 0 || fill.isEmpty()) {
            sqlite3_result_null(ctx);
            return;
        }
        if (length > kMaxPaddedLength)
            throw DbError(QStringLiteral("result of string concatenation is too long"));
        // a text longer than the length is cut to it, on the right for both functions
        if (s.size() >= length) {
            resultText(ctx, fromCodePoints(s, 0, length));
            return;
        }
        QList<uint> padding;
        padding.reserve(length - s.size());
        while (padding.size() < length - s.size())
            padding.append(fill[padding.size() % fill.size()]);
        const QList<uint> whole = onTheLeft ? padding + s : s + padding;
        resultText(ctx, fromCodePoints(whole, 0, whole.size()));
    });
}

void lpadFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) { pad(ctx, argc, argv, true); }

void rpadFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) { pad(ctx, argc, argv, false); }

void substrFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        if (anyNull(argc, argv)) {
            sqlite3_result_null(ctx);
            return;
        }
        qint64 sizeAscii = 0;
        const char* ascii = asciiText(argv[0], &sizeAscii);
        const QList<uint> s = ascii ? QList<uint>() : text(argv[0]).toUcs4();
        const qint64 size = ascii ? sizeAscii : s.size();
        const qint64 start = wholeNumber(argv[1]);
        // position 0 counts as 1; a negative position counts back from the end
        const qint64 from = start > 0 ? start - 1 : start == 0 ? 0 : size + start;
        if (from < 0 || from >= size) {
            sqlite3_result_null(ctx);
            return;
        }
        qint64 count = size - from;
        if (argc > 2) {
            const qint64 length = wholeNumber(argv[2]);
            if (length < 1) {
                sqlite3_result_null(ctx);
                return;
            }
            count = std::min(count, length);
        }
        if (ascii && count == size)
            // the whole text (a number cut to more than its length): the value itself, which
            // SQLite copies only when it must (not a bound parameter's text)
            sqlite3_result_value(ctx, argv[0]);
        else if (ascii)
            sqlite3_result_text(ctx, ascii + from, int(count), SQLITE_TRANSIENT);
        else
            resultText(ctx, fromCodePoints(s, from, count));
    });
}

// Qt's case mapping covers accented letters ("ação" -> "AÇÃO"), where SQLite's covers ASCII only.
void upperFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        if (isNull(argv[0]))
            sqlite3_result_null(ctx);
        else
            resultText(ctx, text(argv[0]).toUpper());
    });
}

void lowerFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        if (isNull(argv[0]))
            sqlite3_result_null(ctx);
        else
            resultText(ctx, text(argv[0]).toLower());
    });
}

void toCharFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        if (anyNull(argc, argv)) {
            sqlite3_result_null(ctx);
            return;
        }
        if (const std::optional<OracleDate> d = date(argv[0])) {
            resultText(ctx, argc > 1 ? d->format(text(argv[1])) : d->toText());
            return;
        }
        const std::optional<OracleNumber> n = number(argv[0]);
        if (!n) {
            if (argc > 1)
                throw DbError(QStringLiteral("invalid number: %1").arg(text(argv[0])));
            resultText(ctx, text(argv[0]));
            return;
        }
        resultText(ctx, argc > 1 ? n->format(text(argv[1])) : n->toText());
    });
}

// LISTAGG gathers the values with their sort keys and orders them once at the end, since SQLite
// hands an aggregate its rows in no particular order.
struct ListItem {
    QString text;
    QList<QVariant> keys;
};

struct ListState {
    QString separator;
    bool separatorSet = false;
    std::vector<ListItem> items;
};

// SQLite's order of values, with nulls last as the host sorts them ascending.
int compareKeys(const QVariant& a, const QVariant& b)
{
    const auto rank = [](const QVariant& v) {
        if (v.isNull())
            return 3;
        switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Double:
            return 0;
        case QMetaType::QString:
            return 1;
        default:
            return 2;
        }
    };
    const int ra = rank(a);
    const int rb = rank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 0:
        if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong)
            return a.toLongLong() < b.toLongLong() ? -1 : a.toLongLong() > b.toLongLong() ? 1 : 0;
        return a.toDouble() < b.toDouble() ? -1 : a.toDouble() > b.toDouble() ? 1 : 0;
    case 1:
        return a.toString().compare(b.toString());
    case 2: {
        const QByteArray x = a.toByteArray();
        const QByteArray y = b.toByteArray();
        return x < y ? -1 : y < x ? 1 : 0;
    }
    default:
        return 0;
    }
}

void listaggStep(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        if (argc < 3)
            throw DbError(QStringLiteral("wrong number of arguments to function tavro_listagg()"));
        auto** slot = static_cast<ListState**>(sqlite3_aggregate_context(ctx, sizeof(ListState*)));
        if (!slot)
            throw std::bad_alloc();
        if (!*slot)
            *slot = std::make_unique<ListState>().release(); // taken back by listaggFinal
        ListState& state = **slot;
        if (!state.separatorSet) {
            state.separator = text(argv[1]);
            state.separatorSet = true;
        }
        if (isNull(argv[0]))
            return;
        ListItem item{text(argv[0]), {}};
        for (int i = 2; i < argc; ++i)
            item.keys.append(variant(argv[i]));
        state.items.push_back(std::move(item));
    });
}

// SQLite calls the final step once for every aggregate it started, also when the statement fails.
void listaggFinal(sqlite3_context* ctx)
{
    auto** slot = static_cast<ListState**>(sqlite3_aggregate_context(ctx, 0));
    const std::unique_ptr<ListState> state(slot ? *slot : nullptr);
    if (slot)
        *slot = nullptr;
    guarded(ctx, [&] {
        if (!state || state->items.empty()) {
            sqlite3_result_null(ctx);
            return;
        }
        std::stable_sort(state->items.begin(), state->items.end(), [](const ListItem& a, const ListItem& b) {
            for (qsizetype k = 0; k < a.keys.size(); ++k) {
                const int c = compareKeys(a.keys[k], b.keys[k]);
                if (c != 0)
                    return c < 0;
            }
            return false;
        });
        QStringList parts;
        parts.reserve(qsizetype(state->items.size()));
        for (const ListItem& item : state->items)
            parts.append(item.text);
        resultText(ctx, parts.join(state->separator));
    });
}

struct ScalarFunction {
    const char* name;
    int arguments;
    void (*call)(sqlite3_context*, int, sqlite3_value**);
    bool deterministic;
};

constexpr ScalarFunction kFunctions[] = {
    {"tavro_sysdate", 0, sysdateFunction, false},
    {"tavro_user", 0, userFunction, false},
    {"tavro_nextval", 1, nextvalFunction, false},
    {"tavro_drawn", 1, drawnFunction, false},
    {"trunc", 1, truncFunction, true},
    {"trunc", 2, truncFunction, true},
    {"months_between", 2, monthsBetweenFunction, true},
    {"lpad", 2, lpadFunction, true},
    {"lpad", 3, lpadFunction, true},
    {"rpad", 2, rpadFunction, true},
    {"rpad", 3, rpadFunction, true},
    {"substr", 2, substrFunction, true},
    {"substr", 3, substrFunction, true},
    {"upper", 1, upperFunction, true},
    {"lower", 1, lowerFunction, true},
    {"to_char", 1, toCharFunction, true},
    {"to_char", 2, toCharFunction, true},
};

void check(sqlite3* handle, int rc)
{
    if (rc != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(handle)));
}

} // namespace

void registerOracleFunctions(sqlite3* handle, SqliteSession* session)
{
    for (const ScalarFunction& f : kFunctions) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        check(handle, sqlite3_create_function_v2(handle, f.name, f.arguments, flags, session, f.call, nullptr,
                                                 nullptr, nullptr));
    }
    check(handle, sqlite3_create_function_v2(handle, "tavro_listagg", -1, SQLITE_UTF8, session, nullptr, listaggStep,
                                             listaggFinal, nullptr));
}

} // namespace db
