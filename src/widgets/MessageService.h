#pragma once
// Every message box and question of the module goes through here: one place for the icons,
// buttons, titles and button captions in the active language, and one place where tests read the
// messages and answer them without a modal box on the screen.

#include <QFlags>
#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace widgets {

enum class MsgIcon { None, Information, Warning, Error, Question };

enum class MsgButton { None = 0, Ok = 0x1, Yes = 0x2, No = 0x4, Cancel = 0x8 };
Q_DECLARE_FLAGS(MsgButtons, MsgButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(MsgButtons)

struct MessageRequest {
    QString text;
    QString title;                 // empty: the title that goes with the icon, in the active language
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButton::Ok;
    MsgButton defaultButton = MsgButton::None; // None: the first of the buttons
};

class MessageService {
public:
    // Shows the box modally over parent and returns the button chosen (Cancel, or No when there is
    // no Cancel, when the box is closed otherwise).
    static MsgButton show(QWidget* parent, const MessageRequest& request);

    static void information(QWidget* parent, const QString& text, const QString& title = {});
    static void warning(QWidget* parent, const QString& text, const QString& title = {});
    static void error(QWidget* parent, const QString& text, const QString& title = {});
    // Yes/No question with the confirmation icon; true for Yes.
    static bool confirm(QWidget* parent, const QString& text, MsgIcon icon = MsgIcon::Question,
                        const QString& title = {});

    // Captions in the active language (installed translators).
    static QString buttonText(MsgButton button);
    static QString titleFor(MsgIcon icon);

    // Tests: while a responder is set, no box is shown; the responder answers instead. Every request
    // (answered by a box or a responder) is kept in the history. Returns the responder it replaces.
    using Responder = std::function<MsgButton(const MessageRequest&)>;
    static Responder setResponder(Responder responder);
    static const QList<MessageRequest>& history();
    static void clearHistory();
};

} // namespace widgets
