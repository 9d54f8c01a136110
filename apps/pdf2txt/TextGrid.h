#pragma once
// Lays the words of a document out as fixed-column text, page by page. A word's characters come
// in the page's reading direction (the caller turns a rotated page or rotated text upright);
// words at the same height form one line.
//
// A line that holds an animal of the pre-summary (a number of 15 digits, an age, a sex, a birth
// date, in that order) is written in the pre-summary's own columns whatever the document's
// font, indent or table: number from column 1, age ending at column 19, sex at 24, birth date
// from 28, the rest from 38; two animals side by side (a page printed in two columns) give two lines. Headings, notes and totals keep the column each character is printed
// at, counted in the width of the number's digits from the page's left-most character (the width
// of the page's median character on a page without animals). A number cut by a line break (a table
// cell too narrow) is no animal's number: its line stays as printed, and the import refuses it.

#include <string>
#include <vector>

namespace pdf2txt {

struct Word {
    std::u32string text;
    std::vector<double> left; // each character's left edge along the reading direction
    double right = 0;         // where the last character ends
    double top = 0;           // across the reading direction, growing line by line
    double height = 0;
};

class TextGrid {
public:
    // Pages (or the upright blocks of a page with text in several directions) in reading order.
    void addPage(std::vector<Word> words);

    // The lines of every page, pages one after the other, without trailing blanks.
    std::vector<std::u32string> lines() const;

    // The DIA lines of the animals among the words of one printed line (two or more where the
    // page is printed in columns), none when there is no animal.
    static std::vector<std::u32string> diaLines(const std::vector<const Word*>& words);

private:
    std::vector<std::vector<Word>> m_pages;
};

} // namespace pdf2txt
