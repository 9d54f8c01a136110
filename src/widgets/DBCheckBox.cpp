/*
 * Shows a field as a tick and writes the user's tick back through FieldLink. A click lands in
 * nextCheckState, which writes first and then has showField set the box from the field, so the
 * tick follows the data and not the click. Unbound, it behaves as a plain QCheckBox.
 */
#include "DBCheckBox.h"

#include "ErrorReporter.h"

#include "db/Field.h"

namespace widgets {

DBCheckBox::DBCheckBox(QWidget* parent) : QCheckBox(parent), m_link(new FieldLink(this))
{
    connect(m_link, &FieldLink::reload, this, &DBCheckBox::showField);
}

DBCheckBox::DBCheckBox(const QString& text, DataSource* source, const QString& fieldName, QWidget* parent)
    : DBCheckBox(parent)
{
    setText(text);
    m_link->setFieldName(fieldName);
    m_link->setDataSource(source);
}

void DBCheckBox::setValueChecked(const QString& value)
{
    m_checked = value;
    showField();
}

void DBCheckBox::setValueUnchecked(const QString& value)
{
    m_unchecked = value;
    showField();
}

void DBCheckBox::showField()
{
    if (!m_link->isBound())
        return;
    const db::Field* f = m_link->field();
    setChecked(f && !f->isNull() && f->asString() == m_checked);
}

void DBCheckBox::nextCheckState()
{
    if (!m_link->isBound()) {
        QCheckBox::nextCheckState();
        return;
    }
    if (!m_link->edit())
        return;
    // The box has not changed yet at this point: a ticked one writes m_unchecked, "0" by default.
    const QString value = isChecked() ? m_unchecked : m_checked;
    ErrorReporter::guard([&] { m_link->write(value); });
    showField(); // the box shows what the field took, also when it refused
}

} // namespace widgets
