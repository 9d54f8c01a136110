#pragma once
// Lays the characters of a document out as fixed-column text: every character goes to the column
// its box starts at, counted in character widths from the leftmost character of the whole document,
// and characters at the same height of a page form one line. Made for documents printed in a
// fixed-width font, where this gives back each character's column exactly (a layout that puts one
// blank per gap, as text extractors do, shifts the columns).

#include <string>
#include <vector>

namespace pdf2txt {

struct Glyph {
    char32_t ch = 0;
    double x = 0; // left edge, points from the page's left
    double y = 0; // top edge, points from the page's top
    double width = 0;
    double height = 0;
};

class TextGrid {
public:
    // Pages are added in order.
    void addPage(std::vector<Glyph> glyphs);

    // The lines of every page, pages one after the other, without trailing blanks. Two characters
    // that fall into one column (a proportional font) keep their order: the second moves right.
    std::vector<std::u32string> lines() const;

    // The width of one column: the median width of the characters (0 without characters).
    double charWidth() const;

private:
    std::vector<std::vector<Glyph>> m_pages;
};

} // namespace pdf2txt
