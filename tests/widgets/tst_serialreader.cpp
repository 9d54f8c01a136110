// The DIA reader through a real pseudo-terminal pair (socat): packets delivered in order, a burst
// with none lost, one packet at a time while a receiver waits in a nested event loop, stale input
// discarded on opening, the settings given to the device, a port that cannot be opened or goes
// away, and one whose permissions keep the user out told from one another program holds. Also the
// setup dialog and the light.
#include "ModalDriver.h"
#include "PermissionBitsOnly.h"
#include "PtyPair.h"
#include "widgets/SerialIndicator.h"
#include "widgets/SerialReader.h"
#include "widgets/SerialSetupDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using widgets::SerialReader;
using widgets::SerialSettings;

Q_DECLARE_METATYPE(widgets::SerialSettings)

using testkit::ModalDriver;

namespace {

// A reader on the pair's reading end, collecting what it delivers.
struct Bench {
    PtyPair pty;
    SerialReader reader;
    QStringList readings;

    bool start(SerialSettings settings = {})
    {
        QString error;
        if (!pty.start(&error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
        QObject::connect(&reader, &SerialReader::reading, &reader,
                         [this](const QString& packet) { readings << packet; });
        settings.portName = pty.readerPath();
        reader.setSettings(settings);
        return true;
    }
};

// Runs f on the dialog that is shown modally next, from inside its loop.
void onNextModal(std::function<void(QWidget*)> f) { ModalDriver::start(ModalDriver::modal<QWidget>(), std::move(f)); }

} // namespace

class TestSerialReader : public QObject {
    Q_OBJECT
private slots:
    void readingsInOrder();
    void burstOfReadings();
    void onePacketAtATime();
    void staleInputDiscarded();
    void settingsGivenToTheDevice();
    void openFailure_data();
    void openFailure();
    void permissionDenied_data();
    void permissionDenied();
    void closeAndReopen();
    void lostPort();
    void lostPortComesBack();
    void setupDialogRoundTrip_data();
    void setupDialogRoundTrip();
    void setupDialogEdit();
    void indicator();
};

void TestSerialReader::readingsInOrder()
{
    Bench bench;
    QVERIFY(bench.start());
    QSignalSpy opened(&bench.reader, &SerialReader::openChanged);
    QVERIFY2(bench.reader.open(), qPrintable(bench.reader.errorString()));
    QVERIFY(bench.reader.isOpen());
    QVERIFY(bench.reader.errorString().isEmpty());
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.at(0).at(0).toBool(), true);

