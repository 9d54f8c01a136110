// The module-wide search dialogs: made once, on first use, handed the module's connection, released
// in order and safe to release twice; and the filter builder offered to the browse screens.
#include "search/SharedSearchDialogs.h"
#include "search/TF_FiltroGlobal2.h"
#include "search/TF_PesquisaGlobal.h"
#include "search/TF_PesquisaGlobal2.h"
#include "search/TF_PesquisaGlobal5.h"
#include "search/TF_PesquisaGlobal5Report.h"

#include "db/Connection.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace search;

class TstSharedDialogs : public QObject {
    Q_OBJECT
private slots:
    void lifecycle();
    void filterDialogForTheBrowseScreens();
};

void TstSharedDialogs::lifecycle()
{
    QTemporaryDir dir;
    auto connection = db::Connection::open(QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("x.db")));
    auto later = db::Connection::open(QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("y.db")));

    QVERIFY(!F_PesquisaGlobal5.get()); // before start-up there is nothing to reach
    createSharedSearchDialogs();
    QVERIFY(F_PesquisaGlobal.canMake() && F_PesquisaGlobal2.canMake() && F_PesquisaGlobal5.canMake()
            && F_PesquisaGlobal5Report.canMake());
    // start-up makes no window: each is made when first reached
    QVERIFY(!F_PesquisaGlobal.made() && !F_PesquisaGlobal2.made() && !F_PesquisaGlobal5.made()
            && !F_PesquisaGlobal5Report.made());
    QVERIFY(QApplication::topLevelWidgets().isEmpty());

    setSharedSearchDatabase(connection.get());
    QPointer<QWidget> five = F_PesquisaGlobal5.get();
    QVERIFY(five);
    QCOMPARE(F_PesquisaGlobal5->Query->connection(), connection.get());
    QCOMPARE(F_PesquisaGlobal5.get(), F_PesquisaGlobal5.made()); // one instance, reused
    QVERIFY(!F_PesquisaGlobal.made());
    createSharedSearchDialogs(); // a second start-up keeps the instances callers may hold
    QCOMPARE(static_cast<QWidget*>(F_PesquisaGlobal5.get()), five.data());

    // a new connection reaches the dialogs made and those made after it
    setSharedSearchDatabase(later.get());
    QCOMPARE(F_PesquisaGlobal5->Query->connection(), later.get());
    QCOMPARE(F_PesquisaGlobal->Query->connection(), later.get());
    QCOMPARE(F_PesquisaGlobal2->Query->connection(), later.get());
    QPointer<QWidget> report = F_PesquisaGlobal5Report.get();
    QCOMPARE(F_PesquisaGlobal5Report->Query->connection(), later.get());

    releaseSharedSearchDialogs();
    QVERIFY(!F_PesquisaGlobal.canMake() && !F_PesquisaGlobal2.canMake() && !F_PesquisaGlobal5.canMake()
            && !F_PesquisaGlobal5Report.canMake());
    QVERIFY(five.isNull());
    QVERIFY(report.isNull());
    // released globals make nothing more
    QVERIFY(!F_PesquisaGlobal.get() && !F_PesquisaGlobal2.get() && !F_PesquisaGlobal5.get()
            && !F_PesquisaGlobal5Report.get());
    releaseSharedSearchDialogs(); // nothing left: nothing happens
}

void TstSharedDialogs::filterDialogForTheBrowseScreens()
{
    QTemporaryDir dir;
    auto connection = db::Connection::open(QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("x.db")));
    registerFilterDialog(connection.get());
    QVERIFY(framework::FilterDialog::isAvailable());
    QWidget owner;
    std::unique_ptr<framework::FilterDialog> dialog = framework::FilterDialog::create(&owner);
    auto* filtro = dynamic_cast<TF_FiltroGlobal2*>(dialog.get());
    QVERIFY(filtro);
    QCOMPARE(filtro->parentWidget(), &owner);
    QCOMPARE(filtro->Q_Criterio().connection(), connection.get());
    dialog.reset(); // the caller releases it; the owner no longer holds it
    QVERIFY(owner.findChildren<TF_FiltroGlobal2*>().isEmpty());
    framework::FilterDialog::setFactory({});
}

QTEST_MAIN(TstSharedDialogs)
#include "tst_shareddialogs.moc"
