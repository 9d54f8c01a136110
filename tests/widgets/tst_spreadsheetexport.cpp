// "Exporta" of a grid on both backends: the rows as the grid shows them (visible columns in their
// order on screen, the grid's filter and sort) saved through the module's file dialog to .xlsx and
// .csv, and read back by other programs: openpyxl for the workbook's cells (text cells for the
// identifiers, numbers, dates, the sheet's name, fitted widths) and LibreOffice for what a person
// sees of both files (every DIA number as it is, zeros kept, no exponent).
#include "MessageAnswers.h"
#include "ModalDriver.h"
#include "SpreadsheetReader.h"
#include "TestDb.h"

#include "widgets/DBGrid.h"
#include "widgets/DataSource.h"
#include "widgets/SafeFileDialog.h"
#include "widgets/SpreadsheetExport.h"
#include "widgets/SpreadsheetWriter.h"

#include "db/Field.h"
#include "db/SqlParams.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace widgets;
using testkit::ModalDriver;

namespace {

// One row of the fixture, in plain C types so that the table below can be constant. Dates are ISO
// text and sexo is the one-letter stored value, not the word the grid shows for it.
struct DiaRow {
    const char* dia;
    qint64 gta;
    double peso;
    int qtde;
    const char* nascimento;
    const char* sexo;
    const char* obs;
};

// Identifiers with leading zeros and of 15 to 20 digits, texts that a spreadsheet would take for a
// number or a formula, the separator, quotes and a line break inside a text.
const DiaRow kRows[] = {
    {"000123456789012", 1234567890123, 1234.5, 3, "2024-03-01", "M", "Sem \"motivo\"; ver GTA"},
    {"982000123456789", 42, 0.25, 10, "2023-12-31", "F", "=1+1"},
    {"07601234567890123456", 7, 310, 1, "2022-01-15", "M", "linha 1\nlinha 2"},
    {"105000000000001", 5, 99.9, 2, "2021-06-30", "F", "0012"},
};

// Fills TX_DIA from kRows once for the whole run. The tests use kRows again as the expected
// values, so a change there moves both sides; kShown must then be worked out again by hand.
void createDias(db::Connection& c)
{
    // The id and the GTA number need 64 bits: 1234567890123 doesn't fit in 32. SQLite's INTEGER
    // already holds that, elsewhere the column has to be BIGINT.
    const bool sqlite = TestDb::backend() == QLatin1String("sqlite");
    c.executeNative(QStringLiteral("CREATE TABLE TX_DIA (ID_DIA %1 PRIMARY KEY, NUMERO_DIA VARCHAR(20),"
                                   " NUMERO_GTA %1, PESO NUMERIC(10,2), QTDE INTEGER, DATA_NASCIMENTO %2,"
                                   " SEXO VARCHAR(1), OBS VARCHAR(200))")
                        .arg(sqlite ? QStringLiteral("INTEGER") : QStringLiteral("BIGINT"),
                             sqlite ? QStringLiteral("DATE") : QStringLiteral("TIMESTAMP(0)")));
    // The values go in as parameters, so the quotes, the semicolon and the line break of OBS need
    // no escaping here.
    const QString ins = QStringLiteral(
        "INSERT INTO TX_DIA (ID_DIA, NUMERO_DIA, NUMERO_GTA, PESO, QTDE, DATA_NASCIMENTO, SEXO, OBS)"
        " VALUES (:ID_DIA, :NUMERO_DIA, :NUMERO_GTA, :PESO, :QTDE, :DATA_NASCIMENTO, :SEXO, :OBS)");
    // Incremented before use, so kRows[0] gets ID_DIA 1 and kRows[3] gets 4; ordering by ID_DIA
    // gives back the order of kRows.
    qint64 id = 0;
    for (const DiaRow& r : kRows) {
        db::Params p;
        p.setInteger("ID_DIA", ++id).setText("NUMERO_DIA", QString::fromLatin1(r.dia)).setInteger("NUMERO_GTA", r.gta)
            .setFloat("PESO", r.peso).setInteger("QTDE", r.qtde)
            .setDateTime("DATA_NASCIMENTO", QDateTime(QDate::fromString(QString::fromLatin1(r.nascimento), Qt::ISODate),
                                                      QTime(0, 0)))
            .setText("SEXO", QString::fromLatin1(r.sexo)).setText("OBS", QString::fromUtf8(r.obs));
        c.execute(ins, p);
    }
}

// A window with a grid over TX_DIA, as a screen of the program would have it. The window is
// declared first because members are built in that order and the other three take it as parent;
// likewise dias comes before ds, which is built on it.
struct Screen {
    QWidget window;
    db::Query* dias;
    DataSource* ds;
    DBGrid* grid;

