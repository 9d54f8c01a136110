/*
 * Flattens the settings into an ordered list of name/value pairs and inserts them one row at a
 * time. parameters alone decides what is handed over and in which order; write only adds the name
 * prefix and the numbering.
 */
#include "HandOver.h"

#include "ConnectionText.h"

QList<QPair<QString, QString>> HandOver::parameters(const Settings& settings)
{
    QList<QPair<QString, QString>> list;
    list.append({QStringLiteral("SERVER NAME"), ConnectionText::withoutPassword(settings.connectionString)});
    const QString user = ConnectionText::user(settings.connectionString);
    // Without a user the row is left out rather than written empty, so later rows move up:
    // LANGUAGE is number 3 with a user and 2 without.
    if (!user.isEmpty())
        list.append({QStringLiteral("USER NAME"), user});
    list.append({QStringLiteral("LANGUAGE"), QString::number(settings.language)});
    list.append({QStringLiteral("DEFAULT COMPANY"), QString::number(settings.company)});
    return list;
}

void HandOver::write(db::Connection& connection, const Settings& settings)
{
    // Numbering starts again at 1 on every call.
    int order = 0;
    for (const auto& [name, value] : parameters(settings)) {
        connection.execute(QStringLiteral("insert into tavro.tavro_session (name, c_value, n_value) "
                                          "values (:name, :value, :ordem)"),
                           db::Params()
                               .setText(QStringLiteral("name"), QStringLiteral("*BDE*") + name)
                               .setText(QStringLiteral("value"), value)
                               .setInteger(QStringLiteral("ordem"), ++order));
    }
}
