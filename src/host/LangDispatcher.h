#pragma once
// The translation dispatcher of the module: one active user-interface language for every screen.
// Portuguese is the language of the texts in the code; Spanish and English come from the module's
// translation files. Switching installs the matching translators on the application (the module's
// and Qt's own, for the file, print and colour dialogs and the standard buttons), makes the
// language's locale the default one (numbers, calendars, first day of the week), and every widget
// of the module then retranslates itself on QEvent::LanguageChange.

#include <QLocale>
#include <QObject>

#include <memory>

class QTranslator;

namespace host {

class LangDispatcher : public QObject {
    Q_OBJECT
public:
    enum Language { Portuguese = 1, Spanish = 2, English = 3 };
    static constexpr int NumOfLanguages = 3;

    explicit LangDispatcher(QObject* parent = nullptr);
    ~LangDispatcher() override;

    int activeLanguage() const { return m_active; }
    // Makes language n (1 to 3) the active one. A number the dispatcher does not know selects
    // Portuguese, the texts every control has.
    void setActiveLanguage(int language);

    // "Portuguese", "Spanish", "English"; empty for other numbers.
    static QString languageName(int language);
    // The locale of language n: Brazilian Portuguese, Spanish, American English.
    static QLocale localeOf(int language);

signals:
    void activeLanguageChanged(int language);

private:
    void apply(int language);

    int m_active = Portuguese;
    bool m_applied = false; // Portuguese is active from the start, but its locale and Qt's texts are not
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<QTranslator> m_qtTranslator;
};

} // namespace host
