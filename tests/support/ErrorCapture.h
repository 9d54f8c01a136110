#pragma once
// The errors that would reach the error dialog while it lives: it stands in for the module's
// handler of widgets::ErrorReporter and gives the previous one back when it goes. Each error is kept
// as the text the user would read first (the server's raw text of a database error).

#include "widgets/ErrorReporter.h"

#include <QStringList>

class ErrorCapture {
public:
    ErrorCapture();
    ~ErrorCapture();
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    void clear() { errors.clear(); }

    QStringList errors;

private:
    widgets::ErrorReporter::Handler m_previous;
};
