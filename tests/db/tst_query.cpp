// Datasets on both backends: statement and parameters, fields, navigation, the edit states and
// their events, the silent abort, cached updates through an update object, the in-memory row set.
#include "TestDb.h"

#include "db/Abort.h"
#include "db/DbError.h"
#include "db/DbFailure.h"
#include "db/Query.h"
#include "db/UpdateSql.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using db::Query;
using db::UpdateSql;
using State = db::Query::State;
using Status = db::Query::UpdateStatus;

namespace {

// The lines go to setSql as a list. The order by fixes the row positions, so rows 0, 1 and 2 hold
// the IDs 1, 2 and 3 after an open, and tests that use setCurrentRow or value(row, column) count
// on it. The column order matters in the same way: column 1 is NOME.
const QStringList kSelectItems = {
    QStringLiteral("select /*PRG# 1*/ ID, NOME, QTDE, VALOR, DATA, FOTO"),
    QStringLiteral("  from TQ_ITEM"),
    QStringLiteral(" order by ID"),
};

// The writes of the item table, as the screens write theirs: NVL on the counters, the key of the
// row as read in the WHERE.
UpdateSql* itemUpdates(QObject* parent)
{
    // The lists stand in the order update, insert, delete. :OLD_ID carries the key as read while
    // :ID carries the key as typed, so a row whose ID goes from 1 to 11 is still found in the
    // table. NVL makes a null counter reach the table as 0. The parent owns the object.
    return new UpdateSql(
        {QStringLiteral("UPDATE /*PRG# 1*/ TQ_ITEM SET ID = :ID, NOME = :NOME, QTDE = NVL(:QTDE, 0),"),
         QStringLiteral("  VALOR = NVL(:VALOR, 0), DATA = :DATA, FOTO = :FOTO"),
         QStringLiteral(" WHERE ID = :OLD_ID")},
        {QStringLiteral("INSERT /*PRG# 1*/ INTO TQ_ITEM (ID, NOME, QTDE, VALOR, DATA, FOTO)"),
         QStringLiteral("VALUES (:ID, :NOME, NVL(:QTDE, 0), NVL(:VALOR, 0), :DATA, :FOTO)")},
        {QStringLiteral("DELETE /*PRG# 1*/ TQ_ITEM"), QStringLiteral(" WHERE ID = :OLD_ID")}, parent);
}

// Expected dates go through the database layer's own parser, so both sides of a comparison are
// built the same way.
QDateTime dt(const char* iso) { return db::parseIsoDateTime(QString::fromLatin1(iso)); }

} // namespace

// Qt Test calls init() before each test and again before each row of a data-driven test, so each
// run starts from the same three items. Most tests take a query from itemQuery(), change it
// through its fields, and check two sides: what the query shows, and what storedIds() and stored()
// find in the table through another connection. Only the connection and the table in m_db are
// shared between tests.
class TstQuery : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void setSqlRebuildsParameters_data();
    void setSqlRebuildsParameters();
    void openReadsTypedFields();
    void navigation();
    void locate_data();
    void locate();
    void eventsInOrder_data();
    void eventsInOrder();
    void viewSignalsFollowRows();
    void abortInBeforePostKeepsRowAsTyped_data();
    void abortInBeforePostKeepsRowAsTyped();
    void readOnlyQueryRefusesEdits();
    void noConnectionSaidInWords();
    void oldAndNewValues();
    void setValueConverts_data();
    void setValueConverts();
    void displayText();
    void cachedUpdatesAppliedAndCommitted();
    void applyFollowsOrderOfChanges();
    void cancelUpdatesRestoresRowsAsRead();
    void failedApplyLeavesCacheIntact();
    void applyFailsWhenRowIsGone();
    void rowWrittenAtOnceAfterPost();
    void inMemoryRowSet_data();
    void inMemoryRowSet();

private:
    // An open query on the item table, with cached updates and the item update object.
    std::unique_ptr<Query> itemQuery();
    // ID values of the table, ascending, as another connection sees them.
    QList<qint64> storedIds();
    // Reads one column of one row through another connection, so it shows committed data only.
    QVariant stored(qint64 id, const QString& column);

    // Created once in initTestCase() and used by all tests; its connection must not be left inside
    // a transaction, which init() sees to.
    std::unique_ptr<TestDb> m_db;
};

void TstQuery::initTestCase()
{
    // Several tests compare texts such as "1.234,50" or type "1,5" and "05/04/2024". Fixing the
    // default locale keeps them from depending on the settings of the machine.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_db = std::make_unique<TestDb>();
    // Each backend gets the table in its own type names, for example BLOB against BYTEA and DATE
    // against TIMESTAMP(0). The UNIQUE on NOME is no detail: applyFollowsOrderOfChanges and
    // failedApplyLeavesCacheIntact depend on the database refusing a name used twice.
    if (TestDb::backend() == QLatin1String("sqlite"))
        m_db->db().executeNative(QStringLiteral(
            "CREATE TABLE TQ_ITEM (ID INTEGER PRIMARY KEY, NOME VARCHAR(40) NOT NULL UNIQUE, QTDE INTEGER,"
            " VALOR NUMERIC(15,2), DATA DATE, FOTO BLOB)"));
    else
        m_db->db().executeNative(QStringLiteral(
            "CREATE TABLE TQ_ITEM (ID BIGINT PRIMARY KEY, NOME VARCHAR(40) NOT NULL UNIQUE, QTDE INTEGER,"
            " VALOR NUMERIC(15,2), DATA TIMESTAMP(0), FOTO BYTEA)"));
}

void TstQuery::init()
{
    db::Connection& c = m_db->db();
    // A test that stops at a failed check between startTransaction and commit leaves the
    // transaction open. It must end here, because PostgreSQL refuses further statements in a
    // failed transaction, and the rows inserted below would otherwise stay invisible to the other
    // connections.
    if (c.inTransaction())
        c.rollback();
    c.execute(QStringLiteral("DELETE FROM TQ_ITEM"));
    const QString ins = QStringLiteral(
        "INSERT INTO TQ_ITEM (ID, NOME, QTDE, VALOR, DATA, FOTO) VALUES (:ID, :NOME, :QTDE, :VALOR, :DATA, :FOTO)");
    // The three rows spread their nulls on purpose: Alfa has no FOTO, Beta no VALOR, and Gama no
    // QTDE, DATA or FOTO. The null checks in the tests rely on exactly this layout, so a change
    // here reaches many of them.
    c.execute(ins, db::Params().setInteger("ID", 1).setText("NOME", "Alfa").setInteger("QTDE", 10)
                       .setFloat("VALOR", 1234.5).setDateTime("DATA", dt("2024-03-01 00:00:00"))
                       .setNull("FOTO", db::ParamType::Blob));
    c.execute(ins, db::Params().setInteger("ID", 2).setText("NOME", "Beta").setInteger("QTDE", 20)
                       .setNull("VALOR", db::ParamType::Float).setDateTime("DATA", dt("2024-03-02 10:30:00"))
                       .setBlob("FOTO", QByteArray("\x01\x02", 2)));
    c.execute(ins, db::Params().setInteger("ID", 3).setText("NOME", "Gama").setNull("QTDE", db::ParamType::Integer)
                       .setFloat("VALOR", 0.25).setNull("DATA", db::ParamType::DateTime)
                       .setNull("FOTO", db::ParamType::Blob));
}

