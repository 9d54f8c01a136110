#pragma once
// A horizontal strip of a report that prints as one piece: the page header and footer, the title,
// the column header, the header and footer of a group, the detail printed once per row, and the
// summary at the end. A band owns its elements; its height is the least it takes on the page
// (stretching text may lengthen it).

#include "ReportElement.h"

#include <QColor>
#include <QString>

#include <memory>
#include <vector>

namespace printing {

struct ReportGroup;

class ReportBand {
public:
    enum class Type { PageHeader, Title, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

    ReportBand(Type type, const QString& name);
    ReportBand(const ReportBand&) = delete;
    ReportBand& operator=(const ReportBand&) = delete;

    Type type() const { return m_type; }
    const QString& name() const { return m_name; }

    qreal height = 0; // millimetres
    bool enabled = true;
    QColor background; // invalid: transparent
    // A line along the band's top or bottom edge.
    bool frameTop = false;
    bool frameBottom = false;
    // A band that does not fit in the rest of the page but fits on a page of its own starts a new
    // page instead of continuing on the next one.
    bool keepTogether = false;
    // Page header on the first page, page footer on the last page.
    bool printOnFirstPage = true;
    bool printOnLastPage = true;
    // Group header and footer: the group they belong to.
    const ReportGroup* group = nullptr;

    void setHeightPx(qreal px);

    ReportElement* add(ReportElement::Kind kind, const QString& name = {});
    // Adds an element as the listings do: 10 screen pixels to the right of the rightmost element
    // already on the band (at the band's left edge on an empty band), at the top given.
    ReportElement* addPrintable(ReportElement::Kind kind, const QString& name, qreal topPx, qreal widthPx,
                                qreal heightPx);
    // Removes and destroys the element.
    void remove(const ReportElement* element);

    const std::vector<std::unique_ptr<ReportElement>>& elements() const { return m_elements; }
    // nullptr when the band has no element of that name.
    ReportElement* element(const QString& name) const;
    // The right edge of the rightmost element, in screen pixels; 0 on an empty band.
    qreal rightmostPx() const;

    static constexpr qreal kPrintableSpacingPx = 10;

private:
    Type m_type;
    QString m_name;
    std::vector<std::unique_ptr<ReportElement>> m_elements;
};

} // namespace printing
