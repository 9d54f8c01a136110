/*
 * Makes a list screen through the factory, reads both clocks and hands the screen either to a
 * modal loop or to the vector of modeless screens. A modal screen is destroyed with the local
 * pointer when open returns; a modeless one stays in the vector until it is emptied.
 */
#include "ListScreenLauncher.h"

#include "host/DbRoutines.h"
#include "widgets/MessageService.h"

#include <QCoreApplication>

#include <stdexcept>

namespace module {

ListScreenLauncher::ListScreenLauncher()
    : m_serverClock([] { return host::DataServidor(); }), m_localClock([] { return QDateTime::currentDateTime(); })
{
}

ListScreenLauncher::~ListScreenLauncher() = default;

void ListScreenLauncher::setClocks(Clock server, Clock local)
{
    m_serverClock = std::move(server);
    m_localClock = std::move(local);
}

void ListScreenLauncher::open(bool modal)
{
    if (!m_factory)
        throw std::runtime_error("A tela de lotes rastreados ainda não faz parte deste módulo.");
    std::unique_ptr<QDialog> screen = m_factory();
    // The QPointer clears itself when the dialog is destroyed, so current() gives null after a
    // modal run or a refusal.
    m_current = screen.get();

    const QDateTime server = m_serverClock();
    const QDateTime local = m_localClock();

    if (!modal) {
        screen->show();
        m_modeless.push_back(std::move(screen));
        return;
    }
    const qint64 serverAhead = local.msecsTo(server);
    if (serverAhead > ClockToleranceMs || serverAhead < -ClockToleranceMs) {
        widgets::MessageService::warning(
            nullptr, QCoreApplication::translate("ListScreenLauncher",
                                                 "Data/hora do servidor é muito diferente do computador local."));
        return;
    }
    screen->exec();
}

void ListScreenLauncher::releaseAll() { m_modeless.clear(); }

void ListScreenLauncher::abandonAll()
{
    // Each pointer gives up its dialog first; clearing the vector alone would destroy them.
    for (std::unique_ptr<QDialog>& screen : m_modeless)
        (void)screen.release();
    m_modeless.clear();
}

} // namespace module
