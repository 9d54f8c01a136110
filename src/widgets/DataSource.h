#pragma once
// The link between a query and the controls that show and edit its current row, as the screens'
// DS_ objects are. Controls bind to a data source and a field name; the data source tells them when
// the row moved or its values changed, and puts the query into edit state when the user starts
// typing in one of them.

#include "db/Query.h"

#include <QObject>
#include <QPointer>

namespace widgets {

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    explicit DataSource(db::Query* query, QObject* parent = nullptr);

    db::Query* query() const { return m_query; }
    void setQuery(db::Query* query);

    // Typing in a control of a query in browse state puts it into edit state; off, the controls
    // only edit a row that is already being edited.
    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool on) { m_autoEdit = on; }

    bool isActive() const { return m_query && m_query->isOpen(); }
    bool isEditing() const;
    // A field of the open query; nullptr when closed or absent.
    db::Field* field(const QString& name) const;
    // Can the controls write the query's fields (open, with cached updates)?
    bool canModify() const;
    // Puts the query into edit state when that is allowed; true when it edits or inserts afterwards.
    // A refusal of the query's handlers is reported, not thrown.
    bool edit();
    // Asks every control with a typed, unwritten value to write it now (before a post that does
    // not come from leaving a control).
    void updateRecord();
    // Shows every value again: after a screen changed how fields show (a display format set once
    // the query has opened).
    void refresh();

signals:
    // The current row's values may have changed. wholeRecord: another row, the query opened,
    // closed or changed its state; the controls show their field again whatever it holds.
    void dataChanged(bool wholeRecord);
    void stateChanged(db::Query::State state);
    // Rows came or went, or any row's values changed: lists over the query rebuild.
    void rowsChanged();
    void queryChanged(db::Query* query);
    void updateRecordRequested();
    // refresh() was called: grids draw every cell again.
    void refreshed();

private:
    void attach();
    void detach();
    void onRowChanged(int row);

    QPointer<db::Query> m_query;
    bool m_autoEdit = true;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace widgets
