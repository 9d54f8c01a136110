/*
 * Turns the bytes of a text file into numbered lines, settling on UTF-8 or Windows-1252 once for
 * the whole file. open() must succeed before next() is called: it passes over the bytes to choose
 * the encoding, then rewinds and resets the state that next() and fill() share. next() cuts lines
 * out of a byte buffer that fill() tops up, and decodes a line only once its end is known.
 * decode() and split() do the same work on bytes already in memory, and read() wraps open() and
 * next() in one call.
 */
#include "lots/PreSumarioReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringDecoder>

namespace lots {

namespace {

// What Windows-1252 has between 0x80 and 0x9F; the five holes are no character (dropped).
constexpr char16_t High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

constexpr qint64 Chunk = 64 * 1024;

QString tr(const char* text)
{
    return QCoreApplication::translate("lots::PreSumarioReader", text);
}

// A control code inside a line (a form feed between pages, an escape a program left in a
// remark) is no character of the document. A tab stays: it is a blank.
bool control(char16_t c)
{
    return (c < 0x20 && c != u'\t') || (c >= 0x7F && c < 0xA0);
}

QString withoutControls(QString text, bool keepLineEnds = false)
{
    text.removeIf([keepLineEnds](QChar c) {
        return control(c.unicode()) && !(keepLineEnds && (c == u'\r' || c == u'\n'));
    });
    return text;
}

QString fromWindows1252(const char* data, qsizetype size, bool keepLineEnds = false)
{
    QString text(size, Qt::Uninitialized);
    QChar* out = text.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        // Bytes 0x80 to 0x9F go through High before the control test, since their plain values are
        // control codes: 0x85 gives High[5], 0x2026, while 0x81 gives 0 and is dropped. From 0xA0
        // up the byte is the code point itself.
        const char16_t c = (b >= 0x80 && b < 0xA0) ? High[b - 0x80] : char16_t(b);
        if ((c != 0 && !control(c)) || (keepLineEnds && (c == u'\r' || c == u'\n')))
            out[n++] = QChar(c);
    }
    // Each dropped byte leaves n further below size; what lies past n was never initialised and
    // must go.
    text.truncate(n);
    return text;
}

} // namespace

// Pure ASCII answers false although it is valid UTF-8, because both encodings read it alike.
// Windows-1252 "ção" (E7 E3 6F) also answers false: E7 opens a three-byte sequence that 6F breaks.
bool PreSumarioReader::isUtf8Text(const QByteArray& bytes)
{
    bool beyondAscii = false;
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            beyondAscii = true;
            break;
        }
    if (!beyondAscii)
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString ignored = utf8.decode(bytes);
    return !utf8.hasError();
}

// Chooses in the same order as open(): the mark, then valid UTF-8 beyond ASCII, else Windows-1252.
// The two must change together.
QString PreSumarioReader::decode(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return withoutControls(QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3), true);
    if (isUtf8Text(bytes))
        return withoutControls(QString::fromUtf8(bytes), true);
    // line ends are kept for split(); other controls go
    return fromWindows1252(bytes.constData(), bytes.size(), true);
}

QList<PreSumarioReader::Line> PreSumarioReader::split(const QString& text)
{
    QList<Line> lines;
    qsizetype start = 0;
    int number = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append({++number, withoutControls(text.mid(start, i - start))});
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Only a last line without a line end is left here; a text that ends with one gets no extra
    // empty line.
    if (start < text.size())
        lines.append({++number, withoutControls(text.mid(start))});
    return lines;
}

