#pragma once
// What a one-line box takes: one line of text as a person types it. Control characters (NUL, tab,
// line ends, escape, DEL and the C1 range) come only from a paste, a drop or a program, nobody sees
// them in the box, and the databases disagree on them (PostgreSQL refuses NUL in text, SQLite keeps
// it): they are dropped before the text reaches a field or a statement. Everything else, letters of
// any script, combining marks and direction marks included, stays as given.

#include <QValidator>

class QLineEdit;

namespace widgets {

class PlainLineValidator : public QValidator {
    Q_OBJECT
public:
    explicit PlainLineValidator(QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

    // The text without its control characters.
    static QString plain(const QString& text);
    // Gives the box this validator.
    static void install(QLineEdit* edit);
};

} // namespace widgets
