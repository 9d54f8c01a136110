#pragma once
// The user's insert, alter and delete permissions for the session's current company, as the
// host's package reports them; a flag is true when the action is NOT allowed.

namespace db {
class Connection;
}

namespace framework {

struct UserPermissions {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // Reads them on the connection; a failure leaves as the server's db::DbError.
    static UserPermissions read(db::Connection& connection);
};

} // namespace framework
