/*
 * Presents the records of a query as a Qt table model, one row per record, with columns taken from
 * a configured list or, when that list is empty, from the query's own fields. The query's signals
 * are turned into the model's reset, insert, remove and change notices, so views follow what the
 * query does. m_fieldIndex ties each column position to a field index and has to be rebuilt
 * whenever the query, its rows as a whole or the column list is replaced. Reads go through data()
 * by row and field; edits go from setData() through writeCell(), which moves the query to the
 * record before writing.
 */
#include "QueryTableModel.h"

#include "ErrorReporter.h"

#include "db/Field.h"

namespace widgets {

namespace {

// A missing field counts as not numeric, so a column without one is aligned left.
bool isNumeric(const db::Field* f)
{
    return f && (f->type() == db::FieldType::Integer || f->type() == db::FieldType::Float);
}

} // namespace

QueryTableModel::QueryTableModel(QObject* parent) : QAbstractTableModel(parent) {}

QueryTableModel::QueryTableModel(db::Query* query, QObject* parent) : QAbstractTableModel(parent)
{
    setQuery(query);
}

void QueryTableModel::setQuery(db::Query* query)
{
    // The whole swap sits inside one reset, because without configured columns columnCount() is
    // the size of m_fieldIndex and changes with the query.
    beginResetModel();
    // Without this the previous query would go on driving the model's notices. It is only
    // disconnected here, not deleted.
    for (const auto& c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_query = query;
    attach();
    resolveFields();
    endResetModel();
}

void QueryTableModel::attach()
{
    if (!m_query)
        return;
    db::Query* q = m_query;
    // The query signals before and after each change, which gives the begin and end calls their
    // required pairing. Rows come and go one at a time, so first and last are the same row.
    m_connections << connect(q, &db::Query::rowsAboutToBeReset, this, [this] { beginResetModel(); })
                  << connect(q, &db::Query::rowsReset, this,
                             [this] {
                                 // A reset may bring other fields, so the mapping is renewed
                                 // before views are told to read again.
                                 resolveFields();
                                 endResetModel();
                             })
                  << connect(q, &db::Query::rowAboutToBeInserted, this,
                             [this](int row) { beginInsertRows(QModelIndex(), row, row); })
                  << connect(q, &db::Query::rowInserted, this, [this] { endInsertRows(); })
                  << connect(q, &db::Query::rowAboutToBeRemoved, this,
                             [this](int row) { beginRemoveRows(QModelIndex(), row, row); })
                  << connect(q, &db::Query::rowRemoved, this, [this] { endRemoveRows(); })
                  << connect(q, &db::Query::rowChanged, this,
                             [this](int row) {
                                 // A row outside the model, or a model without columns, would give
                                 // invalid indexes to dataChanged.
                                 if (row >= 0 && row < rowCount() && columnCount() > 0)
                                     emit dataChanged(index(row, 0), index(row, columnCount() - 1));
                             })
                  << connect(q, &QObject::destroyed, this, [this] {
                         beginResetModel();
                         // The connections end with the sender; only their handles are left to
                         // drop.
                         m_connections.clear();
                         resolveFields();
                         endResetModel();
                     });
}

// Callers run this between beginResetModel() and endResetModel(). Without configured columns the
// mapping is simply 0 to n-1. Otherwise an unknown name keeps its place as -1: columns A, X, B
// over fields A and B give 0, -1, 1.
void QueryTableModel::resolveFields()
{
    m_fieldIndex.clear();
    if (m_columns.isEmpty()) {
        const int n = m_query ? m_query->fieldCount() : 0;
        for (int i = 0; i < n; ++i)
            m_fieldIndex << i;
        return;
    }
    for (const GridColumn& c : std::as_const(m_columns)) {
        const db::Field* f = m_query ? m_query->findField(c.fieldName) : nullptr;
        m_fieldIndex << (f ? f->index() : -1);
    }
}

void QueryTableModel::setColumns(const QList<GridColumn>& columns)
{
    beginResetModel();
    m_columns = columns;
    resolveFields();
    endResetModel();
}

// Returns a copy. Without configured columns one is built from the field on each call, named after
// it so that columnByName() finds it too; an index out of range gives a default column.
GridColumn QueryTableModel::column(int index) const
{
    if (index < 0 || index >= columnCount())
        return {};
    if (!m_columns.isEmpty())
        return m_columns.at(index);
    const db::Field* f = field(index);
    GridColumn c = GridColumn::text(f ? f->name() : QString(), f ? f->displayLabel() : QString());
    c.name = c.fieldName;
    return c;
}

// Changes one column without a reset, so selection and scroll position survive. It does nothing
// while the columns are generated from the fields.
void QueryTableModel::setColumn(int index, const GridColumn& column)
{
    if (m_columns.isEmpty() || index < 0 || index >= m_columns.size())
        return;
    // The field is looked up again only when the name differs by more than case.
    const bool sameField = m_columns.at(index).fieldName.compare(column.fieldName, Qt::CaseInsensitive) == 0;
    m_columns[index] = column;
    if (!sameField) {
        const db::Field* f = m_query ? m_query->findField(column.fieldName) : nullptr;
        m_fieldIndex[index] = f ? f->index() : -1;
    }
    emit headerDataChanged(Qt::Horizontal, index, index);
    if (rowCount() > 0)
        emit dataChanged(this->index(0, index), this->index(rowCount() - 1, index));
}

int QueryTableModel::columnByName(const QString& name) const
{
    for (int i = 0; i < columnCount(); ++i)
        if (column(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int QueryTableModel::columnOfField(const QString& fieldName) const
{
    for (int i = 0; i < columnCount(); ++i)
        if (column(i).fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

db::Field* QueryTableModel::field(int column) const
{
    if (!m_query || column < 0 || column >= m_fieldIndex.size())
        return nullptr;
    return m_query->field(m_fieldIndex.at(column));
}

void QueryTableModel::setEditable(bool on)
{
    if (on == m_editable)
        return;
    m_editable = on;
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void QueryTableModel::setCellColourFunction(CellColourFunction function)
{
    // Only the two colour roles depend on this function, so only they are announced.
    m_colours = std::move(function);
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::ForegroundRole, Qt::BackgroundRole});
}

void QueryTableModel::refresh()
{
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int QueryTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_query)
        return 0;
    return m_query->recordCount();
}

int QueryTableModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_columns.isEmpty() ? int(m_fieldIndex.size()) : int(m_columns.size());
}

// Compares the value's text with the column's checked value; null is never checked, even if that
// text is empty. The field must not be null, so callers test it first.
bool QueryTableModel::isChecked(const GridColumn& c, const db::Field* f, const QVariant& value) const
{
    return !value.isNull() && db::Field::textOf(value, f->type()) == c.checkedValue;
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const GridColumn c = column(index.column());
    const db::Field* f = field(index.column());
    const QVariant value = f ? m_query->value(index.row(), f->index()) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
        if (!f)
            return QString();
        if (c.kind == GridColumn::Kind::CheckBox) {
            const QString label = isChecked(c, f, value) ? c.checkedText : c.uncheckedText;
            return label.isEmpty() ? db::Field::textOf(value, f->type()) : label;
        }
        // The position of the stored value picks the item. With values 1, 2 and items Open,
        // Closed, a stored 2 is found at position 1 and shows Closed; a stored 3 is not found and
        // shows as 3. Without separate values the items stand for themselves.
        if (c.kind == GridColumn::Kind::PickList) {
            const QString v = db::Field::textOf(value, f->type());
            const QStringList& values = c.pickValues.isEmpty() ? c.pickItems : c.pickValues;
            const qsizetype at = values.indexOf(v);
            return at >= 0 && at < c.pickItems.size() ? c.pickItems.at(at) : v;
        }
        return f->displayText(value, c.displayFormat.isEmpty() ? f->displayFormat() : c.displayFormat);
    case Qt::EditRole:
    case FieldValueRole:
        return value;
    case EditTextRole:
        return f ? db::Field::textOf(value, f->type()) : QString();
    case CheckLabelRole:
        // Unlike the display role, an empty label stays empty here instead of falling back to the
        // field's text.
        if (c.kind != GridColumn::Kind::CheckBox || !f)
            return {};
        return isChecked(c, f, value) ? c.checkedText : c.uncheckedText;
    case Qt::CheckStateRole:
        if (c.kind != GridColumn::Kind::CheckBox || !f)
            return {};
        return isChecked(c, f, value) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (c.alignment)
            return int(c.alignment);
        if (c.kind == GridColumn::Kind::CheckBox)
            return int(Qt::AlignCenter);
        return int((isNumeric(f) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        if (c.kind == GridColumn::Kind::Memo && f)
            return f->displayText(value);
        return {};
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        // A cell's own background wins over the column's; the text colour has no column fallback.
        const CellColours own = m_colours ? m_colours(index.row(), index.column()) : CellColours{};
        if (role == Qt::ForegroundRole)
            return own.text.isValid() ? QVariant(own.text) : QVariant();
        if (own.background.isValid())
            return own.background;
        return c.background.isValid() ? QVariant(c.background) : QVariant();
    }
    default:
        return {};
    }
}

Qt::ItemFlags QueryTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    const GridColumn c = column(index.column());
    // field() is tested before m_query is used, since it is null when there is no query. Check
    // boxes become checkable rather than editable, so they toggle without opening an editor.
    const bool writable = m_editable && !c.readOnly && field(index.column()) && m_query->cachedUpdates();
    if (writable)
        flags |= c.kind == GridColumn::Kind::CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return flags;
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole && section >= 0 && section < rowCount())
            return section + 1;
        return {};
    }
    if (section < 0 || section >= columnCount())
        return {};
    const GridColumn c = column(section);
    switch (role) {
    case Qt::DisplayRole:
        return c.caption;
    case Qt::TextAlignmentRole:
        return int(c.headerAlignment);
    default:
        return {};
    }
}

bool QueryTableModel::writeCell(int row, int column, const QVariant& value)
{
    const GridColumn c = this->column(column);
    // Follows the cell while rows move. If the blank row 2 is removed on the way to row 5,
    // cell.row() becomes 4, whereas the plain row number would then point at the next record.
    const QPersistentModelIndex cell(index(row, column));
    QVariant previous;
    int written = -1;
    const bool ok = ErrorReporter::guard([&] {
        if (m_query->currentRow() != row) {
            // a new row left blank goes when it is left, and the rows below it move up
            m_query->checkBrowseMode();
            // The target itself went, or a reset invalidated it. Nothing is written and written
            // stays -1, so cellEdited is not emitted.
            if (!cell.isValid())
                return;
            // Compared again because a removal can already have put the query on the target row.
            if (m_query->currentRow() != cell.row())
                m_query->setCurrentRow(cell.row());
        }
        // A handler that returns true has dealt with the value itself: no edit, no post and no
        // cellEdited follow from here.
        if (m_takeOver && m_takeOver(m_query->currentRow(), column, value))
            return;
        m_query->edit();
        db::Field* f = field(column); // after the move: the query may have posted and kept its fields
        // Read before the new value replaces it, for cellEdited to report.
        previous = f->value();
        f->setValue(value);
        written = m_query->currentRow();
        if (c.immediatePost)
            m_query->post();
    });
    if (ok && written >= 0)
        emit cellEdited(written, column, previous);
    return ok;
}

bool QueryTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    // Checked here as well because setData() can be called without going through a view.
    if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const GridColumn c = column(index.column());
    if (c.kind == GridColumn::Kind::CheckBox) {
        if (role != Qt::CheckStateRole)
            return false;
        // Only the full checked state counts; a partial one stores the unchecked value.
        const bool checked = value.toInt() == Qt::Checked;
        return writeCell(index.row(), index.column(), checked ? c.checkedValue : c.uncheckedValue);
    }
    if (role != Qt::EditRole)
        return false;
    return writeCell(index.row(), index.column(), value);
}

} // namespace widgets
