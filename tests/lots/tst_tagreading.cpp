// The tag reader's normaliser over the forms real readers, scanners and spreadsheets send: each
// known form gives the tag's 15 digits, a number whose digits were lost is refused with its reason,
// and anything else goes on as it came for the register's own checks.
#include "TagForms.h"

#include "lots/TagReading.h"

#include <QTest>

using lots::TagReading;
using Form = TagReading::Form;

// Three pairs of slots: Qt Test runs each *_data slot first to fill a table, then the slot of the
// same name once per row. The pairs differ in where the packets come from: written out by hand,
// built by the shared tagforms table, or put together bit by bit.
class TestTagReading : public QObject {
    Q_OBJECT
private slots:
    void forms_data();
    void forms();
    void formsOfManyTags_data();
    void formsOfManyTags();
    void hexCarriesTheCode_data();
    void hexCarriesTheCode();
};

void TestTagReading::forms_data()
{
    QTest::addColumn<QString>("packet");
    QTest::addColumn<Form>("form");
    QTest::addColumn<QString>("number"); // the tag's digits, or the text left for the register

    const QString tag = QStringLiteral("982000001088420");
    const QString longo = QStringLiteral("964000000123456");
    QTest::newRow("country, blank, national number") << "982 000001088420" << Form::Tag << tag;
    QTest::newRow("15 digits") << "982000001088420" << Form::Tag << tag;
    QTest::newRow("underscore") << "982_000001088420" << Form::Tag << tag;
    QTest::newRow("16 digits, a leading 0") << "0982000001088420" << Form::Tag << tag;
    QTest::newRow("prefix of the reader") << "LA 982 000001088420" << Form::Tag << tag;
    QTest::newRow("prefix without a blank") << "LA982000001088420" << Form::Tag << tag;
    QTest::newRow("long form together") << "A0000000964000000123456" << Form::Tag << longo;
    QTest::newRow("long form spaced") << "A 00000 0 964 000000123456" << Form::Tag << longo;
    // The low 48 bits hold 982 shifted left by 38, which is F58000000000, plus 1088420, which is
    // 109BA4. Together they give F58000109BA4 under the flag digits 8000.
    QTest::newRow("hex, animal flag") << "8000F58000109BA4" << Form::Tag << tag;
    QTest::newRow("hex, lower case") << "8000f58000109ba4" << Form::Tag << tag;
    // Here 76 in the country bits has to come back as 076: the leading zero is not in the code and
    // must be put back for the number to have 15 digits.
    QTest::newRow("hex, data block flag") << "8001131CBE991A14" << Form::Tag << "076123456789012";
    QTest::newRow("CR left on") << "982000001088420\r" << Form::Tag << tag;
    QTest::newRow("LF left on") << "982 000001088420\n" << Form::Tag << tag;
    QTest::newRow("CR LF left on") << "982000001088420\r\n" << Form::Tag << tag;
    // The literal is split because a \x escape takes every hex digit that follows; unsplit, the
    // tag's digits would become part of the escape. The last row of the table splits before "def"
    // for the same reason.
    QTest::newRow("STX and ETX") << "\x02" "982000001088420\x03" << Form::Tag << tag;
    QTest::newRow("blanks around") << "   982 000001088420  " << Form::Tag << tag;
    QTest::newRow("greeting before the number") << "READER V2.1 READY 982000001088420" << Form::Tag << tag;
    QTest::newRow("time stamp before the number") << "2024-03-05 07:41:12 982000001088420" << Form::Tag << tag;
    QTest::newRow("time stamp and semicolons") << "05/03/2024;07:41:12;982 000001088420" << Form::Tag << tag;
    QTest::newRow("Brazil") << "076000123456789" << Form::Tag << "076000123456789";
    QTest::newRow("Brazil, blank") << "076 000123456789" << Form::Tag << "076000123456789";
    QTest::newRow("Brazil, 16 digits") << "0076000123456789" << Form::Tag << "076000123456789";

    QTest::newRow("spreadsheet") << "9.82E+14" << Form::Refused << QString();
    QTest::newRow("spreadsheet, decimal comma") << "9,82E+14" << Form::Refused << QString();
    // All 15 digits are present here, yet the exponent alone is enough to refuse it: a full
    // mantissa is not told apart from a rounded one.
    QTest::newRow("spreadsheet, lower case, all digits") << "9.82000001088420e+14" << Form::Refused << QString();
    // After 982 and the blank come 11 digits instead of 12, so the packet is refused. The unbroken
    // 14-character row further down is not refused but goes on as it came.
    QTest::newRow("national number short") << "982 00000108842" << Form::Refused << QString();
    QTest::newRow("national number short, prefix") << "LA 982_0000010884" << Form::Refused << QString();
    QTest::newRow("long form short") << "A000000096400000012345" << Form::Refused << QString();

    QTest::newRow("blank") << "     " << Form::Blank << QString();
    QTest::newRow("empty") << "" << Form::Blank << QString();
    QTest::newRow("framing only") << "\x02\x03\r\n" << Form::Blank << QString();
    QTest::newRow("14 characters, an older layout") << "10000000000001" << Form::Other << "10000000000001";
    // Only a leading 0 makes 16 digits a tag; this one begins with 1 and must not lose a digit.
    QTest::newRow("16 digits of another layout") << "1234567890123456" << Form::Other << "1234567890123456";
    QTest::newRow("greeting alone") << "READER V2.1 READY" << Form::Other << "READER V2.1 READY";
    // With all bits set the country field reads 1023, which three digits cannot hold.
    QTest::newRow("hex of no country") << "FFFFFFFFFFFFFFFF" << Form::Other << "FFFFFFFFFFFFFFFF";
    QTest::newRow("too many digits") << "982 0000010884201" << Form::Other << "982 0000010884201";
    QTest::newRow("letters kept as typed") << " abc\x01" "def " << Form::Other << "abcdef";
}

