/*
 * Builds the permit half of a cattle transit screen as titled groups on one grid, with edits,
 * check boxes, dates and labels bound to fields of a single data source. The constructor runs the
 * build methods, each of which creates a group and stores its controls in members, and then calls
 * retranslateUi, which reads those members and so must come last. Captions are kept apart from
 * construction so the language can change on a live panel. The bracket captions go through
 * setModelo, which also shows or hides the fifth bracket. Qt parents own the controls, so the
 * stored pointers are valid only while the panel lives.
 */
#include "GtaPermitPanel.h"

#include "widgets/DBCheckBox.h"
#include "widgets/DBDateEdit.h"
#include "widgets/DBEdit.h"
#include "widgets/DBLabel.h"
#include "widgets/DBRadioGroup.h"
#include "widgets/Named.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace lots {

namespace {

using widgets::named;

// The widths of the permit's text columns: a longer text would be cut or refused differently by
// each database, so the edits take no more than the column holds.
constexpr int kCodigo = 30;    // MARCA_REBANHO, GUIA_RECOLHIMENTO
constexpr int kDescricao = 100; // OUTRO_DESCRICAO, VACINA_OUTRA_DESCRICAO

// The control's name is the prefix plus the field, so OUTRO_DESCRICAO gives DBEditOUTRO_DESCRICAO.
// GtaPostingRules names that same text as the place to put the focus when it refuses a post, so a
// change to the prefix or to the field's spelling here must be matched there.
widgets::DBEdit* edit(widgets::DataSource* gta, const QString& field, QWidget* parent)
{
    return named(new widgets::DBEdit(gta, field, parent), QStringLiteral("DBEdit") + field);
}

// The caption starts empty because translated text is set in retranslateUi, not at construction.
widgets::DBCheckBox* check(widgets::DataSource* gta, const QString& field, QWidget* parent)
{
    return named(new widgets::DBCheckBox(QString(), gta, field, parent), QStringLiteral("DBCheckBox") + field);
}

widgets::DBDateEdit* date(widgets::DataSource* gta, const QString& field, QWidget* parent)
{
    auto* d = named(new widgets::DBDateEdit(gta, field, parent), QStringLiteral("DBDate") + field);
    // One fixed width keeps the date columns of the vaccination grid aligned, whatever the
    // captions beside them.
    d->setFixedWidth(104);
    return d;
}

// A total: shown greyed, never typed in.
widgets::DBEdit* total(widgets::DataSource* gta, const QString& field, QWidget* parent)
{
    auto* e = edit(gta, field, parent);
    e->setReadOnly(true);
    e->setEnabled(false);
    e->setFixedWidth(62);
    return e;
}

// The title stays empty until retranslateUi; the name is plain Latin-1 and is not translated.
QGroupBox* group(const char* name, QWidget* parent)
{
    return named(new QGroupBox(parent), QString::fromLatin1(name));
}

} // namespace

GtaPermitPanel::GtaPermitPanel(widgets::DataSource* gta, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("GuiaPermit"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);

    grid->addWidget(buildEspecie(gta), 0, 0);
    m_grpMarca = group("GroupMarcaRebanho", this);
    auto* marca = new QHBoxLayout(m_grpMarca);
    marca->setContentsMargins(6, 2, 6, 4);
    DBEditMARCA_REBANHO = edit(gta, QStringLiteral("MARCA_REBANHO"), m_grpMarca);
    DBEditMARCA_REBANHO->setMaxLength(kCodigo);
    marca->addWidget(DBEditMARCA_REBANHO);
    grid->addWidget(m_grpMarca, 0, 1);

    // Left and right groups differ in height, so they overlap rows: the brackets take rows 1 and 2
    // on the left, while on the right the destination takes row 1 and the origin rows 2 and 3,
    // beside the exams in row 3.
    grid->addWidget(buildFaixas(gta), 1, 0, 2, 1);
    m_grpDestino = group("GroupGuiaRecolhimento", this);
    auto* destino = new QHBoxLayout(m_grpDestino);
    destino->setContentsMargins(6, 2, 6, 4);
    DBEditGUIA_RECOLHIMENTO = edit(gta, QStringLiteral("GUIA_RECOLHIMENTO"), m_grpDestino);
    DBEditGUIA_RECOLHIMENTO->setMaxLength(kCodigo);
    destino->addWidget(DBEditGUIA_RECOLHIMENTO);
    grid->addWidget(m_grpDestino, 1, 1);
    grid->addWidget(buildProcedencia(gta), 2, 1, 2, 1);

    grid->addWidget(buildExames(gta), 3, 0);
    grid->addWidget(buildVacinas(gta), 4, 0, 1, 2);
    // Spare width is shared 3 to 2 between the columns, so 100 extra pixels go about 60 to the
    // left and 40 to the right.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    // Row 5 holds nothing; it takes the spare height so the groups stay packed at the top.
    grid->setRowStretch(5, 1);

    // Needs every group built first: it dereferences the members without null checks. It also
    // applies the default model, so the panel starts with the fifth bracket hidden.
    retranslateUi();
}

