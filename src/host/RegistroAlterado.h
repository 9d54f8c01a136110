#pragma once
// Whether the row a dataset is editing differs from what was read: what a detail screen asks
// before it closes.

namespace db {
class Query;
}

namespace host {

// True when the current row of the query holds changes: in edit, a field whose text differs from
// the text read (large objects: written in this edit); in insert, a field that is not null. False
// for no query, a closed query, no current row, or any other state.
bool RegistroAlterado(const db::Query* query);

} // namespace host
