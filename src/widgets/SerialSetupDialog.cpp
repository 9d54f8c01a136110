/*
 * Lets a user edit a SerialSettings value through six combo boxes. The constructor fills the boxes
 * once and gives the items of all but the port box the number or QSerialPort enum value they stand
 * for. setSettings() then finds items by that data, and settings() turns the selected data or
 * typed text back into a SerialSettings, so the two mirror each other and depend on the data the
 * constructor attached. edit() runs the whole round trip and touches the caller's settings only
 * after the user accepts.
 */
#include "widgets/SerialSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace widgets {

namespace {

QComboBox* makeCombo(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    return combo;
}

// Selects the item whose data is value (nothing when there is none).
void selectData(QComboBox* combo, int value)
{
    combo->setCurrentIndex(combo->findData(value));
}

// Reads back the enum value that the constructor stored as item data. With no item selected
// currentData() is invalid, and the fallback is returned instead of a cast of 0.
template <typename Enum>
Enum selectedData(const QComboBox* combo, Enum fallback)
{
    const QVariant value = combo->currentData();
    return value.isValid() ? static_cast<Enum>(value.toInt()) : fallback;
}

// The result must have the same form as SerialSettings::portName, "COM1" on Windows and a full
// path such as "/dev/ttyS0" elsewhere, or the duplicate test in the constructor would not match
// the paths from serialDevicePaths().
QString portLocation(const QSerialPortInfo& info)
{
#ifdef Q_OS_WIN
    return info.portName();
#else
    return info.systemLocation();
#endif
}

} // namespace

SerialSetupDialog::SerialSetupDialog(QWidget* parent)
    : QDialog(parent)
    , m_port(makeCombo(this, "cbPorta"))
    , m_baudRate(makeCombo(this, "cbVelocidade"))
    , m_dataBits(makeCombo(this, "cbBitsDados"))
    , m_stopBits(makeCombo(this, "cbBitsParada"))
    , m_parity(makeCombo(this, "cbParidade"))
    , m_flowControl(makeCombo(this, "cbControleFluxo"))
{
    setObjectName(QStringLiteral("SerialSetupDialog"));
    setWindowTitle(tr("Configuração da Porta Serial"));

    m_port->setEditable(true);
    m_port->setInsertPolicy(QComboBox::NoInsert);
    // the devices a reader appears as, most likely first (the system's own list leaves Bluetooth
    // ports out), then whatever else the system knows
    QStringList ports = serialDevicePaths();
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        if (!ports.contains(portLocation(info)))
            ports << portLocation(info);
    // Port items carry text only, without data, so setSettings() looks a port up by its text.
    m_port->addItems(ports);

    m_baudRate->setEditable(true);
    m_baudRate->setInsertPolicy(QComboBox::NoInsert);
    // The limits bind typed rates only. An unfinished entry can still be in the box when
    // settings() reads it, which is why settings() checks the number again.
    m_baudRate->setValidator(new QIntValidator(1, 4000000, m_baudRate));
    for (const qint32 rate : QSerialPortInfo::standardBaudRates())
        m_baudRate->addItem(QString::number(rate), rate);

    for (const int bits : {5, 6, 7, 8})
        m_dataBits->addItem(QString::number(bits), bits);

    // From here on the item data are the QSerialPort enum values, not the numbers shown:
    // selectData() searches for them and selectedData() casts them back, so a new item needs its
    // enum value too.
    m_stopBits->addItem(QStringLiteral("1"), QSerialPort::OneStop);
    m_stopBits->addItem(tr("1,5"), QSerialPort::OneAndHalfStop);
    m_stopBits->addItem(QStringLiteral("2"), QSerialPort::TwoStop);

    m_parity->addItem(tr("Nenhuma"), QSerialPort::NoParity);
    m_parity->addItem(tr("Par"), QSerialPort::EvenParity);
    m_parity->addItem(tr("Ímpar"), QSerialPort::OddParity);
    m_parity->addItem(tr("Marca"), QSerialPort::MarkParity);
    m_parity->addItem(tr("Espaço"), QSerialPort::SpaceParity);

    m_flowControl->addItem(tr("Nenhum"), QSerialPort::NoFlowControl);
    m_flowControl->addItem(tr("Hardware (RTS/CTS)"), QSerialPort::HardwareControl);
    m_flowControl->addItem(tr("Software (XON/XOFF)"), QSerialPort::SoftwareControl);

    auto* form = new QFormLayout;
    form->addRow(tr("Porta"), m_port);
    form->addRow(tr("Velocidade (bps)"), m_baudRate);
    form->addRow(tr("Bits de dados"), m_dataBits);
    form->addRow(tr("Bits de parada"), m_stopBits);
    form->addRow(tr("Paridade"), m_parity);
    form->addRow(tr("Controle de fluxo"), m_flowControl);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // Gives every box a defined state before the dialog is shown, also when the caller never calls
    // setSettings(). It has to come after the items are added, since it selects among them.
    setSettings(SerialSettings{});
    // The form alone is narrower than the title the window manager writes above it, in a bold
    // face of about the dialog's size between the window's icon and its three buttons: as wide as
    // the title needs, so that "Configuração da Porta Serial" is read whole.
    QFont bold = font();
    bold.setBold(true);
    // Five title bar heights stand for the icon, the three buttons and one more as spare room:
    // with a height of 24 pixels, 120 are added to the width of the bold title.
    const int titleBar = QFontMetrics(bold).horizontalAdvance(windowTitle())
                         + 5 * style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    resize(std::max(sizeHint().width(), titleBar), sizeHint().height());
}

void SerialSetupDialog::setSettings(const SerialSettings& settings)
{
    // A port that is not in the list, such as an unplugged adapter, is kept as typed text, so
    // opening and confirming the dialog does not change it.
    const int port = m_port->findText(settings.portName);
    if (port >= 0)
        m_port->setCurrentIndex(port);
    else
        m_port->setEditText(settings.portName);

    // A rate outside the standard list is shown as text and is read back from that text by
    // settings().
    const int rate = m_baudRate->findData(settings.baudRate);
    if (rate >= 0)
        m_baudRate->setCurrentIndex(rate);
    else
        m_baudRate->setEditText(QString::number(settings.baudRate));

    selectData(m_dataBits, settings.dataBits);
    selectData(m_stopBits, settings.stopBits);
    selectData(m_parity, settings.parity);
    selectData(m_flowControl, settings.flowControl);
}

SerialSettings SerialSetupDialog::settings() const
{
    // Starts from the defaults, so a box without a usable value gives the default of its field and
    // not the value last passed to setSettings().
    SerialSettings settings;
    settings.portName = m_port->currentText().trimmed();
    bool ok = false;
    // The text is read and not the item data, because a typed rate need not belong to the current
    // item. Typing 14400 gives 14400; an empty box fails to convert and leaves 9600.
    const qint32 rate = m_baudRate->currentText().trimmed().toInt(&ok);
    if (ok && rate > 0)
        settings.baudRate = rate;
    settings.dataBits = selectedData(m_dataBits, settings.dataBits);
    settings.stopBits = selectedData(m_stopBits, settings.stopBits);
    settings.parity = selectedData(m_parity, settings.parity);
    settings.flowControl = selectedData(m_flowControl, settings.flowControl);
    return settings;
}

bool SerialSetupDialog::edit(QWidget* parent, SerialSettings& settings)
{
    // The dialog works on its own copy of the values, so returning early on Cancel leaves the
    // caller's settings as they were.
    SerialSetupDialog dialog(parent);
    dialog.setSettings(settings);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings = dialog.settings();
    return true;
}

} // namespace widgets
