// The sounds of the DIA reader: the two sounds made differ (a high chime, a low buzz) in every
// sample format; the sound asked for is told; with no audio output nothing plays and nothing
// complains. Run with TAVRO_SOUND_SERVER=1 it starts a sound server of its own (PulseAudio with a
// null sink) and records what reaches the output: the saved sound and the refused one are heard
// there, high then low.
#include "ErrorCapture.h"
#include "MessageAnswers.h"

#include "widgets/ReadingSounds.h"
#include "widgets/sound/SoundPlayer.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using widgets::ReadingSounds;
using Sound = ReadingSounds::Sound;

namespace {

// Picks the run. Only a value that reads as the integer 1 counts, so unset, empty or "yes" all
// give the run without sound. Each test that depends on an output asks here, so one process is
// wholly one kind of run or the other.
bool withServer() { return qEnvironmentVariableIntValue("TAVRO_SOUND_SERVER") == 1; }

// Sign changes a second of the 16-bit mono samples that stand above quiet: twice a tone's pitch.
double crossingsPerSecond(const QByteArray& pcm, int rate)
{
    // The bytes are read in place as native 16-bit values, so the caller must pass mono Int16
    // data. An odd last byte is dropped by the division.
    const auto* s = reinterpret_cast<const qint16*>(pcm.constData());
    const qsizetype n = pcm.size() / 2;
    qsizetype loud = 0, crossings = 0;
    int last = 0;
    for (qsizetype i = 0; i < n; ++i) {
        // Quiet samples are left out of both counts. Silence around or inside a sound therefore
        // does not pull the figure down, and small noise around zero adds no crossings.
        if (std::abs(s[i]) < 1000)
            continue;
        ++loud;
        const int sign = s[i] > 0 ? 1 : -1;
        // The sign is compared with that of the last loud sample, however far back it was; 0 means
        // none has been seen yet.
        if (last != 0 && sign != last)
            ++crossings;
        last = sign;
    }
    // Loud samples stand in for time. With 22050 loud samples at rate 22050 and 3000 crossings the
    // result is 3000, a tone of about 1500 Hz. All-quiet or empty input gives 0 instead of a
    // division by zero.
    return loud == 0 ? 0 : double(crossings) * rate / double(loud);
}

QAudioFormat format(QAudioFormat::SampleFormat sample, int rate, int channels)
{
    QAudioFormat f;
    f.setSampleFormat(sample);
    f.setSampleRate(rate);
    f.setChannelCount(channels);
    return f;
}

// The stretches of the recording that are not quiet, each at least 50 ms long.
QList<QByteArray> soundsIn(const QByteArray& pcm, int rate)
{
    const auto* s = reinterpret_cast<const qint16*>(pcm.constData());
    const qsizetype n = pcm.size() / 2;
    const qsizetype gap = rate / 20; // 50 ms of quiet ends a sound
    QList<QByteArray> out;
    qsizetype start = -1, lastLoud = -1;
    // Runs one step past the last sample: at i == n nothing is loud, so a sound that lasts to the
    // end of the recording is still closed and kept.
    for (qsizetype i = 0; i <= n; ++i) {
        const bool loud = i < n && std::abs(s[i]) >= 1000;
        if (loud) {
            if (start < 0)
                start = i;
            lastLoud = i;
        } else if (start >= 0 && (i == n || i - lastLoud > gap)) {
            // Clicks are dropped here. The length runs from the first to the last loud sample, so
            // the quiet tail that ended the sound does not count.
            if (lastLoud - start > rate / 20)
                out << pcm.mid(start * 2, (lastLoud - start + 1) * 2);
            start = -1;
        }
    }
    return out;
}

} // namespace

class TestReadingSounds : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void soundsDiffer_data();
    void soundsDiffer();
    void asksWhichSound();
    void noOutputNoError();
    void heardOnTheOutput();

private:
    QTemporaryDir m_dir;
    // Declared after m_dir so that it is destroyed first, while the folder holding the server's
    // socket still exists.
    QProcess m_server;
};

