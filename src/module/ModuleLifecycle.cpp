#include "ModuleLifecycle.h"

#include "host/DbRoutines.h"
#include "host/FormatSettings.h"
#include "host/Globals.h"
#include "host/TDataModule_Library.h"
#include "host/TF_Erro.h"
#include "db/Query.h"
#include "lots/TF_LotesRastreadosD7.h"
#include "printing/PrintingHooks.h"
#include "search/SharedSearchDialogs.h"
#include "widgets/ErrorReporter.h"

#include <QApplication>
#include <QWidget>

#include <stdexcept>

namespace module {

namespace {

ModuleLifecycle* g_lifecycle = nullptr;

} // namespace

ModuleLifecycle& ModuleLifecycle::instance()
{
    if (!g_lifecycle)
        g_lifecycle = new ModuleLifecycle;
    return *g_lifecycle;
}

void ModuleLifecycle::unloadLibrary()
{
    if (!g_lifecycle)
        return;
    g_lifecycle->unload();
    // What unload() could not destroy it has let go of: the lifecycle itself holds nothing now and
    // goes with the library's code (after a dlclose nothing could reach it any more).
    delete g_lifecycle;
    g_lifecycle = nullptr;
}

ModuleLifecycle::ModuleLifecycle()
{
    // every call of Ex_F_LotesRastreadosD7 makes a new traced-lots list
    m_listScreens.setFactory([] { return std::make_unique<lots::TF_LotesRastreadosD7>(); });
}
ModuleLifecycle::~ModuleLifecycle() = default;

void ModuleLifecycle::load()
{
    host::FormatSettings::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        createModuleObjects();
}

void ModuleLifecycle::ensureApplication()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        // QApplication keeps references to these for its whole life
        static int argc = 1;
        static char name[] = "tavro_lotes";
        static char* argv[] = {name, nullptr};
        m_ownApplication = std::make_unique<QApplication>(argc, argv);
        return;
    }
    if (!qobject_cast<QApplication*>(app))
        throw std::runtime_error("The host's application object cannot show windows");
}

void ModuleLifecycle::createModuleObjects()
{
    // in the order of start-up: the shared search dialogs (each made on first use), the error
    // dialog, the data module
    search::createSharedSearchDialogs();
    if (!m_erro) {
        m_erro = std::make_unique<host::TF_Erro>();
        host::F_Erro = m_erro.get();
    }
    if (!m_dataModule) {
        m_dataModule = std::make_unique<host::TDataModule_Library>();
        host::DataModule_Library = m_dataModule.get();
        search::registerFilterDialog(&m_dataModule->Database1());
        // the listing of the browse screens and the accounting list of the error dialog
        printing::registerPrintingHooks();
    }
    // every time, not only when the data module is made: the shared dialogs' queries run on
    // Database1 whatever happened to them since start-up
    search::setSharedSearchDatabase(&m_dataModule->Database1());
}

void ModuleLifecycle::closeDatasetsOnDatabase1()
{
    db::Connection* database1 = &m_dataModule->Database1();
    QList<db::Query*> queries = m_dataModule->findChildren<db::Query*>();
    for (QWidget* w : QApplication::topLevelWidgets())
        queries += w->findChildren<db::Query*>();
    for (db::Query* q : queries)
        if (q->connection() == database1)
            q->close();
}

void ModuleLifecycle::dbSync(db::Connection* handle)
{
    ensureApplication();
    createModuleObjects();

    widgets::ErrorReporter::setHandler([](std::exception_ptr error) {
        if (!host::F_Erro)
            std::rethrow_exception(error); // the reporter writes it to the log
        host::F_Erro->Translate(error);
    });

    db::ConnectionProxy& database1 = m_dataModule->Database1();
    closeDatasetsOnDatabase1();
    database1.close();
    database1.attach(handle);

    const QString handOver = host::LeParametrosSessao();

    // the parameter list is replaced while the connection is detached
    database1.detach();
    QStringList lines = handOver.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    database1.setParameters(lines);
    database1.attach(handle);

    bool ok = false;
    const int language = database1.parameter(QStringLiteral("LANGUAGE")).toInt(&ok);
    m_dataModule->siLangDispatcher_Main().setActiveLanguage(ok ? language : 1);
}

void ModuleLifecycle::openListScreen(bool modal) { m_listScreens.open(modal); }

void ModuleLifecycle::libExit()
{
    // Screens left open hold queries on Database1: they go before the data module.
    m_listScreens.releaseAll();
    search::releaseSharedSearchDialogs();
    host::F_Erro = nullptr;
    m_erro.reset();
    host::DataModule_Library = nullptr;
    m_dataModule.reset();
    widgets::ErrorReporter::setHandler({});
    m_ownApplication.reset();
}

void ModuleLifecycle::unload()
{
    if (QCoreApplication::instance()) {
        libExit();
        return;
    }
    // The host's application object is gone already: widgets can no longer be destroyed, and the
    // process is ending anyway.
    host::F_Erro = nullptr;
    host::DataModule_Library = nullptr;
    m_listScreens.abandonAll();
    (void)m_erro.release();
    (void)m_dataModule.release();
}

} // namespace module
