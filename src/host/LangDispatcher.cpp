/*
 * Switches the user-interface language of the running application. setActiveLanguage narrows the
 * number to a known language, apply swaps the translators and the default locale, and the signal
 * goes out after both. The new translators are loaded before the old ones are removed, and the two
 * members own what is installed.
 */
#include "LangDispatcher.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

namespace host {

namespace {

// Portuguese has no file because the texts in the code are Portuguese already; the empty name
// makes apply skip the module's translator.
QString translationFile(int language)
{
    switch (language) {
    case LangDispatcher::Spanish: return QStringLiteral(":/i18n/tavro_es.qm");
    case LangDispatcher::English: return QStringLiteral(":/i18n/tavro_en.qm");
    default: return {};
    }
}

void uninstall(std::unique_ptr<QTranslator>& translator)
{
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}

} // namespace

LangDispatcher::LangDispatcher(QObject* parent) : QObject(parent) {}

LangDispatcher::~LangDispatcher()
{
    uninstall(m_translator);
    uninstall(m_qtTranslator);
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

QLocale LangDispatcher::localeOf(int language)
{
    switch (language) {
    case Spanish: return QLocale(QLocale::Spanish, QLocale::Spain);
    case English: return QLocale(QLocale::English, QLocale::UnitedStates);
    default: return QLocale(QLocale::Portuguese, QLocale::Brazil);
    }
}

void LangDispatcher::setActiveLanguage(int language)
{
    // The valid range is 1 to 3, so 0 and 4 both become 1.
    if (language < Portuguese || language > NumOfLanguages)
        language = Portuguese;
    // The first call with 1 still goes through apply, because m_applied is false until then; a
    // second call with 1 ends here without a signal.
    if (language == m_active && m_applied)
        return;
    apply(language);
    m_active = language;
    emit activeLanguageChanged(m_active);
}

void LangDispatcher::apply(int language)
{
    const QLocale locale = localeOf(language);

    // Qt's own texts first: the module's translator, installed last, is asked first.
    auto qt = std::make_unique<QTranslator>();
    // A failed load is not an error: m_qtTranslator stays empty and Qt shows its built-in texts.
    const bool qtLoaded =
        qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    auto next = std::make_unique<QTranslator>();
    const QString file = translationFile(language);
    const bool loaded = !file.isEmpty() && next->load(file);

    uninstall(m_translator);
    uninstall(m_qtTranslator);
    // Set before the new translators go in, so code reacting to the language change they announce
    // already formats with the new locale.
    QLocale::setDefault(locale);
    if (qtLoaded) {
        m_qtTranslator = std::move(qt);
        QCoreApplication::installTranslator(m_qtTranslator.get());
    }
    if (loaded) {
        m_translator = std::move(next);
        QCoreApplication::installTranslator(m_translator.get());
    }
    // Widgets made before the switch (the shared dialogs) take the new locale too; the ones made
    // later start with it.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        for (QWidget* w : QApplication::topLevelWidgets())
            w->setLocale(locale);
    m_applied = true;
}

} // namespace host
