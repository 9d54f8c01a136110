#pragma once
// The demo plant: fills a development database with a plausible meat-packing plant around a given
// day, the same plant every time for the same day and size. Creates the schema first when the
// database has none.

#include "db/Connection.h"

#include <QDate>
#include <QList>
#include <QPair>

namespace devdb {

struct DemoOptions {
    // Scale: 1 is the small demo (a few days, some hundreds of animals); the traffic grows about
    // linearly with it (see DemoTraffic).
    int size = 1;
    // The demo's "today": lots are slaughtered around it and the lot list opens on the day after.
    QDate today = QDate::currentDate();
    // Empty the tables of a database that already holds a plant instead of refusing.
    bool force = false;
};

struct DemoSummary {
    bool schemaInstalled = false;
    QList<QPair<QString, qint64>> rows; // rows per table, parents first
    qint64 milliseconds = 0;

    qint64 rowsOf(const QString& table) const;
};

class DemoPlant {
public:
    DemoPlant(db::Connection& conn, const DemoOptions& options);

    // Throws db::DbError when the database already holds rows and force is off, or on any
    // database error (the tables are then left as the last committed batch had them).
    DemoSummary generate();

private:
    bool hasSchema();
    void wipe();
    void setSequence(const QString& name, qint64 last);

    db::Connection& m_conn;
    DemoOptions m_options;
};

} // namespace devdb
