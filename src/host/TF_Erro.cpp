/*
 * Turns an exception into what the user sees. Translate rethrows it to learn its type, drops
 * silent aborts, sends accounting errors to a branch of their own, and for the rest finds the
 * user's wording: the database layer's sentence if there is one, else the answer of a database
 * function. showMessage puts that text in the memo and runs the dialog, while sMensagemTecnica
 * keeps the raw text for the copy command. If the translating query fails, a plain message box
 * takes the dialog's place.
 */
#include "TF_Erro.h"

#include "ErrorArtwork.h"
#include "Globals.h"
#include "db/Abort.h"
#include "db/ConnectionProxy.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "widgets/MessageService.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>

namespace host {

namespace {

const QColor navy(0, 0, 128);

// One factory serves every TF_Erro. It is a function-local static, built at first use, so it can
// be set at any point of start-up; until then it is empty and tests false.
AccountingInconsistencyDialogFactory& inconsistencyFactory()
{
    static AccountingInconsistencyDialogFactory factory;
    return factory;
}

// The placeholder is bound under the name "1" in Translate, and the answer is read from the column
// alias mensagem, so these names must change together.
constexpr char TranslateSql[] = "select tavro.pkg_erro.mensagem_erro(:1) mensagem from dual";
// The host's blocks, each on one line as the host writes them.
constexpr char GravaInconsistenciaSql[] = "BEGIN"
                                          "  TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"
                                          "END;";
constexpr char ZeraInconsistenciaSql[] = "BEGIN"
                                         "  TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
                                         "  DELETE TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO;"
                                         "END;";

void executeBlock(const char* sql)
{
    db::Query q(&Database1());
    q.setSql(QString::fromUtf8(sql));
    q.execute();
}

} // namespace

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_Erro"));
    // All positions below are absolute within 479 by 208, and the background is drawn to the same
    // size, so a new size means moving the controls as well.
    setFixedSize(479, 208);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 479, 208);
    Image1->setPixmap(ErrorArtwork::background(QSize(479, 208)));

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(87, 14, 53, 57);
    Image2->setPixmap(ErrorArtwork::icon(QSize(53, 57)));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(87, 76, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // The custom policy replaces the memo's standard menu with PopupMenu1, opened by the handler
    // connected below.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    QPalette memoPal = Memo1->palette();
    memoPal.setColor(QPalette::Text, navy);
    memoPal.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(memoPal);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(292, 172, 100, 26);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    QFont bold = SpeedButton1->font();
    bold.setBold(true);
    SpeedButton1->setFont(bold);
    QPalette buttonPal = SpeedButton1->palette();
    buttonPal.setColor(QPalette::ButtonText, navy);
    SpeedButton1->setPalette(buttonPal);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The actions start without text; retranslateUi fills them at the end of the constructor and
    // again at each language change.
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QString());
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QString());
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    // Qt treats the main Return key and the keypad's Enter as different keys, so both are listed.
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // the shortcut works on the dialog, not only while the menu is open
    addAction(Fechar1);

    connect(SpeedButton1, &QToolButton::clicked, this, &TF_Erro::SpeedButton1Click);
    connect(Fechar1, &QAction::triggered, this, &TF_Erro::SpeedButton1Click);
    connect(Copiarinformaestcnicas1, &QAction::triggered, this, &TF_Erro::Copiarinformaestcnicas1Click);
    // The memo is a scroll area, which reports the position in viewport coordinates; mapping from
    // the viewport puts the menu under the pointer.
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(Memo1->viewport()->mapToGlobal(pos)); });

    retranslateUi();
}

TF_Erro::~TF_Erro() = default;

void TF_Erro::setInconsistencyDialogFactory(AccountingInconsistencyDialogFactory factory)
{
    inconsistencyFactory() = std::move(factory);
}

void TF_Erro::retranslateUi()
{
    setWindowTitle(tr("Mensagem"));
    SpeedButton1->setText(tr("&OK"));
    Copiarinformaestcnicas1->setText(tr("Copiar informações técnicas"));
    Fechar1->setText(tr("Fechar"));
}

