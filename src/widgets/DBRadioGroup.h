#pragma once
// A group of radio buttons over a field of a data source's current row: each item stands for a
// value (its caption when no values are given); the item whose value the field holds is selected,
// none when the field holds another value. Choosing an item puts the query into edit state, writes
// the item's value and emits itemClicked().

#include "FieldLink.h"

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace widgets {

class DBRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget* parent = nullptr);
    DBRadioGroup(const QString& title, DataSource* source, const QString& fieldName, QWidget* parent = nullptr);

    DataSource* dataSource() const { return m_link->dataSource(); }
    void setDataSource(DataSource* source) { m_link->setDataSource(source); }
    QString dataField() const { return m_link->fieldName(); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }
    db::Field* field() const { return m_link->field(); }

    const QStringList& items() const { return m_items; }
    void setItems(const QStringList& captions);
    const QStringList& values() const { return m_values; }
    void setValues(const QStringList& values);
    int columns() const { return m_columns; }
    void setColumns(int columns);

    // The selected item, -1 for none.
    int itemIndex() const;
    // Selects an item; when bound it writes the item's value as a click does.
    void setItemIndex(int index);
    QRadioButton* button(int index) const;
    QString valueOf(int index) const;

signals:
    void itemClicked(int index);

private:
    void rebuild();
    void showField();
    void select(int index);
    void onClicked(int index);

    FieldLink* m_link;
    QButtonGroup* m_group;
    QGridLayout* m_layout;
    QStringList m_items;
    QStringList m_values;
    int m_columns = 1;
};

} // namespace widgets
