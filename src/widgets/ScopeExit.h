#pragma once
// Work that must run when a scope is left by any path (a flag put back, a row made current again,
// a page read anew). A destructor cannot let an exception out: it would end the process. What the
// work throws is handed to the ErrorReporter instead.
//
// Work whose failure the user must hear of in place of the error that is leaving the scope (a
// register read again after a failed deletion) belongs in the normal flow, not here.

#include "ErrorReporter.h"

#include <QScopeGuard>

#include <utility>

namespace widgets {

template <class Work>
[[nodiscard]] auto onScopeExit(Work&& work)
{
    return qScopeGuard([work = std::forward<Work>(work)]() mutable { ErrorReporter::guard(work); });
}

} // namespace widgets
