// Display masks of numeric fields: digits, grouping, rounding, literals and sections.
#include "db/NumberFormat.h"

#include <QTest>

class TstQueryFormat : public QObject {
    Q_OBJECT
private slots:
    void formatNumber_data();
    void formatNumber();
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
    QTest::newRow("rounds as written, not as stored") << "pt_BR" << money << 2.675 << "2,68";
    QTest::newRow("no negative zero") << "pt_BR" << money << -0.004 << "0,00";
    QTest::newRow("more digits than placeholders") << "pt_BR" << money << 123456789012.5 << "123.456.789.012,50";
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
    QTest::newRow("rounded to zero takes the zero section") << "pt_BR" << "0.00;(0.00);-" << -0.001 << "-";
    QTest::newRow("empty negative section falls back") << "pt_BR" << "0.0;" << -2.25 << "-2,3";
    QTest::newRow("english separators") << "en_US" << money << 1234567.891 << "1,234,567.89";
}

void TstQueryFormat::formatNumber()
{
    QFETCH(QString, locale);
    QFETCH(QString, mask);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(db::formatNumber(value, mask, QLocale(locale)), expected);
}

QTEST_GUILESS_MAIN(TstQueryFormat)
#include "tst_query_format.moc"
