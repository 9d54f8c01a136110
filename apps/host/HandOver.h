#pragma once
// The connection parameters a host leaves for the module in its session table before DBSync: one
// row per parameter, named "*BDE*" + the parameter's name, in order of n_value. The password is not
// among them: a password written into a table would sit there in the clear.

#include "db/Connection.h"

#include <QList>
#include <QPair>

class HandOver {
public:
    struct Settings {
        QString connectionString;
        int language = 1;
        int company = 1;
    };

    // The parameters handed over, in order: SERVER NAME (without password), USER NAME (when the
    // string names one), LANGUAGE, DEFAULT COMPANY.
    static QList<QPair<QString, QString>> parameters(const Settings& settings);
    // Writes them into the session table of the connection.
    static void write(db::Connection& connection, const Settings& settings);
};
