#pragma once
// A decimal number as the host's database keeps numbers: exact decimal digits, rounded half away
// from zero, written the way its TO_CHAR writes them. SQLite holds doubles; converting through this
// keeps 1.005 from turning into 1.00 on the way to a two-decimal mask.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

namespace db {

class OracleNumber {
public:
    OracleNumber() = default; // zero

    // "12", "-0.50", "1e3", with blanks around; nothing for text that is not a number.
    static std::optional<OracleNumber> fromText(QStringView text);
    static OracleNumber fromInteger(qint64 value);
    // The double's 15 significant digits, which is all a double holds of a decimal number.
    static OracleNumber fromDouble(double value);

    bool isZero() const { return m_digits.isEmpty(); }
    bool isNegative() const { return m_negative; }
    bool isWhole() const { return m_scale == 0; }

    // Kept to that many decimal places (negative: to tens, hundreds...).
    OracleNumber rounded(int places) const;
    OracleNumber truncated(int places) const;

    // The value when it is whole and fits in 64 bits.
    std::optional<qint64> toInteger() const;
    double toDouble() const;

    // The text the host's database makes of a number without a mask: "12.5", ".5", "-3".
    QString toText() const;

    // TO_CHAR(number, mask) with the digit masks "9" and "0", the decimal point "." or "D", the
    // group separator "," or "G", a sign "S" at either end or "MI" at the end, and the fill-mode
    // prefix "FM". Without a sign element the first position holds the sign: a blank for positive
    // numbers. A number too wide for the mask gives "#" over the whole width. Throws DbError for a
    // mask it does not know.
    QString format(const QString& mask) const;

private:
    OracleNumber cut(int places, bool roundHalfUp) const;
    void normalize();
    QByteArray integerDigits() const;
    QByteArray fractionDigits() const;

    // value = digits x 10^-scale
    bool m_negative = false;
    QByteArray m_digits; // no leading zeros; empty for zero
    int m_scale = 0;     // no trailing zeros in the fraction once normalized
};

} // namespace db
