/*
 * Writes an ExportTable as a semicolon-separated CSV file or as an Excel workbook. Both paths
 * build the complete content first and then put it in place through QSaveFile, and both report
 * trouble through fail(), which throws. In CSV, where a cell has no type, texts that a spreadsheet
 * would convert are wrapped as formulas; in the workbook each cell gets its type and a number
 * format instead. shownText() is the common ground: it gives the text of a value for the column
 * widths, for text cells and for CSV values that do not fit their column.
 */
#include "SpreadsheetWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace widgets {

namespace {

using Kind = ExportColumn::Kind;

// The module's own date format; the workbook's codes spell it the same way.
const QString kDate = QStringLiteral("dd/MM/yyyy");
const QString kDateTime = QStringLiteral("dd/MM/yyyy HH:mm:ss");
const char* const kXlsxDate = "dd/mm/yyyy";
// In workbook codes mm means the month, except next to hours or seconds, where it means minutes;
// the first mm here is the month and the second the minutes.
const char* const kXlsxDateTime = "dd/mm/yyyy hh:mm:ss";

// Widths are characters of the workbook's default font; a memo column stops growing here.
constexpr double kMinWidth = 6;
constexpr double kMaxWidth = 60;

// Never returns, so the code after each call can rely on the condition that was just tested. The
// message is UTF-8, as SpreadsheetExport::exportTable() expects.
[[noreturn]] void fail(const QString& fileName, const QString& reason)
{
    throw std::runtime_error(SpreadsheetWriter::tr("Não foi possível gravar o arquivo %1: %2")
                                 .arg(QDir::toNativeSeparators(fileName), reason)
                                 .toStdString());
}

QString numberText(const ExportColumn& column, double value, bool grouped, const QLocale& locale)
{
    QLocale l = locale;
    l.setNumberOptions(grouped ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    if (column.decimals >= 0)
        return l.toString(value, 'f', column.decimals);
    return l.toString(value, 'f', QLocale::FloatingPointShortest);
}

// What a spreadsheet reading a CSV field would turn into something else than the text: a number,
// a date or time, a percentage, a formula (or what some spreadsheets take as one: + - @).
bool spreadsheetWouldConvert(const QString& text)
{
    // Matches texts made of digits and number, date or time punctuation with at least one digit,
    // such as "00123", "1/2", "12:30", "1e5", "(5)" and "10 %". "A12" does not match.
    static const QRegularExpression numberLike(QStringLiteral(R"(^\s*[-+(]?[\d.,/:\s]*\d[\d.,/:\s]*(e[-+]?\d+)?\)?\s*%?\s*$)"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    // These signs count whatever follows them, so "-abc" is kept as text too although it is no
    // number.
    if (first == u'=' || first == u'+' || first == u'-' || first == u'@')
        return true;
    return numberLike.match(text).hasMatch();
}

QString quoted(const QString& text)
{
    // Quotes inside are doubled, so that a reader does not take them for the end of the field: 5"
    // becomes "5""".
    QString q = text;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// A field quoted when RFC 4180 needs it (the separator, quotes, line breaks), or when spaces at
// its ends would be lost.
QString rfc4180(const QString& text)
{
    // The semicolon is tested, and not the comma, because it is the separator writeCsv() joins the
    // fields with.
    const bool must = text.contains(u';') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r')
                      || (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
    return must ? quoted(text) : text;
}

// A text that must stay text: a formula whose result is that text. Spreadsheets limit a text in
// a formula to 255 characters; a longer one starts with an apostrophe instead, which keeps it from
// being a formula.
QString keptAsText(const QString& text)
{
    // The identifier 00123 becomes ="00123" here. Because that holds quotes, rfc4180() then writes
    // it as "=""00123""", so this function must run before rfc4180() and not after it.
    if (text.size() > 255)
        return u'\'' + text;
    QString inner = text;
    inner.replace(u'"', QStringLiteral("\"\""));
    return QStringLiteral("=\"") + inner + u'"';
}

// Closes the workbook when an exception leaves writeXlsx() early. The result of the close is
// dropped here, so the normal path releases the pointer and closes the workbook itself to see the
// error.
struct WorkbookCloser {
    void operator()(lxw_workbook* w) const
    {
        if (w)
            workbook_close(w);
    }
};

} // namespace

// Formats a value only if its type is the one its column's kind calls for; any other value falls
// through to its plain toString(). Null gives an empty text. Numbers follow the default locale,
// with grouping if the column asks for it.
QString SpreadsheetWriter::shownText(const ExportColumn& column, const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (column.kind) {
    case Kind::Integer:
        if (value.typeId() == QMetaType::LongLong)
            return QString::number(value.toLongLong());
        break;
    case Kind::Number:
        if (value.typeId() == QMetaType::Double)
            return numberText(column, value.toDouble(), column.grouping, QLocale());
        break;
    case Kind::Date:
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString(kDate);
        break;
    case Kind::DateTime:
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(kDateTime);
        break;
    case Kind::Text:
    case Kind::Identifier:
        break;
    }
    return value.toString();
}

QString SpreadsheetWriter::csvField(const ExportColumn& column, const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (column.kind) {
    case Kind::Identifier:
        // Identifiers are wrapped without testing them, so that all the cells of the column are
        // treated alike, with or without letters.
        return rfc4180(keptAsText(value.toString()));
    case Kind::Text: {
        const QString text = value.toString();
        return rfc4180(spreadsheetWouldConvert(text) ? keptAsText(text) : text);
    }
    case Kind::Number:
        // the decimal separator the reader's spreadsheet expects; never grouped, which a reader
        // could take for decimals
        if (value.typeId() == QMetaType::Double)
            return rfc4180(numberText(column, value.toDouble(), false, QLocale()));
        break;
    case Kind::Date:
    case Kind::DateTime: {
        // day first where the language writes it so; elsewhere the one order no reader mistakes
        const bool dayFirst = QLocale().dateFormat(QLocale::ShortFormat).startsWith(u'd');
        if (column.kind == Kind::Date && value.typeId() == QMetaType::QDate)
            return value.toDate().toString(dayFirst ? kDate : QStringLiteral("yyyy-MM-dd"));
        if (column.kind == Kind::DateTime && value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(dayFirst ? kDateTime : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        break;
    }
    case Kind::Integer:
        break;
    }
    // a value that is not of its column's kind is written as the text it is
    const QString text = shownText(column, value);
    // Integers come through here as well. Only values that are strings are wrapped: the number -5
    // looks convertible but stays -5, so the spreadsheet can calculate with it, while the string
    // "-5" becomes a formula.
    return rfc4180(spreadsheetWouldConvert(text) && value.typeId() == QMetaType::QString ? keptAsText(text) : text);
}

// Keeps to Excel's rules for sheet names: at most 31 characters, none of the refused ones. "Lote
// 1/2: A" becomes "Lote 1_2_ A".
QString SpreadsheetWriter::sheetName(const QString& title)
{
    QString name = title.simplified();
    static const QRegularExpression refused(QStringLiteral(R"([\[\]:*?/\\])"));
    name.replace(refused, QStringLiteral("_"));
    // an apostrophe may not open or close the name
    while (name.startsWith(u'\''))
        name.remove(0, 1);
    // The cut comes before the closing apostrophes are removed, because the cut itself can leave
    // an apostrophe at the end.
    name = name.left(31);
    while (name.endsWith(u'\''))
        name.chop(1);
    name = name.trimmed();
    return name.isEmpty() ? tr("Planilha") : name;
}

// Gives one width per column, taken from its longest line of text, not from its longest value, so
// a memo of many short lines stays narrow. A caption of 4 characters over dates of 10 gives 10 + 1
// = 11; a caption of 1 alone gives 3 + 1 = 4, raised to 6.
QList<double> SpreadsheetWriter::fittedWidths(const ExportTable& table)
{
    QList<double> widths;
    for (int c = 0; c < table.columns.size(); ++c) {
        qsizetype widest = table.columns[c].caption.size() + 2; // room for the filter button
        for (const QVariantList& row : table.rows) {
            // A row may be shorter than the list of columns; the write functions treat the cells
            // it lacks as empty.
            if (c >= row.size())
                continue;
            const QString shown = shownText(table.columns[c], row[c]);
            for (const QString& line : shown.split(u'\n'))
                widest = std::max(widest, line.size());
        }
        widths << std::clamp(double(widest) + 1, kMinWidth, kMaxWidth);
    }
    return widths;
}

void SpreadsheetWriter::write(const ExportTable& table, const QString& fileName, Format format)
{
    if (format == Format::Xlsx)
        writeXlsx(table, fileName);
    else
        writeCsv(table, fileName);
}

void SpreadsheetWriter::writeCsv(const ExportTable& table, const QString& fileName)
{
    // The UTF-8 byte order mark lets spreadsheets recognise the encoding, without which accented
    // letters may be read in a local code page.
    QByteArray bytes("\xEF\xBB\xBF");
    const auto line = [&](const QStringList& fields) { bytes += fields.join(u';').toUtf8() + "\r\n"; };
    QStringList header;
    // Captions get the same protection as text values, as a caption such as "2024" would otherwise
    // be read as a number.
    for (const ExportColumn& c : table.columns)
        header << rfc4180(spreadsheetWouldConvert(c.caption) ? keptAsText(c.caption) : c.caption);
    line(header);
    for (const QVariantList& row : table.rows) {
        // row.value(c) gives an invalid QVariant past the end of a short row, which csvField()
        // turns into an empty field, so every line has as many fields as the header.
        QStringList fields;
        for (int c = 0; c < table.columns.size(); ++c)
            fields << csvField(table.columns[c], row.value(c));
        line(fields);
    }

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        fail(fileName, file.errorString());
    // commit() is reached only after all the bytes were taken. If either step fails, QSaveFile
    // drops its temporary file and the file that was there before stays.
    if (file.write(bytes) != bytes.size() || !file.commit())
        fail(fileName, file.errorString());
}

void SpreadsheetWriter::writeXlsx(const ExportTable& table, const QString& fileName)
{
    // The library writes the workbook under a name when it closes it; it is written aside and
    // then saved whole, so that a failure leaves the file the user had (or none).
    QTemporaryDir aside;
    // aside is declared before book, so on an exception the workbook is closed first, while the
    // folder it writes to still exists.
    if (!aside.isValid())
        fail(fileName, aside.errorString());
    const QByteArray asideName = QFile::encodeName(aside.filePath(QStringLiteral("export.xlsx")));
    const QByteArray tmpdir = QFile::encodeName(aside.path());
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    // The library's own temporary files go into the same folder and disappear with it.
    options.tmpdir = const_cast<char*>(tmpdir.constData());
    options.use_zip64 = LXW_FALSE;
    std::unique_ptr<lxw_workbook, WorkbookCloser> book(workbook_new_opt(asideName.constData(), &options));
    if (!book)
        fail(fileName, tr("a planilha não pôde ser criada"));

    const QByteArray sheetTitle = sheetName(table.title).toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(book.get(), sheetTitle.constData());
    if (!sheet)
        fail(fileName, tr("a planilha não pôde ser criada"));

    lxw_format* bold = workbook_add_format(book.get());
    format_set_bold(bold);
    lxw_format* text = workbook_add_format(book.get());
    format_set_num_format(text, "@");
    lxw_format* date = workbook_add_format(book.get());
    format_set_num_format(date, kXlsxDate);
    lxw_format* dateTime = workbook_add_format(book.get());
    format_set_num_format(dateTime, kXlsxDateTime);
    lxw_format* integer = workbook_add_format(book.get());
    format_set_num_format(integer, "0");
    // Holds one format per column under the same index as table.columns; columns of the same kind
    // share a format, except Number columns, whose codes can differ.
    QList<lxw_format*> numberFormats;
    QList<QByteArray> numberCodes; // the library keeps a pointer until the format is written
    for (const ExportColumn& c : table.columns) {
        lxw_format* f = nullptr;
        switch (c.kind) {
        case Kind::Text:
        case Kind::Identifier:
            f = text;
            break;
        case Kind::Integer:
            f = integer;
            break;
        case Kind::Date:
            f = date;
            break;
        case Kind::DateTime:
            f = dateTime;
            break;
        case Kind::Number: {
            // With grouping and 2 decimals the code is "#,##0.00", without grouping and with 0
            // decimals "0". Negative decimals give "General", which also drops the grouping.
            QByteArray code = c.grouping ? "#,##0" : "0";
            if (c.decimals > 0)
                code += '.' + QByteArray(c.decimals, '0');
            else if (c.decimals < 0)
                code = "General";
            numberCodes << code;
            f = workbook_add_format(book.get());
            format_set_num_format(f, numberCodes.last().constData());
            break;
        }
        }
        numberFormats << f;
    }

    lxw_error error = LXW_NO_ERROR;
    // Keeps the first error and lets the loops run on; the test after them reports it. One refused
    // cell, such as a text over the library's limit of 32767 characters, therefore fails the whole
    // export.
    const auto check = [&](lxw_error e) {
        if (e != LXW_NO_ERROR && error == LXW_NO_ERROR)
            error = e;
    };
    const QList<double> widths = fittedWidths(table);
    for (int c = 0; c < table.columns.size(); ++c) {
        // The format is set on the whole column too, so cells skipped below because they are empty
        // still have it when the user types into them.
        check(worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths[c], numberFormats[c]));
        check(worksheet_write_string(sheet, 0, lxw_col_t(c), table.columns[c].caption.toUtf8().constData(), bold));
    }
    for (int r = 0; r < table.rows.size(); ++r) {
        const QVariantList& row = table.rows[r];
        // Sheet rows count from 0 and row 0 holds the captions, so table row 0 goes to sheet row
        // 1.
        const lxw_row_t at = lxw_row_t(r + 1);
        for (int c = 0; c < table.columns.size(); ++c) {
            const QVariant v = row.value(c);
            if (v.isNull() || !v.isValid())
                continue;
            lxw_format* f = numberFormats[c];
            const lxw_col_t col = lxw_col_t(c);
            const Kind kind = table.columns[c].kind;
            if (kind == Kind::Text || kind == Kind::Identifier) {
                // a text cell: no digits of an identifier become a number
                check(worksheet_write_string(sheet, at, col, shownText(table.columns[c], v).toUtf8().constData(), f));
                continue;
            }
            // Chooses by the type of the value and not by the column's kind, so a string that
            // ended up in a number or date column is written as text instead of being forced into
            // a number.
            switch (v.typeId()) {
            case QMetaType::LongLong:
            case QMetaType::Int:
                check(worksheet_write_number(sheet, at, col, double(v.toLongLong()), f));
                break;
            case QMetaType::Double:
                check(worksheet_write_number(sheet, at, col, v.toDouble(), f));
                break;
            case QMetaType::QDate: {
                const QDate d = v.toDate();
                lxw_datetime when{d.year(), d.month(), d.day(), 0, 0, 0};
                check(worksheet_write_datetime(sheet, at, col, &when, f));
                break;
            }
            case QMetaType::QDateTime: {
                const QDateTime t = v.toDateTime();
                // The library takes seconds as a fraction: 5 s and 250 ms become 5.25. The cell
                // shows whole seconds, but its value keeps the rest.
                lxw_datetime when{t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                                  t.time().minute(), t.time().second() + t.time().msec() / 1000.0};
                check(worksheet_write_datetime(sheet, at, col, &when, f));
                break;
            }
            default:
                check(worksheet_write_string(sheet, at, col, v.toString().toUtf8().constData(), text));
                break;
            }
        }
    }
    worksheet_freeze_panes(sheet, 1, 0);
    // The last row is rows.size() and not one less, because the captions take row 0. Without
    // columns the last column would be -1, hence the test.
    if (!table.columns.isEmpty())
        check(worksheet_autofilter(sheet, 0, 0, lxw_row_t(table.rows.size()), lxw_col_t(table.columns.size() - 1)));
    // Has to be tested before the close. Throwing here makes book close the workbook in the
    // temporary folder, and the user's file has not been touched yet.
    if (error != LXW_NO_ERROR)
        fail(fileName, QString::fromUtf8(lxw_strerror(error)));

    // workbook_close() writes the file and frees the workbook, also when it fails, so book must
    // give up the pointer first or its deleter would close it a second time.
    const lxw_error closed = workbook_close(book.release());
    if (closed != LXW_NO_ERROR)
        fail(fileName, QString::fromUtf8(lxw_strerror(closed)));

    // The file can be read only now, since the library creates it during the close. decodeName()
    // undoes the encodeName() above.
    QFile written(QFile::decodeName(asideName));
    if (!written.open(QIODevice::ReadOnly))
        fail(fileName, written.errorString());
    const QByteArray bytes = written.readAll();
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        fail(fileName, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        fail(fileName, file.errorString());
}

} // namespace widgets
