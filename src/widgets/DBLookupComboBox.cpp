/*
 * Fills the box with one item per row of the list query, so an item's index is also its row number
 * there. A key, from the bound field or from m_key, is turned into an index by a search through
 * the items; showKey() selects that item and moves the list query to the same row. A user's choice
 * runs through setKeyValue(), which writes a bound field, reads it back and shows what it really
 * holds.
 */
#include "DBLookupComboBox.h"

#include "ErrorReporter.h"

#include "db/Field.h"

namespace widgets {

namespace {

// Null matches nothing, not even null, so a null key selects no item. Text that reads as a number
// compares by value: "007" equals 7.
bool sameKey(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return false;
    bool na = false;
    bool nb = false;
    const double da = a.toDouble(&na);
    const double db = b.toDouble(&nb);
    if (na && nb)
        return da == db; // 3 read from one query and 3.0 from another are the same key
    return a.toString() == b.toString();
}

} // namespace

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : QComboBox(parent), m_link(new FieldLink(this))
{
    setEditable(false);
    connect(m_link, &FieldLink::reload, this, [this] {
        if (m_link->isBound())
            showKey(m_link->value());
    });
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::onActivated);
}

void DBLookupComboBox::setListSource(DataSource* source)
{
    disconnect(m_listConnection);
    m_listSource = source;
    if (source)
        m_listConnection = connect(source, &DataSource::rowsChanged, this, &DBLookupComboBox::rebuild);
    rebuild();
}

void DBLookupComboBox::setKeyField(const QString& name)
{
    m_keyField = name;
    rebuild();
}

void DBLookupComboBox::setListField(const QString& name)
{
    m_listField = name;
    rebuild();
}

QVariant DBLookupComboBox::keyValue() const { return m_link->isBound() ? m_link->value() : m_key; }

int DBLookupComboBox::indexOfKey(const QVariant& key) const
{
    for (int i = 0; i < count(); ++i)
        if (sameKey(itemData(i), key))
            return i;
    return -1;
}

void DBLookupComboBox::rebuild()
{
    // Signals stay off while the items are cleared and refilled, so listeners do not see the
    // passing indexes.
    const QSignalBlocker block(this);
    clear();
    const db::Field* key = m_listSource ? m_listSource->field(m_keyField) : nullptr;
    const db::Field* text = m_listSource ? m_listSource->field(m_listField) : nullptr;
    if (key && text) {
        const db::Query* q = m_listSource->query();
        for (int r = 0; r < q->recordCount(); ++r)
            addItem(text->displayText(q->value(r, text->index())), q->value(r, key->index()));
    }
    setCurrentIndex(indexOfKey(keyValue()));
}

void DBLookupComboBox::moveListTo(int row)
{
    if (row < 0 || m_moving || !m_listSource || !m_listSource->isActive())
        return;
    db::Query* q = m_listSource->query();
    if (q->currentRow() == row)
        return;
    // Moving the list query may signal back into this box; the flag stops a second move from
    // inside the first.
    m_moving = true;
    ErrorReporter::guard([&] { q->setCurrentRow(row); });
    m_moving = false;
}

void DBLookupComboBox::showKey(const QVariant& key)
{
    const int index = indexOfKey(key);
    {
        const QSignalBlocker block(this);
        setCurrentIndex(index);
    }
    moveListTo(index);
}

void DBLookupComboBox::setKeyValue(const QVariant& key)
{
    if (m_link->isBound()) {
        // When the query refuses to edit, the box returns to the field's key and keyValueChanged()
        // is not emitted.
        if (!m_link->edit()) {
            showKey(m_link->value());
            return;
        }
        ErrorReporter::guard([&] { m_link->write(key); });
        showKey(m_link->value());
    } else {
        m_key = key;
        showKey(key);
    }
    emit keyValueChanged(keyValue());
}

void DBLookupComboBox::onActivated(int index)
{
    setKeyValue(itemData(index));
    if (m_link->isBound() && !sameKey(keyValue(), itemData(index)))
        return; // the field did not take it
    ErrorReporter::guard([this] { emit closeUp(); });
}

} // namespace widgets
