/*
 * Poppler's page text, a list of boxed words, is the source of all the text here: words() converts
 * it, lines() regroups it by position and find() searches it. A file that did not load leaves
 * m_doc null and gives a page count of 0, so allLines() returns an empty list. The methods that
 * take a page number use m_doc unchecked and need a valid document and a page from 0 to
 * pageCount() - 1.
 */
#include "PdfReader.h"

#include <poppler-document.h>
#include <poppler-page.h>

#include <algorithm>

namespace {

QString fromUstring(const poppler::ustring& s)
{
    const poppler::byte_array bytes = s.to_utf8();
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

} // namespace

PdfReader::PdfReader(const QString& fileName)
    : m_doc(poppler::document::load_from_file(fileName.toStdString()))
{
}

PdfReader::~PdfReader() = default;

int PdfReader::pageCount() const { return m_doc ? m_doc->pages() : 0; }

QSizeF PdfReader::pageSize(int page) const
{
    std::unique_ptr<poppler::page> p(m_doc->create_page(page));
    const poppler::rectf r = p->page_rect(poppler::media_box);
    // The media box ignores the page's rotation: a box of 595 by 842 on a landscape page is
    // returned as 842 by 595.
    QSizeF size(r.width(), r.height());
    if (p->orientation() == poppler::page::landscape || p->orientation() == poppler::page::seascape)
        size.transpose();
    return size;
}

QList<PdfReader::Word> PdfReader::words(int page) const
{
    QList<Word> result;
    std::unique_ptr<poppler::page> p(m_doc->create_page(page));
    for (const poppler::text_box& box : p->text_list()) {
        const poppler::rectf r = box.bbox();
        result.append({fromUstring(box.text()), QRectF(r.x(), r.y(), r.width(), r.height())});
    }
    return result;
}

QStringList PdfReader::lines(int page) const
{
    QList<Word> ws = words(page);
    std::sort(ws.begin(), ws.end(), [](const Word& a, const Word& b) { return a.box.center().y() < b.box.center().y(); });
    // words whose middles lie within 2 points of the line's first word share its line
    QList<QList<Word>> rows;
    for (const Word& w : ws) {
        // The distance is measured from the row's first word, not the previous one, so a row
        // cannot drift downwards. With middles at 100, 101.5 and 102.5, the second joins the first
        // (1.5) and the third starts a new row (2.5).
        if (rows.isEmpty() || w.box.center().y() - rows.last().first().box.center().y() > 2)
            rows.append(QList<Word>());
        rows.last().append(w);
    }
    QStringList result;
    for (QList<Word>& row : rows) {
        // The sort by height leaves words of one row in no useful horizontal order, so each row is
        // sorted again by left edge.
        std::sort(row.begin(), row.end(), [](const Word& a, const Word& b) { return a.box.left() < b.box.left(); });
        QStringList texts;
        for (const Word& w : row)
            texts.append(w.text);
        result.append(texts.join(QLatin1Char(' ')));
    }
    return result;
}

QStringList PdfReader::allLines() const
{
    QStringList all;
    for (int i = 0; i < pageCount(); ++i)
        all += lines(i);
    return all;
}

QRectF PdfReader::find(int page, const QString& word) const
{
    for (const Word& w : words(page))
        if (w.text == word)
            return w.box;
    return {};
}
