/*
 * Shows the field's text and tracks typing through the link's modified flag. A key that would
 * change the text first asks the query to edit, and is swallowed if that is refused; leaving the
 * memo, or the link's own request, writes the text through updateRecord(). On leaving, exited()
 * follows only when that write went through or nothing was waiting.
 */
#include "DBMemo.h"

#include "ErrorReporter.h"

#include "db/Field.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace widgets {

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), m_link(new FieldLink(this))
{
    setTabChangesFocus(true); // Tab goes to the next control, as in every other field of a screen
    connect(m_link, &FieldLink::reload, this, &DBMemo::showField);
    connect(m_link, &FieldLink::updateRequested, this, [this] { updateRecord(); });
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::onTextChanged);
}

DBMemo::DBMemo(DataSource* source, const QString& fieldName, QWidget* parent) : DBMemo(parent)
{
    m_link->setFieldName(fieldName);
    m_link->setDataSource(source);
}

void DBMemo::showField()
{
    if (!m_link->isBound())
        return;
    const db::Field* f = m_link->field();
    const QString shown = f ? f->asString() : QString();
    // Equal text is left alone, since setPlainText() would reset the cursor and the undo history.
    if (shown == toPlainText())
        return;
    // setPlainText() emits textChanged(); the flag keeps a loaded text from counting as typed.
    m_loading = true;
    setPlainText(shown);
    m_loading = false;
}

void DBMemo::onTextChanged()
{
    if (!m_loading)
        m_link->setModified();
}

bool DBMemo::updateRecord()
{
    if (!m_link->isBound() || !m_link->isModified())
        return true;
    const QString typed = toPlainText();
    return ErrorReporter::guard([&] { m_link->write(typed); });
}

void DBMemo::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    m_entered = true;
}

void DBMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    // Switching windows or opening a popup is not leaving: m_entered stays set and nothing is
    // written yet.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason || !m_entered)
        return;
    if (!updateRecord()) {
        // The focus is still moving during this event, so taking it back waits for the event loop;
        // m_entered stays true and the next leave tries the write again.
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
        return;
    }
    m_entered = false;
    ErrorReporter::guard([this] { emit exited(); });
}

void DBMemo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_link->isModified()) {
        m_link->reset();
        event->accept();
        return;
    }
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (m_link->isBound() && !isReadOnly() && (lineBreak || FieldLink::isEditingKey(event)) && !m_link->edit()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DBMemo::insertFromMimeData(const QMimeData* source)
{
    // a drop or a paste from the context menu: the query edits before the text changes
    if (m_link->isBound() && !m_link->edit())
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace widgets
