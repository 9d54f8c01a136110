/*
 * Gives the base dialog one way out, whichever way the user asks for it. Esc, the menu entry and
 * reject() all reach Sair1Click, which clicks B_Sair, whose handler calls close(), and closeEvent
 * accepts without going back to reject(). The button, the menu action and the show hook run their
 * virtual handlers inside ErrorReporter::guard.
 */
#include "TF_Single_Form5.h"

#include "EnterKey.h"
#include "KeyPreview.h"

#include "widgets/ErrorReporter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>

namespace framework {

TF_Single_Form5::TF_Single_Form5(QWidget* parent)
    : TF_Global_Form5(parent), B_Sair(new ToolBarButton(QStringLiteral("B_Sair"), Glyph::Sair)),
      PopupMenu3(new QMenu(this)), Sair1(new QAction(this))
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    // setWindowFlags replaces the whole set, so the base's flags are repeated here with the
    // minimise button added.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeable(true);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    // B_Sair was created without a parent and gets one here. The separator is found by its object
    // name; if that name changed, findChild would give null and the button would land at the end
    // of the row.
    Panel_ToolBar()->insertWidget(findChild<QWidget*>(QStringLiteral("Panel_Separator_1")), B_Sair);
    connect(B_Sair, &QToolButton::clicked, this, [this] { widgets::ErrorReporter::guard([this] { B_SairClick(); }); });

    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(Qt::Key_Escape);
    PopupMenu3->addAction(Sair1);
    addAction(Sair1); // the shortcut works wherever the focus is in the dialog
    connect(Sair1, &QAction::triggered, this, [this] { widgets::ErrorReporter::guard([this] { Sair1Click(); }); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu3->popup(mapToGlobal(pos)); });

    new KeyPreview(this, [this](QKeyEvent& key) { return FormKeyPress(key); });

    // A virtual call in a constructor stops at this class, so only the texts set here appear. A
    // derived dialog has to set its own.
    retranslateUi();
    // FormCreate: let the pending window messages through before the derived dialog goes on
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TF_Single_Form5::~TF_Single_Form5() = default;

void TF_Single_Form5::retranslateUi()
{
    TF_Global_Form5::retranslateUi();
    B_Sair->setText(tr("&Sair"));
    Sair1->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
}

void TF_Single_Form5::reject() { Sair1Click(); }

void TF_Single_Form5::B_SairClick() { close(); }

// click() does nothing on a disabled button, so disabling B_Sair also stops Esc and reject().
void TF_Single_Form5::Sair1Click() { B_Sair->click(); }

bool TF_Single_Form5::FormKeyPress(QKeyEvent& key)
{
    if (!isEnterKey(key))
        return false;
    return handleEnterKey(QApplication::focusWidget(), MultiLineEnter::NewLine, [this] { focusNextChild(); });
}

void TF_Single_Form5::closeEvent(QCloseEvent* event) { event->accept(); }

void TF_Single_Form5::showEvent(QShowEvent* event)
{
    TF_Global_Form5::showEvent(event);
    // FormShow runs after the base has fixed the size and centred the dialog, once for each show
    // the program makes.
    if (!event->spontaneous())
        widgets::ErrorReporter::guard([this] { FormShow(); });
}

} // namespace framework
