#pragma once
// The statement of the DIA register (Q_Dia), for the tools that measure it beside its own text run
// through the database's C API.

#include <QString>

namespace lots {

const QString& diaRegisterStatement();

} // namespace lots
