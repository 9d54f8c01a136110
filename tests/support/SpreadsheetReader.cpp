/*
 * Runs outside programs on a spreadsheet and turns what they print or write into plain Qt lists.
 * readXlsx() passes a workbook through a Python script and decodes its JSON; libreOfficeShown()
 * has LibreOffice convert a copy of the file to CSV inside a temporary folder and splits the
 * result with parseCsv(). Both block until the program ends or a time limit passes, and hand
 * failures back as text in the result. answerExportDialog() stands apart: it arms a driver that
 * fills in the export dialog once it is up.
 */
#include "SpreadsheetReader.h"

#include "ModalDriver.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Values travel as strings, so that JSON does not reshape a number: a float goes through repr, a
// date through isoformat, and an empty cell stays null. Only the first worksheet is read.
const char* const kReadScript = R"(
import json, sys, datetime
import openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
rows = []
for row in ws.iter_rows():
    cells = []
    for c in row:
        v = c.value
        if isinstance(v, (datetime.datetime, datetime.date)):
            v = v.isoformat()
        elif v is not None:
            v = str(v) if not isinstance(v, float) else repr(v)
        cells.append({"v": v, "t": c.data_type, "f": c.number_format})
    rows.append(cells)
widths = {k: d.width for k, d in ws.column_dimensions.items() if d.width}
print(json.dumps({"name": ws.title, "rows": rows, "widths": widths, "frozen": ws.freeze_panes}))
)";

} // namespace

XlsxSheet readXlsx(const QString& fileName)
{
    XlsxSheet sheet;
    QProcess python;
    // Debian's interpreter, where python3-openpyxl is installed (a user's own python may lack it)
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kReadScript), fileName});
    // A program that never started also ends up here, with nothing on its error stream; the fixed
    // prefix keeps the error from being empty, which would mean success.
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        sheet.error = QStringLiteral("openpyxl: ") + QString::fromUtf8(python.readAllStandardError());
        python.kill();
        return sheet;
    }
    const QJsonObject root = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    sheet.name = root.value(QStringLiteral("name")).toString();
    // A pane frozen at A2 has just row 1 above it and no column to its left; any other freeze does
    // not count as a frozen header.
    sheet.frozenHeader = root.value(QStringLiteral("frozen")).toString() == QLatin1String("A2");
    const QJsonObject widths = root.value(QStringLiteral("widths")).toObject();
    for (auto it = widths.begin(); it != widths.end(); ++it)
        sheet.widths.insert(it.key(), it.value().toDouble());
    for (const QJsonValue& r : root.value(QStringLiteral("rows")).toArray()) {
        QList<XlsxCell> cells;
        for (const QJsonValue& c : r.toArray()) {
            const QJsonObject o = c.toObject();
            XlsxCell cell;
            // Null marks a cell without a value; a cell holding an empty text has the same value
            // string but is not empty.
            cell.empty = o.value(QStringLiteral("v")).isNull();
            cell.value = o.value(QStringLiteral("v")).toString();
            cell.type = o.value(QStringLiteral("t")).toString();
            cell.format = o.value(QStringLiteral("f")).toString();
            cells << cell;
        }
        sheet.rows << cells;
    }
    return sheet;
}

// Goes through the text once, with inQuotes telling whether separators and line breaks are data.
// With ';' the text "a";"b""c";d gives one row of a, b"c and d. A blank line gives a row with one
// empty field.
QList<QStringList> parseCsv(const QString& text, QChar separator)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool inQuotes = false;
    // Whether the current row has begun, even if its field is still empty: a final a; without a
    // line break must still give two fields.
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (inQuotes) {
            if (ch == u'"') {
                // A doubled quote stands for one quote and both are consumed; a single one closes
                // the quoted part.
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field += ch;
            }
            continue;
        }
        if (ch == u'"') {
            inQuotes = true;
            any = true;
        } else if (ch == separator) {
            row << field;
            field.clear();
            any = true;
        } else if (ch == u'\r' || ch == u'\n') {
            // CR LF counts as one line end; otherwise each pair would add a blank row.
            if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            row << field;
            rows << row;
            row.clear();
            field.clear();
            any = false;
        } else {
            field += ch;
            any = true;
        }
    }
    // The last row may lack a line break. After a closing line break nothing is pending, so no
    // extra row appears.
    if (any || !field.isEmpty()) {
        row << field;
        rows << row;
    }
    return rows;
}

