/*
 * Strips control characters from text, either in place while a line edit validates its input or on
 * a copy for callers that hold a plain string.
 */
#include "PlainLineValidator.h"

#include <QLineEdit>

namespace widgets {

namespace {

bool isControl(QChar c) { return c.category() == QChar::Other_Control; }

} // namespace

PlainLineValidator::PlainLineValidator(QObject* parent) : QValidator(parent) {}

QValidator::State PlainLineValidator::validate(QString& input, int& pos) const
{
    int removedBefore = 0;
    // The index stays put after a removal because the next character has moved into its place.
    for (qsizetype i = 0; i < input.size();) {
        if (isControl(input.at(i))) {
            input.remove(i, 1);
            if (i < pos)
                ++removedBefore;
        } else {
            ++i;
        }
    }
    pos -= removedBefore;
    // The input has already been stripped in place, so no text is turned down.
    return Acceptable;
}

QString PlainLineValidator::plain(const QString& text)
{
    QString out = text;
    out.removeIf(isControl);
    return out;
}

void PlainLineValidator::install(QLineEdit* edit)
{
    // QLineEdit does not take ownership of a validator; making the box its parent frees it with
    // the box.
    edit->setValidator(new PlainLineValidator(edit));
}

} // namespace widgets
