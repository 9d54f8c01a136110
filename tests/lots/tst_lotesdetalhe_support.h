#pragma once
// The GTA screen as the module runs it: the session of the test kit with the printing hooks and the
// shared search dialogs, on a fresh development database holding a small plant whose every row the
// tests know; the lot list opened on the day after the server's today; message boxes answered by
// the test; and the driving of modal windows from inside their own loops.

#include "ErrorCapture.h"
#include "MessageAnswers.h"
#include "ModalDriver.h"
#include "ModuleSession.h"
#include "Pictures.h"

#include "db/Connection.h"
#include "db/Field.h"
#include "db/Query.h"
#include "lots/TF_LotesRastreadosD7.h"
#include "lots/TF_LotesRastreadosD7Detalhe.h"
#include "printing/PrintingHooks.h"
#include "search/SharedSearchDialogs.h"
#include "widgets/MessageService.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace detalhetest {

// Ids of the plant.
constexpr qint64 kOrdem = 100;         // order of company 1 with two receipts and one lot
constexpr qint64 kRecebimento = 1000;  // 20 heads, lot 1 (sequence 1) on the slaughter date
constexpr qint64 kSemCabecas = 1001;   // same order, no head received
constexpr qint64 kOrdemDoisLotes = 200;
constexpr qint64 kDoisLotes = 2000;    // 30 heads in lots 2 and 3 (sequences 2 and 3)
constexpr qint64 kOrdemNova = 300;
constexpr qint64 kSemGta = 3000;       // 12 heads, lot 4 (sequence 4), no GTA yet
constexpr qint64 kLote1 = 1, kLote2 = 2, kLote3 = 3, kLote4 = 4;
constexpr qint64 kGta = 900001;        // on receipt 1000: JUL/2006, no lot
constexpr qint64 kGta1995 = 900002;    // on receipt 2000: JAN/1995, bracket 5 filled, no lot
constexpr qint64 kNotaBoa = 5001;      // invoice of order 100 with a farm in a city (id 51)
constexpr qint64 kNotaSemCidade = 5002; // invoice of order 100 whose farm has no postal code (id 52)
constexpr qint64 kNotaOutraOrdem = 6001; // invoice of order 200 (id 61)

class Plant : public ModuleSession {
public:
    Plant()
    {
        printing::registerPrintingHooks();
        search::createSharedSearchDialogs(&dataModule.Database1());
        today = serverToday();
        fill();
    }
    ~Plant() { search::releaseSharedSearchDialogs(); }

    // The list opens on the day after the server's today.
    QDate abate() const { return today.addDays(1); }
    static QDateTime at(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

    void exec(const QString& sql, const db::Params& p = {}) { db().execute(sql, p); }
    // A column of the permit as stored.
    QVariant gtaColumn(qint64 idGta, const char* column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM TAVRO_PEC.GTA WHERE ID_GTA = :G").arg(QString::fromLatin1(column)),
                      db::Params().setInteger("G", idGta));
    }
    void setGta(qint64 idGta, const char* column, const QVariant& v)
    {
        exec(QStringLiteral("UPDATE TAVRO_PEC.GTA SET %1 = :V WHERE ID_GTA = :G").arg(QString::fromLatin1(column)),
             db::Params().setValue("V", v).setInteger("G", idGta));
    }
    void setGtaPorLote(bool on)
    {
        exec(QStringLiteral("UPDATE TAVRO_PEC.PARAMETROS SET CADASTRAR_GTA_LOTE_ABATE = :P WHERE CODIGO_EMPRESA = 1"),
             db::Params().setInteger("P", on ? 1 : 0));
    }

