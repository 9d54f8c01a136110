/*
 * Ties two overrides of DateEdit to a field: beginTyping asks FieldLink for edit state and store
 * writes the date. Unbound, it works as a plain date box. commit() runs when FieldLink asks for an
 * update.
 */
#include "DBDateEdit.h"

#include "ErrorReporter.h"

#include "db/Field.h"

namespace widgets {

DBDateEdit::DBDateEdit(QWidget* parent) : DateEdit(parent), m_link(new FieldLink(this))
{
    connect(m_link, &FieldLink::reload, this, &DBDateEdit::showField);
    connect(m_link, &FieldLink::updateRequested, this, [this] { commit(); });
}

DBDateEdit::DBDateEdit(DataSource* source, const QString& fieldName, QWidget* parent) : DBDateEdit(parent)
{
    m_link->setFieldName(fieldName);
    m_link->setDataSource(source);
}

void DBDateEdit::showField()
{
    const db::Field* f = m_link->field();
    showDate(f && !f->isNull() ? f->asDateTime().date() : QDate());
}

bool DBDateEdit::beginTyping() { return !m_link->isBound() || m_link->edit(); }

bool DBDateEdit::store(const QDate& date)
{
    if (!m_link->isBound())
        return DateEdit::store(date);
    const QVariant value = date.isValid() ? QVariant(QDateTime(date, QTime(0, 0))) : QVariant();
    // A refused write is reported and returns false without showField, so the box is not reset
    // here to the field's old date.
    if (!ErrorReporter::guard([&] { m_link->write(value); }))
        return false;
    showField();
    return true;
}

} // namespace widgets
