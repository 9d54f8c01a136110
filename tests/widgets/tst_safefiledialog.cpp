// The module's file dialog: where it starts (the folder last chosen for the same purpose, else the
// user's documents folder, else home), an icon provider that judges a file by its name alone, and
// columns that show the module's files whole in the three languages.

#include "widgets/SafeFileDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QListView>
#include <QScopeGuard>
#include <QScreen>
#include <QTreeView>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

// Runs the dialog against a temporary home, so the start folders depend only on what the tests
// create there. The start folder test expects no Documents folder at its beginning and makes one
// itself, so it must not follow a test that creates it.
class tst_SafeFileDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startsInDocumentsThenInTheLastFolderOfItsPurpose();
    void typeComesFromTheNameOnly();
    void columnsShowTheModulesFilesWhole_data();
    void columnsShowTheModulesFilesWhole();

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
};

void tst_SafeFileDialog::initTestCase()
{
    QVERIFY(m_home.isValid());
    m_oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(m_home.path()));
    // With this unset the configuration folder falls back to .config under HOME, so the user's own
    // settings and folder names do not reach the tests.
    qunsetenv("XDG_CONFIG_HOME");
}

void tst_SafeFileDialog::cleanupTestCase() { qputenv("HOME", m_oldHome); }

void tst_SafeFileDialog::startsInDocumentsThenInTheLastFolderOfItsPurpose()
{
    const QString home = QDir(m_home.path()).absolutePath();
    // no documents folder yet: home
    QCOMPARE(widgets::SafeFileDialog::startFolder(QStringLiteral("report-pdf")), home);
    // Creates Documents and the lotes folder inside it in one call; from here on the documents
    // folder wins over home.
    QVERIFY(QDir(home).mkpath(QStringLiteral("Documents/lotes")));
    const QString documents = QDir(home).filePath(QStringLiteral("Documents"));
    QCOMPARE(widgets::SafeFileDialog::startFolder(QStringLiteral("report-pdf")), documents);
    {
        widgets::SafeFileDialog d(nullptr, QStringLiteral("Salvar"), QStringLiteral("report-pdf"));
        QCOMPARE(d.directory().absolutePath(), documents);
        QVERIFY(d.testOption(QFileDialog::DontUseNativeDialog));
        // In save mode a file that does not exist yet can be accepted, and as it is new there is
        // no question about overwriting.
        d.setAcceptMode(QFileDialog::AcceptSave);
        // The file lies one level below the folder the dialog opened in, so the next start shows
        // whether the folder of the chosen file was kept and not the first one.
        d.selectFile(QDir(documents).filePath(QStringLiteral("lotes/relatorio.pdf")));
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }
    const QString chosen = QDir(documents).filePath(QStringLiteral("lotes"));
    QCOMPARE(widgets::SafeFileDialog::startFolder(QStringLiteral("report-pdf")), chosen);
    // A second dialog for the same purpose must open where startFolder() points, not merely report
    // it.
    widgets::SafeFileDialog again(nullptr, QStringLiteral("Salvar"), QStringLiteral("report-pdf"));
    QCOMPARE(again.directory().absolutePath(), chosen);
    // another purpose keeps its own start
    QCOMPARE(widgets::SafeFileDialog::startFolder(QStringLiteral("print-file")), documents);
    // a folder that went away is not offered
    QVERIFY(QDir(chosen).removeRecursively());
    QCOMPARE(widgets::SafeFileDialog::startFolder(QStringLiteral("report-pdf")), documents);
}

