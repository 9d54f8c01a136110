/*
 * Runs a statement and keeps its result as a set of rows with a current one, which can be walked,
 * searched and edited. open() fills the fields and rows; edit() and insert() copy the current row
 * into a buffer, post() moves the buffer into the row cache and cancel() drops it. Posted changes
 * wait there until applyUpdates() sends them through the update object, and commitUpdates() or
 * cancelUpdates() then settles the cache. Moving away from a row being edited first goes through
 * checkBrowseMode(). Handlers and signals surround the steps, so the order of state changes and
 * notifications matters.
 */
#include "Query.h"

#include "DbError.h"
#include "DbFailure.h"

#include <algorithm>

namespace db {

Query::Query(Connection* connection, QObject* parent) : QObject(parent), m_connection(connection) {}

Query::~Query() = default;

void Query::setConnection(Connection* connection)
{
    close();
    m_connection = connection;
}

const QStringList& Query::sql() const
{
    // The lines are split off only when asked for, since setSql() with a plain text leaves them
    // unmade.
    if (!m_linesMade) {
        m_sql = m_text.split(QLatin1Char('\n'));
        m_linesMade = true;
    }
    return m_sql;
}

void Query::setSql(const QStringList& lines)
{
    takeText(lines.join(QLatin1Char('\n')));
    // The list is kept as given rather than split again from the joined text, so an element that
    // itself contains a line break comes back whole.
    m_sql = lines;
    m_linesMade = true;
}

void Query::setSql(const QString& text)
{
    takeText(text);
    m_linesMade = false;
}

// Both setSql() overloads end here. The rows belong to the old text, so the query is closed before
// the text changes, and the parameters are rebuilt from the names found in the new one.
void Query::takeText(const QString& text)
{
    close();
    m_text = text;
    // a text known by its shared data first, then by what it says (shared from then on): texts of
    // one statement with other clauses switched are often of one length and differ far in
    for (const KnownText& known : std::as_const(m_knownTexts)) {
        if (sharesText(known.text, text)) {
            m_params.rebuild(known.paramNames);
            return;
        }
    }
    for (KnownText& known : m_knownTexts) {
        if (known.text == text) {
            known.text = text;
            m_params.rebuild(known.paramNames);
            return;
        }
    }
    const QStringList names = findParamNames(text);
    m_params.rebuild(names);
    // Finding the names means scanning the whole text, so the results for the last four new texts
    // are kept. A hit does not move its entry, so the one dropped is the one added longest ago.
    constexpr qsizetype kKeptTexts = 4;
    if (m_knownTexts.size() >= kKeptTexts)
        m_knownTexts.removeLast();
    m_knownTexts.prepend(KnownText{text, names});
}

Param& Query::paramByName(const QString& name)
{
    Param* p = m_params.find(name);
    if (!p)
        throw DbError(QStringLiteral("Parameter '%1' not found").arg(name));
    return *p;
}

void Query::setParam(const QString& name, const QVariant& value)
{
    Param& p = paramByName(name);
    // The type is reset along with the value, so that a type set for an earlier value does not
    // stick to this one.
    p.type = ParamType::Unknown;
    p.value = value;
}

void Query::fire(const Handler& h)
{
    if (h)
        h(*this);
}

void Query::setState(State s)
{
    // Listeners hear only of real changes; m_state is already the new one when the signal goes
    // out.
    if (m_state == s)
        return;
    m_state = s;
    emit stateChanged(s);
}

void Query::requireOpen() const
{
    if (m_state == State::Inactive)
        throw DbError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void Query::requireEditable() const
{
    requireOpen();
    // Edits have nowhere to go but the row cache, so without cached updates the rows are
    // read-only.
    if (!m_cachedUpdates)
        throw DbError(QStringLiteral("Cannot modify a read-only dataset"));
}

void Query::requireEditing() const
{
    if (m_state != State::Edit && m_state != State::Insert)
        throw DbError(QStringLiteral("Dataset not in edit or insert mode"));
}

// ---- opening and closing

void Query::open()
{
    if (isOpen())
        return;
    if (!m_connection)
        throw failureError(Failure::NoConnection, QStringLiteral("Query without a database connection"));
    // Runs before the parameters are read, so a handler can still fill them in.
    fire(beforeOpen);
    // The statement runs before fields, rows or state are touched: if it throws, the query stays
    // closed as it was.
    ResultSet result = m_connection->query(sqlText(), m_params);

    emit rowsAboutToBeReset();
    buildFields(result.columns);
    clearRows();
    m_rows.reset(result.rows);
    m_current = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    setState(State::Browse);
    emit rowsReset();
    emit opened();
    emit currentRowChanged(m_current);
    fire(afterOpen);
    fire(afterScroll);
}

void Query::close()
{
    if (!isOpen())
        return;
    // The state is still the old one here, so this handler is the last chance to post an edit.
    // After it, the edit buffer and changes not yet applied are dropped without asking.
    fire(beforeClose);
    emit rowsAboutToBeReset();
    // Only the rows go; the fields stay, so that buildFields() can reuse them at the next open().
    clearRows();
    m_current = -1;
    m_bof = m_eof = true;
    setState(State::Inactive);
    emit rowsReset();
    emit closed();
    emit currentRowChanged(-1);
    fire(afterClose);
}

void Query::clearRows()
{
    m_rows.clear();
    endEdit();
}

void Query::endEdit()
{
    m_buffer.clear();
    m_written.clear();
    m_modified = false;
}

qint64 Query::execute()
{
    if (!m_connection)
        throw failureError(Failure::NoConnection, QStringLiteral("Query without a database connection"));
    // An open result is left alone: neither the rows nor the state change, and only the count of
    // affected rows is kept.
    m_rowsAffected = m_connection->execute(sqlText(), m_params);
    return m_rowsAffected;
}

// Pointers to a field stay good across a reopening as long as a column of its name, in any letter
// case, comes back. Fields whose column is gone are destroyed when the new list replaces the old.
void Query::buildFields(const QList<Column>& columns)
{
    // The same statement read again: the fields stand as they are. The columns read are kept as
    // the list last given, which a statement's next result most often shares.
    if (!m_fields.empty() && columns.size() == m_readColumns.size()) {
        if (columns.constData() == m_readColumns.constData())
            return;
        if (std::equal(columns.begin(), columns.end(), m_readColumns.begin(),
                       [](const Column& a, const Column& b) { return a.type == b.type && a.name == b.name; })) {
            m_readColumns = columns;
            return;
        }
    }
    // These are the names as the server gave them, while m_columns holds the names made unique;
    // comparing against the latter would never match a result with repeated names.
    m_readColumns = columns;
    QHash<QString, int> previous;
    for (int i = 0; i < int(m_fields.size()); ++i)
        previous.insert(m_fields[i]->name().toLower(), i);

    std::vector<std::unique_ptr<Field>> fields;
    QList<Column> cols;
    QHash<QString, int> index;
    fields.reserve(columns.size());
    for (const Column& c : columns) {
        QString name = c.name;
        // Repeated names get a number, because lookups by name need one field per name: ID, ID, ID
        // become ID, ID_1, ID_2.
        for (int n = 1; index.contains(name.toLower()); ++n)
            name = c.name + QLatin1Char('_') + QString::number(n);
        const int i = int(fields.size());
        std::unique_ptr<Field> f;
        const auto old = previous.constFind(name.toLower());
        if (old != previous.constEnd() && m_fields[*old]) {
            // the same column again keeps its field, and with it the display settings screens gave it
            f = std::move(m_fields[*old]);
            f->m_name = name;
            f->m_type = c.type;
            f->m_index = i;
        } else {
            f = std::make_unique<Field>(this, name, c.type, i);
        }
        index.insert(name.toLower(), i);
        cols.append(Column{name, c.type});
        fields.push_back(std::move(f));
    }
    m_fields = std::move(fields);
    m_columns = cols;
    m_fieldIndex = index;
}

Field* Query::field(int index) const
{
    return index >= 0 && index < int(m_fields.size()) ? m_fields[index].get() : nullptr;
}

Field* Query::findField(const QString& name) const
{
    const auto it = m_fieldIndex.constFind(name.toLower());
    return it == m_fieldIndex.constEnd() ? nullptr : m_fields[*it].get();
}

Field* Query::fieldByName(const QString& name) const
{
    Field* f = findField(name);
    if (!f)
        throw DbError(QStringLiteral("Field '%1' not found").arg(name));
    return f;
}

QStringList Query::fieldNames() const
{
    QStringList out;
    for (const auto& f : m_fields)
        out << f->name();
    return out;
}

// ---- navigation

void Query::moveTo(int row, bool alwaysScroll)
{
    // first(), last() and locate() ask for the scroll handlers even when the row stays the same;
    // the current row signal is still sent only on a real move.
    if (row == m_current && !alwaysScroll)
        return;
    fire(beforeScroll);
    const bool changed = row != m_current;
    m_current = row;
    if (changed)
        emit currentRowChanged(row);
    fire(afterScroll);
}

void Query::first()
{
    requireOpen();
    checkBrowseMode();
    m_bof = true;
    m_eof = m_rows.empty();
    moveTo(m_rows.empty() ? -1 : 0, true);
}

void Query::last()
{
    requireOpen();
    checkBrowseMode();
    m_eof = true;
    m_bof = m_rows.empty();
    moveTo(m_rows.size() - 1, true);
}

void Query::next()
{
    requireOpen();
    checkBrowseMode();
    if (m_current + 1 < m_rows.size()) {
        m_bof = m_eof = false;
        moveTo(m_current + 1, false);
    } else {
        // The last row stays current and only the flag changes. With three rows, next() on row 2
        // finds 2 + 1 < 3 false and sets m_eof, so a loop that runs until the flag is set also
        // handles the last row.
        m_eof = true;
    }
}

void Query::prior()
{
    requireOpen();
    checkBrowseMode();
    if (m_current > 0) {
        m_bof = m_eof = false;
        moveTo(m_current - 1, false);
    } else {
        m_bof = true;
    }
}

void Query::setCurrentRow(int row)
{
    requireOpen();
    checkBrowseMode();
    if (row < 0 || row >= m_rows.size())
        throw DbError(QStringLiteral("Row %1 out of range").arg(row));
    m_bof = m_eof = false;
    moveTo(row, false);
}

bool Query::locate(const QString& fieldName, const QVariant& value, LocateOptions options)
{
    return locate(fieldName, QVariantList{value}, options);
}

bool Query::locate(const QString& names, const QVariantList& values, LocateOptions options)
{
    requireOpen();
    const QStringList list = names.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (list.size() != values.size())
        throw DbError(QStringLiteral("Locate: %1 fields and %2 values").arg(list.size()).arg(values.size()));
    QList<const Field*> fields;
    QList<QVariant> wanted;
    for (int i = 0; i < list.size(); ++i) {
        const Field* f = fieldByName(list[i].trimmed());
        fields << f;
        // Names and values are checked and converted before the pending edit is settled, so a
        // wrong field name or an unreadable value throws with the edit still intact.
        wanted << (f->type() == FieldType::Text ? QVariant(values[i].isNull() ? QVariant() : values[i].toString())
                                                : Field::convert(values[i], f->type()));
    }
    // Posts a modified row first, so the search sees its new values. This happens even if nothing
    // is found afterwards.
    checkBrowseMode();
    const Qt::CaseSensitivity cs = options.testFlag(CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int r = 0; r < m_rows.size(); ++r) {
        bool match = true;
        for (int i = 0; i < fields.size() && match; ++i) {
            const QVariant v = m_rows.value(r, fields[i]->index());
            // Text options apply only when both sides have a value; nulls are left to sameValue().
            if (fields[i]->type() == FieldType::Text && !v.isNull() && !wanted[i].isNull()) {
                const QString s = v.toString();
                const QString w = wanted[i].toString();
                match = options.testFlag(PartialKey) ? s.startsWith(w, cs) : s.compare(w, cs) == 0;
            } else {
                match = sameValue(v, wanted[i], fields[i]->type());
            }
        }
        if (match) {
            m_bof = m_eof = false;
            moveTo(r, true);
            return true;
        }
    }
    return false;
}

QVariant Query::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    // While a row is edited its values live in the buffer, and the cache still has those from
    // before the edit.
    if (row == m_current && (m_state == State::Edit || m_state == State::Insert))
        return m_buffer.value(column);
    return m_rows.value(row, column);
}

QVariant Query::currentValue(int column) const { return value(m_current, column); }

QVariant Query::oldValue(int column) const
{
    if (m_current < 0 || m_current >= m_rows.size())
        return {};
    return m_rows.oldValue(m_current, column);
}

bool Query::fieldModified(int column) const
{
    return (m_state == State::Edit || m_state == State::Insert) && m_written.value(column);
}

void Query::setFieldValue(int column, const QVariant& value)
{
    requireEditing();
    m_buffer[column] = value;
    // Marked even when the value equals the old one: m_modified records that something was
    // written, and checkBrowseMode() posts or cancels by it.
    m_written[column] = true;
    m_modified = true;
    emit rowChanged(m_current);
}

// ---- editing

void Query::edit()
{
    requireEditable();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (m_rows.empty()) {
        insert();
        return;
    }
    fire(beforeEdit);
    m_buffer = m_rows.values(m_current);
    m_written = QList<bool>(fieldCount(), false);
    m_modified = false;
    setState(State::Edit);
    fire(afterEdit);
}

void Query::insert()
{
    requireEditable();
    checkBrowseMode();
    // The new row goes in front of the current one; on an empty set m_current is -1 and the
    // position becomes 0. It is read after checkBrowseMode(), which may have moved it.
    beginInsert(std::max(m_current, 0));
}

void Query::append()
{
    requireEditable();
    checkBrowseMode();
    beginInsert(m_rows.size());
}

void Query::beginInsert(int position)
{
    fire(beforeInsert);
    fire(beforeScroll);
    // after a cancel every row is back at its index, the one current before included
    m_rowBeforeInsert = m_current;
    emit rowAboutToBeInserted(position);
    m_rows.insertBlank(position, fieldCount());
    m_current = position;
    m_bof = m_eof = false;
    m_buffer = m_rows.values(position);
    m_written = QList<bool>(fieldCount(), false);
    m_modified = false;
    setState(State::Insert);
    emit rowInserted(position);
    emit currentRowChanged(position);
    fire(afterInsert);
    fire(afterScroll);
}

void Query::post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    // A handler that throws stops the post here, with the state and the buffer untouched, so the
    // user can correct the row.
    fire(beforePost);
    if (m_state != State::Edit && m_state != State::Insert)
        return; // the handler settled the row itself
    // Must come before endEdit(), which empties the buffer. The change goes into the cache only;
    // applyUpdates() sends it to the database.
    m_rows.post(m_current, m_buffer, m_state == State::Insert, m_columns);
    endEdit();
    setState(State::Browse);
    emit rowChanged(m_current);
    fire(afterPost);
}