// A language other than the two tested for gets the en-US locale, though its number is still
// passed on when a CSV file is read.
QList<QStringList> libreOfficeShown(const QString& fileName, int csvLanguage)
{
    QTemporaryDir work;
    if (!work.isValid())
        return {{QStringLiteral("no temporary folder")}};
    const QString profile = QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString();
    // the person's locale: numbers and dates are shown as a user of that language sees them
    const QString locale = csvLanguage == 1046   ? QStringLiteral("pt-BR")
                           : csvLanguage == 3082 ? QStringLiteral("es-ES")
                                                 : QStringLiteral("en-US");
    // The folder has to exist before the settings file can be opened in it, and the file must be
    // written before LibreOffice starts on this profile.
    QDir().mkpath(work.filePath(QStringLiteral("profile/user")));
    QFile settings(work.filePath(QStringLiteral("profile/user/registrymodifications.xcu")));
    if (!settings.open(QIODevice::WriteOnly))
        return {{QStringLiteral("cannot write the profile")}};
    settings.write(QStringLiteral(
                       R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale" oor:op="fuse"><value>%1</value></prop></item>
</oor:items>
)")
                       .arg(locale)
                       .toUtf8());
    settings.close();
    const QString out = work.filePath(QStringLiteral("out"));
    // the file goes in under a name of its own: the converter names its output after the input
    const QString input = work.filePath(QStringLiteral("input.") + QFileInfo(fileName).suffix());
    if (!QFile::copy(fileName, input))
        return {{QStringLiteral("cannot copy ") + fileName}};
    QStringList args{QStringLiteral("-env:UserInstallation=") + profile,
                     QStringLiteral("--headless"),
                     QStringLiteral("--norestore"),
                     QStringLiteral("--nolockcheck"),
                     // ';' between fields, '"' around texts, UTF-8, every cell as shown
                     QStringLiteral("--convert-to"),
                     QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76,1,,0,true,true,true"),
                     QStringLiteral("--outdir"),
                     out};
    // Only a CSV input needs telling how to be read; a workbook carries its own types and formats.
    if (input.endsWith(QLatin1String(".csv")))
        args << QStringLiteral("--infilter=CSV:59,34,76,1,,%1").arg(csvLanguage);
    args << input;
    QProcess office;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), work.path());
    env.remove(QStringLiteral("DISPLAY"));
    office.setProcessEnvironment(env);
    office.setProcessChannelMode(QProcess::MergedChannels);
    office.start(QStringLiteral("soffice"), args);
    if (!office.waitForFinished(180000)) {
        office.kill();
        // Waits for the killed process to be gone before the temporary folder it works in is
        // removed.
        office.waitForFinished();
        return {{QStringLiteral("LibreOffice did not finish")}};
    }
    // Success is judged by the converted file, not by the exit code. Its name follows from the
    // copy being called input, and the program's merged output explains a missing file.
    QFile converted(QDir(out).filePath(QStringLiteral("input.csv")));
    if (!converted.open(QIODevice::ReadOnly))
        return {{QStringLiteral("LibreOffice wrote nothing: ") + QString::fromUtf8(office.readAll())}};
    QString text = QString::fromUtf8(converted.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return parseCsv(text, u';');
}

// The pointers are captured as they are and written when the dialog appears, so their targets must
// live until then. A failed check leaves only the lambda; the driver then closes the dialog.
QPointer<QTimer> answerExportDialog(const QString& base, bool csv, QString* proposed, QStringList* fileTypes)
{
    return testkit::ModalDriver::onModal<QFileDialog>({}, [=](QFileDialog& d) {
        QCOMPARE(d.objectName(), QStringLiteral("ExportDialog"));
        // the module's dialog that never opens nor shows the database's files
        QVERIFY(d.inherits("widgets::SafeFileDialog"));
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        // Read before the name is overwritten below.
        if (proposed)
            *proposed = name->text();
        if (fileTypes)
            *fileTypes = d.nameFilters();
        // Relies on the workbook type being first in the dialog's list and the CSV type second.
        d.selectNameFilter(d.nameFilters().value(csv ? 1 : 0));
        // Choosing the filter from code does not announce it as a user's click would, so the
        // signal is sent by hand for whatever listens to it.
        emit d.filterSelected(d.selectedNameFilter());
        name->setText(base);
        // accept() is protected in QFileDialog but public in QDialog; being virtual, the call
        // through the base still runs the file dialog's own version.
        static_cast<QDialog&>(d).accept();
    });
}
