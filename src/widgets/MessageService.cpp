/*
 * Turns a message request into an answer, from a modal box or from a responder that stands in for
 * it. The short forms (information, warning, error, confirm) only fill in a request and call show,
 * which completes it, records it in the history and then gets the answer. The responder and the
 * history are shared by the whole program and have no lock; the box itself needs the
 * user-interface thread.
 */
#include "MessageService.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace widgets {

namespace {

MessageService::Responder& responder()
{
    // Made at the first call, so it can be used even while other static objects are being
    // initialised; returned by reference so that setResponder can swap it.
    static MessageService::Responder r;
    return r;
}

QList<MessageRequest>& historyList()
{
    static QList<MessageRequest> h;
    return h;
}

QMessageBox::StandardButton standardOf(MsgButton b)
{
    switch (b) {
    case MsgButton::Ok: return QMessageBox::Ok;
    case MsgButton::Yes: return QMessageBox::Yes;
    case MsgButton::No: return QMessageBox::No;
    case MsgButton::Cancel: return QMessageBox::Cancel;
    case MsgButton::None: break;
    }
    return QMessageBox::NoButton;
}

MsgButton firstOf(MsgButtons buttons)
{
    // The order is fixed here and is not that of the flags' use by the caller: Yes with No gives
    // Yes, No with Cancel gives No. An empty set gives Ok.
    for (MsgButton b : {MsgButton::Ok, MsgButton::Yes, MsgButton::No, MsgButton::Cancel})
        if (buttons.testFlag(b))
            return b;
    return MsgButton::Ok;
}

// The answer for a box closed without a choice is the least committing button there is: Yes with
// No gives No, and Ok alone gives Ok.
MsgButton escapeOf(MsgButtons buttons)
{
    if (buttons.testFlag(MsgButton::Cancel))
        return MsgButton::Cancel;
    if (buttons.testFlag(MsgButton::No))
        return MsgButton::No;
    return firstOf(buttons);
}

} // namespace

QString MessageService::buttonText(MsgButton button)
{
    switch (button) {
    case MsgButton::Ok: return QCoreApplication::translate("MessageService", "OK");
    case MsgButton::Yes: return QCoreApplication::translate("MessageService", "&Sim");
    case MsgButton::No: return QCoreApplication::translate("MessageService", "&Não");
    case MsgButton::Cancel: return QCoreApplication::translate("MessageService", "Cancela");
    case MsgButton::None: break;
    }
    return {};
}

QString MessageService::titleFor(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Question: return QCoreApplication::translate("MessageService", "Confirmação");
    case MsgIcon::Error: return QCoreApplication::translate("MessageService", "Erro");
    case MsgIcon::Information: return QCoreApplication::translate("MessageService", "Informação");
    case MsgIcon::Warning: return QCoreApplication::translate("MessageService", "Advertência");
    case MsgIcon::None: break;
    }
    // A message without an icon has no title of its own kind, so it bears the application's name.
    return QCoreApplication::applicationName();
}

MsgButton MessageService::show(QWidget* parent, const MessageRequest& request)
{
    // Works on a copy, because the gaps of the caller's request are filled in here.
    MessageRequest r = request;
    if (r.buttons == MsgButtons())
        r.buttons = MsgButton::Ok;
    if (r.title.isEmpty())
        r.title = titleFor(r.icon);
    // Recorded before the answer, with the title and buttons filled in: a test reads what the user
    // would see, and a message stays in the list even if the responder throws. defaultButton is
    // recorded as given, so it may still be None.
    historyList().append(r);
    if (responder())
        return responder()(r);

    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setWindowTitle(r.title);
    box.setText(r.text);
    switch (r.icon) {
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    // This is only the order of adding; the box arranges the buttons by their roles, as the
    // platform's style has it.
    for (MsgButton b : {MsgButton::Yes, MsgButton::No, MsgButton::Ok, MsgButton::Cancel}) {
        if (!r.buttons.testFlag(b))
            continue;
        QPushButton* pb = box.addButton(standardOf(b));
        // Replaces Qt's own caption, so the text follows this module's translations.
        pb->setText(buttonText(b));
    }
    // For Yes with No and no default given, Enter answers Yes while Escape answers No.
    const MsgButton def = r.defaultButton == MsgButton::None ? firstOf(r.buttons) : r.defaultButton;
    box.setDefaultButton(standardOf(def));
    box.setEscapeButton(standardOf(escapeOf(r.buttons)));
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return MsgButton::Ok;
    case QMessageBox::Yes: return MsgButton::Yes;
    case QMessageBox::No: return MsgButton::No;
    case QMessageBox::Cancel: return MsgButton::Cancel;
    // No known button was clicked, so the answer is the one Escape would give.
    default: return escapeOf(r.buttons);
    }
}

void MessageService::information(QWidget* parent, const QString& text, const QString& title)
{
    show(parent, {text, title, MsgIcon::Information, MsgButton::Ok, MsgButton::Ok});
}

void MessageService::warning(QWidget* parent, const QString& text, const QString& title)
{
    show(parent, {text, title, MsgIcon::Warning, MsgButton::Ok, MsgButton::Ok});
}

void MessageService::error(QWidget* parent, const QString& text, const QString& title)
{
    show(parent, {text, title, MsgIcon::Error, MsgButton::Ok, MsgButton::Ok});
}

bool MessageService::confirm(QWidget* parent, const QString& text, MsgIcon icon, const QString& title)
{
    // Anything but Yes is false, so closing the box counts as a refusal. Yes is the default
    // button, so Enter accepts.
    return show(parent, {text, title, icon, MsgButton::Yes | MsgButton::No, MsgButton::Yes}) == MsgButton::Yes;
}

// An empty responder brings the boxes back. A test can keep the returned one and install it again
// when it ends; the history is left as it is.
MessageService::Responder MessageService::setResponder(Responder r) { return std::exchange(responder(), std::move(r)); }

// This is the live list, not a copy: later messages appear in it and clearHistory empties it under
// whoever holds the reference.
const QList<MessageRequest>& MessageService::history() { return historyList(); }

void MessageService::clearHistory() { historyList().clear(); }

} // namespace widgets
