// The module's shared library driven as the host drives it, on each backend: loaded with dlopen,
// its entry points found with dlsym, DBSync with the host's connection and its hand-over rows,
// the language the screens then show, and LibExit.

#include "ModuleLoader.h"
#include "ModuleTestRows.h"
#include "TestDb.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QWidget>
#include <QtTest>

namespace {

// Looks the dialog up by object name because the test holds no pointer to it; null means the
// module's objects are gone, which cleanupTestCase and libExitTwice check for.
QWidget* errorDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("F_Erro"))
            return w;
    return nullptr;
}

// What the screens show in the active language: a message box button and the error dialog's menu.
QString yes() { return QCoreApplication::translate("MessageService", "&Sim"); }

// Reads text held by a live widget, where yes() asks the translators directly, so the two together
// show that the change reached existing windows. The placeholder turns a missing dialog into a
// failed comparison instead of a crash.
QString copyCaption()
{
    QCoreApplication::processEvents(); // the host's event loop delivers the language change
    QWidget* dialog = errorDialog();
    QAction* copy = dialog ? dialog->findChild<QAction*>(QStringLiteral("Copiarinformaestcnicas1")) : nullptr;
    return copy ? copy->text() : QStringLiteral("<no dialog>");
}

// Both lists are indexed by the LANGUAGE number: 1 Portuguese, 2 Spanish, 3 English, so Yes[3] is
// "&Yes". Entry 0 only fills the unused place.
const QStringList Yes{QString(), QStringLiteral("&Sim"), QStringLiteral("&Si"), QStringLiteral("&Yes")};
const QStringList Copy{QString(), QStringLiteral("Copiar informações técnicas"), QStringLiteral("Copiar información técnica"),
                       QStringLiteral("Copy technical information")};

// Work that does not throw gives "<no error>", so a missing exception fails the comparison too.
// Anything not derived from std::exception passes through.
QString messageOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("<no error>");
}

} // namespace

class TestModuleLibrary : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void exportsOnlyTheEntryPoints();
    void loadMapsNoSoundNorServerLibraries();
    void startUpMadeTheErrorDialog();
    void handOver_data();
    void handOver();
    void failedDbSyncKeepsTheLanguage();
    void secondDbSyncAdoptsAnotherConnection();
    void libExitTwice();

private:
    // Loaded once for the whole run, so the language and the dialog carry over from one test to
    // the next.
    std::unique_ptr<ModuleLoader> m_module;
};

void TestModuleLibrary::initTestCase()
{
    m_module = std::make_unique<ModuleLoader>(QStringLiteral(TAVRO_MODULE_PATH));
    QVERIFY2(m_module->isLoaded(), qPrintable(m_module->error()));
}

void TestModuleLibrary::cleanupTestCase()
{
    m_module->unload();
    QVERIFY(!errorDialog());
}

void TestModuleLibrary::exportsOnlyTheEntryPoints()
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral(TAVRO_MODULE_PATH)});
    QVERIFY(nm.waitForFinished());
    QCOMPARE(nm.exitCode(), 0);
    QStringList names;
    // The symbol name is the last column of nm's output: "0000000000001139 T DBSync" gives
    // "DBSync".
    for (const QString& line : QString::fromLatin1(nm.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        names << line.split(QLatin1Char(' '), Qt::SkipEmptyParts).last();
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("DBSync"), QStringLiteral("Ex_F_LotesRastreadosD7"), QStringLiteral("LibExit")}));
}

// What loading the module maps into the host: not the reader's sound library and Qt Multimedia
// (with the network module, the sound server's client and Kerberos they bring), which the capture
// dialog loads on its first sound, nor libpq, which the first PostgreSQL connection loads.
void TestModuleLibrary::loadMapsNoSoundNorServerLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    QVERIFY(mapped.contains("libtavro_lotes.so"));
    for (const char* library : {"libtavro_sound.so", "libQt6Multimedia.so", "libQt6Network.so", "libpulse.so",
                                "libgssapi_krb5.so"})
        QVERIFY2(!mapped.contains(library), library);
    if (TestDb::backend() == QLatin1String("sqlite"))
        QVERIFY(!mapped.contains("libpq.so"));
}

void TestModuleLibrary::startUpMadeTheErrorDialog()
{
    // the host had its application object before loading: the module's objects exist from the load
    QWidget* dialog = errorDialog();
    QVERIFY(dialog);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->size(), QSize(479, 208));
    QVERIFY(dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(copyCaption(), Copy[1]);
}

