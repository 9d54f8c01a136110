#pragma once
// The column titles of a grid with a strip of band captions above them: each band spans the
// columns that belong to it, follows their widths and the horizontal scrolling (it is painted by
// the same header), and takes no clicks. Filterable columns get a small button at the right of
// their title that opens their filter.

#include "GridBand.h"

#include <QHeaderView>

namespace widgets {

class BandedHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit BandedHeaderView(QWidget* parent = nullptr);

    void setBands(const QList<GridBand>& bands);
    const QList<GridBand>& bands() const { return m_bands; }
    // Band of each column (logical index); -1 for none.
    void setSectionBands(const QList<int>& bandOfSection);
    int bandOfSection(int logicalIndex) const { return m_sectionBand.value(logicalIndex, -1); }
    // Height of the band strip; 0 without bands.
    int bandHeight() const;
    // Where a band is drawn, in the header's viewport; empty when none of its columns shows.
    QRect bandRect(int band) const;

    void setFilterButtons(const QList<bool>& filterable);
    void setFilterActive(int logicalIndex, bool active);
    QRect filterButtonRect(int logicalIndex) const;

    QSize sizeHint() const override;

signals:
    void filterButtonClicked(int logicalIndex);

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool inBandStrip(const QPoint& pos) const;
    int filterButtonAt(const QPoint& pos) const;
    void paintBand(QPainter* painter, int band) const;

    QList<GridBand> m_bands;
    QList<int> m_sectionBand;
    QList<bool> m_filterable;
    QSet<int> m_filterActive;
    bool m_swallowRelease = false;
};

} // namespace widgets
