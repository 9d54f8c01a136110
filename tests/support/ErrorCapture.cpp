#include "ErrorCapture.h"

#include <exception>

ErrorCapture::ErrorCapture()
{
    m_previous = widgets::ErrorReporter::setHandler([this](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& error) {
            // the database's and the controls' errors carry their message as UTF-8 in what()
            errors << QString::fromUtf8(error.what());
        } catch (...) {
            errors << QStringLiteral("<unknown error>");
        }
    });
}

ErrorCapture::~ErrorCapture() { widgets::ErrorReporter::setHandler(std::move(m_previous)); }
