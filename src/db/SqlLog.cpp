/*
 * Builds the text logged for one statement. line() puts the outcome first, then the statement,
 * then the bound values. The values pass through shownValue, and the statement and any error
 * through shownText, before the pieces are joined. Nothing here writes to the log: the functions
 * only return strings.
 */
#include "SqlLog.h"

#include <QDateTime>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcTavroSql, "tavro.sql", QtInfoMsg)

namespace db::sqllog {

namespace {

// Matches a fragment anywhere in the name, in either case: "user_password" is caught by PASSW, and
// so is a harmless name such as TOKEN_COUNT.
bool secretName(const QString& name)
{
    static const QRegularExpression secret(QStringLiteral("SENHA|PASSW|PWD|SECRET|SEGREDO|TOKEN|CREDENC"),
                                           QRegularExpression::CaseInsensitiveOption);
    return secret.match(name).hasMatch();
}

} // namespace

QString shownValue(const QString& name, const QVariant& value)
{
    if (secretName(name))
        return QStringLiteral("***");
    // Tested after the name, so a NULL under a secret name also shows as ***.
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::QString:
        return QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QByteArray:
        return QStringLiteral("<%1 bytes>").arg(value.toByteArray().size());
    default:
        return value.toString();
    }
}

QString shownText(const QString& text)
{
    static const QRegularExpression secret(QStringLiteral(R"(\b(PASSWORD|IDENTIFIED\s+BY)\s+('[^']*'|"[^"]*"|\S+))"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    // Group 1 puts the keyword back as it was written; only what follows it is replaced.
    out.replace(secret, QStringLiteral("\\1 ***"));
    return out;
}

QString line(const QString& text, const QStringList& names, const QList<QVariant>& values, qint64 nanoseconds,
             qint64 rows, const QString& error)
{
    QStringList binds;
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Values drive the loop: one beyond the end of names is shown with an empty name.
        const QString name = i < names.size() ? names[i] : QString();
        binds << QStringLiteral("?%1 %2 = %3").arg(i + 1).arg(name, shownValue(name, values[i]));
    }
    // Nanoseconds to milliseconds: 1234567 gives "1.235".
    const QString time = QString::number(nanoseconds / 1e6, 'f', 3);
    // A failure leaves out the row count; its message may quote the statement, hence shownText.
    const QString outcome = error.isEmpty() ? QStringLiteral("%1 ms, %2 rows").arg(time).arg(rows)
                                            : QStringLiteral("%1 ms, failed: %2").arg(time, shownText(error));
    QString out = outcome + QStringLiteral(":\n") + shownText(text);
    if (!binds.isEmpty())
        out += QStringLiteral("\n  [") + binds.join(QStringLiteral(", ")) + QLatin1Char(']');
    return out;
}

} // namespace db::sqllog
