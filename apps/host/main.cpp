// tavro-host: stands in for the plant's ERP. It opens the plant's database, leaves the hand-over
// for the module in its session, loads the module, hands it the connection (DBSync), opens the
// traced-lots screen and releases the module again.

#include "ConnectionText.h"
#include "DemoDatabase.h"
#include "HandOver.h"
#include "HostStartup.h"
#include "ModuleLoader.h"
#include "QuitWhenShown.h"
#include "db/Connection.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <exception>

namespace {

// Beside the host first (an installed pair), else where the build put it. The options are read
// before the application object exists (help needs no display), so the program's folder comes
// from the kernel rather than from QCoreApplication.
QString besideOrBuilt(const QString& name, const QString& built)
{
    const QString beside = QDir(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath()).filePath(name);
    return QFileInfo::exists(beside) ? beside : built;
}

int wholeNumber(const QCommandLineParser& parser, const QCommandLineOption& option, int low, int high, bool& ok)
{
    const int n = parser.value(option).toInt(&ok);
    ok = ok && n >= low && n <= high;
    return n;
}

// The environment variable that carries the connection string, so that a password in it never
// stands on the command line, where every user of the machine reads it in the process list.
constexpr char kDbVariable[] = "TAVRO_HOST_DB";

// A connection string given with --db stays readable in /proc/<pid>/cmdline for the life of the
// process. Its password is blanked in the process's own copy of the arguments as soon as it has
// been read: what the process list shows from then on is the string without it.
void hidePasswordInArguments(int argc, char** argv, const QString& connection)
{
    const QString shown = ConnectionText::withoutPassword(connection);
    const QByteArray value = connection.toLocal8Bit();
    const QByteArray replacement = shown.toLocal8Bit();
    for (int i = 1; i < argc; ++i) {
        const qsizetype length = qsizetype(std::strlen(argv[i]));
        qsizetype start = -1;
        if (QByteArray(argv[i]) == value)
            start = 0;
        else if (length > value.size() && QByteArray(argv[i]).endsWith("=" + value)
                 && QByteArray(argv[i]).startsWith("-"))
            start = length - value.size();
        if (start < 0)
            continue;
        char* at = argv[i] + start;
        const qsizetype room = length - start;
        std::memset(at, 0, size_t(room));
        std::memcpy(at, replacement.constData(), size_t(std::min(room, replacement.size())));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("tavro-host"));
    // the installed desktop entry, so that the desktop shows its name and icon for the window
    QGuiApplication::setDesktopFileName(QStringLiteral("br.com.tavro.lotes"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Stands in for the plant's ERP: opens the database, hands the connection and the session's "
        "parameters to the traced-lots module and opens its screen."));
    parser.addHelpOption();
    const QCommandLineOption dbOption(
        QStringLiteral("db"),
        QStringLiteral("Connection string: sqlite:PATH[?user=NAME] or a PostgreSQL key/value string or URI. "
                       "Default: the string in the environment variable %2, else the demo database %1, made by "
                       "tavro-devdb when missing. A password belongs in %2 (or libpq's PGPASSWORD), not here: "
                       "the command line is visible to every user of the machine.")
            .arg(DemoDatabase::defaultPath(), QString::fromLatin1(kDbVariable)),
        QStringLiteral("CONNSTRING"));
    const QCommandLineOption languageOption(QStringLiteral("language"),
                                            QStringLiteral("Language of the screens: 1 Portuguese (default), "
                                                           "2 Spanish, 3 English."),
                                            QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption companyOption(QStringLiteral("company"),
                                           QStringLiteral("Company code of the session (default 1)."),
                                           QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption modelessOption(QStringLiteral("modeless"),
                                            QStringLiteral("Open the screen modelessly (default: modal)."));
    const QCommandLineOption moduleOption(QStringLiteral("module"), QStringLiteral("The module's library."),
                                          QStringLiteral("PATH"),
                                          besideOrBuilt(QStringLiteral("libtavro_lotes.so"), QStringLiteral(TAVRO_MODULE_PATH)));
    const QCommandLineOption generatorOption(QStringLiteral("devdb"),
                                             QStringLiteral("The demo generator that makes the default database."),
                                             QStringLiteral("PATH"),
                                             besideOrBuilt(QStringLiteral("tavro-devdb"), QStringLiteral(TAVRO_DEVDB_PATH)));
    const QCommandLineOption quitWhenShownOption(
        QStringLiteral("quit-when-shown"),
        QStringLiteral("Close the screen once it is drawn, writing the moment on standard error (benchmarks)."));
    parser.addOptions({dbOption, languageOption, companyOption, modelessOption, moduleOption, generatorOption,
                       quitWhenShownOption});

    // Help is answered before the application object is made: that one needs a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (parser.parse(arguments) && parser.isSet(QStringLiteral("help"))) {
        QString help = parser.helpText();
        if (!help.endsWith(QLatin1Char('\n')))
            help += QLatin1Char('\n');
        QTextStream(stdout) << help;
        return 0;
    }

    QApplication app(argc, argv);
    // again on what the application left of the arguments (it takes its own, like -platform)
    parser.process(app);
    QuitWhenShown quitWhenShown;
    if (parser.isSet(quitWhenShownOption))
        app.installEventFilter(&quitWhenShown);

    QTextStream err(stderr);
    HandOver::Settings settings;
    bool ok = false;
    settings.language = wholeNumber(parser, languageOption, 1, 3, ok);
    if (!ok) {
        err << "tavro-host: --language takes 1, 2 or 3\n";
        return 2;
    }
    settings.company = wholeNumber(parser, companyOption, 1, 999999, ok);
    if (!ok) {
        err << "tavro-host: --company takes a company code from 1 up\n";
        return 2;
    }

    if (parser.isSet(dbOption)) {
        settings.connectionString = parser.value(dbOption);
        if (ConnectionText::hasPassword(settings.connectionString)) {
            hidePasswordInArguments(argc, argv, settings.connectionString);
            err << "tavro-host: a password given with --db is visible in the process list until the program has "
                   "read it; give the connection string in "
                << kDbVariable << " instead\n";
        }
    } else if (qEnvironmentVariableIsSet(kDbVariable)) {
        settings.connectionString = qEnvironmentVariable(kDbVariable);
    }
    // the programs the module starts (the converter, say) have no business with the login
    qunsetenv(kDbVariable);
    std::optional<HostStartup::Opening> opening = HostStartup::beginOpening(settings, parser.value(generatorOption), err);
    if (!opening)
        return 1;
    // loaded while the database is being opened: a server's answers come meanwhile
    ModuleLoader module(parser.value(moduleOption));
    std::unique_ptr<db::Connection> connection = HostStartup::finishOpening(*opening, err);
    if (!connection)
        return 1;
    if (!module.isLoaded()) {
        HostStartup::failed(err, QCoreApplication::translate("HostStartup", "Não foi possível carregar o módulo."),
                            module.error());
        return 1;
    }
    int status = 0;
    try {
        module.dbSync(&app, connection.get(), nullptr);
        module.exFLotesRastreadosD7(&app, !parser.isSet(modelessOption));
        // a modeless screen runs in the host's event loop until the user closes it
        const QWidgetList windows = QApplication::topLevelWidgets();
        if (std::any_of(windows.begin(), windows.end(), [](const QWidget* w) { return w->isVisible(); }))
            QApplication::exec();
    } catch (const std::exception& e) {
        err << "tavro-host: " << QString::fromUtf8(e.what()) << '\n';
        status = 1;
    }
    module.libExit();
    module.unload();
    return status;
}
