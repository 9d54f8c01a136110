#pragma once
// A text typed into a control that cannot be read as what the control holds (a date that does not
// exist). Carries the message the user sees.

#include <QString>
#include <stdexcept>

namespace widgets {

class InputError : public std::runtime_error {
public:
    explicit InputError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace widgets
