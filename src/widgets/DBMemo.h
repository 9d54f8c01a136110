#pragma once
// A text of several lines bound to a field of a data source's current row. Like DBEdit: typing
// puts the query into edit state, leaving the memo writes the text and then emits exited().

#include "FieldLink.h"

#include <QPlainTextEdit>

namespace widgets {

class DBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);
    DBMemo(DataSource* source, const QString& fieldName, QWidget* parent = nullptr);

    DataSource* dataSource() const { return m_link->dataSource(); }
    void setDataSource(DataSource* source) { m_link->setDataSource(source); }
    QString dataField() const { return m_link->fieldName(); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }
    db::Field* field() const { return m_link->field(); }

    // Writes the typed text into the field now; false (the error reported) when it cannot.
    bool updateRecord();

signals:
    void exited();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void showField();
    void onTextChanged();

    FieldLink* m_link;
    bool m_loading = false;
    bool m_entered = false;
};

} // namespace widgets