QWidget* GtaPermitPanel::buildEspecie(widgets::DataSource* gta)
{
    DBRadioGroupESPECIE_ANIMAL = named(new widgets::DBRadioGroup(QString(), gta, QStringLiteral("ESPECIE_ANIMAL"), this),
                                       QStringLiteral("DBRadioGroupESPECIE_ANIMAL"));
    DBRadioGroupESPECIE_ANIMAL->setColumns(5);
    // The stored codes stand in the same order as the captions in retranslateUi: B with Bovina, S
    // with Suína, and so on to L with Bubalina. Reordering one list alone would store the wrong
    // species.
    DBRadioGroupESPECIE_ANIMAL->setValues({QStringLiteral("B"), QStringLiteral("S"), QStringLiteral("O"),
                                           QStringLiteral("E"), QStringLiteral("L")});
    return DBRadioGroupESPECIE_ANIMAL;
}

// Lays the head counts out as a table: captions in row 0, males in row 1, females in row 2, with
// the sex labels in column 0, the brackets in columns 1 to 5 and the totals in columns 6 and 7.
QWidget* GtaPermitPanel::buildFaixas(widgets::DataSource* gta)
{
    m_grpFaixas = group("GroupFaixaEtaria", this);
    auto* g = new QGridLayout(m_grpFaixas);
    g->setContentsMargins(6, 2, 6, 4);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    m_lblMacho = new QLabel(m_grpFaixas);
    m_lblFemea = new QLabel(m_grpFaixas);
    g->addWidget(m_lblMacho, 1, 0, Qt::AlignRight);
    g->addWidget(m_lblFemea, 2, 0, Qt::AlignRight);
    for (int i = 0; i < 5; ++i) {
        // Fields count from 1 and arrays from 0: i = 0 gives FAIXA1_M and FAIXA1_F in grid column
        // 1, and i = 4 gives FAIXA5_M and FAIXA5_F in column 5.
        const QString n = QString::number(i + 1);
        lblFaixa[i] = named(new QLabel(m_grpFaixas), QStringLiteral("lblFaixa") + n);
        lblFaixa[i]->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        lblFaixa[i]->setWordWrap(true);
        DBEditFaixaM[i] = edit(gta, QStringLiteral("FAIXA%1_M").arg(n), m_grpFaixas);
        DBEditFaixaF[i] = edit(gta, QStringLiteral("FAIXA%1_F").arg(n), m_grpFaixas);
        DBEditFaixaM[i]->setFixedWidth(66);
        DBEditFaixaF[i]->setFixedWidth(66);
        g->addWidget(lblFaixa[i], 0, i + 1);
        g->addWidget(DBEditFaixaM[i], 1, i + 1);
        g->addWidget(DBEditFaixaF[i], 2, i + 1);
    }
    m_lblTotal = new QLabel(m_grpFaixas);
    m_lblTotal->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    m_lblTotalAnimais = new QLabel(m_grpFaixas);
    m_lblTotalAnimais->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    DBEditTOTAL_MACHO = total(gta, QStringLiteral("TOTAL_MACHO"), m_grpFaixas);
    DBEditTOTAL_FEMEA = total(gta, QStringLiteral("TOTAL_FEMEA"), m_grpFaixas);
    DBEditTOTAL_RECEBIDO = total(gta, QStringLiteral("TOTAL_RECEBIDO"), m_grpFaixas);
    g->addWidget(m_lblTotal, 0, 6);
    g->addWidget(DBEditTOTAL_MACHO, 1, 6);
    g->addWidget(DBEditTOTAL_FEMEA, 2, 6);
    g->addWidget(m_lblTotalAnimais, 0, 7);
    // The overall total spans the male and female rows and is centred between them, as it belongs
    // to both.
    g->addWidget(DBEditTOTAL_RECEBIDO, 1, 7, 2, 1, Qt::AlignVCenter);
    // The empty column 8 absorbs spare width, so the fixed-width edits stay together at the left.
    g->setColumnStretch(8, 1);
    return m_grpFaixas;
}