void TF_Erro::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TF_Erro::Translate(std::exception_ptr error)
{
    if (!error)
        return;
    QString message;
    QString known; // the database layer's own sentence for a failure it recognised
    try {
        // Rethrowing gives access to the type behind the pointer. The first matching handler wins,
        // so the specific types stand before std::exception.
        std::rethrow_exception(error);
    } catch (const db::Abort&) {
        return;
    } catch (const db::DbError& e) {
        message = e.message();
        known = e.userMessage();
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        // not an error of the module's kind: nothing for the database to translate
        widgets::MessageService::error(nullptr, tr("Erro desconhecido."));
        return;
    }

    // Tested before anything is stored or shown, so an accounting error takes its branch even when
    // known holds a sentence, and sMensagemTecnica keeps its former value.
    if (message.contains(QLatin1String("CTB_ONLINE"), Qt::CaseSensitive)) {
        runAccountingBranch();
        return;
    }

    sMensagemTecnica = message;
    QString translated;
    // A locked, full or lost database would not answer the translation routine either; the layer
    // has said it in the user's language already.
    if (!known.isEmpty()) {
        showMessage(known);
        return;
    }
    try {
        db::Query q(&Database1());
        q.setSql(QString::fromUtf8(TranslateSql));
        // The message is bound as a parameter, so quotes inside it need no escaping.
        q.params().setText(QStringLiteral("1"), message);
        q.open();
        translated = q.fieldByName(QStringLiteral("mensagem"))->asString();
    } catch (const std::exception&) {
        // The database cannot say it in the user's words (the connection may be gone): the user
        // still learns that the operation failed, from the raw text.
        widgets::MessageService::error(nullptr, message);
        return;
    }
    showMessage(translated);
}

void TF_Erro::showMessage(const QString& text)
{
    // Set ahead of the visibility test, so the new text appears on both paths. When the dialog is
    // already up, this call returns at once and the first exec goes on waiting.
    Memo1->setPlainText(text);
    // An error raised while the dialog is up (by a timer of a screen below it) takes over the
    // dialog already shown rather than opening it a second time.
    if (isVisible())
        return;
    centreOnScreen();
    exec();
}

// Records the inconsistencies, shows them if there are any, then clears them. An error from the
// middle step is held back until the clearing has run.
void TF_Erro::runAccountingBranch()
{
    executeBlock(GravaInconsistenciaSql);
    std::exception_ptr failure;
    try {
        if (const AccountingInconsistencyDialogFactory& make = inconsistencyFactory()) {
            std::unique_ptr<AccountingInconsistencyDialog> dialog = make();
            db::Query& q = dialog->inconsistencies();
            // Closing first makes open run the query afresh, so the list includes what was
            // recorded just above.
            q.close();
            q.open();
            if (q.recordCount() > 0)
                dialog->showModal();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Runs even if the list failed. Should this block throw as well, its error leaves in place of
    // the one held in failure.
    executeBlock(ZeraInconsistenciaSql);
    if (failure)
        std::rethrow_exception(failure);
}

void TF_Erro::centreOnScreen()
{
    // move takes the top-left corner, so half the dialog is subtracted from the centre. With an
    // available area of 1920 by 1040 at the origin, (959, 519) minus (239, 103) gives (720, 416).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Ends the exec begun in showMessage; the OK button and the Fechar action both come here.
void TF_Erro::SpeedButton1Click() { done(QDialog::Accepted); }

void TF_Erro::Copiarinformaestcnicas1Click()
{
    // The first part is read from the memo, so it is the text now on display, and sMensagemTecnica
    // belongs to that same error.
    const QString text = QStringLiteral("****** Mensagem Exibida ******\n") + Memo1->toPlainText()
                         + QStringLiteral("\n\n****** Mensagem Técnica ******\n") + sMensagemTecnica
                         + QLatin1Char('\n');
    QGuiApplication::clipboard()->setText(text);
}

} // namespace host
