/*
 * Prepares the shared connection object and the grid's texts, and gives the database session its
 * role, NLS settings and current company. The constructor only fills in parameters and logs in
 * nowhere. OpenDatabase1 derives a login from those parameters, attaches the connection it opens
 * and runs Database1AfterConnect on it. The company statement has one key and one text, used both
 * there and in SetEmpresa.
 */
#include "TDataModule_Library.h"

#include "DatabaseLogin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace host {

namespace {

// Number of the parameter "DEFAULT COMPANY" read as the user's locale writes numbers (the plain
// form too); 1 when it is missing or not a number.
double defaultCompany(const db::Connection& connection)
{
    const QString text = connection.parameter(QStringLiteral("DEFAULT COMPANY")).trimmed();
    bool ok = false;
    // QLocale() is the default locale, which LangDispatcher sets. Under a Brazilian one "2,5"
    // reads as 2.5 at this first attempt; the C locale is tried when it fails, and text neither
    // can read gives 1.
    double value = QLocale().toDouble(text, &ok);
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    return ok ? value : 1.0;
}

} // namespace

TDataModule_Library::TDataModule_Library(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    m_langDispatcher.setObjectName(QStringLiteral("siLangDispatcher_Main"));
    m_localizer.setObjectName(QStringLiteral("cxLocalizer"));
    m_database1.setParameters(designParameters());
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() = default;

QStringList TDataModule_Library::designParameters()
{
    return {
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

void TDataModule_Library::DataModuleCreate()
{
    // The plant keeps the file beside the host program, not beside the module.
    if (!QCoreApplication::instance())
        return;
    // applicationDirPath needs an application object, hence the check above.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(gridTranslationFileName());
    if (!QFileInfo::exists(path))
        return; // the grid keeps its own texts
    if (!m_localizer.loadFromFile(path))
        return;
    // Reached only after a successful load; a missing or unreadable file leaves the localizer as
    // it was constructed.
    m_localizer.setLanguageIndex(1);
    m_localizer.setActive(true);
}

namespace {
// The statements that make the session the module's; kept by the connection, which runs them again
// should it have to make its session anew.
const QString kSessaoPapel = QStringLiteral("role");
const QString kSessaoNls = QStringLiteral("TAVRO.SET_NLS_PARAMETERS");
const QString kSessaoEmpresa = QStringLiteral("TAVRO.PKG_TAVRO.SET_EMPRESA");
const QString kSetEmpresa = QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:empresa); END;");
} // namespace

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    // Registers the company under the same key as Database1AfterConnect, with the same block and
    // only the number changed.
    m_database1.setSessionStatement(kSessaoEmpresa, kSetEmpresa,
                                    db::Params().setFloat(QStringLiteral("empresa"), codigo_empresa));
}

void TDataModule_Library::OpenDatabase1()
{
    const DatabaseLogin login = DatabaseLogin::fromParameters(m_database1.parameters());
    // The opened connection now belongs to m_database1, so a failure from here on has something to
    // undo.
    m_database1.attachOwned(db::Connection::open(login.connectionString()));
    try {
        Database1AfterConnect(m_database1);
    } catch (...) {
        // Detaching comes before the rethrow, so that queries do not find a half-prepared session,
        // for instance one with its role set but no company.
        m_database1.detach();
        throw;
    }
}

void TDataModule_Library::Database1AfterConnect(db::Connection& connection)
{
    const DatabaseLogin login = DatabaseLogin::fromParameters(connection.parameters());
    const QString role = login.roleStatement();
    // An empty statement means there is no role to set; the other two settings are still made.
    if (!role.isEmpty())
        connection.setSessionStatement(kSessaoPapel, role);
    connection.setSessionStatement(kSessaoNls, QStringLiteral("BEGIN TAVRO.SET_NLS_PARAMETERS; END;"));
    // The company starts as the parameter DEFAULT COMPANY, which designParameters gives as 1,
    // until SetEmpresa registers another.
    connection.setSessionStatement(kSessaoEmpresa, kSetEmpresa,
                                   db::Params().setFloat(QStringLiteral("empresa"), defaultCompany(connection)));
}

} // namespace host
