#pragma once
// The failures of the database itself that a person can act on, told as short sentences in the
// active language (the translators installed on the application), and the errors that carry them.
// The backends map their result codes here; the raw text stays in the error for support.

#include "DbError.h"

#include <QString>

namespace db {

enum class Failure {
    Locked,         // another program holds the data: busy, locked, deadlock
    DiskFull,
    ReadOnly,       // the database or its disk accepts no writes
    IoError,        // the disk failed to read or write
    ConnectionLost, // the server went away or refused the connection
    Unreachable,    // no session could be made with the server (it is down, or the address is wrong)
    BadAddress,     // the connection string cannot be read
    Timeout,        // the statement ran past the time the database allows and was cancelled
    ShuttingDown,   // the server is stopping or not yet up
    NoConnection,   // a statement with no connection to run on: the module was not handed one
};

QString failureMessage(Failure failure);
DbError failureError(Failure failure, const QString& rawMessage);

// A value the field's type cannot take: the raw text in the style of the other layers, the
// sentence in the user's language.
enum class Conversion { Integer, Float, DateTime };
DbError conversionError(Conversion to, const QString& value);

} // namespace db
