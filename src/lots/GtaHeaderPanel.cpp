/*
 * Builds the header of the GTA screen as six rows of labels and data-bound widgets. The
 * constructor receives three data sources and hands them straight to the widgets: one feeds the
 * permit's own columns and the receipt numbers, one the company name, one the list of lots. Small
 * helpers make the labels, read-only headings, search buttons and rows, so these look alike
 * throughout. The widgets are created without visible text, and a single method fills in all
 * captions as the constructor's last step. Another method gives the order in which the inputs take
 * the focus.
 */
#include "GtaHeaderPanel.h"

#include "framework/ToolBarGlyphs.h"
#include "widgets/DBDateEdit.h"
#include "widgets/DBEdit.h"
#include "widgets/DBLabel.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBRadioGroup.h"
#include "widgets/Named.h"

#include <QRadioButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace lots {

namespace {

// Shared by the first label of each labelled row, so that their fields start at the same x: 6 of
// margin + 104 + 4 of spacing = 114 pixels.
constexpr int kFirstLabelWidth = 104;
// The width of the column: a longer text would be cut or refused differently by each database.
constexpr int kCodigoEstabelecimento = 30;

using widgets::named;

// A width of 0 leaves the label to size itself to its caption, which suits labels in mid-row; the
// first label of a row passes kFirstLabelWidth to keep the column straight.
QLabel* label(QWidget* parent, int width = 0)
{
    auto* l = new QLabel(parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (width > 0)
        l->setFixedWidth(width);
    return l;
}

// The company and the receipt: texts the user reads, not fields to fill.
widgets::DBLabel* heading(widgets::DataSource* source, const QString& field, QWidget* parent)
{
    auto* l = new widgets::DBLabel(source, field, parent);
    // The object name is derived from the column, for example DBTextRAZAO_SOCIAL, so binding a
    // heading to another column also changes the name it is found by.
    l->setObjectName(QStringLiteral("DBText") + field);
    l->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));
    return l;
}

QToolButton* searchButton(const char* name, QWidget* parent)
{
    auto* b = named(new QToolButton(parent), name);
    b->setIcon(framework::toolBarGlyph(framework::Glyph::Pesquisa));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus); // the focus stays in the edit the search fills
    b->setFixedSize(22, 22);
    return b;
}

// The new layout needs no parent of its own: addLayout hands it to the column, which then owns it.
// Rows appear from top to bottom in the order of these calls.
QHBoxLayout* row(QVBoxLayout* rows)
{
    auto* r = new QHBoxLayout;
    r->setSpacing(4);
    rows->addLayout(r);
    return r;
}

} // namespace

