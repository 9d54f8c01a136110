#include "ExecutaAguarda.h"

#include <QProcess>

#include <unistd.h>

namespace host {

namespace {

// The words of a command line: blanks separate them, double quotes group blanks into a word (""
// being an empty word), and two double quotes inside quotes stand for one.
QStringList splitCommandLine(const QString& line)
{
    QStringList words;
    QString word;
    bool quoted = false;
    bool inWord = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"')) {
            if (quoted && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                word += c;
                ++i;
            } else {
                quoted = !quoted;
            }
            inWord = true;
        } else if (c.isSpace() && !quoted) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

} // namespace

void ExecutaAguarda(const QString& commandLine)
{
    QStringList arguments = splitCommandLine(commandLine);
    if (arguments.isEmpty())
        return;
    const QString program = arguments.takeFirst();

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // The program writes where this process writes and reads nothing; pipes that nobody reads would
    // stop a talkative program half-way.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
    if (!process.waitForStarted(-1))
        return;
    process.waitForFinished(-1);
}

} // namespace host
