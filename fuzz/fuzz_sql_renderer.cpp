// The statement renderer, for each backend's dialect: any statement text. Every parameter written
// in the text becomes exactly one placeholder, the placeholders of each statement number its binds
// from 1 without gaps, and each bind is one name of the text, once.

#include "FuzzCheck.h"
#include "db/SqlRenderer.h"
#include "db/SqlTokenizer.h"
#include "db/dialects/PostgresDialect.h"
#include "db/dialects/SqliteDialect.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// The backend's dialect, with placeholders that cannot occur in the (filtered) input, so that they
// can be counted in the output.
class MarkedDialect : public db::Dialect {
public:
    explicit MarkedDialect(const db::Dialect& inner) : m_inner(inner) {}
    // The overrides other than placeholder() forward to the backend's dialect, so that check() can
    // compare the two renderings statement by statement.
    QString name() const override { return m_inner.name(); }
    QString placeholder(int position) const override
    {
        // Position 2 becomes 0x01, "2", 0x02; the closing character keeps digits that follow in
        // the text out of the number.
        return QChar(0x01) + QString::number(position) + QChar(0x02);
    }
    QString tableName(QStringView schema, QStringView table) const override { return m_inner.tableName(schema, table); }
    QString nextSequenceValue(QStringView schema, QStringView sequence) const override
    {
        return m_inner.nextSequenceValue(schema, sequence);
    }
    QString routineName(QStringView schema, QStringView package, QStringView routine) const override
    {
        return m_inner.routineName(schema, package, routine);
    }
    QString inlinedRoutine(QStringView schema, QStringView package, QStringView routine,
                           const QList<QStringView>& columns) const override
    {
        return m_inner.inlinedRoutine(schema, package, routine, columns);
    }
    QString currentDateTime() const override { return m_inner.currentDateTime(); }
    QString currentUser() const override { return m_inner.currentUser(); }
    QString serverQuotedName(QStringView quoted) const override { return m_inner.serverQuotedName(quoted); }
    QString roleStatement(QStringView role) const override { return m_inner.roleStatement(role); }
    QString rowLock() const override { return m_inner.rowLock(); }
    QString listAggregate(QStringView value, QStringView separator, QStringView orderBy) const override
    {
        return m_inner.listAggregate(value, separator, orderBy);
    }

private:
    // Held by reference: the wrapped dialect must outlive this object, as the argument of check()
    // outlives the local made there.
    const db::Dialect& m_inner;
};

// Renders the text with the real dialect and with the marked one, compares the two, then counts
// the placeholders of the marked one. paramTokens counts every occurrence of a parameter, while
// paramNames holds each name once, case-folded.
void check(const QString& sql, const db::Dialect& dialect, qsizetype paramTokens, const QSet<QString>& paramNames)
{
    const QList<db::RenderedStatement> real = db::renderStatement(sql, dialect);
    const MarkedDialect markedDialect(dialect);
    const QList<db::RenderedStatement> marked = db::renderStatement(sql, markedDialect);
    // Equal sizes are needed before the loop reads real[s] by an index of marked.
    FUZZ_CHECK(real.size() == marked.size(), "the placeholders' form changes no statement");

    static const QRegularExpression markerRe(QStringLiteral("\\x{1}(\\d+)\\x{2}"));
    qsizetype markers = 0;
    for (qsizetype s = 0; s < marked.size(); ++s) {
        const db::RenderedStatement& st = marked[s];
        FUZZ_CHECK(st.kind == real[s].kind && st.binds == real[s].binds, "same statements, same binds");
        if (st.kind != db::RenderedStatement::Kind::Sql) {
            FUZZ_CHECK(st.binds.isEmpty(), "a commit binds nothing");
            continue;
        }
        QSet<QString> binds;
        for (const QString& b : st.binds) {
            FUZZ_CHECK(paramNames.contains(b.toCaseFolded()), "a bind is a parameter of the text");
            FUZZ_CHECK(!binds.contains(b.toCaseFolded()), "each parameter bound once per statement");
            binds.insert(b.toCaseFolded());
        }
        // One flag per bind. For ":A + :a" in one statement the checks ask for one bind and two
        // markers, both at position 1: the flag is set twice and markers grows by 2.
        QList<bool> used(st.binds.size(), false);
        for (auto it = markerRe.globalMatch(st.text); it.hasNext();) {
            const int position = it.next().captured(1).toInt();
            // This guards the index below; toInt() gives 0 for digits too large for an int, which
            // fails here as well.
            FUZZ_CHECK(position >= 1 && position <= st.binds.size(), "a placeholder names a bind");
            used[position - 1] = true;
            ++markers;
        }
        FUZZ_CHECK(!used.contains(false), "every bind has its placeholder");
        // The pattern matches whole placeholders only, so an opening character without its digits
        // or its closing one makes the counts differ.
        FUZZ_CHECK(st.text.count(QChar(0x01)) == st.text.count(markerRe), "no broken placeholder");
    }
    // markers runs on over all statements of the text, as paramTokens does.
    FUZZ_CHECK(markers == paramTokens, "each parameter of the text gives one placeholder");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString sql = QString::fromUtf8(fuzz::bytesFrom(data, size));
    // Removed before anything reads the text, so that the tokens counted below and the renderings
    // come from the same string.
    sql.remove(QChar(0x01));
    sql.remove(QChar(0x02));

    qsizetype paramTokens = 0;
    QSet<QString> paramNames;
    for (const db::SqlToken& t : db::tokenizeSql(sql)) {
        if (t.kind == db::SqlToken::Kind::Param) {
            ++paramTokens;
            // mid(1) drops the colon; ":Id" and ":ID" count as two tokens but leave one name.
            paramNames.insert(t.text(sql).mid(1).toString().toCaseFolded());
        }
    }
    // The expected counts come from the tokens alone, so both backends are held to the same
    // numbers.
    check(sql, db::sqliteDialect(), paramTokens, paramNames);
    check(sql, db::postgresDialect(), paramTokens, paramNames);
    return 0;
}
