#pragma once
// A check box over a field of a data source's current row: ticked when the field holds the checked
// value ("1" unless set otherwise), clear for anything else. A tick by the user puts the query into
// edit state and writes the checked or unchecked value at once; clicked() follows.

#include "FieldLink.h"

#include <QCheckBox>

namespace widgets {

class DBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    DBCheckBox(const QString& text, DataSource* source, const QString& fieldName, QWidget* parent = nullptr);

    DataSource* dataSource() const { return m_link->dataSource(); }
    void setDataSource(DataSource* source) { m_link->setDataSource(source); }
    QString dataField() const { return m_link->fieldName(); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }
    db::Field* field() const { return m_link->field(); }

    const QString& valueChecked() const { return m_checked; }
    void setValueChecked(const QString& value);
    const QString& valueUnchecked() const { return m_unchecked; }
    void setValueUnchecked(const QString& value);

protected:
    void nextCheckState() override;

private:
    void showField();

    FieldLink* m_link;
    QString m_checked = QStringLiteral("1");
    QString m_unchecked = QStringLiteral("0");
};

} // namespace widgets
