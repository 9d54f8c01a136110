// The module's file dialogs on the embedded database: each one, listing the folder that holds an
// open SQLite database, must leave the database's files alone. Were a file of the database opened
// and closed behind SQLite's back, the connection would lose its locks (POSIX locks go with any
// close), the next program to open and close the database would remove the write-ahead log, and the
// saves made afterwards would be seen by no other program. The dialogs must not offer the
// database's files as a choice either.

#include "ModalDriver.h"
#include "RowsData.h"

#include "db/Connection.h"
#include "printing/Report.h"
#include "printing/TF_Preview.h"
#include "widgets/MessageService.h"

#include <QAbstractButton>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using testkit::ModalDriver;

using printing::Report;
using printing::TF_Preview;

namespace {

void buildOnePage(Report& r)
{
    r.title = QStringLiteral("lotes");
    r.setData(std::make_unique<RowsData>(QStringList{QStringLiteral("N")}, QList<QVariantList>{{1}, {2}}));
    printing::ReportBand* detail = r.addBand(printing::ReportBand::Type::Detail, QStringLiteral("Detalhe"));
    detail->height = 6;
    printing::ReportElement* n = detail->add(printing::ReportElement::Kind::DataText);
    n->fieldName = QStringLiteral("N");
    n->geometry = QRectF(0, 0, 30, 5);
}

// The POSIX locks this process holds on the file (from /proc/locks: "1: POSIX ADVISORY READ pid
// maj:min:inode start end").
int locksHeldOn(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pid = QByteArray::number(qint64(::getpid()));
    // MAJOR:MINOR:INODE, the device in hexadecimal: an inode number alone is found again on other
    // file systems, where the process may hold a lock of its own for a moment
    const QByteArray file = QByteArray::number(major(st.st_dev), 16).rightJustified(2, '0') + ':'
                            + QByteArray::number(minor(st.st_dev), 16).rightJustified(2, '0') + ':'
                            + QByteArray::number(quint64(st.st_ino));
    int held = 0;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() >= 8 && f.at(1) == "POSIX" && f.at(4) == pid && f.at(5) == file)
            ++held;
    }
    return held;
}

// What another program sees: the sqlite3 shell opens the database, reads and closes it.
QString otherProgramReads(const QString& path, const QString& sql)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty())
        return QStringLiteral("(no sqlite3 program: scripts/install-deps.sh installs it)");
    QProcess p;
    p.start(shell, {path, sql});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("(sqlite3 failed: %1)").arg(QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The names a file dialog shows in its list for the folder it is in.
QStringList shownNames(QFileDialog& d)
{
    QStringList names;
    auto* view = d.findChild<QListView*>(QStringLiteral("listView"));
    if (!view || !view->model())
        return names;
    const QModelIndex root = view->rootIndex();
    for (int r = 0; r < view->model()->rowCount(root); ++r)
        names << view->model()->index(r, 0, root).data().toString();
    return names;
}

// Asks a file system model for every cell of the folder, as the views do when they draw it.
void readEveryCell(QFileSystemModel& files, const QString& folder)
{
    const QModelIndex dir = files.index(folder);
    for (int r = 0; r < files.rowCount(dir); ++r)
        for (int c = 0; c < files.columnCount(dir); ++c)
            for (int role : {int(Qt::DisplayRole), int(Qt::DecorationRole), int(Qt::ToolTipRole)})
                files.index(r, c, dir).data(role);
}

} // namespace

class tst_FileDialogs : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dialogLeavesTheDatabaseAlone_data();
    void dialogLeavesTheDatabaseAlone();
    void databaseFileIsNoChoice_data();
    void databaseFileIsNoChoice();

private:
    // Browses the file dialog to the database's folder and lets it list and draw the folder; true
    // when it listed it (the PDF beside the database is shown). shown gets the names listed.
    bool browseToTheDatabase(QFileDialog& d, QStringList& shown);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    QString m_path;
    std::unique_ptr<db::Connection> m_db;
};

