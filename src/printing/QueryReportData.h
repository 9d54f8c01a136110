#pragma once
// The rows of a query as report data: every row the query holds, read in place without moving its
// current row, and each field's text through its display format as the grids show it.

#include "ReportData.h"

#include "db/Query.h"

#include <QPointer>

namespace printing {

class QueryReportData : public ReportData {
public:
    explicit QueryReportData(db::Query* query);

    db::Query* query() const { return m_query; }

    int rowCount() const override;
    bool hasField(const QString& name) const override;
    QVariant value(int row, const QString& field) const override;
    QString text(int row, const QString& field) const override;
    QString formattedText(int row, const QString& field, const QString& format) const override;

private:
    QPointer<db::Query> m_query;
};

} // namespace printing