    QDate today;

private:
    void fill()
    {
        const QStringList rows = {
            "INSERT INTO TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Teste')",
            "INSERT INTO TAVRO_PEC.PARAMETROS (CODIGO_EMPRESA, PERMITE_ALTERAR_DIA, CADASTRAR_GTA_LOTE_ABATE) VALUES (1, 0, 0)",
            "INSERT INTO TAVRO_MAT.ESTADO (UF, NOME) VALUES ('MT', 'Mato Grosso')",
            "INSERT INTO TAVRO_MAT.ESTADO (UF, NOME) VALUES ('GO', 'Goiás')",
            "INSERT INTO TAVRO_MAT.ESTADO (UF, NOME) VALUES ('SP', 'São Paulo')",
            "INSERT INTO TAVRO_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (1, 'Cuiabá', 'MT')",
            "INSERT INTO TAVRO_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (2, 'Rio Verde', 'GO')",
            "INSERT INTO TAVRO_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('78000000', 1)",
            "INSERT INTO TAVRO_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('75900000', 2)",
            "INSERT INTO TAVRO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, CEP) VALUES (1, 'Fazenda Boa Vista', '78000000')",
            "INSERT INTO TAVRO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, CEP) VALUES (2, 'Fazenda Santa Rita', '75900000')",
            "INSERT INTO TAVRO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, CEP) VALUES (3, 'Fazenda Sem CEP', NULL)",
            "INSERT INTO TAVRO_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (1, 'João Pecuarista')",
            "INSERT INTO TAVRO_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (2, 'Maria Criadora')",
            "INSERT INTO TAVRO_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (3, 'José Vendedor')",
            "INSERT INTO TAVRO_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Bovinos')",
            "INSERT INTO TAVRO_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, DESCRICAO) VALUES (1, 'Mercado interno')",
            "INSERT INTO TAVRO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, ID_PROPRIEDADE_RURAL,"
            " ID_ENTIDADE_PROPRIETARIO, ID_DESTINO_ABATE, ID_LINHA_PRODUCAO) VALUES (100, 1, 1, 1, 1, 1)",
            "INSERT INTO TAVRO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, ID_PROPRIEDADE_RURAL,"
            " ID_ENTIDADE_PROPRIETARIO, ID_DESTINO_ABATE, ID_LINHA_PRODUCAO) VALUES (200, 1, 2, 2, 1, 1)",
            "INSERT INTO TAVRO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, ID_PROPRIEDADE_RURAL,"
            " ID_ENTIDADE_PROPRIETARIO, ID_DESTINO_ABATE, ID_LINHA_PRODUCAO) VALUES (300, 1, 1, 3, 1, 1)",
            "INSERT INTO TAVRO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, ID_ENTIDADE_PROPRIETARIO,"
            " ID_PROPRIEDADE_RURAL, DATA_EMISSAO) VALUES (1000, 100, 1, 1, :RECEBIDO)",
            "INSERT INTO TAVRO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, ID_ENTIDADE_PROPRIETARIO,"
            " ID_PROPRIEDADE_RURAL, DATA_EMISSAO) VALUES (1001, 100, 1, 1, :RECEBIDO)",
            "INSERT INTO TAVRO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, ID_ENTIDADE_PROPRIETARIO,"
            " ID_PROPRIEDADE_RURAL, DATA_EMISSAO) VALUES (2000, 200, 2, 2, :RECEBIDO)",
            "INSERT INTO TAVRO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, ID_ENTIDADE_PROPRIETARIO,"
            " ID_PROPRIEDADE_RURAL, DATA_EMISSAO) VALUES (3000, 300, 3, 1, :RECEBIDO)",
            "INSERT INTO TAVRO_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, QUANTIDADE) VALUES (10, 1000, 20)",
            "INSERT INTO TAVRO_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, QUANTIDADE) VALUES (20, 2000, 30)",
            "INSERT INTO TAVRO_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, QUANTIDADE) VALUES (30, 3000, 12)",
            "INSERT INTO TAVRO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, SEQUENCIA, DATA, ID_DESTINO_ABATE) VALUES (1, 100, 1, :ABATE, 1)",
            "INSERT INTO TAVRO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, SEQUENCIA, DATA, ID_DESTINO_ABATE) VALUES (2, 200, 2, :ABATE, 1)",
            "INSERT INTO TAVRO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, SEQUENCIA, DATA, ID_DESTINO_ABATE) VALUES (3, 200, 3, :ABATE, 1)",
            "INSERT INTO TAVRO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, SEQUENCIA, DATA, ID_DESTINO_ABATE) VALUES (4, 300, 4, :ABATE, 1)",
            "INSERT INTO TAVRO_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, ID_ITEM_RECEBIMENTO_GADO, CURRAL,"
            " QUANTIDADE, QUANTIDADE_EMERGENCIA, RASTREADO) VALUES (1, 1, 10, 1, 20, 0, 1)",
            "INSERT INTO TAVRO_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, ID_ITEM_RECEBIMENTO_GADO, CURRAL,"
            " QUANTIDADE, QUANTIDADE_EMERGENCIA, RASTREADO) VALUES (2, 2, 20, 2, 10, 0, 1)",
            "INSERT INTO TAVRO_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, ID_ITEM_RECEBIMENTO_GADO, CURRAL,"
            " QUANTIDADE, QUANTIDADE_EMERGENCIA, RASTREADO) VALUES (3, 3, 20, 3, 20, 2, 1)",
            "INSERT INTO TAVRO_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, ID_ITEM_RECEBIMENTO_GADO, CURRAL,"
            " QUANTIDADE, QUANTIDADE_EMERGENCIA, RASTREADO) VALUES (4, 4, 30, 4, 12, 0, 0)",
            "INSERT INTO TAVRO_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA_FISCAL_PRODUTOR,"
            " ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, ID_ENTIDADE) VALUES (51, 5001, 100, 2, 2)",
            "INSERT INTO TAVRO_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA_FISCAL_PRODUTOR,"
            " ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, ID_ENTIDADE) VALUES (52, 5002, 100, 3, 3)",
            "INSERT INTO TAVRO_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA_FISCAL_PRODUTOR,"
            " ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, ID_ENTIDADE) VALUES (61, 6001, 200, 1, 1)",
            "INSERT INTO TAVRO_PEC.ITEM_NOTA_FISCAL_PRODUTOR (ID_ITEM_NOTA_FISCAL_PRODUTOR, ID_NOTA_FISCAL_PRODUTOR, QUANTIDADE) VALUES (1, 51, 12)",
            "INSERT INTO TAVRO_PEC.ITEM_NOTA_FISCAL_PRODUTOR (ID_ITEM_NOTA_FISCAL_PRODUTOR, ID_NOTA_FISCAL_PRODUTOR, QUANTIDADE) VALUES (2, 51, 8)",
            "INSERT INTO TAVRO_PEC.ITEM_NOTA_FISCAL_PRODUTOR (ID_ITEM_NOTA_FISCAL_PRODUTOR, ID_NOTA_FISCAL_PRODUTOR, QUANTIDADE) VALUES (3, 52, 5)",
            // the permit of receipt 1000: 20 heads, JUL/2006
            "INSERT INTO TAVRO_PEC.GTA (ID_GTA, CODIGO_EMPRESA, ID_RECEBIMENTO_GADO, NUMERO_GTA, SERIE, UF, MODELO,"
            " DATA_EMISSAO, DATA_VALIDADE, VALOR_GTA, ESPECIE_ANIMAL, FAIXA1_M, FAIXA2_M, FAIXA3_M, FAIXA4_M, FAIXA5_M,"
            " FAIXA1_F, FAIXA2_F, FAIXA3_F, FAIXA4_F, FAIXA5_F, BRUCELOSE, TUBERCULOSE, AIE, OUTRO, VACINA_FEBRE_AFTOSA,"
            " VACINA_PESTE_SUINA, VACINA_MAREK, VACINA_BRUCELOSE, VACINA_OUTRA, DESCLASSIFICADO, FECHADO)"
            " VALUES (900001, 1, 1000, 123456, 'AB', 'MT', '072006', :EMITIDO, :VALIDADE, 35.5, 'B', 5, 5, 0, 0, 0,"
            " 10, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0)",
            // the permit of receipt 2000: 30 heads, JAN/1995 with 3 males and 2 females over 36 months
            "INSERT INTO TAVRO_PEC.GTA (ID_GTA, CODIGO_EMPRESA, ID_RECEBIMENTO_GADO, NUMERO_GTA, SERIE, UF, MODELO,"
            " DATA_EMISSAO, DATA_VALIDADE, VALOR_GTA, ESPECIE_ANIMAL, FAIXA1_M, FAIXA2_M, FAIXA3_M, FAIXA4_M, FAIXA5_M,"
            " FAIXA1_F, FAIXA2_F, FAIXA3_F, FAIXA4_F, FAIXA5_F, BRUCELOSE, TUBERCULOSE, AIE, OUTRO, VACINA_FEBRE_AFTOSA,"
            " VACINA_PESTE_SUINA, VACINA_MAREK, VACINA_BRUCELOSE, VACINA_OUTRA, DESCLASSIFICADO, FECHADO)"
            " VALUES (900002, 1, 2000, 654321, 'CD', 'GO', '011995', :EMITIDO, :VALIDADE, 0, 'L', 1, 2, 3, 4, 3,"
            " 5, 4, 3, 3, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
        };
        const db::Params dates = db::Params()
                                     .setDateTime("RECEBIDO", at(today.addDays(-2)))
                                     .setDateTime("EMITIDO", at(today.addDays(-3)))
                                     .setDateTime("VALIDADE", at(today.addDays(10)))
                                     .setDateTime("ABATE", at(abate()));
        for (const QString& sql : rows) {
            db::Params p;
            for (const db::Param& d : dates)
                if (sql.contains(QLatin1Char(':') + d.name))
                    p.setDateTime(d.name, d.value.toDateTime());
            exec(sql, p);
        }
    }
};

