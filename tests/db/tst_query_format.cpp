// Display masks of numeric fields: digits, grouping, rounding, literals and sections; and the ISO
// text of a date-time, the form every bound date takes.
#include "db/NumberFormat.h"
#include "db/Value.h"

#include <QTest>

// Checks two text conversions, a masked number and a date-time, against tables of literal inputs
// and expected texts. Qt Test runs a slot ending in _data first, then its namesake once per row,
// so the columns added by one must match in name and type what the other fetches. Rows share no
// state.
class TstQueryFormat : public QObject {
    Q_OBJECT
private slots:
    void formatNumber_data();
    void formatNumber();
    void isoDateTimeText_data();
    void isoDateTimeText();
};

void TstQueryFormat::formatNumber_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    const QString money = QStringLiteral("##,###,##0.00");
    QTest::newRow("money") << "pt_BR" << money << 1234567.891 << "1.234.567,89";
    QTest::newRow("money zero") << "pt_BR" << money << 0.0 << "0,00";
    QTest::newRow("money below one") << "pt_BR" << money << 0.5 << "0,50";
    QTest::newRow("money negative") << "pt_BR" << money << -1234.5 << "-1.234,50";
    // The double nearest 2.675 lies slightly below it, so rounding the stored binary value would
    // give 2,67; the expected 2,68 needs rounding on the decimal digits.
    QTest::newRow("rounds as written, not as stored") << "pt_BR" << money << 2.675 << "2,68";
    QTest::newRow("no negative zero") << "pt_BR" << money << -0.004 << "0,00";
    QTest::newRow("more digits than placeholders") << "pt_BR" << money << 123456789012.5 << "123.456.789.012,50";
    // Grouping has to follow rounding: 999.5 becomes 1000 first, and only then is there a fourth
    // digit to separate.
    QTest::newRow("rounding opens a group") << "pt_BR" << "#,##0" << 999.5 << "1.000";
    QTest::newRow("optional decimals") << "pt_BR" << "0.###" << 1.5 << "1,5";
    QTest::newRow("optional decimals of a whole number") << "pt_BR" << "0.###" << 2.0 << "2";
    QTest::newRow("leading zeros") << "pt_BR" << "000" << 7.0 << "007";
    QTest::newRow("no integer digit required") << "pt_BR" << "#.##" << 0.5 << ",5";
    QTest::newRow("integer part without placeholders") << "pt_BR" << ".00" << 5.5 << "5,50";
    QTest::newRow("literal before, grouping comma after") << "pt_BR" << "Total : 0," << 1234.0 << "Total : 1.234";
    QTest::newRow("literal before, grouping comma first") << "pt_BR" << "Total:,0" << 12.0 << "Total:12";
    QTest::newRow("quoted literal") << "pt_BR" << "'R$ '#,##0.00" << 10.0 << "R$ 10,00";
    QTest::newRow("negative section shows no sign") << "pt_BR" << "0.00;(0.00)" << -5.0 << "(5,00)";
    QTest::newRow("positive with negative section") << "pt_BR" << "0.00;(0.00)" << 5.0 << "5,00";
    QTest::newRow("zero section") << "pt_BR" << "0.00;(0.00);\"zero\"" << 0.0 << "zero";
    // The section is picked from the rounded value: -0.001 becomes 0.00 at two decimals, so the
    // third section applies, not the parentheses.
    QTest::newRow("rounded to zero takes the zero section") << "pt_BR" << "0.00;(0.00);-" << -0.001 << "-";
    // -2.25 is exact in binary, a true tie: it goes away from zero to 2,3, and the first section
    // supplies the minus sign.
    QTest::newRow("empty negative section falls back") << "pt_BR" << "0.0;" << -2.25 << "-2,3";
    QTest::newRow("english separators") << "en_US" << money << 1234567.891 << "1,234,567.89";
}

void TstQueryFormat::formatNumber()
{
    QFETCH(QString, locale);
    QFETCH(QString, mask);
    QFETCH(double, value);
    QFETCH(QString, expected);
    // The locale is passed explicitly, so the separators don't depend on the machine's settings.
    QCOMPARE(db::formatNumber(value, mask, QLocale(locale)), expected);
}

void TstQueryFormat::isoDateTimeText_data()
{
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("afternoon") << QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7)) << "2024-03-09 14:05:07";
    // 999 ms are cut off, not rounded up to 00:00:01.
    QTest::newRow("midnight, milliseconds dropped") << QDateTime(QDate(2025, 12, 31), QTime(0, 0, 0, 999))
                                                    << "2025-12-31 00:00:00";
    QTest::newRow("without a zone") << QDateTime(QDate(2023, 10, 15), QTime(0, 0), Qt::UTC) << "2023-10-15 00:00:00";
    QTest::newRow("first year") << QDateTime(QDate(1, 1, 1), QTime(1, 2, 3), Qt::UTC) << "0001-01-01 01:02:03";
    QTest::newRow("year of three digits") << QDateTime(QDate(999, 7, 4), QTime(23, 59, 59), Qt::UTC)
                                          << "0999-07-04 23:59:59";
    QTest::newRow("last year of four digits") << QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC)
                                              << "9999-12-31 23:59:59";
    // Qt's own ISO format returns an empty string for years past 9999, so it could not produce
    // this text.
    QTest::newRow("five digits") << QDateTime(QDate(10000, 1, 2), QTime(3, 4, 5), Qt::UTC) << "10000-01-02 03:04:05";
    // QCOMPARE treats null and empty QStrings as equal, so either result passes.
    QTest::newRow("invalid") << QDateTime() << QString();
}

void TstQueryFormat::isoDateTimeText()
{
    QFETCH(QDateTime, value);
    QFETCH(QString, expected);
    QCOMPARE(db::isoDateTime(value), expected);
}

QTEST_GUILESS_MAIN(TstQueryFormat)
#include "tst_query_format.moc"
