/*
 * Parses, rounds and prints decimal numbers held as a sign, a string of digits and a scale, so
 * that rounding works on decimal digits and not on binary fractions. Parsing and cut() first build
 * raw digits and then call normalize(); the zero test, the digit splitting and toInteger() all
 * rely on the form it leaves. format() splits the mask into an integer and a fraction part, rounds
 * through cut() to the fraction's width, and lays the digits out from left to right before it
 * places the sign.
 */
#include "OracleNumber.h"

#include "db/DbError.h"

#include <QList>

#include <cmath>
#include <limits>

namespace db {

namespace {

QByteArray zeros(qsizetype n) { return n > 0 ? QByteArray(n, '0') : QByteArray(); }

// Adds one to a string of decimal digits.
QByteArray incremented(QByteArray digits)
{
    // The carry runs from the right: "199" becomes "200", and "999" turns to zeros and gets a "1"
    // in front. Empty digits give "1", which cut() needs when 0.7 rounds to 1.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    return '1' + digits;
}

[[noreturn]] void badMask(const QString& mask)
{
    throw DbError(QStringLiteral("invalid number format model: %1").arg(mask));
}

} // namespace

std::optional<OracleNumber> OracleNumber::fromText(QStringView text)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    OracleNumber n;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        n.m_negative = t[i] == u'-';
        ++i;
    }
    bool anyDigit = false;
    bool point = false;
    int fraction = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            n.m_digits += char(c.unicode());
            anyDigit = true;
            if (point)
                ++fraction;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            // A second point or any other character ends the digits; unless an exponent starts
            // here, the check for leftover text below rejects the input.
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    int exponent = 0;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        bool ok = false;
        exponent = t.mid(i + 1).toInt(&ok);
        if (!ok)
            return std::nullopt;
        i = t.size();
    }
    if (i != t.size())
        return std::nullopt;
    // The exponent moves the point: "1.5e-3" has digits 15 and scale 1 + 3 = 4, so 0.0015. "1e3"
    // gives scale -3, which normalize() turns into three more zeros.
    n.m_scale = fraction - exponent;
    n.normalize();
    return n;
}

OracleNumber OracleNumber::fromInteger(qint64 value)
{
    OracleNumber n;
    n.m_negative = value < 0;
    // Subtracting in unsigned arithmetic gives the magnitude of the lowest qint64 too, which would
    // overflow if negated as a signed value.
    const quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    n.m_digits = QByteArray::number(magnitude);
    n.normalize();
    return n;
}

OracleNumber OracleNumber::fromDouble(double value)
{
    // Infinities and NaN have no decimal digits and become zero.
    if (!std::isfinite(value))
        return OracleNumber();
    // One digit before the point and 14 after it make the 15. The double nearest 1.005 prints as
    // 1.00500000000000e+00 and comes back as digits 1005, scale 3.
    return fromText(QString::number(value, 'e', 14)).value_or(OracleNumber());
}

// Brings the digits to the one form the other methods expect. Leading zeros go first, so that a
// zero is already empty when a negative scale would append zeros to it. Trailing zeros go only
// while they lie in the fraction: 2.50 becomes 2.5, but 100 stays 100. Zero loses its sign, so
// there is no negative zero.
void OracleNumber::normalize()
{
    qsizetype lead = 0;
    while (lead < m_digits.size() && m_digits[lead] == '0')
        ++lead;
    m_digits.remove(0, lead);
    if (m_scale < 0) {
        if (!m_digits.isEmpty())
            m_digits += zeros(-m_scale);
        m_scale = 0;
    }
    while (m_scale > 0 && !m_digits.isEmpty() && m_digits.endsWith('0')) {
        m_digits.chop(1);
        --m_scale;
    }
    if (m_digits.isEmpty()) {
        m_scale = 0;
        m_negative = false;
    }
}

