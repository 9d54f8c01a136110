// Every window of the module in each language: the texts a person reads (titles, labels, buttons,
// group titles, tabs, headers, hints, menu entries, combo entries and the message boxes) are walked
// once in Portuguese and once in Spanish and English, over the same plant and the same steps. A text
// that shows the same in Portuguese and in the other language is a Portuguese text left untranslated
// unless that language's translation file gives it as the translation (words that are the same in
// both, such as "GTA" or "Total") or it is on the short list of names and data below. A new screen
// walked here therefore cannot forget a text.

#include "tst_lotesdetalhe_support.h"

#include "db/DbFailure.h"
#include "host/LangDispatcher.h"
#include "host/TF_Erro.h"
#include "lots/Desclassificacao.h"
#include "lots/DiaRegister.h"
#include "lots/DiaReport.h"
#include "lots/PreSumarioImport.h"
#include "lots/TF_LotesRastreadosD7DetalheDia.h"
#include "lots/TF_LotesRastreadosTransferir.h"
#include "printing/ReportBand.h"
#include "printing/TF_Preview.h"
#include "printing/TF_ProcessarContabilizacaoInconsistencia.h"
#include "search/SharedSearchDialogs.h"
#include "search/TF_FiltroGlobal2.h"
#include "search/TF_PesquisaGlobal.h"
#include "search/TF_PesquisaGlobal2.h"
#include "search/TF_PesquisaGlobal5.h"
#include "search/TF_PesquisaGlobal5Report.h"
#include "search/TF_PesquisaMultiplaSelecao.h"
#include "widgets/ColumnFilterPopup.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBTableView.h"
#include "widgets/DBLabel.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBMemo.h"
#include "widgets/DateEdit.h"
#include "widgets/NumEdit.h"
#include "widgets/SafeFileDialog.h"
#include "widgets/SerialSetupDialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QXmlStreamReader>

#include <map>

using detalhetest::OnModal;
using detalhetest::Plant;
using lots::TF_LotesRastreadosD7Detalhe;

namespace {

// Names and data the plant shows the same in every language: the company, people, farms, places
// and the product's name, the codes of the permit's form and lists of the statements' own columns.
const QStringList kAllowed = {
    QStringLiteral("Frigorífico Teste"), QStringLiteral("FRIGORÍFICO TESTE"), QStringLiteral("João Pecuarista"),
    QStringLiteral("Maria Criadora"), QStringLiteral("José Vendedor"), QStringLiteral("Fazenda Boa Vista"),
    QStringLiteral("Fazenda Santa Rita"), QStringLiteral("Cuiabá"), QStringLiteral("Mato Grosso"),
    QStringLiteral("Goiás"), QStringLiteral("São Paulo"), QStringLiteral("QUENTARO Software"),
    // the same words in Portuguese and Spanish: Qt's own file dialog and the calendar's months
    QStringLiteral("&Abrir"), QStringLiteral("Tipo"), QStringLiteral("Mostrar Tipo"), QStringLiteral("abril"),
    QStringLiteral("agosto"),
};

// Widgets that list names rather than words: the columns a filter criterion is built on, and the
// folders of the file dialogs.
const QStringList kNameLists = {QStringLiteral("/DBComboBox1/item#"), QStringLiteral("/lookInCombo/item#")};

// Every text a window shows, by a key that names the widget the same way in every run.
using Texts = std::map<QString, QString>;

bool isData(const QObject* o)
{
    return dynamic_cast<const widgets::DBEdit*>(o) || dynamic_cast<const widgets::DBLabel*>(o)
           || dynamic_cast<const widgets::DBMemo*>(o) || dynamic_cast<const widgets::DBLookupComboBox*>(o)
           || dynamic_cast<const widgets::DateEdit*>(o) || dynamic_cast<const widgets::NumEdit*>(o);
}

QString keyOf(const QObject* o, const QObject* root)
{
    QStringList parts;
    for (const QObject* p = o; p && p != root; p = p->parent()) {
        QString name = p->objectName();
        if (name.isEmpty()) {
            int index = 0;
            if (p->parent())
                for (const QObject* sibling : p->parent()->children()) {
                    if (sibling == p)
                        break;
                    if (sibling->metaObject() == p->metaObject())
                        ++index;
                }
            name = QStringLiteral("%1#%2").arg(QLatin1String(p->metaObject()->className())).arg(index);
        }
        parts.prepend(name);
    }
    return parts.join(QLatin1Char('/'));
}

void note(Texts& out, const QString& key, const QString& text)
{
    if (!text.trimmed().isEmpty())
        out[key] = text;
}

void walkActions(Texts& out, const QString& key, const QList<QAction*>& actions)
{
    int i = 0;
    for (QAction* a : actions) {
        const QString k = key + QStringLiteral("/action#%1").arg(i++);
        if (a->isSeparator())
            continue;
        note(out, k, a->text());
        if (a->toolTip() != QString(a->text()).remove(QLatin1Char('&')))
            note(out, k + QStringLiteral("/hint"), a->toolTip());
        if (a->menu())
            walkActions(out, k, a->menu()->actions());
    }
}

void walkHeaders(Texts& out, const QString& key, QAbstractItemView* view)
{
    QAbstractItemModel* model = view->model();
    if (!model)
        return;
    auto* table = qobject_cast<QTableView*>(view);
    for (int c = 0; c < model->columnCount(); ++c)
        if (!table || !table->isColumnHidden(c))
            note(out, key + QStringLiteral("/header#%1").arg(c), model->headerData(c, Qt::Horizontal).toString());
}

// The letter after a lone '&' in a caption, upper case; none when there is no mnemonic.
QChar mnemonicOf(const QString& text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text.at(i + 1).toUpper();
    }
    return {};
}

