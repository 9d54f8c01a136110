#pragma once
// "Exporta": the rows a grid or a report shows, saved to a spreadsheet file (.xlsx or .csv). The
// user picks the file in the module's safe file dialog, which proposes the title and the day as
// its name; the file is written whole or not at all, under the busy cursor, and a failure is told
// in a message box.

#include "ExportTable.h"

#include <QCoreApplication>
#include <QDate>

class QWidget;

namespace widgets {

class DBGrid;

class SpreadsheetExport {
    Q_DECLARE_TR_FUNCTIONS(widgets::SpreadsheetExport)

public:
    // The rows as the grid shows them: its visible columns in their order on screen, its captions,
    // the rows its filter lets through in its order. Numbers stay numbers, dates dates; identifiers
    // and every text stay text; pick lists and ticks with a text beside them give the text they show,
    // bare ticks their value.
    static ExportTable tableOfGrid(const DBGrid& grid, const QString& title);

    // Asks for the file and writes the table; false when the user cancels or the writing fails
    // (the message box has told why).
    static bool exportTable(QWidget* parent, const ExportTable& table);
    static bool exportGrid(QWidget* parent, const DBGrid& grid, const QString& title);

    // The name proposed for the file: the title (without what a file name may not hold) and the day.
    static QString suggestedBaseName(const QString& title, const QDate& day);

    // The file dialog's purpose: the folder chosen last for an export is proposed again.
    static QString purpose() { return QStringLiteral("export-spreadsheet"); }
};

} // namespace widgets
