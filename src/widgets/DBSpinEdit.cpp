/*
 * Shows a field's whole number as text and carries typed or stepped numbers back through the
 * FieldLink. The link drives both directions: its reload signal refills the box, and its update
 * request writes it. A change by key, step or setValue() first marks the link modified, and
 * updateRecord() writes only when the link is bound and modified, so the mark has to come first.
 * Stepping and leaving the box clamp to the range, while setValue() shows what it is given.
 */
#include "DBSpinEdit.h"

#include "ErrorReporter.h"

#include "db/Field.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace widgets {

DBSpinEdit::DBSpinEdit(QWidget* parent) : QAbstractSpinBox(parent), m_link(new FieldLink(this))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(m_link, &FieldLink::reload, this, &DBSpinEdit::showField);
    connect(m_link, &FieldLink::updateRequested, this, [this] { updateRecord(); });
    // textEdited fires for the user's typing but not for setText(), so showing a field's value
    // does not mark it modified; code that changes the text itself calls setModified().
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_link->setModified(); });
}

DBSpinEdit::DBSpinEdit(DataSource* source, const QString& fieldName, QWidget* parent) : DBSpinEdit(parent)
{
    m_link->setFieldName(fieldName);
    m_link->setDataSource(source);
}

void DBSpinEdit::setRange(qint64 minimum, qint64 maximum)
{
    m_minimum = minimum;
    // A maximum below the minimum collapses the range to one number: setRange(5, 2) gives 5 to 5.
    // std::clamp needs the bounds in order.
    m_maximum = std::max(minimum, maximum);
}

QVariant DBSpinEdit::value() const
{
    const QString t = lineEdit()->text().trimmed();
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    return ok ? QVariant(v) : QVariant();
}

void DBSpinEdit::showValue(const QVariant& value)
{
    const QString t = value.isNull() ? QString() : QString::number(value.toLongLong());
    // Setting an equal text would still move the cursor and drop the selection and the undo
    // history.
    if (t != lineEdit()->text())
        lineEdit()->setText(t);
}

void DBSpinEdit::setValue(const QVariant& value)
{
    showValue(value);
    if (m_link->isBound()) {
        m_link->setModified();
        if (!hasFocus())
            updateRecord();
    }
}

void DBSpinEdit::showField()
{
    if (!m_link->isBound())
        return;
    const db::Field* f = m_link->field();
    showValue(f && !f->isNull() ? QVariant(f->asInteger()) : QVariant());
}

bool DBSpinEdit::updateRecord()
{
    if (!m_link->isBound() || !m_link->isModified())
        return true;
    const QVariant typed = value();
    return ErrorReporter::guard([&] { m_link->write(typed); });
}

QAbstractSpinBox::StepEnabled DBSpinEdit::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    const QVariant v = value();
    if (v.isNull())
        return StepUpEnabled | StepDownEnabled;
    StepEnabled e = StepNone;
    if (v.toLongLong() < m_maximum)
        e |= StepUpEnabled;
    if (v.toLongLong() > m_minimum)
        e |= StepDownEnabled;
    return e;
}

void DBSpinEdit::stepBy(int steps)
{
    if (m_link->isBound() && !m_link->edit())
        return;
    const QVariant v = value();
    // An empty box starts one step short, so the first step lands on the allowed number nearest 0:
    // with 10 to 20 and a step of 1, 10 - 1 + 1 = 10.
    const qint64 from = v.isNull() ? std::clamp<qint64>(0, m_minimum, m_maximum) - steps : v.toLongLong();
    showValue(std::clamp<qint64>(from + steps, m_minimum, m_maximum));
    if (hasFocus())
        lineEdit()->selectAll();
    if (m_link->isBound()) {
        m_link->setModified();
        if (!hasFocus())
            updateRecord();
    }
}

QValidator::State DBSpinEdit::validate(QString& input, int&) const
{
    const QString t = input.trimmed();
    if (t.isEmpty() || t == QLatin1String("-"))
        return m_minimum < 0 || t.isEmpty() ? QValidator::Intermediate : QValidator::Invalid;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        return QValidator::Invalid;
    // More digits take a negative number further below the minimum, so it is refused at once. A
    // positive one may still grow: with a minimum of 10, "1" stays Intermediate because "15" can
    // follow.
    if (v > m_maximum || (v < m_minimum && v < 0))
        return QValidator::Invalid;
    return v < m_minimum ? QValidator::Intermediate : QValidator::Acceptable;
}

void DBSpinEdit::fixup(QString& input) const
{
    bool ok = false;
    const qint64 v = input.trimmed().toLongLong(&ok);
    if (ok)
        input = QString::number(std::clamp(v, m_minimum, m_maximum));
}

void DBSpinEdit::focusInEvent(QFocusEvent* event)
{
    QAbstractSpinBox::focusInEvent(event);
    m_entered = true;
}

void DBSpinEdit::focusOutEvent(QFocusEvent* event)
{
    QAbstractSpinBox::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason || !m_entered)
        return;
    QString t = lineEdit()->text();
    // An empty box skips the clamping and stays null.
    if (!t.trimmed().isEmpty()) {
        fixup(t);
        if (t != lineEdit()->text()) {
            lineEdit()->setText(t);
            m_link->setModified();
        }
    }
    if (!updateRecord()) {
        // The focus is still moving during this event, so it is taken back from the event loop.
        // m_entered stays true, and the next leaving tries the write again.
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
        return;
    }
    m_entered = false;
    ErrorReporter::guard([this] { emit exited(); });
}

void DBSpinEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_link->isModified()) {
        m_link->reset();
        event->accept();
        return;
    }
    // When the query refuses to edit, the key is swallowed before it can change the text.
    if (m_link->isBound() && !isReadOnly() && FieldLink::isEditingKey(event) && !m_link->edit()) {
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

} // namespace widgets
