#pragma once
// Spreadsheet files read back by programs other than ours: a workbook's cells through Debian's
// python3-openpyxl (value, cell type, number format, column widths, sheet name), and what a person
// sees of a workbook or a CSV file through LibreOffice, headless, which converts the file to CSV
// with every cell as shown. Each LibreOffice run has a user profile of its own, so that tests
// running at the same time never share (or wait for) one.

#include <QList>
#include <QPointer>
#include <QMap>
#include <QString>
#include <QStringList>

struct XlsxCell {
    QString value;  // as openpyxl gives it (dates in ISO form); empty for an empty cell
    QString type;   // openpyxl's data type: "s" text, "n" number, "d" date, "n" with no value for empty
    QString format; // the cell's number format
    bool empty = true;
};

struct XlsxSheet {
    QString error; // why the file could not be read; empty when it was
    QString name;
    QList<QList<XlsxCell>> rows;
    QMap<QString, double> widths; // by column letter
    bool frozenHeader = false;
};

XlsxSheet readXlsx(const QString& fileName);

// The file's cells as LibreOffice shows them to a person of the language given (a LibreOffice
// language number: 1046 Brazilian Portuguese, 3082 Spanish, 1033 English), one list per row. A
// CSV file is read as that person opening it would: ';' between fields, UTF-8, in that language. On failure the list holds one
// row with the error.
QList<QStringList> libreOfficeShown(const QString& fileName, int csvLanguage = 1046);

class QTimer;

// Answers the next "Exporta" file dialog as a user does: checks that it is the module's safe export
// dialog, keeps the name it proposes and its file types, picks the type (the workbook or the CSV)
// and types the name without a suffix. Deleting the timer returned stops waiting for it.
QPointer<QTimer> answerExportDialog(const QString& base, bool csv, QString* proposed = nullptr,
                                    QStringList* fileTypes = nullptr);

// Fields of CSV text ("a";"b""c";d) split as RFC 4180 says.
QList<QStringList> parseCsv(const QString& text, QChar separator);
