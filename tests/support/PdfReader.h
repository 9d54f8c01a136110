#pragma once
// Reads a PDF back as a user would see it, for the printing tests: pages, their size in points and
// orientation, the words with their boxes, and the text of each printed line (words at the same
// height, left to right, one blank between them).

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

namespace poppler {
class document;
}

class PdfReader {
public:
    struct Word {
        QString text;
        QRectF box; // points, from the page's top-left corner
    };

    explicit PdfReader(const QString& fileName);
    ~PdfReader();

    bool isValid() const { return bool(m_doc); }
    int pageCount() const;
    QSizeF pageSize(int page) const; // points, as displayed (landscape pages are wider than tall)
    QList<Word> words(int page) const;
    QStringList lines(int page) const;
    // Every line of every page, pages in order.
    QStringList allLines() const;
    // The box of the first word that is exactly the text; an empty rectangle when none is.
    QRectF find(int page, const QString& word) const;

private:
    std::unique_ptr<poppler::document> m_doc;
};
