/*
 * Holds the module-wide pointers, null until assigned, and guards connection access by throwing
 * while the data module is absent.
 */
#include "Globals.h"

#include "TDataModule_Library.h"
#include "db/DbError.h"

namespace host {

TDataModule_Library* DataModule_Library = nullptr;
TF_Erro* F_Erro = nullptr;

db::ConnectionProxy& Database1()
{
    if (!DataModule_Library)
        throw db::DbError(QStringLiteral("Database is not connected"));
    return DataModule_Library->Database1();
}

} // namespace host
