#pragma once
// Writes an ExportTable to a spreadsheet file, the whole file or nothing: an .xlsx workbook
// (through libxlsxwriter) or a .csv text for the spreadsheets of Brazil and Spain (UTF-8 with a
// byte order mark, ';' between fields, quoted as RFC 4180 says). Both keep identifiers text: the
// workbook as text cells, the CSV as a formula of a text (="00123"), which spreadsheets show as
// the text itself. Failures throw std::runtime_error with the reason in the user's words.

#include "ExportTable.h"

#include <QCoreApplication>

namespace widgets {

class SpreadsheetWriter {
    Q_DECLARE_TR_FUNCTIONS(widgets::SpreadsheetWriter)

public:
    enum class Format { Xlsx, Csv };

    static void write(const ExportTable& table, const QString& fileName, Format format);
    static void writeXlsx(const ExportTable& table, const QString& fileName);
    static void writeCsv(const ExportTable& table, const QString& fileName);

    // The sheet's name from a title: the characters a workbook refuses replaced, at most 31
    // characters, never empty.
    static QString sheetName(const QString& title);
    // One field of a CSV line as written (quoted when it must be).
    static QString csvField(const ExportColumn& column, const QVariant& value);
    // The text a cell shows, in the user's locale: what the columns' widths are fitted to.
    static QString shownText(const ExportColumn& column, const QVariant& value);
    // Column widths in characters, fitted to the caption and the widest value shown.
    static QList<double> fittedWidths(const ExportTable& table);
};

} // namespace widgets
