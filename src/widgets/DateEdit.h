#pragma once
// A date box typed through the mask dd/mm/yyyy: the user types the digits, the slashes stand. An
// empty box is no date. Leaving the box takes the typed date (dateChanged() when it differs) and
// emits exited(); a date that does not exist is reported and the focus comes back. F4 or Alt+Down
// opens a calendar.

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

namespace widgets {

class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    enum class Parse { Empty, Valid, Invalid };

    explicit DateEdit(QWidget* parent = nullptr);

    // The date taken last (invalid for none); while the user types, the typed date once it is whole.
    QDate date() const;
    void setDate(const QDate& date);
    void clear();

    // Reads the text of the mask: day and month of one or two digits, a year of four digits or of
    // two (taken within the fifty years around the current one); blanks and the mask's '_' count as
    // nothing; only blanks is Empty.
    static Parse parse(const QString& text, QDate* date, int currentYear = QDate::currentDate().year());
    static QString format(const QDate& date);

    // Takes the text now, as leaving the box does; false (the error reported) when it is no date.
    bool commit();

    void showCalendar();

signals:
    void dateChanged(const QDate& date);
    void exited();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

    // A data-aware box puts its query into edit state before the first key; false refuses the key.
    virtual bool beginTyping() { return true; }
    // Stores the date taken; a data-aware box writes its field. False when it was refused (the
    // error reported).
    virtual bool store(const QDate& date);
    // Shows a date without taking it as typed.
    void showDate(const QDate& date);
    bool isTyped() const { return m_typed; }
    void setTyped(bool typed) { m_typed = typed; }

private:
    void onTextEdited();

    QDate m_date;
    bool m_typed = false;
    bool m_entered = false;
    QAction* m_calendarAction = nullptr;
};

} // namespace widgets
