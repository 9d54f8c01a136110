#pragma once
// A one-line edit of a field of a data source's current row. It shows the field's display text
// while it does not have the focus and its plain text while the user edits; typing puts the query
// into edit state; leaving the edit writes what was typed into the field and then emits exited()
// (the screens' ...Exit handlers), once per visit. A text the field cannot take is reported and
// the focus comes back to the edit, without exited(). Without a data source it is a plain edit
// that still emits exited(). Control characters never get in (PlainLineValidator).

#include "FieldLink.h"

#include <QLineEdit>

namespace widgets {

class DBEdit : public QLineEdit {
    Q_OBJECT
public:
    enum class CharCase { Normal, Upper, Lower };

    explicit DBEdit(QWidget* parent = nullptr);
    DBEdit(DataSource* source, const QString& fieldName, QWidget* parent = nullptr);

    DataSource* dataSource() const { return m_link->dataSource(); }
    void setDataSource(DataSource* source) { m_link->setDataSource(source); }
    QString dataField() const { return m_link->fieldName(); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }
    db::Field* field() const { return m_link->field(); }
    FieldLink* link() const { return m_link; }

    CharCase charCase() const { return m_charCase; }
    void setCharCase(CharCase c);

    // Writes the typed text into the field now; false (the error reported) when the field cannot
    // take it. Nothing happens when nothing was typed.
    bool updateRecord();

signals:
    void exited();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showField();
    void onTextEdited(const QString& text);
    QString cased(const QString& text) const;

    FieldLink* m_link;
    CharCase m_charCase = CharCase::Normal;
    bool m_entered = false;
};

} // namespace widgets
