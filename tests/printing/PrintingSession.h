#pragma once
// The module as the printing screens find it after start-up: the session of the test kit, the
// printing hooks registered, message boxes answered without showing, and company 1
// ("Frigorífico Modelo Ltda") with a logo of one colour.

#include "MessageAnswers.h"
#include "ModuleSession.h"

#include "printing/PrintingHooks.h"

#include <QBuffer>
#include <QImage>

class PrintingSession : public ModuleSession {
public:
    static inline const QColor kLogoColour = QColor(0x20, 0x80, 0x30);

    PrintingSession()
    {
        printing::registerPrintingHooks();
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

    // a message box that a test did not expect answers at once instead of hanging the run
    MessageAnswers answers{widgets::MsgButton::No};
};