    explicit Screen(db::Connection& c)
        : dias(new db::Query(&c, &window))
        , ds(new DataSource(dias, &window))
        , grid(new DBGrid(&window))
    {
        // The order by ID_DIA differs from the order arrange() asks for, so an export that ignored
        // the grid's sort would give rows 0, 1, 3 instead of 0, 3, 1.
        dias->setSql(QStringLiteral("select ID_DIA, NUMERO_DIA, NUMERO_GTA, PESO, QTDE, DATA_NASCIMENTO, SEXO, OBS"
                                    " from TX_DIA order by ID_DIA"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        grid->setDataSource(ds);
        // The hidden column is still column 0 of the grid, so the numbers used in arrange() count
        // it: 2 is the GTA, 3 the weight, 5 the birth date. It must not reach the exported table.
        GridColumn id = GridColumn::text(QStringLiteral("ID_DIA"), QStringLiteral("Id"));
        id.visible = false;
        GridColumn peso = GridColumn::text(QStringLiteral("PESO"), QStringLiteral("Peso"));
        // This mask is checked twice later: as two decimals in the exported column and, letter for
        // letter, as the number format of the workbook's cells.
        peso.displayFormat = QStringLiteral("#,##0.00");
        GridColumn sexo = GridColumn::text(QStringLiteral("SEXO"), QStringLiteral("Sexo"));
        // The database holds M and F while the grid shows Macho and Fêmea; the export has to carry
        // the shown word.
        sexo.kind = GridColumn::Kind::PickList;
        sexo.pickItems = {QStringLiteral("Macho"), QStringLiteral("Fêmea")};
        sexo.pickValues = {QStringLiteral("M"), QStringLiteral("F")};
        grid->setColumns({id, GridColumn::text(QStringLiteral("NUMERO_DIA"), QStringLiteral("Número DIA"), 140),
                          GridColumn::text(QStringLiteral("NUMERO_GTA"), QStringLiteral("GTA")), peso,
                          GridColumn::text(QStringLiteral("QTDE"), QStringLiteral("Qtde")),
                          GridColumn::text(QStringLiteral("DATA_NASCIMENTO"), QStringLiteral("Nascimento")), sexo,
                          GridColumn::text(QStringLiteral("OBS"), QStringLiteral("Observação"))});
        grid->setOwnSorting(true);
        grid->setOwnFiltering(true);
        dias->open();
        window.resize(900, 300);
        window.show();
    }

    // What the user did to the grid: "GTA" moved before "Número DIA", the DIA of 2022 filtered
    // out, the rows sorted by weight, heaviest first.
    void arrange()
    {
        QHeaderView* header = grid->horizontalHeader();
        // moveSection() takes positions on screen, while 1 and 2 are column numbers, hence the
        // visualIndex() calls. Afterwards the order on screen is 0, 2, 1, 3 and so on, but the
        // column numbers stay the same, so the two calls below are not affected by the move.
        header->moveSection(header->visualIndex(2), header->visualIndex(1));
        // The list holds the dates to keep, written as the grid shows them. 15/01/2022 is absent,
        // so the row weighing 310 drops out; it would otherwise come second.
        grid->setColumnFilter(5, {QStringLiteral("01/03/2024"), QStringLiteral("31/12/2023"), QStringLiteral("30/06/2021")});
        // The weights left are 1234.5, 99.9 and 0.25, which gives the rows 0, 3, 1 of kRows listed
        // in kShown.
        grid->sortByColumn(3, Qt::DescendingOrder);
    }
};

// The rows left by arrange(), in their order: by weight, heaviest first, without the DIA of 2022.
const QList<int> kShown = {0, 3, 1};

// Saves through the dialog: the type picked among the filters, the name typed without a suffix.
QString exportThroughDialog(QWidget* parent, const ExportTable& table, const QString& base, bool csv,
                            QString* proposed = nullptr, QStringList* filters = nullptr)
{
    // The answer has to be prepared before the export starts, because the dialog opens inside
    // exportTable() and holds it until answered. The two optional pointers are for what the dialog
    // offered, so read them only after this function returns.
    answerExportDialog(base, csv, proposed, filters);
    // A refused or failed export gives an empty name, which the caller checks before it looks for
    // a file.
    if (!SpreadsheetExport::exportTable(parent, table))
        return {};
    // The suffix is put on here by the test, not read from the dialog, so finding the file under
    // this name proves that the export added it by itself.
    return base + (csv ? QStringLiteral(".csv") : QStringLiteral(".xlsx"));
}

} // namespace

// The tests share one database and one temporary folder. They only read the table filled in
// initTestCase() and write to file names of their own, so they don't depend on their order. A slot
// ending in _data supplies the rows for the slot of the same name.
class tst_SpreadsheetExport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // the Portuguese host: decimal comma, dates day first
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // A failure here stops the run, since Qt Test doesn't go on to the test functions when
        // initTestCase() fails.
        QVERIFY(m_dir.isValid());
        createDias(m_db.db());
    }