// Answers every message box (questions with the answer set, boxes with OK alone with OK) and keeps
// what was asked and what reached the error dialog.
class Answers : public MessageAnswers, public ErrorCapture {};

// The kit's driver as these screens need it: steps on the next modal window of type T; a window the
// steps leave open is rejected at once, every question on the way answered No (nothing is saved), and
// noted (leftOpen), unless the window may stay open.
template <class T>
class OnModal : public testkit::ModalDriver {
public:
    OnModal(std::function<void(T&)> steps, bool mayStayOpen = false)
        : testkit::ModalDriver(modal<T>(), on<T>(std::move(steps)),
                      {.leftOpen = mayStayOpen ? LeftOpen::Stay : LeftOpen::Reject, .answerNoOnClose = true})
    {
    }
};

// The lot list on the slaughter date, on the screen, and the way from it into the GTA screen.
struct ListScreen {
    ListScreen()
    {
        list.show();
        QApplication::processEvents();
    }
    lots::TF_LotesRastreadosD7Detalhe& detail() { return *list.F_LotesRastreadosD7Detalhe; }
    // Selects the permit, opens it with "&Altera" and runs steps in the GTA screen, made the active
    // window; true when they ran and left the screen closed.
    bool alter(qint64 idGta, const std::function<void(lots::TF_LotesRastreadosD7Detalhe&)>& steps)
    {
        auto* altera = list.findChild<QToolButton*>(QStringLiteral("B_Altera"));
        if (!list.MainTable->locate(QStringLiteral("ID_GTA"), idGta) || !altera->isEnabled())
            return false;
        OnModal<lots::TF_LotesRastreadosD7Detalhe> driver([&](lots::TF_LotesRastreadosD7Detalhe& d) {
            d.activateWindow();
            QApplication::setActiveWindow(&d);
            QApplication::processEvents();
            steps(d);
        });
        altera->click();
        return driver.ran() && !driver.leftOpen();
    }

    lots::TF_LotesRastreadosD7 list;
};

// Takes the focus out of an edit the way Tab does, so that its exit handler runs.
inline void leave(QWidget* w)
{
    w->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w, Qt::Key_Tab);
    QApplication::processEvents();
}

// Replaces what an edit shows with text typed key by key and leaves it.
inline void typeAndLeave(QWidget* w, const QString& text)
{
    w->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        line->selectAll();
        if (!line->text().isEmpty())
            QTest::keyClick(w, Qt::Key_Delete);
    }
    QTest::keyClicks(w, text);
    leave(w);
}

} // namespace detalhetest