// Alt+letter keys that two controls of one window answer at the same time: the buttons, labels
// with a buddy, group boxes and tabs that are shown together (those of a hidden page take their key
// only once the page is shown, so each page is taken with what is shown beside it).
QStringList g_mnemonicClashes;

void checkMnemonics(const QString& window, QWidget* root)
{
    // What is shown with the current pages, then with each other page of a tab widget in its turn
    // (the page it replaces hidden).
    struct Scope {
        QWidget* page = nullptr;    // the page shown instead of replaced
        QWidget* replaced = nullptr;
    };
    QList<Scope> scopes{Scope{}};
    for (QTabWidget* tabs : root->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (i != tabs->currentIndex() && tabs->isTabVisible(i))
                scopes << Scope{tabs->widget(i), tabs->currentWidget()};
    const QList<QWidget*> all = root->findChildren<QWidget*>();
    for (const Scope& scope : scopes) {
        const auto shown = [&](QWidget* w) {
            if (scope.page && (w == scope.page || scope.page->isAncestorOf(w)))
                return w->isVisibleTo(scope.page);
            if (scope.replaced && (w == scope.replaced || scope.replaced->isAncestorOf(w)))
                return false;
            return w->isVisibleTo(root);
        };
        QMultiHash<QChar, QString> taken;
        const auto add = [&](QWidget* w, const QString& text) {
            const QChar key = mnemonicOf(text);
            if (!key.isNull())
                taken.insert(key, QString(text).remove(QLatin1Char('&')) + QStringLiteral(" (") + w->objectName()
                                      + QLatin1Char(')'));
        };
        for (QWidget* w : all) {
            if (!shown(w))
                continue;
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                add(w, b->text());
            else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
                add(w, l->text());
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                add(w, g->title());
            if (auto* t = qobject_cast<QTabWidget*>(w))
                for (int i = 0; i < t->count(); ++i)
                    if (t->isTabVisible(i))
                        add(w, t->tabText(i));
        }
        for (const QChar key : taken.uniqueKeys()) {
            QStringList holders = taken.values(key);
            if (holders.size() < 2)
                continue;
            holders.sort();
            const QString clash = QStringLiteral("%1: Alt+%2: %3").arg(window, key, holders.join(QStringLiteral(", ")));
            if (!g_mnemonicClashes.contains(clash))
                g_mnemonicClashes << clash;
        }
    }
}

// The texts of window and of everything in it (hidden pages too: a page shown later must not be
// forgotten).
void walk(Texts& out, const QString& window, QWidget* root)
{
    checkMnemonics(window, root);
    note(out, window + QStringLiteral("/title"), root->windowTitle());
    QList<QObject*> all{root};
    for (QObject* o : root->findChildren<QObject*>())
        all << o;
    for (QObject* o : all) {
        const QString key = window + QLatin1Char('/') + keyOf(o, root);
        if (auto* menu = qobject_cast<QMenu*>(o)) {
            walkActions(out, key, menu->actions());
            continue;
        }
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || isData(w))
            continue;
        note(out, key + QStringLiteral("/hint"), w->toolTip());
        walkActions(out, key, w->actions());
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            note(out, key, b->text());
        else if (auto* l = qobject_cast<QLabel*>(w))
            note(out, key, l->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            note(out, key, g->title());
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            note(out, key + QStringLiteral("/placeholder"), e->placeholderText());
        if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i)
                note(out, key + QStringLiteral("/tab#%1").arg(i), t->tabText(i));
        if (auto* c = qobject_cast<QComboBox*>(w); c && !c->isEditable())
            for (int i = 0; i < c->count(); ++i)
                note(out, key + QStringLiteral("/item#%1").arg(i), c->itemText(i));
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && !qobject_cast<QHeaderView*>(w))
            walkHeaders(out, key, v);
    }
}

