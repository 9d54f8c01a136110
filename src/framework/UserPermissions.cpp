/*
 * Fetches the three flags in one round trip with a query on DUAL, which returns a single row, so
 * the fields are read without a test for an empty result.
 */
#include "UserPermissions.h"

#include "db/Query.h"

namespace framework {

namespace {

const QString kPermissoes = QStringLiteral(
    "SELECT NVL(tavro.pkg_tavro.get_NO_INSERT,0) NO_INSERT, NVL(tavro.pkg_tavro.get_NO_UPDATE,0) NO_UPDATE, "
    "NVL(tavro.pkg_tavro.get_NO_DELETE,0) NO_DELETE from DUAL");

} // namespace

UserPermissions UserPermissions::read(db::Connection& connection)
{
    db::Query q(&connection);
    q.setSql(kPermissoes);
    q.open();
    UserPermissions p;
    // Only the value 1 sets a flag. NVL has already turned a null from the package into 0, which
    // leaves the action allowed.
    p.NO_Insert = q.fieldByName(QStringLiteral("NO_INSERT"))->asInteger() == 1;
    p.NO_Update = q.fieldByName(QStringLiteral("NO_UPDATE"))->asInteger() == 1;
    p.NO_Delete = q.fieldByName(QStringLiteral("NO_DELETE"))->asInteger() == 1;
    return p;
}

} // namespace framework
