// The module's file dialog: where it starts (the folder last chosen for the same purpose, else the
// user's documents folder, else home) and an icon provider that judges a file by its name alone.

#include "widgets/SafeFileDialog.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>

class tst_SafeFileDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startsInDocumentsThenInTheLastFolderOfItsPurpose();
    void typeComesFromTheNameOnly();

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
};

void tst_SafeFileDialog::initTestCase()
{
    QVERIFY(m_home.isValid());
    m_oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qunsetenv("XDG_CONFIG_HOME");
}

void tst_SafeFileDialog::cleanupTestCase() { qputenv("HOME", m_oldHome); }

void tst_SafeFileDialog::startsInDocumentsThenInTheLastFolderOfItsPurpose()
{
    const QString home = QDir(m_home.path()).absolutePath();
    // no documents folder yet: home
    QCOMPARE(widgets::SafeFileDialog::startFolder(QStringLiteral("report-pdf")), home);
    QVERIFY(QDir(home).mkpath(QStringLiteral("Documents/lotes")));
    const QString documents = QDir(home).filePath(QStringLiteral("Documents"));
    QCOMPARE(widgets::SafeFileDialog::startFolder(QStringLiteral("report-pdf")), documents);
    {
        widgets::SafeFileDialog d(nullptr, QStringLiteral("Salvar"), QStringLiteral("report-pdf"));
        QCOMPARE(d.directory().absolutePath(), documents);
        QVERIFY(d.testOption(QFileDialog::DontUseNativeDialog));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.selectFile(QDir(documents).filePath(QStringLiteral("lotes/relatorio.pdf")));
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }
    const QString chosen = QDir(documents).filePath(QStringLiteral("lotes"));
    QCOMPARE(widgets::SafeFileDialog::startFolder(QStringLiteral("report-pdf")), chosen);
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
    f.write(QByteArray("SQLite format 3\0", 16) + QByteArray(100, '\0'));
    f.close();
    QCOMPARE(QMimeDatabase().mimeTypeForFile(path).name(), QStringLiteral("application/vnd.sqlite3"));
    const widgets::NameOnlyIconProvider& provider = widgets::NameOnlyIconProvider::instance();
    QCOMPARE(provider.type(QFileInfo(path)), QStringLiteral("Arquivo"));
    QCOMPARE(provider.type(QFileInfo(QDir(m_home.path()).filePath(QStringLiteral("nao-existe.pdf")))),
             QMimeDatabase().mimeTypeForName(QStringLiteral("application/pdf")).comment());
}

QTEST_MAIN(tst_SafeFileDialog)
#include "tst_safefiledialog.moc"