    QVERIFY(bench.pty.write("\x02" "0761234567890123\x03\r\n"));
    QVERIFY(bench.pty.write("  07612345"));
    QTest::qWait(50); // the rest of the reading comes later, as from a slow reader
    QVERIFY(bench.pty.write("67890124 \r\n   \r\n0761234567890125\r\n"));
    const QStringList expected{"0761234567890123", "  0761234567890124 ", "   ", "0761234567890125"};
    QTRY_COMPARE_WITH_TIMEOUT(bench.readings, expected, 5000);
}

void TestSerialReader::burstOfReadings()
{
    Bench bench;
    QVERIFY(bench.start());
    QVERIFY2(bench.reader.open(), qPrintable(bench.reader.errorString()));
    QStringList expected;
    for (int i = 0; i < 200; ++i) {
        const QString number = QStringLiteral("07600000%1").arg(i, 8, 10, QLatin1Char('0'));
        expected << number;
        QVERIFY(bench.pty.write("\x02" + number.toLatin1() + "\x03\r\n"));
    }
    QTRY_COMPARE_WITH_TIMEOUT(bench.readings.size(), 200, 10000);
    QCOMPARE(bench.readings, expected);
}

void TestSerialReader::onePacketAtATime()
{
    // A receiver that shows a message box runs an event loop inside its handler; readings arriving
    // meanwhile wait for it and follow in order, never nested inside it.
    Bench bench;
    QVERIFY(bench.start());
    int depth = 0;
    int deepest = 0;
    QStringList order;
    QObject::connect(&bench.reader, &SerialReader::reading, &bench.reader, [&](const QString& packet) {
        ++depth;
        deepest = std::max(deepest, depth);
        order << "begin " + packet;
        if (packet == "A") {
            QVERIFY(bench.pty.write("B\r\nC\r\n"));
            QEventLoop box;
            QTimer::singleShot(300, &box, &QEventLoop::quit);
            box.exec();
        }
        order << "end " + packet;
        --depth;
    });
    QVERIFY2(bench.reader.open(), qPrintable(bench.reader.errorString()));
    QVERIFY(bench.pty.write("A\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(bench.readings.size(), 3, 5000);
    QCOMPARE(deepest, 1);
    QCOMPARE(order, (QStringList{"begin A", "end A", "begin B", "end B", "begin C", "end C"}));
}

void TestSerialReader::staleInputDiscarded()
{
    // What the device sent before the port was opened is no reading of this session.
    Bench bench;
    QVERIFY(bench.start());
    QVERIFY(bench.pty.write("0760000000000001\r\n076000"));
    QTest::qWait(300);
    QVERIFY2(bench.reader.open(), qPrintable(bench.reader.errorString()));
    QVERIFY(bench.pty.write("0760000000000002\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(bench.readings, QStringList{"0760000000000002"}, 5000);
}

void TestSerialReader::settingsGivenToTheDevice()
{
    // A pseudo-terminal is always 8 bits without parity, but keeps the speed, stop bits and flow
    // control it is given: those show that the settings reach the device with the open.
    for (const bool changed : {false, true}) {
        Bench bench;
        SerialSettings settings;
        if (changed) {
            settings.baudRate = 19200;
            settings.stopBits = QSerialPort::TwoStop;
            settings.flowControl = QSerialPort::HardwareControl;
        }
        QVERIFY(bench.start(settings));
        QVERIFY2(bench.reader.open(), qPrintable(bench.reader.errorString()));
        const QByteArray path = QFile::encodeName(bench.pty.readerPath());
        const int fd = ::open(path.constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        QVERIFY(fd >= 0);
        termios tio{};
        const int got = ::tcgetattr(fd, &tio);
        ::close(fd);
        QCOMPARE(got, 0);
        QCOMPARE(cfgetispeed(&tio), changed ? speed_t(B19200) : speed_t(B9600));
        QCOMPARE(bool(tio.c_cflag & CSTOPB), changed);
        QCOMPARE(bool(tio.c_cflag & CRTSCTS), changed);
        QCOMPARE(bool(tio.c_iflag & (IXON | IXOFF)), false);
        // And the port reads with them.
        QVERIFY(bench.pty.write("0761\r\n"));
        QTRY_COMPARE_WITH_TIMEOUT(bench.readings, QStringList{"0761"}, 5000);
    }
}

void TestSerialReader::openFailure_data()
{
    QTest::addColumn<QString>("portName");
    QTest::newRow("missing device") << QStringLiteral("/nonexistent/ttyS99");
    QTest::newRow("not a terminal") << QStringLiteral("/dev/null");
    QTest::newRow("no name") << QString();
}

void TestSerialReader::openFailure()
{
    QFETCH(QString, portName);
    SerialReader reader;
    SerialSettings settings;
    settings.portName = portName;
    reader.setSettings(settings);
    QSignalSpy opened(&reader, &SerialReader::openChanged);
    QVERIFY(!reader.open());
    QVERIFY(!reader.isOpen());
    QVERIFY(!reader.errorString().isEmpty());
    QVERIFY(!reader.permissionDenied());
    QCOMPARE(opened.size(), 0);
}

void TestSerialReader::permissionDenied_data()
{
    // Both fail with the port's permission error; only the first is the user's permissions.
    QTest::addColumn<bool>("modeKeepsOut");
    QTest::newRow("device mode without read for the user") << true;
    QTest::newRow("device held by another reader") << false;
}

void TestSerialReader::permissionDenied()
{
    QFETCH(bool, modeKeepsOut);
    Bench bench;
    QVERIFY(bench.start());
    SerialReader other;
    if (modeKeepsOut) {
        // what a serial port of the group dialout is to a user outside it
        QCOMPARE(::chmod(QFile::encodeName(bench.pty.readerPath()).constData(), 0), 0);
    } else {
        other.setSettings(bench.reader.settings());
        QVERIFY2(other.open(), qPrintable(other.errorString()));
    }
    bool opened = true;
    {
        const PermissionBitsOnly asUser;
        QString why;
        QVERIFY2(asUser.ok(&why), qPrintable(why));
        opened = bench.reader.open();
    }
    QVERIFY(!opened);
    QVERIFY(!bench.reader.errorString().isEmpty());
    QCOMPARE(bench.reader.permissionDenied(), modeKeepsOut);
    // a good open afterwards forgets it
    other.close();
    ::chmod(QFile::encodeName(bench.pty.readerPath()).constData(), 0600);
    QVERIFY2(bench.reader.open(), qPrintable(bench.reader.errorString()));
    QVERIFY(!bench.reader.permissionDenied());
}

void TestSerialReader::closeAndReopen()
{
    Bench bench;
    QVERIFY(bench.start());
    QSignalSpy opened(&bench.reader, &SerialReader::openChanged);
    QVERIFY(bench.reader.open());
    QVERIFY(bench.pty.write("0761\r\n07"));
    QTRY_COMPARE_WITH_TIMEOUT(bench.readings, QStringList{"0761"}, 5000);

    bench.reader.close();
    QVERIFY(!bench.reader.isOpen());
    bench.reader.close(); // closing a closed port says nothing
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.at(1).at(0).toBool(), false);

    // Reopening starts clean: the half reading before the close does not stick to the next one.
    QVERIFY(bench.reader.open());
    QVERIFY(bench.reader.open()); // an open port is closed and opened again
    QCOMPARE(opened.size(), 5);
    QVERIFY(bench.pty.write("0762\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(bench.readings, (QStringList{"0761", "0762"}), 5000);
}

void TestSerialReader::lostPort()
{
    // The other end goes away (an adapter pulled out): the reader closes, so the light goes off.
    Bench bench;
    QVERIFY(bench.start());
    QVERIFY(bench.reader.open());
    QSignalSpy opened(&bench.reader, &SerialReader::openChanged);
    bench.pty.stop();
    QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, 5000);
    QCOMPARE(opened.at(0).at(0).toBool(), false);
    QVERIFY(!bench.reader.isOpen());
    QVERIFY(!bench.reader.errorString().isEmpty());
}

// The reader goes away and comes back (a Bluetooth stick out of range and back, a cable pulled and
// put back): the port is opened again by itself, and what the reader sends then arrives. Closing
// by the owner ends the retries.
void TestSerialReader::lostPortComesBack()
{
    // What hangs on other processes (socat going and coming back, the kernel's report of the lost
    // terminal, the next try of the reader) is given time enough for a machine busy with a build:
    // a reader that never comes back still fails, only later.
    constexpr int kLoadedMachineMs = 20000;
    Bench bench;
    QVERIFY(bench.start());
    QVERIFY(bench.reader.open());
    QSignalSpy opened(&bench.reader, &SerialReader::openChanged);
    for (int round = 1; round <= 2; ++round) {
        bench.pty.stop();
        QTRY_VERIFY_WITH_TIMEOUT(!bench.reader.isOpen(), kLoadedMachineMs);
        QVERIFY(bench.reader.isReopening());
        // a second or two away: tried again and again, not opened
        QTest::qWait(2 * SerialReader::ReopenIntervalMs + 200);
        QVERIFY(!bench.reader.isOpen());
        QString error;
        QVERIFY2(bench.pty.start(&error), qPrintable(error));
        QTRY_VERIFY_WITH_TIMEOUT(bench.reader.isOpen(), kLoadedMachineMs);
        QVERIFY(!bench.reader.isReopening());
        const QByteArray reading = QByteArray::number(round).repeated(14);
        QVERIFY(bench.pty.write(reading + "\r\n"));
        QTRY_VERIFY_WITH_TIMEOUT(bench.readings.contains(QString::fromLatin1(reading)), kLoadedMachineMs);
    }
    QCOMPARE(opened.size(), 4);
    for (int i = 0; i < opened.size(); ++i)
        QCOMPARE(opened.at(i).at(0).toBool(), i % 2 == 1);

    // closed by its owner while lost: no more tries
    bench.pty.stop();
    QTRY_VERIFY_WITH_TIMEOUT(bench.reader.isReopening(), kLoadedMachineMs);
    bench.reader.close();
    QVERIFY(!bench.reader.isReopening());
    QString error;
    QVERIFY2(bench.pty.start(&error), qPrintable(error));
    QTest::qWait(2 * SerialReader::ReopenIntervalMs + 200);
    QVERIFY(!bench.reader.isOpen());
}

void TestSerialReader::setupDialogRoundTrip_data()
{
    QTest::addColumn<SerialSettings>("settings");
    QTest::newRow("defaults") << SerialSettings{};
    SerialSettings other;
    other.portName = QStringLiteral("/dev/ttyUSB3");
    other.baudRate = 115200;
    other.dataBits = QSerialPort::Data8;
    other.parity = QSerialPort::EvenParity;
    other.stopBits = QSerialPort::TwoStop;
    other.flowControl = QSerialPort::SoftwareControl;
    QTest::newRow("all changed") << other;
    SerialSettings odd;
    odd.portName = QStringLiteral("/tmp/x/ttyA");
    odd.baudRate = 250000; // not a standard rate: typed
    odd.dataBits = QSerialPort::Data5;
    odd.parity = QSerialPort::SpaceParity;
    odd.stopBits = QSerialPort::OneAndHalfStop;
    odd.flowControl = QSerialPort::HardwareControl;
    QTest::newRow("typed port and rate") << odd;
}

void TestSerialReader::setupDialogRoundTrip()
{
    QFETCH(SerialSettings, settings);
    widgets::SerialSetupDialog dialog;
    dialog.setSettings(settings);
    QVERIFY(dialog.settings() == settings);
    dialog.setSettings(SerialSettings{});
    QVERIFY(dialog.settings() == SerialSettings{});
}

void TestSerialReader::setupDialogEdit()
{
    // The user changes the controls: OK keeps the change, Cancel drops it.
    for (const bool accept : {true, false}) {
        SerialSettings settings;
        const SerialSettings before = settings;
        onNextModal([accept](QWidget* modal) {
            auto* port = modal->findChild<QComboBox*>("cbPorta");
            auto* rate = modal->findChild<QComboBox*>("cbVelocidade");
            auto* bits = modal->findChild<QComboBox*>("cbBitsDados");
            auto* stop = modal->findChild<QComboBox*>("cbBitsParada");
            auto* parity = modal->findChild<QComboBox*>("cbParidade");
            auto* flow = modal->findChild<QComboBox*>("cbControleFluxo");
            auto* buttons = modal->findChild<QDialogButtonBox*>("buttonBox");
            if (!port || !rate || !bits || !stop || !parity || !flow || !buttons) {
                modal->close();
                return;
            }
            port->setEditText("/dev/ttyUSB0");
            rate->setCurrentIndex(rate->findText("4800"));
            bits->setCurrentIndex(bits->findText("8"));
            stop->setCurrentIndex(stop->findText("2"));
            parity->setCurrentIndex(parity->findText(QString::fromUtf8("Ímpar")));
            flow->setCurrentIndex(flow->findData(QSerialPort::HardwareControl));
            QTest::mouseClick(buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                              Qt::LeftButton);
        });
        QCOMPARE(widgets::SerialSetupDialog::edit(nullptr, settings), accept);
        if (!accept) {
            QVERIFY(settings == before);
            continue;
        }
        QCOMPARE(settings.portName, QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(settings.baudRate, 4800);
        QCOMPARE(settings.dataBits, QSerialPort::Data8);
        QCOMPARE(settings.stopBits, QSerialPort::TwoStop);
        QCOMPARE(settings.parity, QSerialPort::OddParity);
        QCOMPARE(settings.flowControl, QSerialPort::HardwareControl);
    }
}

void TestSerialReader::indicator()
{
    widgets::SerialIndicator light;
    light.resize(light.sizeHint());
    const auto centre = [&light] {
        const QImage image = light.grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    };
    QVERIFY(!light.isLit());
    const QColor off = centre();
    QVERIFY(qAbs(off.red() - off.green()) < 20); // grey
    light.setLit(true);
    const QColor on = centre();
    QVERIFY(on.green() > on.red() + 80 && on.green() > on.blue() + 80);
    light.setLit(false);
    QCOMPARE(centre(), off);
}

QTEST_MAIN(TestSerialReader)
#include "tst_serialreader.moc"
