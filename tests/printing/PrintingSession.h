#pragma once
// The module as the printing screens find it after start-up, on a fresh test database: the shared
// data module registered, its Database1 attached to the database (through a recorder of the
// statements), the printing hooks registered, message boxes answered without showing,
// and company 1 ("Frigorífico Modelo Ltda") with a logo of one colour.

#include "TestDb.h"

#include "db/Connection.h"
#include "db/ConnectionProxy.h"
#include "host/Globals.h"
#include "host/TDataModule_Library.h"
#include "printing/PrintingHooks.h"
#include "widgets/MessageService.h"

#include <QBuffer>
#include <QImage>

// Keeps the text of every statement the module sends, as the server receives it.
class RecordingProxy : public db::ConnectionProxy {
public:
    QStringList statements;

protected:
    db::ResultSet run(const QString& sql, const QList<QVariant>& binds, const QList<db::ParamType>& types) override
    {
        statements << sql;
        return ConnectionProxy::run(sql, binds, types);
    }
};

class PrintingSession {
public:
    static inline const QColor kLogoColour = QColor(0x20, 0x80, 0x30);

    PrintingSession()
    {
        recorder.attach(&testDb.db());
        dataModule.Database1().attach(&recorder);
        host::DataModule_Library = &dataModule;
        printing::registerPrintingHooks();
        // a message box that a test did not expect answers at once instead of hanging the run
        widgets::MessageService::setResponder([](const widgets::MessageRequest&) { return widgets::MsgButton::Ok; });
        QImage logo(290, 94, QImage::Format_RGB32);
        logo.fill(kLogoColour);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "PNG");
        db().execute(QStringLiteral("insert into TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) "
                                    "values (:c, :n, :l)"),
                     db::Params()
                         .setInteger(QStringLiteral("c"), 1)
                         .setText(QStringLiteral("n"), QStringLiteral("Frigorífico Modelo Ltda"))
                         .setBlob(QStringLiteral("l"), png));
    }
    ~PrintingSession()
    {
        widgets::MessageService::setResponder({});
        host::DataModule_Library = nullptr;
        dataModule.Database1().detach();
        recorder.detach();
    }
    PrintingSession(const PrintingSession&) = delete;
    PrintingSession& operator=(const PrintingSession&) = delete;

    db::Connection& db() { return testDb.db(); }

    TestDb testDb;
    RecordingProxy recorder;
    host::TDataModule_Library dataModule;
};