void TstQuery::cleanupTestCase() { m_db.reset(); }

std::unique_ptr<Query> TstQuery::itemQuery()
{
    // Leaves the query in browse state on row 0, which is Alfa. The update object is a child of
    // the query and so lives as long as it does.
    auto q = std::make_unique<Query>(&m_db->db());
    q->setSql(kSelectItems);
    q->setCachedUpdates(true);
    q->setUpdateObject(itemUpdates(q.get()));
    q->open();
    return q;
}

QList<qint64> TstQuery::storedIds()
{
    // A second connection sees committed rows only. Changes still in a query's cache, or applied
    // in an open transaction, do not show up here, and that is what lets tests prove that nothing
    // has been written yet.
    auto other = m_db->openAnother();
    const db::ResultSet r = other->query(QStringLiteral("select ID from TQ_ITEM order by ID"));
    QList<qint64> ids;
    for (const auto& row : r.rows)
        ids << row.first().toLongLong();
    return ids;
}

QVariant TstQuery::stored(qint64 id, const QString& column)
{
    auto other = m_db->openAnother();
    // A column name cannot be a bound parameter, so it is put into the text, while the ID is
    // bound.
    const db::ResultSet r = other->query(QStringLiteral("select %1 from TQ_ITEM where ID = :ID").arg(column),
                                         db::Params().setInteger("ID", id));
    // A missing row gives an invalid QVariant, which toLongLong() would turn into 0 just like a
    // stored zero. Tests that expect 0 check storedIds() first.
    return r.isEmpty() ? QVariant() : r.rows.first().first();
}

// ---- statement and parameters

void TstQuery::setSqlRebuildsParameters_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("names");
    // An invalid QVariant in this column stands for a parameter that has no value after the change
    // of statement.
    QTest::addColumn<QVariantList>("kept");

    // The match ignores case but the list takes the new spelling: NOME with "Beta" becomes nome
    // with "Beta". ID is gone, and QTDE is new and so has no value.
    QTest::newRow("surviving names keep their values, whatever their case")
        << "select * from TQ_ITEM where ID = :ID and NOME = :NOME"
        << QVariantMap{{"ID", 2}, {"NOME", "Beta"}}
        << "select * from TQ_ITEM where NOME = :nome and QTDE = :QTDE"
        << QStringList{"nome", "QTDE"} << QVariantList{"Beta", QVariant()};
    // The fragment is switched off by turning it into one comment. Since names inside comments do
    // count, the colon is doubled there: ::ID is not taken as a parameter, and only MINIMO
    // remains, with its 5.
    QTest::newRow("a fragment switched off loses its parameter")
        << "select * from TQ_ITEM where QTDE > :MINIMO\n/*P_ID(I)*/ and ID = :ID /*P_ID(F)*/"
        << QVariantMap{{"MINIMO", 5}, {"ID", 2}}
        << "select * from TQ_ITEM where QTDE > :MINIMO\n/*P_ID(R) and ID = ::ID P_ID(R)*/"
        << QStringList{"MINIMO"} << QVariantList{5};
    // The first text has no parameter ID, so there is no earlier value to carry over when the
    // fragment becomes active. MINIMO keeps 5 because it is in both texts.
    QTest::newRow("switched on again it comes back empty")
        << "select * from TQ_ITEM where QTDE > :MINIMO\n/*P_ID(R) and ID = ::ID P_ID(R)*/"
        << QVariantMap{{"MINIMO", 5}}
        << "select * from TQ_ITEM where QTDE > :MINIMO\n/*P_ID(I)*/ and ID = :ID /*P_ID(F)*/"
        << QStringList{"MINIMO", "ID"} << QVariantList{5, QVariant()};
    // Guards against telling a changed statement by its length: :AA and :BB differ only in the
    // name, and the value 2 must not pass from one to the other.
    QTest::newRow("a text of the same length is another text")
        << "select * from TQ_ITEM where ID = :AA"
        << QVariantMap{{"AA", 2}}
        << "select * from TQ_ITEM where ID = :BB"
        << QStringList{"BB"} << QVariantList{QVariant()};
    // ':X' is a text literal and gives no parameter, while :NOTA after the two dashes gives one.
    QTest::newRow("names in comments count, names in quotes do not")
        << "select 1 from TQ_ITEM"
        << QVariantMap{}
        << "select ':X' from TQ_ITEM where ID = :ID -- :NOTA"
        << QStringList{"ID", "NOTA"} << QVariantList{QVariant(), QVariant()};
}

void TstQuery::setSqlRebuildsParameters()
{
    QFETCH(QString, before);
    QFETCH(QVariantMap, values);
    QFETCH(QString, after);
    QFETCH(QStringList, names);
    QFETCH(QVariantList, kept);

    Query q(&m_db->db());
    q.setSql(before);
    // Values can be set only after setSql, because the statement's text is what creates the
    // parameters.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.setParam(it.key(), it.value());
    // The query is opened with the first text so that the check below can show that a new text
    // closes it.
    q.open();
    QVERIFY(q.isOpen());

    q.setSql(after);
    QVERIFY2(!q.isOpen(), "a new statement closes the query");
    // The statement is kept as lines, so a text with one line break comes back as two lines.
    QCOMPARE(q.sql().size(), after.count(QLatin1Char('\n')) + 1);
    QStringList got;
    QVariantList gotValues;
    for (const db::Param& p : q.params()) {
        got << p.name;
        gotValues << p.value;
    }
    QCOMPARE(got, names);
    QCOMPARE(gotValues.size(), kept.size());
    // Values are compared by null state and by text, because the number type inside the QVariant
    // is of no interest here. The null check is needed on its own, since a null and an empty text
    // both give "".
    for (int i = 0; i < kept.size(); ++i) {
        QCOMPARE(gotValues[i].isNull(), kept[i].isNull());
        QCOMPARE(gotValues[i].toString(), kept[i].toString());
    }
    QVERIFY_THROWS_EXCEPTION(db::DbError, q.paramByName(QStringLiteral("NO_SUCH_NAME")));
}

// ---- fields and navigation

