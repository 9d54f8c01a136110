#pragma once
// A search dialog refusing what its caller asked of it (a statement with more columns than the
// dialog can show). The message is for the user and reaches the error dialog like any other.

#include <QString>
#include <stdexcept>

namespace search {

class SearchError : public std::runtime_error {
public:
    explicit SearchError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace search
