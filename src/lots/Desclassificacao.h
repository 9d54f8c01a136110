#pragma once
// The disqualification on the GTA screen: the checks that refuse it, the reason chooser, and the
// disqualification of the permit's lot and its undoing, which record and remove the reasons in one
// transaction together with the permit's flag, date and user. The DIA and the lot exclude each
// other: a lot is not disqualified while a DIA of the permit has reasons, nor a DIA while the lot
// has them.

#include <QObject>
#include <QStringList>

#include <functional>

#include <optional>

namespace db {
class Query;
}

namespace lots {

class HistoricoAnomalia;
class TF_LotesRastreadosD7Detalhe;

class Desclassificacao : public QObject {
    Q_OBJECT
public:
    explicit Desclassificacao(TF_LotesRastreadosD7Detalhe* tela);
    ~Desclassificacao() override;

    HistoricoAnomalia* const blocos;

    // Each shows its refusal (error, OK) and answers false.
    // The company registers a GTA per lot and the permit has no lot yet.
    bool ValidaSequenciaLote();
    // The permit's lot has reasons.
    bool ValidaGtaNaoDesclassificada();
    // A DIA of the permit has reasons.
    bool ValidaDiaNaoDesclassificado();

    // b_Desclassifica: disqualifies the lot when it is not, undoes it when it is.
    void b_DesclassificaClick();

    // The user asks the "Desclassificado" box of the current DIA row for pedido (1 ticked, 0 clear).
    // The box is not changed by the grid: it changes here, written in one transaction with the
    // reasons it stands for, or stays as it was. True: the change is taken over.
    bool DTVDiaColumn2PropertiesChange(const QVariant& pedido);
    // Chooses reasons and records them for the current DIA, or for every ticked DIA, each with its
    // box, in one transaction.
    void DTVDiaColumn3PropertiesButtonClick();

    // The reasons offered for the lot: the active ones of the pen stage it does not have yet.
    static QString motivosLote(qint64 idGta);
    // The reasons offered for a DIA: the active ones of the pen stage it does not have yet.
    static QString motivosDia(qint64 idDia);
    // The multiple-selection search over the reasons; the chosen codes, none when cancelled.
    std::optional<QStringList> escolheMotivos(const QString& sql);

private:
    void desclassificaLote(qint64 idRecebimento, qint64 idGta);
    void classificaLote(qint64 idRecebimento, qint64 idGta);
    // Runs the work in the transaction of the disqualification; on failure the transaction is
    // rolled back, the permit row gets back the values it had and the error goes on.
    void naTransacao(const std::function<void()>& work);
    // Whether the slaughter of a lot holding cattle of the receipt has begun.
    bool temCarcacasPesadas(qint64 idRecebimento);
    db::Query& gta() const;
    db::Query& dia() const;
    void editaDia();

    TF_LotesRastreadosD7Detalhe* const m_tela;
};

} // namespace lots
