#pragma once
// The header of the GTA screen (Panel1): the company and the receipt, then the permit's number,
// series, state, dates, slaughter lot, producer invoice, establishment code, model and fee, bound
// to the list's GTA row (the company to the list's company source).

#include <QFrame>

class QLabel;
class QToolButton;

namespace widgets {
class DataSource;
class DBDateEdit;
class DBEdit;
class DBLabel;
class DBLookupComboBox;
class DBRadioGroup;
} // namespace widgets

namespace lots {

class GtaHeaderPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int kHeight = 165;

    GtaHeaderPanel(widgets::DataSource* gta, widgets::DataSource* empresa, widgets::DataSource* lotes,
                   QWidget* parent = nullptr);

    widgets::DBLabel* DBTextRAZAO_SOCIAL;
    widgets::DBLabel* DBTextID_RECEBIMENTO_GADO;
    widgets::DBLabel* DBTextID_ORDEM_COMPRA_GADO;
    widgets::DBEdit* DBEdit1;
    widgets::DBEdit* DBEdit34;
    widgets::DBEdit* DBEdit35;
    QToolButton* SpeedButton1;
    widgets::DBDateEdit* cxDBDataEmissao;
    widgets::DBDateEdit* cxDBDataValidade;
    QLabel* lblSeqLote;
    widgets::DBLookupComboBox* cmbSeqLote;
    widgets::DBEdit* DBEdit19;
    QToolButton* b_Nota;
    widgets::DBEdit* edtCodEstabelecimento;
    widgets::DBRadioGroup* DBRadioGroup3;
    widgets::DBEdit* DBEdit33;
    QFrame* Panel4;

    void retranslateUi();
    // The panel's controls in the order the eye reads them, row by row; the model's choices are
    // rebuilt with their captions, so the order is asked for after every translation.
    QList<QWidget*> ordemDeTab() const;

private:
    QLabel* m_lblEmpresa;
    QLabel* m_lblRecebimento;
    QLabel* m_lblOrdemCompra;
    QLabel* m_lblNumeroGta;
    QLabel* m_lblSerie;
    QLabel* m_lblUf;
    QLabel* m_lblEmissao;
    QLabel* m_lblValidade;
    QLabel* m_lblNota;
    QLabel* m_lblEstabelecimento;
    QLabel* m_lblValor;
    QLabel* m_lblDesclassificado;
};

} // namespace lots
