#pragma once
// Key preview of a screen: every key typed in any control of the screen reaches the screen's
// handler before the control, which is how the base screens give Enter the meaning of Tab. The
// handler returns true to swallow the key; otherwise the control gets it as usual, except Alt with
// a letter, figure or sign that no command took, which types nothing.

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

namespace framework {

class KeyPreview : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool(QKeyEvent& event)>;

    // Watches the keys typed in form's window; the object belongs to the form.
    KeyPreview(QWidget* form, Handler handler);
    ~KeyPreview() override;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_form;
    Handler m_handler;
    bool m_enabled = true;
};

} // namespace framework