void TestReadingSounds::initTestCase()
{
    if (!withServer()) {
        // whatever this machine has, this run is the one of a workstation without sound
        qputenv("PULSE_SERVER", "unix:/nonexistent/tavro-sound");
        return;
    }
    QVERIFY(m_dir.isValid());
    const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    QVERIFY2(!pulseaudio.isEmpty(), "pulseaudio is not installed (scripts/install-deps.sh)");
    const QString socket = m_dir.filePath(QStringLiteral("native"));
    // Error output is merged in so that readAll() below can show why the server did not come up.
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Home and runtime folder point into the temporary folder, which keeps this server apart from
    // the user's own one and its settings.
    env.insert(QStringLiteral("HOME"), m_dir.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    m_server.setProcessEnvironment(env);
    // No default script is loaded, so the null sink and the socket are all it offers. It stays in
    // the foreground, where QProcess can stop it, and does not exit while idle between tests.
    m_server.start(pulseaudio, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--system=no"),
                                QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                                QStringLiteral("--disallow-exit"), QStringLiteral("-F"), QStringLiteral("/dev/null"),
                                QStringLiteral("--load=module-null-sink sink_name=tavro"),
                                QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket});
    QVERIFY2(m_server.waitForStarted(5000), qPrintable(m_server.errorString()));
    const QDeadlineTimer deadline(10000);
    // A started process does not yet listen; the socket file shows that it does. The loop also
    // ends early if the server dies, and the check below then prints its output.
    while (!QFileInfo::exists(socket) && !deadline.hasExpired() && m_server.state() == QProcess::Running)
        QTest::qWait(20);
    QVERIFY2(QFileInfo::exists(socket), m_server.readAll().constData());
    qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
}

void TestReadingSounds::cleanupTestCase()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    // Asks first, then forces. The second wait lets the process end before its QProcess is
    // destroyed.
    if (!m_server.waitForFinished(5000)) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

void TestReadingSounds::soundsDiffer_data()
{
    QTest::addColumn<QAudioFormat>("fmt");
    QTest::newRow("16-bit mono 22050") << format(QAudioFormat::Int16, 22050, 1);
    QTest::newRow("16-bit stereo 48000") << format(QAudioFormat::Int16, 48000, 2);
    QTest::newRow("float stereo 44100") << format(QAudioFormat::Float, 44100, 2);
    QTest::newRow("32-bit mono 8000") << format(QAudioFormat::Int32, 8000, 1);
    QTest::newRow("8-bit mono 11025") << format(QAudioFormat::UInt8, 11025, 1);
}

void TestReadingSounds::soundsDiffer()
{
    QFETCH(QAudioFormat, fmt);
    const QByteArray saved = widgets::SoundPlayer::samples(widgets::SoundOutput::Tone::Saved, fmt);
    const QByteArray refused = widgets::SoundPlayer::samples(widgets::SoundOutput::Tone::Refused, fmt);
    const int frame = fmt.bytesPerFrame();
    // Whole frames only: stereo float takes 8 bytes a frame, so a size of 8004 would fail.
    QCOMPARE(saved.size() % frame, 0);
    QCOMPARE(refused.size() % frame, 0);
    // short: the chime under a fifth of a second, the buzz under half a second
    QVERIFY(saved.size() / frame > fmt.sampleRate() / 10 && saved.size() / frame < fmt.sampleRate() / 5);
    QVERIFY(refused.size() / frame > fmt.sampleRate() / 4 && refused.size() / frame < fmt.sampleRate() / 2);

    // the pitch, from the first channel as 16-bit samples
    const int mono = 22050;
    // Rendered again in the one layout crossingsPerSecond() can read; the row's fmt plays no part
    // in the pitch check.
    const QByteArray s = widgets::SoundPlayer::samples(widgets::SoundOutput::Tone::Saved, format(QAudioFormat::Int16, mono, 1));
    const QByteArray r = widgets::SoundPlayer::samples(widgets::SoundOutput::Tone::Refused, format(QAudioFormat::Int16, mono, 1));
    const double high = crossingsPerSecond(s, mono) / 2, low = crossingsPerSecond(r, mono) / 2;
    QVERIFY2(high > 1200 && high < 1900, qPrintable(QString::number(high)));
    QVERIFY2(low > 150 && low < 250, qPrintable(QString::number(low)));
}

