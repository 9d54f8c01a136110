#pragma once
// What every data-aware control holds: its data source and field name, whether the user typed
// something that is not in the field yet, and the way to write it. It tells the control when to
// show the field again: on another row, a new state, or a new value of its own field (a value
// written into another field leaves a text being typed here alone).

#include "DataSource.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

class QKeyEvent;

namespace widgets {

class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QObject* parent = nullptr);

    DataSource* dataSource() const { return m_source; }
    void setDataSource(DataSource* source);
    const QString& fieldName() const { return m_fieldName; }
    void setFieldName(const QString& name);
    bool isBound() const { return m_source != nullptr; }

    db::Field* field() const;
    QVariant value() const; // null without a field
    bool isEditing() const { return m_source && m_source->isEditing(); }
    // Can the user change the field: a field of an open query with cached updates.
    bool canModify() const;
    // Puts the query into edit state for a change of this field; false when the change must not
    // happen (no field, a read-only query, a refusal of the query's handlers).
    bool edit();

    bool isModified() const { return m_modified; }
    void setModified(bool on = true) { m_modified = on; }
    // Writes the value into the field, putting the query into edit state first. Throws what the
    // field throws for a value it cannot take.
    void write(const QVariant& value);
    // Drops what was typed and shows the field again.
    void reset();

    // Keys that change the text of an edit box (the query has to edit before they arrive).
    static bool isEditingKey(const QKeyEvent* event);

signals:
    // The control shows the field's current value (and is no longer modified).
    void reload();
    // The data source asks for typed values to be written now.
    void updateRequested();

private:
    void onDataChanged(bool wholeRecord);

    QPointer<DataSource> m_source;
    QString m_fieldName;
    QVariant m_shown;
    bool m_shownSet = false;
    bool m_modified = false;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace widgets
