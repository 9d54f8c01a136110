#pragma once
// Rows as a screen shows them, ready to be written to a spreadsheet file: the captions of the
// columns in the order shown, what kind of value each column holds, and the values. Identifiers
// (DIA, GTA and invoice numbers, ear tags, ids) are a kind of their own: digits that are never a
// quantity, written so that no spreadsheet turns them into a number or drops their zeros.

#include <QList>
#include <QString>
#include <QVariant>

namespace widgets {

struct ExportColumn {
    enum class Kind {
        Text,       // QString
        Identifier, // QString of the identifier as printed
        Integer,    // qlonglong
        Number,     // double
        Date,       // QDate
        DateTime,   // QDateTime
    };

    QString caption;
    Kind kind = Kind::Text;
    // Number: the decimals shown; -1 shows what the value has.
    int decimals = -1;
    // Number: thousands separators shown.
    bool grouping = false;

    // The decimals and grouping of a display mask of NumberFormat ("#,##0.00": two, grouped);
    // an empty mask leaves them.
    void takeDisplayMask(const QString& mask);
};

struct ExportTable {
    // The report or screen the rows come from: the sheet's name and the file's suggested name.
    QString title;
    QList<ExportColumn> columns;
    // One list of values per row, one value per column; a null QVariant is an empty cell.
    QList<QVariantList> rows;

    // The value of a column's kind for the cell (text for text and identifiers, whole and real
    // numbers, dates); null stays null. Used by those who fill a table from typed values.
    static QVariant cellValue(ExportColumn::Kind kind, const QVariant& value);
};

// Whether a field of the plant's tables holds an identifier by the host's naming of its columns:
// NUMERO_... (DIA, GTA, producer's invoice), ID_... and the ear tags (...BRINCO...).
bool isIdentifierField(const QString& fieldName);

} // namespace widgets