// Works on the magnitude alone, so a half moves away from zero for both signs. For 1.005 at two
// places one digit drops: "100" is kept, the next digit 5 raises it to "101", and the result is
// 1.01. With places -2, 1250 keeps "12", rounds to "13" and gets its zeros back in normalize():
// 1300.
OracleNumber OracleNumber::cut(int places, bool roundHalfUp) const
{
    if (m_scale <= places)
        return *this;
    const qsizetype drop = m_scale - places;
    QByteArray kept;
    char next = '0';
    // When more places drop than there are digits, the first dropped place is a zero: 0.004 at one
    // place drops two places of the single digit "4", so it gives zero even when rounding.
    if (drop <= m_digits.size()) {
        kept = m_digits.left(m_digits.size() - drop);
        next = m_digits[m_digits.size() - drop];
    }
    if (roundHalfUp && next >= '5')
        kept = incremented(kept);
    OracleNumber n;
    n.m_negative = m_negative;
    n.m_digits = kept;
    n.m_scale = places;
    n.normalize();
    return n;
}

OracleNumber OracleNumber::rounded(int places) const { return cut(places, true); }

OracleNumber OracleNumber::truncated(int places) const { return cut(places, false); }

QByteArray OracleNumber::integerDigits() const
{
    // Empty for a magnitude below one, which is why toText() writes ".5" without a leading zero.
    return m_digits.size() > m_scale ? m_digits.left(m_digits.size() - m_scale) : QByteArray();
}

QByteArray OracleNumber::fractionDigits() const
{
    // Zeros between the point and the first digit are not stored, so they are put back here: 0.05
    // has digits "5" and scale 2 and gives "05".
    return m_digits.size() >= m_scale ? m_digits.right(m_scale) : zeros(m_scale - m_digits.size()) + m_digits;
}

