#pragma once
// Answers every message box of widgets::MessageService without showing it, while it lives, and keeps
// what was asked: the answers queued in next go first, in order; after them a question (a box with
// Yes) gets the answer set in question, any other box OK. A box nobody answers would hang a headless
// test. The previous responder comes back when it goes, so a test may answer a few boxes its own way
// inside a run that answers the rest.

#include "widgets/MessageService.h"

#include <QList>
#include <QStringList>

class MessageAnswers {
public:
    explicit MessageAnswers(widgets::MsgButton question = widgets::MsgButton::Yes);
    ~MessageAnswers();
    MessageAnswers(const MessageAnswers&) = delete;
    MessageAnswers& operator=(const MessageAnswers&) = delete;

    // The texts of the boxes asked for, in order.
    QStringList texts() const;
    void clear() { asked.clear(); }

    QList<widgets::MessageRequest> asked;
    QList<widgets::MsgButton> next;
    widgets::MsgButton question;

private:
    widgets::MessageService::Responder m_previous;
};
