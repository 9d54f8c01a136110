#pragma once
// One column of a query, seen through the query's current row: typed reading and writing, the
// value as read from the database (old) and as it stands now (new), and the text a control shows.
// A field belongs to its query and keeps its settings (display format, label) for as long as the
// query returns a column of that name.

#include "Value.h"

#include <QString>
#include <QVariant>

namespace db {

class Query;

class Field {
public:
    Field(Query* query, const QString& name, FieldType type, int index);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    Query* query() const { return m_query; }
    const QString& name() const { return m_name; }
    FieldType type() const { return m_type; }
    int index() const { return m_index; } // position in the query's field list
    bool isBlob() const { return m_type == FieldType::Blob; }

    // The value of the current row, the one being typed while the query edits or inserts; a null
    // QVariant when null, when the query is closed or when it has no row.
    QVariant value() const;
    QVariant newValue() const { return value(); }
    // The value as read from the database (null for a row inserted since). Changes kept in the
    // cache do not alter it until they are committed.
    QVariant oldValue() const;
    bool isNull() const { return value().isNull(); }

    // Writes the current row's value; only while the query edits or inserts. The value is converted
    // to the field's type (text read as a number or a date where the field needs one); empty text
    // is null, as on the plant's database. Throws DbError when the value cannot take the type.
    void setValue(const QVariant& value);
    void clear() { setValue(QVariant()); }
    // True once the field was written in the current edit or insert (for large objects, whose
    // contents are not compared).
    bool isModified() const;

    // Typed reading of the current value; null reads as empty text, 0 or an invalid date-time.
    QString asString() const;
    qint64 asInteger() const;
    double asFloat() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;

    // Text for a control: numbers through the display format (see NumberFormat.h) in the user's
    // locale, dates as dd/MM/yyyy (or through the display format, in Qt's date-time syntax), null as
    // empty text.
    QString displayText() const { return displayText(value()); }
    QString displayText(const QVariant& value) const { return displayText(value, m_displayFormat); }
    // The same through another display format (a grid column's); empty: the plain text of the value.
    QString displayText(const QVariant& value, const QString& format) const;
    const QString& displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& format) { m_displayFormat = format; }

    // Title of the column in grids and listings; the field name unless set.
    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    void setDisplayLabel(const QString& label) { m_displayLabel = label; }

    // The value converted to the storage of a field type (qint64, double, QString, QDateTime to the
    // second, QByteArray); throws DbError when it cannot be.
    static QVariant convert(const QVariant& value, FieldType type);
    // Text form of a value as the host's controls show it without a format.
    static QString textOf(const QVariant& value, FieldType type);

private:
    friend class Query;

    Query* m_query;
    QString m_name;
    FieldType m_type;
    int m_index;
    QString m_displayFormat;
    QString m_displayLabel;
};

} // namespace db
