/*
 * Turns a failure kind or a value that cannot be converted into a DbError with two texts: the raw
 * one for support and a translated sentence for the user. failureError() gets its sentence from
 * failureMessage(), while conversionError() builds both texts itself around the offending value.
 */
#include "DbFailure.h"

#include <QCoreApplication>

namespace db {

// The lookup runs at each call, so the sentence follows the translators installed at that moment.
// The literals stand inside the translate() calls, where Qt's extraction tool can find them;
// changing a literal or the context "db::Failure" detaches it from its existing translations.
QString failureMessage(Failure failure)
{
    switch (failure) {
    case Failure::Locked:
        return QCoreApplication::translate(
            "db::Failure", "O banco de dados está ocupado por outro usuário. Aguarde um instante e tente de novo.");
    case Failure::DiskFull:
        return QCoreApplication::translate("db::Failure",
                                           "O disco do banco de dados está cheio. Nada foi gravado. Avise o suporte.");
    case Failure::ReadOnly:
        return QCoreApplication::translate("db::Failure",
                                           "O banco de dados está somente para leitura. Nada foi gravado.");
    case Failure::IoError:
        return QCoreApplication::translate("db::Failure",
                                           "Falha de leitura ou gravação no disco do banco de dados. Avise o suporte.");
    case Failure::ConnectionLost:
        return QCoreApplication::translate(
            "db::Failure", "A conexão com o banco de dados foi perdida. Confira os dados e tente de novo.");
    case Failure::Unreachable:
        return QCoreApplication::translate("db::Failure",
                                           "Não foi possível conectar ao servidor do banco de dados. Confira se ele "
                                           "está no ar e se a rede está ligada, e tente de novo.");
    case Failure::BadAddress:
        return QCoreApplication::translate("db::Failure",
                                           "O endereço do banco de dados não pôde ser lido. Confira-o com o suporte.");
    case Failure::Timeout:
        return QCoreApplication::translate("db::Failure",
                                           "O banco de dados demorou demais para responder e a operação foi "
                                           "interrompida. Nada foi gravado; tente de novo.");
    case Failure::ShuttingDown:
        return QCoreApplication::translate("db::Failure",
                                           "O servidor do banco de dados está sendo desligado ou reiniciado. Nada foi "
                                           "gravado; aguarde um instante e tente de novo.");
    case Failure::NoConnection:
        return QCoreApplication::translate("db::Failure",
                                           "O módulo não recebeu a conexão com o banco de dados. Feche a tela e "
                                           "avise o suporte.");
    }
    // The switch has no default, so a compiler can warn when a new Failure has no sentence. This
    // return is reached only by a value outside the enumeration.
    return {};
}

DbError failureError(Failure failure, const QString& rawMessage) { return DbError(rawMessage, failureMessage(failure)); }

// The value is put in after the translation, because the lookup needs the text with its %1 still
// in place. For "12x" as Integer the raw text reads "'12x' is not a valid integer value".
DbError conversionError(Conversion to, const QString& value)
{
    switch (to) {
    case Conversion::Integer:
        return DbError(QStringLiteral("'%1' is not a valid integer value").arg(value),
                       QCoreApplication::translate("db::Failure", "'%1' não é um número inteiro válido.").arg(value));
    case Conversion::Float:
        return DbError(QStringLiteral("'%1' is not a valid floating point value").arg(value),
                       QCoreApplication::translate("db::Failure", "'%1' não é um número válido.").arg(value));
    case Conversion::DateTime:
        // Leaves the switch for the return below it, which thereby serves dates and also gives the
        // function a result on every path.
        break;
    }
    return DbError(QStringLiteral("'%1' is not a valid date and time").arg(value),
                   QCoreApplication::translate("db::Failure", "'%1' não é uma data válida.").arg(value));
}

} // namespace db
