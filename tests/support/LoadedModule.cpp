/*
 * Loads the module through ModuleLoader, passes calls to its entry points and works its windows
 * from timers, because a modal window keeps the calling code inside its own loop. An Expect must
 * exist before the action that opens its window: it adds the name to a shared list and starts a
 * driver that records what came up and runs the steps. The guard timer reads the same list to tell
 * a foreseen window from one that would hang the run. dbSync comes before the list is opened, and
 * the destructor calls LibExit before unloading.
 */
#include "LoadedModule.h"

#include "HostStartup.h"
#include "ModalDriver.h"

#include "db/Connection.h"

#include <QAbstractButton>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

namespace {

const QString kErrorDialog = QStringLiteral("F_Erro");
const QString kMessageBox = QStringLiteral("MessageBox");

// The windows the Expects alive are waiting for, one entry per Expect.
QStringList& expected()
{
    // Two Expects may wait for the same name, so entries can repeat and each Expect removes just
    // one.
    static QStringList names;
    return names;
}

constexpr int kUnforeseenMs = 5000;

} // namespace

LoadedModule::LoadedModule(const QString& path)
    : m_loader(std::make_unique<ModuleLoader>(path)), m_guard(std::make_unique<QTimer>())
{
    m_guard->setInterval(100);
    // The clock and the last window seen are shared pointers so that they keep their values from
    // one tick to the next.
    QObject::connect(m_guard.get(), &QTimer::timeout, [since = std::make_shared<QElapsedTimer>(),
                                                       seen = std::make_shared<QPointer<QWidget>>()] {
        QWidget* w = QApplication::activeModalWidget();
        const QString n = w ? w->objectName() : QString();
        // While some Expect is alive, the error dialog and message boxes count as foreseen too;
        // with none alive, even these fail the test.
        const bool foreseen = !w || expected().contains(n)
                              || (!expected().isEmpty() && (n == kErrorDialog || n == kMessageBox));
        if (foreseen) {
            *seen = nullptr;
            return;
        }
        // A different window restarts the clock, so one that comes up while another has been open
        // for 4 seconds still gets its full 5000 ms.
        if (seen->data() != w) {
            *seen = w;
            since->start();
            return;
        }
        if (since->elapsed() < kUnforeseenMs)
            return;
        *seen = nullptr;
        QTest::qFail(qPrintable(QStringLiteral("a window no step waits for stayed open: %1 %2").arg(n, textOf(w))),
                     __FILE__, __LINE__);
        // A close event can be refused; a dialog still visible after it is rejected, which ends
        // its loop.
        w->close();
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
            d->reject();
    });
    m_guard->start();
}

LoadedModule::~LoadedModule()
{
    // LibExit runs the library's own code, so it has to come before the unload.
    libExit();
    m_loader->unload();
}

void LoadedModule::dbSync(db::Connection& connection, const QString& connectionString, int language, int company)
{
    HandOver::Settings settings;
    settings.connectionString = connectionString;
    settings.language = language;
    settings.company = company;
    HostStartup::prepareSession(connection, settings);
    m_loader->dbSync(qApp, &connection, nullptr);
    // Set only once DBSync has returned, so a module started again after LibExit gets another
    // LibExit.
    m_exited = false;
}

QWidget* LoadedModule::openList()
{
    // The snapshot tells a newly made list window from one that was already there, which is
    // preferred only when no new one is visible.
    const QWidgetList before = QApplication::topLevelWidgets();
    m_loader->exFLotesRastreadosD7(qApp, false);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!before.contains(w) && w->objectName() == QLatin1String("F_LotesRastreadosD7") && w->isVisible())
            return w;
    // a window kept from an earlier opening, shown again
    return window(QStringLiteral("F_LotesRastreadosD7"));
}

void LoadedModule::openListModal() { m_loader->exFLotesRastreadosD7(qApp, true); }

void LoadedModule::libExit()
{
    if (m_exited || !isLoaded())
        return;
    // Set before the call, so that the destructor doesn't repeat an explicit libExit, even one
    // that threw.
    m_exited = true;
    m_loader->libExit();
}

