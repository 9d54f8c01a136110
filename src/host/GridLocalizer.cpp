/*
 * Serves translations from one hash per language, looked up by a key that joins context and source
 * text. loadFromFile replaces all tables together, setLanguageIndex selects the one to use, and
 * setActive adds the object to the application's translators or removes it. Loading, language
 * choice and activation may come in any order.
 */
#include "GridLocalizer.h"

#include <QCoreApplication>
#include <QFile>

namespace host {

GridLocalizer::GridLocalizer(QObject* parent) : QTranslator(parent) {}

// Leaves the translator list while translate and the tables are still there to be called.
GridLocalizer::~GridLocalizer() { setActive(false); }

QString GridLocalizer::key(const QString& context, const QString& source)
{
    return context + QLatin1Char('|') + source;
}

bool GridLocalizer::loadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QStringList languages;
    QList<QHash<QString, QString>> texts;
    const QString content = QString::fromUtf8(file.readAll());
    for (const QString& raw : content.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            languages << line.mid(1, line.size() - 2).trimmed();
            texts.append(QHash<QString, QString>());
            continue;
        }
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        // Searching after the bar leaves any further '=' to the translation: "A|b=c=d" maps source
        // b to "c=d".
        const qsizetype eq = line.indexOf(QLatin1Char('='), bar + 1);
        if (texts.isEmpty() || bar <= 0 || eq < 0)
            continue;
        texts.last().insert(key(line.left(bar), line.mid(bar + 1, eq - bar - 1)), line.mid(eq + 1));
    }
    m_languages = languages;
    m_texts = texts;
    if (m_active) {
        // what the widgets show must follow the new texts
        setActive(false);
        setActive(true);
    }
    return true;
}

void GridLocalizer::setLanguageIndex(int index)
{
    if (index == m_language)
        return;
    m_language = index;
    if (m_active) {
        // Reinstalling makes Qt announce a language change; setActive(true) alone would return at
        // once.
        setActive(false);
        setActive(true);
    }
}

void GridLocalizer::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (active)
        QCoreApplication::installTranslator(this);
    else
        QCoreApplication::removeTranslator(this);
}

QString GridLocalizer::translate(const char* context, const char* sourceText, const char*, int) const
{
    // The index is not checked when set, so one without a section ends here; the null string lets
    // Qt try other translators or the source text.
    if (m_language < 0 || m_language >= m_texts.size())
        return {};
    return m_texts.at(m_language).value(key(QString::fromUtf8(context), QString::fromUtf8(sourceText)));
}

bool GridLocalizer::isEmpty() const
{
    return m_language < 0 || m_language >= m_texts.size() || m_texts.at(m_language).isEmpty();
}

} // namespace host
