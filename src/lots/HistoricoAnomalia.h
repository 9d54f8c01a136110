#pragma once
// The four blocks that record and remove the disqualification reasons of a permit's lot and of
// single DIAs in the history tables. Each block is a few set-based statements run in order, so a
// lot of any size costs the same handful of statements. The reasons come from the selection list:
// key 10 for a lot, key 11 for DIAs; each reason is recorded with the classification result that
// the slaughter destination of the receipt's purchase order attaches to it, "EX" when it has none.
//
// None commits by itself: each runs in the caller's transaction, so that the reasons are written
// with the flag of the permit or of the DIAs they explain, or not at all.

#include <QObject>

namespace db {
class Connection;
class Query;
} // namespace db

namespace lots {

class HistoricoAnomalia : public QObject {
    Q_OBJECT
public:
    HistoricoAnomalia(db::Connection* database, QObject* parent);
    ~HistoricoAnomalia() override;

    // The lot block: the reasons of key 10 against the permit and against every slaughter
    // registration of the lots that hold cattle of the receipt (those of other receipts in the same
    // lots included), a registration that already has a reason keeping its row.
    db::Query* const Q_Insere_Anomalia;
    // The undo of the lot block: the permit's reasons off those registrations, then off the permit.
    db::Query* const Q_Apaga_Anomalia;
    // The DIA block: the reasons of key 11 against the DIA and its slaughter registrations.
    db::Query* const Q_InseriAnomaliaDIA;
    // The undo of the DIA block: the DIA's reasons, and on its registrations the reasons that its
    // disqualification wrote there, never one that a lot disqualification holds.
    db::Query* const Q_ApagaAnomaliaDIA;

    void insereAnomaliaLote(qint64 idRecebimentoGado, qint64 idGta);
    void apagaAnomaliaLote(qint64 idRecebimentoGado, qint64 idGta);
    void insereAnomaliaDia(qint64 idRecebimentoGado, qint64 idDia);
    void apagaAnomaliaDia(qint64 idDia);
};

} // namespace lots
