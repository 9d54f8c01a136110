#include "NumEdit.h"

#include "ErrorReporter.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace widgets {

namespace {

// The line edit keeps this much room between its contents rectangle and its text; the painted text
// keeps the same, so that it stands where the typed text stood.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

QString decimalSeparator()
{
    return QLocale().decimalPoint();
}

struct Digits {
    bool negative = false;
    std::string whole;    // at least one digit
    std::string fraction; // exactly the decimals asked for
};

// The value with the given decimals. It is rounded half away from zero on its shortest decimal
// form, so that 2.675 shows as 2.68, as it was typed, and not as the binary neighbour 2.67499...
// would round. A value that rounds to zero loses its sign.
Digits digitsOf(double value, int decimals)
{
    Digits d;
    if (!std::isfinite(value))
        value = 0;
    char buffer[400]; // the longest double written out in full (the smallest subnormal) is 326 chars
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    const std::string shortest = written.ec == std::errc() ? std::string(buffer, written.ptr) : std::string("0");
    const auto dot = shortest.find('.');
    std::string whole = shortest.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : shortest.substr(dot + 1);
    const auto places = std::size_t(decimals);
    const bool roundUp = fraction.size() > places && fraction[places] >= '5';
    fraction.resize(places, '0');

    std::string all = whole + fraction;
    if (roundUp) {
        auto i = all.size();
        while (i > 0 && all[i - 1] == '9')
            all[--i] = '0';
        if (i > 0)
            ++all[i - 1];
        else
            all.insert(all.begin(), '1');
    }
    d.whole = all.substr(0, all.size() - places);
    d.fraction = all.substr(all.size() - places);
    d.negative = std::signbit(value) && all.find_first_not_of('0') != std::string::npos;
    return d;
}

QString compose(const Digits& d, bool groups)
{
    const QLocale locale;
    QString out;
    if (d.negative)
        out += u'-';
    const QString whole = QString::fromLatin1(d.whole.data(), qsizetype(d.whole.size()));
    if (groups) {
        const QString group = locale.groupSeparator();
        for (qsizetype i = 0; i < whole.size(); ++i) {
            if (i > 0 && (whole.size() - i) % 3 == 0)
                out += group;
            out += whole.at(i);
        }
    } else {
        out += whole;
    }
    if (!d.fraction.empty())
        out += locale.decimalPoint() + QString::fromLatin1(d.fraction.data(), qsizetype(d.fraction.size()));
    return out;
}

// The digits and the first decimal separator of the text, everything else skipped, read as a
// number; a text that starts with '-' is negative.
double readValue(const QString& text)
{
    const QString separator = decimalSeparator();
    std::string number = "0";
    bool separatorSeen = false;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9') {
            number += char(c.unicode());
            ++i;
        } else if (!separatorSeen && !separator.isEmpty() && QStringView(text).mid(i).startsWith(separator)) {
            number += '.';
            separatorSeen = true;
            i += separator.size();
        } else {
            ++i;
        }
    }
    double value = 0;
    const auto read = std::from_chars(number.data(), number.data() + number.size(), value);
    if (read.ec == std::errc::result_out_of_range) {
        // too many digits for a double: a huge number, or a tiny one when they are all decimals
        const auto whole = number.substr(0, number.find('.'));
        value = whole.find_first_not_of('0') == std::string::npos ? 0.0 : std::numeric_limits<double>::infinity();
    }
    if (number != "0" && text.startsWith(u'-'))
        value = -value;
    return value;
}

// A window losing the activation, a popup or the menu bar taking the keyboard is no exit from the
// box: the focus comes back to it and the visit goes on.
bool leavesTheVisit(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
           && reason != Qt::MenuBarFocusReason;
}

} // namespace

NumEdit::NumEdit(QWidget* parent) : QLineEdit(parent)
{
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Every character comes through the key filter: none by an input method or a drop.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);
    setValue(0);
}

double NumEdit::value() const
{
    return readValue(text());
}

void NumEdit::setValue(double value)
{
    setText(compose(digitsOf(value, m_decimals), false));
    if (hasFocus())
        selectAll();
    update();
}

void NumEdit::setDecimals(int decimals)
{
    const double current = value();
    m_decimals = qBound(0, decimals, 255);
    setValue(current);
}

void NumEdit::setAlignment(Qt::Alignment alignment)
{
    if (alignment == this->alignment())
        return;
    QLineEdit::setAlignment(alignment);
    if (hasFocus())
        selectAll();
}