void walkMessages(Texts& out, const QString& window, int from)
{
    const QList<widgets::MessageRequest>& asked = widgets::MessageService::history();
    for (int i = from; i < asked.size(); ++i) {
        note(out, window + QStringLiteral("/message#%1/title").arg(i - from), asked[i].title);
        note(out, window + QStringLiteral("/message#%1").arg(i - from), asked[i].text);
    }
}

// TAVRO_SHOTS=folder keeps a picture of the main windows in each language, to look at.
int g_language = 1;

void shot(QWidget* w, const char* name)
{
    const QString folder = qEnvironmentVariable("TAVRO_SHOTS");
    if (folder.isEmpty())
        return;
    const bool wasVisible = w->isVisible();
    if (!wasVisible) {
        w->show();
        QApplication::processEvents();
    }
    static const char* const suffix[] = {"", "pt", "es", "en"};
    w->grab().save(QStringLiteral("%1/%2_%3.png").arg(folder, QLatin1String(name), QLatin1String(suffix[g_language])));
    if (!wasVisible)
        w->hide();
}

// The translations of one language's file: a text that is its own translation is no oversight. A
// translation with places (%1) stands for the texts it makes with numbers in them.
struct Translations {
    QSet<QString> texts;
    QList<QRegularExpression> patterns;
    bool contains(const QString& text) const
    {
        if (texts.contains(text))
            return true;
        for (const QRegularExpression& p : patterns)
            if (p.match(text).hasMatch())
                return true;
        return false;
    }
};

Translations translationsOf(const QString& file)
{
    Translations result;
    static const QRegularExpression place(QStringLiteral("%\\d"));
    QFile f(qEnvironmentVariable("TAVRO_SOURCE_DIR") + QStringLiteral("/src/i18n/") + file);
    if (!f.open(QIODevice::ReadOnly))
        return result;
    QXmlStreamReader xml(&f);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("translation")) {
            const QString t = xml.readElementText();
            result.texts << t;
            if (t.contains(place)) {
                QStringList parts;
                for (const QString& part : t.split(place))
                    parts << QRegularExpression::escape(part);
                result.patterns << QRegularExpression(QLatin1Char('^') + parts.join(QStringLiteral("[0-9][0-9.,/:]*")) + QLatin1Char('$'));
            }
        }
    return result;
}

// The invoice search of the permit's header, with the pick list of the order's invoices.
void walkInvoiceSearch(Texts& out, TF_LotesRastreadosD7Detalhe& d)
{
    OnModal<search::TF_PesquisaGlobal5> busca([&](search::TF_PesquisaGlobal5& p) {
        walk(out, QStringLiteral("F_PesquisaGlobal5"), &p);
        shot(&p, "search");
        p.B_Cancela->click();
    });
    d.b_Nota->click();
    QVERIFY(busca.ran());
}