void TstQuery::openReadsTypedFields()
{
    Query q(&m_db->db());
    q.setSql(kSelectItems);
    q.open();
    QCOMPARE(q.state(), State::Browse);
    QCOMPARE(q.fieldCount(), 6);
    const QList<db::FieldType> types = {db::FieldType::Integer, db::FieldType::Text, db::FieldType::Integer,
                                        db::FieldType::Float, db::FieldType::DateTime, db::FieldType::Blob};
    // The types are checked by position and must follow the order of the columns in the select.
    for (int i = 0; i < types.size(); ++i)
        QCOMPARE(q.field(i)->type(), types[i]);
    // PostgreSQL turns unquoted names into lower case, so the names are compared in upper case to
    // suit both backends.
    QCOMPARE(q.fieldNames().join(',').toUpper(), QStringLiteral("ID,NOME,QTDE,VALOR,DATA,FOTO"));

    QCOMPARE(q.fieldByName("nome")->asString(), QStringLiteral("Alfa"));
    QCOMPARE(q.fieldByName("Valor")->asFloat(), 1234.5);
    QCOMPARE(q.fieldByName("DATA")->asDateTime(), dt("2024-03-01 00:00:00"));
    QVERIFY(q.fieldByName("FOTO")->isNull());
    q.next();
    QVERIFY(q.fieldByName("VALOR")->isNull());
    // A null reads as 0 through asFloat(), so only isNull() tells Beta's missing VALOR from a real
    // zero.
    QCOMPARE(q.fieldByName("VALOR")->asFloat(), 0.0);
    QCOMPARE(q.fieldByName("DATA")->asDateTime(), dt("2024-03-02 10:30:00"));
    QCOMPARE(q.fieldByName("FOTO")->asBytes(), QByteArray("\x01\x02", 2));
    // Two lookups for two needs: findField answers an unknown name with nullptr, and fieldByName
    // throws.
    QVERIFY(q.findField("NO_SUCH") == nullptr);
    QVERIFY_THROWS_EXCEPTION(db::DbError, q.fieldByName("NO_SUCH"));

    // the same column keeps its field, and its settings, when the query opens again
    db::Field* valor = q.fieldByName("VALOR");
    valor->setDisplayFormat(QStringLiteral("0.00"));
    q.close();
    q.open();
    // This compares the pointers, not the values: code that holds a Field pointer may go on using
    // it after close and open with the same statement.
    QCOMPARE(q.fieldByName("VALOR"), valor);
    QCOMPARE(valor->displayText(), QStringLiteral("1234,50"));

    // a repeated column name gets a suffix
    q.setSql(QStringLiteral("select ID, NOME, ID from TQ_ITEM"));
    q.open();
    QCOMPARE(q.fieldNames().join(',').toUpper(), QStringLiteral("ID,NOME,ID_1"));
}

void TstQuery::navigation()
{
    Query q(&m_db->db());
    q.setSql(kSelectItems);
    q.open();
    QCOMPARE(q.recordCount(), 3);
    QCOMPARE(q.currentRow(), 0);
    QVERIFY(q.bof());
    QVERIFY(!q.eof());

    QList<qint64> seen;
    // The third next() finds no row after Gama, so it sets eof and leaves the row where it is.
    // That is why the loop ends with three IDs seen and the current row at 2, not 3.
    for (q.first(); !q.eof(); q.next())
        seen << q.fieldByName("ID")->asInteger();
    QCOMPARE(seen, (QList<qint64>{1, 2, 3}));
    QCOMPARE(q.currentRow(), 2); // next() past the end stays on the last row

    seen.clear();
    // The mirror image: prior() on row 0 sets bof and stays there.
    for (q.last(); !q.bof(); q.prior())
        seen << q.fieldByName("ID")->asInteger();
    QCOMPARE(seen, (QList<qint64>{3, 2, 1}));
    QCOMPARE(q.currentRow(), 0);

    // Going straight to a row clears both end flags, and the bof set by the loop above must not
    // survive. With three rows the valid range is 0 to 2, so 3 throws.
    q.setCurrentRow(1);
    QCOMPARE(q.fieldByName("NOME")->asString(), QStringLiteral("Beta"));
    QVERIFY(!q.bof() && !q.eof());
    QVERIFY_THROWS_EXCEPTION(db::DbError, q.setCurrentRow(3));
    // value() reads any row by position without moving to it; the current row is still Beta.
    QCOMPARE(q.value(2, 1).toString(), QStringLiteral("Gama"));

    q.setSql(QStringLiteral("select ID, NOME from TQ_ITEM where ID < 0"));
    q.open();
    QVERIFY(q.isEmpty());
    QVERIFY(q.bof() && q.eof());
    // With no rows the position is -1 and both end flags are set at once. Fields can still be read
    // and give null, so a screen needs no special case for an empty result.
    QCOMPARE(q.currentRow(), -1);
    QVERIFY(q.fieldByName("NOME")->isNull());
    q.first();
    QVERIFY(q.eof());
}

void TstQuery::locate_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("options");
    QTest::addColumn<qint64>("expected"); // ID found, 0 for none

    QTest::newRow("integer key") << "ID" << QVariantList{3} << 0 << qint64(3);
    // The value sought is converted to the field's type before the comparison, so the text "3"
    // finds the integer 3.
    QTest::newRow("integer key given as text") << "ID" << QVariantList{"3"} << 0 << qint64(3);
    QTest::newRow("exact text") << "NOME" << QVariantList{"Beta"} << 0 << qint64(2);
    QTest::newRow("text differs in case") << "NOME" << QVariantList{"beta"} << 0 << qint64(0);
    QTest::newRow("case-insensitive") << "NOME" << QVariantList{"beta"} << int(Query::CaseInsensitive) << qint64(2);
    QTest::newRow("partial key") << "NOME" << QVariantList{"Ga"} << int(Query::PartialKey) << qint64(3);
    // A partial key matches from the start of the text only: "Ga" finds Gama, "ama" does not.
    QTest::newRow("partial key needs the start") << "NOME" << QVariantList{"ama"} << int(Query::PartialKey)
                                                 << qint64(0);
    // Field names are separated by semicolons and pair up with the values by position; all pairs
    // must match in the same row.
    QTest::newRow("two fields") << "NOME;QTDE" << QVariantList{"Beta", 20} << 0 << qint64(2);
    QTest::newRow("two fields, one differs") << "NOME;QTDE" << QVariantList{"Beta", 10} << 0 << qint64(0);
    // Unlike a comparison in SQL, a null here equals a null, so Gama is found by its empty QTDE.
    QTest::newRow("null finds null") << "QTDE" << QVariantList{QVariant()} << 0 << qint64(3);
    QTest::newRow("float") << "VALOR" << QVariantList{0.25} << 0 << qint64(3);
    QTest::newRow("date") << "DATA" << QVariantList{dt("2024-03-02 10:30:00")} << 0 << qint64(2);
}

void TstQuery::locate()
{
    QFETCH(QString, fields);
    QFETCH(QVariantList, values);
    QFETCH(int, options);
    QFETCH(qint64, expected);

    Query q(&m_db->db());
    q.setSql(kSelectItems);
    q.open();
    // The search starts from Beta, so a failed search can be told from one that went back to the
    // first row.
    q.setCurrentRow(1);
    int scrolls = 0;
    q.afterScroll = [&](Query&) { ++scrolls; };
    const bool found = q.locate(fields, values, Query::LocateOptions(options));
    QCOMPARE(found, expected != 0);
    QCOMPARE(q.fieldByName("ID")->asInteger(), found ? expected : qint64(2)); // not found: stays put
    // A hit scrolls exactly once, even when the row found is the one already current, as in the
    // "exact text" case. A miss does not scroll at all.
    QCOMPARE(scrolls, found ? 1 : 0);
}

// ---- states and events

