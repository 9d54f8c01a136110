// The accounting inconsistency list: the dialog's grid and count, its printed report read back from
// the PDF, and the error dialog's accounting branch that records the inconsistencies, shows the
// list when there are any and clears them again.

#include "ModalDriver.h"
#include "PdfReader.h"
#include "PrintingSession.h"

#include "db/DbError.h"
#include "host/TF_Erro.h"
#include "printing/ReportOutput.h"
#include "printing/TF_ProcessarContabilizacaoInconsistencia.h"
#include "widgets/DBGrid.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QMap>
#include <QSet>
#include <QTest>

using testkit::ModalDriver;

using printing::TF_ProcessarContabilizacaoInconsistencia;

namespace {

// One row for record() to insert. The tests fill it by position, and especie comes before
// documento here although the insert lists them the other way round. Both are strings, so swapping
// them compiles and puts each value in the other's column.
struct Inconsistencia {
    int id;
    QDate data;
    QString especie;
    QString documento;
    int chave;
    QString erro;
};

// Serves both tables, since they share these columns. The table name is spliced into the text
// because SQL cannot bind an identifier, while the values go in as named parameters. Company,
// short description and amount are the same for each row.
void record(db::Connection& c, const QString& table, const Inconsistencia& i)
{
    // DESCRICAO gets the constant 'resumo' while the error text goes to DESCRICAO_ERRO, so a grid
    // that took its description from the wrong column would show 'resumo' and fail.
    c.execute(QStringLiteral("insert into %1 (ID_INCONSISTENCIA, CODIGO_EMPRESA, DATA, DOCUMENTO, DESCRICAO, VALOR, "
                             "CHAVE, ESPECIE, DESCRICAO_ERRO) values (:id, 1, :d, :doc, 'resumo', 10.5, :ch, :esp, :erro)")
                  .arg(table),
              db::Params()
                  .setInteger(QStringLiteral("id"), i.id)
                  .setDateTime(QStringLiteral("d"), i.data.startOfDay())
                  .setText(QStringLiteral("doc"), i.documento)
                  .setInteger(QStringLiteral("ch"), i.chave)
                  .setText(QStringLiteral("esp"), i.especie)
                  .setText(QStringLiteral("erro"), i.erro));
}

// The dialog and report tests fill the first table directly. The accounting test fills the second
// and expects both to be empty at the end.
const QString kRecorded = QStringLiteral("TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO");
const QString kPending = QStringLiteral("TAVRO_FIS.INCONSISTENCIA_CONTABIL_PENDENTE");

// An error text of numbered words, so that a reader can tell that every word printed, in order.
QString words(int row, int count)
{
    // Each word has a fixed width, for example r02w001 for row 2, word 1. Fifty of them make 50 *
    // 7 characters plus 49 spaces, 399 in all. The row must stay within two digits, because
    // recordKeepsItsKeysOnEveryPage reads it back from characters 1 and 2.
    QStringList w;
    for (int i = 1; i <= count; ++i)
        w << QStringLiteral("r%1w%2").arg(row, 2, 10, QLatin1Char('0')).arg(i, 3, 10, QLatin1Char('0'));
    return w.join(QLatin1Char(' '));
}

qint64 countOf(db::Connection& c, const QString& table)
{
    // Taking the first row without a check works because count(*) returns one row even for an
    // empty table.
    return c.query(QStringLiteral("select count(*) from ") + table).rows.first().first().toLongLong();
}

QString today() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

class tst_Inconsistencia : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and before each data row. The tests count rows exactly, so
    // they depend on a session that holds nothing but what they insert.
    void init() { m_session = std::make_unique<PrintingSession>(); }
    void cleanup() { m_session.reset(); }

    void dialogListsTheInconsistencies();
    void reportPrintsEveryErrorWhole();
    void recordKeepsItsKeysOnEveryPage();
    void accountingErrorShowsTheList_data();
    void accountingErrorShowsTheList();

private:
    std::unique_ptr<PrintingSession> m_session;
    // Shared by the whole run, so the tests that print into it use different file names.
    QTemporaryDir m_dir;
};

