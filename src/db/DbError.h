#pragma once
// Errors of the database layer. The message is the server's raw text, untouched, so that the
// error dialog can hand it to the host's translation function and keep it for support. Where the
// layer itself knows what went wrong (a locked or full disk, a lost connection, a value that is no
// number), the error also carries a short sentence for the user in the active language.

#include <QString>
#include <stdexcept>

namespace db {

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& rawMessage, const QString& userMessage = {})
        : std::runtime_error(rawMessage.toStdString()), m_message(rawMessage), m_userMessage(userMessage) {}
    const QString& message() const { return m_message; }
    // Empty for the server's own messages, which the host's translation routine puts into words.
    const QString& userMessage() const { return m_userMessage; }

private:
    QString m_message;
    QString m_userMessage;
};

// An update or delete of a cached row that changed no row: the row is no longer as it was read
// (another station changed or deleted it since), so nothing was written over it.
class RowChangedError : public DbError {
public:
    using DbError::DbError;
};

} // namespace db
