#pragma once
// A text that shows a field of a data source's current row through the field's display format;
// the user cannot change it.

#include "FieldLink.h"

#include <QLabel>

namespace widgets {

class DBLabel : public QLabel {
    Q_OBJECT
public:
    explicit DBLabel(QWidget* parent = nullptr);
    DBLabel(DataSource* source, const QString& fieldName, QWidget* parent = nullptr);

    DataSource* dataSource() const { return m_link->dataSource(); }
    void setDataSource(DataSource* source) { m_link->setDataSource(source); }
    QString dataField() const { return m_link->fieldName(); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }
    db::Field* field() const { return m_link->field(); }

private:
    void showField();

    FieldLink* m_link;
};

} // namespace widgets
