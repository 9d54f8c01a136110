/*
 * Turns a report into pages in one pass over its rows. run() measures the page, finds where each
 * group starts and ends, then sends the bands through place(), which makes an instance of the band
 * and puts it at m_y, breaking the page when it does not fit. A page opens with startPage() and
 * closes with finishPage(), and newPage() does both. m_bodyEmpty tells whether the page holds body
 * content yet; the breaks depend on it to end.
 */
#include "ReportLayout.h"

#include "Report.h"
#include "ReportUnits.h"

#include "db/NumberFormat.h"

#include <stdexcept>

namespace printing {

namespace {
// Tolerance in layout units, so that rounding in the sums of heights does not push a band that
// just fits onto the next page.
constexpr qreal kEps = 0.01;
}

ReportLayout::ReportLayout(Report& report)
    : m_report(report)
{
}

// A band 0 mm high still prints when it has elements, since stretching text can give it height.
bool ReportLayout::prints(const ReportBand* band) const
{
    return band && band->enabled && (band->height > 0 || !band->elements().empty());
}

// The row that page bands read: the current one, row 0 before the first row is reached, or -1 when
// there are no rows.
int ReportLayout::pageBandRow() const
{
    if (m_row >= 0)
        return m_row;
    return m_rows > 0 ? 0 : -1;
}

ReportDocument ReportLayout::run()
{
    // Runs before the data, margins and bands are read, so what the hook sets counts for this run.
    if (m_report.beforePrint)
        m_report.beforePrint();

    QDateTime printedAt = m_report.printDateTime.isValid() ? m_report.printDateTime : QDateTime::currentDateTime();
    printedAt.setTime(QTime(printedAt.time().hour(), printedAt.time().minute(), printedAt.time().second()));
    m_doc = ReportDocument(m_report.pageLayout(), printedAt);
    m_data = m_report.data();
    m_rows = m_data ? m_data->rowCount() : 0;
    findGroups();

    const QSizeF page = m_report.pageSizeMm();
    m_pageHeight = units::mmToUnits(page.height());
    m_top = units::mmToUnits(m_report.margins.top());
    m_pageBottom = m_pageHeight - units::mmToUnits(m_report.margins.bottom());
    const ReportBand* footer = m_report.band(ReportBand::Type::PageFooter);
    m_bodyBottom = m_pageBottom - (prints(footer) ? units::mmToUnits(footer->height) : 0);
    if (m_bodyBottom - m_top <= kEps || m_report.bandWidthMm() <= 0)
        throw std::runtime_error(tr("As margens e as bandas da página não deixam espaço para imprimir.").toStdString());

    const auto& groups = m_report.groups();
    const int levels = int(groups.size());
    ReportBand* detail = m_report.band(ReportBand::Type::Detail);

    startPage();
    for (int r = 0; r < m_rows; ++r) {
        m_row = r;
        // Outermost level whose group starts at this row; levels when none does. With two levels
        // and a change in the outer one, the footers close 1 then 0 and the headers open 0 then 1.
        int changed = levels;
        for (int l = 0; l < levels; ++l)
            if (m_groupStart[size_t(l)][size_t(r)] == r) {
                changed = l;
                break;
            }
        if (r > 0)
            for (int l = levels - 1; l >= changed; --l) {
                // A page break inside this footer reprints the headers of the levels outside it,
                // not that of the group being closed.
                m_openLevels = l;
                // The group that ends is the previous row's, so its footer takes texts and counts
                // from r - 1.
                place(groups[size_t(l)]->footer, r - 1, true);
            }
        for (int l = changed; l < levels; ++l) {
            m_openLevels = l;
            if (groups[size_t(l)]->newPage && !m_bodyEmpty)
                newPage();
            place(groups[size_t(l)]->header, r, true);
            m_openLevels = l + 1;
        }
        place(detail, r, true);
    }
    if (m_rows > 0)
        for (int l = levels - 1; l >= 0; --l) {
            m_openLevels = l;
            place(groups[size_t(l)]->footer, m_rows - 1, true);
        }
    place(m_report.band(ReportBand::Type::Summary), pageBandRow(), true);
    finishPage(true);
    // m_doc is a member, so without the move the return would copy the pages.
    return std::move(m_doc);
}

// Fills, for each level and row, the first row of its group and the row after its last. Outer
// values A A A B with inner values x y y y give inner groups [0,1), [1,3) and [3,4): the last row
// starts a new inner group although y repeats, because the outer value changed.
void ReportLayout::findGroups()
{
    const auto& groups = m_report.groups();
    const size_t levels = groups.size();
    m_groupStart.assign(levels, std::vector<int>(size_t(m_rows), 0));
    m_groupEnd.assign(levels, std::vector<int>(size_t(m_rows), m_rows));
    if (m_rows == 0 || levels == 0)
        return;
    // a group also ends where an outer group ends
    std::vector<int> firstChange(size_t(m_rows), 0);
    for (int r = 1; r < m_rows; ++r) {
        int level = int(levels);
        for (size_t l = 0; l < levels; ++l) {
            const QString& field = groups[l]->fieldName;
            if (m_data->value(r, field) != m_data->value(r - 1, field)) {
                level = int(l);
                break;
            }
        }
        firstChange[size_t(r)] = level;
    }
    for (size_t l = 0; l < levels; ++l) {
        int start = 0;
        for (int r = 0; r < m_rows; ++r) {
            if (r > 0 && firstChange[size_t(r)] <= int(l)) {
                for (int k = start; k < r; ++k)
                    m_groupEnd[l][size_t(k)] = r;
                start = r;
            }
            m_groupStart[l][size_t(r)] = start;
        }
        for (int k = start; k < m_rows; ++k)
            m_groupEnd[l][size_t(k)] = m_rows;
    }
}

// Counts over the whole group of the row, known before layout starts, so a group header can show
// the same total as its footer. An element without a group counts the whole report.
QString ReportLayout::countText(const ReportElement& e, int row) const
{
    int from = 0;
    int to = m_rows;
    if (e.group) {
        const auto& groups = m_report.groups();
        for (size_t l = 0; l < groups.size(); ++l)
            if (groups[l].get() == e.group && row >= 0 && row < m_rows) {
                from = m_groupStart[l][size_t(row)];
                to = m_groupEnd[l][size_t(row)];
            }
    }
    if (row < 0)
        to = from;
    qint64 count = 0;
    for (int r = from; r < to; ++r)
        if (e.fieldName.isEmpty() || !m_data->value(r, e.fieldName).isNull())
            ++count;
    const QString number =
        e.displayFormat.isEmpty() ? QString::number(count) : db::formatNumber(double(count), e.displayFormat);
    return e.text + number;
}

std::shared_ptr<BandInstance> ReportLayout::make(ReportBand& band, int row)
{
    // Before the texts are gathered, so that what the hook changes in the elements shows in this
    // print.
    if (m_report.beforeBandPrint)
        m_report.beforeBandPrint(band);
    QHash<int, QString> texts;
    const auto& elements = band.elements();
    for (int i = 0; i < int(elements.size()); ++i) {
        const ReportElement& e = *elements[size_t(i)];
        switch (e.kind) {
        case ReportElement::Kind::Label:
            texts.insert(i, e.text);
            break;
        case ReportElement::Kind::DataText:
            texts.insert(i, m_data && row >= 0 ? m_data->formattedText(row, e.fieldName, e.displayFormat) : QString());
            break;
        case ReportElement::Kind::Count:
            texts.insert(i, countText(e, row));
            break;
        // System data gets no text here: the page number and count are known when the page is
        // painted.
        default:
            break;
        }
    }
    return std::make_shared<BandInstance>(band, m_report.bandWidthMm(), texts, &m_instances);
}

void ReportLayout::startPage()
{
    m_doc.addPage();
    m_y = m_top;
    ReportBand* header = m_report.band(ReportBand::Type::PageHeader);
    if (prints(header) && (m_doc.pageCount() > 1 || header->printOnFirstPage))
        place(header, pageBandRow(), false);
    if (m_doc.pageCount() == 1)
        place(m_report.band(ReportBand::Type::Title), pageBandRow(), false);
    place(m_report.band(ReportBand::Type::ColumnHeader), pageBandRow(), false);
    // Taken after the page's own bands, this marks where a body starts; placeInstance() uses it to
    // judge whether a band would fit on a page of its own.
    m_bodyTop = m_y;
    m_bodyEmpty = true;
}

void ReportLayout::newPage()
{
    finishPage(false);
    startPage();
    const auto& groups = m_report.groups();
    // Reprinted headers go in as non-body, so the page still counts as empty and a band that does
    // not fit below them cannot cause one break after another.
    for (int l = 0; l < m_openLevels && l < int(groups.size()); ++l)
        if (groups[size_t(l)]->reprintHeader)
            place(groups[size_t(l)]->header, m_row, false);
}

void ReportLayout::finishPage(bool last)
{
    ReportBand* footer = m_report.band(ReportBand::Type::PageFooter);
    if (!prints(footer) || (last && !footer->printOnLastPage))
        return;
    auto band = make(*footer, pageBandRow());
    const qreal h = std::min(band->height(), m_pageBottom - m_top);
    // Set against the bottom margin whatever m_y is, so the footer stands at the same place on a
    // short page.
    m_doc.addSlice({band, m_pageBottom - h, 0, h});
}

void ReportLayout::place(ReportBand* band, int row, bool body)
{
    if (!prints(band))
        return;
    placeInstance(make(*band, row), body);
}

void ReportLayout::addSlice(const std::shared_ptr<BandInstance>& band, qreal from, qreal to)
{
    m_doc.addSlice({band, m_y, from, to});
    m_y += to - from;
}

// Places a band whole if it fits, otherwise moves it to a new page or slices it. The recursive
// calls follow a newPage(), which leaves m_bodyEmpty true, so they do not break again for the same
// reason.
void ReportLayout::placeInstance(const std::shared_ptr<BandInstance>& band, bool body)
{
    const qreal h = band->height();
    if (m_y + h <= m_bodyBottom + kEps) {
        addSlice(band, 0, h);
        m_bodyEmpty = m_bodyEmpty && !body;
        return;
    }
    if (!body) {
        // page header, title and column header print whatever room they take
        addSlice(band, 0, std::min(h, std::max<qreal>(0, m_bodyBottom - m_y)));
        return;
    }
    // kept together: on a page of its own when it fits there (a page's headers take what they took
    // on this one)
    if (band->isSplittable() && band->keepsTogether() && !m_bodyEmpty && h <= m_bodyBottom - m_bodyTop + kEps) {
        newPage();
        placeInstance(band, body);
        return;
    }
    if (!band->isSplittable()) {
        if (!m_bodyEmpty) {
            newPage();
            placeInstance(band, body);
            return;
        }
        // taller than a whole page: what fits is printed
        addSlice(band, 0, std::max<qreal>(0, m_bodyBottom - m_y));
        m_bodyEmpty = false;
        return;
    }
    // With h 1000, room for 600 and a cut allowed at 580, the page gets [0, 580) and the next one
    // the remaining 420.
    qreal from = 0;
    for (;;) {
        const qreal room = m_bodyBottom - m_y;
        if (h - from <= room + kEps) {
            addSlice(band, from, h);
            m_bodyEmpty = false;
            return;
        }
        qreal cut = band->cutBefore(from, from + room);
        // cutBefore() returns from when nothing fits. A page with body content is then left for a
        // fresh one and the same slice tried again.
        if (cut <= from + kEps) {
            if (!m_bodyEmpty) {
                newPage();
                continue;
            }
            // Headers can use up the whole page; without this the loop would add empty slices and
            // pages without end.
            if (room <= kEps)
                throw std::runtime_error(tr("As margens e as bandas da página não deixam espaço para imprimir.").toStdString());
            // not even one line fits on an empty page: cut where the page ends
            cut = from + room;
        }
        addSlice(band, from, cut);
        m_bodyEmpty = false;
        from = cut;
        newPage();
    }
}

} // namespace printing
