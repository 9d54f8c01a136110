#pragma once
// The rows a report prints: a row count and, per row, each field's value and the text it is shown
// with.

#include <QString>
#include <QVariant>

namespace printing {

class ReportData {
public:
    virtual ~ReportData() = default;

    virtual int rowCount() const = 0;
    virtual bool hasField(const QString& name) const = 0;
    // Null when the field does not exist.
    virtual QVariant value(int row, const QString& field) const = 0;
    // The text a data element shows; empty when the field does not exist.
    virtual QString text(int row, const QString& field) const = 0;
    // The same through a display format of the element's own (see db::Field::displayText).
    virtual QString formattedText(int row, const QString& field, const QString& /*format*/) const
    {
        return text(row, field);
    }
};

} // namespace printing