void NumEdit::setShowSeparator(bool show)
{
    if (show == m_showSeparator)
        return;
    m_showSeparator = show;
    update();
}

QString NumEdit::formattedText() const
{
    return compose(digitsOf(value(), m_decimals), m_showSeparator);
}

bool NumEdit::inRange() const
{
    const double v = value();
    return v >= m_minValue && v <= m_maxValue;
}

void NumEdit::beep()
{
    QApplication::beep();
}

void NumEdit::focusInEvent(QFocusEvent* event)
{
    if (m_entered) { // back from a popup or from another window
        QLineEdit::focusInEvent(event);
        return;
    }
    m_entered = true;
    setText(compose(digitsOf(value(), m_decimals), false));
    QLineEdit::focusInEvent(event);
    selectAll();
    m_clickSelects = event->reason() == Qt::MouseFocusReason;
}

void NumEdit::focusOutEvent(QFocusEvent* event)
{
    m_clickSelects = false;
    if (!m_entered || !leavesTheVisit(event->reason())) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    if (hasRange() && !inRange() && isEnabled() && isVisible()) {
        // The exit does not happen: the focus comes straight back, before the control it was going
        // to has entered, and the line edit never learns that it left (no editingFinished).
        setFocus(Qt::OtherFocusReason);
        if (isSignalConnected(QMetaMethod::fromSignal(&NumEdit::outOfRange)))
            ErrorReporter::guard([this] { emit outOfRange(); });
        else
            beep();
        selectAll();
        return;
    }
    m_entered = false;
    QLineEdit::focusOutEvent(event);
    update();
    ErrorReporter::guard([this] { emit exited(); });
}

void NumEdit::hideEvent(QHideEvent* event)
{
    // A box hidden while it is edited starts a new visit when it gets the focus again; a window
    // minimised (a spontaneous hide) keeps it.
    if (!event->spontaneous()) {
        m_entered = false;
        m_clickSelects = false;
        m_swallowingClick = false;
    }
    QLineEdit::hideEvent(event);
}

void NumEdit::changeEvent(QEvent* event)
{
    // the line edit turns the input method back on when it stops being read-only
    if (event->type() == QEvent::ReadOnlyChange)
        setAttribute(Qt::WA_InputMethodEnabled, false);
    QLineEdit::changeEvent(event);
}

void NumEdit::mousePressEvent(QMouseEvent* event)
{
    if (m_clickSelects) {
        m_clickSelects = false;
        m_swallowingClick = true;
        selectAll();
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void NumEdit::mouseMoveEvent(QMouseEvent* event)
{
    if (m_swallowingClick) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void NumEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_swallowingClick) {
        m_swallowingClick = false;
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

NumEdit::KeyKind NumEdit::kindOf(const QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy))
        return KeyKind::Copy;
    if (event->matches(QKeySequence::Cut))
        return KeyKind::Cut;
    if (event->matches(QKeySequence::Paste))
        return KeyKind::Paste;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    switch (event->key()) {
    // keys that move, delete forward or belong to the dialog: not typed characters
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return KeyKind::Pass;
    case Qt::Key_Backspace:
        if (modifiers & Qt::ControlModifier)
            return KeyKind::Refused;
        if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
            return KeyKind::Pass;
        return KeyKind::Backspace;
    default:
        break;
    }
    const QString text = event->text();
    if (text.isEmpty() || (modifiers & (Qt::AltModifier | Qt::MetaModifier)))
        return KeyKind::Pass; // no character, or a menu accelerator
    // Ctrl with a letter makes a control character; only the clipboard ones are let through
    if ((modifiers & Qt::ControlModifier) || text.size() != 1 || text.at(0).category() == QChar::Other_Control)
        return KeyKind::Refused;
    return KeyKind::Char;
}

void NumEdit::keyPressEvent(QKeyEvent* event)
{
    m_clickSelects = false;
    const KeyKind kind = isReadOnly() ? KeyKind::Pass : kindOf(event);
    if (kind == KeyKind::Pass) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!type(kind, kind == KeyKind::Char ? event->text().at(0) : QChar(), event))
        beep();
}

