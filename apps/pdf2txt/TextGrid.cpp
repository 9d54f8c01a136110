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

bool digits(const std::u32string& s, std::size_t least, std::size_t most)
{
    if (s.size() < least || s.size() > most)
        return false;
    return std::all_of(s.begin(), s.end(), [](char32_t c) { return c >= U'0' && c <= U'9'; });
}

bool isDate(const std::u32string& s)
{
    const std::size_t a = s.find(U'/');
    const std::size_t b = a == std::u32string::npos ? a : s.find(U'/', a + 1);
    return b != std::u32string::npos && digits(s.substr(0, a), 1, 2) && digits(s.substr(a + 1, b - a - 1), 1, 2)
        && digits(s.substr(b + 1), 2, 4);
}

bool isSex(const std::u32string& s)
{
    return s.size() == 1 && (s[0] == U'M' || s[0] == U'F' || s[0] == U'm' || s[0] == U'f');
}

// Writes text into the line from the 1-based column, one blank at least after what stands there.
std::size_t place(std::u32string& line, const std::u32string& text, std::size_t column)
{
    std::size_t at = column - 1;
    if (!line.empty())
        at = std::max(at, line.size() + 1);
    if (line.size() < at)
        line.append(at - line.size(), U' ');
    line += text;
    return line.size();
}

// The first of four words in a row, from the word from on, that are an animal's number, age, sex
// and birth date.
std::size_t animalAt(const std::vector<const Word*>& words, std::size_t from = 0)
{
    for (std::size_t k = from; k + 4 <= words.size(); ++k)
        if (digits(words[k]->text, 15, 15) && digits(words[k + 1]->text, 1, 4) && isSex(words[k + 2]->text)
            && isDate(words[k + 3]->text))
            return k;
    return std::u32string::npos;
}

} // namespace

void TextGrid::addPage(std::vector<Word> words)
{
    m_pages.push_back(std::move(words));
}

std::vector<std::u32string> TextGrid::diaLines(const std::vector<const Word*>& words)
{
    std::vector<std::u32string> out;
    for (std::size_t k = animalAt(words); k != std::u32string::npos;) {
        const std::size_t next = animalAt(words, k + 4);
        std::u32string line;
        place(line, words[k]->text, 1);
        // the age ends at column 19: an age of three digits begins before it, and the import,
        // which reads 18 to 19, refuses it rather than cut it
        const std::u32string& age = words[k + 1]->text;
        place(line, age, age.size() >= 19 ? 1 : 20 - age.size());
        place(line, words[k + 2]->text, 24);
        place(line, words[k + 3]->text, 28);
        // The rest as printed, from column 38: the word after the date, and those that follow
        // it closer than a few digits apart, one blank apart at least, their gaps measured in the
        // width of their characters. A wider gap is another column: of a table (beyond the
        // layout's columns) or of a page printed in two, whose animal gets its own line.
        const std::size_t end = next == std::u32string::npos ? words.size() : next;
        const double digit = (words[k]->right - words[k]->left.front()) / words[k]->text.size();
        std::size_t last = std::min(k + 5, end);
        while (last < end && words[last]->left.front() - words[last - 1]->right < 4 * digit)
            ++last;
        double pitch = 0;
        std::size_t characters = 0;
        for (std::size_t i = k + 4; i < last; ++i) {
            pitch += words[i]->right - words[i]->left.front();
            characters += words[i]->text.size();
        }
        pitch = characters ? pitch / characters : 0;
        for (std::size_t i = k + 4; i < last; ++i) {
            std::size_t column = 38;
            if (i > k + 4 && pitch > 0) {
                const double gap = (words[i]->left.front() - words[i - 1]->right) / pitch;
                column = line.size() + 1 + std::max<std::size_t>(1, std::lround(gap));
            }
            place(line, words[i]->text, column);
        }
        out.push_back(std::move(line));
        k = next;
    }
    return out;
}

std::vector<std::u32string> TextGrid::lines() const
{
    std::vector<std::u32string> out;
    for (const std::vector<Word>& page : m_pages) {
        if (page.empty())
            continue;
        std::vector<const Word*> order;
        for (const Word& w : page)
            order.push_back(&w);
        const auto middle = [](const Word* w) { return w->top + w->height / 2; };
        std::stable_sort(order.begin(), order.end(), [&](const Word* a, const Word* b) { return middle(a) < middle(b); });

        // Lines: the words whose middles lie within half a height of the line's first word.
        std::vector<std::vector<const Word*>> lines;
        for (std::size_t first = 0; first < order.size();) {
            std::size_t end = first + 1;
            const double reach = std::max(order[first]->height / 2, 0.5);
            while (end < order.size() && middle(order[end]) - middle(order[first]) < reach)
                ++end;
            std::vector<const Word*> line(order.begin() + first, order.begin() + end);
            std::stable_sort(line.begin(), line.end(),
                             [](const Word* a, const Word* b) { return a->left.front() < b->left.front(); });
            lines.push_back(std::move(line));
            first = end;
        }

        // The page's grid: its left-most character, and the width of the animals' number digits
        // (the characters of the page otherwise), so that notes in small print and proportional
        // headings do not decide it.
        double left = std::numeric_limits<double>::max();
        std::vector<double> numberWidths, widths;
        for (const Word& w : page) {
            left = std::min(left, w.left.front());
            for (std::size_t i = 0; i < w.text.size(); ++i)
                widths.push_back((i + 1 < w.left.size() ? w.left[i + 1] : w.right) - w.left[i]);
        }
        std::vector<std::vector<std::u32string>> dia(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            dia[i] = diaLines(lines[i]);
            if (!dia[i].empty()) {
                const Word* number = lines[i][animalAt(lines[i])];
                numberWidths.push_back((number->right - number->left.front()) / number->text.size());
            }
        }
        const double width = numberWidths.empty() ? median(std::move(widths)) : median(std::move(numberWidths));

        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!dia[i].empty()) {
                for (std::u32string& animal : dia[i])
                    out.push_back(std::move(animal));
                continue;
            }
            // Each word from the column its first character is printed at, its characters one
            // after the other (in a fixed-width font that is each character's own column; in a
            // proportional one the word stays whole), one blank at least between words.
            std::u32string text;
            for (const Word* w : lines[i]) {
                const long at = width > 0 ? std::lround((w->left.front() - left) / width) : long(text.size());
                auto column = static_cast<std::size_t>(std::max(0L, at));
                if (!text.empty())
                    column = std::max(column, text.size() + 1);
                text.append(column - std::min(column, text.size()), U' ');
                text += w->text;
            }
            while (!text.empty() && text.back() == U' ')
                text.pop_back();
            out.push_back(std::move(text));
        }
    }
    return out;
}

} // namespace pdf2txt
