#pragma once
// A small browse screen and a detail screen on the development database, as the module's own
// screens derive them from the bases: the reasons of disqualification (TAVRO_PEC.
// MOTIVO_DESCLASSIFICACAO) listed in a grid and edited one at a time. Each handler the tests watch
// counts its calls; the helpers seed the rows, set the user's permissions and drive modal screens.
// Errors and message boxes are caught with the test kit (ErrorCapture, MessageAnswers).

#include "ErrorCapture.h"
#include "MessageAnswers.h"
#include "ModalDriver.h"
#include "TestDb.h"

#include "framework/TF_DetailGrid5.h"
#include "framework/TF_EntryGrid5.h"

#include "db/Connection.h"
#include "db/ConnectionProxy.h"
#include "db/DbError.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBMemo.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace fixtures {

inline const QStringList kMotivos = {
    QStringLiteral("select M.SIGLA, M.CODIGO, M.DESCRICAO"),
    QStringLiteral("  from TAVRO_PEC.MOTIVO_DESCLASSIFICACAO M"),
    QStringLiteral("/* Clausula WHERE */"),
    QStringLiteral(" where M.ATIVO = 1"),
    QStringLiteral("/* Clausula ORDER BY */"),
    QStringLiteral(" order by M.SIGLA"),
};

// The rows every test starts from: four active reasons, FEB used by a slaughter destination (so
// that deleting it fails), one inactive reason that the list never shows, and company 1.
inline void seed(db::Connection& c)
{
    c.execute(QStringLiteral("INSERT INTO TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Teste')"));
    const QString ins = QStringLiteral("INSERT INTO TAVRO_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA, CODIGO, DESCRICAO, ATIVO)"
                                       " VALUES (:SIGLA, :CODIGO, :DESCRICAO, :ATIVO)");
    const struct {
        const char* sigla;
        int codigo;
        const char* descricao;
        int ativo;
    } rows[] = {{"FEB", 1, "Febre", 1}, {"ANO", 4, "Anomalia", 1}, {"DEF", 3, "Defeito", 1},
                {"LES", 2, "Lesão", 1}, {"OLD", 9, "Antigo", 0}};
    for (const auto& r : rows)
        c.execute(ins, db::Params()
                           .setText("SIGLA", QString::fromUtf8(r.sigla))
                           .setInteger("CODIGO", r.codigo)
                           .setText("DESCRICAO", QString::fromUtf8(r.descricao))
                           .setInteger("ATIVO", r.ativo));
    c.execute(QStringLiteral("INSERT INTO TAVRO_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, DESCRICAO) VALUES (1, 'Abate')"));
    c.execute(QStringLiteral("INSERT INTO TAVRO_PEC.DESTINO_ABATE_MOTIVO (ID_DESTINO_ABATE, MOTIVO_DESCLASSIFICACAO)"
                             " VALUES (1, 'FEB')"));
}

// The session user's permissions for company 1 (true: not allowed).
inline void setPermissions(db::Connection& c, bool noInsert, bool noUpdate, bool noDelete)
{
    const QString user = c.query(QStringLiteral("select USER U from dual")).value(0, QStringLiteral("U")).toString();
    c.execute(QStringLiteral("DELETE TAVRO.USUARIO_PERMISSAO WHERE USUARIO = :U"), db::Params().setText("U", user));
    c.execute(QStringLiteral("INSERT INTO TAVRO.USUARIO_PERMISSAO (USUARIO, CODIGO_EMPRESA, NO_INSERT, NO_UPDATE,"
                             " NO_DELETE) VALUES (:U, 1, :I, :A, :D)"),
              db::Params().setText("U", user).setInteger("I", noInsert).setInteger("A", noUpdate).setInteger("D", noDelete));
}

inline QStringList siglas(db::Connection& c)
{
    QStringList out;
    const db::ResultSet r = c.query(QStringLiteral("select SIGLA from TAVRO_PEC.MOTIVO_DESCLASSIFICACAO order by SIGLA"));
    for (const auto& row : r.rows)
        out << row.first().toString();
    return out;
}

// The connection the screens run on: the test's, counting the transactions begun on it.
class CountingConnection : public db::ConnectionProxy {
public:
    explicit CountingConnection(db::Connection& target) { attach(&target); }
    void startTransaction() override
    {
        ++started;
        db::ConnectionProxy::startTransaction();
    }
    int started = 0;
};

inline void setUpdateStatements(db::UpdateSql* u)
{
    u->setInsertSql({QStringLiteral("INSERT INTO TAVRO_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA, CODIGO, DESCRICAO)"),
                     QStringLiteral("VALUES (:SIGLA, :CODIGO, :DESCRICAO)")});
    u->setModifySql({QStringLiteral("UPDATE TAVRO_PEC.MOTIVO_DESCLASSIFICACAO"),
                     QStringLiteral("   SET SIGLA = :SIGLA, CODIGO = :CODIGO, DESCRICAO = :DESCRICAO"),
                     QStringLiteral(" WHERE SIGLA = :OLD_SIGLA")});
    u->setDeleteSql({QStringLiteral("DELETE TAVRO_PEC.MOTIVO_DESCLASSIFICACAO"),
                     QStringLiteral(" WHERE SIGLA = :OLD_SIGLA")});
}

inline QList<widgets::GridColumn> motivoColumns()
{
    return {widgets::GridColumn::text(QStringLiteral("SIGLA"), QStringLiteral("Sigla"), 60),
            widgets::GridColumn::text(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60),
            widgets::GridColumn::text(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 220)};
}

