#include "HostStartup.h"

#include "ConnectionText.h"
#include "DemoDatabase.h"
#include "db/DbError.h"
#include "widgets/MessageService.h"

#include <QCoreApplication>
#include <QTextStream>

#include <exception>
#include <future>
#include <system_error>

std::unique_ptr<db::Connection> HostStartup::openDatabase(HandOver::Settings& settings, const QString& generator,
                                                          QTextStream& err)
{
    std::optional<Opening> opening = beginOpening(settings, generator, err);
    return opening ? finishOpening(*opening, err) : nullptr;
}

std::optional<HostStartup::Opening> HostStartup::beginOpening(HandOver::Settings& settings, const QString& generator,
                                                              QTextStream& err)
{
    try {
        if (settings.connectionString.isEmpty()) {
            const QString path = DemoDatabase::defaultPath();
            DemoDatabase::ensureExists(path, generator);
            settings.connectionString = QStringLiteral("sqlite:") + path;
        }
    } catch (const std::exception& e) {
        failed(err, QCoreApplication::translate("HostStartup", "Não foi possível criar o banco de dados de demonstração."),
               QString::fromUtf8(e.what()));
        return std::nullopt;
    }
    Opening opening;
    // only the string without its password is ever shown
    opening.shown = ConnectionText::withoutPassword(settings.connectionString);
    err << "tavro-host: database " << opening.shown << '\n';
    err.flush();
    // only a database of this system is opened, and none is made here: the demo is the generator's
    auto open = std::make_shared<std::packaged_task<std::unique_ptr<db::Connection>()>>([settings] {
        std::unique_ptr<db::Connection> connection = db::Connection::openExisting(settings.connectionString);
        prepareSession(*connection, settings);
        return connection;
    });
    opening.connection = open->get_future();
    // The thread is made before anything is loaded, and the program goes on once the client
    // library is in: the system's loader does one library at a time, so the opening would
    // otherwise wait for the module's loading, and a thread made while the loader works waits
    // for it to start.
    auto libraryLoaded = std::make_shared<std::promise<void>>();
    std::future<void> loaded = libraryLoaded->get_future();
    try {
        opening.thread = std::jthread([open, libraryLoaded, connectionString = settings.connectionString] {
            try {
                db::Connection::loadClientLibrary(connectionString);
            } catch (...) {
                // the opening tries again and says why
            }
            libraryLoaded->set_value();
            (*open)();
        });
        loaded.wait();
    } catch (const std::system_error&) {
        // no thread to be had: the database is opened here and now
        (*open)();
    }
    return opening;
}

std::unique_ptr<db::Connection> HostStartup::finishOpening(Opening& opening, QTextStream& err)
{
    const QString headline = QCoreApplication::translate("HostStartup", "Não foi possível abrir o banco de dados %1.")
                                 .arg(opening.shown);
    try {
        return opening.connection.get();
    } catch (const db::DbError& e) {
        // the reason in the user's words where the database layer has them, the raw text for support
        failed(err, headline, e.userMessage().isEmpty() ? e.message() : e.userMessage() + QStringLiteral("\n") + e.message());
    } catch (const std::exception& e) {
        failed(err, headline, QString::fromUtf8(e.what()));
    }
    return nullptr;
}

void HostStartup::prepareSession(db::Connection& connection, const HandOver::Settings& settings)
{
    // kept by the connection: a session made anew after a loss gets the company again
    connection.setSessionStatement(QStringLiteral("TAVRO.PKG_TAVRO.SET_EMPRESA"),
                                   QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:empresa); END;"),
                                   db::Params().setFloat(QStringLiteral("empresa"), settings.company));
    HandOver::write(connection, settings);
}

void HostStartup::failed(QTextStream& err, const QString& headline, const QString& detail)
{
    err << "tavro-host: " << detail << '\n';
    err.flush();
    widgets::MessageService::error(nullptr, headline + QStringLiteral("\n\n") + detail);
}
