/*
 * Keeps one radio button per item, with the item's index as its id in the button group, so the
 * checked id is the item index and -1 means none. Reloading looks up the field's text among the
 * values and checks the button found. A click on a bound group writes the value, then sets the
 * buttons again from the field, and itemClicked() is emitted only if the click held.
 */
#include "DBRadioGroup.h"

#include "ErrorReporter.h"

#include "db/Field.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace widgets {

DBRadioGroup::DBRadioGroup(QWidget* parent)
    : QGroupBox(parent), m_link(new FieldLink(this)), m_group(new QButtonGroup(this)),
      m_layout(new QGridLayout(this))
{
    connect(m_link, &FieldLink::reload, this, &DBRadioGroup::showField);
    connect(m_group, &QButtonGroup::idClicked, this, &DBRadioGroup::onClicked);
}

DBRadioGroup::DBRadioGroup(const QString& title, DataSource* source, const QString& fieldName, QWidget* parent)
    : DBRadioGroup(parent)
{
    setTitle(title);
    m_link->setFieldName(fieldName);
    m_link->setDataSource(source);
}

void DBRadioGroup::setItems(const QStringList& captions)
{
    m_items = captions;
    rebuild();
}

void DBRadioGroup::setValues(const QStringList& values)
{
    m_values = values;
    showField();
}

void DBRadioGroup::setColumns(int columns)
{
    // At least one column, since rebuild() divides by this number.
    m_columns = std::max(1, columns);
    rebuild();
}

QString DBRadioGroup::valueOf(int index) const
{
    if (index < 0 || index >= m_items.size())
        return QString();
    // An item past the end of m_values stands for its own caption.
    return index < m_values.size() ? m_values.at(index) : m_items.at(index);
}

QRadioButton* DBRadioGroup::button(int index) const { return qobject_cast<QRadioButton*>(m_group->button(index)); }

int DBRadioGroup::itemIndex() const { return m_group->checkedId(); }

void DBRadioGroup::rebuild()
{
    const QList<QAbstractButton*> old = m_group->buttons();
    for (QAbstractButton* b : old) {
        // deleteLater() only acts later, so the old buttons leave the group now and free their ids
        // for the new ones.
        m_group->removeButton(b);
        b->deleteLater();
    }
    // items run down the first column, then down the next, as many to a column as it takes
    const int perColumn = (int(m_items.size()) + m_columns - 1) / m_columns;
    // Five items in two columns give perColumn = (5 + 2 - 1) / 2 = 3: items 0 to 2 fill column 0,
    // and item 3 starts column 1 at row 0.
    for (int i = 0; i < m_items.size(); ++i) {
        auto* b = new QRadioButton(m_items.at(i), this);
        if (!objectName().isEmpty())
            b->setObjectName(objectName() + QStringLiteral("_item%1").arg(i));
        m_group->addButton(b, i);
        m_layout->addWidget(b, perColumn ? i % perColumn : 0, perColumn ? i / perColumn : 0);
    }
    showField();
}

void DBRadioGroup::select(int index)
{
    if (index == m_group->checkedId())
        return;
    if (index < 0) {
        // an exclusive group keeps one button checked: let go of it for a moment
        m_group->setExclusive(false);
        if (QAbstractButton* b = m_group->checkedButton())
            b->setChecked(false);
        m_group->setExclusive(true);
        return;
    }
    if (QAbstractButton* b = m_group->button(index))
        b->setChecked(true);
}

void DBRadioGroup::showField()
{
    if (!m_link->isBound())
        return;
    const db::Field* f = m_link->field();
    int index = -1;
    if (f && !f->isNull()) {
        const QString v = f->asString();
        for (int i = 0; i < m_items.size() && index < 0; ++i)
            if (valueOf(i) == v)
                index = i;
    }
    // A null field or a value no item has leaves -1, which unchecks the group; of equal values the
    // first wins.
    select(index);
}

void DBRadioGroup::setItemIndex(int index)
{
    if (!m_link->isBound()) {
        select(index);
        return;
    }
    if (!m_link->edit()) {
        // A click has already checked its button by now, so the field's value must be shown again.
        showField();
        return;
    }
    const QVariant value = index < 0 ? QVariant() : QVariant(valueOf(index));
    ErrorReporter::guard([&] { m_link->write(value); });
    showField();
}

void DBRadioGroup::onClicked(int index)
{
    if (m_link->isBound()) {
        setItemIndex(index);
        if (itemIndex() != index)
            return; // the field did not take it
    }
    ErrorReporter::guard([&] { emit itemClicked(index); });
}

} // namespace widgets
