/*
 * Carries out by hand the two steps of leaving a data-bound edit, for a caller that cannot wait
 * for the focus to move. writeTypedValue() comes first, and runExitHandlers() follows only if the
 * field took the value. All three functions test for the same four classes, so a new kind of edit
 * has to be added to each: writeTypedValue() answers true for a class it does not know, with
 * nothing written.
 */
#include "DataControlExit.h"

#include "widgets/DBDateEdit.h"
#include "widgets/DBEdit.h"
#include "widgets/DBMemo.h"
#include "widgets/DBSpinEdit.h"
#include "widgets/ErrorReporter.h"

namespace framework {

bool isDataBoundEdit(const QWidget* widget)
{
    return qobject_cast<const widgets::DBEdit*>(widget) || qobject_cast<const widgets::DBMemo*>(widget)
           || qobject_cast<const widgets::DBSpinEdit*>(widget) || qobject_cast<const widgets::DBDateEdit*>(widget);
}

bool writeTypedValue(QWidget* widget)
{
    if (auto* e = qobject_cast<widgets::DBEdit*>(widget))
        return e->updateRecord();
    if (auto* m = qobject_cast<widgets::DBMemo*>(widget))
        return m->updateRecord();
    if (auto* s = qobject_cast<widgets::DBSpinEdit*>(widget))
        return s->updateRecord();
    if (auto* d = qobject_cast<widgets::DBDateEdit*>(widget))
        return d->commit();
    return true;
}

bool runExitHandlers(QWidget* widget)
{
    // The slots run inside emit, so the guard catches what they throw. The control's signals must
    // not be blocked at this point, or no handler would run and the call would still succeed.
    return widgets::ErrorReporter::guard([widget] {
        if (auto* e = qobject_cast<widgets::DBEdit*>(widget))
            emit e->exited();
        else if (auto* m = qobject_cast<widgets::DBMemo*>(widget))
            emit m->exited();
        else if (auto* s = qobject_cast<widgets::DBSpinEdit*>(widget))
            emit s->exited();
        else if (auto* d = qobject_cast<widgets::DBDateEdit*>(widget))
            emit d->exited();
    });
}

} // namespace framework