namespace {

// Each event holds a single handler, so this replaces handlers set before. The log is held by
// reference and collects the names in the order in which the query calls them.
void logEvents(Query& q, QStringList& log)
{
    auto rec = [&log](const char* name) { return [&log, name](Query&) { log << QString::fromLatin1(name); }; };
    q.beforeOpen = rec("beforeOpen");
    q.afterOpen = rec("afterOpen");
    q.beforeClose = rec("beforeClose");
    q.afterClose = rec("afterClose");
    q.beforeInsert = rec("beforeInsert");
    q.afterInsert = rec("afterInsert");
    q.beforeEdit = rec("beforeEdit");
    q.afterEdit = rec("afterEdit");
    q.beforePost = rec("beforePost");
    q.afterPost = rec("afterPost");
    q.beforeCancel = rec("beforeCancel");
    q.afterCancel = rec("afterCancel");
    q.beforeDelete = rec("beforeDelete");
    q.afterDelete = rec("afterDelete");
    q.beforeScroll = rec("beforeScroll");
    q.afterScroll = rec("afterScroll");
}

// Runs a ';'-separated list of operations: open, close, edit, insert, append, post, cancel, delete,
// first, last, next, prior, set:FIELD=value.
void runOps(Query& q, const QString& ops)
{
    for (const QString& op : ops.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (op.startsWith(QLatin1String("set:"))) {
            const qsizetype eq = op.indexOf(QLatin1Char('='));
            // For "set:NOME=Zeta" the sign is at index 8, so the name is the 4 characters from
            // index 4 and the value is what follows index 8. The value is passed as text, so
            // set:ID=9 also goes through the field's conversion to an integer.
            q.fieldByName(op.mid(4, eq - 4))->setValue(op.mid(eq + 1));
        } else if (op == QLatin1String("open")) q.open();
        else if (op == QLatin1String("close")) q.close();
        else if (op == QLatin1String("edit")) q.edit();
        else if (op == QLatin1String("insert")) q.insert();
        else if (op == QLatin1String("append")) q.append();
        else if (op == QLatin1String("post")) q.post();
        else if (op == QLatin1String("cancel")) q.cancel();
        else if (op == QLatin1String("delete")) q.deleteRecord();
        else if (op == QLatin1String("first")) q.first();
        else if (op == QLatin1String("last")) q.last();
        else if (op == QLatin1String("next")) q.next();
        else if (op == QLatin1String("prior")) q.prior();
        else QFAIL(qPrintable(QStringLiteral("unknown operation ") + op));
    }
}

} // namespace

void TstQuery::eventsInOrder_data()
{
    QTest::addColumn<QString>("ops");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<State>("state");
    QTest::addColumn<int>("count");
    QTest::addColumn<qint64>("currentId");
    QTest::addColumn<bool>("pending");

    // A new row changes the current row, so the scroll events come interleaved with the insert
    // events, not after them. The same holds for cancelling an insert, where the position goes
    // back.
    const QStringList inserted = {"beforeInsert", "beforeScroll", "afterInsert", "afterScroll"};
    const QStringList cancelledInsert = {"beforeCancel", "beforeScroll", "afterCancel", "afterScroll"};
    const QStringList scrolled = {"beforeScroll", "afterScroll"};

    // Opening lands on a first row without having left one, so afterScroll comes without
    // beforeScroll.
    QTest::newRow("close and open") << "close;open"
        << QStringList{"beforeClose", "afterClose", "beforeOpen", "afterOpen", "afterScroll"}
        << State::Browse << 3 << qint64(1) << false;
    QTest::newRow("edit, post") << "edit;set:NOME=Zeta;post"
        << QStringList{"beforeEdit", "afterEdit", "beforePost", "afterPost"} << State::Browse << 3 << qint64(1) << true;
    // A post without changes still raises its events, but the row does not become an update: there
    // is nothing to write.
    QTest::newRow("edit, post unchanged") << "edit;post"
        << QStringList{"beforeEdit", "afterEdit", "beforePost", "afterPost"} << State::Browse << 3 << qint64(1) << false;
    QTest::newRow("edit, cancel") << "edit;set:NOME=Zeta;cancel"
        << QStringList{"beforeEdit", "afterEdit", "beforeCancel", "afterCancel"} << State::Browse << 3 << qint64(1)
        << false;
    // What is being typed is not pending yet; a change enters the cache only with the post.
    QTest::newRow("still editing") << "next;edit;set:NOME=Zeta"
        << QStringList{"beforeScroll", "afterScroll", "beforeEdit", "afterEdit"} << State::Edit << 3 << qint64(2)
        << false;
    // The new row takes position 1, in front of Beta, and stays current after the post.
    QTest::newRow("insert before the current row, post") << "next;insert;set:ID=9;set:NOME=Nove;post"
        << scrolled + inserted + QStringList{"beforePost", "afterPost"} << State::Browse << 4 << qint64(9) << true;
    QTest::newRow("append, cancel: back to the row before") << "next;append;set:ID=9;cancel"
        << scrolled + inserted + cancelledInsert << State::Browse << 3 << qint64(2) << false;
    // The position stays at 0 and the next row moves up into it, so the current ID goes from 1 to
    // 2.
    QTest::newRow("delete") << "delete"
        << QStringList{"beforeDelete", "beforeScroll", "afterDelete", "afterScroll"} << State::Browse << 2
        << qint64(2) << true;
    // No row follows the deleted one here, so the position goes back to the new last row, ID 2.
    QTest::newRow("delete the last row") << "last;delete"
        << scrolled + QStringList{"beforeDelete", "beforeScroll", "afterDelete", "afterScroll"} << State::Browse << 2
        << qint64(2) << true;
    // A row that was never posted cannot be deleted, only given up. The events are those of a
    // cancel, and nothing is pending afterwards.
    QTest::newRow("delete while inserting drops the new row") << "append;set:ID=9;delete"
        << inserted + cancelledInsert << State::Browse << 3 << qint64(1) << false;
    // Here the row does exist, so it is really deleted. The edit is dropped without cancel events,
    // and the deletion is pending.
    QTest::newRow("delete while editing drops the edit") << "edit;set:NOME=Zeta;delete"
        << QStringList{"beforeEdit", "afterEdit", "beforeDelete", "beforeScroll", "afterDelete", "afterScroll"}
        << State::Browse << 2 << qint64(2) << true;
    QTest::newRow("next past the end does not scroll") << "last;next" << scrolled << State::Browse << 3 << qint64(3)
        << false;
    // The post is finished before the move begins, so its events come before the scroll. A refusal
    // in beforePost can therefore stop the move.
    QTest::newRow("moving posts a changed row") << "edit;set:NOME=Zeta;next"
        << QStringList{"beforeEdit", "afterEdit", "beforePost", "afterPost"} + scrolled << State::Browse << 3
        << qint64(2) << true;
    // The untouched row is cancelled first, which goes back to ID 1, and then the move itself goes
    // on to ID 2. Hence two scrolls.
    QTest::newRow("moving drops an untouched new row") << "insert;next"
        << inserted + cancelledInsert + scrolled << State::Browse << 3 << qint64(2) << false;
    // Closing neither posts nor cancels: the edit is lost without events of its own. The closed
    // query has no rows, and its ID field reads as 0.
    QTest::newRow("closing drops the edit") << "edit;set:NOME=Zeta;close"
        << QStringList{"beforeEdit", "afterEdit", "beforeClose", "afterClose"} << State::Inactive << 0 << qint64(0)
        << false;
}

