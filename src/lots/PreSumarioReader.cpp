#include "lots/PreSumarioReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace lots {

namespace {

// What Windows-1252 has between 0x80 and 0x9F; the five holes read as the C1 control of the same
// number, as Windows itself maps them.
constexpr char16_t High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString PreSumarioReader::decode(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b < 0xA0) ? QChar(High[b - 0x80]) : QChar(b);
    }
    return text;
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
        lines.append({++number, text.mid(start, i - start)});
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append({++number, text.mid(start)});
    return lines;
}

bool PreSumarioReader::read(const QString& path, QList<Line>* lines, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    // A text has no control codes but line ends, tabs and page breaks; a picture, a program or a
    // PDF chosen as ".txt" has, and reading it would report a success with nothing imported.
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\v' && b != '\f' && b != '\r' && b != 0x1A && b != 0x1B) {
            *error = QCoreApplication::translate("lots::PreSumarioReader", "O arquivo %1 não é um arquivo de texto.")
                         .arg(QDir::toNativeSeparators(path));
            return false;
        }
    }
    *lines = split(decode(bytes));
    return true;
}

} // namespace lots
