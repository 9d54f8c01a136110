/*
 * Shows one permit's heads and DIAs per bracket in a table, and the DIAs without a bracket in a
 * list beside it. atualiza runs the statement, gathers its rows into local lists and only then
 * replaces the kept figures and refills both widgets; limpa brings them back to empty. The colours
 * come from comparing the kept figures, so these must be in place before the cells are painted.
 * Moving through the list or activating an entry sends the DIA's number out as a signal.
 */
#include "ConferenciaPanel.h"

#include "db/DbError.h"
#include "db/Field.h"
#include "db/Query.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace lots {

namespace {

enum Coluna { ColFaixa, ColCabecasMacho, ColDiasMacho, ColCabecasFemea, ColDiasFemea, NumColunas };

// The item has no owner until setItem hands it to the table. The flags leave out editing.
QTableWidgetItem* celula(const QString& texto, Qt::Alignment alinhamento = Qt::AlignRight | Qt::AlignVCenter)
{
    auto* item = new QTableWidgetItem(texto);
    item->setTextAlignment(alinhamento);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// Meant for the DIA cells; the heads beside them stay plain. With 5 heads, 3 DIAs stay uncoloured,
// 5 turn green and 6 turn red on pink, the last two in bold.
void pinta(QTableWidgetItem* item, conferencia::Situacao s, bool vazia)
{
    // a bracket with neither heads nor DIAs agrees without telling anything: left plain
    if (vazia)
        return;
    switch (s) {
    case conferencia::Situacao::Menor:
        break;
    case conferencia::Situacao::Igual:
        item->setForeground(QColor(0x00, 0x64, 0x00));
        break;
    case conferencia::Situacao::Maior:
        item->setForeground(QColor(0xb0, 0x00, 0x00));
        item->setBackground(QColor(0xff, 0xd8, 0xd8));
        break;
    }
    QFont f = item->font();
    f.setBold(s != conferencia::Situacao::Menor);
    item->setFont(f);
}

} // namespace

// consulta is used but never deleted here. Its SQL is replaced, so it should serve no other
// statement.
ConferenciaPanel::ConferenciaPanel(db::Query* consulta, QWidget* parent)
    : QWidget(parent),
      tblConferencia(new QTableWidget(this)),
      lblSemFaixa(new QLabel(this)),
      lstSemFaixa(new QListWidget(this)),
      m_consulta(consulta)
{
    setObjectName(QStringLiteral("ConferenciaPanel"));
    m_consulta->setSql(conferencia::daGta());

    tblConferencia->setObjectName(QStringLiteral("tblConferencia"));
    tblConferencia->setColumnCount(NumColunas);
    tblConferencia->setHorizontalHeaderLabels({tr("Faixa etária"), tr("Machos GTA"), tr("Machos D.I.A."),
                                               tr("Fêmeas GTA"), tr("Fêmeas D.I.A.")});
    tblConferencia->setAccessibleName(tr("Cabeças da GTA e D.I.A.s por faixa"));
    tblConferencia->verticalHeader()->hide();
    tblConferencia->verticalHeader()->setDefaultSectionSize(tblConferencia->fontMetrics().height() + 4);
    tblConferencia->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tblConferencia->horizontalHeader()->setSectionResizeMode(ColFaixa, QHeaderView::Stretch);
    tblConferencia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblConferencia->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblConferencia->setSelectionMode(QAbstractItemView::SingleSelection);
    tblConferencia->setTabKeyNavigation(false);
    // nothing to select all of: the figures are only read
    tblConferencia->setCornerButtonEnabled(false);

    lblSemFaixa->setObjectName(QStringLiteral("lblSemFaixa"));
    lblSemFaixa->setBuddy(lstSemFaixa);
    lblSemFaixa->setWordWrap(true);
    lstSemFaixa->setObjectName(QStringLiteral("lstSemFaixa"));
    lstSemFaixa->setAccessibleName(tr("D.I.A.s sem faixa"));
    // Enter moves on through the screen as everywhere else: walking the list with the arrows shows
    // each DIA in the register, a double click takes the user there
    connect(lstSemFaixa, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // The current item is null when the list is emptied, which atualiza and limpa both do.
        if (item)
            emit diaMostrado(item->data(Qt::UserRole).toString());
    });
    connect(lstSemFaixa, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit diaEscolhido(item->data(Qt::UserRole).toString()); });

    auto* direita = new QVBoxLayout;
    direita->setContentsMargins(0, 0, 0, 0);
    direita->setSpacing(2);
    direita->addWidget(lblSemFaixa);
    direita->addWidget(lstSemFaixa, 1);
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 2, 0, 0);
    linha->setSpacing(6);
    linha->addWidget(tblConferencia, 3);
    linha->addLayout(direita, 2);
    // room for the header and five brackets
    setFixedHeight(tblConferencia->horizontalHeader()->sizeHint().height() +
                   6 * tblConferencia->verticalHeader()->defaultSectionSize() + 8);
    // Also gives the label its first text.
    limpa();
}

void ConferenciaPanel::limpa()
{
    m_faixas.clear();
    m_numerosSemFaixa.clear();
    tblConferencia->setRowCount(0);
    lstSemFaixa->clear();
    lblSemFaixa->setText(tr("D.I.A.s fora das faixas: nenhum"));
}