bool PreSumarioReader::open(const QString& path, QString* error)
{
    m_file.setFileName(path);
    const QString nome = QDir::toNativeSeparators(path);
    if (!m_file.open(QIODevice::ReadOnly)) {
        *error = m_file.errorString();
        return false;
    }
    m_size = m_file.size();
    if (m_size > MaxBytes) {
        *error = tr("O arquivo %1 tem %2 MB e não parece um pré-sumário: um pré-sumário tem alguns milhares de "
                    "linhas (menos de 1 MB). Arquivos de mais de %3 MB não são importados.")
                     .arg(nome)
                     .arg(double(m_size) / (1024 * 1024), 0, 'f', 1)
                     .arg(MaxBytes / (1024 * 1024));
        m_file.close();
        return false;
    }
    // One pass over the bytes decides the encoding and that the file is text at all; the lines
    // are read in a second.
    QStringDecoder utf8(QStringDecoder::Utf8);
    bool beyondAscii = false;
    bool bom = false;
    for (bool first = true;; first = false) {
        const QByteArray chunk = m_file.read(Chunk);
        if (m_file.error() != QFileDevice::NoError) {
            *error = m_file.errorString();
            return false;
        }
        if (chunk.isEmpty())
            break;
        if (first)
            bom = chunk.startsWith("\xEF\xBB\xBF");
        // A text has no NUL byte; a picture, a program or a PDF chosen as ".txt" has, and reading
        // it would report that it held no DIA line.
        if (chunk.contains('\0')) {
            *error = tr("O arquivo %1 não é um arquivo de texto.").arg(nome);
            return false;
        }
        for (const char c : chunk)
            if (static_cast<unsigned char>(c) >= 0x80) {
                beyondAscii = true;
                break;
            }
        // The decoder carries its state from chunk to chunk, so a character cut by a chunk border
        // is no error. It needs every chunk, also once beyondAscii is known.
        const QString ignored = utf8.decode(chunk);
    }
    // The mark decides alone, even when a later sequence is invalid; without it, one decoding
    // error anywhere makes the whole file Windows-1252.
    m_utf8 = bom || (beyondAscii && !utf8.hasError());
    if (!m_file.seek(bom ? 3 : 0)) {
        *error = m_file.errorString();
        return false;
    }
    // The mark counts as consumed, so that position() can reach size() at the end.
    m_consumed = bom ? 3 : 0;
    m_buffer.clear();
    m_at = 0;
    m_number = 0;
    m_end = false;
    m_skipLf = false;
    m_error.clear();
    return true;
}

// Drops the bytes before m_at and appends a chunk, so the buffer holds no more than the unfinished
// line and that chunk. Indexes into m_buffer taken earlier are stale afterwards. False means end
// of file or a failed read; only the latter sets m_error.
bool PreSumarioReader::fill()
{
    m_buffer.remove(0, m_at);
    m_at = 0;
    const QByteArray more = m_file.read(Chunk);
    if (m_file.error() != QFileDevice::NoError) {
        m_error = m_file.errorString();
        return false;
    }
    if (more.isEmpty())
        return false;
    m_buffer += more;
    return true;
}

// Takes a whole line's bytes: CR and LF never occur inside a UTF-8 multi-byte sequence, so cutting
// there splits no character.
QString PreSumarioReader::decodeLine(const QByteArray& bytes) const
{
    return m_utf8 ? withoutControls(QString::fromUtf8(bytes)) : fromWindows1252(bytes.constData(), bytes.size());
}

bool PreSumarioReader::next(Line* line)
{
    if (m_end || !m_file.isOpen())
        return false;
    qsizetype scanned = m_at;
    for (;;) {
        // The last line ended in CR and was returned without looking further, as its LF may lie in
        // the next chunk. That LF is swallowed here, or it would count as an empty line.
        if (m_skipLf) {
            if (m_at >= m_buffer.size() && !fill()) {
                m_skipLf = false;
                break;
            }
            if (m_buffer[m_at] == '\n') {
                ++m_at;
                ++m_consumed;
            }
            m_skipLf = false;
            scanned = m_at;
        }
        qsizetype i = scanned;
        while (i < m_buffer.size() && m_buffer[i] != '\n' && m_buffer[i] != '\r')
            ++i;
        if (i < m_buffer.size()) {
            const QByteArray bytes = m_buffer.mid(m_at, i - m_at);
            m_consumed += i + 1 - m_at;
            m_skipLf = m_buffer[i] == '\r';
            m_at = i + 1;
            *line = {++m_number, decodeLine(bytes)};
            return true;
        }
        // Taken before fill() sets m_at to 0. With m_at 100 and 150 bytes scanned, the search
        // resumes at 50 and does not go over the kept bytes again.
        const qsizetype kept = m_at;
        if (!fill())
            break;
        scanned = i - kept; // fill() moved what was kept to the front
    }
    m_end = true;
    // After a failed read the unfinished line is withheld, since its rest is unknown.
    if (!m_error.isEmpty())
        return false;
    if (m_at < m_buffer.size()) {
        const QByteArray bytes = m_buffer.mid(m_at);
        m_consumed += bytes.size();
        m_at = m_buffer.size();
        *line = {++m_number, decodeLine(bytes)};
        return true;
    }
    return false;
}

bool PreSumarioReader::read(const QString& path, QList<Line>* lines, QString* error)
{
    PreSumarioReader reader;
    if (!reader.open(path, error))
        return false;
    // A failed open() leaves the caller's list untouched; a read that fails later leaves the lines
    // read so far in it.
    lines->clear();
    Line line;
    while (reader.next(&line))
        lines->append(line);
    if (!reader.error().isEmpty()) {
        *error = reader.error();
        return false;
    }
    return true;
}

} // namespace lots
