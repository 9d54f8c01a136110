/*
 * Exercises db::ConnectionProxy against live test databases, each test building its own TestDb
 * objects and proxy so that no rows or attachment carry over. A test acts on one side and looks on
 * the other: rows are inserted on the target and read through the proxy, or a transaction is
 * started on the proxy and looked for on the target. Before a target is attached, the proxy
 * reports itself closed and refuses statements with a DbError.
 */
#include "TestDb.h"

#include "db/ConnectionProxy.h"
#include "db/DbError.h"

#include <QTest>

// The module's connection stands for the host's: attaching and detaching never close the host's
// connection, and statements follow whichever connection is attached.
class TstConnectionProxy : public QObject {
    Q_OBJECT
private slots:
    void followsTheAttachedConnection()
    {
        TestDb a;
        TestDb b;
        // Key 1 exists in both databases with a different description, so one statement with one
        // parameter tells by its answer which target ran it.
        a->execute(QStringLiteral("INSERT INTO TAVRO_PEC.RACA (ID_RACA, DESCRICAO) VALUES (1, 'Nelore')"));
        b->execute(QStringLiteral("INSERT INTO TAVRO_PEC.RACA (ID_RACA, DESCRICAO) VALUES (1, 'Angus')"));
        const QString sql = QStringLiteral("SELECT DESCRICAO FROM TAVRO_PEC.RACA WHERE ID_RACA = :ID");
        const db::Params p = db::Params().setInteger(QStringLiteral("ID"), 1);

        db::ConnectionProxy proxy;
        QVERIFY(!proxy.isOpen());
        QVERIFY_THROWS_EXCEPTION(db::DbError, proxy.query(sql, p));

        proxy.attach(&a.db());
        QCOMPARE(proxy.query(sql, p).rows.first().first().toString(), QStringLiteral("Nelore"));
        proxy.attach(&b.db());
        QCOMPARE(proxy.query(sql, p).rows.first().first().toString(), QStringLiteral("Angus"));

        proxy.close(); // detaches only
        QVERIFY(!proxy.isOpen());
        QVERIFY(b->isOpen());
        QCOMPARE(b->query(sql, p).rows.first().first().toString(), QStringLiteral("Angus"));
    }

    void transactionsReachTheTarget()
    {
        TestDb a;
        db::ConnectionProxy proxy;
        QVERIFY(!proxy.inProcess());
        proxy.attach(&a.db());
        // what the target is: the embedded database runs in this process, a server does not
        QCOMPARE(proxy.inProcess(), a->dialect().name() == QLatin1String("sqlite"));
        proxy.startTransaction();
        QVERIFY(a->inTransaction());
        proxy.execute(QStringLiteral("INSERT INTO TAVRO_PEC.RACA (ID_RACA, DESCRICAO) VALUES (2, 'Gir')"));
        proxy.rollback();
        QVERIFY(!a->inTransaction());
        // A count of 0 needs the insert to have run inside the target's own transaction, where the
        // rollback undid it.
        QCOMPARE(a->query(QStringLiteral("SELECT COUNT(*) N FROM TAVRO_PEC.RACA")).rows.first().first().toInt(), 0);
    }

    void ownedConnectionIsReleasedOnDetach()
    {
        TestDb a;
        db::ConnectionProxy proxy;
        proxy.attachOwned(a.openAnother());
        QVERIFY(proxy.isOpen());
        QCOMPARE(proxy.databaseUser().isEmpty(), false);
        proxy.detach();
        QVERIFY(!proxy.isOpen());
        QVERIFY(a->isOpen());
    }
};

QTEST_GUILESS_MAIN(TstConnectionProxy)
#include "tst_connectionproxy.moc"