GtaHeaderPanel::GtaHeaderPanel(widgets::DataSource* gta, widgets::DataSource* empresa, widgets::DataSource* lotes,
                               QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel1"));
    setFrameShape(QFrame::StyledPanel);
    // the design's height, or what the rows need in the fonts of the workstation when that is
    // more: squeezed, the permit model's choices lost the bottom of their letters and circles
    setMinimumHeight(kHeight);
    // With a fixed vertical policy the panel takes the height its layout asks for, and the minimum
    // set above only acts as a floor, so larger fonts make it grow.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(6, 4, 6, 4);
    rows->setSpacing(2);

    // 1: the company
    auto* r1 = row(rows);
    m_lblEmpresa = label(this, kFirstLabelWidth);
    DBTextRAZAO_SOCIAL = heading(empresa, QStringLiteral("RAZAO_SOCIAL"), this);
    r1->addWidget(m_lblEmpresa);
    r1->addWidget(DBTextRAZAO_SOCIAL, 1);

    // 2: the receipt and its order
    auto* r2 = row(rows);
    m_lblRecebimento = label(this, kFirstLabelWidth);
    DBTextID_RECEBIMENTO_GADO = heading(gta, QStringLiteral("ID_RECEBIMENTO_GADO"), this);
    // Keeps the order's label from shifting left when the receipt number is short or blank.
    DBTextID_RECEBIMENTO_GADO->setMinimumWidth(90);
    m_lblOrdemCompra = label(this);
    DBTextID_ORDEM_COMPRA_GADO = heading(gta, QStringLiteral("ID_ORDEM_COMPRA_GADO"), this);
    r2->addWidget(m_lblRecebimento);
    r2->addWidget(DBTextID_RECEBIMENTO_GADO);
    r2->addSpacing(20);
    r2->addWidget(m_lblOrdemCompra);
    r2->addWidget(DBTextID_ORDEM_COMPRA_GADO, 1);

    // 3: the permit's identification
    auto* r3 = row(rows);
    m_lblNumeroGta = label(this, kFirstLabelWidth);
    DBEdit1 = named(new widgets::DBEdit(gta, QStringLiteral("NUMERO_GTA"), this), "DBEdit1");
    DBEdit1->setFixedWidth(96);
    m_lblSerie = label(this);
    DBEdit34 = named(new widgets::DBEdit(gta, QStringLiteral("SERIE"), this), "DBEdit34");
    // The series and the state are both typed in capitals and stop at two characters, so "sp" is
    // entered as "SP".
    DBEdit34->setCharCase(widgets::DBEdit::CharCase::Upper);
    DBEdit34->setMaxLength(2);
    DBEdit34->setFixedWidth(34);
    m_lblUf = label(this);
    DBEdit35 = named(new widgets::DBEdit(gta, QStringLiteral("UF_GTA"), this), "DBEdit35");
    DBEdit35->setCharCase(widgets::DBEdit::CharCase::Upper);
    DBEdit35->setMaxLength(2);
    DBEdit35->setFixedWidth(34);
    SpeedButton1 = searchButton("SpeedButton1", this);
    m_lblEmissao = label(this);
    cxDBDataEmissao = named(new widgets::DBDateEdit(gta, QStringLiteral("DATA_EMISSAO"), this), "cxDBDataEmissao");
    cxDBDataEmissao->setFixedWidth(104);
    m_lblValidade = label(this);
    cxDBDataValidade = named(new widgets::DBDateEdit(gta, QStringLiteral("DATA_VALIDADE"), this), "cxDBDataValidade");
    cxDBDataValidade->setFixedWidth(104);
    lblSeqLote = label(this);
    lblSeqLote->setObjectName(QStringLiteral("lblSeqLote"));
    cmbSeqLote = named(new widgets::DBLookupComboBox(this), "cmbSeqLote");
    // The list shows SEQUENCIA while the key behind each entry is ID_LOTE_ABATE. Unlike the edits
    // around it, this combo is given no column of the permit here, only its list.
    cmbSeqLote->setListSource(lotes);
    cmbSeqLote->setKeyField(QStringLiteral("ID_LOTE_ABATE"));
    cmbSeqLote->setListField(QStringLiteral("SEQUENCIA"));
    cmbSeqLote->setFixedWidth(90);
    r3->addWidget(m_lblNumeroGta);
    r3->addWidget(DBEdit1);
    r3->addSpacing(8);
    r3->addWidget(m_lblSerie);
    r3->addWidget(DBEdit34);
    r3->addSpacing(8);
    r3->addWidget(m_lblUf);
    r3->addWidget(DBEdit35);
    r3->addWidget(SpeedButton1);
    r3->addSpacing(8);
    r3->addWidget(m_lblEmissao);
    r3->addWidget(cxDBDataEmissao);
    r3->addSpacing(8);
    r3->addWidget(m_lblValidade);
    r3->addWidget(cxDBDataValidade);
    r3->addSpacing(8);
    r3->addWidget(lblSeqLote);
    r3->addWidget(cmbSeqLote);
    r3->addStretch(1);

    // 4: the producer invoice and the establishment of origin
    auto* r4 = row(rows);
    m_lblNota = label(this, kFirstLabelWidth);
    DBEdit19 = named(new widgets::DBEdit(gta, QStringLiteral("NUMERO_NOTA_FISCAL_PRODUTOR"), this), "DBEdit19");
    DBEdit19->setFixedWidth(96);
    b_Nota = searchButton("b_Nota", this);
    m_lblEstabelecimento = label(this);
    edtCodEstabelecimento = named(new widgets::DBEdit(gta, QStringLiteral("CODIGO_ESTAB_ORIGEM"), this),
                                  "edtCodEstabelecimento");
    edtCodEstabelecimento->setFixedWidth(160);
    edtCodEstabelecimento->setMaxLength(kCodigoEstabelecimento);
    r4->addWidget(m_lblNota);
    r4->addWidget(DBEdit19);
    r4->addWidget(b_Nota);
    r4->addSpacing(8);
    r4->addWidget(m_lblEstabelecimento);
    r4->addWidget(edtCodEstabelecimento);
    r4->addStretch(1);

    // 5: the permit model
    auto* r5 = row(rows);
    DBRadioGroup3 = named(new widgets::DBRadioGroup(QString(), gta, QStringLiteral("MODELO"), this), "DBRadioGroup3");
    DBRadioGroup3->setColumns(2);
    // Values and captions are paired by position: index 0 stores "011995" and is captioned
    // JAN/1995, index 1 stores "072006" and is captioned JUL/2006. A model added or moved here
    // needs the same change in the setItems call of retranslateUi.
    DBRadioGroup3->setValues({QStringLiteral("011995"), QStringLiteral("072006")});
    DBRadioGroup3->setFixedWidth(260);
    // This row has no label, so the gap stands in for one: 104 + 4 = 108 pixels, which lines the
    // group up with the fields of the other rows.
    r5->addSpacing(kFirstLabelWidth + 4);
    r5->addWidget(DBRadioGroup3);
    r5->addStretch(1);

    // 6: the fee, and the mark of a disqualified lot
    auto* r6 = row(rows);
    m_lblValor = label(this, kFirstLabelWidth);
    DBEdit33 = named(new widgets::DBEdit(gta, QStringLiteral("VALOR_GTA"), this), "DBEdit33");
    DBEdit33->setFixedWidth(110);
    Panel4 = named(new QFrame(this), "Panel4");
    Panel4->setFrameShape(QFrame::Panel);
    Panel4->setFrameShadow(QFrame::Raised);
    Panel4->setFixedSize(220, 22);
    auto* p4 = new QHBoxLayout(Panel4);
    p4->setContentsMargins(0, 0, 0, 0);
    // A child of the frame, so hiding or showing Panel4 takes the text with it.
    m_lblDesclassificado = new QLabel(Panel4);
    m_lblDesclassificado->setAlignment(Qt::AlignCenter);
    m_lblDesclassificado->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    p4->addWidget(m_lblDesclassificado);
    r6->addWidget(m_lblValor);
    r6->addWidget(DBEdit33);
    r6->addSpacing(24);
    r6->addWidget(Panel4);
    r6->addStretch(1);

    // Must stay last: it dereferences the labels and the radio group, which all have to exist by
    // then, and it gives the group its choices.
    retranslateUi();
}

