#include "widgets/ScannerInput.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace widgets {

ScannerInput::ScannerInput(QLineEdit* box) : QObject(box), m_box(box)
{
    m_clock.start();
    box->installEventFilter(this);
}

qint64 ScannerInput::timeOf(const QKeyEvent& key) const
{
    // The window system's time of the key is when the keyboard (or the scanner) sent it, whatever
    // kept this program busy meanwhile; keys made by a program carry none.
    return key.timestamp() != 0 ? qint64(key.timestamp()) : m_clock.elapsed();
}

void ScannerInput::forget()
{
    m_keys = 0;
    m_fromEmpty = false;
}

bool ScannerInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_box || event->type() != QEvent::KeyPress)
        return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        return false;
    const QString text = key.text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint()
                           && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!printable) {
        forget();
        return false;
    }
    const qint64 now = timeOf(key);
    if (m_keys > 0 && now - m_last <= MaxGapMs) {
        ++m_keys;
    } else {
        m_keys = 1;
        m_first = now;
        // the key goes in after this filter: the box is empty, or all of it is about to be replaced
        m_fromEmpty = m_box->text().isEmpty() || m_box->selectedText() == m_box->text();
    }
    m_last = now;
    return false;
}

bool ScannerInput::endsScan(const QKeyEvent& enter)
{
    const qint64 now = timeOf(enter);
    const bool scan = m_box && m_fromEmpty && m_keys >= MinKeys && m_box->text().size() == m_keys
                      && now - m_last <= MaxGapMs && now - m_first <= MaxMeanGapMs * m_keys;
    forget();
    return scan;
}

} // namespace widgets
