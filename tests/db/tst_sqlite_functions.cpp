// The host's SQL functions as the SQLite backend provides them, with the edge cases of the host's
// behaviour that SQLite's own functions get wrong: number masks and their sign blank, decimal
// rounding, character (not byte) counting, nulls for empty results, dates kept as ISO text.

#include "db/Connection.h"
#include "db/DbError.h"

#include <QTemporaryDir>
#include <QtTest>

using db::FieldType;
using db::Params;

// Runs SQL expressions through a db::Connection on a temporary SQLite database and compares what
// comes back, value and sometimes type, with fixed expectations. Qt Test calls initTestCase first,
// which opens the connection the tests share, and cleanupTestCase last. In between, each test slot
// runs once for every row that the slot with the same name plus _data has filled in, fetching its
// columns by name. The scalar tests go through one(), which selects a single expression; the list
// aggregate test instead refills table L for each row and queries it directly.
class TestSqliteFunctions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test pairs this with numberMasks by name alone, so a test and its _data slot have to be
    // renamed together.
    void numberMasks_data();
    void numberMasks();
    void dateMasks_data();
    void dateMasks();
    void badMasksFail_data();
    void badMasksFail();
    void truncate_data();
    void truncate();
    void textFunctions_data();
    void textFunctions();
    void listAggregateOrder_data();
    void listAggregateOrder();

private:
    // Evaluates one scalar expression with the given bindings. The column's reported type is
    // written to *type only when a pointer is passed.
    QVariant one(const QString& expression, const Params& p = {}, FieldType* type = nullptr);

    // Declared before m_db so that it is destroyed after it: members go in reverse order, and the
    // database file must not be open when its directory is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_db;
};

void TestSqliteFunctions::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_db = db::Connection::open(QStringLiteral("sqlite:") + m_dir.filePath(QStringLiteral("f.db")));
    // keys without a declared type keep the storage class they are given
    m_db->executeNative(QStringLiteral("CREATE TABLE L (G INTEGER, V TEXT, K1, K2)"));
}

// Drops the connection while the directory still exists, without waiting for the test object's
// destructor.
void TestSqliteFunctions::cleanupTestCase() { m_db.reset(); }

QVariant TestSqliteFunctions::one(const QString& expression, const Params& p, FieldType* type)
{
    // The expression is pasted in as SQL text, so it may hold literals or placeholders such as :v,
    // which p then fills. The alias R gives the result column a fixed name to read it back by.
    const db::ResultSet r = m_db->query(QStringLiteral("select %1 R from dual").arg(expression), p);
    if (type)
        *type = r.columns.first().type;
    return r.value(0, QStringLiteral("R"));
}

