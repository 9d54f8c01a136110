/*
 * Adds a button and a menu action to the lot list, both of which run the day's statement and show
 * its rows as a report in the preview. The statement is set once in the constructor; each click
 * only changes its parameters and opens it again. The report object is made on the first click and
 * kept, but it holds the rows only while the preview runs, so the query must stay open for just
 * that time.
 */
#include "ConferenciaDoDia.h"

#include "ConferenciaDia.h"
#include "ConferenciaReport.h"
#include "ReportParts.h"
#include "TF_LotesRastreadosD7.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "framework/ToolBarButton.h"
#include "framework/ToolBarGlyphs.h"
#include "printing/TF_Preview.h"
#include "widgets/DateEdit.h"
#include "widgets/ErrorReporter.h"
#include "widgets/MessageService.h"

#include <QAction>
#include <QEvent>
#include <QMenu>

namespace lots {

// The list's toolbar, PopupMenu1 and Exporta1 are used here, so they must exist before this object
// is made.
ConferenciaDoDia::ConferenciaDoDia(TF_LotesRastreadosD7& lista)
    : QObject(&lista),
      B_Conferencia(new framework::ToolBarButton(QStringLiteral("B_Conferencia"), framework::Glyph::Imprime,
                                                 lista.Panel_ToolBar())),
      Conferencia1(new QAction(&lista)),
      Q_Conferencia(new db::Query(lista.database(), this)),
      m_lista(lista)
{
    setObjectName(QStringLiteral("ConferenciaDoDia"));
    Q_Conferencia->setObjectName(QStringLiteral("Q_ConferenciaDia"));
    Q_Conferencia->setSql(conferencia::doDia());
    B_Conferencia->setFixedSize(framework::ToolBarButton::kWidth + 30, framework::ToolBarButton::kHeight);
    // beside the DIA report
    lista.Panel_ToolBar()->insertWidget(lista.Panel_ToolBar()->findChild<QWidget*>(QStringLiteral("Template_Separator3")),
                                        B_Conferencia);
    Conferencia1->setObjectName(QStringLiteral("Conferencia1"));
    Conferencia1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    Conferencia1->setShortcutContext(Qt::WindowShortcut);
    lista.PopupMenu1->insertAction(lista.Exporta1, Conferencia1);
    // Added to the list as well as to its popup menu, so that the shortcut works while the menu is
    // closed.
    lista.addAction(Conferencia1);
    const auto clique = widgets::ErrorReporter::guarded(this, &ConferenciaDoDia::B_ConferenciaClick);
    connect(B_Conferencia, &QToolButton::clicked, this, clique);
    connect(Conferencia1, &QAction::triggered, this, clique);
    // LanguageChange goes to widgets, and this object is none, so it watches the list's events.
    lista.installEventFilter(this);
    retranslateUi();
}

// Defined here, where ConferenciaReport is a complete type, as the unique_ptr needs to delete it.
ConferenciaDoDia::~ConferenciaDoDia() = default;

bool ConferenciaDoDia::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_lista && event->type() == QEvent::LanguageChange)
        retranslateUi();
    return QObject::eventFilter(watched, event);
}

void ConferenciaDoDia::retranslateUi()
{
    B_Conferencia->setText(tr("&Conferência"));
    B_Conferencia->setToolTip(tr("Conferência do dia: cabeças das GTAs e D.I.A.s lidos"));
    Conferencia1->setText(tr("&Conferência do dia"));
}

void ConferenciaDoDia::B_ConferenciaClick()
{
    const QVariant empresa = m_lista.empresaSelecionada();
    const QDate data = m_lista.edtDataAbateLote->date();
    if (empresa.isNull() || !data.isValid()) {
        widgets::MessageService::information(&m_lista, tr("Informe a empresa e a data de abate."));
        return;
    }
    Q_Conferencia->close();
    Q_Conferencia->params().setValue(QStringLiteral("EMPRESA"), empresa);
    // The statement compares LD.DATA with = and no truncation, so the time must be midnight to
    // match lots stored as plain dates.
    Q_Conferencia->params().setValue(QStringLiteral("DATA"), QDateTime(data, QTime(0, 0)));
    Q_Conferencia->open();
    if (Q_Conferencia->isEmpty()) {
        Q_Conferencia->close();
        widgets::MessageService::information(&m_lista, tr("Nenhuma GTA na data de abate."));
        return;
    }
    if (!m_relatorio)
        m_relatorio = std::make_unique<ConferenciaReport>();
    if (!m_logoCarregado) {
        // Set before the loading, so the logo is asked for once only, whatever comes back.
        m_logoCarregado = true;
        m_relatorio->setLogo(relatorio::logotipo());
    }
    m_relatorio->setConferencia(Q_Conferencia, data);
    {
        printing::TF_Preview preview(&m_lista);
        preview.Execute(*m_relatorio);
    }
    // The report lets go of its rows before the query under them is closed.
    m_relatorio->setConferencia(nullptr, data);
    Q_Conferencia->close();
}

} // namespace lots
