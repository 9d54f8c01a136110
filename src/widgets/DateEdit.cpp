#include "DateEdit.h"

#include "DeferredIcon.h"
#include "ErrorReporter.h"
#include "InputError.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

namespace widgets {

namespace {

const QString kMask = QStringLiteral("99/99/9999;_");

// The calendar button's arrow: the style's own down arrow, drawn when a date box is first painted.
// (The style's ready-made arrow icon is read from an image file, which first loads every image
// format plugin to ask which one reads it.) A screen holds dozens of date boxes: the arrow is made
// once per style. It goes with the library's other statics (a pointer kept past a dlclose would be
// memory nobody can free).
void drawArrow(QPainter& p, const QPointer<QStyle>& style)
{
    QStyleOption option;
    option.rect = QRect(0, 0, 16, 16);
    option.palette = QApplication::palette();
    option.state = QStyle::State_Enabled;
    (style ? style.data() : QApplication::style())->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &p);
}

QIcon calendarArrow(QStyle* style)
{
    static QPointer<QStyle> madeBy;
    static QIcon icon;
    if (madeBy != style || icon.isNull()) {
        madeBy = style;
        icon = deferredDrawing([drawnBy = QPointer<QStyle>(style)](QPainter& p) { drawArrow(p, drawnBy); });
    }
    return icon;
}

} // namespace

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(kMask);
    connect(this, &QLineEdit::textEdited, this, &DateEdit::onTextEdited);
    m_calendarAction = addAction(calendarArrow(style()), QLineEdit::TrailingPosition);
    m_calendarAction->setToolTip(tr("Calendário (F4)"));
    connect(m_calendarAction, &QAction::triggered, this, &DateEdit::showCalendar);
}

void DateEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_calendarAction->setToolTip(tr("Calendário (F4)"));
}

QString DateEdit::format(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

DateEdit::Parse DateEdit::parse(const QString& text, QDate* date, int currentYear)
{
    *date = QDate();
    // Day, month and year between the slashes: their values and how many digits each has; the
    // mask's blanks ('_' and ' ') do not count. Read in one pass: an import reads a date per line.
    int value[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    bool ok = true;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'/') {
            if (++part > 2)
                break;
        } else if (u >= u'0' && u <= u'9') {
            if (value[part] < 100000) // more is no day, month or year
                value[part] = value[part] * 10 + (u - u'0');
            ++digits[part];
        } else if (u != u'_' && u != u' ') {
            ok = false;
        }
    }
    // without its two slashes, only a text of the mask's blanks alone is an empty date
    if (part != 2)
        return part == 0 && ok && digits[0] == 0 ? Parse::Empty : Parse::Invalid;
    if (ok && digits[0] == 0 && digits[1] == 0 && digits[2] == 0)
        return Parse::Empty;
    if (!ok || digits[0] == 0 || digits[1] == 0 || digits[2] == 0)
        return Parse::Invalid;
    const int day = value[0], month = value[1];
    int year = value[2];
    if (digits[2] == 2) {
        // within the fifty years before the current one and the forty-nine after it
        const int floor = currentYear - 50;
        year += floor / 100 * 100;
        if (year < floor)
            year += 100;
    } else if (digits[2] != 4) {
        return Parse::Invalid;
    }
    const QDate d(year, month, day);
    if (!d.isValid())
        return Parse::Invalid;
    *date = d;
    return Parse::Valid;
}

QDate DateEdit::date() const
{
    if (m_typed) {
        QDate d;
        if (parse(text(), &d) == Parse::Valid)
            return d;
    }
    return m_date;
}

void DateEdit::showDate(const QDate& date)
{
    m_date = date.isValid() ? date : QDate();
    m_typed = false;
    const QString shown = format(m_date);
    if (shown != text() || shown.isEmpty())
        setText(shown);
}

void DateEdit::setDate(const QDate& date)
{
    const bool changed = (date.isValid() ? date : QDate()) != m_date;
    showDate(date);
    if (changed)
        emit dateChanged(m_date);
}

void DateEdit::clear() { setDate(QDate()); }

bool DateEdit::store(const QDate& date)
{
    const bool changed = date != m_date;
    m_date = date;
    if (changed)
        ErrorReporter::guard([&] { emit dateChanged(date); });
    return true;
}

bool DateEdit::commit()
{
    if (!m_typed)
        return true;
    QDate d;
    const Parse p = parse(text(), &d);
    if (p == Parse::Invalid) {
        ErrorReporter::report(std::make_exception_ptr(
            InputError(tr("'%1' não é uma data válida").arg(displayText()))));
        return false;
    }
    if (!store(d))
        return false;
    m_typed = false;
    return true;
}

void DateEdit::onTextEdited() { m_typed = true; }

void DateEdit::showCalendar()
{
    if (isReadOnly() || !isEnabled() || !beginTyping())
        return;
    auto* calendar = new QCalendarWidget(this);
    calendar->setWindowFlags(Qt::Popup);
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    calendar->setObjectName(QStringLiteral("calendar"));
    // names of months and days and the first day of the week in the chosen language
    calendar->setLocale(locale());
    calendar->setFirstDayOfWeek(locale().firstDayOfWeek());
    QDate current = date();
    calendar->setSelectedDate(current.isValid() ? current : QDate::currentDate());
    auto choose = [this, calendar](const QDate& d) {
        calendar->close();
        setText(format(d));
        m_typed = true;
        commit();
    };
    connect(calendar, &QCalendarWidget::activated, this, choose);
    connect(calendar, &QCalendarWidget::clicked, this, choose);
    calendar->move(mapToGlobal(QPoint(0, height())));
    calendar->show();
    calendar->setFocus(Qt::PopupFocusReason);
}

void DateEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    m_entered = true;
    // Reached by the keyboard or sent by the screen, the box selects its first figures, as Qt's own
    // date box selects its first section: the caret left after the mask's last place would drop
    // every digit typed. A click puts the caret where it was clicked; a window or popup that
    // gives the focus back leaves it where it was.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        setSelection(0, 2);
}

void DateEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason || !m_entered)
        return;
    if (!commit()) {
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
        return;
    }
    m_entered = false;
    showDate(m_date);
    ErrorReporter::guard([this] { emit exited(); });
}

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
        showCalendar();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && m_typed) {
        showDate(m_date);
        selectAll();
        event->accept();
        return;
    }
    if (!isReadOnly() && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete
                          || event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)
                          || (!event->text().isEmpty() && event->text().at(0).isPrint()
                              && !(event->modifiers() & Qt::ControlModifier)))
        && !beginTyping()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace widgets
