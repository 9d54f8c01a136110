/*
 * Relays one query's signals to the bound controls as dataChanged for the current row, rowsChanged
 * for lists and stateChanged. The connections are kept in a list, so that changing the query, or
 * its destruction, drops them together. Controls come back through field() to read and through
 * edit() before they change anything.
 */
#include "DataSource.h"

#include "ErrorReporter.h"

namespace widgets {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::DataSource(db::Query* query, QObject* parent) : QObject(parent) { setQuery(query); }

void DataSource::setQuery(db::Query* query)
{
    if (query == m_query)
        return;
    // The old query's connections go before the pointer changes, since attach() connects whatever
    // m_query holds. The signals come last, so a listener that calls query() already gets the new
    // one.
    detach();
    m_query = query;
    attach();
    emit queryChanged(query);
    emit rowsChanged();
    emit dataChanged(true);
}

void DataSource::attach()
{
    if (!m_query)
        return;
    db::Query* q = m_query;
    auto whole = [this] { emit dataChanged(true); };
    auto rows = [this] { emit rowsChanged(); };
    // Slots run in the order they were connected: on rowsReset the lists rebuild before the
    // controls show their fields again.
    m_connections << connect(q, &db::Query::opened, this, whole)
                  << connect(q, &db::Query::closed, this, whole)
                  << connect(q, &db::Query::rowsReset, this, rows)
                  << connect(q, &db::Query::rowsReset, this, whole)
                  << connect(q, &db::Query::rowInserted, this, rows)
                  << connect(q, &db::Query::rowRemoved, this, rows)
                  << connect(q, &db::Query::currentRowChanged, this, whole)
                  << connect(q, &db::Query::rowChanged, this, &DataSource::onRowChanged)
                  << connect(q, &db::Query::stateChanged, this,
                             [this](db::Query::State s) {
                                 emit stateChanged(s);
                                 // a post, a cancel or a new row: the controls drop what they hold
                                 // typed; entering an edit changes no value and leaves them alone
                                 if (s != db::Query::State::Edit)
                                     emit dataChanged(true);
                             })
                  << connect(q, &QObject::destroyed, this, [this] {
                         // the pointer is null by now: forget the connections and let the controls go
                         // blank, once the destruction under way (often their own window's) is over
                         detach();
                         // Queued with this object as context, the call is dropped if the data
                         // source itself is destroyed first.
                         QMetaObject::invokeMethod(
                             this,
                             [this] {
                                 emit queryChanged(nullptr);
                                 emit rowsChanged();
                                 emit dataChanged(true);
                             },
                             Qt::QueuedConnection);
                     });
}

void DataSource::detach()
{
    for (const auto& c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
}

void DataSource::onRowChanged(int row)
{
    // Lists hear of a change in any row, the controls only of one in the current row: with row 3
    // current, a change in row 5 emits rowsChanged() alone.
    emit rowsChanged();
    if (m_query && row == m_query->currentRow())
        emit dataChanged(false);
}

bool DataSource::isEditing() const
{
    return m_query && (m_query->state() == db::Query::State::Edit || m_query->state() == db::Query::State::Insert);
}

db::Field* DataSource::field(const QString& name) const
{
    if (!m_query || !m_query->isOpen() || name.isEmpty())
        return nullptr;
    return m_query->findField(name);
}

bool DataSource::canModify() const { return isActive() && m_query->cachedUpdates(); }

bool DataSource::edit()
{
    // Tested before m_autoEdit, so a row already being edited or inserted accepts typing even with
    // automatic editing off.
    if (isEditing())
        return true;
    if (!m_autoEdit || !canModify())
        return false;
    ErrorReporter::guard([this] { m_query->edit(); });
    // The answer is the state the query actually reached, so an edit() that was refused gives
    // false.
    return isEditing();
}

void DataSource::updateRecord() { emit updateRecordRequested(); }

void DataSource::refresh()
{
    emit refreshed();
    emit rowsChanged();
    emit dataChanged(true);
}

} // namespace widgets
