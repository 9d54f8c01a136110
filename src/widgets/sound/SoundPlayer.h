#pragma once
// The sounds of the DIA reader on the workstation's default audio output (Qt Multimedia): a short
// rising chime when a reading is saved, a low double buzz when one is refused. They are made here,
// not read from files. This is the sound library's side; the module reaches it through
// widgets::ReadingSounds, which loads the library on first use.

#include "widgets/SoundOutput.h"

#include <QAudioFormat>
#include <QByteArray>

#include <memory>

class QAudioSink;
class QBuffer;

namespace widgets {

class SoundPlayer : public SoundOutput {
public:
    SoundPlayer();
    ~SoundPlayer() override;

    bool hasOutput() override;
    bool isPlaying() const override;
    void play(Tone tone) override;

    // The samples of a tone in format (16- or 32-bit integers, 8-bit unsigned or float; any rate
    // and number of channels).
    static QByteArray samples(Tone tone, const QAudioFormat& format);

private:
    bool m_looked = false;
    bool m_output = false;
    QAudioFormat m_format;
    std::unique_ptr<QAudioSink> m_sink;
    std::unique_ptr<QBuffer> m_buffer;
};

} // namespace widgets