void Query::cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    fire(beforeCancel);
    const bool wasInsert = m_state == State::Insert;
    if (wasInsert)
        fire(beforeScroll);
    endEdit();
    if (wasInsert) {
        const int position = m_current;
        emit rowAboutToBeRemoved(position);
        m_rows.removeBlank(position);
        // After an append() from row 2 of five, the blank row 5 goes and row 2 is current again.
        // On a set that was empty both sides are -1.
        m_current = std::min(m_rowBeforeInsert, m_rows.size() - 1);
        m_bof = m_eof = m_rows.empty();
        setState(State::Browse);
        emit rowRemoved(position);
        emit currentRowChanged(m_current);
    } else {
        setState(State::Browse);
        emit rowChanged(m_current);
    }
    fire(afterCancel);
    if (wasInsert)
        fire(afterScroll);
}

void Query::deleteRecord()
{
    requireEditable();
    if (m_state == State::Insert) {
        cancel(); // a row not yet posted just goes
        return;
    }
    if (m_rows.empty())
        throw DbError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    fire(beforeDelete);
    fire(beforeScroll);
    endEdit();
    const int position = m_current;
    emit rowAboutToBeRemoved(position);
    m_rows.remove(position);
    // The following row slides into the position and becomes current; after the last one is
    // deleted it is the new last. With three rows, deleting row 1 stays at 1 and deleting row 2
    // gives min(2, 1) = 1.
    m_current = m_rows.empty() ? -1 : std::min(position, m_rows.size() - 1);
    m_bof = m_eof = m_rows.empty();
    setState(State::Browse);
    emit rowRemoved(position);
    emit currentRowChanged(m_current);
    fire(afterDelete);
    fire(afterScroll);
}

