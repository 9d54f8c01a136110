/*
 * Decides whether the current row has unsaved changes by walking its fields and stopping at the
 * first one that counts as changed.
 */
#include "RegistroAlterado.h"

#include "db/Query.h"

namespace host {

bool RegistroAlterado(const db::Query* query)
{
    if (!query || !query->isOpen() || query->currentRow() < 0)
        return false;
    for (int i = 0; i < query->fieldCount(); ++i) {
        const db::Field* f = query->field(i);
        // Blobs go by their modified flag; their contents are not compared here.
        if (f->isBlob()) {
            if (f->isModified())
                return true;
            continue;
        }
        switch (query->state()) {
        case db::Query::State::Edit:
            // Both values are compared as formatted for the field's type, so two that print alike
            // count as unchanged.
            if (db::Field::textOf(f->newValue(), f->type()) != db::Field::textOf(f->oldValue(), f->type()))
                return true;
            break;
        case db::Query::State::Insert:
            if (!f->isNull())
                return true;
            break;
        case db::Query::State::Browse:
        case db::Query::State::Inactive:
            break;
        }
    }
    return false;
}

} // namespace host