void TestModuleLibrary::handOver_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("English") << QStringList{QStringLiteral("*BDE*USER NAME|ANA|1"), QStringLiteral("*BDE*LANGUAGE|3|2")}
                             << 3 << QStringList();
    // Both markers are taken out of the name: "*BDE*LANG*BDE*UAGE" becomes "LANGUAGE".
    QTest::newRow("Spanish, marker twice") << QStringList{QStringLiteral("*BDE*LANG*BDE*UAGE|2|1")} << 2 << QStringList();
    QTest::newRow("Portuguese") << QStringList{QStringLiteral("*BDE*LANGUAGE|1|1")} << 1 << QStringList();
    QTest::newRow("lower-case marker neither read nor deleted")
        << QStringList{QStringLiteral("*bde*LANGUAGE|3|1")} << 1 << QStringList{QStringLiteral("*bde*LANGUAGE")};
    QTest::newRow("no rows") << QStringList() << 1 << QStringList();
    // "3.0" is not accepted as 3; the language falls back to 1, as with no rows, and the row is
    // still deleted.
    QTest::newRow("not an integer") << QStringList{QStringLiteral("*BDE*LANGUAGE|3.0|1")} << 1 << QStringList();
    // The row with n_value 1 wins although it is written second, so the result is 3, not 2.
    QTest::newRow("first of two by n_value")
        << QStringList{QStringLiteral("*BDE*LANGUAGE|2|2"), QStringLiteral("*BDE*LANGUAGE|3|1")} << 3 << QStringList();
    QTest::newRow("other rows of the session stay")
        << QStringList{QStringLiteral("FILTRO_PADRAO|X|1"), QStringLiteral("*BDE*LANGUAGE|2|2")} << 2
        << QStringList{QStringLiteral("FILTRO_PADRAO")};
}

void TestModuleLibrary::handOver()
{
    QFETCH(QStringList, rows);
    QFETCH(int, language);
    QFETCH(QStringList, left);
    TestDb db;
    // Starts from a language other than the expected one, so a DBSync that changed nothing would
    // fail: for 2 it starts at 3, for 1 or 3 at 2.
    const int other = language == 2 ? 3 : 2;
    writeHandOver(db.db(), {QStringLiteral("*BDE*LANGUAGE|%1|1").arg(other)});
    m_module->dbSync(nullptr, &db.db(), nullptr);
    QCOMPARE(yes(), Yes[other]);

    writeHandOver(db.db(), rows);
    m_module->dbSync(nullptr, &db.db(), nullptr);
    QCOMPARE(yes(), Yes[language]);
    QCOMPARE(copyCaption(), Copy[language]);
    QCOMPARE(sessionRowNames(db.db()), left);
    // the host's connection is the host's: still open and usable
    QVERIFY(db->isOpen());
    QCOMPARE(db->query(QStringLiteral("select 1 X from dual")).rowCount(), 1);
}

void TestModuleLibrary::failedDbSyncKeepsTheLanguage()
{
    TestDb db;
    writeHandOver(db.db(), {QStringLiteral("*BDE*LANGUAGE|3|1")});
    m_module->dbSync(nullptr, &db.db(), nullptr);
    QCOMPARE(yes(), Yes[3]);

    // reading the hand-over fails: the exception reaches the host, the language stays
    auto broken = db.openAnother();
    // Closing this connection makes the module's first read on it throw.
    broken->close();
    QCOMPARE(messageOf([&] { m_module->dbSync(nullptr, broken.get(), nullptr); }), QStringLiteral("Database is not connected"));
    QCOMPARE(yes(), Yes[3]);
    // DBSync has to work again after the failure. The first call used up the LANGUAGE row, so this
    // one finds none and returns to Portuguese.
    m_module->dbSync(nullptr, &db.db(), nullptr);
}

void TestModuleLibrary::secondDbSyncAdoptsAnotherConnection()
{
    TestDb db;
    auto second = db.openAnother();
    writeHandOver(db.db(), {QStringLiteral("*BDE*LANGUAGE|3|1")});
    m_module->dbSync(nullptr, &db.db(), nullptr);
    QCOMPARE(yes(), Yes[3]);

    // The sessions ask for different languages, so "&Si" can only come from the second; reading
    // the first one's row would give "&Sim".
    writeHandOver(*second, {QStringLiteral("*BDE*LANGUAGE|2|1")});
    writeHandOver(db.db(), {QStringLiteral("*BDE*LANGUAGE|1|1")});
    m_module->dbSync(nullptr, second.get(), nullptr);
    QCOMPARE(yes(), Yes[2]);
    // the second session's rows were read and deleted; the first connection was left alone
    QCOMPARE(sessionRowNames(*second), QStringList());
    QCOMPARE(sessionRowNames(db.db()), QStringList{QStringLiteral("*BDE*LANGUAGE")});
    QVERIFY(db->isOpen());
}

void TestModuleLibrary::libExitTwice()
{
    QVERIFY(errorDialog());
    m_module->libExit();
    QVERIFY(!errorDialog());
    // Without a translator, translate() returns its source text, which is the Portuguese caption.
    // The test before left Spanish active, so this is a real change.
    QCOMPARE(yes(), Yes[1]); // the translators went with the module's objects
    m_module->libExit();
    QVERIFY(!errorDialog());
}

// Creates the QApplication before any test runs, so it exists when initTestCase loads the module;
// without one, nothing would be made at load.
QTEST_MAIN(TestModuleLibrary)
#include "tst_module_library.moc"