// Settles an edit before the current row changes or the cache is applied. An inserted row in which
// nothing was written is cancelled and so disappears, rather than being posted blank.
void Query::checkBrowseMode()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    if (m_modified)
        post();
    else
        cancel();
}

// ---- cached updates

void Query::setCachedUpdates(bool on)
{
    if (on == m_cachedUpdates)
        return;
    if (!on && isOpen()) {
        cancel();
        // Changes not yet applied are thrown away here, since nothing could send them once the
        // query is read-only.
        cancelUpdates();
    }
    m_cachedUpdates = on;
}

Query::UpdateStatus Query::updateStatus() const
{
    if (m_state == State::Insert)
        return UpdateStatus::Inserted;
    if (m_current < 0 || m_current >= m_rows.size())
        return UpdateStatus::Unmodified;
    return m_rows.status(m_current);
}

void Query::applyRow(UpdateSql::Kind kind, const RowCache::Row& row)
{
    const QList<QVariant> none(fieldCount());
    // An insert has no former values, so it gets a list of nulls as long as the field list. A row
    // without a separate original still holds its values as read, and those serve as the old ones.
    const QList<QVariant>& old = kind == UpdateSql::Kind::Insert ? none
                                 : row.original.isEmpty()          ? row.values
                                                                   : row.original;
    m_updateObject->apply(kind, *m_connection, m_columns, row.values, old);
}

