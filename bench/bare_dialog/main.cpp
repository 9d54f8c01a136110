// The baseline of the host's start-up: a bare Qt program that shows a dialog with a toolbar, a
// combo box, a date box and a grid of twenty rows, and closes it once drawn, writing the moment on
// standard error ("shown-at-ns N", the system clock in nanoseconds), as tavro-host does with
// --quit-when-shown.

#include "QuitWhenShown.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QuitWhenShown probe;
    app.installEventFilter(&probe);

    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Lotes Rastreados"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* tools = new QHBoxLayout;
    for (const char* caption : {"&Novo", "&Altera", "&Exclui", "&Localiza", "&Filtro", "&Imprime", "&Sair"}) {
        auto* b = new QToolButton(&dialog);
        b->setText(QString::fromUtf8(caption));
        tools->addWidget(b);
    }
    tools->addWidget(new QComboBox(&dialog));
    tools->addWidget(new QDateEdit(QDate::currentDate(), &dialog));
    layout->addLayout(tools);
    auto* grid = new QTableWidget(20, 12, &dialog);
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 12; ++c)
            grid->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1.%2").arg(r).arg(c)));
    layout->addWidget(grid);
    dialog.resize(1000, 600);
    return dialog.exec() == QDialog::Accepted ? 0 : 0;
}