void TestReadingSounds::asksWhichSound()
{
    ReadingSounds sounds;
    QSignalSpy asked(&sounds, &ReadingSounds::asked);
    sounds.play(Sound::Saved);
    sounds.play(Sound::Refused);
    sounds.play(Sound::Refused);
    // Counted without returning to the event loop, so asked must be emitted within play(). Two
    // equal requests in a row count as two, and this holds with or without an output.
    QCOMPARE(asked.size(), 3);
    QCOMPARE(asked.at(0).at(0).value<Sound>(), Sound::Saved);
    QCOMPARE(asked.at(1).at(0).value<Sound>(), Sound::Refused);
    QCOMPARE(asked.at(2).at(0).value<Sound>(), Sound::Refused);
    QCOMPARE(sounds.hasOutput(), withServer());
}

void TestReadingSounds::noOutputNoError()
{
    if (withServer())
        QSKIP("this run has a sound server; the run without one checks this");
    // Both collectors exist before the sounds do, so that they cover construction as well as
    // playing.
    MessageAnswers answers;
    ErrorCapture errors;
    ReadingSounds sounds;
    QVERIFY(!sounds.hasOutput());
    sounds.play(Sound::Saved);
    sounds.play(Sound::Refused);
    // Gives a late failure time to surface before the checks.
    QTest::qWait(100);
    QVERIFY(!sounds.isPlaying());
    QVERIFY2(answers.texts().isEmpty(), qPrintable(answers.texts().join('|')));
    QVERIFY2(errors.errors.isEmpty(), qPrintable(errors.errors.join('|')));
}

void TestReadingSounds::heardOnTheOutput()
{
    if (!withServer())
        QSKIP("needs the sound server of the run with TAVRO_SOUND_SERVER=1");
    const int rate = 22050;
    QProcess recorder;
    // The monitor of the null sink carries what is played into it. Format, rate and channels must
    // match what soundsIn() and crossingsPerSecond() expect.
    recorder.start(QStringLiteral("parec"), {QStringLiteral("--device=tavro.monitor"), QStringLiteral("--raw"),
                                             QStringLiteral("--format=s16le"), QStringLiteral("--rate=22050"),
                                             QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
    QVERIFY2(recorder.waitForStarted(5000), qPrintable(recorder.errorString()));
    QByteArray pcm;
    QObject::connect(&recorder, &QProcess::readyReadStandardOutput, [&] { pcm += recorder.readAllStandardOutput(); });
    // Playing before the recorder delivers data could lose the start of the chime.
    QTRY_VERIFY_WITH_TIMEOUT(!pcm.isEmpty(), 5000); // recording

    ReadingSounds sounds;
    QVERIFY(sounds.hasOutput());
    sounds.play(Sound::Saved);
    // Playback may begin only once events are processed, hence the second chance of up to two
    // seconds.
    QVERIFY(sounds.isPlaying() || QTest::qWaitFor([&] { return sounds.isPlaying(); }, 2000));
    // The chime lasts under 200 ms, so about half a second of quiet follows, far above the 50 ms
    // that separates two sounds.
    QTest::qWait(700);
    sounds.play(Sound::Refused);
    QTest::qWait(1000);
    recorder.terminate();
    recorder.waitForFinished(5000);
    // Takes what is still buffered after the recorder has ended.
    pcm += recorder.readAllStandardOutput();

    const QList<QByteArray> heard = soundsIn(pcm, rate);
    QCOMPARE(heard.size(), 2 + 1); // the chime, and the buzz in two parts
    const double first = crossingsPerSecond(heard.at(0), rate) / 2;
    // Entry 1 is the first part of the buzz; its second part is counted above but not measured.
    const double second = crossingsPerSecond(heard.at(1), rate) / 2;
    QVERIFY2(first > 1200 && first < 1900, qPrintable(QString::number(first)));
    QVERIFY2(second > 150 && second < 250, qPrintable(QString::number(second)));
}

QTEST_MAIN(TestReadingSounds)
#include "tst_readingsounds.moc"