void tst_Inconsistencia::dialogListsTheInconsistencies()
{
    const QString longError = words(2, 50); // 399 characters
    // Guards the premise of the later check: with a text of 250 characters or fewer, left(250)
    // would return it whole and prove nothing about the cut.
    QVERIFY(longError.size() > 250);
    // The three rows go in out of order on purpose. By date and then kind they come out as ids 2,
    // 3, 1, which is neither the order of insertion nor that of the document numbers (200, 300,
    // 310).
    record(m_session->db(), kRecorded, {1, QDate(2024, 3, 5), QStringLiteral("VENDA"), QStringLiteral("NF 300"), 30,
                                        QStringLiteral("Conta não informada")});
    record(m_session->db(), kRecorded, {2, QDate(2024, 3, 4), QStringLiteral("COMPRA"), QStringLiteral("NF 200"), 20, longError});
    record(m_session->db(), kRecorded, {3, QDate(2024, 3, 5), QStringLiteral("COMPRA"), QStringLiteral("NF 310"), 31,
                                        QStringLiteral("Centro de custo inválido")});

    // Created after the inserts and not shown in this test, so the title, the period and the grid
    // rows checked below must be in place once the constructor returns.
    TF_ProcessarContabilizacaoInconsistencia dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Inconsistências Contábeis"));
    QVERIFY(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    auto* print = dialog.findChild<QAbstractButton*>(QStringLiteral("B_Imprime"));
    QVERIFY(print);
    QCOMPARE(print->text(), QStringLiteral("&Imprime"));
    QCOMPARE(print->toolTip(), QStringLiteral("Imprimir o relatório"));
    QVERIFY(dialog.findChild<QAbstractButton*>(QStringLiteral("B_Sair")));
    QCOMPARE(dialog.sEmpresaContabil, QStringLiteral("FRIGORÍFICO MODELO LTDA"));
    // the period is the day of the showing, twice
    QCOMPARE(dialog.sPeriodoContabil, today() + QStringLiteral(" a ") + today());

    auto* grid = dialog.findChild<widgets::DBGrid*>(QStringLiteral("cxGrid1DBTableView1"));
    QVERIFY(grid);
    // Checks the model against Qt's rules for item models and reports a breach as a test failure.
    // It stays alive to the end of the function, so it also watches the reads below.
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModel* m = grid->model();
    QStringList captions;
    for (int c = 0; c < m->columnCount(); ++c)
        captions << m->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(captions, (QStringList{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
    // by date, then kind
    QCOMPARE(m->rowCount(), 3);
    const QStringList documents{"NF 200", "NF 310", "NF 300"};
    for (int r = 0; r < 3; ++r)
        QCOMPARE(m->index(r, 4).data().toString(), documents[r]);
    QCOMPARE(m->index(0, 1).data().toString(), QStringLiteral("04/03/2024"));
    QCOMPARE(m->index(0, 2).data().toString(), QStringLiteral("20"));
    // the grid shows the first 250 characters of the error, not the table's own short description
    QCOMPARE(m->index(0, 5).data().toString(), longError.left(250));
    QCOMPARE(m->index(2, 5).data().toString(), QStringLiteral("Conta não informada"));
    QCOMPARE(grid->footerText(0), QStringLiteral("Total:3"));
}

void tst_Inconsistencia::reportPrintsEveryErrorWhole()
{
    // 45 errors of 50 words are enough to fill at least three pages, so the headings are checked
    // on continuation pages as well as on the first.
    const int rows = 45;
    // Row r is dated r days after 1 January, so date order equals row order (row 1 on 02/01, row
    // 45 on 15/02) and the printed words can be compared as one sequence.
    for (int r = 1; r <= rows; ++r)
        record(m_session->db(), kRecorded, {r, QDate(2024, 1, 1).addDays(r), QStringLiteral("ESP%1").arg(r),
                                            QStringLiteral("DOC %1").arg(r), 1000 + r, words(r, 50)});
    TF_ProcessarContabilizacaoInconsistencia dialog;
    const QString file = m_dir.filePath(QStringLiteral("inconsistencias.pdf"));
    // Must be set before the click. QPrinter writes a PDF when the file name ends in .pdf, so the
    // test needs no real printer.
    dialog.Relatorio()->printer().setOutputFileName(file);
    bool asked = false;
    // Registered before the click because the print dialog is modal: the click does not return
    // until the dialog has been answered. The flag proves that the user was asked at all.
    ModalDriver::onModal<QPrintDialog>([](QPrintDialog&) { return true; }, [&](QPrintDialog& d) {
        asked = true;
        d.accept();
    });
    QTest::mouseClick(dialog.B_Imprime, Qt::LeftButton);
    QVERIFY(asked);

    PdfReader pdf(file);
    QVERIFY(pdf.pageCount() >= 3);
    QStringList printedWords;
    for (int p = 0; p < pdf.pageCount(); ++p) {
        const QStringList lines = pdf.lines(p);
        QCOMPARE(lines.value(0), QStringLiteral("Relação Inconsistências Contabilização"));
        QCOMPARE(lines.value(1), QStringLiteral("Empresa: FRIGORÍFICO MODELO LTDA"));
        QCOMPARE(lines.value(2), QStringLiteral("Período: %1 a %1").arg(today()));
        QCOMPARE(lines.value(3), QStringLiteral("Empresa Data Chave Espécie Documento Descrição"));
        QCOMPARE(lines.last(), QStringLiteral("QUENTARO Software Emissão: %1 Pag.: %2").arg(today()).arg(p + 1));
        const QSizeF size = pdf.pageSize(p);
        // 6.35 mm is 18 points: the title must end that far from the right edge, within 1.5
        // points.
        QVERIFY(qAbs(pdf.find(p, QStringLiteral("Contabilização")).right() - (size.width() - 6.35 * 72 / 25.4)) < 1.5);
        const QRectF footer = pdf.find(p, QStringLiteral("QUENTARO"));
        // 19.05 mm is 54 points. The coordinates grow downwards, so the footer has to end at least
        // that far above the foot of the page, with one point of tolerance.
        QVERIFY(footer.bottom() < size.height() - 19.05 * 72 / 25.4 + 1);
        for (const PdfReader::Word& w : pdf.words(p))
            if (w.text.startsWith(QLatin1Char('r')) && w.text.contains(QLatin1Char('w'))) {
                // An error word must end above the footer on its page. Text that ran on into the
                // footer would still be found by the reader, so the word list alone would not show
                // it.
                QVERIFY2(w.box.bottom() < footer.top(), qPrintable(w.text));
                printedWords << w.text;
            }
    }
    // every error whole, row after row
    QStringList expected;
    for (int r = 1; r <= rows; ++r)
        expected << words(r, 50).split(QLatin1Char(' '));
    // Comparing the full sequence catches a word that is lost, repeated or moved where an error
    // breaks across pages.
    QCOMPARE(printedWords, expected);
    // the row's other fields print on the line where its error begins
    QVERIFY2(pdf.lines(0).value(4).startsWith(QStringLiteral("1 02/01/2024 1001 ESP1 DOC 1 r01w001 r01w002 ")),
             qPrintable(pdf.lines(0).value(4)));
    // When the variable names a folder, a copy is kept there with the database backend in its
    // name. QFile::copy does not overwrite, so a copy from an earlier run stays as it is.
    const QString keep = qEnvironmentVariable("TAVRO_PRINTING_OUT");
    if (!keep.isEmpty())
        QFile::copy(file, QDir(keep).filePath(QStringLiteral("inconsistencias-%1.pdf").arg(TestDb::backend())));
}

void tst_Inconsistencia::recordKeepsItsKeysOnEveryPage()
{
    // errors of different lengths, so that records meet the foot of the page at every height; record
    // 20, a word a line, is longer than a page
    const auto length = [](int r) { return r == 20 ? 300 : 20 + (r * 37) % 90; };
    const int rows = 30;
    for (int r = 1; r <= rows; ++r) {
        // The lengths run from 20 to 109 words: record 1 has 57, record 2 has 94, and record 3 has
        // 20 + 111 % 90 = 41. Record 20 has 300.
        QString erro = words(r, length(r));
        if (r == 20)
            erro.replace(QLatin1Char(' '), QLatin1Char('\n'));
        record(m_session->db(), kRecorded, {r, QDate(2024, 1, 1).addDays(r), QStringLiteral("ESP%1").arg(r),
                                            QStringLiteral("DOC%1").arg(r), 1000 + r, erro});
    }
    TF_ProcessarContabilizacaoInconsistencia dialog;
    const QString file = m_dir.filePath(QStringLiteral("inconsistencias-chaves.pdf"));
    dialog.Relatorio()->printer().setOutputFileName(file);
    ModalDriver::onModal<QPrintDialog>([](QPrintDialog&) { return true; }, [&](QPrintDialog& d) { d.accept(); });
    // The click returns after the dialog has been accepted and the report printed, so the file is
    // complete when the reader opens it.
    QTest::mouseClick(dialog.B_Imprime, Qt::LeftButton);

    PdfReader pdf(file);
    QVERIFY(pdf.pageCount() >= 4);
    QMap<int, QList<int>> pagesOf; // record: the pages its error text prints on
    QStringList printedWords;
    for (int p = 0; p < pdf.pageCount(); ++p) {
        // Both sets belong to a single page: all its words, and the records whose error text
        // appears on it. Being a set, records adds a page to pagesOf once, however many words the
        // record has there.
        QSet<QString> tokens;
        QSet<int> records;
        for (const PdfReader::Word& w : pdf.words(p)) {
            tokens.insert(w.text);
            if (w.text.startsWith(QLatin1Char('r')) && w.text.contains(QLatin1Char('w'))) {
                printedWords << w.text;
                // The record number is read from the word itself: r20w001 gives 20.
                records.insert(w.text.mid(1, 2).toInt());
            }
        }
        for (const int r : records) {
            pagesOf[r] << p;
            // wherever its text prints, the record's company, date, key, kind and document print too
            const QString key = QDate(2024, 1, 1).addDays(r).toString(QStringLiteral("dd/MM/yyyy"));
            // The lookup is by whole word, so ESP20 cannot stand in for ESP2. The document is
            // stored as DOC7, without a space, because the reader would split "DOC 7" into two
            // words.
            for (const QString& t : {key, QString::number(1000 + r), QStringLiteral("ESP%1").arg(r),
                                     QStringLiteral("DOC%1").arg(r)})
                QVERIFY2(tokens.contains(t), qPrintable(QStringLiteral("page %1, record %2: %3").arg(p + 1).arg(r).arg(t)));
        }
    }
    // a record that fits on a page prints on one page
    for (int r = 1; r <= rows; ++r)
        if (r != 20)
            QVERIFY2(pagesOf.value(r).size() == 1, qPrintable(QStringLiteral("record %1").arg(r)));
    // Confirms that record 20 does spill over; otherwise the repetition of its keys on a following
    // page would go untested.
    QVERIFY(pagesOf.value(20).size() >= 2);
    // and every word is there, in order
    QStringList expected;
    for (int r = 1; r <= rows; ++r)
        expected << words(r, length(r)).split(QLatin1Char(' '));
    // Line breaks make no difference here, since the words are compared one by one. The repeated
    // keys do not disturb the list either, because the filter picks error words alone.
    QCOMPARE(printedWords, expected);
}

void tst_Inconsistencia::accountingErrorShowsTheList_data()
{
    QTest::addColumn<int>("pending");
    // Without pending rows the list must stay closed, but recording and clearing are still
    // expected to run.
    QTest::newRow("no inconsistency recorded") << 0;
    QTest::newRow("two inconsistencies") << 2;
}

void tst_Inconsistencia::accountingErrorShowsTheList()
{
    QFETCH(int, pending);
    // Ids 701 and 702 are dated 1 and 2 May with the same kind, so the list shows NF 1 before NF
    // 2.
    for (int i = 1; i <= pending; ++i)
        record(m_session->db(), kPending, {700 + i, QDate(2024, 5, i), QStringLiteral("VENDA"), QStringLiteral("NF %1").arg(i),
                                           i, QStringLiteral("Conta %1 sem plano").arg(i)});
    host::TF_Erro erro;
    int shown = 0;
    QStringList documents;
    // Keeps the watcher because in the row without inconsistencies no list opens to end it. Its
    // callbacks refer to locals of this function, so one left running must be deleted before they
    // go. The QPointer turns null if the timer has already gone.
    QPointer<QTimer> watch = ModalDriver::onModal<TF_ProcessarContabilizacaoInconsistencia>(
        [](TF_ProcessarContabilizacaoInconsistencia&) { return true; },
        [&](TF_ProcessarContabilizacaoInconsistencia& d) {
            ++shown;
            QAbstractItemModel* m = d.cxGrid1DBTableView1->model();
            for (int r = 0; r < m->rowCount(); ++r)
                documents << m->index(r, 4).data().toString();
            // The list replaces the error dialog, so erro must not be on screen behind it. A
            // failure here leaves the lambda and not the test function, but it still counts.
            QVERIFY(!erro.isVisible());
        });
    // From here the recorder holds what Translate sends and nothing from the setup, which is what
    // makes first() and last() below meaningful.
    m_session->recorder.statements.clear();
    // The error is built directly rather than thrown and caught. It carries nothing but its text,
    // so Translate has to choose the accounting branch from that.
    erro.Translate(std::make_exception_ptr(db::DbError(QStringLiteral("ORA-20100: CTB_ONLINE - lançamento rejeitado"))));
    if (watch)
        delete watch.data();

    QCOMPARE(shown, pending > 0 ? 1 : 0);
    QStringList expected;
    for (int i = 1; i <= pending; ++i)
        expected << QStringLiteral("NF %1").arg(i);
    QCOMPARE(documents, expected);
    QVERIFY(!erro.isVisible());
    // both blocks ran: recording first, clearing last
    const QStringList& sent = m_session->recorder.statements;
    // sent refers to the recorder's own list, so these checks come before countOf sends further
    // statements.
    QVERIFY(sent.first().contains(QStringLiteral("grava_inconsistencia"), Qt::CaseInsensitive));
    QVERIFY(sent.join(QLatin1Char('\n')).contains(QStringLiteral("zera_inconsistencia"), Qt::CaseInsensitive));
    QVERIFY(sent.last().contains(QStringLiteral("DELETE"), Qt::CaseInsensitive));
    QCOMPARE(countOf(m_session->db(), kRecorded), 0);
    QCOMPARE(countOf(m_session->db(), kPending), 0);
}

// Supplies main() with the application object that widgets need. The moc file is included because
// a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(tst_Inconsistencia)
#include "tst_inconsistencia.moc"
