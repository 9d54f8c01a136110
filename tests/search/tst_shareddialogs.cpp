// The module-wide search dialogs: made once, handed the module's connection, released in order
// and safe to release twice; and the filter builder offered to the browse screens.
#include "search/SharedSearchDialogs.h"
#include "search/TF_FiltroGlobal2.h"
#include "search/TF_PesquisaGlobal.h"
#include "search/TF_PesquisaGlobal2.h"
#include "search/TF_PesquisaGlobal5.h"
#include "search/TF_PesquisaGlobal5Report.h"

#include "db/Connection.h"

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

    QVERIFY(!F_PesquisaGlobal5);
    createSharedSearchDialogs();
    QVERIFY(F_PesquisaGlobal && F_PesquisaGlobal2 && F_PesquisaGlobal5 && F_PesquisaGlobal5Report);
    QPointer<QWidget> five = F_PesquisaGlobal5;
    QPointer<QWidget> report = F_PesquisaGlobal5Report;
    createSharedSearchDialogs(); // a second start-up keeps the instances callers may hold
    QCOMPARE(static_cast<QWidget*>(F_PesquisaGlobal5), five.data());

    setSharedSearchDatabase(connection.get());
    QCOMPARE(F_PesquisaGlobal->Query->connection(), connection.get());
    QCOMPARE(F_PesquisaGlobal2->Query->connection(), connection.get());
    QCOMPARE(F_PesquisaGlobal5->Query->connection(), connection.get());
    QCOMPARE(F_PesquisaGlobal5Report->Query->connection(), connection.get());

    releaseSharedSearchDialogs();
    QVERIFY(!F_PesquisaGlobal && !F_PesquisaGlobal2 && !F_PesquisaGlobal5 && !F_PesquisaGlobal5Report);
    QVERIFY(five.isNull());
    QVERIFY(report.isNull());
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