void tst_FileDialogs::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = QDir(m_dir->path()).canonicalPath();
    m_path = QDir(m_folder).filePath(QStringLiteral("planta.db"));
    m_db = db::Connection::open(QStringLiteral("sqlite:") + m_path);
    m_db->executeNative(QStringLiteral("create table gta (n integer)"));
    m_db->executeNative(QStringLiteral("insert into gta values (1)"));
    QFile beside(QDir(m_folder).filePath(QStringLiteral("outro.pdf")));
    QVERIFY(beside.open(QIODevice::WriteOnly));
    beside.write("%PDF-1.4\n");
    widgets::MessageService::clearHistory();
    widgets::MessageService::setResponder([](const widgets::MessageRequest&) { return widgets::MsgButton::Ok; });
}

void tst_FileDialogs::cleanup()
{
    widgets::MessageService::setResponder({});
    m_db.reset();
    m_dir.reset();
}

bool tst_FileDialogs::browseToTheDatabase(QFileDialog& d, QStringList& shown)
{
    d.setDirectory(m_folder);
    auto* files = d.findChild<QFileSystemModel*>();
    if (!files)
        return false;
    if (!QTest::qWaitFor([&] { return shownNames(d).contains(QStringLiteral("outro.pdf")); }, 10000))
        return false;
    QTest::qWait(200);
    d.grab();
    readEveryCell(*files, m_folder);
    QTest::qWait(100);
    shown = shownNames(d);
    return true;
}

void tst_FileDialogs::dialogLeavesTheDatabaseAlone_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("preview's Salva") << QStringLiteral("save");
    QTest::newRow("print dialog's file name") << QStringLiteral("print-name");
    QTest::newRow("print dialog's file button") << QStringLiteral("print-browse");
}

void tst_FileDialogs::dialogLeavesTheDatabaseAlone()
{
    QFETCH(QString, dialog);
    const QString wal = m_path + QStringLiteral("-wal");
    const QString shm = m_path + QStringLiteral("-shm");
    QVERIFY(QFile::exists(wal));
    const int dbLocks = locksHeldOn(m_path);
    const int shmLocks = locksHeldOn(shm);
    QVERIFY2(dbLocks > 0 && shmLocks > 0, "the connection holds locks on the database and its -shm file");

    bool listed = false;
    QStringList shown;
    Report r;
    buildOnePage(r);
    if (dialog == QLatin1String("save")) {
        TF_Preview preview;
        ModalDriver::onModal<TF_Preview>([](TF_Preview& p) { return p.Executed(); }, [&](TF_Preview& p) {
            ModalDriver::onModal<QFileDialog>([](QFileDialog&) { return true; },
                                              [&](QFileDialog& d) { listed = browseToTheDatabase(d, shown); });
            QTest::mouseClick(p.findChild<QWidget*>(QStringLiteral("B_Salva")), Qt::LeftButton);
        });
        preview.Execute(r);
    } else {
        ModalDriver::onModal<QPrintDialog>([](QPrintDialog&) { return true; }, [&](QPrintDialog& d) {
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("filename"));
            QVERIFY(name);
            if (dialog == QLatin1String("print-name")) {
                // typing the folder: the completer lists it
                QVERIFY(name->completer());
                auto* files = qobject_cast<QFileSystemModel*>(name->completer()->model());
                QVERIFY(files);
                name->setFocus();
                name->setText(m_folder + QLatin1Char('/'));
                name->completer()->setCompletionPrefix(m_folder + QLatin1Char('/'));
                name->completer()->complete();
                files->fetchMore(files->index(m_folder));
                listed = QTest::qWaitFor([&] {
                    const QModelIndex dir = files->index(m_folder);
                    for (int i = 0; i < files->rowCount(dir); ++i)
                        if (files->index(i, 0, dir).data().toString() == QLatin1String("outro.pdf"))
                            return true;
                    return false;
                }, 10000);
                QTest::qWait(200);
                readEveryCell(*files, m_folder);
                const QModelIndex dir = files->index(m_folder);
                for (int i = 0; i < files->rowCount(dir); ++i)
                    shown << files->index(i, 0, dir).data().toString();
                if (name->completer()->popup())
                    name->completer()->popup()->hide();
            } else {
                auto* browse = d.findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
                QVERIFY(browse);
                ModalDriver::onModal<QFileDialog>([](QFileDialog&) { return true; },
                                                  [&](QFileDialog& f) { listed = browseToTheDatabase(f, shown); });
                browse->click();
            }
        });
        QVERIFY(!r.print(nullptr));
    }
    QVERIFY2(listed, "the dialog listed the database's folder");
    // the connection still holds locks on both files. Closing any descriptor of a file drops every
    // lock the process holds on it, so a file opened behind SQLite's back leaves none
    QVERIFY2(locksHeldOn(m_path) > 0, qPrintable(QStringLiteral("%1 locks before").arg(dbLocks)));
    QVERIFY2(locksHeldOn(shm) > 0, qPrintable(QStringLiteral("%1 locks before").arg(shmLocks)));
    // another program that opens and closes the database does not take it for the last user
    QCOMPARE(otherProgramReads(m_path, QStringLiteral("select count(*) from gta")), QStringLiteral("1"));
    QVERIFY2(QFile::exists(wal), "the write-ahead log is still there");
    // and a save made afterwards is seen by another program
    m_db->startTransaction();
    m_db->executeNative(QStringLiteral("insert into gta values (2)"));
    m_db->commit();
    QCOMPARE(otherProgramReads(m_path, QStringLiteral("select group_concat(n) from (select n from gta order by n)")),
             QStringLiteral("1,2"));

    // nor does the dialog offer the database's files
    QVERIFY2(shown.contains(QStringLiteral("outro.pdf")), qPrintable(shown.join(u',')));
    for (const QString& own : {QStringLiteral("planta.db"), QStringLiteral("planta.db-wal"), QStringLiteral("planta.db-shm")})
        QVERIFY2(!shown.contains(own), qPrintable(shown.join(u',')));
}

