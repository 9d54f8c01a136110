/*
 * A modal preview window around the page viewer, with commands to print, save as PDF, export rows,
 * change page and zoom. Execute() attaches the report and opens the window; showing it puts the
 * focus in the page box, and that focus starts the generation of the pages. The m_executed flag
 * records that this showing has its pages, so printing and saving generate them only when still
 * needed. The page box also receives the keys that scroll the viewer, which is why the focus is
 * led back to it after a zoom change. Page and status changes return from the viewer through
 * signals.
 */
#include "TF_Preview.h"

#include "Report.h"
#include "ReportTable.h"
#include "ReportViewer.h"

#include "framework/ToolBarButton.h"
#include "widgets/ErrorReporter.h"
#include "widgets/NumEdit.h"
#include "widgets/SafeFileDialog.h"
#include "widgets/SpreadsheetExport.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace printing {

namespace {

// Taking no focus, a clicked button leaves the keyboard with the page box, whose keys scroll the
// report.
QToolButton* pageButton(const char* name, QStyle::StandardPixmap icon, const QString& hint, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(24, 22);
    return b;
}

// The zoom list's entries after the three named ones, in percent.
constexpr int kPercents[] = {10, 25, 50, 75, 100, 150};

} // namespace

TF_Preview::TF_Preview(QWidget* parent)
    : QDialog(parent)
    , ppViewer1(new ReportViewer(this))
    , B_Sair(new framework::ToolBarButton(QStringLiteral("B_Sair"), framework::Glyph::Sair, this))
    , B_Imprime(new framework::ToolBarButton(QStringLiteral("B_Imprime"), framework::Glyph::Imprime, this))
    , B_Salva(new framework::ToolBarButton(QStringLiteral("B_Salva"), framework::Glyph::Grava, this))
    , B_Exporta(new framework::ToolBarButton(QStringLiteral("B_Exporta"), framework::Glyph::Exporta, this))
    , SpeedButton3(pageButton("SpeedButton3", QStyle::SP_MediaSkipBackward, tr("Primeira página"), this))
    , SpeedButton4(pageButton("SpeedButton4", QStyle::SP_MediaSeekBackward, tr("Página anterior"), this))
    , SpeedButton5(pageButton("SpeedButton5", QStyle::SP_MediaSeekForward, tr("Próxima página"), this))
    , SpeedButton6(pageButton("SpeedButton6", QStyle::SP_MediaSkipForward, tr("Última página"), this))
    , NumEdit1(new widgets::NumEdit(this))
    , AdrockComboBox1(new QComboBox(this))
    , L_Status(new QLabel(QStringLiteral("..."), this))
    , PopupMenu1(new QMenu(this))
    , Imprime1(PopupMenu1->addAction(tr("Imprime")))
    , IrParaPagina1(PopupMenu1->addAction(tr("Ir para página ...")))
    , Zoom1(PopupMenu1->addAction(tr("Zoom")))
    , Exporta1(PopupMenu1->addAction(tr("Exporta")))
    , Sair1(PopupMenu1->addAction(tr("Sair")))
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(tr("Visualização"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(900, 700);

    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    B_Salva->setText(tr("S&alva"));
    B_Salva->setToolTip(tr("Salvar o relatório em arquivo PDF"));
    B_Exporta->setText(tr("E&xporta"));
    B_Exporta->setToolTip(tr("Exportar as linhas do relatório para planilha (.xlsx ou .csv)"));

    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    NumEdit1->setDecimals(0);
    NumEdit1->setAlignment(Qt::AlignCenter);
    NumEdit1->setShowSeparator(true);
    QFont bold = NumEdit1->font();
    bold.setBold(true);
    NumEdit1->setFont(bold);
    NumEdit1->setValue(1);
    NumEdit1->setFixedWidth(60);

    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setToolTip(tr("Zoom"));
    // The order is fixed by applyZoom(), which reads these entries as indexes 0 to 2 and the
    // percentages as 3 onwards.
    AdrockComboBox1->addItems({tr("Largura da Página"), tr("Página Inteira"), tr("Tamanho Normal")});
    for (int percent : kPercents)
        AdrockComboBox1->addItem(QStringLiteral("%1%").arg(percent));

    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setFont(bold);

    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Imprime1->setObjectName(QStringLiteral("Imprime1"));
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    IrParaPagina1->setObjectName(QStringLiteral("IrParaPagina1"));
    IrParaPagina1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1->setObjectName(QStringLiteral("Zoom1"));
    Zoom1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Exporta1->setObjectName(QStringLiteral("Exporta1"));
    Exporta1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    // Adding the menu's actions to the window itself makes their shortcuts work while the menu is
    // closed.
    addActions(PopupMenu1->actions());
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the position in the window's coordinates, while popup() expects screen
    // coordinates.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    // The top strip: the two commands, then the page navigation and the zoom, each under its caption.
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("Panel_ToolBar"));
    top->setAutoFillBackground(true);
    QPalette white = top->palette();
    white.setColor(QPalette::Window, Qt::white);
    top->setPalette(white);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(B_Sair);
    row->addWidget(B_Imprime);
    row->addWidget(B_Salva);
    row->addWidget(B_Exporta);
    row->addSpacing(16);
    auto* paging = new QVBoxLayout;
    paging->setSpacing(1);
    paging->addWidget(new QLabel(tr("Paginação"), top), 0, Qt::AlignHCenter);
    auto* pagingButtons = new QHBoxLayout;
    pagingButtons->setSpacing(1);
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton3, SpeedButton4, NumEdit1, SpeedButton5, SpeedButton6})
        pagingButtons->addWidget(w);
    paging->addLayout(pagingButtons);
    row->addLayout(paging);
    row->addSpacing(16);
    auto* zoom = new QVBoxLayout;
    zoom->setSpacing(1);
    zoom->addWidget(new QLabel(tr("Zoom"), top), 0, Qt::AlignHCenter);
    zoom->addWidget(AdrockComboBox1);
    row->addLayout(zoom);
    row->addStretch();

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("Panel_Status"));
    auto* statusRow = new QHBoxLayout(bottom);
    statusRow->setContentsMargins(6, 2, 6, 2);
    statusRow->addWidget(L_Status);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    // The stretch gives the viewer all spare height; the strips above and below keep theirs.
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(bottom);

    setTabOrder(NumEdit1, AdrockComboBox1);
    // The filter lets the window see the box's focus and key events before the box does.
    NumEdit1->installEventFilter(this);

    connect(B_Sair, &QAbstractButton::clicked, this, &TF_Preview::B_SairClick);
    connect(B_Imprime, &QAbstractButton::clicked, this, &TF_Preview::B_ImprimeClick);
    connect(B_Salva, &QAbstractButton::clicked, this, &TF_Preview::B_SalvaClick);
    connect(B_Exporta, &QAbstractButton::clicked, this, &TF_Preview::B_ExportaClick);
    connect(SpeedButton3, &QAbstractButton::clicked, ppViewer1, &ReportViewer::firstPage);
    connect(SpeedButton4, &QAbstractButton::clicked, ppViewer1, &ReportViewer::priorPage);
    connect(SpeedButton5, &QAbstractButton::clicked, ppViewer1, &ReportViewer::nextPage);
    connect(SpeedButton6, &QAbstractButton::clicked, ppViewer1, &ReportViewer::lastPage);
    connect(NumEdit1, &widgets::NumEdit::exited, this, &TF_Preview::NumEdit1Exit);
    // Connected after the list is filled: adding the first entry to an empty combo box already
    // changes its current index, and would call the handler during construction.
    connect(AdrockComboBox1, &QComboBox::currentIndexChanged, this, &TF_Preview::AdrockComboBox1Change);
    connect(ppViewer1, &ReportViewer::pageChanged, this, &TF_Preview::ppViewer1PageChange);
    connect(ppViewer1, &ReportViewer::statusChanged, this, &TF_Preview::ppViewer1StatusChange);
    // Going through the button's click() means that a disabled button blocks the menu entry and
    // its shortcut as well.
    connect(Imprime1, &QAction::triggered, this, [this] { B_Imprime->click(); });
    // Focusing the box also generates the pages if that has not happened yet, through
    // NumEdit1Enter().
    connect(IrParaPagina1, &QAction::triggered, this, [this] { NumEdit1->setFocus(Qt::ShortcutFocusReason); });
    connect(Zoom1, &QAction::triggered, this, [this] { AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); });
    connect(Exporta1, &QAction::triggered, this, [this] { B_Exporta->click(); });
    connect(Sair1, &QAction::triggered, this, [this] { B_Sair->click(); });
}

