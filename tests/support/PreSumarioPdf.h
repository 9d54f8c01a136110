#pragma once
// A pre-summary as the plant receives it, printed to PDF in a fixed-width font: headings, a table
// drawn cell by cell, page breaks and totals. Shared by the converter's tests and the import's.

#include <QDate>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QList>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <algorithm>

namespace presumariopdf {

// One printed line: its text, and whether it is drawn cell by cell (a table) or in one piece.
struct PrintedLine {
    QString text;
    bool cells = false;
};

// The day the printed ages agree with the birth dates on.
inline QDate diaReferencia() { return QDate(2025, 6, 15); }

inline int idade(int n) { return 12 + n % 20; }
inline QDate nascimento(int n) { return diaReferencia().addMonths(-idade(n)).addDays(-(n % 28)); }

inline QString diaLine(int n)
{
    // Positions 1-15 number, 18-19 age, 24 sex, 28-35 birth date, up to 48 a remark.
    const QString number = n % 7 == 3 ? QStringLiteral("07600000%1").arg(n, 7, 10, QLatin1Char('0'))
                                      : QStringLiteral("0760000000%1").arg(n, 5, 10, QLatin1Char('0'));
    return QStringLiteral("%1  %2    %3   %4  %5")
        .arg(number, -15)
        .arg(idade(n), 2)
        .arg(n % 2 ? QLatin1Char('M') : QLatin1Char('F'))
        .arg(nascimento(n).toString(QStringLiteral("dd/MM/yy")))
        .arg(QStringLiteral("SISBOV-%1").arg(n, 4, 10, QLatin1Char('0')));
}

// The pages of a pre-summary: 45 animals, 20 to a page.
inline QList<QList<PrintedLine>> preSumario()
{
    QList<QList<PrintedLine>> pages;
    const int animals = 45;
    for (int first = 1; first <= animals; first += 20) {
        QList<PrintedLine> page;
        const int pageNumber = int(pages.size()) + 1;
        page << PrintedLine{QStringLiteral("FRIGORÍFICO EXEMPLO LTDA                    Página %1/3").arg(pageNumber)};
        page << PrintedLine{QString::fromUtf8("PRÉ-SUMÁRIO – ORDEM DE COMPRA 12345 – “LOTE 7”")};
        page << PrintedLine{QStringLiteral("DIA            ID    SEXO NASC.     OBS.")};
        page << PrintedLine{QString(50, QLatin1Char('-'))};
        const int last = std::min(first + 19, animals);
        for (int n = first; n <= last; ++n)
            page << PrintedLine{diaLine(n), n % 2 == 0};
        page << PrintedLine{QStringLiteral("                      Animais nesta página: %1").arg(last - first + 1), true};
        if (last == animals)
            page << PrintedLine{QStringLiteral("Total geral de animais: %1").arg(animals)};
        pages << page;
    }
    return pages;
}

// Prints the pages in a fixed-width font; a table line is drawn word by word at its columns.
inline bool printPdf(const QString& path, const QList<QList<PrintedLine>>& pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    QPainter painter(&writer);
    if (!painter.isActive())
        return false;
    QFont font(QStringLiteral("DejaVu Sans Mono"), 9);
    font.setStyleHint(QFont::Monospace);
    painter.setFont(font);
    if (!QFontInfo(painter.font()).fixedPitch())
        return false;
    const QFontMetricsF metrics(painter.font(), &writer);
    const qreal advance = metrics.horizontalAdvance(QLatin1Char('0'));
    const qreal left = 2 * advance; // some room on the left of the first column
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0)
            writer.newPage();
        qreal y = metrics.ascent() + 4 * metrics.lineSpacing();
        for (const PrintedLine& line : pages[p]) {
            QFont lineFont = font;
            lineFont.setBold(line.text.startsWith(QLatin1String("PRÉ")));
            painter.setFont(lineFont);
            if (!line.cells) {
                painter.drawText(QPointF(left, y), line.text);
            } else {
                for (qsizetype at = 0; at < line.text.size();) {
                    while (at < line.text.size() && line.text[at] == QLatin1Char(' '))
                        ++at;
                    qsizetype end = at;
                    while (end < line.text.size() && line.text[end] != QLatin1Char(' '))
                        ++end;
                    if (end > at)
                        painter.drawText(QPointF(left + at * advance, y), line.text.mid(at, end - at));
                    at = end;
                }
            }
            y += metrics.lineSpacing() * (line.text.startsWith(QLatin1Char('-')) ? 1.0 : 1.25);
        }
    }
    return painter.end();
}

} // namespace presumariopdf