// The capture dialog of a D.I.A., its port settings and the register's page.
void walkDia(Texts& out, TF_LotesRastreadosD7Detalhe& d)
{
    d.PageControlGTA->setCurrentWidget(d.TabSheet2);
    QApplication::processEvents();
    QString setupTitle;
    int setupWidth = 0, titleNeeds = 0;
    OnModal<lots::TF_LotesRastreadosD7DetalheDia> captura(
        [&](lots::TF_LotesRastreadosD7DetalheDia& c) {
            walk(out, QStringLiteral("F_LotesRastreadosD7DetalheDia"), &c);
            shot(&c, "dia");
            widgets::SerialSetupDialog setup(&c);
            walk(out, QStringLiteral("SerialSetupDialog"), &setup);
            // the title bar writes the title in a bold face beside the window's icon and three
            // buttons; a dialog narrower than that shows it cut ("Configuração... Porta Serial")
            QFont bold = setup.font();
            bold.setBold(true);
            setupTitle = setup.windowTitle();
            setupWidth = setup.width();
            titleNeeds = QFontMetrics(bold).horizontalAdvance(setupTitle)
                         + 4 * setup.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &setup);
            c.close();
        },
        true);
    d.RegistroDia->B_Adiciona->click();
    QVERIFY(captura.ran());
    QVERIFY2(setupWidth >= titleNeeds,
             qPrintable(QStringLiteral("%1: %2 < %3").arg(setupTitle).arg(setupWidth).arg(titleNeeds)));
    // the transfer asks for ticked D.I.A.s first
    const int from = int(widgets::MessageService::history().size());
    d.RegistroDia->b_tranferir->click();
    d.RegistroDia->B_Exclui->click();
    walkMessages(out, QStringLiteral("DiaRegister"), from);
    lots::TF_LotesRastreadosTransferir transferir(d);
    walk(out, QStringLiteral("F_LotesRastreadosTransferir"), &transferir);
}

