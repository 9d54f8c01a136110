/*
 * Collects pages of positioned characters and turns them into text lines on one grid. addPage only
 * stores; lines does the work, taking the column width, left edge and line tolerance from all
 * pages together before it lays out any of them, so every page must be added first.
 */
#include "TextGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pdf2txt {

namespace {

// Taken by value because nth_element reorders it. An even count gives the upper middle value: {4,
// 6} yields 6.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace

void TextGrid::addPage(std::vector<Glyph> glyphs)
{
    m_pages.push_back(std::move(glyphs));
}

double TextGrid::charWidth() const
{
    std::vector<double> widths;
    for (const auto& page : m_pages)
        for (const Glyph& g : page)
            if (g.width > 0)
                widths.push_back(g.width);
    return median(std::move(widths));
}

std::vector<std::u32string> TextGrid::lines() const
{
    std::vector<std::u32string> out;
    const double width = charWidth();
    // Without a positive width there is no grid to divide by, so the result is empty even if
    // characters were added.
    if (width <= 0)
        return out;

    // One left edge for the whole document, so a column means the same on every page.
    double left = std::numeric_limits<double>::max();
    std::vector<double> heights;
    for (const auto& page : m_pages)
        for (const Glyph& g : page) {
            left = std::min(left, g.x);
            if (g.height > 0)
                heights.push_back(g.height);
        }
    // Median height 10 gives a tolerance of 5 points; the floor of 0.5 still groups characters
    // when no height is known.
    const double sameLine = std::max(median(std::move(heights)) / 2, 0.5);

    for (std::vector<Glyph> page : m_pages) {
        const auto middle = [](const Glyph& g) { return g.y + g.height / 2; };
        std::stable_sort(page.begin(), page.end(),
                         [&](const Glyph& a, const Glyph& b) { return middle(a) < middle(b); });
        for (std::size_t first = 0; first < page.size();) {
            // A line: the characters whose middles lie within half a character's height of the first.
            std::size_t end = first + 1;
            // Compared with the line's first character, not the previous one, so small steps
            // cannot chain separate lines together.
            while (end < page.size() && middle(page[end]) - middle(page[first]) < sameLine)
                ++end;
            std::vector<Glyph> line(page.begin() + first, page.begin() + end);
            std::stable_sort(line.begin(), line.end(),
                             [](const Glyph& a, const Glyph& b) { return a.x < b.x; });
            std::u32string text;
            for (const Glyph& g : line) {
                // With left 50 and width 6, x = 67.5 gives 2.92, rounded to column 3.
                const auto column = static_cast<std::size_t>(std::max(0L, std::lround((g.x - left) / width)));
                if (text.size() < column)
                    text.append(column - text.size(), U' ');
                text.push_back(g.ch);
            }
            while (!text.empty() && text.back() == U' ')
                text.pop_back();
            // A line of blanks only is kept as an empty string.
            out.push_back(std::move(text));
            first = end;
        }
    }
    return out;
}

} // namespace pdf2txt
