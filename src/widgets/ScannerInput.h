#pragma once
// Tells a barcode scanner's typing from a person's in one line edit. A scanner that works as a
// keyboard types the whole code and Enter a few milliseconds a key apart; nobody types 14 keys
// that fast. The edit's owner asks, when Enter comes, whether what the edit holds was scanned: all
// of it typed in one burst into an empty edit, at least MinKeys keys, on average at most
// MaxMeanGapMs apart and none more than MaxGapMs (a busy machine may hold one key back for a
// moment). The keys reach the edit as usual; nothing is swallowed here.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QLineEdit;

namespace widgets {

class ScannerInput : public QObject {
    Q_OBJECT
public:
    static constexpr int MinKeys = 14;
    static constexpr qint64 MaxMeanGapMs = 25;
    static constexpr qint64 MaxGapMs = 250;

    // Watches the keys typed into box; the object belongs to the box.
    explicit ScannerInput(QLineEdit* box);

    // Whether enter, the Enter just typed into the box, ends a scan of what the box holds. Forgets
    // the burst either way.
    bool endsScan(const QKeyEvent& enter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 timeOf(const QKeyEvent& key) const;
    void forget();

    QPointer<QLineEdit> m_box;
    QElapsedTimer m_clock;
    int m_keys = 0;
    qint64 m_first = 0;
    qint64 m_last = 0;
    bool m_fromEmpty = false;
};

} // namespace widgets
