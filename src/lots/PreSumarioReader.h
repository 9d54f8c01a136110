#pragma once
// Reads the text of a pre-summary (as the converter writes it, or as the user saved it): Windows-
// 1252 unless the file starts with a UTF-8 byte-order mark; CR LF, LF or a lone CR ends a line.
// The whole file is read before anything is imported, so a file that cannot be read imports
// nothing.

#include <QByteArray>
#include <QList>
#include <QString>

namespace lots {

class PreSumarioReader {
public:
    struct Line {
        int number = 0; // from 1, as an editor counts them
        QString text;   // without its line end
    };

    // False (error set) when the file cannot be opened or read.
    static bool read(const QString& path, QList<Line>* lines, QString* error);

    static QString decode(const QByteArray& bytes);
    static QList<Line> split(const QString& text);
};

} // namespace lots
