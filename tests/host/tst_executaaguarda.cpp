// Running an external program and waiting for it: the call returns only once the program has
// ended, the command line is taken as it stands (double quotes group words), and a program that
// cannot start is not reported.

#include "host/ExecutaAguarda.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// The marker for a missing file separates "the program never wrote" from "it wrote nothing".
// trimmed() removes the line end that echo adds.
QString readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(f.readAll()).trimmed();
}

// The file is closed, and so flushed, when f goes out of scope, before any caller starts the
// script. It is not made executable, so it must be handed to a shell as an argument. A second call
// in the same folder overwrites it.
QString writeScript(const QTemporaryDir& dir, const QString& body)
{
    const QString path = dir.filePath(QStringLiteral("script.sh"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(body.toUtf8());
    return path;
}

} // namespace

class TestExecutaAguarda : public QObject {
    Q_OBJECT

private slots:
    void waitsForTheProgram();
    void commandLines_data();
    void commandLines();
    void ownProcessGroupSameEnvironment();
    void programThatCannotStart_data();
    void programThatCannotStart();
};

void TestExecutaAguarda::waitsForTheProgram()
{
    QTemporaryDir dir;
    // Sleeps before writing, so a call that returned too early would find no output file.
    const QString script = writeScript(dir, QStringLiteral("sleep 0.4\necho pronto > \"$1\"\n"));
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    QElapsedTimer t;
    t.start();
    host::ExecutaAguarda(QStringLiteral("/bin/sh \"%1\" \"%2\"").arg(script, out));
    // The script sleeps 400 ms; the 50 ms less allows for timer tolerance.
    QVERIFY(t.elapsed() >= 350);
    // what the program wrote is there to read when the call returns
    QCOMPARE(readAll(out), QStringLiteral("pronto"));
}

void TestExecutaAguarda::commandLines_data()
{
    QTest::addColumn<QString>("programName"); // a copy of /bin/sh in the temporary folder
    QTest::addColumn<QString>("commandLine"); // %PROG%, %SCRIPT% and %OUT% stand for paths
    QTest::addColumn<QString>("expected");
    // The shell gets a, "b c" and the output path after the script: $# is 3, minus 1 gives 2, and
    // the line reads "2 a|b c".
    QTest::newRow("words and a quoted argument with a blank")
        << QStringLiteral("conversor") << QStringLiteral("%PROG% %SCRIPT% a \"b c\" %OUT%") << QStringLiteral("2 a|b c");
    QTest::newRow("program path with blanks, quoted")
        << QStringLiteral("Pdf 2 Txt") << QStringLiteral("\"%PROG%\" %SCRIPT% x y %OUT%") << QStringLiteral("2 x|y");
    // The empty word must survive as an argument. If it were dropped, $1 would be z, $2 the output
    // path and $3 empty, and the file would not be written.
    QTest::newRow("empty quoted argument")
        << QStringLiteral("conversor") << QStringLiteral("%PROG% %SCRIPT% \"\" z %OUT%") << QStringLiteral("2 |z");
    // Inside quotes a doubled quote stands for one: "diz ""oi""" arrives as the single argument
    // diz "oi".
    QTest::newRow("quote inside quotes")
        << QStringLiteral("conversor") << QStringLiteral("%PROG% %SCRIPT% \"diz \"\"oi\"\"\" z %OUT%")
        << QStringLiteral("2 diz \"oi\"|z");
}

void TestExecutaAguarda::commandLines()
{
    QFETCH(QString, programName);
    QFETCH(QString, commandLine);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString program = dir.filePath(programName);
    // A copy of the shell can have a name of our choosing, blanks included, and still run the
    // script.
    QVERIFY(QFile::copy(QStringLiteral("/bin/sh"), program));
    QVERIFY(QFile::setPermissions(program, QFile::ExeOwner | QFile::ReadOwner));
    const QString script = writeScript(dir, QStringLiteral("echo \"$(($# - 1)) $1|$2\" > \"$3\"\n"));
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    host::ExecutaAguarda(commandLine.replace(QStringLiteral("%PROG%"), program)
                             .replace(QStringLiteral("%SCRIPT%"), script)
                             .replace(QStringLiteral("%OUT%"), out));
    QCOMPARE(readAll(out), expected);
}

void TestExecutaAguarda::ownProcessGroupSameEnvironment()
{
    QTemporaryDir dir;
    // Prints four words: the shell's process id, its process group (field 5 of /proc/<pid>/stat on
    // Linux), the inherited variable and the working folder.
    const QString script = writeScript(
        dir, QStringLiteral("echo $$ $(cut -d' ' -f5 /proc/$$/stat) $TAVRO_EXECUTA_AGUARDA $(pwd) > out.txt\n"));
    qputenv("TAVRO_EXECUTA_AGUARDA", "herdado");
    const QString previous = QDir::currentPath();
    // The script and its output are named without a folder, so both are found only if the program
    // starts in the caller's current folder.
    QVERIFY(QDir::setCurrent(dir.path()));
    host::ExecutaAguarda(QStringLiteral("/bin/sh script.sh"));
    // Restored before the checks, since a failing one returns early and would leave later tests in
    // a deleted folder.
    QDir::setCurrent(previous);
    const QStringList words = readAll(dir.filePath(QStringLiteral("out.txt"))).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A variable that was not inherited would leave only three words.
    QCOMPARE(words.size(), 4);
    QCOMPARE(words[1], words[0]); // leads a process group of its own
    QVERIFY(words[1] != QString::number(::getpgrp()));
    QCOMPARE(words[2], QStringLiteral("herdado"));
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link.
    QCOMPARE(QDir(words[3]).canonicalPath(), QDir(dir.path()).canonicalPath());
}

void TestExecutaAguarda::programThatCannotStart_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::newRow("no such program") << QStringLiteral("/nao/existe/Pdf2Txt.exe entrada.pdf saida.txt");
    // The file exists but has no execute permission, so the start fails for another reason than in
    // the row above.
    QTest::newRow("not executable") << QStringLiteral("/etc/hostname");
    QTest::newRow("empty command line") << QString();
}

void TestExecutaAguarda::programThatCannotStart()
{
    QFETCH(QString, commandLine);
    QElapsedTimer t;
    t.start();
    host::ExecutaAguarda(commandLine); // returns, and throws nothing
    // A generous limit: the point is that the call does not hang waiting for a program that never
    // started.
    QVERIFY(t.elapsed() < 5000);
}

// Creates no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(TestExecutaAguarda)
#include "tst_executaaguarda.moc"
