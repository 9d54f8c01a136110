#pragma once
// The rows of a query as a table: one row per row of the query, one column per grid column (one per
// field when no column is given). It follows the query's signals, shows each field through its
// display text, and writes a changed cell through the field, moving the query to that row and
// putting it into edit state first, as typing into the grid does.

#include "GridColumn.h"

#include "db/Query.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <functional>

namespace widgets {

class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        FieldValueRole = Qt::UserRole + 1, // the field's value as stored
        CheckLabelRole,                    // the text beside a check box
        EditTextRole,                      // the field's plain text, as an edit shows it while typing
    };
    struct CellColours {
        QColor text;
        QColor background;
    };
    // Colours of one cell (query row, column); invalid colours leave the column's own.
    using CellColourFunction = std::function<CellColours(int row, int column)>;
    // A change the user asks of a cell (query row, column, the new value), offered to the screen
    // with the query on that row, before the model writes anything: true when the screen took the
    // change over (the model then writes nothing and emits no cellEdited).
    using CellTakeOver = std::function<bool(int row, int column, const QVariant& value)>;

    explicit QueryTableModel(QObject* parent = nullptr);
    explicit QueryTableModel(db::Query* query, QObject* parent = nullptr);

    db::Query* query() const { return m_query; }
    void setQuery(db::Query* query);

    // No columns: one text column per field of the query, titled with the field's label.
    const QList<GridColumn>& columns() const { return m_columns; }
    void setColumns(const QList<GridColumn>& columns);
    // The column as shown (a field's own column when the grid has none).
    GridColumn column(int index) const;
    void setColumn(int index, const GridColumn& column);
    int columnByName(const QString& name) const;  // -1 when absent
    int columnOfField(const QString& fieldName) const;
    db::Field* field(int column) const;

    // Editing of the cells at all; each column may still be read-only.
    bool isEditable() const { return m_editable; }
    void setEditable(bool on);

    void setCellColourFunction(CellColourFunction function);
    void setCellTakeOver(CellTakeOver takeOver) { m_takeOver = std::move(takeOver); }
    // Every cell and title shown again (display formats or captions changed).
    void refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The user changed a cell and the query took the value (and posted it, for a column that posts
    // at once); previous is what the field held before. Values the program writes do not come here.
    void cellEdited(int queryRow, int column, const QVariant& previous);

private:
    void attach();
    void resolveFields();
    bool isChecked(const GridColumn& c, const db::Field* f, const QVariant& value) const;
    bool writeCell(int row, int column, const QVariant& value);

    QPointer<db::Query> m_query;
    QList<QMetaObject::Connection> m_connections;
    QList<GridColumn> m_columns;
    QList<int> m_fieldIndex; // per column: index of its field in the query; -1 when absent
    bool m_editable = true;
    CellColourFunction m_colours;
    CellTakeOver m_takeOver;
};

} // namespace widgets
