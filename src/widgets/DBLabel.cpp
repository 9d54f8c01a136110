/*
 * Shows a field as plain text: every reload signal of the link sets the text again from the
 * field's display text, or empties it without a field.
 */
#include "DBLabel.h"

#include "db/Field.h"

namespace widgets {

DBLabel::DBLabel(QWidget* parent) : QLabel(parent), m_link(new FieldLink(this))
{
    setTextFormat(Qt::PlainText);
    connect(m_link, &FieldLink::reload, this, &DBLabel::showField);
}

DBLabel::DBLabel(DataSource* source, const QString& fieldName, QWidget* parent) : DBLabel(parent)
{
    m_link->setFieldName(fieldName);
    m_link->setDataSource(source);
}

void DBLabel::showField()
{
    const db::Field* f = m_link->field();
    setText(f ? f->displayText() : QString());
}

} // namespace widgets