// Follows the rows from left to right and top to bottom. The radio buttons are listed one by one
// in place of their group, so two models give 8 + 2 + 1 = 11 entries. The search buttons are left
// out because they refuse the focus. The list is built afresh on each call, and a new input has to
// be added here by hand.
QList<QWidget*> GtaHeaderPanel::ordemDeTab() const
{
    QList<QWidget*> ordem = {DBEdit1, DBEdit34, DBEdit35, cxDBDataEmissao, cxDBDataValidade,
                             cmbSeqLote, DBEdit19, edtCodEstabelecimento};
    for (int i = 0; i < DBRadioGroup3->items().size(); ++i)
        if (QWidget* b = DBRadioGroup3->button(i))
            ordem << b;
    ordem << DBEdit33;
    return ordem;
}

// Only sets texts and creates no labels or fields, so it can run again after a change of language.
// The headings are not touched, as their text comes from the data.
void GtaHeaderPanel::retranslateUi()
{
    m_lblEmpresa->setText(tr("Empresa"));
    m_lblRecebimento->setText(tr("Recebimento"));
    m_lblOrdemCompra->setText(tr("Ordem Compra"));
    m_lblNumeroGta->setText(tr("Número GTA"));
    m_lblSerie->setText(tr("Série"));
    m_lblUf->setText(tr("UF"));
    m_lblEmissao->setText(tr("Data Emissão"));
    m_lblValidade->setText(tr("Data Validade"));
    lblSeqLote->setText(tr("Seq. Lote"));
    m_lblNota->setText(tr("NF. Produtor"));
    m_lblEstabelecimento->setText(tr("Cód. Estabelecimento"));
    DBRadioGroup3->setTitle(tr("Modelo Vigente a partir de"));
    // Translations may change the wording but not the order, since the stored value goes by
    // position.
    DBRadioGroup3->setItems({tr("JAN/1995"), tr("JUL/2006")});
    m_lblValor->setText(tr("Valor GTA"));
    m_lblDesclassificado->setText(tr("Lote Desclassificado"));
}

} // namespace lots
