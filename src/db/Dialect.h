#pragma once
// What differs between the backends when a statement written in the host's Oracle-flavoured SQL
// is rendered for them. One method per difference; the rest of the code never asks which backend
// it runs on. Every method returns SQL text only: a dialect never talks to a server.

#include <QList>
#include <QString>
#include <QStringView>

namespace db {

class Dialect {
public:
    virtual ~Dialect() = default;

    // "sqlite" or "postgres": names the development schema scripts of the backend.
    virtual QString name() const = 0;

    // Positional placeholder of the bind at that 1-based position.
    virtual QString placeholder(int position) const = 0;

    // A table or view of a host schema ("TAVRO_PEC", "GTA"), as written in the statement.
    virtual QString tableName(QStringView schema, QStringView table) const = 0;

    // "SCHEMA.SEQ.NEXTVAL": the next value of a host sequence.
    virtual QString nextSequenceValue(QStringView schema, QStringView sequence) const = 0;

    // Name of a host routine, called as "SCHEMA.PACKAGE.ROUTINE" (package empty for
    // "SCHEMA.ROUTINE"); the caller appends the argument list.
    virtual QString routineName(QStringView schema, QStringView package, QStringView routine) const = 0;

    // SYSDATE used as a value: the server's local date-time to the second.
    virtual QString currentDateTime() const = 0;

    // USER used as a value: the session's database user in upper case.
    virtual QString currentUser() const = 0;

    // How the server must spell a double-quoted identifier written in the statement ("SIGLA"),
    // quotes included. On the host's database a quoted name in upper case is the same as the
    // unquoted one; a backend that folds unquoted names to lower case needs it in lower case to mean
    // the same. (Quoting a name in the first place is db::quotedIdentifier.)
    virtual QString serverQuotedName(QStringView quoted) const = 0;

    // The statement that takes on a role of the host's after the login ("SET ROLE TAVRO_USER");
    // empty where the backend has no roles.
    virtual QString roleStatement(QStringView role) const = 0;

    // An expression the backend computes in place of a call of the host routine, with the
    // arguments put in; empty: the routine is called. The arguments are plain column references
    // ("R.ID_RECEBIMENTO_GADO"), so putting one in twice evaluates nothing twice.
    virtual QString inlinedRoutine(QStringView schema, QStringView package, QStringView routine,
                                   const QList<QStringView>& columns) const
    {
        Q_UNUSED(schema);
        Q_UNUSED(package);
        Q_UNUSED(routine);
        Q_UNUSED(columns);
        return {};
    }

    // "FOR UPDATE" after a SELECT: the rows read are locked until the end of the transaction, so
    // that no other session changes them in between. Empty where the backend lets one writer at a
    // time and a statement's own reading cannot be overtaken.
    virtual QString rowLock() const = 0;

    // LISTAGG(value, separator) WITHIN GROUP (ORDER BY orderBy), arguments already rendered.
    virtual QString listAggregate(QStringView value, QStringView separator, QStringView orderBy) const = 0;
};

} // namespace db
