/*
 * The installed responder captures this, so these objects must end in the reverse order of their
 * making; otherwise a destructor would put back a responder whose own object is already gone.
 */
#include "MessageAnswers.h"

MessageAnswers::MessageAnswers(widgets::MsgButton answer) : question(answer)
{
    m_previous = widgets::MessageService::setResponder([this](const widgets::MessageRequest& r) {
        asked << r;
        if (!next.isEmpty())
            return next.takeFirst();
        return r.buttons.testFlag(widgets::MsgButton::Yes) ? question : widgets::MsgButton::Ok;
    });
}

MessageAnswers::~MessageAnswers() { widgets::MessageService::setResponder(std::move(m_previous)); }

QStringList MessageAnswers::texts() const
{
    QStringList out;
    for (const widgets::MessageRequest& r : asked)
        out << r.text;
    return out;
}
