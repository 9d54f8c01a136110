/*
 * Writes a number through a display mask. The mask is split at its semicolons and each section is
 * parsed into a list of items with digit counts; the value is then rounded to the chosen section's
 * decimals as strings of digits, and the items are walked from left to right to place them. The
 * choice of section depends on the rounded digits as well as on the sign, so rounding comes before
 * the zero section is considered.
 */
#include "NumberFormat.h"

#include <QList>

#include <cmath>

namespace db {

namespace {

struct MaskItem {
    enum Kind { Literal, IntDigit, DecDigit, Point } kind;
    QString text;      // Literal
    int index = 0;     // IntDigit / DecDigit: position among their kind, left to right
};

// For "##,###,##0.00" the counts are intDigits 8, minInt 1, decDigits 2 and minDec 2, with
// grouping on.
struct Section {
    QList<MaskItem> items;
    int intDigits = 0;    // integer placeholders
    int minInt = 0;       // integer digits always shown (from the first '0' on)
    int decDigits = 0;    // decimal placeholders
    int minDec = 0;       // decimal digits always shown (up to the last '0')
    bool grouping = false;
    bool empty = true;
};

// Quotes stay in the pieces because parseSection needs them; a semicolon between quotes does not
// split. At least one piece comes back, even for an empty mask, and formatNumber relies on that
// for sections[0].
QStringList splitSections(const QString& mask)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

Section parseSection(const QString& s)
{
    Section sec;
    sec.empty = s.isEmpty();
    bool afterPoint = false;
    int firstZero = -1;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype end = s.indexOf(c, i + 1);
            // A quote left open takes the rest of the section as literal text. Otherwise i stops
            // on the closing quote and the loop steps past it.
            const qsizetype stop = end < 0 ? s.size() : end;
            sec.items.append({MaskItem::Literal, s.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                // decDigits has not counted this digit yet, hence the + 1: "0.0#" ends with minDec
                // 1 and decDigits 2.
                if (c == u'0')
                    sec.minDec = sec.decDigits + 1;
                sec.items.append({MaskItem::DecDigit, QString(), sec.decDigits++});
            } else {
                if (c == u'0' && firstZero < 0)
                    firstZero = sec.intDigits;
                sec.items.append({MaskItem::IntDigit, QString(), sec.intDigits++});
            }
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            sec.items.append({MaskItem::Point, QString()});
        } else if (c == u',' && !afterPoint) {
            // A comma only sets the flag and adds no item, so its place among the integer digits
            // does not matter.
            sec.grouping = true;
        } else {
            sec.items.append({MaskItem::Literal, QString(c)});
        }
    }
    sec.minInt = firstZero < 0 ? 0 : sec.intDigits - firstZero;
    return sec;
}

// The absolute value rounded half away from zero to `decimals` places, as integer and decimal
// digit strings. Works on the value's 15 significant digits, so that 2.675 rounds as written
// rather than as its nearest binary fraction 2.67499999...
void roundDecimal(double value, int decimals, QString& intPart, QString& decPart)
{
    // For 2.675 this gives digits 267500000000000 and pointPos 1. With two decimals keep is 3, the
    // digit there is 5, and 267 goes up to 268: "2" and "68".
    const QString e = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde±XX
    const qsizetype ePos = e.indexOf(u'e');
    QString digits = e.left(ePos);
    digits.remove(u'.');
    int pointPos = e.mid(ePos + 1).toInt() + 1; // digits before the decimal point
    // Small values get their leading zeros back: 0.00123 has pointPos -2, so two zeros go in front
    // and the point stands before them.
    if (pointPos < 0) {
        digits.prepend(QString(-pointPos, u'0'));
        pointPos = 0;
    }
    const int keep = pointPos + decimals;
    if (keep < digits.size()) {
        const bool up = digits[keep] >= u'5';
        digits.truncate(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[i] == u'9') {
                digits[i] = u'0';
                --i;
            }
            if (i >= 0) {
                digits[i] = QChar(digits[i].unicode() + 1);
            } else {
                // The carry ran past the first digit: 9.99 to one decimal turns 99 into 00, then
                // 100 with the point moved to 2, giving "10" and "0". It also turns 0.7 without
                // decimals into 1.
                digits.prepend(u'1');
                ++pointPos;
            }
        }
    } else {
        digits += QString(keep - digits.size(), u'0');
    }
    intPart = digits.left(pointPos);
    decPart = digits.mid(pointPos, decimals);
    qsizetype lead = 0;
    // Zero is left with an empty integer part, so the mask's minInt decides whether a 0 is shown.
    while (lead < intPart.size() && intPart[lead] == u'0')
        ++lead;
    intPart.remove(0, lead);
}