// Sends the pending rows one at a time but does not mark them as done: they stay pending until
// commitUpdates(). If a statement throws, the rows before it have already been sent, so the caller
// needs a transaction around the call to undo them.
void Query::applyUpdates()
{
    if (!isOpen())
        return;
    checkBrowseMode();
    const std::vector<const RowCache::Row*> pending = m_rows.pendingInOrder();
    if (pending.empty())
        return;
    // Checked before the loop, so a missing update object or connection fails before the first row
    // is sent.
    if (!m_updateObject)
        throw DbError(QStringLiteral("No update object to apply the cached updates"));
    if (!m_connection)
        throw failureError(Failure::NoConnection, QStringLiteral("Query without a database connection"));
    for (const RowCache::Row* r : pending) {
        switch (r->status) {
        case UpdateStatus::Inserted: applyRow(UpdateSql::Kind::Insert, *r); break;
        case UpdateStatus::Modified: applyRow(UpdateSql::Kind::Modify, *r); break;
        case UpdateStatus::Deleted: applyRow(UpdateSql::Kind::Delete, *r); break;
        case UpdateStatus::Unmodified: break;
        }
    }
}

// To be called once the applied changes are final in the database; from then on cancelUpdates()
// can no longer bring the former values back.
void Query::commitUpdates()
{
    if (!isOpen())
        return;
    m_rows.commit();
}

void Query::cancelUpdates()
{
    if (!isOpen())
        return;
    cancel();
    if (!updatesPending())
        return;
    emit rowsAboutToBeReset();
    m_rows.cancel();
    // The restored set may be longer or shorter than before. If its only row had been deleted,
    // m_current is -1 and clamps to 0 when the row returns.
    m_current = m_rows.empty() ? -1 : std::clamp(m_current, 0, m_rows.size() - 1);
    m_bof = m_eof = m_rows.empty();
    emit rowsReset();
    emit currentRowChanged(m_current);
}

} // namespace db
