#include "TagReading.h"

#include <QRegularExpression>

#include <algorithm>

namespace lots {

namespace {

bool isControl(QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0); }

// The ISO 11784 code as 16 hexadecimal digits: the animal flag, reserved bits and the data-block
// flag on top, then 10 bits of country and 38 bits of national number.
bool fromHex(const QString& text, QString* number)
{
    bool ok = false;
    const quint64 code = text.toULongLong(&ok, 16);
    if (!ok)
        return false;
    const quint64 country = (code >> 38) & 0x3ff;
    const quint64 national = code & ((quint64(1) << 38) - 1);
    if (country > 999)
        return false;
    *number = QStringLiteral("%1%2").arg(country, 3, 10, QLatin1Char('0')).arg(national, 12, 10, QLatin1Char('0'));
    return true;
}

} // namespace

QString TagReading::shortened(const QString& text)
{
    constexpr qsizetype most = 40;
    return text.size() <= most ? text : text.left(most) + QStringLiteral("…");
}

QString TagReading::digitsLost(const QString& text)
{
    return tr("Faltam dígitos no número lido (%1): o número do animal tem 3 dígitos do país e 12 do número "
              "nacional. Leia o D.I.A. de novo ou digite o número impresso nele.")
        .arg(shortened(text));
}

TagReading TagReading::of(QStringView packet)
{
    QString text;
    text.reserve(packet.size());
    for (const QChar c : packet)
        if (!isControl(c))
            text.append(c);
    text = text.trimmed();

    TagReading r;
    if (text.isEmpty())
        return r;
    r.form = Form::Other;
    r.number = text;
    const QString upper = text.toUpper();

    // Country and national number at the end, alone or after a prefix, a greeting or a time stamp,
    // written together, with a blank or an underscore between them, or with a leading 0 (16 digits).
    static const QRegularExpression shortForm(QStringLiteral(R"((?:^|\D)0?(\d{3})[ _]?(\d{12})$)"));
    // The long form written together: "A", 7 digits of reserved field and flags, then country and
    // national number. (Spaced, "A 00000 0 964 000000123456", it ends as the short form does.)
    static const QRegularExpression longForm(QStringLiteral(R"(^A(\d+)$)"));
    static const QRegularExpression hexForm(QStringLiteral(R"(^[0-9A-F]{16}$)"));
    // A country and a national number that is too short: digits were lost on the way.
    static const QRegularExpression shortNational(QStringLiteral(R"((?:^|\D)0?(\d{3})[ _](\d{1,11})$)"));
    static const QRegularExpression scientific(QStringLiteral(R"(^[+-]?\d+(?:[.,]\d*)?E[+-]?\d+$)"));

    if (const auto m = shortForm.match(upper); m.hasMatch()) {
        r.form = Form::Tag;
        r.number = m.captured(1) + m.captured(2);
        return r;
    }
    if (const auto m = longForm.match(upper); m.hasMatch()) {
        const QString digits = m.captured(1);
        if (digits.size() == 22) {
            r.form = Form::Tag;
            r.number = digits.right(TagDigits);
            return r;
        }
        if (digits.size() >= 12 && digits.size() < 22) {
            r.form = Form::Refused;
            r.reason = digitsLost(text);
            return r;
        }
    }
    if (hexForm.match(upper).hasMatch() && std::any_of(upper.begin(), upper.end(), [](QChar c) { return c >= u'A'; })) {
        QString number;
        if (fromHex(upper, &number)) {
            r.form = Form::Tag;
            r.number = number;
            return r;
        }
    }
    if (scientific.match(upper).hasMatch()) {
        r.form = Form::Refused;
        r.reason = tr("O número veio em notação científica (%1), como uma planilha o escreve: os dígitos do "
                      "D.I.A. se perderam. Digite o número impresso no D.I.A.")
                       .arg(shortened(text));
        return r;
    }
    if (shortNational.match(upper).hasMatch()) {
        r.form = Form::Refused;
        r.reason = digitsLost(text);
        return r;
    }
    return r;
}

} // namespace lots