// Without FM or an explicit sign element, the result is one character wider than the mask, the
// extra place being for the sign: '09' yields three characters, '9,999' six. Leading blanks in the
// expected texts are therefore significant.
void TestSqliteFunctions::numberMasks_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero-padded, sign blank") << QVariant(qint64(5)) << "09" << " 05";
    QTest::newRow("negative zero-padded") << QVariant(qint64(-5)) << "09" << "-05";
    // 123 needs three digits and the mask has two, so the whole width, sign place included, is
    // filled with # and no digits are cut off.
    QTest::newRow("too wide for the mask") << QVariant(qint64(123)) << "09" << "###";
    QTest::newRow("zero shows one digit") << QVariant(qint64(0)) << "999" << "   0";
    QTest::newRow("group and decimals") << QVariant(1234.5) << "9,999.99" << " 1,234.50";
    QTest::newRow("no group separator before the first digit") << QVariant(qint64(5)) << "9,999" << "     5";
    QTest::newRow("negative with group separator") << QVariant(qint64(-1234)) << "9,999" << "-1,234";
    // The blank for the sign is followed by a blank for the unused 9: a zero integer part is not
    // shown once there are decimals.
    QTest::newRow("fraction below one") << QVariant(0.5) << "9.99" << "  .50";
    // The double nearest to 1.005 lies slightly below it, so rounding the binary value would give
    // 1.00. The expected 1.01 needs rounding on the decimal digits.
    QTest::newRow("decimal rounding, not binary") << QVariant(1.005) << "9.99" << " 1.01";
    QTest::newRow("rounding carries into the integer") << QVariant(9.995) << "99.99" << " 10.00";
    // 9.995 rounds to 10.00, which needs two integer digits where the mask has one. The width
    // check must therefore come after rounding.
    QTest::newRow("rounding makes it too wide") << QVariant(9.995) << "9.99" << "#####";
    QTest::newRow("fill mode drops the sign blank") << QVariant(qint64(5)) << "FM09" << "05";
    QTest::newRow("fill mode drops zeros of 9") << QVariant(1.5) << "FM9.99" << "1.5";
    QTest::newRow("fill mode keeps zeros of 0") << QVariant(1.5) << "FM9.90" << "1.50";
    QTest::newRow("fill mode keeps the point") << QVariant(qint64(1)) << "FM9.99" << "1.";
    QTest::newRow("leading S, positive") << QVariant(qint64(12)) << "S99" << "+12";
    QTest::newRow("leading S, negative") << QVariant(qint64(-12)) << "S99" << "-12";
    QTest::newRow("trailing MI, negative") << QVariant(qint64(-12)) << "99MI" << "12-";
    QTest::newRow("trailing MI, positive") << QVariant(qint64(12)) << "99MI" << "12 ";
    QTest::newRow("D and G") << QVariant(1234.5) << "9G999D9" << " 1,234.5";
    QTest::newRow("text holding a number") << QVariant(QStringLiteral("42")) << "099" << " 042";
    // Above 2^53 a double can't hold every integer; passing through one would turn this value into
    // 123456789012345680.
    QTest::newRow("integer beyond a double") << QVariant(qint64(123456789012345678)) << "999999999999999999"
                                             << " 123456789012345678";
}

void TestSqliteFunctions::numberMasks()
{
    QFETCH(QVariant, value);
    QFETCH(QString, mask);
    QFETCH(QString, expected);

    const QVariant got = one(QStringLiteral("to_char(:v, :m)"),
                             Params().setValue(QStringLiteral("v"), value).setText(QStringLiteral("m"), mask));
    // Compared as exact text, so padding counts as much as the digits.
    QCOMPARE(got.toString(), expected);
}

void TestSqliteFunctions::dateMasks_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("expected");

    // Tuesday, 5 March 2024, 14:07:09
    QTest::newRow("day/month/year") << "DD/MM/YYYY" << "05/03/2024";
    QTest::newRow("time of day") << "HH24:MI:SS" << "14:07:09";
    QTest::newRow("12-hour clock") << "DD/MM/YY HH:MI AM" << "05/03/24 02:07 PM";
    QTest::newRow("fill mode") << "FMDD/MM/YYYY" << "5/3/2024";
    QTest::newRow("month abbreviation in the mask's case") << "Mon" << "Mar";
    // Padded to nine characters, the length of SEPTEMBER; FM in the next row removes the padding.
    QTest::newRow("month name padded") << "MONTH" << "MARCH    ";
    QTest::newRow("month name in fill mode") << "FMMonth" << "March";
    QTest::newRow("quoted text") << "\"Dia\" DD" << "Dia 05";
    // 31 days of January, 29 of February in a leap year, and 5 make 65. DDD must be recognised
    // before DD.
    QTest::newRow("day of the year") << "DDD" << "065";
    QTest::newRow("day of the week from Sunday") << "D" << "3";
    QTest::newRow("weekday abbreviation") << "Dy" << "Tue";
    // With nothing between the elements, the mask has to be split by longest match: HH24 taken as
    // HH would leave a stray 24.
    QTest::newRow("elements without separators") << "YYYYMMDDHH24MISS" << "20240305140709";
    QTest::newRow("quarter") << "Q" << "1";
    QTest::newRow("julian day") << "J" << "2460375";
}

void TestSqliteFunctions::dateMasks()
{
    QFETCH(QString, mask);
    QFETCH(QString, expected);

    const QVariant got = one(QStringLiteral("to_char(:d, :m)"),
                             Params()
                                 .setDateTime(QStringLiteral("d"), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)))
                                 .setText(QStringLiteral("m"), mask));
    QCOMPARE(got.toString(), expected);
}

