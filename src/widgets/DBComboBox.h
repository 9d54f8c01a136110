#pragma once
// A drop-down list of fixed items bound to a text field of a data source's current row: it shows
// the item that the field holds (none when the field holds something else) and a choice by the
// user writes the item into the field, putting the query into edit state, then emits changed().

#include "FieldLink.h"

#include <QComboBox>

namespace widgets {

class DBComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);

    DataSource* dataSource() const { return m_link->dataSource(); }
    void setDataSource(DataSource* source) { m_link->setDataSource(source); }
    QString dataField() const { return m_link->fieldName(); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }

    // The items; a sorted list is kept in alphabetical order.
    void setItems(const QStringList& items);
    bool sorted() const { return m_sorted; }
    void setSorted(bool on) { m_sorted = on; }

signals:
    // The user chose an item and it is in the field.
    void changed();

private:
    void showField();
    void onActivated(int index);

    FieldLink* m_link;
    bool m_sorted = false;
};

} // namespace widgets
