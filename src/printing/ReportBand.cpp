/*
 * Owns the elements and keeps them in the order they were added; each sits in its own allocation,
 * so pointers handed out survive later additions and end with remove() or the band. Horizontal
 * placement in addPrintable() depends on what the band already holds, so the order of calls
 * decides the columns.
 */
#include "ReportBand.h"

#include "ReportUnits.h"

#include <algorithm>

namespace printing {

ReportBand::ReportBand(Type type, const QString& name)
    : m_type(type)
    , m_name(name)
{
}

void ReportBand::setHeightPx(qreal px) { height = units::pxToMm(px); }

ReportElement* ReportBand::add(ReportElement::Kind kind, const QString& name)
{
    m_elements.push_back(std::make_unique<ReportElement>(kind, name));
    return m_elements.back().get();
}

ReportElement* ReportBand::addPrintable(ReportElement::Kind kind, const QString& name, qreal topPx, qreal widthPx,
                                        qreal heightPx)
{
    // With the rightmost edge at 120 px the next element starts at 130 px; on an empty band it
    // starts at 0, without the spacing.
    const qreal left = m_elements.empty() ? 0 : rightmostPx() + kPrintableSpacingPx;
    ReportElement* e = add(kind, name);
    e->setGeometryPx(left, topPx, widthPx, heightPx);
    return e;
}

void ReportBand::remove(const ReportElement* element)
{
    m_elements.erase(std::remove_if(m_elements.begin(), m_elements.end(),
                                    [element](const auto& e) { return e.get() == element; }),
                     m_elements.end());
}

ReportElement* ReportBand::element(const QString& name) const
{
    for (const auto& e : m_elements)
        if (e->name == name)
            return e.get();
    return nullptr;
}

qreal ReportBand::rightmostPx() const
{
    qreal right = 0;
    for (const auto& e : m_elements)
        right = std::max(right, e->rightPx());
    return right;
}

} // namespace printing