void TstQuery::eventsInOrder()
{
    QFETCH(QString, ops);
    QFETCH(QStringList, events);
    QFETCH(State, state);
    QFETCH(int, count);
    QFETCH(qint64, currentId);
    QFETCH(bool, pending);

    auto q = itemQuery();
    QStringList log;
    // The handlers are set after itemQuery() has opened the query, so the events of that first
    // open are not in the log.
    logEvents(*q, log);
    QList<State> states;
    connect(q.get(), &Query::stateChanged, q.get(), [&](State s) { states << s; });
    runOps(*q, ops);

    QCOMPARE(log, events);
    QCOMPARE(q->state(), state);
    QCOMPARE(q->recordCount(), count);
    QCOMPARE(q->fieldByName("ID")->asInteger(), currentId);
    QCOMPARE(q->updatesPending(), pending);
    // Operations that only move, such as "last;next", change no state and leave this list empty.
    // Otherwise the last state announced must be the one the query is in.
    if (!states.isEmpty())
        QCOMPARE(states.last(), state);
}

void TstQuery::viewSignalsFollowRows()
{
    auto q = itemQuery();
    QSignalSpy aboutIns(q.get(), &Query::rowAboutToBeInserted);
    QSignalSpy ins(q.get(), &Query::rowInserted);
    QSignalSpy aboutRem(q.get(), &Query::rowAboutToBeRemoved);
    QSignalSpy rem(q.get(), &Query::rowRemoved);
    QSignalSpy changed(q.get(), &Query::rowChanged);
    QSignalSpy current(q.get(), &Query::currentRowChanged);

    // a grid that counts rows when told a row is about to come must still see the old count
    int countSeen = -1;
    // The count is taken inside the signal, since after append() returns it would already be 4.
    connect(q.get(), &Query::rowAboutToBeInserted, q.get(), [&] { countSeen = q->recordCount(); });
    q->append();
    QCOMPARE(countSeen, 3);
    QCOMPARE(aboutIns.takeFirst().at(0).toInt(), 3);
    QCOMPARE(ins.takeFirst().at(0).toInt(), 3);
    // Only the last signal is looked at, as it carries the position that holds after the
    // operation.
    QCOMPARE(current.takeLast().at(0).toInt(), 3);
    q->fieldByName("NOME")->setValue(QStringLiteral("Novo"));
    QCOMPARE(changed.takeLast().at(0).toInt(), 3);
    QCOMPARE(q->value(3, 1).toString(), QStringLiteral("Novo")); // the grid sees what is typed
    q->cancel();
    // Cancelling an insert must tell the views that the row goes away, with the same index 3 it
    // was announced with.
    QCOMPARE(aboutRem.takeFirst().at(0).toInt(), 3);
    QCOMPARE(rem.takeFirst().at(0).toInt(), 3);
    QCOMPARE(q->recordCount(), 3);

    q->setCurrentRow(1);
    q->deleteRecord();
    // Beta leaves position 1 and Gama moves up into it, so the current row keeps its number while
    // its content changes.
    QCOMPARE(rem.takeFirst().at(0).toInt(), 1);
    QCOMPARE(q->currentRow(), 1);
    QCOMPARE(q->fieldByName("NOME")->asString(), QStringLiteral("Gama"));

    QSignalSpy reset(q.get(), &Query::rowsReset);
    // Restoring the rows is announced as one reset, not as single inserts, so views must read
    // everything again.
    q->cancelUpdates();
    QCOMPARE(reset.size(), 1);
    QCOMPARE(q->recordCount(), 3);
}

void TstQuery::abortInBeforePostKeepsRowAsTyped_data()
{
    QTest::addColumn<bool>("inserting");
    QTest::newRow("edit") << false;
    QTest::newRow("insert") << true;
}

void TstQuery::abortInBeforePostKeepsRowAsTyped()
{
    QFETCH(bool, inserting);
    auto q = itemQuery();
    int afterPosts = 0;
    q->beforePost = [](Query& ds) {
        // a completion made before the check stays with the row, as the screens' rules do
        if (ds.fieldByName("QTDE")->isNull())
            ds.fieldByName("QTDE")->setValue(1);
        if (ds.fieldByName("NOME")->asString().startsWith(QLatin1String("Bad")))
            throw db::Abort();
    };
    q->afterPost = [&](Query&) { ++afterPosts; };

    if (inserting) {
        q->append();
        q->fieldByName("ID")->setValue(7);
    } else {
        q->edit();
        q->fieldByName("QTDE")->clear();
    }
    q->fieldByName("NOME")->setValue(QStringLiteral("Bad name"));
    const State typing = inserting ? State::Insert : State::Edit;

    QVERIFY_THROWS_EXCEPTION(db::Abort, q->post());
    QCOMPARE(q->state(), typing);
    QCOMPARE(q->fieldByName("NOME")->asString(), QStringLiteral("Bad name"));
    QCOMPARE(q->fieldByName("QTDE")->asInteger(), qint64(1));
    // The row being inserted already counts, although it was never posted: 3 stored rows and the
    // new one make 4.
    QCOMPARE(q->recordCount(), inserting ? 4 : 3);
    QVERIFY(!q->updatesPending());
    QCOMPARE(afterPosts, 0);

    // moving away posts, and the refusal keeps the row where it is
    const int row = q->currentRow();
    // In the edit case the row is already the first, and first() still tries to post it. The
    // exception leaves through the move, so callers of any navigation must expect it.
    QVERIFY_THROWS_EXCEPTION(db::Abort, q->first());
    QCOMPARE(q->currentRow(), row);
    QCOMPARE(q->state(), typing);

    q->fieldByName("NOME")->setValue(QStringLiteral("Good name"));
    q->post();
    QCOMPARE(q->state(), State::Browse);
    QCOMPARE(afterPosts, 1);
    // The refused attempts leave no trace: the row counts once, as inserted or modified, from the
    // post that went through.
    QCOMPARE(q->updateStatus(), inserting ? Status::Inserted : Status::Modified);
    QCOMPARE(q->fieldByName("NOME")->asString(), QStringLiteral("Good name"));
}

void TstQuery::readOnlyQueryRefusesEdits()
{
    Query q(&m_db->db());
    q.setSql(kSelectItems);
    q.open();
    // Without cached updates the query is read-only, and each way to change a row is refused
    // before the state or the rows change.
    QVERIFY_THROWS_EXCEPTION(db::DbError, q.edit());
    QVERIFY_THROWS_EXCEPTION(db::DbError, q.insert());
    QVERIFY_THROWS_EXCEPTION(db::DbError, q.append());
    QVERIFY_THROWS_EXCEPTION(db::DbError, q.deleteRecord());
    QVERIFY_THROWS_EXCEPTION(db::DbError, q.fieldByName("NOME")->setValue(QStringLiteral("x")));
    QCOMPARE(q.state(), State::Browse);
    QCOMPARE(q.recordCount(), 3);

    // with cached updates, writing still needs the edit state
    q.setCachedUpdates(true);
    QVERIFY_THROWS_EXCEPTION(db::DbError, q.fieldByName("NOME")->setValue(QStringLiteral("x")));
}

