/*
 * Fills a combo box with captions that carry their items as user data, and keeps the selection and
 * a bound field in step through FieldLink. Field changes arrive in showField, which looks the item
 * up; the user's choices arrive in onActivated, which writes it. changed() goes out after a write
 * that succeeded.
 */
#include "DBComboBox.h"

#include "db/Field.h"
#include "ErrorReporter.h"

#include <QEvent>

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
    m_items = items;
    QList<std::pair<QString, QString>> list; // caption, item
    for (const QString& item : items)
        list.append({m_caption ? m_caption(item) : item, item});
    // Pairs compare by caption first and by item where captions are equal. setSorted just stores
    // the flag, so it takes effect at the next setItems.
    if (m_sorted)
        std::sort(list.begin(), list.end());
    // Rebuilding would otherwise emit currentIndexChanged for indexes the user did not choose.
    const QSignalBlocker block(this);
    clear();
    for (const auto& [caption, item] : list)
        addItem(caption, item);
    showField();
}

void DBComboBox::setCaption(std::function<QString(const QString&)> caption)
{
    m_caption = std::move(caption);
    setItems(m_items);
}

void DBComboBox::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_caption)
        setItems(m_items);
}

void DBComboBox::showField()
{
    const db::Field* f = m_link->field();
    // the in-memory rows keep their texts padded to the column's width
    const QString value = f ? f->asString().trimmed() : QString();
    const QSignalBlocker block(this);
    // -1 clears the selection; findData returns -1 as well for a text that is not among the items.
    setCurrentIndex(value.isEmpty() ? -1 : findData(value, Qt::UserRole, Qt::MatchExactly));
}

void DBComboBox::onActivated(int index)
{
    const QString chosen = itemData(index).toString();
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
