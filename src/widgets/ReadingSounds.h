#pragma once
// The sounds of the DIA reader: a short rising chime when a reading is saved, a low double buzz
// when one is refused, so that the clerk, whose eyes are on the animal and not on the screen,
// hears which it was. They play on the workstation's default audio output through the sound
// library (libtavro_sound.so, Qt Multimedia), loaded the first time a sound is asked for; a
// workstation without an output, or without the library, plays nothing and says nothing (the
// logging category tavro.reader tells why). asked() tells every sound asked for, played or not.

#include "widgets/SoundOutput.h"

#include <QObject>

#include <memory>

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

    // Where the sound library is looked for, in order: the build's own, beside the module's
    // library, beside the program.
    static QStringList libraryCandidates();

signals:
    void asked(widgets::ReadingSounds::Sound sound);

private:
    bool m_looked = false;
    std::unique_ptr<SoundOutput> m_output;
};

} // namespace widgets
