#pragma once
// The bar under a grid's rows with each column's summary (the count of the rows shown, or the sum
// of the column over them) written through the column's display mask, under the column it belongs
// to: it follows the columns' widths and the horizontal scrolling.

#include <QWidget>

class QAbstractItemModel;
class QHeaderView;

namespace widgets {

class QueryTableModel;

class GridFooter : public QWidget {
    Q_OBJECT
public:
    // The header gives the columns' positions; the shown model the rows summed up (after the grid's
    // filter); the table model the columns' summaries and the values.
    GridFooter(QHeaderView* header, QAbstractItemModel* shown, QueryTableModel* table, QWidget* parent = nullptr);

    // The text under a column (logical index); empty without a summary.
    QString text(int column) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool unpostedRowShown() const;

    QHeaderView* m_header;
    QAbstractItemModel* m_shown;
    QueryTableModel* m_table;
};

} // namespace widgets