bool NumEdit::type(KeyKind kind, QChar ch, QKeyEvent* event)
{
    if (kind == KeyKind::Refused)
        return false;
    const QString separator = decimalSeparator();
    QString typed; // what a character key inserts
    bool isSeparator = false;
    if (kind == KeyKind::Char) {
        if (ch == u',' || ch == u'.') {
            typed = separator;
            isSeparator = true;
        } else if ((ch >= u'0' && ch <= u'9') || ch == u'-') {
            typed = ch;
        } else {
            return false;
        }
    }
    const bool isMinus = typed == QLatin1String("-");
    const bool nothingSelected = !hasSelectedText();
    if (!isMinus && nothingSelected && cursorPosition() == 0 && value() < 0)
        return false; // nothing goes before the minus sign
    if (isSeparator && m_decimals == 0)
        return false;

    const QString current = text();
    const bool allSelected = selectedText().size() == current.size();
    if (isMinus && !allSelected) {
        toggleSign();
        return true;
    }

    // The text as it will be before the key is typed, and where the key goes.
    QString before = current;
    const int at = nothingSelected ? cursorPosition() : selectionStart();
    int selected = nothingSelected ? 0 : int(selectedText().size());
    bool cutAfterCaret = false;
    if (isSeparator && !allSelected) {
        const int existing = int(current.indexOf(separator));
        if (existing >= 0) {
            setCursorPosition(existing + int(separator.size()));
            return true;
        }
        if (current.size() - at > m_decimals) {
            // what follows the caret becomes the decimals: no more of it than there are places
            before.truncate(at + m_decimals);
            selected = 0;
            cutAfterCaret = true;
        }
    }

    // With the decimals full, a character typed among them pushes the last one out, and at the end
    // it is refused. Backspace, like copy and cut, adds nothing: it deletes its one character.
    bool dropLast = false;
    const int sepAt = int(before.indexOf(separator));
    const int firstDecimal = sepAt + int(separator.size());
    const bool adds = kind != KeyKind::Copy && kind != KeyKind::Cut && kind != KeyKind::Backspace;
    if (adds && selected == 0 && sepAt >= 0 && at >= firstDecimal && before.size() - firstDecimal >= m_decimals) {
        if (at >= before.size())
            return false;
        before.chop(1);
        dropLast = true;
    }

    // The box takes no more than it can show.
    const QString inserted = kind == KeyKind::Char    ? typed
                             : kind == KeyKind::Paste ? QApplication::clipboard()->text()
                                                      : QString();
    if (!inserted.isEmpty() && !fits(before.left(at) + inserted + before.mid(at + selected)))
        return false;

    if (cutAfterCaret) {
        setSelection(at + m_decimals, int(current.size()) - at - m_decimals);
        del();
        setCursorPosition(at);
    }
    if (dropLast) {
        setSelection(int(before.size()), 1);
        del();
        setCursorPosition(at);
    }
    if (kind == KeyKind::Char)
        insert(typed);
    else
        QLineEdit::keyPressEvent(event);
    return true;
}

void NumEdit::toggleSign()
{
    const double v = value();
    if (v == 0)
        return;
    const int fromEnd = int(text().size()) - cursorPosition();
    if (v < 0) {
        setSelection(0, 1);
        del();
    } else {
        setCursorPosition(0);
        insert(QStringLiteral("-"));
    }
    setCursorPosition(qMax(0, int(text().size()) - fromEnd));
}

QRect NumEdit::textArea() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
}

bool NumEdit::fits(const QString& text) const
{
    // the line edit keeps a column for the caret after the text
    return fontMetrics().horizontalAdvance(text) + 1 <= textArea().width() - 2 * kHorizontalMargin;
}

void NumEdit::paintEvent(QPaintEvent* event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    const QRect area = textArea();
    p.setClipRect(area);

    // the line edit's own placement of a text that fits, so that leaving the box does not move it
    const QFontMetrics fm = fontMetrics();
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    int top = area.y() + (area.height() - fm.height() + 1) / 2;
    if (align & Qt::AlignTop)
        top = area.y() + kVerticalMargin;
    else if (align & Qt::AlignBottom)
        top = area.y() + area.height() - fm.height() - kVerticalMargin;
    const QRect line(area.x() + kHorizontalMargin, top, area.width() - 2 * kHorizontalMargin, fm.height());
    const QString shown = formattedText();
    const int used = fm.horizontalAdvance(shown) + 1;
    int x = line.x();
    if (align & Qt::AlignRight)
        x = line.x() + line.width() - used - 1;
    else if (align & Qt::AlignHCenter)
        x = line.x() - (used - line.width()) / 2;

    p.setPen(palette().text().color());
    p.drawText(QPoint(x, top + fm.ascent()), shown);
}

} // namespace widgets
