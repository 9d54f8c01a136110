#pragma once
// The host layer set up as the module has it after DBSync, on a fresh test database: the shared
// data module registered as DataModule_Library, its Database1 attached (through a recording
// connection) to the database's connection.

#include "RecordingConnection.h"
#include "TestDb.h"
#include "host/Globals.h"
#include "host/TDataModule_Library.h"

class HostSession {
public:
    HostSession()
    {
        recorder.attach(&testDb.db());
        dataModule.Database1().attach(&recorder);
        host::DataModule_Library = &dataModule;
    }
    ~HostSession()
    {
        host::DataModule_Library = nullptr;
        dataModule.Database1().detach();
        recorder.detach();
    }
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    db::Connection& db() { return testDb.db(); }
    // What the server receives for a statement written in the host's SQL.
    QStringList rendered(const QString& sql) { return testDb.db().renderedText(sql); }

    TestDb testDb;
    RecordingConnection recorder;
    host::TDataModule_Library dataModule;
};
