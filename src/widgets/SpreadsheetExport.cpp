/*
 * Turns what a grid shows into an ExportTable and saves such a table to a file the user chooses.
 * tableOfGrid() first settles the columns and their kinds, then reads the rows through the grid's
 * model, and last narrows date-time columns that show no time to dates. exportTable() asks for the
 * file, derives the format from the name and hands the table to SpreadsheetWriter, whose
 * exceptions it turns into a message box. exportGrid() joins the two steps.
 */
#include "SpreadsheetExport.h"

#include "BusyCursor.h"
#include "DBGrid.h"
#include "MessageService.h"
#include "SafeFileDialog.h"
#include "SpreadsheetWriter.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace widgets {

namespace {

using Kind = ExportColumn::Kind;

// A tick shown with a text beside it ("R", "NR") gives that text; a bare tick its value (1 or 0).
bool checkShowsText(const GridColumn& column)
{
    // One of the two texts is enough: with "R" for checked and nothing for unchecked, the column
    // still exports as text.
    return column.kind == GridColumn::Kind::CheckBox && !(column.checkedText.isEmpty() && column.uncheckedText.isEmpty());
}

// The order of the tests matters. Columns that show a text of their own come first, whatever the
// field's type, and the field name is tested before the type, so an integer field that
// isIdentifierField() accepts becomes an Identifier and not an Integer. A column without a field
// is Text.
Kind kindOfField(const db::Field* field, const GridColumn& column)
{
    if (!field || checkShowsText(column) || column.kind == GridColumn::Kind::PickList
        || column.kind == GridColumn::Kind::Memo)
        return Kind::Text;
    if (isIdentifierField(field->name()))
        return Kind::Identifier;
    switch (field->type()) {
    case db::FieldType::Integer:
        return Kind::Integer;
    case db::FieldType::Float:
        return Kind::Number;
    case db::FieldType::DateTime:
        return Kind::DateTime; // a date when no row has a time, below
    case db::FieldType::Text:
    case db::FieldType::Blob:
        break;
    }
    return Kind::Text;
}

} // namespace

ExportTable SpreadsheetExport::tableOfGrid(const DBGrid& grid, const QString& title)
{
    ExportTable table;
    table.title = title;
    const QAbstractItemModel* shown = grid.model();
    const QHeaderView* header = grid.horizontalHeader();
    if (!shown || !header)
        return table;

    // What the row loop needs to know of each exported column. sources and table.columns are
    // filled together and share one index, so a column must be added to both or to neither.
    struct Source {
        int logical;
        GridColumn column;
        const db::Field* field;
        bool byDisplay; // the text the cell shows (check boxes, pick lists)
        QString format; // the display format a date column shows
    };
    QList<Source> sources;
    // Walks the header by position on screen and maps each position to its model column, so a
    // column the user dragged to the front is exported first.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical < 0 || logical >= grid.columnCount() || header->isSectionHidden(logical))
            continue;
        const GridColumn column = grid.column(logical);
        if (!column.visible)
            continue;
        const db::Field* field = grid.tableModel()->field(logical);
        ExportColumn out;
        out.caption = shown->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
        out.kind = kindOfField(field, column);
        // kindOfField() returns Number only when there is a field, so field is not null here. The
        // column's own display format takes precedence over the field's.
        if (out.kind == Kind::Number)
            out.takeDisplayMask(column.displayFormat.isEmpty() ? field->displayFormat() : column.displayFormat);
        const bool byDisplay = checkShowsText(column) || column.kind == GridColumn::Kind::PickList;
        const QString format = field ? (column.displayFormat.isEmpty() ? field->displayFormat() : column.displayFormat)
                                     : QString();
        table.columns << out;
        sources << Source{logical, column, field, byDisplay, format};
    }

    for (int row = 0; row < shown->rowCount(); ++row) {
        QVariantList values;
        values.reserve(sources.size());
        for (int c = 0; c < sources.size(); ++c) {
            const Source& s = sources[c];
            const QModelIndex at = shown->index(row, s.logical);
            // A column without a field still gets an empty value, so the values after it stay
            // under their captions.
            if (!s.field) {
                values << QVariant();
                continue;
            }
            if (s.byDisplay) {
                const QString text = shown->data(at, Qt::DisplayRole).toString();
                values << (text.isEmpty() ? QVariant() : QVariant(text));
                continue;
            }
            // Reads the field's value and not the display text, so that numbers and dates reach
            // the file with their type. Only a Text column that has a value goes back to the
            // display text.
            const QVariant value = shown->data(at, QueryTableModel::FieldValueRole);
            if (table.columns[c].kind == Kind::Text && !value.isNull())
                // a text field as the cell shows it; a memo keeps its lines
                values << shown->data(at, Qt::DisplayRole);
            else
                values << ExportTable::cellValue(table.columns[c].kind, value);
        }
        table.rows << values;
    }

    // a date-time column whose format shows no time, or none of whose rows has one, is a date column
    for (int c = 0; c < table.columns.size(); ++c) {
        if (table.columns[c].kind != Kind::DateTime)
            continue;
        // Only an hour letter in the format counts as a time: "dd/MM/yyyy" makes the column a
        // date, "dd/MM/yyyy HH:mm" keeps it a date-time. Without a format the rows decide, and a
        // single value at 08:30 keeps the time for the whole column; with no rows at all it
        // becomes a date.
        const QString& format = sources[c].format;
        bool timeShown = !format.isEmpty() && (format.contains(u'h') || format.contains(u'H'));
        if (format.isEmpty())
            timeShown = std::any_of(table.rows.cbegin(), table.rows.cend(), [c](const QVariantList& r) {
                return r[c].typeId() == QMetaType::QDateTime && r[c].toDateTime().time() != QTime(0, 0);
            });
        if (timeShown)
            continue;
        // The values must be converted along with the kind, because the writer applies its date
        // format in a Date column only to values that hold a QDate.
        table.columns[c].kind = Kind::Date;
        for (QVariantList& r : table.rows)
            r[c] = ExportTable::cellValue(Kind::Date, r[c]);
    }
    return table;
}