void TstQuery::oldAndNewValues()
{
    auto q = itemQuery();
    q->edit();
    q->fieldByName("NOME")->setValue(QStringLiteral("Alfa 2"));
    // For a simple value, isModified() means that the field was written, not that it differs: QTDE
    // was 10 before.
    q->fieldByName("QTDE")->setValue(10); // written, same value
    QCOMPARE(q->fieldByName("NOME")->oldValue().toString(), QStringLiteral("Alfa"));
    QCOMPARE(q->fieldByName("NOME")->newValue().toString(), QStringLiteral("Alfa 2"));
    QVERIFY(q->fieldByName("QTDE")->isModified());
    QVERIFY(!q->fieldByName("FOTO")->isModified());
    QVERIFY(q->isModified());
    q->fieldByName("FOTO")->setValue(QByteArray("img"));
    QVERIFY(q->fieldByName("FOTO")->isModified());
    q->post();
    // The mark belongs to the current edit and ends with the post. oldValue(), in contrast, goes
    // on comparing with the row as read.
    QVERIFY(!q->fieldByName("FOTO")->isModified());

    // a second edit of a row already changed in the cache still compares with the value as read
    q->edit();
    QCOMPARE(q->fieldByName("NOME")->oldValue().toString(), QStringLiteral("Alfa"));
    // A null read from the database comes back as an invalid QVariant, equal to QVariant().
    QCOMPARE(q->fieldByName("FOTO")->oldValue(), QVariant());
    QCOMPARE(q->fieldByName("FOTO")->newValue().toByteArray(), QByteArray("img"));
    q->cancel();

    // a new row has no old values, and its fields start null
    q->append();
    for (int i = 0; i < q->fieldCount(); ++i) {
        QVERIFY(q->field(i)->isNull());
        QVERIFY(q->field(i)->oldValue().isNull());
    }
    q->fieldByName("ID")->setValue(8);
    q->fieldByName("NOME")->setValue(QStringLiteral("Oito"));
    q->post();
    // Posting does not make the typed key an old value. The row is not in the table yet, and only
    // commitUpdates() turns its values into values as read.
    QVERIFY(q->fieldByName("ID")->oldValue().isNull());
    QCOMPARE(q->updateStatus(), Status::Inserted);
}

void TstQuery::setValueConverts_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QVariant>("expected"); // invalid QVariant: the write fails

    QTest::newRow("integer from text") << "QTDE" << QVariant("42") << QVariant(qint64(42));
    QTest::newRow("integer from double") << "QTDE" << QVariant(2.0) << QVariant(qint64(2));
    QTest::newRow("integer from a word") << "QTDE" << QVariant("abc") << QVariant();
    // A fraction is refused for an integer field; it is neither rounded nor cut to 1.
    QTest::newRow("integer from a fraction text") << "QTDE" << QVariant("1,5") << QVariant();
    QTest::newRow("float from local text") << "VALOR" << QVariant("1,5") << QVariant(1.5);
    // Both decimal signs are accepted for a float: the comma of the locale and the plain point.
    QTest::newRow("float from plain text") << "VALOR" << QVariant("2.25") << QVariant(2.25);
    QTest::newRow("float from a word") << "VALOR" << QVariant("x1") << QVariant();
    // The day comes first: 05/04/2024 is the 5th of April.
    QTest::newRow("date from a typed date") << "DATA" << QVariant("05/04/2024") << QVariant(dt("2024-04-05 00:00:00"));
    QTest::newRow("date from ISO text") << "DATA" << QVariant("2024-04-05 13:14:15")
                                        << QVariant(dt("2024-04-05 13:14:15"));
    // The 999 milliseconds are cut off, not rounded up to 13:14:16, so the value agrees with a
    // column that stores whole seconds.
    QTest::newRow("date keeps the second only")
        << "DATA" << QVariant(QDateTime(QDate(2024, 4, 5), QTime(13, 14, 15, 999)))
        << QVariant(dt("2024-04-05 13:14:15"));
    QTest::newRow("date from nonsense") << "DATA" << QVariant("31/02/2024") << QVariant();
    QTest::newRow("text from a number") << "NOME" << QVariant(12) << QVariant("12");
}

void TstQuery::setValueConverts()
{
    QFETCH(QString, field);
    QFETCH(QVariant, input);
    QFETCH(QVariant, expected);

    auto q = itemQuery();
    q->edit();
    db::Field* f = q->fieldByName(field);
    const QVariant before = f->value();
    if (!expected.isValid()) {
        QVERIFY_THROWS_EXCEPTION(db::DbError, f->setValue(input));
        // A failed conversion must leave the field as it was, not null or half written.
        QCOMPARE(f->value(), before);
        return;
    }
    f->setValue(input);
    QCOMPARE(f->value(), expected);
    f->setValue(QString()); // empty text is null whatever the type
    QVERIFY(f->isNull());
}

void TstQuery::displayText()
{
    auto q = itemQuery();
    db::Field* valor = q->fieldByName("VALOR");
    db::Field* data = q->fieldByName("DATA");
    QCOMPARE(valor->displayText(), QStringLiteral("1234,5"));
    // The format is written with a comma for groups and a point for decimals, while the output
    // uses the signs of the locale, so 1234.5 gives "1.234,50". Without a format there is no
    // grouping, as the check above shows.
    valor->setDisplayFormat(QStringLiteral("##,###,##0.00"));
    QCOMPARE(valor->displayText(), QStringLiteral("1.234,50"));
    QCOMPARE(data->displayText(), QStringLiteral("01/03/2024"));
    QCOMPARE(q->fieldByName("QTDE")->displayText(), QStringLiteral("10"));
    q->next();
    QCOMPARE(valor->displayText(), QString()); // null shows nothing, not 0,00
    QCOMPARE(data->displayText(), QStringLiteral("02/03/2024"));
    // displayText() leaves the time out and asString() keeps it: 10:30 appears only in the second.
    QCOMPARE(data->asString(), QStringLiteral("02/03/2024 10:30:00"));
    q->edit();
    valor->setValue(-0.5);
    QCOMPARE(valor->displayText(), QStringLiteral("-0,50"));
    // This overload formats a value handed to it, so a grid can show row 2 with 0,25 while the
    // current row holds -0,50.
    QCOMPARE(valor->displayText(q->value(2, valor->index())), QStringLiteral("0,25"));
}

// ---- cached updates