// Everything the module shows, in the language given, over a plant of its own.
Texts walkModule(int language)
{
    Texts out;
    g_language = language;
    Plant plant;
    search::registerFilterDialog(&plant.dataModule.Database1());
    detalhetest::Answers answers;
    answers.question = widgets::MsgButton::No;
    // made before the switch, so that what is read is their retranslation
    const std::initializer_list<QWidget*> shared{search::F_PesquisaGlobal.get(), search::F_PesquisaGlobal2.get(),
                                                 search::F_PesquisaGlobal5Report.get()};
    plant.dataModule.siLangDispatcher_Main().setActiveLanguage(language);
    QApplication::processEvents(); // the shared dialogs retranslate on a posted event

    for (QWidget* dialog : shared)
        walk(out, dialog->objectName(), dialog);
    search::TF_PesquisaMultiplaSelecao multipla(&plant.dataModule.Database1());
    walk(out, QStringLiteral("F_PesquisaMultiplaSelecao"), &multipla);
    // the chooser of a disqualification's reasons, its columns' captions named by the statement
    plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA, CODIGO, DESCRICAO, VISIB_CURRAL, "
                              "ATIVO) VALUES ('ABS', 1, 'Abscesso', 1, 1)"));
    OnModal<search::TF_PesquisaMultiplaSelecao> motivos([&](search::TF_PesquisaMultiplaSelecao& m) {
        QTRY_VERIFY(m.QueryConsulta->recordCount() > 0);
        walk(out, QStringLiteral("F_PesquisaMultiplaSelecao/motivos"), &m);
        m.close();
    });
    multipla.Open(lots::Desclassificacao::motivosLote(detalhetest::kGta), 1, 2, 3);
    if (!motivos.ran())
        QTest::qFail("the reasons' chooser did not open", __FILE__, __LINE__);
    host::TF_Erro erro;
    walk(out, QStringLiteral("F_Erro"), &erro);
    printing::TF_ProcessarContabilizacaoInconsistencia inconsistencias;
    walk(out, QStringLiteral("F_ProcessarContabilizacaoInconsistencia"), &inconsistencias);
    widgets::ColumnFilterPopup filtroColuna({QStringLiteral("MT")}, {});
    walk(out, QStringLiteral("ColumnFilterPopup"), &filtroColuna);
    widgets::SafeFileDialog arquivo(nullptr, QStringLiteral("-"), QStringLiteral("languages-test"));
    walk(out, QStringLiteral("SafeFileDialog"), &arquivo);
    arquivo.resize(760, 440);
    shot(&arquivo, "filedialog");
    widgets::DateEdit data;
    walk(out, QStringLiteral("DateEdit"), &data);
    QCalendarWidget calendario;
    walk(out, QStringLiteral("QCalendarWidget"), &calendario);

    // the database layer's own sentences
    for (db::Failure f : {db::Failure::Locked, db::Failure::DiskFull, db::Failure::ReadOnly, db::Failure::IoError,
                          db::Failure::ConnectionLost})
        note(out, QStringLiteral("db/failure#%1").arg(int(f)), db::failureMessage(f));
    for (db::Conversion c : {db::Conversion::Integer, db::Conversion::Float, db::Conversion::DateTime})
        note(out, QStringLiteral("db/conversion#%1").arg(int(c)),
             db::conversionError(c, QStringLiteral("1.234,5x")).userMessage());
    for (widgets::MsgButton b : {widgets::MsgButton::Ok, widgets::MsgButton::Yes, widgets::MsgButton::No,
                                 widgets::MsgButton::Cancel})
        note(out, QStringLiteral("MessageService/button#%1").arg(int(b)), widgets::MessageService::buttonText(b));
    for (widgets::MsgIcon i : {widgets::MsgIcon::Information, widgets::MsgIcon::Warning, widgets::MsgIcon::Error,
                               widgets::MsgIcon::Question})
        note(out, QStringLiteral("MessageService/title#%1").arg(int(i)), widgets::MessageService::titleFor(i));

    lots::TF_LotesRastreadosD7 list;
    list.show();
    QApplication::processEvents();
    walk(out, QStringLiteral("F_LotesRastreadosD7"), &list);
    shot(&list, "list");

    // the filter builder and its refusal of a criterion that does not hold
    OnModal<search::TF_FiltroGlobal2> filtro([&](search::TF_FiltroGlobal2& f) {
        walk(out, QStringLiteral("F_FiltroGlobal2"), &f);
        shot(&f, "filter");
        f.close();
    });
    list.findChild<QToolButton*>(QStringLiteral("B_Filtro"))->click();
    if (!filtro.ran())
        qWarning("the filter builder did not open");

    // the D.I.A. report in its preview
    OnModal<printing::TF_Preview> previa([&](printing::TF_Preview& p) {
        auto* status = p.findChild<QLabel*>(QStringLiteral("L_Status"));
        QTRY_VERIFY(status && status->text().contains(QRegularExpression(QStringLiteral("\\d"))));
        walk(out, QStringLiteral("F_Preview"), &p);
        shot(&p, "preview");
        p.close();
    });
    list.findChild<QToolButton*>(QStringLiteral("B_Print"))->click();
    if (!previa.ran())
        qWarning("the preview did not open");

    // the day's reconciliation in its preview
    OnModal<printing::TF_Preview> conferencia([&](printing::TF_Preview& p) {
        auto* status = p.findChild<QLabel*>(QStringLiteral("L_Status"));
        QTRY_VERIFY(status && status->text().contains(QRegularExpression(QStringLiteral("\\d"))));
        walk(out, QStringLiteral("F_Preview/conferencia"), &p);
        shot(&p, "preview_conferencia");
        p.close();
    });
    list.findChild<QToolButton*>(QStringLiteral("B_Conferencia"))->click();
    if (!conferencia.ran())
        qWarning("the reconciliation's preview did not open");

    // both forms of the permit, each with every page
    for (qint64 gta : {detalhetest::kGta, detalhetest::kGta1995}) {
        const QString window = QStringLiteral("F_LotesRastreadosD7Detalhe/%1").arg(gta);
        if (!list.MainTable->locate(QStringLiteral("ID_GTA"), gta)) {
            qWarning("permit %lld not in the list", gta);
            continue;
        }
        OnModal<TF_LotesRastreadosD7Detalhe> detalhe([&](TF_LotesRastreadosD7Detalhe& d) {
            d.activateWindow();
            QApplication::processEvents();
            walk(out, window, &d);
            shot(&d, gta == detalhetest::kGta ? "detail" : "detail_1995");
            if (gta == detalhetest::kGta) {
                walkInvoiceSearch(out, d);
                walk(out, QStringLiteral("OpenDialog1"), d.PreSumario->OpenDialog1());
                walkDia(out, d);
                // the questions of the screen: closing the permit, disqualifying without a lot
                const int from = int(widgets::MessageService::history().size());
                d.btnFechar->click();
                d.b_Desclassifica->click();
                walkMessages(out, window, from);
            }
            d.B_Sair->click();
        });
        list.findChild<QToolButton*>(QStringLiteral("B_Altera"))->click();
        if (!detalhe.ran())
            qWarning("the permit screen did not open");
    }
    plant.dataModule.siLangDispatcher_Main().setActiveLanguage(1);
    return out;
}

} // namespace