void TestSqliteFunctions::badMasksFail_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("message");

    QTest::newRow("number mask") << "to_char(5, '9X9')" << "invalid number format model";
    QTest::newRow("date mask") << "to_char('2024-03-05 00:00:00', 'DD/XX')" << "date format not recognized";
    QTest::newRow("trunc unit") << "trunc('2024-03-05 00:00:00', 'XX')" << "bad precision specifier";
    // 2024 is a leap year but February still ends on the 29th. The text is refused with the error
    // for a bad number, and the day does not roll over into March.
    QTest::newRow("trunc of a day that is none") << "trunc('2024-02-30 10:00:00')" << "invalid number";
    QTest::newRow("number mask on text") << "to_char('abc', '99')" << "invalid number";
    QTest::newRow("months of a non-date") << "months_between('abc', '2024-03-05')" << "literal does not match";
}

void TestSqliteFunctions::badMasksFail()
{
    QFETCH(QString, expression);
    QFETCH(QString, message);

    // Stays empty if nothing is thrown. No expected message is empty, so an expression that
    // succeeds fails the check below.
    QString raw;
    try {
        one(expression);
    } catch (const db::DbError& e) {
        raw = e.message();
    }
    QVERIFY2(raw.contains(message), qPrintable(raw));
}

void TestSqliteFunctions::truncate_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("unit"); // null: TRUNC with one argument
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<int>("type");

    const QDateTime d(QDate(2024, 3, 15), QTime(13, 45, 10)); // a Friday
    // Builds a moment in 2024 with the seconds at zero, as each truncated date needs.
    const auto at = [](int m, int day, int h = 0, int mi = 0) { return QDateTime(QDate(2024, m, day), QTime(h, mi)); };
    const int integer = int(FieldType::Integer);
    const int real = int(FieldType::Float);
    const int date = int(FieldType::DateTime);

    QTest::newRow("toward zero") << QVariant(7.89) << QVariant() << QVariant(qint64(7)) << integer;
    // Rounding down would give -8; truncation drops the fraction whatever the sign.
    QTest::newRow("negative toward zero") << QVariant(-7.89) << QVariant() << QVariant(qint64(-7)) << integer;
    QTest::newRow("to two decimals") << QVariant(7.891) << QVariant(2) << QVariant(7.89) << real;
    // 1.15 * 100 is 114.99999999999999 in doubles, so scaling and cutting would give 1.14.
    QTest::newRow("decimal places, not binary") << QVariant(1.15) << QVariant(2) << QVariant(1.15) << real;
    QTest::newRow("to hundreds") << QVariant(qint64(1299)) << QVariant(-2) << QVariant(qint64(1200)) << integer;
    QTest::newRow("negative to hundreds") << QVariant(qint64(-1299)) << QVariant(-2) << QVariant(qint64(-1200)) << integer;
    QTest::newRow("date to the day") << QVariant(d) << QVariant() << QVariant(at(3, 15)) << date;
    QTest::newRow("day as text") << QVariant(QStringLiteral("2024-03-15")) << QVariant() << QVariant(at(3, 15)) << date;
    QTest::newRow("date text with a T") << QVariant(QStringLiteral("2024-03-15T13:45:10")) << QVariant()
                                        << QVariant(at(3, 15)) << date;
    QTest::newRow("date to the month") << QVariant(d) << QVariant(QStringLiteral("MM")) << QVariant(at(3, 1)) << date;
    QTest::newRow("date to the year") << QVariant(d) << QVariant(QStringLiteral("YYYY")) << QVariant(at(1, 1)) << date;
    QTest::newRow("date to the quarter") << QVariant(d) << QVariant(QStringLiteral("Q")) << QVariant(at(1, 1)) << date;
    QTest::newRow("date to the hour") << QVariant(d) << QVariant(QStringLiteral("HH24")) << QVariant(at(3, 15, 13))
                                      << date;
    QTest::newRow("date to the minute") << QVariant(d) << QVariant(QStringLiteral("mi")) << QVariant(at(3, 15, 13, 45))
                                        << date;
    // The 15th is a Friday; the Sunday on or before it is the 10th. IW in the next row starts
    // weeks on Monday and so gives the 11th.
    QTest::newRow("date to Sunday") << QVariant(d) << QVariant(QStringLiteral("D")) << QVariant(at(3, 10)) << date;
    QTest::newRow("date to ISO Monday") << QVariant(d) << QVariant(QStringLiteral("IW")) << QVariant(at(3, 11)) << date;
}

