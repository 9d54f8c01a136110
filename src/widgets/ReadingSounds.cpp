/*
 * Announces a requested sound by signal, then plays it through an output object made by a library
 * loaded at run time. The first request walks the candidate paths and the outcome is kept, found
 * or not, so later ones go straight to m_output. A null m_output is a normal state here and simply
 * means silence.
 */
#include "widgets/ReadingSounds.h"

#include "widgets/ReaderLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

#ifndef TAVRO_SOUND_LIBRARY
#define TAVRO_SOUND_LIBRARY ""
#endif

namespace widgets {

namespace {

constexpr const char* kLibraryName = "libtavro_sound.so";

// The folder of the shared object this code is part of (the module's library in a host; the
// program itself when the code is linked into it).
QString ownFolder()
{
    // The address of this function identifies the shared object holding it; dladdr returns 0 on
    // failure, and the empty result makes libraryCandidates() skip this place.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ownFolder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

} // namespace

ReadingSounds::ReadingSounds(QObject* parent) : QObject(parent) {}

ReadingSounds::~ReadingSounds() = default;

QStringList ReadingSounds::libraryCandidates()
{
    QStringList out;
    const QString built = QString::fromLocal8Bit(TAVRO_SOUND_LIBRARY);
    if (!built.isEmpty())
        out << built;
    const QString library = QString::fromLatin1(kLibraryName);
    if (const QString own = ownFolder(); !own.isEmpty())
        out << QDir(own).filePath(library);
    if (QCoreApplication::instance())
        out << QDir(QCoreApplication::applicationDirPath()).filePath(library);
    out.removeDuplicates();
    return out;
}

bool ReadingSounds::hasOutput()
{
    if (!m_looked) {
        // Set before the search, so a failed one is not repeated for this object's lifetime.
        m_looked = true;
        for (const QString& path : libraryCandidates()) {
            if (!QFileInfo::exists(path))
                continue;
            // kept loaded for the rest of the process: the output's code lives in it
            QLibrary library(path);
            const auto make = reinterpret_cast<TavroSoundOutputNew>(library.resolve("tavro_sound_output_new"));
            if (!make) {
                qCDebug(lcTavroReader).noquote() << "sound library" << path << "not usable:" << library.errorString();
                continue;
            }
            // The first library that exports the factory ends the search, even when its output
            // reports nothing to play on.
            m_output.reset(make());
            break;
        }
        if (!m_output)
            qCDebug(lcTavroReader).noquote() << "no sound library found: sounds off" << libraryCandidates();
        else
            qCDebug(lcTavroReader) << (m_output->hasOutput() ? "sounds on" : "no audio output: sounds off");
    }
    return m_output && m_output->hasOutput();
}

// Does not start the search: before the first play() or hasOutput() the answer is false.
bool ReadingSounds::isPlaying() const { return m_output && m_output->isPlaying(); }

void ReadingSounds::play(Sound sound)
{
    emit asked(sound);
    if (!hasOutput())
        return;
    m_output->play(sound == Sound::Saved ? SoundOutput::Tone::Saved : SoundOutput::Tone::Refused);
}

} // namespace widgets
