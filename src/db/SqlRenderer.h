#pragma once
// Renders a statement written in the host's Oracle-flavoured SQL into the text one backend runs.
// Named parameters become positional placeholders; the caller binds the values in the order given.

#include "Dialect.h"

#include <QList>
#include <QStringList>

namespace db {

struct RenderedStatement {
    enum class Kind { Sql, Commit, Rollback };
    Kind kind = Kind::Sql;
    QString text;         // what the server receives
    QStringList binds;    // parameter name of each placeholder position, 1-based order
};

// An anonymous block "BEGIN ... END;" renders into its statements in order; anything else into one.
QList<RenderedStatement> renderStatement(const QString& sql, const Dialect& dialect);

} // namespace db
