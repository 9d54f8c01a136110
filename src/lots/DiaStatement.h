#pragma once
// The statements of the DIA register, for the tools that run them outside the screen: the register's
// query (Q_Dia), measured beside its own text run through the database's C API; the insert of a
// DIA and the transfer of the ticked DIAs (key 1 of the selection list) to a permit, run by many
// stations at once.

#include <QString>
#include <QStringList>

namespace lots {

const QString& diaRegisterStatement();
const QString& diaInsertStatement();
QStringList diaTransferStatement(int idGta);

} // namespace lots