void TestSqliteFunctions::truncate()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, unit);
    QFETCH(QVariant, expected);
    QFETCH(int, type);

    Params p;
    p.setValue(QStringLiteral("v"), value);
    // Bound even when the unit is null and the one-argument form below has no :u, so this relies
    // on query() accepting a parameter the statement does not use.
    p.setValue(QStringLiteral("u"), unit);
    // No row expects Text, so this starting value can't pass for a reported type.
    FieldType got = FieldType::Text;
    const QVariant r = one(unit.isNull() ? QStringLiteral("TRUNC(:v)") : QStringLiteral("TRUNC(:v, :u)"), p, &got);
    // Checked apart from the value because QVariant compares numbers across types: 7.0 would equal
    // the integer 7 below.
    QCOMPARE(int(got), type);
    QCOMPARE(r, expected);
}

void TestSqliteFunctions::textFunctions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariant>("expected"); // null: the function returns NULL

    const QVariant null;
    const auto text = [](const char* s) { return QVariant(QString::fromUtf8(s)); };
    QTest::newRow("lpad with blanks") << "lpad('abc', 5)" << text("  abc");
    QTest::newRow("lpad repeats a longer fill") << "lpad('abc', 6, 'xy')" << text("xyxabc");
    // 'ção' is three letters but five bytes in UTF-8. Counting bytes would find it already five
    // long and add no padding.
    QTest::newRow("lpad counts letters, not bytes") << "lpad('ção', 5, '*')" << text("**ção");
    QTest::newRow("lpad cuts on the right") << "lpad('abcdef', 3)" << text("abc");
    QTest::newRow("lpad of a number") << "lpad(7, 3, '0')" << text("007");
    QTest::newRow("lpad cuts a fractional length") << "lpad('a', 2.9, '0')" << text("0a");
    QTest::newRow("lpad to nothing") << "lpad('abc', 0)" << null;
    QTest::newRow("lpad of empty text") << "lpad('', 3, '0')" << null;
    QTest::newRow("lpad of null") << "lpad(null, 3, '0')" << null;
    QTest::newRow("rpad") << "rpad('ção', 4)" << text("ção ");
    QTest::newRow("rpad cuts") << "rpad('abcdef', 3, '*')" << text("abc");
    QTest::newRow("substr of accented letters") << "substr('Ação', 2, 2)" << text("çã");
    QTest::newRow("substr from the end") << "substr('abcdef', -2)" << text("ef");
    QTest::newRow("substr from the end with length") << "substr('abcdef', -3, 2)" << text("de");
    // Position 0 is read as 1. SQLite's own substr would return only 'a' here.
    QTest::newRow("substr from position zero") << "substr('abcdef', 0, 2)" << text("ab");
    QTest::newRow("substr past the end") << "substr('abc', 5)" << null;
    QTest::newRow("substr before the start") << "substr('abc', -5)" << null;
    QTest::newRow("substr of no length") << "substr('abc', 2, 0)" << null;
    QTest::newRow("substr of a number") << "substr(12345, 2, 3)" << text("234");
    QTest::newRow("substr of a whole number is text") << "substr(12345, 1, 9)" << text("12345");
    QTest::newRow("substr of the whole text") << "substr('abc', 1)" << text("abc");
    QTest::newRow("substr of a fraction") << "substr(0.5, 1)" << text(".5");
    // SQLite's built-in upper and lower change ASCII letters only, unless it is built with ICU.
    QTest::newRow("upper") << "upper('ação ü')" << text("AÇÃO Ü");
    QTest::newRow("lower") << "lower('ÉÍÓÚ Ç')" << text("éíóú ç");
    QTest::newRow("upper of null") << "upper(null)" << null;
    QTest::newRow("to_char of a fraction") << "to_char(0.25)" << text(".25");
    QTest::newRow("to_char of null") << "to_char(null, '09')" << null;
    // Two month ends count as whole months apart; by day numbers it would be 1 + (29 - 31) / 31,
    // about 0.935.
    QTest::newRow("months, both last days") << "months_between('2024-02-29', '2024-01-31')" << QVariant(1.0);
    // 30 March is not a month end, so the day difference counts as a fraction of a 31-day month: 1
    // + (30 - 29) / 31.
    QTest::newRow("months, one last day") << "months_between('2024-03-30', '2024-02-29')" << QVariant(1.0 + 1.0 / 31);
    QTest::newRow("months of null") << "months_between(null, '2024-02-29')" << null;
}