// A permit with no rows leaves the table empty and the label at "nenhum". Only database errors are
// caught; other exceptions pass to the caller, with the kept figures untouched if they come while
// reading.
void ConferenciaPanel::atualiza(qint64 idGta)
{
    QList<Faixa> faixas;
    QStringList numeros;
    QStringList textos;
    m_consulta->close();
    m_consulta->params().setInteger(QStringLiteral("GTA"), idGta);
    try {
        m_consulta->open();
        for (m_consulta->first(); !m_consulta->eof(); m_consulta->next()) {
            const db::Field* faixa = m_consulta->fieldByName(QStringLiteral("FAIXA"));
            const QString sexo = m_consulta->fieldByName(QStringLiteral("SEXO"))->asString();
            // A null FAIXA marks a DIA outside the brackets; such a row carries no bracket figures
            // and must not reach the grouping below.
            if (faixa->isNull()) {
                const QString numero = m_consulta->fieldByName(QStringLiteral("NUMERO_DIA"))->asString();
                numeros << numero;
                // Both values go in with one arg call, so a percent sign in the number is not
                // taken for a place marker.
                textos << tr("%1 (%2)").arg(
                    numero, conferencia::motivoSemFaixa(m_consulta->fieldByName(QStringLiteral("SEM_FAIXA"))->asString()));
                continue;
            }
            const int n = int(faixa->asInteger());
            // Each bracket comes as two rows, one per sex, next to each other because the
            // statement sorts by FAIXA. Rows 1 M, 1 F, 2 M, 2 F thus make two entries: the second
            // row finds the last entry already at 1 and fills its female half. Without that order
            // a bracket would appear twice.
            if (faixas.isEmpty() || faixas.last().faixa != n) {
                Faixa f;
                f.faixa = n;
                f.descricao = conferencia::descricaoFaixa(m_consulta->fieldByName(QStringLiteral("MODELO"))->asString(), n);
                faixas << f;
            }
            const int cabecas = int(m_consulta->fieldByName(QStringLiteral("CABECAS"))->asInteger());
            const int dias = int(m_consulta->fieldByName(QStringLiteral("DIAS"))->asInteger());
            if (sexo == QLatin1String("M")) {
                faixas.last().cabecasMacho = cabecas;
                faixas.last().diasMacho = dias;
            } else {
                faixas.last().cabecasFemea = cabecas;
                faixas.last().diasFemea = dias;
            }
        }
        m_consulta->close();
    } catch (const db::DbError&) {
        // the page goes on without the figures; the register's own reading reports the failure
        m_consulta->close();
        // Called before the message is set, since it writes its own text into the same label.
        limpa();
        lblSemFaixa->setText(tr("Não foi possível ler a conferência de D.I.A.s."));
        return;
    }

    // Has to precede the painting, because situacaoMacho and situacaoFemea read m_faixas and not
    // the local list.
    m_faixas = faixas;
    m_numerosSemFaixa = numeros;
    tblConferencia->setRowCount(int(faixas.size()));
    for (int i = 0; i < faixas.size(); ++i) {
        const Faixa& f = faixas.at(i);
        tblConferencia->setItem(i, ColFaixa, celula(f.descricao, Qt::AlignLeft | Qt::AlignVCenter));
        tblConferencia->setItem(i, ColCabecasMacho, celula(QString::number(f.cabecasMacho)));
        QTableWidgetItem* m = celula(QString::number(f.diasMacho));
        // A bracket with 0 and 0 would compare as equal and turn green, hence the separate flag
        // for empty.
        pinta(m, situacaoMacho(i), f.cabecasMacho == 0 && f.diasMacho == 0);
        tblConferencia->setItem(i, ColDiasMacho, m);
        tblConferencia->setItem(i, ColCabecasFemea, celula(QString::number(f.cabecasFemea)));
        QTableWidgetItem* fe = celula(QString::number(f.diasFemea));
        pinta(fe, situacaoFemea(i), f.cabecasFemea == 0 && f.diasFemea == 0);
        tblConferencia->setItem(i, ColDiasFemea, fe);
    }
    lstSemFaixa->clear();
    for (int i = 0; i < numeros.size(); ++i) {
        auto* item = new QListWidgetItem(textos.at(i), lstSemFaixa);
        // The visible text also has the reason in it, so the bare number is kept apart for the
        // signals to send.
        item->setData(Qt::UserRole, numeros.at(i));
        item->setForeground(QColor(0xb0, 0x00, 0x00));
    }
    lblSemFaixa->setText(numeros.isEmpty() ? tr("D.I.A.s fora das faixas: nenhum")
                                           : tr("D.I.A.s fora das faixas: %1").arg(numeros.size()));
    lblSemFaixa->setStyleSheet(numeros.isEmpty() ? QString() : QStringLiteral("color: #b00000;"));
}

// Read back from the list widget, so it gives what is on the screen, in the order of the
// statement.
QStringList ConferenciaPanel::semFaixa() const
{
    QStringList out;
    for (int i = 0; i < lstSemFaixa->count(); ++i)
        out << lstSemFaixa->item(i)->text();
    return out;
}

// linha is a row of the table and an index into m_faixas alike; it must be from 0 to the number of
// brackets less one, as at does not allow for others. The DIAs go first in the comparison: 3 DIAs
// against 5 heads is Menor.
conferencia::Situacao ConferenciaPanel::situacaoMacho(int linha) const
{
    const Faixa& f = m_faixas.at(linha);
    return conferencia::situacao(f.diasMacho, f.cabecasMacho);
}

conferencia::Situacao ConferenciaPanel::situacaoFemea(int linha) const
{
    const Faixa& f = m_faixas.at(linha);
    return conferencia::situacao(f.diasFemea, f.cabecasFemea);
}

} // namespace lots
