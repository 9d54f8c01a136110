#pragma once
// The module used exactly as the host program uses it: the application object exists first, then
// the built library is loaded with dlopen (the host's own ModuleLoader), the connection is made
// ready the host's way (HostStartup: its company, the hand-over rows), DBSync gets the connection
// and Ex_F_LotesRastreadosD7 opens the list. The library's static initialisers therefore run when it
// is loaded, after the test's set-up, as they do in the host. The library keeps its own copies of
// everything it was built with, so nothing of the module is reached from here but through its entry
// points and its windows: windows are found by objectName, driven through Qt's own widget classes,
// and every modal window is answered by a polling driver from inside its loop (MessageAnswers and
// ErrorCapture reach only the test program's own copy of the message service: the library's boxes
// and error dialog are real windows here).

#include "ModalDriver.h"
#include "ModuleLoader.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace db {
class Connection;
}

class LoadedModule {
public:
    // Loads the library at path; error() says why when isLoaded() is false.
    explicit LoadedModule(const QString& path);
    // LibExit, then dlclose.
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    bool isLoaded() const { return m_loader && m_loader->isLoaded(); }
    QString error() const { return m_loader ? m_loader->error() : QString(); }

    // The host's start-up on connection (HostStartup::prepareSession: the session's company and the
    // hand-over rows; language 1 Portuguese, 2 Spanish, 3 English), then DBSync. What DBSync throws reaches the caller.
    void dbSync(db::Connection& connection, const QString& connectionString, int language, int company = 1);
    // Ex_F_LotesRastreadosD7, modeless: the list window it shows, or null. A modal opening waits in
    // the list's loop; drive it with onModal.
    QWidget* openList();
    void openListModal();
    void libExit();

    // ---- windows, by objectName

    // The visible top-level window of that name shown last, or null.
    static QWidget* window(const QString& name);
    // Waits (polling) until such a window is visible.
    static QWidget* waitForWindow(const QString& name, int timeoutMs = 20000);
    // The child of that name of root (of class T), or null.
    template <class T = QWidget>
    static T* child(QWidget* root, const QString& name)
    {
        return root ? root->findChild<T*>(name) : nullptr;
    }

    // What came up when an action opened a modal window.
    struct Shown {
        QString window;        // its objectName; empty when nothing came up in time
        QString errorText;     // the error dialog's text when the error dialog came instead
        QString messageText;   // a message box's text when a message box came instead
        bool stepsRan = false; // the steps ran on the window asked for
        bool is(const QString& name) const { return window == name && stepsRan; }
        // For a failing check: what came up.
        QString describe() const;
    };
    using Steps = std::function<void(QWidget*)>;

    // What an Expect takes in place of its window: the error dialog always; message boxes too unless
    // a box is to come first that another watcher answers.
    enum class Instead { ErrorAndBoxes, ErrorOnly };

    // Watches, for its lifetime, for the next modal window named name: it gets the steps; the
    // error dialog (or a message box) that comes in its place is noted and closed. A window the
    // steps leave open is closed (rejected when it refuses). For a window that comes up later inside
    // an action already running (the answer after a file dialog, the list after a question).
    class Expect {
    public:
        explicit Expect(const QString& name, Steps steps = {}, Instead instead = Instead::ErrorAndBoxes);
        ~Expect();
        Expect(const Expect&) = delete;
        Expect& operator=(const Expect&) = delete;
        const Shown& shown() const;
        // Waits until the window has come up and gone again; false after timeoutMs.
        bool wait(int timeoutMs = 20000) const;

    private:
        struct State;
        std::shared_ptr<State> m_state;
        std::unique_ptr<testkit::ModalDriver> m_driver;
    };

    // Runs action, which opens a modal window and usually waits in its loop, with an Expect for name;
    // returns once the window has gone again, or after timeoutMs.
    static Shown onModal(const QString& name, const std::function<void()>& action, const Steps& steps = {},
                         int timeoutMs = 20000);
    // A message box (objectName "MessageBox") answered with button.
    static Steps answer(QMessageBox::StandardButton button);
    // The text of a message box or of the error dialog.
    static QString textOf(QWidget* window);

private:
    std::unique_ptr<ModuleLoader> m_loader;
    bool m_exited = false;
    // A modal window that no Expect is waiting for, up for a few seconds, fails the test and is closed,
    // so that a window the test did not foresee never hangs it.
    std::unique_ptr<QTimer> m_guard;
};
