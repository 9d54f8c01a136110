#pragma once
// A drop-down list of fixed items bound to a text field of a data source's current row: it shows
// the item that the field holds (none when the field holds something else) and a choice by the
// user writes the item into the field, putting the query into edit state, then emits changed().
// The items may be shown by a caption in the user's language; the field always holds the item.

#include "FieldLink.h"

#include <QComboBox>

#include <functional>

namespace widgets {

class DBComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);

    DataSource* dataSource() const { return m_link->dataSource(); }
    void setDataSource(DataSource* source) { m_link->setDataSource(source); }
    QString dataField() const { return m_link->fieldName(); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }

    // The items; a sorted list is kept in the alphabetical order of what it shows.
    void setItems(const QStringList& items);
    // What the list shows for an item (the item itself when none is set), asked again when the
    // language changes.
    void setCaption(std::function<QString(const QString&)> caption);
    bool sorted() const { return m_sorted; }
    void setSorted(bool on) { m_sorted = on; }

signals:
    // The user chose an item and it is in the field.
    void changed();

protected:
    void changeEvent(QEvent* event) override;

private:
    void showField();
    void onActivated(int index);

    FieldLink* m_link;
    QStringList m_items;
    std::function<QString(const QString&)> m_caption;
    bool m_sorted = false;
};

} // namespace widgets
