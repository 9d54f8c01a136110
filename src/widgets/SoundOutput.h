#pragma once
// What plays the DIA reader's sounds, as the sound library (libtavro_sound.so, on Qt Multimedia)
// hands it out. The module loads that library the first time a sound is asked for, so that a
// workstation maps Qt Multimedia and what it brings (the network module, the sound server's
// client, Kerberos) only once the reader is in use, not with the module.

namespace widgets {

class SoundOutput {
public:
    enum class Tone { Saved, Refused };

    virtual ~SoundOutput() = default;
    // Whether there is an output to play on; looked up the first time.
    virtual bool hasOutput() = 0;
    virtual bool isPlaying() const = 0;
    // Plays the tone, cutting short the one still playing; nothing without an output.
    virtual void play(Tone tone) = 0;
};

} // namespace widgets

// The library's one entry point: a new output, owned by the caller.
extern "C" {
using TavroSoundOutputNew = widgets::SoundOutput* (*)();
}
