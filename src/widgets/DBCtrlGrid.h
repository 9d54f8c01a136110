#pragma once
// A control grid: the rows of a data source's query one under another, each in a panel of the same
// layout. The current row's panel holds the real controls, which edit that row; every other row is
// drawn in their place with its own values. A click on another row makes it current, and the
// controls move there. A scroll bar pages through more rows than the grid shows at a time.

#include "DataSource.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QScrollBar;

namespace widgets {

class DBCtrlGrid : public QWidget {
    Q_OBJECT
public:
    explicit DBCtrlGrid(QWidget* parent = nullptr);

    DataSource* dataSource() const { return m_source; }
    void setDataSource(DataSource* source);

    // The panel of the current row: the caller lays its controls out in it.
    QWidget* panel() const { return m_panel; }
    // A control of the panel and the field that the other rows show in its place.
    void addControl(QWidget* control, const QString& fieldName);

    // Rows shown at a time, and the height of each.
    int rowsShown() const { return m_rowsShown; }
    void setRowsShown(int rows);
    int panelHeight() const { return m_panelHeight; }
    void setPanelHeight(int height);

    // The query row drawn at a position of the grid (0 = top); -1 for none.
    int rowAtSlot(int slot) const;
    // The first query row in view.
    int topRow() const { return m_topRow; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Bound {
        QPointer<QWidget> control;
        QString fieldName;
    };

    db::Query* query() const;
    void follow();
    void place();
    QRect slotRect(int slot) const;

    QPointer<DataSource> m_source;
    QList<QMetaObject::Connection> m_connections;
    QWidget* m_panel;
    QScrollBar* m_scroll;
    QList<Bound> m_bound;
    int m_rowsShown = 8;
    int m_panelHeight = 30;
    int m_topRow = 0;
    bool m_placing = false;
};

} // namespace widgets
