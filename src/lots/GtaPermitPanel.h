#pragma once
// The permit groups of the GTA screen: species, herd brand, head counts by age bracket and sex with
// their totals, destination document, origin, exam certificates and vaccinations, all bound to the
// list's GTA row. One panel serves both permit models; the model decides the bracket captions and
// whether the fifth bracket is shown.

#include <QFrame>
#include <QStringList>

#include <array>

class QGroupBox;
class QLabel;

namespace widgets {
class DataSource;
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBLabel;
class DBRadioGroup;
} // namespace widgets

namespace lots {

class GtaPermitPanel : public QFrame {
    Q_OBJECT
public:
    enum class Modelo { Jul2006, Jan1995 };

    GtaPermitPanel(widgets::DataSource* gta, QWidget* parent = nullptr);

    // Captions of the age brackets of a model; the JUL/2006 permit has no fifth bracket (empty).
    static QStringList faixas(Modelo modelo);
    // Shows the bracket captions of the model, and the fifth bracket only on the JAN/1995 permit.
    void setModelo(Modelo modelo);
    Modelo modelo() const { return m_modelo; }

    widgets::DBRadioGroup* DBRadioGroupESPECIE_ANIMAL;
    widgets::DBEdit* DBEditMARCA_REBANHO;
    // FAIXA1_M..FAIXA5_M and FAIXA1_F..FAIXA5_F, bracket 1 first.
    std::array<widgets::DBEdit*, 5> DBEditFaixaM{};
    std::array<widgets::DBEdit*, 5> DBEditFaixaF{};
    std::array<QLabel*, 5> lblFaixa{};
    widgets::DBEdit* DBEditTOTAL_MACHO;
    widgets::DBEdit* DBEditTOTAL_FEMEA;
    widgets::DBEdit* DBEditTOTAL_RECEBIDO;
    widgets::DBEdit* DBEditGUIA_RECOLHIMENTO;
    widgets::DBLabel* DBTextPECUARISTA;
    widgets::DBLabel* DBTextPROPRIEDADE_RURAL;
    widgets::DBLabel* DBTextCIDADE;
    widgets::DBLabel* DBTextUF;
    widgets::DBCheckBox* DBCheckBoxBRUCELOSE;
    widgets::DBCheckBox* DBCheckBoxTUBERCULOSE;
    widgets::DBCheckBox* DBCheckBoxAIE;
    widgets::DBCheckBox* DBCheckBoxOUTRO;
    widgets::DBEdit* DBEditOUTRO_DESCRICAO;
    widgets::DBCheckBox* DBCheckBoxVACINA_FEBRE_AFTOSA;
    widgets::DBDateEdit* DBDateDATA_FEBRE_AFTOSA;
    widgets::DBCheckBox* DBCheckBoxVACINA_PESTE_SUINA;
    widgets::DBDateEdit* DBDateDATA_PESTE_SUINA;
    widgets::DBCheckBox* DBCheckBoxVACINA_BRUCELOSE;
    widgets::DBDateEdit* DBDateDATA_BRUCELOSE;
    widgets::DBCheckBox* DBCheckBoxVACINA_MAREK;
    widgets::DBDateEdit* DBDateDATA_MAREK;
    widgets::DBCheckBox* DBCheckBoxVACINA_OUTRA;
    widgets::DBEdit* DBEditVACINA_OUTRA_DESCRICAO;
    widgets::DBDateEdit* DBDateDATA_OUTRA;

    void retranslateUi();
    // The page's controls group by group as the eye reads them: the species and the herd brand
    // along the top, the brackets (males, then females), the destination, the exams and the
    // vaccinations.
    QList<QWidget*> ordemDeTab() const;

private:
    QWidget* buildEspecie(widgets::DataSource* gta);
    QWidget* buildFaixas(widgets::DataSource* gta);
    QWidget* buildProcedencia(widgets::DataSource* gta);
    QWidget* buildExames(widgets::DataSource* gta);
    QWidget* buildVacinas(widgets::DataSource* gta);

    Modelo m_modelo = Modelo::Jul2006;
    QLabel* m_lblMacho = nullptr;
    QLabel* m_lblFemea = nullptr;
    QLabel* m_lblTotal = nullptr;
    QLabel* m_lblTotalAnimais = nullptr;
    QLabel* m_lblProprietario = nullptr;
    QLabel* m_lblPropriedade = nullptr;
    QLabel* m_lblMunicipio = nullptr;
    QLabel* m_lblEstado = nullptr;
    QGroupBox* m_grpMarca = nullptr;
    QGroupBox* m_grpFaixas = nullptr;
    QGroupBox* m_grpDestino = nullptr;
    QGroupBox* m_grpProcedencia = nullptr;
    QGroupBox* m_grpExames = nullptr;
    QGroupBox* m_grpVacinas = nullptr;
};

} // namespace lots