// The list of reasons: a grid and an edit of the description over MainTable.
class TestBrowse : public framework::TF_EntryGrid5 {
public:
    enum class Sort { Plain, GridLibrary };

    TestBrowse(db::Connection* c, Sort sort = Sort::Plain) : framework::TF_EntryGrid5(c)
    {
        setWindowTitle(QStringLiteral("Motivos de Desclassificação"));
        MainTable->setSql(kMotivos);
        setUpdateStatements(UPD_MainTable);

        auto* layout = new QVBoxLayout(clientArea());
        grid = new widgets::DBGrid(clientArea());
        grid->setObjectName(QStringLiteral("GridMotivos"));
        grid->setDataSource(DS_MainTable);
        grid->setColumns(motivoColumns());
        layout->addWidget(grid);
        auto* row = new QHBoxLayout;
        descricao = new widgets::DBEdit(DS_MainTable, QStringLiteral("DESCRICAO"), clientArea());
        descricao->setObjectName(QStringLiteral("EditDescricao"));
        memo = new widgets::DBMemo(clientArea());
        memo->setObjectName(QStringLiteral("MemoObs"));
        memo->setFixedHeight(40);
        other = new QLineEdit(clientArea());
        other->setObjectName(QStringLiteral("EditOutro"));
        row->addWidget(descricao);
        row->addWidget(memo);
        row->addWidget(other);
        layout->addLayout(row);
        QObject::connect(descricao, &widgets::DBEdit::exited, this, [this] { ++exits; });
        QObject::connect(grid, &widgets::DBGrid::titleClicked, this, [this, sort](int column) {
            if (sort == Sort::Plain)
                CliqueTitulo(grid, column);
            else
                CliqueTituloCxGrid(grid, column);
        });
    }

    widgets::DBGrid* grid;
    widgets::DBEdit* descricao;
    widgets::DBMemo* memo;
    QLineEdit* other;
    int novo = 0, altera = 0, exclui = 0, exits = 0;

protected:
    void B_NovoClick() override { ++novo; }
    void B_AlteraClick() override { ++altera; }
    void B_ExcluiClick() override { ++exclui; }
};

// A derived kind of toolbar button: the read-only mode leaves it alone.
class OwnButton : public framework::ToolBarButton {
public:
    using framework::ToolBarButton::ToolBarButton;
};

// The detail of one reason, with a child grid of the other reasons, an extra button of its own
// (disabled until the screen wants it) and a button of a derived kind.
class TestDetail : public framework::TF_DetailGrid5 {
public:
    TestDetail(db::Connection* c, widgets::DataSource* source) : framework::TF_DetailGrid5(c)
    {
        setWindowTitle(QStringLiteral("Motivo de Desclassificação"));
        auto* layout = new QVBoxLayout(clientArea());
        sigla = new widgets::DBEdit(source, QStringLiteral("SIGLA"), clientArea());
        sigla->setObjectName(QStringLiteral("DBEditSIGLA"));
        descricao = new widgets::DBEdit(source, QStringLiteral("DESCRICAO"), clientArea());
        descricao->setObjectName(QStringLiteral("DBEditDESCRICAO"));
        memo = new widgets::DBMemo(clientArea());
        memo->setObjectName(QStringLiteral("MemoObs"));
        memo->setFixedHeight(40);
        children = new widgets::DBGrid(clientArea());
        children->setObjectName(QStringLiteral("GridFilhos"));
        layout->addWidget(sigla);
        layout->addWidget(descricao);
        layout->addWidget(memo);
        layout->addWidget(children);
        FirstTabField = sigla;
        attachChildGridMenu(children);
        QObject::connect(Adiciona1, &QAction::triggered, this, [this] { ++adiciona; });
        QObject::connect(descricao, &widgets::DBEdit::exited, this, [this] {
            ++exits;
            if (db::Field* f = descricao->field())
                valueAtExit = f->value();
        });

        extra = Panel_ToolBar()->addButton(QStringLiteral("b_Extra"), framework::Glyph::Pesquisa);
        extra->setText(QStringLiteral("E&xtra"));
        extra->setEnabled(false);
        own = new OwnButton(QStringLiteral("b_Proprio"), framework::Glyph::Filtro);
        own->setText(QStringLiteral("&Próprio"));
        Panel_ToolBar()->addWidget(own);
        resize(430, 300);
    }

    widgets::DBEdit* sigla;
    widgets::DBEdit* descricao;
    widgets::DBMemo* memo;
    widgets::DBGrid* children;
    framework::ToolBarButton* extra;
    OwnButton* own;
    int shows = 0, adiciona = 0, exits = 0;
    QVariant valueAtExit;

protected:
    void FormShow() override
    {
        framework::TF_DetailGrid5::FormShow();
        ++shows;
    }
};

// Runs action once dialog is on the screen, inside its modal loop. A dialog the action leaves open
// is closed a few seconds later and the test fails, so that no test hangs on a modal screen.
inline void whenShown(QWidget* dialog, std::function<void()> action)
{
    using testkit::ModalDriver;
    ModalDriver::start(ModalDriver::window(dialog), [action](QWidget*) { action(); },
                       {.leftOpen = ModalDriver::LeftOpen::FailLater})
        ->setParent(dialog);
}

} // namespace fixtures
