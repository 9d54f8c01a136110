#pragma once
// The one error dialog of the module: every exception that reaches an event handler of the
// module's screens comes here (ErrorReporter). The raw text goes to the host's database, which
// returns the message for the user; the dialog shows that message and keeps the raw text, which
// the user can copy for support. Errors of the host's accounting integration (marked
// "CTB_ONLINE") show the list of accounting inconsistencies instead. Silent aborts show nothing.

#include "AccountingInconsistencyDialog.h"

#include <QDialog>

#include <exception>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

namespace host {

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);
    ~TF_Erro() override;

    // Shows the error modally and returns when the user closes the dialog. When the database
    // cannot translate the message, a plain error box shows the raw text instead.
    void Translate(std::exception_ptr error);

    // How the accounting branch makes the inconsistency list; without one it still records and
    // clears the inconsistencies.
    static void setInconsistencyDialogFactory(AccountingInconsistencyDialogFactory factory);

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void runAccountingBranch();
    void centreOnScreen();
    void showMessage(const QString& text);

    QString sMensagemTecnica;

    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;
};

} // namespace host
