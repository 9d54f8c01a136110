#include "ErrorReporter.h"

#include "db/Abort.h"
#include "db/DbError.h"

#include <QtDebug>

namespace widgets {

namespace {

ErrorReporter::Handler& installed()
{
    static ErrorReporter::Handler handler;
    return handler;
}

QString messageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const db::DbError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace

ErrorReporter::Handler ErrorReporter::setHandler(Handler handler)
{
    Handler previous = std::move(installed());
    installed() = std::move(handler);
    return previous;
}

void ErrorReporter::report(std::exception_ptr error)
{
    if (!error)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const db::Abort&) {
        return; // the handler that aborted has told the user already
    } catch (...) {
    }
    if (!installed()) {
        qWarning().noquote() << messageOf(error);
        return;
    }
    try {
        installed()(error);
    } catch (...) {
        // the error dialog failing must not take the event loop with it
        qWarning().noquote() << messageOf(error);
    }
}

} // namespace widgets