class TestLanguages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyWindow_data();
    void everyWindow();
    void noRepeatedAltKey();
    void localeFollowsLanguage_data();
    void localeFollowsLanguage();
    void registerWordsInLanguage_data();
    void registerWordsInLanguage();

private:
    Texts m_portuguese;
    QStringList m_portugueseClashes;
    QHash<int, QStringList> m_clashes;
};

void TestLanguages::initTestCase()
{
    m_portuguese = walkModule(1);
    QVERIFY(m_portuguese.size() > 300);
    m_portugueseClashes = g_mnemonicClashes;
}

void TestLanguages::everyWindow_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("file");
    QTest::newRow("Spanish") << 2 << QStringLiteral("tavro_es.ts");
    QTest::newRow("English") << 3 << QStringLiteral("tavro_en.ts");
}

void TestLanguages::everyWindow()
{
    QFETCH(int, language);
    QFETCH(QString, file);
    const Translations translated = translationsOf(file);
    QVERIFY(!translated.texts.isEmpty());
    g_mnemonicClashes.clear();
    const Texts shown = walkModule(language);
    m_clashes[language] = g_mnemonicClashes;
    QStringList untranslated;
    int compared = 0;
    for (const auto& [key, text] : shown) {
        const auto pt = m_portuguese.find(key);
        if (pt == m_portuguese.end())
            continue;
        ++compared;
        if (pt->second != text || translated.contains(text) || kAllowed.contains(text))
            continue;
        if (std::any_of(kNameLists.begin(), kNameLists.end(), [&](const QString& k) { return key.contains(k); }))
            continue;
        if (!text.contains(QRegularExpression(QStringLiteral("[A-Za-zÀ-ÿ]{2}"))))
            continue; // numbers, dates and marks
        untranslated << key + QStringLiteral(": ") + text;
    }
    for (const QString& u : std::as_const(untranslated))
        qInfo().noquote() << "untranslated" << u;
    QVERIFY2(compared > 300, qPrintable(QString::number(compared)));
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
}

// Two controls shown together never answer the same Alt key, in any language (the walks above
// noted every window's keys: Portuguese at the start, Spanish and English in everyWindow).
void TestLanguages::noRepeatedAltKey()
{
    QVERIFY2(m_clashes.size() == 2, "everyWindow walks Spanish and English first");
    QStringList clashes = m_portugueseClashes;
    for (const QString& c : std::as_const(m_clashes[2]))
        clashes << QStringLiteral("es: ") + c;
    for (const QString& c : std::as_const(m_clashes[3]))
        clashes << QStringLiteral("en: ") + c;
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
}

void TestLanguages::localeFollowsLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("number");
    QTest::addColumn<Qt::DayOfWeek>("firstDay");
    QTest::addColumn<QString>("january");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("Portuguese") << 1 << QStringLiteral("12.345,5") << Qt::Sunday << QStringLiteral("janeiro")
                                << QStringLiteral("Cancelar");
    QTest::newRow("Spanish") << 2 << QStringLiteral("12.345,5") << Qt::Monday << QStringLiteral("enero")
                             << QStringLiteral("Cancelar");
    QTest::newRow("English") << 3 << QStringLiteral("12,345.5") << Qt::Sunday << QStringLiteral("January")
                             << QStringLiteral("Cancel");
}

