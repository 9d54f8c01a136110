#pragma once
// A dataset over one SQL statement on the plant's connection: every screen's list, detail and
// pick list sits on one. It reads the whole result, moves a current row through it, edits rows
// (browse, edit and insert states) and keeps the changes in a cache until the screen applies them
// through an update object (UpdateSql) inside its transaction. A query whose statement returns no
// row and whose update statements are comments serves as an in-memory row set.
//
// Handlers named after the events (beforePost, afterScroll, ...) are what a screen sets to take
// part in an operation; throwing db::Abort from a "before" handler stops the operation silently.
// The signals serve grids and controls that follow the query.

#include "Connection.h"
#include "Field.h"
#include "RowCache.h"
#include "SqlParams.h"
#include "UpdateSql.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace db {

class Query : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    Q_ENUM(State)
    using UpdateStatus = db::UpdateStatus;
    enum LocateOption { CaseInsensitive = 0x1, PartialKey = 0x2 };
    Q_DECLARE_FLAGS(LocateOptions, LocateOption)

    explicit Query(Connection* connection = nullptr, QObject* parent = nullptr);
    ~Query() override;

    Connection* connection() const { return m_connection; }
    void setConnection(Connection* connection);

    // The statement, as lines. Setting it closes the query and rebuilds the parameter list from the
    // new text, keeping the values of the parameters whose names survive.
    const QStringList& sql() const;
    void setSql(const QStringList& lines);
    void setSql(const QString& text);
    QString sqlText() const { return m_text; }

    Params& params() { return m_params; }
    const Params& params() const { return m_params; }
    // The parameter of that name (case-insensitive); throws DbError when the statement has none.
    Param& paramByName(const QString& name);
    // Sets a parameter's value; the type follows the value (see Params::setValue).
    void setParam(const QString& name, const QVariant& value);

    // Runs the statement and reads its rows; nothing happens when the query is open already.
    void open();
    // Drops the rows, an edit under way and every cached change.
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    // Runs the statement without reading rows (statements that change data, blocks); returns the
    // number of rows changed.
    qint64 execute();
    qint64 rowsAffected() const { return m_rowsAffected; }

    // Fields of the open (or last opened) result, in column order. Names are matched without regard
    // to case; a name the result repeats gets a suffix (_1, _2, ...).
    int fieldCount() const { return int(m_fields.size()); }
    Field* field(int index) const;
    Field* findField(const QString& name) const;  // nullptr when absent
    Field* fieldByName(const QString& name) const; // throws DbError when absent
    QStringList fieldNames() const;

    // Navigation. eof() turns true when next() finds no further row, bof() when prior() finds
    // none before; both are true on an empty result.
    void first();
    void last();
    void next();
    void prior();
    int recordCount() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.empty(); }
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    int currentRow() const { return m_current; } // 0-based; -1 without a row
    void setCurrentRow(int row);
    // Moves to the first row whose fields (names separated by ';') hold the values given; stays
    // put and returns false when none does.
    bool locate(const QString& fieldNames, const QVariantList& values, LocateOptions options = {});
    bool locate(const QString& fieldName, const QVariant& value, LocateOptions options = {});

    // Value of a column in any row, as the grid shows it (the values being typed for the current
    // row while it is edited).
    QVariant value(int row, int column) const;

    State state() const { return m_state; }
    // Editing. Every edit needs cached updates; a query without them is read-only.
    void edit();   // on an empty result: insert()
    void insert(); // a new row before the current one
    void append(); // a new row at the end
    void post();   // nothing in browse state
    void cancel(); // nothing in browse state
    void deleteRecord();
    // True once a field was written in the current edit or insert.
    bool isModified() const { return m_modified; }
    // Posts a pending edit that changed something, cancels one that did not (what moving to
    // another row does).
    void checkBrowseMode();

    bool cachedUpdates() const { return m_cachedUpdates; }
    // Switching cached updates off drops the changes cached so far.
    void setCachedUpdates(bool on);
    UpdateSql* updateObject() const { return m_updateObject; }
    void setUpdateObject(UpdateSql* updateObject) { m_updateObject = updateObject; }
    // Runs the update object's statements for every cached change, in the order the rows were first
    // changed. On failure the DbError leaves and the cache stays as it was, so that the caller can
    // roll its transaction back and the user can correct and try again.
    void applyUpdates();
    // Takes the cached changes as written: the values now stand as read.
    void commitUpdates();
    // Drops the cached changes: rows as read again, inserted rows gone, deleted rows back.
    void cancelUpdates();
    bool updatesPending() const { return m_rows.pending(); }
    UpdateStatus updateStatus() const; // of the current row

    // Handlers of the dataset's events; a screen sets the ones it needs. afterScroll also runs when
    // the query opens, and insert, delete and a cancelled insert run the scroll pair around theirs.
    using Handler = std::function<void(Query&)>;
    Handler beforeOpen, afterOpen, beforeClose, afterClose;
    Handler beforeInsert, afterInsert, beforeEdit, afterEdit;
    Handler beforePost, afterPost, beforeCancel, afterCancel;
    Handler beforeDelete, afterDelete, beforeScroll, afterScroll;

signals:
    void opened();
    void closed();
    void stateChanged(db::Query::State state);
    void currentRowChanged(int row);
    // Values of a row changed (typed, posted, cancelled).
    void rowChanged(int row);
    // A row appears (insert, append) or goes (delete, cancelled insert) at that position.
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    // Every row may have changed (open, close, cancelled updates).
    void rowsAboutToBeReset();
    void rowsReset();

private:
    friend class Field;

    void requireOpen() const;
    void requireEditable() const;
    void requireEditing() const;
    void fire(const Handler& h);
    void setState(State s);
    void moveTo(int row, bool alwaysScroll);
    void beginInsert(int position);
    void buildFields(const QList<Column>& columns);
    void clearRows();
    void endEdit();
    void applyRow(UpdateSql::Kind kind, const RowCache::Row& row);

    QVariant currentValue(int column) const;
    QVariant oldValue(int column) const;
    void setFieldValue(int column, const QVariant& value);
    bool fieldModified(int column) const;

    Connection* m_connection = nullptr;
    // The text is what runs; its lines are made when asked for. A search that switches clauses
    // goes back and forth between a few texts: their parameter names are kept, not found again.
    QString m_text;
    mutable QStringList m_sql;
    mutable bool m_linesMade = true;
    struct KnownText {
        QString text;
        QStringList paramNames;
    };
    QList<KnownText> m_knownTexts;
    void takeText(const QString& text);
    Params m_params;
    qint64 m_rowsAffected = 0;

    std::vector<std::unique_ptr<Field>> m_fields;
    QList<Column> m_columns;
    QList<Column> m_readColumns; // the columns as the last result named them, before renaming
    QHash<QString, int> m_fieldIndex; // lower-case name -> index

    RowCache m_rows;
    int m_current = -1;
    bool m_bof = true;
    bool m_eof = true;

    State m_state = State::Inactive;
    QList<QVariant> m_buffer;    // values being typed in edit and insert
    QList<bool> m_written;       // fields written in the current edit or insert
    bool m_modified = false;
    int m_rowBeforeInsert = -1;

    bool m_cachedUpdates = false;
    UpdateSql* m_updateObject = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Query::LocateOptions)

} // namespace db
