#pragma once
// The module's session as the screens find it after DBSync, on a fresh test database: the shared
// data module registered as DataModule_Library, its Database1 attached to the database through a
// recording connection (what the server receives, and statements made to fail). Tests that need
// the printing hooks or the shared search dialogs register them on top.

#include "RecordingConnection.h"
#include "TestDb.h"

#include "db/Connection.h"
#include "host/Globals.h"
#include "host/TDataModule_Library.h"

#include <QDate>
#include <QList>
#include <QVariant>

class ModuleSession {
public:
    ModuleSession();
    ~ModuleSession();
    ModuleSession(const ModuleSession&) = delete;
    ModuleSession& operator=(const ModuleSession&) = delete;

    // The test's own connection to the database, past the recorder.
    db::Connection& db() { return testDb.db(); }
    // What the server receives for a statement written in the host's SQL.
    QStringList rendered(const QString& sql) { return testDb.db().renderedText(sql); }
    // The server's date today (SYSDATE).
    QDate serverToday();
    // The first value of a statement's first row; null when it returns none.
    QVariant scalar(const QString& sql, const db::Params& params = {});
    // The first value of every row.
    QList<QVariant> column(const QString& sql, const db::Params& params = {});

    TestDb testDb;
    RecordingConnection recorder;
    host::TDataModule_Library dataModule;
};
