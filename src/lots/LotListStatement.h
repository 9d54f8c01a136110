#pragma once
// The statement of the lot list's main query (MainTable), as the screen loads it: both optional
// clauses (P_DATA_ABATE, P_NUMERO_DIA) switched on. For the tests and benchmarks that run it
// outside the screen.

#include <QString>

namespace lots {

QString lotListStatement();
// The statement that saves an altered GTA row of that query (its update object's modify statement).
QString gtaModifyStatement();

} // namespace lots