void TestTagReading::forms()
{
    QFETCH(QString, packet);
    QFETCH(Form, form);
    QFETCH(QString, number);
    const TagReading r = TagReading::of(packet);
    QCOMPARE(r.form, form);
    // Refused rows leave the number column empty and it is not compared; the reason is checked
    // instead. The other forms must carry no reason at all.
    if (form == Form::Refused) {
        QVERIFY(!r.reason.isEmpty());
        // the reason shows what came, so the clerk knows which reading it was
        QVERIFY2(r.reason.contains(packet.trimmed().left(8)), qPrintable(r.reason));
    } else {
        QCOMPARE(r.number, number);
        QVERIFY(r.reason.isEmpty());
    }
    if (form == Form::Tag) {
        // what the register stores (16 digits) reads back as the same tag
        const TagReading stored = TagReading::of(QStringLiteral("0") + r.number);
        QCOMPARE(stored.form, Form::Tag);
        QCOMPARE(stored.number, r.number);
    }
}

void TestTagReading::formsOfManyTags_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("number");
    // The third national number is 2^38 - 1, the largest that fits the hex form's 38 bits; the
    // fourth is the largest of 12 digits and does not fit.
    const QList<std::pair<QByteArray, QByteArray>> tags = {
        {"982", "000001088420"}, {"076", "000123456789"}, {"076", "274877906943"}, {"900", "999999999999"}};
    for (const auto& [country, national] : tags)
        for (int i = 0; i < tagforms::forms().size(); ++i) {
            const tagforms::Form& f = tagforms::forms().at(i);
            // Forms are told apart by the start of their name, so a hex form renamed in the shared
            // table would no longer be skipped here. 274877906943 stays in, 999999999999 is left
            // out.
            if (QByteArrayView(f.name).startsWith("hexadecimal") && national.toULongLong() >= (quint64(1) << 38))
                continue; // 38 bits hold no larger national number
            // The form's index also picks the line end, so the row's packet is the form plus that
            // ending. Refused forms carry a number too, which the test ignores.
            QTest::addRow("%s %s, %s", country.constData(), national.constData(), f.name)
                << f.make(country, national) + tagforms::lineEnd(i) << f.refused
                << QString::fromLatin1(country + national);
        }
}

// Every form of the shared table, for tags at the edges of their fields.
void TestTagReading::formsOfManyTags()
{
    QFETCH(QByteArray, packet);
    QFETCH(bool, refused);
    QFETCH(QString, number);
    const TagReading r = TagReading::of(QString::fromLatin1(packet));
    QCOMPARE(r.form, refused ? Form::Refused : Form::Tag);
    if (!refused)
        QCOMPARE(r.number, number);
}

void TestTagReading::hexCarriesTheCode_data()
{
    QTest::addColumn<quint64>("country");
    QTest::addColumn<quint64>("national");
    QTest::newRow("982") << quint64(982) << quint64(1088420);
    QTest::newRow("Brazil, largest national number") << quint64(76) << (quint64(1) << 38) - 1;
    QTest::newRow("999") << quint64(999) << quint64(123456789012);
}

// The 64-bit code as readers set to hex send it: flags on top, 10 bits of country, 38 of number.
void TestTagReading::hexCarriesTheCode()
{
    QFETCH(quint64, country);
    QFETCH(quint64, national);
    // Each row is sent twice, with bit 63 alone and with bit 48 added. Bit 48 lies directly above
    // the country's bits 38 to 47, so a country read too wide would show up in the second pass.
    for (const quint64 flags : {quint64(1) << 63, (quint64(1) << 63) | (quint64(1) << 48)}) {
        const quint64 code = flags | (country << 38) | national;
        const QString hex = QStringLiteral("%1").arg(code, 16, 16, QLatin1Char('0')).toUpper();
        const TagReading r = TagReading::of(hex);
        QCOMPARE(r.form, Form::Tag);
        // Both parts are padded, so 76 with 274877906943 must read 076274877906943.
        QCOMPARE(r.number, QStringLiteral("%1%2").arg(country, 3, 10, QLatin1Char('0')).arg(national, 12, 10, QLatin1Char('0')));
    }
}

// No window is needed, so the test runs on a QCoreApplication and without a display.
QTEST_GUILESS_MAIN(TestTagReading)
#include "tst_tagreading.moc"