    // Checks the table taken from the grid before any file exists, so a wrong order, filter or
    // column type shows up here, apart from errors of the writers.
    void tableOfGridIsTheRowsAsShown()
    {
        Screen s(m_db.db());
        // This must come before tableOfGrid(), which takes the grid as it stands at that moment.
        s.arrange();
        const ExportTable t = SpreadsheetExport::tableOfGrid(*s.grid, QStringLiteral("Registro de DIAs"));
        QStringList captions;
        for (const ExportColumn& c : t.columns)
            captions << c.caption;
        // Seven captions for eight grid columns: Id is hidden, and GTA comes first because
        // arrange() moved it.
        QCOMPARE(captions, (QStringList{QStringLiteral("GTA"), QStringLiteral("Número DIA"), QStringLiteral("Peso"),
                                        QStringLiteral("Qtde"), QStringLiteral("Nascimento"), QStringLiteral("Sexo"),
                                        QStringLiteral("Observação")}));
        using K = ExportColumn::Kind;
        QList<K> kinds;
        for (const ExportColumn& c : t.columns)
            kinds << c.kind;
        // The GTA is an integer in the database but is expected as an identifier, so it will be
        // written as text. The birth date was stored with a midnight time and must come out as a
        // plain date.
        QCOMPARE(kinds, (QList<K>{K::Identifier, K::Identifier, K::Number, K::Integer, K::Date, K::Text, K::Text}));
        QCOMPARE(t.columns[2].decimals, 2);
        // Compared before the loop, which indexes t.rows by the positions of kShown.
        QCOMPARE(t.rows.size(), kShown.size());
        for (int i = 0; i < kShown.size(); ++i) {
            const DiaRow& r = kRows[kShown[i]];
            // The variant must hold a string: comparing it with a string variant also checks the
            // type, not only the digits.
            QCOMPARE(t.rows[i][0], QVariant(QString::number(r.gta)));
            QCOMPARE(t.rows[i][1], QVariant(QString::fromLatin1(r.dia)));
            QCOMPARE(t.rows[i][2].toDouble(), r.peso);
            QCOMPARE(t.rows[i][3], QVariant(qlonglong(r.qtde)));
            QCOMPARE(t.rows[i][4], QVariant(QDate::fromString(QString::fromLatin1(r.nascimento), Qt::ISODate)));
            QCOMPARE(t.rows[i][5].toString(), QString::fromUtf8(*r.sexo == 'M' ? "Macho" : "Fêmea"));
        }
    }

