#pragma once
// A whole number with up and down steps, bound to a field of a data source's current row. A null
// field shows an empty box. Typing or stepping puts the query into edit state; the number is
// written when the box is left (at once for a step while the box does not have the focus), then
// exited() follows.

#include "FieldLink.h"

#include <QAbstractSpinBox>

namespace widgets {

class DBSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit DBSpinEdit(QWidget* parent = nullptr);
    DBSpinEdit(DataSource* source, const QString& fieldName, QWidget* parent = nullptr);

    DataSource* dataSource() const { return m_link->dataSource(); }
    void setDataSource(DataSource* source) { m_link->setDataSource(source); }
    QString dataField() const { return m_link->fieldName(); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }
    db::Field* field() const { return m_link->field(); }

    qint64 minimum() const { return m_minimum; }
    qint64 maximum() const { return m_maximum; }
    void setRange(qint64 minimum, qint64 maximum);

    // The number in the box; null when it is empty.
    QVariant value() const;
    void setValue(const QVariant& value);

    // Writes the typed number into the field now; false (the error reported) when it cannot.
    bool updateRecord();

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

signals:
    void exited();

protected:
    StepEnabled stepEnabled() const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showField();
    void showValue(const QVariant& value);

    FieldLink* m_link;
    qint64 m_minimum = 0;
    qint64 m_maximum = 999999;
    bool m_entered = false;
};

} // namespace widgets
