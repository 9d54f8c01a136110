#pragma once
// Errors of the database layer. The message is the server's raw text, untouched, so that the
// error dialog can hand it to the host's translation function and keep it for support.

#include <QString>
#include <stdexcept>

namespace db {

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& rawMessage)
        : std::runtime_error(rawMessage.toStdString()), m_message(rawMessage) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace db
