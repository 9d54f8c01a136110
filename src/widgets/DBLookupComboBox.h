#pragma once
// A drop-down list over the rows of another query (the list source): each item shows the list
// field of a row and stands for its key field. The selected key moves the list query to its row;
// a key the list does not hold shows no text and leaves the list query where it was. Bound to a
// data source and field, the field holds the key; unbound, the key lives in the box. A choice by
// the user writes the key (putting the query into edit state) and emits closeUp().

#include "FieldLink.h"

#include <QComboBox>
#include <QVariant>

namespace widgets {

class DBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);

    DataSource* dataSource() const { return m_link->dataSource(); }
    void setDataSource(DataSource* source) { m_link->setDataSource(source); }
    QString dataField() const { return m_link->fieldName(); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }
    db::Field* field() const { return m_link->field(); }

    DataSource* listSource() const { return m_listSource; }
    void setListSource(DataSource* source);
    const QString& keyField() const { return m_keyField; }
    void setKeyField(const QString& name);
    const QString& listField() const { return m_listField; }
    void setListField(const QString& name);

    QVariant keyValue() const;
    // Selects the item of that key (none when the list lacks it); bound, it writes the field.
    void setKeyValue(const QVariant& key);
    // Row of the list query the box shows; -1 for none.
    int listRow() const { return currentIndex(); }

signals:
    // The user chose an item (from the open list or with the keys on the closed box).
    void closeUp();
    void keyValueChanged(const QVariant& key);

private:
    void rebuild();
    void showKey(const QVariant& key);
    void moveListTo(int row);
    void onActivated(int index);
    int indexOfKey(const QVariant& key) const;

    FieldLink* m_link;
    QPointer<DataSource> m_listSource;
    QMetaObject::Connection m_listConnection;
    QString m_keyField;
    QString m_listField;
    QVariant m_key; // unbound
    bool m_moving = false;
};

} // namespace widgets