void TstQuery::cachedUpdatesAppliedAndCommitted()
{
    auto q = itemQuery();
    // change the key of the first row: only :OLD_ID finds it again
    q->edit();
    q->fieldByName("ID")->setValue(11);
    // The null goes to the table as 0 through the NVL in the update statement, which is checked
    // below.
    q->fieldByName("QTDE")->clear();
    q->post();
    QCOMPARE(q->updateStatus(), Status::Modified);
    QCOMPARE(q->fieldByName("ID")->oldValue().toLongLong(), qint64(1));
    // a new row with nulls that the insert turns into zeros
    q->append();
    q->fieldByName("ID")->setValue(4);
    q->fieldByName("NOME")->setValue(QStringLiteral("Delta"));
    q->fieldByName("DATA")->setValue(dt("2024-05-06 07:08:09"));
    // The length is given because the first byte is zero; without it the array would end there and
    // be empty.
    q->fieldByName("FOTO")->setValue(QByteArray("\x00\xff", 2));
    q->post();
    QCOMPARE(q->updateStatus(), Status::Inserted);
    QVERIFY(q->locate("NOME", QStringLiteral("Beta")));
    q->deleteRecord();
    QVERIFY(q->updatesPending());
    // Three rows read, one added and one deleted leave three. The deleted row is hidden from the
    // count but kept in the cache until it is applied.
    QCOMPARE(q->recordCount(), 3);
    QCOMPARE(storedIds(), (QList<qint64>{1, 2, 3})); // nothing written yet

    db::Connection& c = m_db->db();
    // The order matters: applyUpdates() only sends the statements, the caller's commit makes them
    // permanent, and commitUpdates() then forgets the changes. Were the cache cleared before the
    // commit, a failed commit would lose what the user typed.
    c.startTransaction();
    q->applyUpdates();
    c.commit();
    q->commitUpdates();

    QVERIFY(!q->updatesPending());
    QCOMPARE(storedIds(), (QList<qint64>{3, 4, 11}));
    QCOMPARE(stored(11, "QTDE").toLongLong(), qint64(0));
    QCOMPARE(stored(11, "NOME").toString(), QStringLiteral("Alfa"));
    QCOMPARE(stored(4, "VALOR").toDouble(), 0.0);
    QCOMPARE(stored(4, "QTDE").toLongLong(), qint64(0));
    QCOMPARE(stored(4, "DATA").toDateTime(), dt("2024-05-06 07:08:09"));
    QCOMPARE(stored(4, "FOTO").toByteArray(), QByteArray("\x00\xff", 2));

    // committed values stand as read: the next change of row 11 finds it by its new key
    QVERIFY(q->locate("ID", 11));
    QCOMPARE(q->updateStatus(), Status::Unmodified);
    QCOMPARE(q->fieldByName("ID")->oldValue().toLongLong(), qint64(11));
    q->edit();
    q->fieldByName("NOME")->setValue(QStringLiteral("Onze"));
    q->post();
    QVERIFY(q->locate("ID", 4)); // the row inserted before is now an ordinary row that can be deleted
    q->deleteRecord();
    // Without a transaction around it the changes are written at once, as the other connection
    // sees right after.
    q->applyUpdates();
    q->commitUpdates();
    QCOMPARE(stored(11, "NOME").toString(), QStringLiteral("Onze"));
    QCOMPARE(storedIds(), (QList<qint64>{3, 11}));
}

void TstQuery::applyFollowsOrderOfChanges()
{
    // NOME is unique: the name leaves the deleted row before the new row takes it, and the
    // renamed row frees "Beta" before another row gets it
    auto q = itemQuery();
    q->deleteRecord(); // Alfa
    q->first();
    q->insert();       // the new row stands before the others, the deleted row is out of sight
    q->fieldByName("ID")->setValue(5);
    q->fieldByName("NOME")->setValue(QStringLiteral("Alfa"));
    q->post();
    QVERIFY(q->locate("NOME", QStringLiteral("Beta")));
    q->edit();
    q->fieldByName("NOME")->setValue(QStringLiteral("Beta velho"));
    q->post();
    QVERIFY(q->locate("NOME", QStringLiteral("Gama")));
    q->edit();
    q->fieldByName("NOME")->setValue(QStringLiteral("Beta"));
    q->post();

    db::Connection& c = m_db->db();
    c.startTransaction();
    // The changes must go out in the order made: delete 1, insert 5, update 2, update 3. In row
    // order the new row would come first and clash with the Alfa still stored, and with the
    // renames swapped Gama could not become "Beta".
    q->applyUpdates();
    c.commit();
    q->commitUpdates();
    QCOMPARE(storedIds(), (QList<qint64>{2, 3, 5}));
    QCOMPARE(stored(5, "NOME").toString(), QStringLiteral("Alfa"));
    QCOMPARE(stored(2, "NOME").toString(), QStringLiteral("Beta velho"));
    QCOMPARE(stored(3, "NOME").toString(), QStringLiteral("Beta"));
}

void TstQuery::cancelUpdatesRestoresRowsAsRead()
{
    auto q = itemQuery();
    q->edit();
    q->fieldByName("NOME")->setValue(QStringLiteral("Alfa 2"));
    q->post();
    q->last();
    q->deleteRecord(); // Gama, before Beta: both must come back in the order read
    QVERIFY(q->locate("ID", 2));
    q->edit();
    q->fieldByName("VALOR")->setValue(9.5);
    q->post();
    // The row holds two changes now, a new VALOR and the deletion, and cancelling must undo both.
    q->deleteRecord(); // Beta: changed, then deleted
    q->insert();
    q->fieldByName("ID")->setValue(6);
    q->fieldByName("NOME")->setValue(QStringLiteral("Seis"));
    q->post();
    q->first();
    q->edit();
    q->fieldByName("NOME")->setValue(QStringLiteral("being typed"));

    // Called in the middle of an edit, it drops the typed text along with the posted changes and
    // returns to browse state.
    q->cancelUpdates();
    QCOMPARE(q->state(), State::Browse);
    QVERIFY(!q->updatesPending());
    QCOMPARE(q->recordCount(), 3);
    const QStringList names = {"Alfa", "Beta", "Gama"};
    int i = 0;
    for (q->first(); !q->eof(); q->next(), ++i) {
        QCOMPARE(q->fieldByName("ID")->asInteger(), qint64(i + 1));
        QCOMPARE(q->fieldByName("NOME")->asString(), names[i]);
        QCOMPARE(q->updateStatus(), Status::Unmodified);
    }
    QVERIFY(q->locate("ID", 2));
    // Beta returns with the null it was read with, not with the 9.5 posted before the deletion.
    QVERIFY(q->fieldByName("VALOR")->isNull());
    q->applyUpdates(); // nothing left to write
    QCOMPARE(storedIds(), (QList<qint64>{1, 2, 3}));
    QCOMPARE(stored(1, "NOME").toString(), QStringLiteral("Alfa"));
}

void TstQuery::failedApplyLeavesCacheIntact()
{
    auto q = itemQuery();
    q->edit();
    q->fieldByName("NOME")->setValue(QStringLiteral("Alfa 2")); // applied before the failure
    q->post();
    q->append();
    q->fieldByName("ID")->setValue(7);
    q->fieldByName("NOME")->setValue(QStringLiteral("Gama")); // already taken
    q->post();

    db::Connection& c = m_db->db();
    // The update of Alfa succeeds before the insert fails, so the transaction is what allows the
    // rollback to undo it in the table.
    c.startTransaction();
    QString raw;
    try {
        // The insert takes the name of Gama, and the unique key refuses it. commitUpdates() is not
        // reached, so the cache still holds both changes.
        q->applyUpdates();
    } catch (const db::DbError& e) {
        raw = e.message();
    }
    QVERIFY2(!raw.isEmpty(), "the unique key must refuse the new row");
    c.rollback();

    // the cache is as it was: the user corrects the row and saves again
    QVERIFY(q->updatesPending());
    QCOMPARE(q->recordCount(), 4);
    QCOMPARE(q->state(), State::Browse);
    QCOMPARE(q->updateStatus(), Status::Inserted);
    QCOMPARE(q->fieldByName("NOME")->asString(), QStringLiteral("Gama"));
    q->first();
    QCOMPARE(q->updateStatus(), Status::Modified);
    QCOMPARE(q->fieldByName("NOME")->asString(), QStringLiteral("Alfa 2"));
    // The old value is still "Alfa", although the update was already sent once. Had applying moved
    // it on, the cache would no longer match the table after the rollback.
    QCOMPARE(q->fieldByName("NOME")->oldValue().toString(), QStringLiteral("Alfa"));
    QCOMPARE(stored(1, "NOME").toString(), QStringLiteral("Alfa"));
    QCOMPARE(storedIds(), (QList<qint64>{1, 2, 3}));

    q->last();
    q->edit();
    q->fieldByName("NOME")->setValue(QStringLiteral("Sete"));
    q->post();
    c.startTransaction();
    // The second attempt sends all changes again, including "Alfa 2", which the rollback had
    // removed from the table.
    q->applyUpdates();
    c.commit();
    q->commitUpdates();
    QCOMPARE(storedIds(), (QList<qint64>{1, 2, 3, 7}));
    QCOMPARE(stored(1, "NOME").toString(), QStringLiteral("Alfa 2"));
    QCOMPARE(stored(7, "NOME").toString(), QStringLiteral("Sete"));
}

