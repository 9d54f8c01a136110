// A host without an application object of its own: the module makes one at DBSync, with its
// objects, and releases it at LibExit after them. Runs on each backend.

#include "ModuleLoader.h"
#include "ModuleTestRows.h"
#include "TestDb.h"

#include <QApplication>
#include <QWidget>
#include <QtTest>

class TestModuleNoApp : public QObject {
    Q_OBJECT

private slots:
    void applicationOfTheModule();
};

void TestModuleNoApp::applicationOfTheModule()
{
    QVERIFY(!QCoreApplication::instance());
    ModuleLoader module{QStringLiteral(TAVRO_MODULE_PATH)};
    QVERIFY2(module.isLoaded(), qPrintable(module.error()));
    QVERIFY(!QCoreApplication::instance()); // nothing is made at load without one

    TestDb db;
    writeHandOver(db.db(), {QStringLiteral("*BDE*LANGUAGE|3|1")});
    module.dbSync(nullptr, &db.db(), nullptr);
    QVERIFY(qobject_cast<QApplication*>(QCoreApplication::instance()));
    bool dialog = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        dialog = dialog || w->objectName() == QLatin1String("F_Erro");
    QVERIFY(dialog);
    QCOMPARE(QCoreApplication::translate("MessageService", "&Sim"), QStringLiteral("&Yes"));
    QCOMPARE(sessionRowNames(db.db()), QStringList());

    module.libExit();
    QVERIFY(!QCoreApplication::instance());
    module.libExit();
    module.unload();
}

QTEST_APPLESS_MAIN(TestModuleNoApp)
#include "tst_module_noapp.moc"
