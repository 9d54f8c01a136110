// "Exporta" on the traced-lots screens over the GTA screen's small plant, on both backends: the DIA
// report from its preview, the DIA register from its grid's menu and the lot list from its menu,
// each to .xlsx and .csv, read back by openpyxl (text cells for DIA and GTA numbers) and by
// LibreOffice (every DIA number shown as printed: zeros kept, no exponent, all 20 digits).

#include "tst_lotesdetalhe_support.h"

#include "SpreadsheetReader.h"

#include "lots/DiaRegister.h"
#include "printing/TF_Preview.h"
#include "widgets/DBTableView.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace detalhetest;
using namespace lots;

namespace {

// DIA numbers of the permit 900001 (GTA 123456) that a spreadsheet would spoil: leading zeros,
// fifteen digits, twenty digits.
const QStringList kDias = {QStringLiteral("000123456789012"), QStringLiteral("07601234567890123456"),
                           QStringLiteral("105000000000001"), QStringLiteral("982000123456789")};
// one without ear tag: in the register, never in the report
const QString kSemBrinco = QStringLiteral("000000000000777");

// Gives the permit kGta five DIAs: keys 1 to 4 follow the order of kDias, and key 5 is the one
// without ear tag. diaReport compares the exported column with kDias as it stands, so that list
// has to stay in ascending text order.
void insereDias(Plant& plant)
{
    // Raised before use, so the first key is 1. A second call on the same plant would insert the
    // keys 1 to 5 again.
    qint64 id = 0;
    for (const QString& n : kDias)
        plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DESCLASSIFICADO)"
                                  " VALUES (:I, :N, :G, 'M', 0)"),
                   db::Params().setInteger("I", ++id).setText("N", n).setInteger("G", kGta));
    // This row also differs in sex, so if it slipped into the report it would break both the row
    // count and the column that expects "Macho" throughout.
    plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DESCLASSIFICADO, ID_SEM_BRINCO)"
                              " VALUES (:I, :N, :G, 'F', 0, 1)"),
               db::Params().setInteger("I", ++id).setText("N", kSemBrinco).setInteger("G", kGta));
}

// The values of a column (by its caption) under the header, as openpyxl reads them; each must be a
// text cell.
QStringList textColumn(const XlsxSheet& sheet, const QString& caption)
{
    // Failures are returned as list entries and not raised here, so the caller's QCOMPARE prints
    // the cause. A numeric cell holding 777 comes back as "not text: 777" and can't match an
    // expected "777".
    QStringList values;
    if (sheet.rows.isEmpty())
        return {QStringLiteral("no rows: ") + sheet.error};
    // The loop doesn't stop at a match, so if a caption occurred twice the last column would
    // count.
    int at = -1;
    for (int c = 0; c < sheet.rows[0].size(); ++c)
        if (sheet.rows[0][c].value == caption)
            at = c;
    if (at < 0)
        return {QStringLiteral("no column ") + caption};
    // Row 0 holds the captions. For a row shorter than the header, value() returns a default cell
    // and does not read past the end.
    for (int r = 1; r < sheet.rows.size(); ++r) {
        const XlsxCell& cell = sheet.rows[r].value(at);
        values << (cell.type == QLatin1String("s") ? cell.value : QStringLiteral("not text: ") + cell.value);
    }
    return values;
}

// Counterpart of textColumn for what LibreOffice displays. Cell types are gone here, so this
// proves the visible digits and not the storage type. An empty sheet gives an empty list, which
// fails against a non-empty expectation.
QStringList shownColumn(const QList<QStringList>& shown, const QString& caption)
{
    if (shown.isEmpty())
        return {};
    // indexOf takes the first column with the caption, while textColumn takes the last; the two
    // agree as long as captions are unique.
    const qsizetype at = shown[0].indexOf(caption);
    if (at < 0)
        return {QStringLiteral("no column ") + caption + QStringLiteral(" in ") + shown[0].join(u'|')};
    QStringList values;
    for (int r = 1; r < shown.size(); ++r)
        values << shown[r].value(at);
    return values;
}

widgets::DBGrid* listGrid(TF_LotesRastreadosD7& list)
{
    return list.cxGrid3DBBandedTableView1;
}

} // namespace

