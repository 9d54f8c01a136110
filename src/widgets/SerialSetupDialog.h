#pragma once
// The setup dialog of the DIA reader's port: port (the ports found, Bluetooth and USB first, or a
// name typed), baud rate, data bits, stop bits, parity and flow control; OK keeps the change,
// Cancel drops it.

#include "widgets/SerialSettings.h"

#include <QDialog>

class QComboBox;

namespace widgets {

class SerialSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit SerialSetupDialog(QWidget* parent = nullptr);

    void setSettings(const SerialSettings& settings);
    // The settings as the controls show them.
    SerialSettings settings() const;

    // Shows the dialog modally on settings; true (settings replaced) when the user confirms.
    static bool edit(QWidget* parent, SerialSettings& settings);

private:
    QComboBox* m_port;        // cbPorta (editable)
    QComboBox* m_baudRate;    // cbVelocidade (editable: any rate the device takes)
    QComboBox* m_dataBits;    // cbBitsDados
    QComboBox* m_stopBits;    // cbBitsParada
    QComboBox* m_parity;      // cbParidade
    QComboBox* m_flowControl; // cbControleFluxo
};

} // namespace widgets
