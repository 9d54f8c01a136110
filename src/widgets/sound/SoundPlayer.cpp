/*
 * Builds two short signals as raw samples in memory and plays them from a QBuffer through a
 * QAudioSink. The first hasOutput() picks the device and the sample format and creates the sink
 * and the buffer; later calls reuse that answer. play() goes through hasOutput() first, so sink,
 * buffer and format are set whenever it reaches them.
 */
#include "widgets/sound/SoundPlayer.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

#include <algorithm>
#include <cmath>
#include <vector>

namespace widgets {

namespace {

// A note: frequency, length, and whether it buzzes (a square wave) rather than rings.
struct Note {
    double hz;
    int ms;
    bool buzz;
};

// A frequency of 0 is a pause. Any tone other than Saved gets the buzz.
std::vector<Note> notesOf(SoundOutput::Tone sound)
{
    if (sound == SoundOutput::Tone::Saved)
        return {{1320, 70, false}, {1760, 110, false}};
    return {{196, 160, true}, {0, 70, false}, {196, 160, true}};
}

// Expects value within -1..1. For 8 bits silence is 127.5, rounded to 128; the default case writes
// 16 bits.
void append(QByteArray& out, const QAudioFormat& format, double value)
{
    switch (format.sampleFormat()) {
    case QAudioFormat::UInt8: {
        const auto v = static_cast<quint8>(std::lround(127.5 + value * 127.0));
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
        break;
    }
    case QAudioFormat::Int32: {
        const auto v = static_cast<qint32>(std::lround(value * 2147483647.0));
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
        break;
    }
    case QAudioFormat::Float: {
        const auto v = static_cast<float>(value);
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
        break;
    }
    default: {
        const auto v = static_cast<qint16>(std::lround(value * 32767.0));
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
        break;
    }
    }
}

QAudioFormat plainFormat()
{
    QAudioFormat format;
    format.setSampleRate(22050);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

} // namespace

SoundPlayer::SoundPlayer() = default;

// Members are destroyed in reverse order, the buffer before the sink, so the sink must stop
// reading first.
SoundPlayer::~SoundPlayer()
{
    if (m_sink)
        m_sink->stop();
}

QByteArray SoundPlayer::samples(Tone sound, const QAudioFormat& format)
{
    const int rate = format.sampleRate() > 0 ? format.sampleRate() : 22050;
    const int channels = std::max(1, format.channelCount());
    constexpr double volume = 0.45;
    constexpr double pi = 3.14159265358979323846;
    QByteArray out;
    for (const Note& tone : notesOf(sound)) {
        const int n = rate * tone.ms / 1000;
        // At 22050 Hz this is 110 samples; the minimum of 1 keeps the division below from being by
        // zero.
        const int fade = std::max(1, rate * 5 / 1000); // no click at either end
        for (int i = 0; i < n; ++i) {
            double v = 0;
            if (tone.hz > 0) {
                const double s = std::sin(2 * pi * tone.hz * i / rate);
                v = tone.buzz ? (s >= 0 ? 0.6 : -0.6) : s;
                v *= volume * std::min({1.0, double(i) / fade, double(n - 1 - i) / fade});
            }
            for (int c = 0; c < channels; ++c)
                append(out, format, v);
        }
    }
    return out;
}

bool SoundPlayer::hasOutput()
{
    if (!m_looked) {
        // Set before looking, so a device plugged in later is not noticed by this object.
        m_looked = true;
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        m_output = !device.isNull();
        if (m_output) {
            m_format = device.isFormatSupported(plainFormat()) ? plainFormat() : device.preferredFormat();
            m_sink = std::make_unique<QAudioSink>(device, m_format);
            m_buffer = std::make_unique<QBuffer>();
        }
    }
    return m_output;
}

bool SoundPlayer::isPlaying() const { return m_sink && m_sink->state() == QAudio::ActiveState; }

void SoundPlayer::play(Tone sound)
{
    if (!hasOutput())
        return;
    // The order matters: QBuffer ignores setData() while open, and the sink must not read a buffer
    // being replaced.
    m_sink->stop();
    m_buffer->close();
    m_buffer->setData(samples(sound, m_format));
    m_buffer->open(QIODevice::ReadOnly);
    m_sink->start(m_buffer.get());
}

} // namespace widgets

// C linkage keeps the symbol's name plain for lookup; the caller owns the object.
extern "C" widgets::SoundOutput* tavro_sound_output_new()
{
    return new widgets::SoundPlayer;
}