QWidget* GtaPermitPanel::buildProcedencia(widgets::DataSource* gta)
{
    m_grpProcedencia = group("GroupProcedencia", this);
    auto* g = new QGridLayout(m_grpProcedencia);
    g->setContentsMargins(6, 2, 6, 4);
    g->setVerticalSpacing(2);
    // The origin is shown in framed labels, not edits, so it can't be typed here. The minimum
    // width keeps the frame visible when the field is empty.
    const auto text = [&](const QString& field) {
        auto* l = named(new widgets::DBLabel(gta, field, m_grpProcedencia), QStringLiteral("DBText") + field);
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(60);
        return l;
    };
    m_lblProprietario = new QLabel(m_grpProcedencia);
    m_lblPropriedade = new QLabel(m_grpProcedencia);
    m_lblMunicipio = new QLabel(m_grpProcedencia);
    m_lblEstado = new QLabel(m_grpProcedencia);
    DBTextPECUARISTA = text(QStringLiteral("PECUARISTA"));
    DBTextPROPRIEDADE_RURAL = text(QStringLiteral("PROPRIEDADE_RURAL"));
    DBTextCIDADE = text(QStringLiteral("CIDADE"));
    DBTextUF = text(QStringLiteral("UF"));
    // A fixed width replaces both the minimum and the maximum, so this overrides the 60 set by the
    // helper.
    DBTextUF->setFixedWidth(40);
    g->addWidget(m_lblProprietario, 0, 0, Qt::AlignRight);
    // Spans columns 1 to 3, the width that the city, the state caption and the state share in row
    // 2.
    g->addWidget(DBTextPECUARISTA, 0, 1, 1, 3);
    g->addWidget(m_lblPropriedade, 1, 0, Qt::AlignRight);
    g->addWidget(DBTextPROPRIEDADE_RURAL, 1, 1, 1, 3);
    g->addWidget(m_lblMunicipio, 2, 0, Qt::AlignRight);
    g->addWidget(DBTextCIDADE, 2, 1);
    g->addWidget(m_lblEstado, 2, 2, Qt::AlignRight);
    g->addWidget(DBTextUF, 2, 3);
    g->setColumnStretch(1, 1);
    return m_grpProcedencia;
}

// The OUTRO box and its description work as a pair when the row is posted: GtaPostingRules refuses
// a ticked box with a null description, and ticks the box itself when a description was typed
// without it.
QWidget* GtaPermitPanel::buildExames(widgets::DataSource* gta)
{
    m_grpExames = group("GroupAtestadoExame", this);
    auto* row = new QHBoxLayout(m_grpExames);
    row->setContentsMargins(6, 2, 6, 4);
    DBCheckBoxBRUCELOSE = check(gta, QStringLiteral("BRUCELOSE"), m_grpExames);
    DBCheckBoxTUBERCULOSE = check(gta, QStringLiteral("TUBERCULOSE"), m_grpExames);
    DBCheckBoxAIE = check(gta, QStringLiteral("AIE"), m_grpExames);
    DBCheckBoxOUTRO = check(gta, QStringLiteral("OUTRO"), m_grpExames);
    DBEditOUTRO_DESCRICAO = edit(gta, QStringLiteral("OUTRO_DESCRICAO"), m_grpExames);
    DBEditOUTRO_DESCRICAO->setMaxLength(kDescricao);
    row->addWidget(DBCheckBoxBRUCELOSE);
    row->addWidget(DBCheckBoxTUBERCULOSE);
    row->addWidget(DBCheckBoxAIE);
    row->addSpacing(8);
    row->addWidget(DBCheckBoxOUTRO);
    row->addWidget(DBEditOUTRO_DESCRICAO, 1);
    return m_grpExames;
}