void tst_SafeFileDialog::typeComesFromTheNameOnly()
{
    // a database without a telling name: read, it would be "SQLite3 database"
    const QString path = QDir(m_home.path()).filePath(QStringLiteral("dados"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The length 16 is given because the signature ends in a zero byte, which a plain C string
    // would lose: 15 characters and the zero, then 100 bytes of filling.
    f.write(QByteArray("SQLite format 3\0", 16) + QByteArray(100, '\0'));
    f.close();
    // Proves the bait works: Qt's default lookup does read the content and finds a database.
    // Without this the next check could pass for the wrong reason.
    QCOMPARE(QMimeDatabase().mimeTypeForFile(path).name(), QStringLiteral("application/vnd.sqlite3"));
    const widgets::NameOnlyIconProvider& provider = widgets::NameOnlyIconProvider::instance();
    QCOMPARE(provider.type(QFileInfo(path)), QStringLiteral("Arquivo"));
    // This file is never created, so the type can come only from its suffix. Both sides take the
    // text from the MIME database, whatever language it answers in.
    QCOMPARE(provider.type(QFileInfo(QDir(m_home.path()).filePath(QStringLiteral("nao-existe.pdf")))),
             QMimeDatabase().mimeTypeForName(QStringLiteral("application/pdf")).comment());
}

void tst_SafeFileDialog::columnsShowTheModulesFilesWhole_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("Portuguese") << QStringLiteral("pt_BR");
    QTest::newRow("Spanish") << QStringLiteral("es_ES");
    QTest::newRow("English") << QStringLiteral("en_US");
}

void tst_SafeFileDialog::columnsShowTheModulesFilesWhole()
{
    QFETCH(QString, language);
    // Qt's own texts in the language, as the module loads them
    const QLocale locale(language);
    // Taken before setDefault(), as a default-constructed locale copies the current default.
    const QLocale before;
    QLocale::setDefault(locale);
    QTranslator qt;
    // English is the language of Qt's source texts, so no file is needed and the translator stays
    // empty.
    if (language != QLatin1String("en_US"))
        QVERIFY(qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&qt);
    // A failed check returns from the function at once, so the restoring is tied to scope. The
    // dialog is declared later and is destroyed before this runs, while the translator is still
    // alive.
    const auto restore = qScopeGuard([&] {
        QCoreApplication::removeTranslator(&qt);
        QLocale::setDefault(before);
    });

    // a folder with what the module writes and reads
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QStringList names{widgets::SafeFileDialog::typicalFileName(), QStringLiteral("Relação de DIA's 2027-01-04.xlsx"),
                            QStringLiteral("Lotes Rastreados 2027-01-04.csv"), QStringLiteral("presumario.txt")};
    for (const QString& name : names) {
        QFile f(QDir(folder.path()).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Some real content, so that the size column has more than a zero to show.
        f.write(QByteArray(20000, 'x'));
    }
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Pré-Sumários de janeiro")));
    widgets::SafeFileDialog d(nullptr, QStringLiteral("Exportar para planilha"), QStringLiteral("columns-test"));
    // The column checks need the detail view, the one that shows the tree with its header.
    d.setViewMode(QFileDialog::Detail);
    d.setDirectory(folder.path());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // These are the object names inside Qt's own dialog; a native one would have no such children
    // to find.
    auto* files = d.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* places = d.findChild<QListView*>(QStringLiteral("sidebar"));
    QVERIFY(files && places);
    // The file model fills from another thread, so the rows are waited for: four files and one
    // folder make five. Measuring earlier would miss the wide names.
    QTRY_COMPARE(files->model()->rowCount(files->rootIndex()), names.size() + 1);
    QApplication::processEvents();

    // what a view needs to show a column's cells and caption whole
    auto needs = [](QAbstractItemView* view, const QModelIndex& root, int column) {
        int w = 0;
        for (int r = 0; r < view->model()->rowCount(root); ++r)
            w = std::max(w, view->sizeHintForIndex(view->model()->index(r, column, root)).width());
        return w;
    };
    QHeaderView* header = files->header();
    for (int c = 0; c < 4; ++c) {
        // The caption counts too, since a translated heading can be wider than its cells: cells of
        // 60 under a caption of 85 need 85.
        const int need = std::max(needs(files, files->rootIndex(), c), header->sectionSizeHint(c));
        QVERIFY2(header->sectionSize(c) >= need, qPrintable(QStringLiteral("column %1 (%2): %3 < %4")
                                                                 .arg(c)
                                                                 .arg(header->model()->headerData(c, Qt::Horizontal).toString())
                                                                 .arg(header->sectionSize(c))
                                                                 .arg(need)));
    }
    // The sidebar has no caption, so its entries alone set the width.
    QVERIFY2(places->viewport()->width() >= needs(places, places->rootIndex(), 0),
             qPrintable(QStringLiteral("%1 < %2").arg(places->viewport()->width()).arg(needs(places, places->rootIndex(), 0))));
    // the dialog shows every column where the screen has room for it
    if (d.frameGeometry().width() < d.screen()->availableGeometry().width())
        QVERIFY2(header->length() <= files->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(header->length()).arg(files->viewport()->width())));
    else
        QCOMPARE(d.width(), d.screen()->availableGeometry().width());
}

QTEST_MAIN(tst_SafeFileDialog)
#include "tst_safefiledialog.moc"