// Numbers, the calendar's names and its first day follow the chosen language, also in a date edit
// made before the switch; Qt's own buttons speak it.
void TestLanguages::localeFollowsLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, number);
    QFETCH(Qt::DayOfWeek, firstDay);
    QFETCH(QString, january);
    QFETCH(QString, cancel);
    widgets::DateEdit before;
    before.show();
    host::LangDispatcher languages;
    languages.setActiveLanguage(language);
    const auto restore = qScopeGuard([&] { languages.setActiveLanguage(1); });
    QCOMPARE(QLocale().toString(12345.5, 'f', 1), number);
    QCOMPARE(before.locale().firstDayOfWeek(), firstDay);
    QCalendarWidget calendar;
    QCOMPARE(calendar.firstDayOfWeek(), firstDay);
    QCOMPARE(calendar.locale().standaloneMonthName(1), january);
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), cancel);
}

void TestLanguages::registerWordsInLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("male");
    QTest::addColumn<QString>("female");
    QTest::addColumn<QString>("months");
    QTest::newRow("Portuguese") << 1 << QStringLiteral("Macho") << QStringLiteral("Fêmea") << QStringLiteral("27 Meses");
    QTest::newRow("Spanish") << 2 << QStringLiteral("Macho") << QStringLiteral("Hembra") << QStringLiteral("27 meses");
    QTest::newRow("English") << 3 << QStringLiteral("Male") << QStringLiteral("Female") << QStringLiteral("27 months");
}

// The words the statements write for a DIA's sex and age are shown in the user's language, in the
// D.I.A. grid and in the DIA report; what is stored stays as it is.
void TestLanguages::registerWordsInLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, male);
    QFETCH(QString, female);
    QFETCH(QString, months);
    Plant plant;
    detalhetest::Answers answers;
    plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DESCLASSIFICADO)"
                              " VALUES (5, '11111111111111', :G, 'F', 0)"),
               db::Params().setInteger("G", detalhetest::kGta));
    plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DESCLASSIFICADO)"
                              " VALUES (6, '22222222222222', :G, 'M', 0)"),
               db::Params().setInteger("G", detalhetest::kGta));
    plant.dataModule.siLangDispatcher_Main().setActiveLanguage(language);
    QApplication::processEvents();
    QStringList cells;
    {
        detalhetest::ListScreen tela;
        QVERIFY(tela.alter(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
            d.PageControlGTA->setCurrentWidget(d.TabSheet2);
            QApplication::processEvents();
            QAbstractItemModel* m = d.RegistroDia->DTVDia->tableModel();
            for (int r = 0; r < m->rowCount(); ++r)
                cells << m->index(r, lots::DiaRegister::ColSexo).data().toString();
            d.B_Sair->click();
        }));
    }
    lots::DiaReport report;
    const printing::ReportBand* linha = report.band(printing::ReportBand::Type::Detail);
    const QString sexo = linha->element(QStringLiteral("ppDBSEXO"))->shownText(QStringLiteral("Fêmea"));
    const QString idade = linha->element(QStringLiteral("ppDBIDADE"))->shownText(QStringLiteral("27 Meses"));
    // an age class's own description is the plant's text
    const QString classe = linha->element(QStringLiteral("ppDBIDADE"))->shownText(QStringLiteral("12 a 24 Meses"));
    plant.dataModule.siLangDispatcher_Main().setActiveLanguage(1);
    cells.sort();
    QStringList expected{male, female};
    expected.sort();
    QCOMPARE(cells, expected);
    QCOMPARE(sexo, female);
    QCOMPARE(idade, months);
    QCOMPARE(classe, QStringLiteral("12 a 24 Meses"));
    QCOMPARE(plant.scalar(QStringLiteral("SELECT SEXO FROM TAVRO_PEC.DIA WHERE ID_DIA = 5")).toString(),
             QStringLiteral("F"));
}

QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