QWidget* LoadedModule::window(const QString& name)
{
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            found = w;
    return found;
}

QWidget* LoadedModule::waitForWindow(const QString& name, int timeoutMs)
{
    QWidget* found = nullptr;
    (void)QTest::qWaitFor([&] { return (found = window(name)) != nullptr; }, timeoutMs);
    return found;
}

QString LoadedModule::textOf(QWidget* window)
{
    if (!window)
        return {};
    if (auto* box = qobject_cast<QMessageBox*>(window))
        return box->text();
    if (auto* memo = window->findChild<QPlainTextEdit*>(QStringLiteral("Memo1")))
        return memo->toPlainText();
    return {};
}

LoadedModule::Steps LoadedModule::answer(QMessageBox::StandardButton button)
{
    return [button](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QAbstractButton* b = box ? box->button(button) : nullptr;
        // On failure QVERIFY2 returns from this lambda, so the null button is never clicked; under
        // an Expect, the driver then closes the box.
        QVERIFY2(b, qPrintable(QStringLiteral("the message box has not the button asked for: ") + textOf(w)));
        b->click();
    };
}

QString LoadedModule::Shown::describe() const
{
    if (window.isEmpty())
        return QStringLiteral("no window came up");
    if (window == kErrorDialog)
        return QStringLiteral("the error dialog came up: ") + errorText;
    if (window == kMessageBox && !messageText.isEmpty())
        return QStringLiteral("a message box came up: ") + messageText;
    return QStringLiteral("window ") + window + (stepsRan ? QString() : QStringLiteral(" (steps not run)"));
}

struct LoadedModule::Expect::State {
    QString name;
    Shown shown;
    QPointer<QWidget> window;
};

LoadedModule::Expect::Expect(const QString& name, Steps steps, Instead instead) : m_state(std::make_shared<State>())
{
    m_state->name = name;
    expected().append(name);
    // A window already modal now is not the one awaited, even if it bears the same name.
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    const bool boxes = instead == Instead::ErrorAndBoxes;
    m_driver = std::make_unique<testkit::ModalDriver>(
        [before, name, boxes]() -> QWidget* {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w == before.data())
                return nullptr;
            const QString n = w->objectName();
            return n == name || n == kErrorDialog || (boxes && n == kMessageBox) ? w : nullptr;
        },
        [state = m_state, name, steps](QWidget* w) {
            // The texts are read before the steps run, since a step such as answer() closes the
            // box.
            state->window = w;
            state->shown.window = w->objectName();
            if (w->objectName() == kErrorDialog)
                state->shown.errorText = textOf(w);
            else if (w->objectName() == kMessageBox)
                state->shown.messageText = textOf(w);
            if (w->objectName() != name)
                return; // closed by the driver
            state->shown.stepsRan = true;
            if (steps)
                steps(w);
        },
        testkit::ModalDriver::Options{.leftOpen = testkit::ModalDriver::LeftOpen::Close});
}

LoadedModule::Expect::~Expect() { expected().removeOne(m_state->name); }

const LoadedModule::Shown& LoadedModule::Expect::shown() const { return m_state->shown; }

bool LoadedModule::Expect::wait(int timeoutMs) const
{
    // Each phase has its own timeout, so the default 20000 ms can add up to 40 seconds. A window
    // destroyed meanwhile counts as gone, as the QPointer is then null.
    return QTest::qWaitFor([this] { return m_driver->ran(); }, timeoutMs)
           && QTest::qWaitFor([this] { return !m_state->window || !m_state->window->isVisible(); }, timeoutMs);
}

LoadedModule::Shown LoadedModule::onModal(const QString& name, const std::function<void()>& action, const Steps& steps,
                                          int timeoutMs)
{
    // Made before the action, which may not return until the driver has dealt with the window from
    // inside its loop.
    Expect expect(name, steps);
    action();
    (void)expect.wait(timeoutMs);
    return expect.shown();
}