// Each vaccine is a check box followed by its date, three pairs to a row. The VACINA_OUTRA pair
// also carries a description, under the same posting rule as OUTRO in the exams.
QWidget* GtaPermitPanel::buildVacinas(widgets::DataSource* gta)
{
    m_grpVacinas = group("GroupVacinacao", this);
    auto* g = new QGridLayout(m_grpVacinas);
    g->setContentsMargins(6, 2, 6, 4);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(2);
    DBCheckBoxVACINA_FEBRE_AFTOSA = check(gta, QStringLiteral("VACINA_FEBRE_AFTOSA"), m_grpVacinas);
    DBDateDATA_FEBRE_AFTOSA = date(gta, QStringLiteral("DATA_FEBRE_AFTOSA"), m_grpVacinas);
    DBCheckBoxVACINA_PESTE_SUINA = check(gta, QStringLiteral("VACINA_PESTE_SUINA"), m_grpVacinas);
    DBDateDATA_PESTE_SUINA = date(gta, QStringLiteral("DATA_PESTE_SUINA"), m_grpVacinas);
    DBCheckBoxVACINA_BRUCELOSE = check(gta, QStringLiteral("VACINA_BRUCELOSE"), m_grpVacinas);
    DBDateDATA_BRUCELOSE = date(gta, QStringLiteral("DATA_BRUCELOSE"), m_grpVacinas);
    DBCheckBoxVACINA_MAREK = check(gta, QStringLiteral("VACINA_MAREK"), m_grpVacinas);
    DBDateDATA_MAREK = date(gta, QStringLiteral("DATA_MAREK"), m_grpVacinas);
    DBCheckBoxVACINA_OUTRA = check(gta, QStringLiteral("VACINA_OUTRA"), m_grpVacinas);
    DBEditVACINA_OUTRA_DESCRICAO = edit(gta, QStringLiteral("VACINA_OUTRA_DESCRICAO"), m_grpVacinas);
    DBEditVACINA_OUTRA_DESCRICAO->setMaxLength(kDescricao);
    DBDateDATA_OUTRA = date(gta, QStringLiteral("DATA_OUTRA"), m_grpVacinas);

    g->addWidget(DBCheckBoxVACINA_FEBRE_AFTOSA, 0, 0);
    g->addWidget(DBDateDATA_FEBRE_AFTOSA, 0, 1);
    g->addWidget(DBCheckBoxVACINA_PESTE_SUINA, 0, 2);
    g->addWidget(DBDateDATA_PESTE_SUINA, 0, 3);
    g->addWidget(DBCheckBoxVACINA_BRUCELOSE, 0, 4);
    g->addWidget(DBDateDATA_BRUCELOSE, 0, 5);
    g->addWidget(DBCheckBoxVACINA_MAREK, 1, 0);
    g->addWidget(DBDateDATA_MAREK, 1, 1);
    // Created without a parent because addLayout below hands it to the grid; its widgets are
    // already children of the group.
    auto* outra = new QHBoxLayout;
    outra->addWidget(DBCheckBoxVACINA_OUTRA);
    outra->addWidget(DBEditVACINA_OUTRA_DESCRICAO, 1);
    // The box and description share columns 2 to 4, which leaves column 5 for the date, right
    // under the brucellosis date.
    g->addLayout(outra, 1, 2, 1, 3);
    g->addWidget(DBDateDATA_OUTRA, 1, 5);
    g->setColumnStretch(6, 1);
    return m_grpVacinas;
}

// Totals and origin labels are left out, as they take no input. The fifth bracket's edits are
// listed under either model; Qt passes over hidden widgets when tabbing. Ask for the list again
// after retranslateUi, since it resets the species choices whose buttons are returned here.
QList<QWidget*> GtaPermitPanel::ordemDeTab() const
{
    QList<QWidget*> ordem;
    // The radio group is entered button by button, and an index without a button is skipped so no
    // null pointer reaches the list.
    for (int i = 0; i < DBRadioGroupESPECIE_ANIMAL->items().size(); ++i)
        if (QWidget* b = DBRadioGroupESPECIE_ANIMAL->button(i))
            ordem << b;
    ordem << DBEditMARCA_REBANHO;
    for (widgets::DBEdit* e : DBEditFaixaM)
        ordem << e;
    for (widgets::DBEdit* e : DBEditFaixaF)
        ordem << e;
    ordem << DBEditGUIA_RECOLHIMENTO << DBCheckBoxBRUCELOSE << DBCheckBoxTUBERCULOSE << DBCheckBoxAIE << DBCheckBoxOUTRO
          << DBEditOUTRO_DESCRICAO << DBCheckBoxVACINA_FEBRE_AFTOSA << DBDateDATA_FEBRE_AFTOSA
          << DBCheckBoxVACINA_PESTE_SUINA << DBDateDATA_PESTE_SUINA << DBCheckBoxVACINA_BRUCELOSE
          << DBDateDATA_BRUCELOSE << DBCheckBoxVACINA_MAREK << DBDateDATA_MAREK << DBCheckBoxVACINA_OUTRA
          << DBEditVACINA_OUTRA_DESCRICAO << DBDateDATA_OUTRA;
    return ordem;
}

