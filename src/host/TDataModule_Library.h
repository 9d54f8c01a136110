#pragma once
// The shared data module: the module's one connection Database1 (the connection "Data_Base" of
// every query), the language dispatcher that every screen follows, and the localizer of the grid
// library's own texts. Created at load, before any connection exists; DBSync attaches Database1 to
// the host's connection.

#include "GridLocalizer.h"
#include "LangDispatcher.h"
#include "db/ConnectionProxy.h"

#include <QObject>
#include <QStringList>

namespace host {

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* parent = nullptr);
    ~TDataModule_Library() override;

    // The connection: attached to the host's handle (adopting and detaching never close it) or, when
    // the module logs in by itself, owning the connection it opened.
    db::ConnectionProxy& Database1() { return m_database1; }
    LangDispatcher& siLangDispatcher_Main() { return m_langDispatcher; }
    GridLocalizer& cxLocalizer() { return m_localizer; }

    // The parameter list Database1 starts with: driver options only, no server, user or password.
    static QStringList designParameters();
    // Name of the grid library's translation file, looked for beside the host's executable.
    static QString gridTranslationFileName() { return QStringLiteral("traducaodevexpress.ini"); }

    // Sets the session's current company.
    void SetEmpresa(double codigo_empresa);

    // Logs Database1 in by itself from its parameter list (see DatabaseLogin) and runs
    // Database1AfterConnect; on any failure Database1 is left detached and the error leaves.
    void OpenDatabase1();

private:
    void DataModuleCreate();
    void Database1AfterConnect(db::Connection& connection);

    LangDispatcher m_langDispatcher;
    db::ConnectionProxy m_database1;
    GridLocalizer m_localizer;
};

} // namespace host
