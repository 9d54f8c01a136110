#pragma once
// The date box of DateEdit bound to a date field of a data source's current row: it shows the
// field's date, typing puts the query into edit state, and the date taken is written as the day at
// midnight (an empty box writes null).

#include "DateEdit.h"
#include "FieldLink.h"

namespace widgets {

class DBDateEdit : public DateEdit {
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget* parent = nullptr);
    DBDateEdit(DataSource* source, const QString& fieldName, QWidget* parent = nullptr);

    DataSource* dataSource() const { return m_link->dataSource(); }
    void setDataSource(DataSource* source) { m_link->setDataSource(source); }
    QString dataField() const { return m_link->fieldName(); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }
    db::Field* field() const { return m_link->field(); }

protected:
    bool beginTyping() override;
    bool store(const QDate& date) override;

private:
    void showField();

    FieldLink* m_link;
};

} // namespace widgets
