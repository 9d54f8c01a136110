#pragma once
// The sounds of the DIA reader: a short rising chime when a reading is saved, a low double buzz
// when one is refused, so that the clerk, whose eyes are on the animal and not on the screen,
// hears which it was. They play on the workstation's default audio output (Qt Multimedia); a
// workstation without one plays nothing and says nothing. The sounds are made here, not read from
// files. asked() tells every sound asked for, played or not.

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>

class QAudioSink;
class QBuffer;

namespace widgets {

class ReadingSounds : public QObject {
    Q_OBJECT
public:
    enum class Sound { Saved, Refused };
    Q_ENUM(Sound)

    explicit ReadingSounds(QObject* parent = nullptr);
    ~ReadingSounds() override;

    // Plays sound, cutting short the one still playing.
    void play(Sound sound);
    // Whether there is an output to play on; looked up the first time a sound is played.
    bool hasOutput();
    // The sound being played, if any.
    bool isPlaying() const;

    // The samples of a sound in format (16- or 32-bit integers, 8-bit unsigned or float; any rate
    // and number of channels).
    static QByteArray samples(Sound sound, const QAudioFormat& format);

signals:
    void asked(widgets::ReadingSounds::Sound sound);

private:
    bool m_looked = false;
    bool m_output = false;
    QAudioFormat m_format;
    QAudioSink* m_sink = nullptr;
    QBuffer* m_buffer = nullptr;
};

} // namespace widgets