void TestSqliteFunctions::textFunctions()
{
    QFETCH(QString, expression);
    QFETCH(QVariant, expected);

    const QVariant got = one(expression);
    if (expected.isNull())
        QVERIFY2(got.isNull(), qPrintable(got.toString()));
    else if (expected.typeId() == QMetaType::Double)
        QVERIFY2(qAbs(got.toDouble() - expected.toDouble()) < 1e-12, qPrintable(got.toString()));
    else {
        // The type must match too: substr(12345, 1, 9) has to come back as text, not as the number
        // 12345.
        QCOMPARE(got.typeId(), expected.typeId());
        QCOMPARE(got, expected);
    }
}

void TestSqliteFunctions::listAggregateOrder_data()
{
    QTest::addColumn<QString>("rows"); // VALUES list of (V, K1, K2)
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QVariant>("expected");

    // Compared as text, 10 and 100 would come before 9 and the result would be b,c,a.
    QTest::newRow("numbers in numeric order") << "('b', 10, 0), ('a', 9, 0), ('c', 100, 0)" << "K1" << QVariant("a,b,c");
    // SQLite's own ascending order puts nulls first, so the aggregate has to place them last
    // itself.
    QTest::newRow("null keys last") << "('z', null, 0), ('a', 1, 0)" << "K1" << QVariant("a,z");
    QTest::newRow("numbers before text") << "('t', 'x', 0), ('n', 5, 0)" << "K1" << QVariant("n,t");
    // c leads with K1 = 0; a and b tie on 1, and K2 puts a (1) before b (2).
    QTest::newRow("second key breaks ties") << "('b', 1, 2), ('a', 1, 1), ('c', 0, 9)" << "K1, K2" << QVariant("c,a,b");
    QTest::newRow("equal keys keep their order") << "('x', 1, 0), ('y', 1, 0)" << "K1" << QVariant("x,y");
    QTest::newRow("null values left out") << "(null, 1, 0), ('a', 2, 0)" << "K1" << QVariant("a");
    QTest::newRow("only nulls") << "(null, 1, 0)" << "K1" << QVariant();
}

void TestSqliteFunctions::listAggregateOrder()
{
    QFETCH(QString, rows);
    QFETCH(QString, keys);
    QFETCH(QVariant, expected);

    // L is shared by all rows of this test, so it is emptied first; leftovers would show up in the
    // next list. Both statements go in one executeNative call.
    m_db->executeNative(QStringLiteral("DELETE FROM L; INSERT INTO L (V, K1, K2) VALUES %1").arg(rows));
    // The keys are pasted in as SQL, so "K1, K2" becomes two further arguments of the aggregate,
    // which has to accept a varying number of them.
    const QVariant got =
        m_db->query(QStringLiteral("select tavro_listagg(V, ',', %1) R from L").arg(keys)).value(0, QStringLiteral("R"));
    if (expected.isNull())
        QVERIFY2(got.isNull(), qPrintable(got.toString()));
    else
        QCOMPARE(got.toString(), expected.toString());
}

// Supplies main() with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSqliteFunctions)
#include "tst_sqlite_functions.moc"
