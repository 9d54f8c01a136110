#pragma once
// The module as the lot list finds it after DBSync, on a fresh development database filled with
// the demo plant around the server's today: the session of the test kit with the printing hooks
// registered, and every message box answered by the test.

#include "ErrorCapture.h"
#include "MessageAnswers.h"
#include "ModalDriver.h"
#include "ModuleSession.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "DemoPlant.h"
#include "printing/PrintingHooks.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

namespace lotstest {

class Session : public ModuleSession {
public:
    Session()
    {
        printing::registerPrintingHooks();
        today = serverToday();
        devdb::DemoOptions options;
        options.today = today;
        devdb::DemoPlant(db(), options).generate();
        user = db().databaseUser();
    }

    QDate tomorrow() const { return today.addDays(1); }

    QDate today;
    QString user;
};

// Answers every message box (questions with the answer set, Yes unless told) and keeps what was
// asked and the errors reported meanwhile.
class Answers : public MessageAnswers, public ErrorCapture {
public:
    void clear()
    {
        MessageAnswers::clear();
        ErrorCapture::clear();
    }
};

// Runs steps on the next modal window of type T once it is up, then closes it (also when a step
// failed), so that no test hangs on a modal window. The driver stops polling when owner goes, or
// when the timer returned is deleted.
template <class T>
QPointer<QTimer> onModal(std::function<void(T&)> steps, QObject* owner)
{
    using testkit::ModalDriver;
    QPointer<QTimer> timer = ModalDriver::start(ModalDriver::modal<T>(), ModalDriver::on<T>(std::move(steps)));
    timer->setParent(owner);
    return timer;
}

} // namespace lotstest
