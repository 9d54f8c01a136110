#pragma once
// Beside the DIA register: the permit's heads by sex and age bracket against the DIAs read in the
// same brackets, each bracket coloured as the count beside the footer is, and the DIAs that fall in
// no bracket, which the clerk has to look at. The figures are the database's (conferencia::daGta).

#include "ConferenciaDia.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QLabel;
class QListWidget;
class QTableWidget;

namespace db {
class Query;
} // namespace db

namespace lots {

class ConferenciaPanel : public QWidget {
    Q_OBJECT
public:
    ConferenciaPanel(db::Query* consulta, QWidget* parent);

    // One bracket of the permit's model.
    struct Faixa {
        int faixa = 0;
        QString descricao;
        int cabecasMacho = 0, diasMacho = 0, cabecasFemea = 0, diasFemea = 0;
    };

    // Reads the figures of the permit again; a failure of the database empties the panel and says so.
    void atualiza(qint64 idGta);
    void limpa();

    const QList<Faixa>& faixas() const { return m_faixas; }
    // The DIAs in no bracket, each as "number (reason)".
    QStringList semFaixa() const;
    // The numbers of those DIAs.
    const QStringList& numerosSemFaixa() const { return m_numerosSemFaixa; }
    conferencia::Situacao situacaoMacho(int linha) const;
    conferencia::Situacao situacaoFemea(int linha) const;

    QTableWidget* const tblConferencia;
    QLabel* const lblSemFaixa;
    QListWidget* const lstSemFaixa;

signals:
    // The current DIA of the list changed: the register shows it.
    void diaMostrado(const QString& numero);
    // The user chose a DIA of the list (a double click): the register shows it and takes the focus.
    void diaEscolhido(const QString& numero);

private:
    db::Query* const m_consulta;
    QList<Faixa> m_faixas;
    QStringList m_numerosSemFaixa;
};

} // namespace lots