bool allZero(const QString& a, const QString& b)
{
    for (const QChar c : a + b)
        if (c != u'0')
            return false;
    return true;
}

} // namespace

QString formatNumber(double value, const QString& mask, const QLocale& locale)
{
    const QStringList texts = splitSections(mask);
    QList<Section> sections;
    for (const QString& t : texts)
        sections.append(parseSection(t));

    bool negative = value < 0;
    const Section* sec = &sections[0];
    if (negative && sections.size() > 1 && !sections[1].empty)
        sec = &sections[1];

    QString intPart, decPart;
    roundDecimal(value, sec->decDigits, intPart, decPart);
    // Tested on the rounded digits: -0.004 under "0.00" counts as zero and shows no minus. The
    // digits are made again because the section now chosen may have another number of decimals.
    if (allZero(intPart, decPart)) {
        negative = false;
        sec = sections.size() > 2 && !sections[2].empty ? &sections[2] : &sections[0];
        roundDecimal(0.0, sec->decDigits, intPart, decPart);
    }
    // a negative value in its own section carries no sign of its own: the section shows it
    bool signPending = negative && sec == &sections[0];

    if (intPart.size() < sec->minInt)
        intPart.prepend(QString(sec->minInt - intPart.size(), u'0'));
    while (decPart.size() > sec->minDec && decPart.endsWith(u'0'))
        decPart.chop(1);

    const QString group = locale.groupSeparator();
    QString out;
    // The sign waits for the first digit or decimal point, so leading text stays in front of it:
    // -5 under "Total : 0," gives "Total : -5".
    auto emitSign = [&] {
        if (signPending) {
            out += locale.negativeSign();
            signPending = false;
        }
    };
    const qsizetype len = intPart.size();
    // fromRight is the number of digits still to follow; in 1234567 a separator comes after the 1
    // (six follow) and after the 4 (three follow).
    auto emitIntDigit = [&](qsizetype fromRight) {
        emitSign();
        out += intPart[len - 1 - fromRight];
        if (sec->grouping && fromRight > 0 && fromRight % 3 == 0)
            out += group;
    };
    for (const MaskItem& item : sec->items) {
        switch (item.kind) {
        case MaskItem::Literal:
            out += item.text;
            break;
        case MaskItem::IntDigit: {
            const qsizetype fromRight = sec->intDigits - 1 - item.index;
            // The first placeholder also takes the surplus digits: 1234 under "#0" writes 1 and 2
            // here, then 3, and the second placeholder writes 4.
            if (item.index == 0)
                for (qsizetype p = len - 1; p > fromRight; --p)
                    emitIntDigit(p); // digits beyond the mask's placeholders
            if (fromRight < len)
                emitIntDigit(fromRight);
            break;
        }
        case MaskItem::Point:
            if (sec->intDigits == 0)
                for (qsizetype p = len - 1; p >= 0; --p)
                    emitIntDigit(p); // a mask without integer placeholders still shows the integer part
            if (!decPart.isEmpty()) {
                emitSign();
                out += locale.decimalPoint();
            }
            break;
        case MaskItem::DecDigit:
            if (item.index < decPart.size())
                out += decPart[item.index];
            break;
        }
    }
    return out;
}

} // namespace db
