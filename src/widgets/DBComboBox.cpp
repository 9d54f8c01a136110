#include "DBComboBox.h"

#include "db/Field.h"
#include "ErrorReporter.h"

#include <algorithm>

namespace widgets {

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent), m_link(new FieldLink(this))
{
    setEditable(false);
    connect(m_link, &FieldLink::reload, this, &DBComboBox::showField);
    connect(this, qOverload<int>(&QComboBox::activated), this, &DBComboBox::onActivated);
}

void DBComboBox::setItems(const QStringList& items)
{
    QStringList list = items;
    if (m_sorted)
        std::sort(list.begin(), list.end());
    const QSignalBlocker block(this);
    clear();
    addItems(list);
    showField();
}

void DBComboBox::showField()
{
    const db::Field* f = m_link->field();
    // the in-memory rows keep their texts padded to the column's width
    const QString value = f ? f->asString().trimmed() : QString();
    const QSignalBlocker block(this);
    setCurrentIndex(value.isEmpty() ? -1 : findText(value, Qt::MatchExactly));
}

void DBComboBox::onActivated(int index)
{
    const QString chosen = itemText(index);
    if (!m_link->edit()) {
        showField(); // the row cannot change: the box shows what it holds
        return;
    }
    if (!ErrorReporter::guard([&] { m_link->write(chosen); })) {
        showField();
        return;
    }
    ErrorReporter::guard([this] { emit changed(); });
}

} // namespace widgets
