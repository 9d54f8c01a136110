#include "LoadedModule.h"

#include "HostStartup.h"
#include "ModalDriver.h"

#include "db/Connection.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

namespace {

const QString kErrorDialog = QStringLiteral("F_Erro");
const QString kMessageBox = QStringLiteral("MessageBox");

} // namespace

LoadedModule::LoadedModule(const QString& path) : m_loader(std::make_unique<ModuleLoader>(path)) {}

LoadedModule::~LoadedModule()
{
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
    m_exited = false;
}

QWidget* LoadedModule::openList()
{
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
    Shown shown;
    QPointer<QWidget> window;
};

LoadedModule::Expect::Expect(const QString& name, Steps steps, Instead instead) : m_state(std::make_shared<State>())
{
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

LoadedModule::Expect::~Expect() = default;

const LoadedModule::Shown& LoadedModule::Expect::shown() const { return m_state->shown; }

bool LoadedModule::Expect::wait(int timeoutMs) const
{
    return QTest::qWaitFor([this] { return m_driver->ran(); }, timeoutMs)
           && QTest::qWaitFor([this] { return !m_state->window || !m_state->window->isVisible(); }, timeoutMs);
}

LoadedModule::Shown LoadedModule::onModal(const QString& name, const std::function<void()>& action, const Steps& steps,
                                          int timeoutMs)
{
    Expect expect(name, steps);
    action();
    (void)expect.wait(timeoutMs);
    return expect.shown();
}