QString SpreadsheetExport::suggestedBaseName(const QString& title, const QDate& day)
{
    QString name = title.simplified();
    // what no file system of the plant's workstations takes in a name
    static const QRegularExpression refused(QStringLiteral(R"([\\/:*?"<>|\x00-\x1F])"));
    // Each refused character becomes a space and simplified() then merges the spaces: "Lote: A/B."
    // ends as "Lote A B", followed by the day, as in "Lote A B 2024-05-07". A title with nothing
    // left gets a general name.
    name.replace(refused, QStringLiteral(" "));
    name = name.simplified();
    while (name.endsWith(u'.'))
        name.chop(1);
    if (name.isEmpty())
        name = tr("Exportação");
    return name + u' ' + day.toString(QStringLiteral("yyyy-MM-dd"));
}

bool SpreadsheetExport::exportTable(QWidget* parent, const ExportTable& table)
{
    SafeFileDialog dialog(parent, tr("Exportar para planilha"), purpose());
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QString xlsx = tr("Planilha do Excel (*.xlsx)");
    const QString csv = tr("Texto separado por ponto e vírgula (*.csv)");
    dialog.setNameFilters({xlsx, csv});
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    // the suffix follows the type the user picks, as the name typed keeps its own
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, csv](const QString& filter) {
        dialog.setDefaultSuffix(filter == csv ? QStringLiteral("csv") : QStringLiteral("xlsx"));
    });
    dialog.selectFile(suggestedBaseName(table.title, QDate::currentDate()) + QStringLiteral(".xlsx"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;

    const QString fileName = dialog.selectedFiles().constFirst();
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    // The suffix of the chosen name wins over the selected type; the type decides only when the
    // suffix is neither csv nor xlsx. "dados.csv" is written as CSV even under the Excel type, and
    // "dados.txt" follows the type.
    const SpreadsheetWriter::Format format =
        suffix == QLatin1String("csv") || (suffix != QLatin1String("xlsx") && dialog.selectedNameFilter() == csv)
            ? SpreadsheetWriter::Format::Csv
            : SpreadsheetWriter::Format::Xlsx;
    try {
        // busy is destroyed when the try block is left, which is before the handler runs, so it no
        // longer exists while the message box is open.
        const BusyCursor busy;
        SpreadsheetWriter::write(table, fileName, format);
    } catch (const std::exception& e) {
        // The writer builds its messages with toStdString(), which gives UTF-8, so the accents
        // survive this conversion.
        MessageService::error(parent, QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

bool SpreadsheetExport::exportGrid(QWidget* parent, const DBGrid& grid, const QString& title)
{
    return exportTable(parent, tableOfGrid(grid, title));
}

} // namespace widgets
