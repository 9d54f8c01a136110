#include "DBEdit.h"

#include "ErrorReporter.h"
#include "PlainLineValidator.h"

#include "db/Field.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace widgets {

namespace {

// A window losing the activation or a context menu opening is no exit from the edit: the focus
// comes back to it and the visit goes on.
bool leavesTheVisit(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool isNumeric(const db::Field* f)
{
    return f && (f->type() == db::FieldType::Integer || f->type() == db::FieldType::Float);
}

} // namespace

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), m_link(new FieldLink(this))
{
    PlainLineValidator::install(this);
    connect(m_link, &FieldLink::reload, this, &DBEdit::showField);
    connect(m_link, &FieldLink::updateRequested, this, [this] { updateRecord(); });
    connect(this, &QLineEdit::textEdited, this, &DBEdit::onTextEdited);
}

DBEdit::DBEdit(DataSource* source, const QString& fieldName, QWidget* parent) : DBEdit(parent)
{
    m_link->setFieldName(fieldName);
    m_link->setDataSource(source);
}

void DBEdit::setCharCase(CharCase c)
{
    m_charCase = c;
    if (!m_link->isBound())
        setText(cased(text()));
}

QString DBEdit::cased(const QString& text) const
{
    switch (m_charCase) {
    case CharCase::Upper: return text.toUpper();
    case CharCase::Lower: return text.toLower();
    case CharCase::Normal: break;
    }
    return text;
}

void DBEdit::showField()
{
    if (!m_link->isBound())
        return;
    const db::Field* f = m_link->field();
    if (!f) {
        setText(QString());
        return;
    }
    setAlignment((isNumeric(f) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    // the plain text while the user edits, the formatted one otherwise
    const QString shown = hasFocus() ? f->asString() : f->displayText();
    if (shown == text())
        return;
    setText(shown);
    if (hasFocus())
        selectAll();
    else
        setCursorPosition(0);
}

void DBEdit::onTextEdited(const QString& text)
{
    if (m_link->isBound() && !m_link->isEditing()) {
        // a paste or a drop that did not come through a key: the query edits first
        const int pos = cursorPosition();
        if (!m_link->edit()) {
            showField();
            return;
        }
        setText(text);
        setCursorPosition(pos);
    }
    const QString c = cased(text);
    if (c != text) {
        const int pos = cursorPosition();
        setText(c);
        setCursorPosition(pos);
    }
    m_link->setModified();
}

bool DBEdit::updateRecord()
{
    if (!m_link->isBound() || !m_link->isModified())
        return true;
    const QString typed = text();
    return ErrorReporter::guard([&] { m_link->write(typed); });
}

void DBEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    m_entered = true;
    if (m_link->isBound() && !m_link->isModified())
        showField();
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!leavesTheVisit(event->reason()) || !m_entered)
        return;
    if (!updateRecord()) {
        // the text stays as typed and the user corrects it where it is
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
        return;
    }
    m_entered = false;
    if (m_link->isBound())
        showField();
    ErrorReporter::guard([this] { emit exited(); });
}

void DBEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_link->isModified()) {
        m_link->reset();
        selectAll();
        event->accept();
        return;
    }
    if (m_link->isBound() && !isReadOnly() && FieldLink::isEditingKey(event) && !m_link->edit()) {
        event->accept(); // the field cannot change: the key goes nowhere
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace widgets
