#pragma once
// What the fuzz targets share: a check that stops the run with the failing input kept (libFuzzer
// saves the input of any abort), and the reading of an input's bytes as the targets split them.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "FUZZ_CHECK failed at %s:%d: %s (%s)\n", __FILE__, __LINE__,      \
                         #condition, what);                                                        \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

namespace fuzz {

// The input's bytes after the first `skip` of them.
inline QByteArray bytesFrom(const uint8_t* data, size_t size, size_t skip = 0)
{
    if (size <= skip)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(data) + skip, qsizetype(size - skip));
}

// The input's first byte, or 0 for an empty input.
inline unsigned char firstByte(const uint8_t* data, size_t size) { return size > 0 ? data[0] : 0; }

// The input read as UTF-8 (malformed sequences become replacement characters) and cut into
// fields at the unit separator (0x1F), so one input can carry a text and its arguments.
inline QStringList fields(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes).split(QChar(0x1F));
}

} // namespace fuzz
