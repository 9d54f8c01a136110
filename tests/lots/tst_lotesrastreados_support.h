#pragma once
// The module as the lot list finds it after DBSync, on a fresh development database filled with
// the demo plant around the server's today: the shared data module registered with Database1 on
// the test's database, the printing hooks registered, and every message box answered by the test.

#include "TestDb.h"

#include "db/Connection.h"
#include "db/ConnectionProxy.h"
#include "db/Query.h"
#include "DemoPlant.h"
#include "host/Globals.h"
#include "host/TDataModule_Library.h"
#include "printing/PrintingHooks.h"
#include "widgets/ErrorReporter.h"
#include "widgets/MessageService.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

namespace lotstest {

class Session {
public:
    Session()
    {
        dataModule.Database1().attach(&testDb.db());
        host::DataModule_Library = &dataModule;
        printing::registerPrintingHooks();
        today = db().query(QStringLiteral("SELECT SYSDATE D FROM DUAL")).value(0, QStringLiteral("D")).toDateTime().date();
        devdb::DemoOptions options;
        options.today = today;
        devdb::DemoPlant(db(), options).generate();
        user = db().databaseUser();
    }
    ~Session()
    {
        host::DataModule_Library = nullptr;
        dataModule.Database1().detach();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    db::Connection& db() { return testDb.db(); }
    QDate tomorrow() const { return today.addDays(1); }

    // The first value of a statement's first row; null when it returns none.
    QVariant scalar(const QString& sql, const db::Params& p = {})
    {
        const db::ResultSet r = db().query(sql, p);
        return r.isEmpty() ? QVariant() : r.rows.first().first();
    }
    QList<QVariant> column(const QString& sql, const db::Params& p = {})
    {
        QList<QVariant> out;
        for (const auto& row : db().query(sql, p).rows)
            out << row.first();
        return out;
    }

    TestDb testDb;
    host::TDataModule_Library dataModule;
    QDate today;
    QString user;
};

// Answers every message box with the first of its buttons (Yes for a question, unless told) and
// keeps what was asked; the errors reported meanwhile are kept too.
class Answers {
public:
    Answers()
    {
        widgets::MessageService::clearHistory();
        widgets::MessageService::setResponder([this](const widgets::MessageRequest& r) {
            asked << r;
            if (r.buttons & widgets::MsgButton::Yes)
                return question;
            return widgets::MsgButton::Ok;
        });
        m_previous = widgets::ErrorReporter::setHandler([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& err) {
                errors << QString::fromUtf8(err.what());
            }
        });
    }
    ~Answers()
    {
        widgets::MessageService::setResponder({});
        widgets::ErrorReporter::setHandler(std::move(m_previous));
    }
    QStringList texts() const
    {
        QStringList out;
        for (const auto& r : asked)
            out << r.text;
        return out;
    }
    void clear()
    {
        asked.clear();
        errors.clear();
    }

    QList<widgets::MessageRequest> asked;
    QStringList errors;
    widgets::MsgButton question = widgets::MsgButton::Yes;

private:
    widgets::ErrorReporter::Handler m_previous;
};

// Runs steps on the next modal window of type T once it is up, then closes it (also when a step
// failed), so that no test hangs on a modal window. The timer stops polling when it is destroyed.
template <class T>
QTimer* onModal(std::function<void(T&)> steps, QObject* owner)
{
    auto* timer = new QTimer(owner);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, steps] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible())
            return;
        timer->stop();
        steps(*w);
        if (w->isVisible())
            w->close();
        if (w->isVisible())
            if (auto* d = qobject_cast<QDialog*>(w))
                d->done(QDialog::Rejected);
    });
    timer->start();
    return timer;
}

} // namespace lotstest
