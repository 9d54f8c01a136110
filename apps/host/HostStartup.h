#pragma once
// The host program's start: the database it opens (the demo database by default) with the
// session's hand-over, and how it tells the user what went wrong before the module's screen is up.
// A person who started the program from a desktop sees no terminal, so every such failure is shown
// in a message box as well as written to the terminal.

#include "HandOver.h"
#include "db/Connection.h"

#include <QString>

#include <future>
#include <memory>
#include <optional>
#include <thread>

class QTextStream;

class HostStartup {
public:
    // Opens the database of settings.connectionString, or, when it is empty, the demo database
    // (made with the generator when missing or stale; the string is then filled in), sets the
    // session's company and writes the hand-over. On failure reports it (see failed) and returns
    // nullptr.
    static std::unique_ptr<db::Connection> openDatabase(HandOver::Settings& settings, const QString& generator,
                                                        QTextStream& err);

    // openDatabase in two halves, so that the program loads the module while the server answers:
    // beginOpening makes the demo database when needed (on the calling thread, reported and
    // nothing returned when it cannot) and opens the database on a thread of its own;
    // finishOpening waits for that and, on failure, reports it and returns nullptr. Whatever the
    // opening throws is reported on the calling thread, where the message box can be shown.
    struct Opening {
        std::future<std::unique_ptr<db::Connection>> connection;
        std::jthread thread; // the one that opens; joined when the opening goes
        QString shown;       // the connection string without its password
    };
    static std::optional<Opening> beginOpening(HandOver::Settings& settings, const QString& generator,
                                               QTextStream& err);
    static std::unique_ptr<db::Connection> finishOpening(Opening& opening, QTextStream& err);

    // What the host does on an open connection before it hands it to the module: the session's
    // company, kept by the connection so that a session made anew gets it again, and the hand-over
    // rows. Throws what the database throws.
    static void prepareSession(db::Connection& connection, const HandOver::Settings& settings);

    // Writes "tavro-host: " + detail to err and shows headline and detail in an error box through
    // the message service.
    static void failed(QTextStream& err, const QString& headline, const QString& detail);
};