void tst_FileDialogs::databaseFileIsNoChoice_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("file");
    QTest::newRow("preview's Salva, the database") << QStringLiteral("save") << QStringLiteral("planta.db");
    QTest::newRow("preview's Salva, its log") << QStringLiteral("save") << QStringLiteral("planta.db-wal");
    QTest::newRow("print to file, the database") << QStringLiteral("print") << QStringLiteral("planta.db");
}

void tst_FileDialogs::databaseFileIsNoChoice()
{
    QFETCH(QString, dialog);
    QFETCH(QString, file);
    const QString chosen = QDir(m_folder).filePath(file);
    // (never opened here: that alone would drop the connection's locks)
    const QFileInfo before(chosen);
    const qint64 size = before.size();
    const QDateTime modified = before.lastModified();
    Report r;
    buildOnePage(r);
    bool stillOpen = false;
    if (dialog == QLatin1String("save")) {
        TF_Preview preview;
        ModalDriver::onModal<TF_Preview>([](TF_Preview& p) { return p.Executed(); }, [&](TF_Preview& p) {
            ModalDriver::onModal<QFileDialog>([](QFileDialog&) { return true; }, [&](QFileDialog& d) {
                auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(name);
                name->setText(chosen);
                QMetaObject::invokeMethod(&d, "accept");
                stillOpen = d.isVisible();
            });
            QTest::mouseClick(p.findChild<QWidget*>(QStringLiteral("B_Salva")), Qt::LeftButton);
        });
        preview.Execute(r);
    } else {
        ModalDriver::onModal<QPrintDialog>([](QPrintDialog&) { return true; }, [&](QPrintDialog& d) {
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("filename"));
            QVERIFY(name);
            QVERIFY(name->isEnabled()); // no printer here: print to file is the choice
            name->setText(chosen);
            QMetaObject::invokeMethod(&d, "accept");
            stillOpen = d.isVisible();
        });
        QVERIFY(!r.print(nullptr));
    }
    QVERIFY2(stillOpen, "the dialog did not take the database's file");
    QCOMPARE(widgets::MessageService::history().size(), 1);
    QVERIFY2(widgets::MessageService::history().constFirst().text.contains(file),
             qPrintable(widgets::MessageService::history().constFirst().text));
    const QFileInfo after(chosen);
    QCOMPARE(after.size(), size);
    QCOMPARE(after.lastModified(), modified);
    QVERIFY(locksHeldOn(m_path) > 0);
    QCOMPARE(m_db->query(QStringLiteral("select count(*) from gta")).rows.value(0).value(0).toInt(), 1);
}

QTEST_MAIN(tst_FileDialogs)
#include "tst_filedialogs.moc"