void TstQuery::applyFailsWhenRowIsGone()
{
    auto q = itemQuery();
    q->next();
    q->edit();
    q->fieldByName("QTDE")->setValue(21);
    q->post();
    {
        // The block closes the other connection before the query writes, and its deletion is
        // committed by then.
        auto other = m_db->openAnother();
        other->execute(QStringLiteral("DELETE FROM TQ_ITEM WHERE ID = 2"));
    }
    // An update that finds no row is not an error for the database; it just reports zero rows. The
    // exception shows that applyUpdates() treats this as a failure, so that a change does not
    // vanish unnoticed.
    QVERIFY_THROWS_EXCEPTION(db::DbError, q->applyUpdates());
    QVERIFY(q->updatesPending());
    QCOMPARE(q->fieldByName("QTDE")->asInteger(), qint64(21));
}

void TstQuery::rowWrittenAtOnceAfterPost()
{
    // screens that write every posted row at once apply and commit the cache from afterPost
    auto q = itemQuery();
    // By the time afterPost runs the row is in the cache, so it can be applied from inside the
    // handler. commitUpdates() is needed here too, or the next post would send the same insert
    // again.
    q->afterPost = [](Query& ds) {
        ds.applyUpdates();
        ds.commitUpdates();
    };
    q->append();
    q->fieldByName("ID")->setValue(9);
    q->fieldByName("NOME")->setValue(QStringLiteral("Nove"));
    q->post();
    QVERIFY(!q->updatesPending());
    QCOMPARE(storedIds(), (QList<qint64>{1, 2, 3, 9}));

    // the row just written is found by its key as written
    q->edit();
    // The update must look for key 9, the value just written. This works only because the commit
    // in the first afterPost made 9 the old value.
    q->fieldByName("ID")->setValue(10);
    q->fieldByName("NOME")->setValue(QStringLiteral("Dez"));
    q->post();
    QCOMPARE(storedIds(), (QList<qint64>{1, 2, 3, 10}));
    QCOMPARE(stored(10, "NOME").toString(), QStringLiteral("Dez"));
    QCOMPARE(q->fieldByName("ID")->oldValue().toLongLong(), qint64(10));
}

// ---- the in-memory row set

void TstQuery::inMemoryRowSet_data()
{
    QTest::addColumn<QStringList>("modify");
    QTest::addColumn<QStringList>("insert");
    QTest::addColumn<QStringList>("remove");

    // Both forms must act the same: a statement that holds nothing but a comment is passed over
    // like an empty one, and the change counts as applied.
    QTest::newRow("statements are comments")
        << QStringList{"/* inserido para permitir alterar */"} << QStringList{"/* inserido para permitir inserir */"}
        << QStringList{"/* inserido para permitir excluir */"};
    QTest::newRow("no statements") << QStringList{} << QStringList{} << QStringList{};
}

void TstQuery::inMemoryRowSet()
{
    QFETCH(QStringList, modify);
    QFETCH(QStringList, insert);
    QFETCH(QStringList, remove);

    Query q(&m_db->db());
    // The statement can return no row, since 1 = 0 is false. It serves to give the query its
    // columns, and the rows come from the screen alone.
    q.setSql(QStringList{"select  rpad(' ',2) conector, ", "rpad(' ',30) campo, ", "rpad(' ',15) operador, ",
                         "rpad(' ',40) valor1, ", "rpad(' ',40) valor2 ", "from dual ", "where 1 = 0"});
    q.setCachedUpdates(true);
    UpdateSql upd(modify, insert, remove);
    q.setUpdateObject(&upd);
    q.open();
    QVERIFY(q.isEmpty());
    QCOMPARE(q.fieldNames().join(',').toUpper(), QStringLiteral("CONECTOR,CAMPO,OPERADOR,VALOR1,VALOR2"));

    const QStringList campos = {"NOME", "QTDE", "DATA"};
    for (const QString& campo : campos) {
        q.append();
        q.fieldByName("CONECTOR")->setValue(QStringLiteral("E"));
        q.fieldByName("CAMPO")->setValue(campo);
        q.fieldByName("OPERADOR")->setValue(QStringLiteral("IGUAL"));
        q.post();
    }
    q.first();
    q.edit();
    q.fieldByName("VALOR1")->setValue(QStringLiteral("Alfa"));
    q.post();
    q.next();
    // This removes the QTDE row, leaving NOME and DATA. The deleted row was never in a table, so
    // there is nothing to delete there either.
    q.deleteRecord();

    q.applyUpdates(); // writes nothing, fails on nothing
    // The rows stay in the query after the commit; only their marks as changes go. The count of 2
    // below includes no deleted row.
    q.commitUpdates();
    QVERIFY(!q.updatesPending());
    QCOMPARE(q.recordCount(), 2);
    q.first();
    QCOMPARE(q.fieldByName("CAMPO")->asString(), QStringLiteral("NOME"));
    QCOMPARE(q.fieldByName("VALOR1")->asString(), QStringLiteral("Alfa"));
    q.next();
    QCOMPARE(q.fieldByName("CAMPO")->asString(), QStringLiteral("DATA"));
    QVERIFY(q.fieldByName("VALOR2")->isNull());

    // closing and opening again empties it
    q.close();
    // The statement runs again and returns nothing, and the rows typed before existed only in the
    // cache.
    q.open();
    QVERIFY(q.isEmpty());

    // without an update object the cache cannot be applied
    q.setUpdateObject(nullptr);
    q.append();
    q.fieldByName("CAMPO")->setValue(QStringLiteral("NOME"));
    q.post();
    // Update lists that are empty mean "write nothing", but a missing update object is an error,
    // and the change stays pending.
    QVERIFY_THROWS_EXCEPTION(db::DbError, q.applyUpdates());
    QVERIFY(q.updatesPending());
}

// A query that was never given a connection (a screen reached before the module was handed one)
// says so in the user's words; the raw text stays for support.
void TstQuery::noConnectionSaidInWords()
{
    db::Query q;
    q.setSql(QStringLiteral("SELECT 1 N FROM DUAL"));
    // Both ways of running a statement are tried, since each has to notice the missing connection
    // itself.
    for (const auto& run : std::initializer_list<std::function<void()>>{[&] { q.open(); }, [&] { q.execute(); }}) {
        try {
            run();
            QFAIL("ran without a connection");
        } catch (const db::DbError& e) {
            // The exception carries two texts: one for the user, taken from the kind of failure,
            // and the raw one from message().
            QCOMPARE(e.userMessage(), db::failureMessage(db::Failure::NoConnection));
            QVERIFY(!e.userMessage().isEmpty());
            QCOMPARE(e.message(), QStringLiteral("Query without a database connection"));
        }
    }
}

// Runs the tests with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TstQuery)
#include "tst_query.moc"