TF_Preview::~TF_Preview() = default;

// Blocks until the window is closed. The report is borrowed for that time only and must stay alive
// throughout.
void TF_Preview::Execute(Report& report)
{
    // Has to come before exec(), since showing the window starts the generation, which needs the
    // report.
    ppViewer1->setReport(&report);
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
    // the caller releases the report after this
    ppViewer1->setReport(nullptr);
}

// Applies the zoom to the viewer at once; the list follows when the window is next shown.
void TF_Preview::setStartZoom(int index)
{
    // The list has 9 entries, three named and six percentages, so an index of 12 becomes 8, which
    // is 150%.
    m_startZoom = std::clamp(index, 0, AdrockComboBox1->count() - 1);
    applyZoom(m_startZoom);
}

void TF_Preview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. They must not start the report over.
    if (!event->spontaneous())
        FormShow();
}

void TF_Preview::FormShow()
{
    // Cleared before the box gets the focus, so that each opening generates its report anew.
    m_executed = false;
    // the viewer is at that zoom already
    const QSignalBlocker quiet(AdrockComboBox1);
    AdrockComboBox1->setCurrentIndex(m_startZoom);
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

// Returning true ends the event here; otherwise it goes on to the box.
bool TF_Preview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == NumEdit1) {
        switch (event->type()) {
        case QEvent::FocusIn:
            NumEdit1Enter();
            break;
        case QEvent::ShortcutOverride: {
            // the window's commands win over the box's own Ctrl+Z (undo) and friends
            const auto* key = static_cast<QKeyEvent*>(event);
            // The combination holds key and modifiers together, so a pressed Ctrl+Z equals the
            // shortcut of the zoom entry. Stopping the event keeps the box from claiming those
            // keys as its own input, and the shortcut can then run. Escape is excepted and goes on
            // to the box.
            const QKeySequence pressed(key->keyCombination());
            for (QAction* a : PopupMenu1->actions())
                if (a->shortcut() == pressed && a->shortcut() != QKeySequence(Qt::Key_Escape))
                    return true;
            break;
        }
        case QEvent::KeyPress:
            // Keys not handled there, such as digits, reach the box as normal typing.
            if (NumEdit1KeyDown(*static_cast<QKeyEvent*>(event)))
                return true;
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Runs whenever the box gets the focus, but generates only while this showing has no pages yet.
void TF_Preview::NumEdit1Enter()
{
    if (!m_executed)
        widgets::ErrorReporter::guard([this] { generate(); });
}

void TF_Preview::generate()
{
    ppViewer1->generate();
    // Set only after the viewer has finished. If generation throws, the flag stays false and the
    // next focus, print or save tries again.
    m_executed = true;
}

// Leaving the box counts as confirming the number, the same as Enter.
void TF_Preview::NumEdit1Exit() { gotoTypedPage(); }

void TF_Preview::gotoTypedPage()
{
    const double typed = NumEdit1->value();
    // Converting a double that int cannot hold is undefined, so values that are not finite or
    // reach 1e9 are replaced by the page now shown. Smaller ones lose their fraction: 3.7 goes to
    // page 3.
    const int page = std::isfinite(typed) && std::abs(typed) < 1e9 ? int(typed) : ppViewer1->currentPage();
    ppViewer1->gotoPage(page);
    // a number beyond the pages shows the page the viewer stopped at
    if (ppViewer1->currentPage() > 0 && ppViewer1->currentPage() != page)
        NumEdit1->setValue(ppViewer1->currentPage());
}

// Returns true for each key it takes over, even when there is nowhere left to move, so the box
// does not act on it too.
bool TF_Preview::NumEdit1KeyDown(const QKeyEvent& key)
{
    QScrollBar* v = ppViewer1->verticalScrollBar();
    QScrollBar* h = ppViewer1->horizontalScrollBar();
    // Keys of the numeric pad carry an extra modifier; without removing it, Ctrl+Home from the pad
    // would not equal plain Ctrl.
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        gotoTypedPage();
        return true;
    case Qt::Key_PageUp:
        // Scrolls within the page first, 10 steps of 20 pixels, which is 200 at a time. Only at
        // the very top does it turn to the previous page.
        if (v->value() > v->minimum()) {
            v->setValue(v->value() - 10 * v->singleStep());
        } else if (ppViewer1->currentPage() > 1) {
            ppViewer1->priorPage();
            // Must follow priorPage(), which moves to the top of the new page. Reading backwards
            // continues from the bottom.
            v->setValue(v->maximum());
        }
        return true;
    case Qt::Key_PageDown:
        // The mirror of Page Up: the next page is opened only once the bottom has been reached. A
        // page that fits whole has equal minimum and maximum, so each press turns a page.
        if (v->value() < v->maximum()) {
            v->setValue(v->value() + 10 * v->singleStep());
        } else if (ppViewer1->currentPage() < ppViewer1->pageCount()) {
            ppViewer1->nextPage();
            v->setValue(v->minimum());
        }
        return true;
    case Qt::Key_End:
        // With Ctrl the key goes to the last page of the report, otherwise to the bottom of this
        // one.
        if (mods == Qt::ControlModifier)
            ppViewer1->lastPage();
        else
            v->setValue(v->maximum());
        return true;
    case Qt::Key_Home:
        if (mods == Qt::ControlModifier)
            ppViewer1->firstPage();
        else
            v->setValue(v->minimum());
        return true;
    case Qt::Key_Left:
        // The scroll bar limits the value to its range, so the arrow keys need no checks at the
        // edges.
        h->setValue(h->value() - h->singleStep());
        return true;
    case Qt::Key_Right:
        h->setValue(h->value() + h->singleStep());
        return true;
    case Qt::Key_Up:
        v->setValue(v->value() - v->singleStep());
        return true;
    case Qt::Key_Down:
        v->setValue(v->value() + v->singleStep());
        return true;
    default:
        return false;
    }
}

void TF_Preview::AdrockComboBox1Change(int index)
{
    applyZoom(index);
    // Hands the keyboard back to the box, so that the scrolling keys work again right after a zoom
    // is chosen.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

// Maps the list's index to a zoom: index 5, for example, is kPercents[2], or 50%.
void TF_Preview::applyZoom(int index)
{
    switch (index) {
    case 0:
        ppViewer1->setZoom(ReportViewer::Zoom::PageWidth);
        break;
    case 1:
        ppViewer1->setZoom(ReportViewer::Zoom::WholePage);
        break;
    case 2:
        ppViewer1->setZoomPercent(100);
        break;
    default:
        // Indexes outside the table, such as -1 for no selection, leave the zoom as it is.
        if (index >= 3 && index - 3 < int(std::size(kPercents)))
            ppViewer1->setZoomPercent(kPercents[index - 3]);
        break;
    }
}

// Keeps the box in step when the page changes by button or key.
void TF_Preview::ppViewer1PageChange(int page) { NumEdit1->setValue(page); }

void TF_Preview::ppViewer1StatusChange(const QString& text) { L_Status->setText(text); }

void TF_Preview::B_SairClick() { close(); }

void TF_Preview::B_ImprimeClick()
{
    widgets::ErrorReporter::guard([this] {
        if (!ppViewer1->report())
            return;
        // Printing may come before the pages exist, for instance after a failed generation;
        // otherwise the pages already shown are reused.
        if (!m_executed)
            generate();
        ppViewer1->report()->print(this, ppViewer1->document());
    });
}

void TF_Preview::B_SalvaClick()
{
    widgets::ErrorReporter::guard([this] {
        Report* report = ppViewer1->report();
        if (!report)
            return;
        widgets::SafeFileDialog dialog(this, tr("Salvar o relatório"), QStringLiteral("report-pdf"));
        dialog.setObjectName(QStringLiteral("SaveDialog"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // PDF is the file type the reports save to
        dialog.setNameFilters({tr("Arquivo PDF (*.pdf)")});
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        // Suggests the report's title as file name, "Vendas" giving "Vendas.pdf"; without a title
        // no name is suggested.
        if (!report->title.isEmpty())
            dialog.selectFile(report->title + QStringLiteral(".pdf"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        // Generating only after the dialog is accepted means a cancelled save does no work.
        if (!m_executed)
            generate();
        report->exportPdf(dialog.selectedFiles().constFirst(), ppViewer1->document());
    });
}

// The table is read from the report's bands and data, not from its pages, so nothing here calls
// generate() first.
void TF_Preview::B_ExportaClick()
{
    widgets::ErrorReporter::guard([this] {
        if (Report* report = ppViewer1->report())
            widgets::SpreadsheetExport::exportTable(this, ReportTable::of(*report));
    });
}

} // namespace printing
