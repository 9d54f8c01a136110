#pragma once
// Reads the text of a pre-summary (as the converter writes it, or as the user saved it) a line at a
// time: UTF-8 when the file starts with its byte-order mark, or when it is valid UTF-8 and holds
// bytes beyond ASCII (what Linux editors write); else Windows-1252. CR LF, LF or a lone CR ends a
// line; any other control character inside a line is dropped. A pre-summary is a few thousand
// lines: a file far beyond that is refused before a line of it is read, and the rest is read in
// small pieces, never whole.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace lots {

class PreSumarioReader {
public:
    struct Line {
        int number = 0; // from 1, as an editor counts them
        QString text;   // without its line end
    };

    // A 5,000-animal pre-summary is about 300 KB of text; 16 MB is fifty times that.
    static constexpr qint64 MaxBytes = 16 * 1024 * 1024;

    // False (error set, in the user's words) when the file cannot be opened or read, is no text
    // (it holds NUL bytes: a picture, a program, a PDF named ".txt") or is far beyond a
    // pre-summary's size.
    bool open(const QString& path, QString* error);
    // The next line; false at the end of the file or when reading fails (error() then says why).
    bool next(Line* line);
    QString error() const { return m_error; }
    // How far the reading is, in bytes, of size().
    qint64 position() const { return m_consumed; }
    qint64 size() const { return m_size; }
    bool isUtf8() const { return m_utf8; }

    // The whole file at once (tests, small files).
    static bool read(const QString& path, QList<Line>* lines, QString* error);

    // Bytes of one text in the encoding the reader would take for them, and without control codes.
    static QString decode(const QByteArray& bytes);
    static QList<Line> split(const QString& text);
    // Whether the bytes are UTF-8 that the Windows-1252 reading would get wrong.
    static bool isUtf8Text(const QByteArray& bytes);

private:
    QString decodeLine(const QByteArray& bytes) const;
    bool fill();

    QFile m_file;
    QByteArray m_buffer;
    qsizetype m_at = 0;
    qint64 m_consumed = 0;
    qint64 m_size = 0;
    int m_number = 0;
    bool m_utf8 = false;
    bool m_skipLf = false;
    bool m_end = false;
    QString m_error;
};

} // namespace lots