    void filesReadBackByOtherPrograms_data()
    {
        QTest::addColumn<bool>("csv");
        QTest::newRow("xlsx") << false;
        QTest::newRow("csv") << true;
    }
    // Runs once for each format: export through the dialog, check what is particular to the
    // format, then check what LibreOffice shows for either file.
    void filesReadBackByOtherPrograms()
    {
        QFETCH(bool, csv);
        Screen s(m_db.db());
        s.arrange();
        const ExportTable t = SpreadsheetExport::tableOfGrid(*s.grid, QStringLiteral("Registro de DIAs"));
        QString proposed;
        QStringList filters;
        // The format flag is part of the base name, so the two runs don't write to the same name.
        const QString file = exportThroughDialog(&s.window, t, m_dir.filePath(QStringLiteral("dias_%1").arg(csv)), csv,
                                                 &proposed, &filters);
        QVERIFY(!file.isEmpty());
        // The proposed name is the table's title, a space, today's ISO date and .xlsx, in the CSV
        // run too, where the other type is picked afterwards.
        QCOMPARE(proposed, QStringLiteral("Registro de DIAs ") + QDate::currentDate().toString(Qt::ISODate)
                               + QStringLiteral(".xlsx"));
        QCOMPARE(filters, (QStringList{QStringLiteral("Planilha do Excel (*.xlsx)"),
                                       QStringLiteral("Texto separado por ponto e vírgula (*.csv)")}));
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));

        if (csv) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            // The file starts with the three bytes of the UTF-8 mark, by which spreadsheet
            // programs recognise the encoding of the accented letters.
            QVERIFY(bytes.startsWith("\xEF\xBB\xBF" "GTA;"));
            // Drops the mark and splits at line feeds, which leaves the carriage return at the end
            // of a line. The text with a line break inside belongs to the filtered row, so index 1
            // is the whole first data row.
            const QList<QByteArray> lines = bytes.mid(3).split('\n');
            QVERIFY(lines[0].endsWith('\r'));
            // The DIA becomes the formula ="000123456789012", and is then quoted as a CSV field
            // with its quotes doubled. The weight 1234.5 becomes 1234,50 with no thousands
            // separator, and the remark is quoted because it holds quotes and a semicolon.
            QCOMPARE(lines[1], QByteArray("\"=\"\"1234567890123\"\"\";\"=\"\"000123456789012\"\"\";1234,50;3;"
                                          "01/03/2024;Macho;\"Sem \"\"motivo\"\"; ver GTA\"\r"));
        } else {
            const XlsxSheet sheet = readXlsx(file);
            QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
            QCOMPARE(sheet.name, QStringLiteral("Registro de DIAs"));
            QVERIFY(sheet.frozenHeader);
            // One more than the rows shown, for the header; that is why the loop reads
            // sheet.rows[i + 1].
            QCOMPARE(sheet.rows.size(), kShown.size() + 1);
            QCOMPARE(sheet.rows[0][1].value, QStringLiteral("Número DIA"));
            for (int i = 0; i < kShown.size(); ++i) {
                const DiaRow& r = kRows[kShown[i]];
                const QList<XlsxCell>& row = sheet.rows[i + 1];
                // Type s is a text cell. As numbers, long identifiers would lose their leading
                // zeros, and digits beyond the fifteenth.
                QCOMPARE(row[0].type, QStringLiteral("s"));
                QCOMPARE(row[0].value, QString::number(r.gta));
                QCOMPARE(row[1].type, QStringLiteral("s"));
                QCOMPARE(row[1].value, QString::fromLatin1(r.dia));
                // The format @ marks the cell as text, so it stays text when someone edits it in
                // the spreadsheet.
                QCOMPARE(row[1].format, QStringLiteral("@"));
                QCOMPARE(row[2].type, QStringLiteral("n"));
                // The cell keeps the full number; the two decimals belong to its format only.
                QCOMPARE(row[2].value.toDouble(), r.peso);
                QCOMPARE(row[2].format, QStringLiteral("#,##0.00"));
                QCOMPARE(row[3].type, QStringLiteral("n"));
                QCOMPARE(row[4].type, QStringLiteral("d"));
                // The first ten characters are the date in ISO form; a time after it is cut off.
                QCOMPARE(row[4].value.left(10), QString::fromLatin1(r.nascimento));
                QCOMPARE(row[4].format, QStringLiteral("dd/mm/yyyy"));
                QCOMPARE(row[6].type, QStringLiteral("s"));
                // Among these are =1+1, which must be stored as text and not as a formula, and
                // 0012, which must keep its zeros.
                QCOMPARE(row[6].value, QString::fromUtf8(r.obs));
            }
            // the widest DIA number shown (15 digits) fits its column
            QVERIFY2(sheet.widths.value(QStringLiteral("B")) >= 15, qPrintable(QString::number(sheet.widths.value("B"))));
            // The longest GTA shown has 13 digits against the 15 of a DIA, so a width fitted to
            // the content is smaller in A than in B.
            QVERIFY(sheet.widths.value(QStringLiteral("A")) < sheet.widths.value(QStringLiteral("B")));
        }

        // what a person sees
        const QList<QStringList> shown = libreOfficeShown(file, 1046);
        QCOMPARE(shown.size(), kShown.size() + 1);
        QCOMPARE(shown[0].value(1), QStringLiteral("Número DIA"));
        // For the first row the weight shows as 1.234,50 in the workbook and 1234,5 from the CSV,
        // since the second decimal is lost when the field is read as a number. Its date shows as
        // 01/03/2024 and 01/03/24.
        for (int i = 0; i < kShown.size(); ++i) {
            const DiaRow& r = kRows[kShown[i]];
            const QStringList& row = shown[i + 1];
            QCOMPARE(row.value(0), QString::number(r.gta));
            // In the CSV this field is a formula, so what is compared here is its result: the bare
            // digits, without the equals sign and quotes.
            QCOMPARE(row.value(1), QString::fromLatin1(r.dia));
            // a date: the workbook's own format, or a Brazilian's short date for the CSV
            QCOMPARE(row.value(4), QDate::fromString(QString::fromLatin1(r.nascimento), Qt::ISODate)
                                       .toString(csv ? QStringLiteral("dd/MM/yy") : QStringLiteral("dd/MM/yyyy")));
            // a number: the grid's mask in the workbook, the general format of a number read from CSV
            QCOMPARE(row.value(2), csv ? QString::number(r.peso).replace(u'.', u',') : QLocale().toString(r.peso, 'f', 2));
            QCOMPARE(row.value(6), QString::fromUtf8(r.obs));
            // E+ would mean that a long number was read as a number and shown with an exponent.
            for (const QString& cell : row)
                QVERIFY2(!cell.contains(QLatin1String("E+")), qPrintable(cell));
        }
    }

    void csvFields_data()
    {
        using K = ExportColumn::Kind;
        // The kind travels as an int and is cast back in csvFields(). Decimals are given for the
        // Number row only; the others pass -1.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("field");
        // In two steps: 00123 becomes ="00123", then the field is put in quotes with the inner
        // ones doubled.
        QTest::newRow("identifier with zeros") << int(K::Identifier) << -1 << QVariant(QStringLiteral("00123"))
                                               << QStringLiteral("\"=\"\"00123\"\"\"");
        QTest::newRow("plain text") << int(K::Text) << -1 << QVariant(QStringLiteral("Fazenda Boa Vista"))
                                    << QStringLiteral("Fazenda Boa Vista");
        // A column of kind Text gets the same protection when its value looks like a number; plain
        // words, as in the row above, are left bare.
        QTest::newRow("text of digits") << int(K::Text) << -1 << QVariant(QStringLiteral("0012"))
                                        << QStringLiteral("\"=\"\"0012\"\"\"");
        QTest::newRow("text like a date") << int(K::Text) << -1 << QVariant(QStringLiteral("1/2"))
                                          << QStringLiteral("\"=\"\"1/2\"\"\"");
        // The quotes around x are doubled twice, once inside the formula's string and once for the
        // CSV field, so each becomes four.
        QTest::newRow("formula stays text") << int(K::Text) << -1 << QVariant(QStringLiteral("=HYPERLINK(\"x\")"))
                                            << QStringLiteral("\"=\"\"=HYPERLINK(\"\"\"\"x\"\"\"\")\"\"\"");
        QTest::newRow("separator") << int(K::Text) << -1 << QVariant(QStringLiteral("a;b"))
                                   << QStringLiteral("\"a;b\"");
        // The line break stays a single line feed inside the quotes; it isn't turned into the
        // carriage return and line feed that end a row.
        QTest::newRow("line break") << int(K::Text) << -1 << QVariant(QStringLiteral("a\nb"))
                                    << QStringLiteral("\"a\nb\"");
        QTest::newRow("spaces kept") << int(K::Text) << -1 << QVariant(QStringLiteral(" a "))
                                     << QStringLiteral("\" a \"");
        QTest::newRow("number") << int(K::Number) << 2 << QVariant(1234567.5) << QStringLiteral("1234567,50");
        // A negative number begins with a sign but stays a bare number, without the protection
        // given to texts.
        QTest::newRow("integer") << int(K::Integer) << -1 << QVariant(qlonglong(-42)) << QStringLiteral("-42");
        QTest::newRow("date") << int(K::Date) << -1 << QVariant(QDate(2027, 1, 4)) << QStringLiteral("04/01/2027");
        // A null gives an empty field, without quotes or a formula around it.
        QTest::newRow("null") << int(K::Text) << -1 << QVariant() << QString();
    }
    void csvFields()
    {
        QFETCH(int, kind);
        QFETCH(int, decimals);
        QFETCH(QVariant, value);
        QFETCH(QString, field);
        ExportColumn c;
        c.kind = ExportColumn::Kind(kind);
        c.decimals = decimals;
        QCOMPARE(SpreadsheetWriter::csvField(c, value), field);
    }

    void sheetNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("kept") << QStringLiteral("Relação de DIA's") << QStringLiteral("Relação de DIA's");
        // Each refused character becomes one underscore, so ]*? gives three in a row; the spaces
        // stay.
        QTest::newRow("refused characters") << QStringLiteral("GTA 1/2: [x]*?") << QStringLiteral("GTA 1_2_ _x___");
        // The title has 36 characters and is cut after the 31st, in the middle of empresa.
        QTest::newRow("long") << QStringLiteral("Listagem Lotes Rastreados da empresa") << QStringLiteral("Listagem Lotes Rastreados da em");
        // Excel refuses an apostrophe only at the start or end of a sheet's name, which is why the
        // one in DIA's above is kept.
        QTest::newRow("apostrophes at the ends") << QStringLiteral("'Lotes'") << QStringLiteral("Lotes");
        QTest::newRow("empty") << QString() << QStringLiteral("Planilha");
    }
    void sheetNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QCOMPARE(SpreadsheetWriter::sheetName(title), name);
        // The limit Excel sets for a sheet's name, checked for every title and not only the long
        // one.
        QVERIFY(SpreadsheetWriter::sheetName(title).size() <= 31);
    }

    void aFailedWriteIsToldAndKeepsWhatWasThere_data()
    {
        QTest::addColumn<bool>("csv");
        QTest::newRow("xlsx") << false;
        QTest::newRow("csv") << true;
    }
    void aFailedWriteIsToldAndKeepsWhatWasThere()
    {
        QFETCH(bool, csv);
        ExportTable t;
        t.title = QStringLiteral("Lotes");
        t.columns << ExportColumn{QStringLiteral("DIA"), ExportColumn::Kind::Identifier};
        t.rows << QVariantList{QStringLiteral("001")};
        // a folder stands where the file would go: nothing can be written there
        const QString target = m_dir.filePath(csv ? QStringLiteral("pasta.csv") : QStringLiteral("pasta.xlsx"));
        // The inner folder makes the target a folder that isn't empty, and its presence is checked
        // after the failure to show that nothing was removed.
        QVERIFY(QDir().mkpath(target + QStringLiteral("/dentro")));
        const auto format = csv ? SpreadsheetWriter::Format::Csv : SpreadsheetWriter::Format::Xlsx;
        try {
            SpreadsheetWriter::write(t, target, format);
            // Reached only when write() returns without throwing, which would mean the failure
            // went unreported.
            QFAIL("written over a folder");
        } catch (const std::runtime_error& e) {
            // The message is for the user, so it must be in Portuguese and name the full path;
            // what() gives bytes, read here as UTF-8.
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Não foi possível gravar o arquivo ") + target),
                     e.what());
        }
        QVERIFY(QFileInfo(target + QStringLiteral("/dentro")).isDir());
        // and a file that was there is whole after a good write replaces it, never half written
        const QString file = m_dir.filePath(csv ? QStringLiteral("bom.csv") : QStringLiteral("bom.xlsx"));
        SpreadsheetWriter::write(t, file, format);
        t.rows << QVariantList{QStringLiteral("002")};
        // The second write goes to the same path with one more row, so the file must end up with
        // the header, 001 and 002, with nothing left over from the first.
        SpreadsheetWriter::write(t, file, format);
        const QList<QStringList> shown = libreOfficeShown(file);
        QCOMPARE(shown, (QList<QStringList>{{QStringLiteral("DIA")}, {QStringLiteral("001")}, {QStringLiteral("002")}}));
    }

private:
    // The connection lives as long as the test object, so it outlasts the Screen objects, which
    // are local to the tests and run their queries on it.
    TestDb m_db;
    // Deletes the folder and the exported files when the test object is destroyed.
    QTemporaryDir m_dir;
};

// Supplies main() with the QApplication that the windows and dialogs need. The moc file is
// included after it because the class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_MAIN(tst_SpreadsheetExport)
#include "tst_spreadsheetexport.moc"