// Both models return exactly five entries, because setModelo indexes 0 to 4 without checking the
// size. The texts are translated at the time of the call, so a list kept across a language change
// would go stale.
QStringList GtaPermitPanel::faixas(Modelo modelo)
{
    if (modelo == Modelo::Jan1995)
        return {tr("Até 4 meses"), tr("4 - 12 meses"), tr("12 - 24 meses"), tr("24 - 36 meses"), tr("+ 36 meses")};
    return {tr("Até 12 meses"), tr("13 - 24 meses"), tr("25 - 36 meses"), tr("+ 36 meses"), QString()};
}

// Can be called again at any time after construction, with the same model too, as it sets
// everything from its argument. It touches no field value.
void GtaPermitPanel::setModelo(Modelo modelo)
{
    m_modelo = modelo;
    const QStringList captions = faixas(modelo);
    for (int i = 0; i < 5; ++i)
        lblFaixa[i]->setText(captions.at(i));
    // bracket 5 keeps its value under the JUL/2006 permit: it is only out of sight
    const bool quinta = modelo == Modelo::Jan1995;
    // Index 4 is bracket 5; its caption and both edits change together so no column is left half
    // shown.
    lblFaixa[4]->setVisible(quinta);
    DBEditFaixaM[4]->setVisible(quinta);
    DBEditFaixaF[4]->setVisible(quinta);
}

// Safe to repeat on a language change: it rewrites captions only and leaves the model as it was.
void GtaPermitPanel::retranslateUi()
{
    DBRadioGroupESPECIE_ANIMAL->setTitle(tr("Espécie Animal"));
    // The count must match the five codes given to setValues in buildEspecie.
    DBRadioGroupESPECIE_ANIMAL->setItems({tr("Bovina"), tr("Suína"), tr("Ovina"), tr("Equina"), tr("Bubalina")});
    m_grpMarca->setTitle(tr("Marca do Rebanho"));
    m_grpFaixas->setTitle(tr("Faixa Etária, Sexo e Quantidade"));
    m_lblMacho->setText(tr("M"));
    m_lblFemea->setText(tr("F"));
    m_lblTotal->setText(tr("Total"));
    m_lblTotalAnimais->setText(tr("Total de\nAnimais"));
    m_grpDestino->setTitle(tr("Destino - Guia de Recolhimento"));
    m_grpProcedencia->setTitle(tr("Procedência"));
    m_lblProprietario->setText(tr("Proprietário"));
    m_lblPropriedade->setText(tr("Propriedade Rural"));
    m_lblMunicipio->setText(tr("Município"));
    m_lblEstado->setText(tr("Estado"));
    m_grpExames->setTitle(tr("Atestado de Exame"));
    DBCheckBoxBRUCELOSE->setText(tr("Brucelose"));
    DBCheckBoxTUBERCULOSE->setText(tr("Tuberculose"));
    DBCheckBoxAIE->setText(tr("AIE"));
    m_grpVacinas->setTitle(tr("Vacinação"));
    DBCheckBoxVACINA_FEBRE_AFTOSA->setText(tr("Febre Aftosa"));
    DBCheckBoxVACINA_PESTE_SUINA->setText(tr("Peste Suína Clássica"));
    DBCheckBoxVACINA_BRUCELOSE->setText(tr("Brucelose"));
    DBCheckBoxVACINA_MAREK->setText(tr("Doença de Marek"));
    // Passes the current model back in, which refreshes the bracket captions in the new language
    // and keeps the fifth bracket's visibility.
    setModelo(m_modelo);
}

} // namespace lots
