#pragma once
// Opening the traced-lots list screen for the host: a new screen for every call, shown modally
// (only when the server's clock and the local clock agree within three hours) or modelessly. The
// modeless screens stay with the module, hidden when the user closes them, until it is released.

#include <QDateTime>
#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace module {

class ListScreenLauncher {
public:
    using Factory = std::function<std::unique_ptr<QDialog>()>;
    using Clock = std::function<QDateTime()>;

    // Server and local clocks more than this apart refuse a modal open: 0.125 day.
    static constexpr qint64 ClockToleranceMs = 3 * 3600 * 1000;

    ListScreenLauncher();
    ~ListScreenLauncher();

    // How a list screen is made.
    void setFactory(Factory factory) { m_factory = std::move(factory); }
    bool hasFactory() const { return bool(m_factory); }
    // The clocks compared; by default the database server's (DataServidor) and this computer's.
    void setClocks(Clock server, Clock local);

    // Creates a screen and shows it. Modal: returns when the user closes it, and the screen is
    // released; with the clocks too far apart a warning is shown instead. Modeless: returns at once.
    // A failure to read the server's clock leaves as an exception before anything is shown.
    void open(bool modal);

    // The screen created last while it exists (F_LotesRastreadosD7).
    QDialog* current() const { return m_current.data(); }
    int modelessCount() const { return int(m_modeless.size()); }
    // Releases every modeless screen.
    void releaseAll();
    // Lets go of the modeless screens without destroying them: for when the application object is
    // gone and no widget may be destroyed any more.
    void abandonAll();

private:
    Factory m_factory;
    Clock m_serverClock;
    Clock m_localClock;
    QPointer<QDialog> m_current;
    std::vector<std::unique_ptr<QDialog>> m_modeless;
};

} // namespace module
