#pragma once
// Translations of the grid library's own texts (column filters, date box, grid menus), read from
// the translation file that the plant keeps beside the host's executable. The file holds several
// languages; the localizer serves one of them once it is active.
//
// File format (UTF-8): one section per language, in the order the languages count from 0; in each
// section one line per text, "Context|Source text=Translation", where Context is the class of the
// grid library that shows the text and Source text the text as that class writes it. Lines that
// start with ';' or '#' are comments.
//
//     [Portugues]
//     [English]
//     widgets::ColumnFilterPopup|(Todos)=(All)

#include <QHash>
#include <QStringList>
#include <QTranslator>

namespace host {

class GridLocalizer : public QTranslator {
    Q_OBJECT
public:
    explicit GridLocalizer(QObject* parent = nullptr);
    ~GridLocalizer() override;

    // Reads the file; false (and nothing loaded) when it cannot be read.
    bool loadFromFile(const QString& path);
    // Names of the file's languages, in file order.
    const QStringList& languages() const { return m_languages; }

    // The language served, counting from 0.
    int languageIndex() const { return m_language; }
    void setLanguageIndex(int index);

    // While active, the localizer is one of the application's translators.
    bool isActive() const { return m_active; }
    void setActive(bool active);

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override;

private:
    static QString key(const QString& context, const QString& source);

    QStringList m_languages;
    QList<QHash<QString, QString>> m_texts; // per language: key -> translation
    int m_language = 0;
    bool m_active = false;
};

} // namespace host
