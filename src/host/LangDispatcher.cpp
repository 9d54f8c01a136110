#include "LangDispatcher.h"

#include <QCoreApplication>
#include <QTranslator>

namespace host {

namespace {

QString translationFile(int language)
{
    switch (language) {
    case LangDispatcher::Spanish: return QStringLiteral(":/i18n/tavro_es.qm");
    case LangDispatcher::English: return QStringLiteral(":/i18n/tavro_en.qm");
    default: return {};
    }
}

} // namespace

LangDispatcher::LangDispatcher(QObject* parent) : QObject(parent) {}

LangDispatcher::~LangDispatcher()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

QString LangDispatcher::languageName(int language)
{
    switch (language) {
    case Portuguese: return QStringLiteral("Portuguese");
    case Spanish: return QStringLiteral("Spanish");
    case English: return QStringLiteral("English");
    default: return {};
    }
}

void LangDispatcher::setActiveLanguage(int language)
{
    if (language < Portuguese || language > NumOfLanguages)
        language = Portuguese;
    if (language == m_active)
        return;

    auto next = std::make_unique<QTranslator>();
    const QString file = translationFile(language);
    const bool loaded = !file.isEmpty() && next->load(file);

    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    if (loaded) {
        m_translator = std::move(next);
        QCoreApplication::installTranslator(m_translator.get());
    }
    m_active = language;
    emit activeLanguageChanged(m_active);
}

} // namespace host
