/*
 * Keeps one control in step with one field of a data source. Signals of the source, a new source
 * and a new field name all end in onDataChanged, which compares the field's value with the one
 * last shown and emits reload when the control has to show it again. Writing runs the other way:
 * the field is looked up, the query is put into edit state, and then the value is set.
 */
#include "FieldLink.h"

#include "db/Field.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace widgets {

namespace {

bool sameValue(const QVariant& a, const QVariant& b)
{
    // Two nulls are equal and a null differs from any real value, so a field going from null to 0
    // or to an empty text is shown again.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

} // namespace

FieldLink::FieldLink(QObject* parent) : QObject(parent) {}

void FieldLink::setDataSource(DataSource* source)
{
    if (source == m_source)
        return;
    for (const auto& c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_source = source;
    if (source) {
        // When the queued call runs, m_source has become null, so value() gives a null and the
        // control clears itself.
        m_connections << connect(source, &DataSource::dataChanged, this, &FieldLink::onDataChanged)
                      << connect(source, &DataSource::updateRecordRequested, this, &FieldLink::updateRequested)
                      << connect(source, &QObject::destroyed, this, [this] {
                             // not while the destruction is under way: it is often the window's own
                             QMetaObject::invokeMethod(this, [this] { onDataChanged(true); }, Qt::QueuedConnection);
                         });
    }
    onDataChanged(true);
}

void FieldLink::setFieldName(const QString& name)
{
    m_fieldName = name;
    onDataChanged(true);
}

db::Field* FieldLink::field() const { return m_source ? m_source->field(m_fieldName) : nullptr; }

QVariant FieldLink::value() const
{
    const db::Field* f = field();
    return f ? f->value() : QVariant();
}

bool FieldLink::canModify() const { return field() && m_source->canModify(); }

bool FieldLink::edit()
{
    if (!canModify())
        return false;
    return m_source->edit();
}

void FieldLink::write(const QVariant& value)
{
    db::Field* f = field();
    if (!f || !edit())
        return;
    f->setValue(value);
    // Reached only when setValue did not throw: a refused value leaves the typed text marked as
    // modified.
    m_modified = false;
}

void FieldLink::reset() { onDataChanged(true); }

void FieldLink::onDataChanged(bool wholeRecord)
{
    const QVariant v = value();
    // m_shownSet tells "nothing shown yet" from "a null was shown". If 5 is shown and another
    // field changes, the value is still 5, and m_modified survives.
    if (!wholeRecord && m_shownSet && sameValue(v, m_shown))
        return;
    m_shown = v;
    m_shownSet = true;
    m_modified = false;
    emit reload();
}

bool FieldLink::isEditingKey(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    default:
        break;
    }
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)
        || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)
        || event->matches(QKeySequence::DeleteEndOfWord) || event->matches(QKeySequence::DeleteStartOfWord)
        || event->matches(QKeySequence::DeleteEndOfLine))
        return true;
    const QString text = event->text();
    // Shift+A counts as typing and Ctrl+A does not; Tab and Enter carry text that is not
    // printable, so they fail the last test.
    if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    return text.at(0).isPrint();
}

} // namespace widgets