std::optional<qint64> OracleNumber::toInteger() const
{
    // The largest qint64 has 19 digits, and any 19 digits fit in a quint64, so the exact range can
    // be checked on the unsigned magnitude below.
    if (m_scale != 0 || m_digits.size() > 19)
        return std::nullopt;
    if (m_digits.isEmpty())
        return 0;
    bool ok = false;
    const quint64 magnitude = m_digits.toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    if (m_negative) {
        // The negative range reaches one further than the positive one.
        if (magnitude > quint64(std::numeric_limits<qint64>::max()) + 1)
            return std::nullopt;
        return qint64(quint64(0) - magnitude);
    }
    if (magnitude > quint64(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return qint64(magnitude);
}

double OracleNumber::toDouble() const
{
    QByteArray text = m_negative ? QByteArray("-") : QByteArray();
    // Writing the digits with an exponent, as in "-1005e-3", leaves a single conversion to binary;
    // dividing by a power of ten would add a rounding of its own.
    text += m_digits.isEmpty() ? QByteArray("0") : m_digits;
    text += 'e';
    text += QByteArray::number(-m_scale);
    return text.toDouble();
}

QString OracleNumber::toText() const
{
    if (isZero())
        return QStringLiteral("0");
    QString out = m_negative ? QStringLiteral("-") : QString();
    out += QString::fromLatin1(integerDigits());
    if (m_scale > 0)
        out += QLatin1Char('.') + QString::fromLatin1(fractionDigits());
    return out;
}

QString OracleNumber::format(const QString& mask) const
{
    enum class Sign { Blank, LeadingS, TrailingS, TrailingMI };
    Sign sign = Sign::Blank;
    bool fill = false;
    qsizetype i = 0;
    if (mask.startsWith(QLatin1String("FM"), Qt::CaseInsensitive)) {
        fill = true;
        i = 2;
    }
    if (i < mask.size() && mask[i].toUpper() == u'S') {
        sign = Sign::LeadingS;
        ++i;
    }
    QByteArray intMask;  // '9', '0' and ',' before the decimal point
    QByteArray fracMask; // '9' and '0' after it
    bool point = false;
    for (; i < mask.size(); ++i) {
        const QChar c = mask[i].toUpper();
        if (c == u'9' || c == u'0') {
            (point ? fracMask : intMask) += char(c.unicode());
        } else if ((c == u'.' || c == u'D') && !point) {
            point = true;
        } else if ((c == u',' || c == u'G') && !point) {
            intMask += ',';
        } else if (c == u'S' && i == mask.size() - 1 && sign == Sign::Blank) {
            // A sign at the end is accepted only if the mask has none at the start.
            sign = Sign::TrailingS;
        } else if (c == u'M' && i == mask.size() - 2 && mask[i + 1].toUpper() == u'I' && sign == Sign::Blank) {
            sign = Sign::TrailingMI;
            ++i;
        } else {
            // Also reached by a second decimal point and by a group separator after the point.
            badMask(mask);
        }
    }
    const int intPositions = int(intMask.count('0') + intMask.count('9'));
    const int fracPositions = int(fracMask.size());
    if (intPositions + fracPositions == 0)
        badMask(mask);
    // every element takes one position, and the sign one more
    const qsizetype width = intMask.size() + (point ? 1 : 0) + fracMask.size() + 1;

    // Rounding comes before the width check because it can add a digit: 9.99 under "9.9" becomes
    // 10, needs two integer positions where there is one, and gives "####".
    const OracleNumber r = rounded(fracPositions);
    const QByteArray digits = r.integerDigits();
    if (digits.size() > intPositions)
        return QString(width, u'#');

    // From the first "0" of the mask on, positions without a digit of the number show zeros.
    int firstZero = intPositions;
    // Here pos counts digit positions only, without separators: "9,099" gives firstZero 1.
    for (int k = 0, pos = 0; k < intMask.size(); ++k) {
        if (intMask[k] == ',')
            continue;
        if (intMask[k] == '0') {
            firstZero = pos;
            break;
        }
        ++pos;
    }
    QString body;
    bool shown = false;
    qsizetype lastDigitAt = -1;
    for (int k = 0, pos = 0; k < intMask.size(); ++k) {
        if (intMask[k] == ',') {
            // A separator shows only after a digit; before that it leaves a blank to keep the
            // width. Under "9,999", 42 has three blanks before it, then the one for the sign.
            body += shown ? u',' : u' ';
            continue;
        }
        const int fromRight = intPositions - 1 - pos;
        lastDigitAt = body.size();
        if (fromRight < digits.size()) {
            body += QLatin1Char(digits[digits.size() - 1 - fromRight]);
            shown = true;
        } else if (pos >= firstZero) {
            body += u'0';
            shown = true;
        } else {
            body += u' ';
        }
        ++pos;
    }
    // a whole-number mask never shows nothing: zero is "0"
    if (!shown && fracPositions == 0 && lastDigitAt >= 0)
        body[lastDigitAt] = u'0';
    if (point) {
        body += u'.';
        QByteArray frac = r.fractionDigits();
        // The normalized fraction may be shorter than the mask but never longer, since r was
        // rounded to it: 2.5 under "0.00" is filled up to "50".
        frac += zeros(fracPositions - frac.size());
        qsizetype keep = fracPositions;
        if (fill) {
            // fill mode drops the trailing zeros that only a "9" asked for
            while (keep > 0 && fracMask[keep - 1] == '9' && frac[keep - 1] == '0')
                --keep;
        }
        body += QString::fromLatin1(frac.left(keep));
    }

    // The sign is taken after rounding, so -0.001 under "9.99" prints as zero without a minus.
    const bool negative = r.isNegative();
    // A leading sign goes directly before the first visible character, not at the left edge: -42
    // under "9999" gives two blanks and then "-42".
    const qsizetype firstShown = [&] {
        qsizetype p = 0;
        while (p < body.size() && body[p] == u' ')
            ++p;
        return p;
    }();
    // Each case adds exactly one character, so without fill mode the result has the same width as
    // the row of "#".
    switch (sign) {
    case Sign::Blank:
        body.insert(firstShown, negative ? u'-' : u' ');
        break;
    case Sign::LeadingS:
        body.insert(firstShown, negative ? u'-' : u'+');
        break;
    case Sign::TrailingS:
        body += negative ? u'-' : u'+';
        break;
    case Sign::TrailingMI:
        body += negative ? u'-' : u' ';
        break;
    }
    return fill ? body.trimmed() : body;
}

} // namespace db