// Each test builds its own plant and screen. What they share is the temporary folder, so the file
// names carry the backend and, where both formats run, the csv flag as 0 or 1.
class tst_Exporta : public QObject {
    Q_OBJECT

private slots:
    // When initTestCase fails, Qt Test runs none of the other slots, so a missing folder shows up
    // once and not as a row of failed exports.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void diaReport_data()
    {
        QTest::addColumn<bool>("csv");
        QTest::newRow("xlsx") << false;
        QTest::newRow("csv") << true;
    }
    void diaReport()
    {
        QFETCH(bool, csv);
        Plant plant;
        insereDias(plant);
        Answers answers;
        ListScreen t;
        widgets::DBGrid* grid = listGrid(t.list);
        QVERIFY(t.list.MainTable->locate(QStringLiteral("ID_GTA"), kGta));
        // The record's position in the table is not taken as its row in the grid; gridRow
        // translates it before the tick is set in column 0.
        const int row = t.list.MainTable->currentRow();
        QVERIFY(grid->model()->setData(grid->model()->index(grid->gridRow(row), 0), Qt::Checked, Qt::CheckStateRole));

        // Has no extension: the expected file name is put together after the export from this base
        // and the format.
        const QString base = m_dir.filePath(QStringLiteral("relacao_%1_%2").arg(TestDb::backend()).arg(csv));
        QString proposed;
        bool exported = false;
        // Registered before the click on B_Print, because the preview is handled while it is open.
        // Inside, the answer to the export dialog is likewise prepared before the click that opens
        // it.
        OnModal<printing::TF_Preview> preview([&](printing::TF_Preview& p) {
            answerExportDialog(base, csv, &proposed);
            p.findChild<QToolButton*>(QStringLiteral("B_Exporta"))->click();
            exported = true;
        });
        t.list.findChild<QToolButton*>(QStringLiteral("B_Print"))->click();
        // Proves that the handler ran to its end; without it a preview that didn't open would show
        // up later as a missing file.
        QVERIFY(exported);
        QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join(u'\n')));
        // The proposal ends in .xlsx in the csv run too, so the format is settled in the dialog
        // and not by the proposed name.
        QCOMPARE(proposed, QStringLiteral("Relação de DIA's ") + QDate::currentDate().toString(Qt::ISODate)
                               + QStringLiteral(".xlsx"));
        const QString file = base + (csv ? QStringLiteral(".csv") : QStringLiteral(".xlsx"));
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));

        // the report's DIAs, in its order (by number), the one without ear tag left out
        if (!csv) {
            // Cell types exist in the workbook but not in a csv file, so this part is for .xlsx;
            // the csv run is judged by the LibreOffice reading below.
            const XlsxSheet sheet = readXlsx(file);
            QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
            QCOMPARE(sheet.name, QStringLiteral("Relação de DIA's"));
            QCOMPARE(textColumn(sheet, QStringLiteral("Número DIA")), kDias);
            // The expected list repeats the value once per DIA, four times here, so the comparison
            // also checks the number of rows.
            QCOMPARE(textColumn(sheet, QStringLiteral("Número GTA")), QStringList(kDias.size(), QStringLiteral("123456")));
            QCOMPARE(textColumn(sheet, QStringLiteral("Pecuarista")), QStringList(kDias.size(), QStringLiteral("João Pecuarista")));
        }
        // value(0) yields an empty list when nothing could be read, so the caption check fails
        // with a readable difference and not with an index error.
        const QList<QStringList> shown = libreOfficeShown(file, 1046);
        QCOMPARE(shown.value(0), (QStringList{QStringLiteral("Número GTA"), QStringLiteral("Ordem Compra"),
                                              QStringLiteral("Pecuarista"), QStringLiteral("Propriedade Rural"),
                                              QStringLiteral("Número DIA"), QStringLiteral("Sexo"), QStringLiteral("Idade"),
                                              QStringLiteral("Motivo de Desclassificação")}));
        QCOMPARE(shownColumn(shown, QStringLiteral("Número DIA")), kDias);
        QCOMPARE(shownColumn(shown, QStringLiteral("Sexo")), QStringList(kDias.size(), QStringLiteral("Macho")));
    }

    void diaRegister_data()
    {
        QTest::addColumn<bool>("csv");
        QTest::newRow("xlsx") << false;
        QTest::newRow("csv") << true;
    }
    void diaRegister()
    {
        QFETCH(bool, csv);
        Plant plant;
        insereDias(plant);
        Answers answers;
        ListScreen t;
        const QString base = m_dir.filePath(QStringLiteral("registro_%1_%2").arg(TestDb::backend()).arg(csv));
        QString proposed;
        QStringList gridOrder;
        // The steps run while the permit's screen is open and must leave it themselves, which the
        // click on B_Sair at their end does.
        QVERIFY(t.alter(kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
            // The register's page has to be in front and its events processed before the grid can
            // take the focus that the shortcut needs.
            d.PageControlGTA->setCurrentWidget(d.TabSheet2);
            QApplication::processEvents();
            widgets::DBTableView* grid = d.RegistroDia->DTVDia;
            // the user sorts the register by number, highest first; the export follows
            grid->sortByColumn(DiaRegister::ColNumeroDia, Qt::DescendingOrder);
            // The order is read from the grid's model after sorting, so the sort and the export
            // are checked separately against the same expected list.
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                gridOrder << grid->model()->index(r, DiaRegister::ColNumeroDia).data().toString();
            grid->setFocus(Qt::OtherFocusReason);
            answerExportDialog(base, csv, &proposed);
            // the grid's menu entry by its key
            QTest::keyClick(grid, Qt::Key_E, Qt::ControlModifier);
            d.B_Sair->click();
        }));
        QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join(u'\n')));
        // Numbers sort as text: 982000123456789, 105000000000001, 07601234567890123456,
        // 000123456789012, 000000000000777. By value the twenty-digit number would come first. The
        // DIA without ear tag belongs to this export.
        QStringList expected = kDias;
        expected << kSemBrinco;
        std::sort(expected.begin(), expected.end(), std::greater<>());
        QCOMPARE(gridOrder, expected);
        QCOMPARE(proposed, QStringLiteral("DIAs da GTA 123456 ") + QDate::currentDate().toString(Qt::ISODate)
                               + QStringLiteral(".xlsx"));
        const QString file = base + (csv ? QStringLiteral(".csv") : QStringLiteral(".xlsx"));
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        if (!csv) {
            const XlsxSheet sheet = readXlsx(file);
            QCOMPARE(sheet.name, QStringLiteral("DIAs da GTA 123456"));
            QCOMPARE(textColumn(sheet, QStringLiteral("Documento de Identificação Animal")), expected);
            // a bare tick is its value, a number
            const qsizetype desclassificado = std::find_if(sheet.rows[0].cbegin(), sheet.rows[0].cend(), [](const XlsxCell& c) {
                                                  // If the caption is missing, the result is one past
                                                  // the last header cell and value() below returns a
                                                  // default cell.
                                                  return c.value == QLatin1String("Desclassificado");
                                              }) - sheet.rows[0].cbegin();
            // "n" is openpyxl's type for a number. insereDias writes 0 as the flag, hence the
            // value "0".
            QCOMPARE(sheet.rows[1].value(desclassificado).type, QStringLiteral("n"));
            QCOMPARE(sheet.rows[1].value(desclassificado).value, QStringLiteral("0"));
        }
        QCOMPARE(shownColumn(libreOfficeShown(file, 1046), QStringLiteral("Documento de Identificação Animal")), expected);
    }

    void lotList()
    {
        Plant plant;
        Answers answers;
        ListScreen t;
        t.list.activateWindow();
        QApplication::setActiveWindow(&t.list);
        const QString base = m_dir.filePath(QStringLiteral("lotes_%1").arg(TestDb::backend()));
        QString proposed;
        // Prepared before the action is triggered, since the dialog opens during trigger().
        answerExportDialog(base, false, &proposed);
        t.list.findChild<QAction*>(QStringLiteral("Exporta1"))->trigger();
        QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join(u'\n')));
        QCOMPARE(proposed, QStringLiteral("Lotes Rastreados ") + QDate::currentDate().toString(Qt::ISODate)
                               + QStringLiteral(".xlsx"));
        const XlsxSheet sheet = readXlsx(base + QStringLiteral(".xlsx"));
        QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
        QCOMPARE(sheet.name, QStringLiteral("Lotes Rastreados"));
        widgets::DBGrid* grid = listGrid(t.list);
        // One row for the captions plus one for each row of the grid.
        QCOMPARE(sheet.rows.size(), grid->model()->rowCount() + 1);
        // the GTA numbers as text, the receipts without a GTA empty
        const QStringList gtas = textColumn(sheet, grid->model()->headerData(grid->columnOfField(QStringLiteral("NUMERO_GTA")),
                                                                             Qt::Horizontal).toString());
        // Tests for membership and not for the whole column, because rows without a GTA add
        // entries of their own to the list.
        QVERIFY2(gtas.contains(QStringLiteral("123456")) && gtas.contains(QStringLiteral("654321")), qPrintable(gtas.join(u'|')));
    }

private:
    // Removes the folder and the exported files when the test object is destroyed.
    QTemporaryDir m_dir;
};

QTEST_MAIN(tst_Exporta)
#include "tst_exporta.moc"
