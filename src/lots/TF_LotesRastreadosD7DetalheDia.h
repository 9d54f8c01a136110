#pragma once
// The DIA capture dialog: the DIAs of one GTA entered one after the other, the number read from a
// reader on a serial port or typed. It edits the current row of the GTA screen's Q_Dia through
// its ds_Dia, so the register's defaults and checks apply; each reading saves the current DIA and
// begins the next one, so a stack of documents is read in one go. The GTA screen creates one
// instance, owns it and opens it with NovoRegistro (add) or AlteraRegistro (alter).

#include "framework/TF_DetailGrid5.h"
#include "lots/ReadingQueue.h"
#include "widgets/SerialSettings.h"

#include <QElapsedTimer>
#include <QStringList>

#include <functional>

class QLabel;

namespace db {
class Query;
}

namespace widgets {
class DataSource;
class DBDateEdit;
class DBEdit;
class DBLabel;
class DBLookupComboBox;
class DBRadioGroup;
class DBSpinEdit;
class ReadingSounds;
class ScannerInput;
class SerialIndicator;
class SerialReader;
} // namespace widgets

namespace lots {

class DiaRegister;
class TF_LotesRastreadosD7Detalhe;

class TF_LotesRastreadosD7DetalheDia : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    // Owned by the GTA screen; its controls bind to the register's ds_Dia.
    TF_LotesRastreadosD7DetalheDia(TF_LotesRastreadosD7Detalhe& tela, DiaRegister& registro);
    ~TF_LotesRastreadosD7DetalheDia() override;

    // All breeds, the list of the breed box.
    db::Query* const Q_Raca;
    widgets::DataSource* const ds_Raca;

    widgets::DBLabel* const DBText1;            // NUMERO_GTA
    widgets::DBEdit* const DBEdit3;             // NUMERO_DIA
    widgets::DBRadioGroup* const dbRgSexo;      // SEXO
    widgets::DBDateEdit* const dbDataNascimento; // DATA_NASCIMENTO
    widgets::DBLookupComboBox* const dbLkpRaca; // ID_RACA
    widgets::DBSpinEdit* const dbIdadeMeses;    // IDADE_MESES

    framework::ToolBarButton* const b_porta; // "&Configurar"
    widgets::SerialIndicator* const ComLed1;
    // The reader on the serial port and its settings, kept for as long as the dialog lives.
    widgets::SerialReader* const ComPort1;

    // The sound of each reading: saved or refused.
    widgets::ReadingSounds* sounds() const { return m_sons; }

    const widgets::SerialSettings& settings() const { return m_settings; }
    void setSettings(const widgets::SerialSettings& settings);

    // A reading of the serial reader (a packet without its line end), or a code a scanner typed
    // into the number box.
    void ComDataPacket1Packet(const QString& packet);
    // "&Configurar": the port closed, its setup dialog, the port opened again.
    void b_portaClick();
    // The breed list closed, or Enter in it: the DIA is saved and the next one begun.
    void FinalizaDia();
    // Leaving the birth date: the age in months follows it.
    void dbDataNascimentoExit();

protected:
    void FormShow() override;
    void FormClose(framework::CloseAction& action) override;
    bool FormKeyPress(QKeyEvent& key) override;
    void B_NovoClick() override;
    // A new DIA goes below the ones already in the register, as the reader's do: the register reads
    // in the order the DIAs were entered.
    void Novo() override;
    void B_GravaClick() override;
    void retranslateUi() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Field* campo(const char* name) const;
    void abrePorta();
    void mostraPorta(bool aberta);
    // The hint's sentence for a port whose permissions keep the user out.
    static QString semPermissao(const QString& porta);
    void foca(QWidget* w);
    // An empty sex becomes male, when the sex choice can be used.
    bool sexoPadrao();
    void processaLeituras();
    // Work of the dialog's own under way (a save, a question): readings wait for its end.
    auto ocupa();
    bool ocupado() const;
    // Shows the readings that wait, or nothing when none does.
    void mostraFila();
    // Leaving with readings that were not saved: true when the user gives them up.
    bool descartaLeituras();
    // Begins the next DIA; when it cannot be begun the fields are locked, so that nothing edits the
    // DIA just saved.
    void comecaDia(const std::function<void()>& comeca);
    void travaSemDia();
    // The new row as it was begun (its defaults), to tell a blank row from one the user filled.
    void lembraDiaNovo();
    bool diaNovoIntocado() const;
    // What the reader sent that was not read: readings dropped from a full queue, noise.
    void avisaLeitor();

    TF_LotesRastreadosD7Detalhe& m_tela;
    DiaRegister& m_registro;
    db::Query* const m_existe;
    widgets::SerialSettings m_settings;
    QLabel* m_lblGta = nullptr;
    QList<QLabel*> m_rotulos;
    ReadingQueue m_fila; // readings waiting while one is handled, shown in m_lblLeituras
    QLabel* m_lblLeituras = nullptr;
    QLabel* m_lblSemSexo = nullptr; // the last DIA saved went without a sex
    QString m_diaSemSexo;
    void mostraSemSexo();
    QElapsedTimer m_relogio;
    widgets::ScannerInput* const m_scanner;
    widgets::ReadingSounds* const m_sons;
    int m_ocupado = 0;
    bool m_esperaJanela = false; // a look again at the readings is due once another window is gone
    bool m_novo = false; // the show step runs again for "&Novo"
    QStringList m_diaNovo;
};

} // namespace lots
