#pragma once
// What one SQLite connection holds besides its handle: the session's user and current company,
// and the prepared statements. The connection runs the module's statements through it, and the
// functions it registers on the handle (host routines, sequences) run theirs through it too.

#include "SqliteStatementCache.h"
#include "db/Connection.h"
#include "db/DateTimeReader.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace db {

class SqliteSession {
public:
    SqliteSession(sqlite3* handle, QString user);
    ~SqliteSession();
    SqliteSession(const SqliteSession&) = delete;
    SqliteSession& operator=(const SqliteSession&) = delete;

    sqlite3* handle() const { return m_handle; }

    // Runs one statement in SQLite's own SQL with its ?n placeholders bound in order, and reads
    // all its rows. Throws DbError with SQLite's message on failure.
    ResultSet run(const QString& sql, const QList<QVariant>& binds, const QList<ParamType>& types);
    // The same with each bind typed by its QVariant.
    ResultSet run(const QString& sql, const QList<QVariant>& binds = {});

    // The database user of the session, in upper case as the host's database reports it.
    const QString& user() const { return m_user; }
    // The session's current company (TAVRO.PKG_TAVRO.SET_EMPRESA); 1 until set.
    qint64 company() const { return m_company; }
    void setCompany(qint64 company) { m_company = company; }

    SqliteStatementCache& statementCache() { return m_cache; }
    const SqliteStatementCache& statementCache() const { return m_cache; }

    // For the host routines: runs a statement of their own (SQLite's SQL, ?n placeholders bound to
    // whole numbers or NULL) and hands each row to the callback, which reads the columns straight
    // from SQLite. Spares a routine called once per row of a query the result set of run().
    void forEachRow(const QByteArray& sql, std::initializer_list<std::optional<qint64>> binds,
                    const std::function<void(sqlite3_stmt*)>& row);

    // Answers of the host routines that a statement calls row after row, kept while one statement
    // that only reads runs (the tables cannot change under it), and forgotten when it ends. Null
    // when no such statement runs: then every call must read the tables.
    struct RoutineAnswers {
        QHash<qint64, QString> sequences;                                  // lot sequences of a receipt
        QHash<qint64, QList<std::pair<std::optional<qint64>, QString>>> species; // (lot, species) of a receipt's GTAs
    };
    RoutineAnswers* routineAnswers() { return m_answersValid ? &m_answers : nullptr; }
    // A routine that writes forgets the answers kept so far.
    void forgetAnswers() { m_answers = RoutineAnswers(); }

    // The next number of a sequence of table TAVRO_SEQUENCES, whose VALUE is the last number
    // handed out. The update that draws it takes the write lock, so no two workstations get one
    // number. Inside a transaction (which then holds that lock to its end) numbers are drawn a
    // block at a time and handed out from the session; what is left of a block goes back to the
    // table before the commit, so the numbers come out as if drawn one by one. A block is
    // forgotten whenever the table may no longer hold its end (a statement failed, a rollback, a
    // write of the table by another statement): that leaves a gap, never a number given twice.
    qint64 nextValue(const QByteArray& name);
    // Gives the numbers drawn ahead and not handed out back to their sequences (before a commit).
    void returnDrawnAhead();
    void forgetDrawnAhead() { m_ahead.clear(); }
    // Off while statements run that the session does not see one by one (a native script).
    void setDrawAhead(bool on) { m_drawAhead = on; }
    // The number a sequence's update wrote last (see tavro_drawn).
    std::optional<qint64> drawn;

private:
    sqlite3* m_handle;
    QString m_user;
    qint64 m_company = 1;
    SqliteStatementCache m_cache;
    int m_depth = 0; // statements running inside one another (host routines run theirs)
    DateTimeReader m_dates; // the dates read so far, each made once
    // The UTF-8 of the text run last: screens run the same rendered text again and again.
    QString m_lastText;
    QByteArray m_lastUtf8;
    RoutineAnswers m_answers;
    bool m_answersValid = false;

    struct DrawnAhead {
        QByteArray sequence;
        qint64 next;
        qint64 last; // the table's VALUE
    };
    std::vector<DrawnAhead> m_ahead;
    bool m_drawAhead = true;
    bool m_writingSequences = false; // the session's own updates of TAVRO_SEQUENCES
    friend struct SequenceHooks;
};

} // namespace db
