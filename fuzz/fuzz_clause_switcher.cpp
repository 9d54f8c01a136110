// The clause switcher (named optional fragments of a statement, switched on and off).
// First byte even: any text and any names, switched either way; it must end and stay bounded.
// First byte odd: a statement built of plain text and well-formed fragments; switching its
// fragments off and on again gives it back, and a switched-off fragment gives no parameters.

#include "FuzzCheck.h"
#include "db/SqlParams.h"
#include "host/TextRoutines.h"

#include <QSet>

namespace {

QSet<QString> lowerSet(const QStringList& names)
{
    QSet<QString> out;
    for (const QString& n : names)
        out.insert(n.toCaseFolded());
    return out;
}

// Plain text: no quote, comment or marker can start or end inside it.
QString plain(QString text)
{
    for (const QChar c : {u'\'', u'"', u'/', u'*', u'-'})
        text.remove(c);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const unsigned char mode = fuzz::firstByte(data, size);
    QStringList parts = fuzz::fields(fuzz::bytesFrom(data, size, 1));

    if ((mode & 1) == 0) {
        const QString sql = parts.takeFirst();
        while (parts.size() > 3)
            parts.removeLast();
        const QString out = host::AtivaClausulasTexto(sql, parts, (mode & 2) != 0);
        // each name can at most double the colons of the text
        FUZZ_CHECK(out.size() <= (sql.size() + 1) << parts.size(), "the text stays bounded");
        if (parts.isEmpty())
            FUZZ_CHECK(out == sql, "no names, no change");
        return 0;
    }

    // Fragment names; some end with another one, as names of one statement may.
    static const QStringList kNames = {QStringLiteral("DIA"), QStringLiteral("P_DIA"), QStringLiteral("P_DATA"),
                                       QStringLiteral("X")};
    QString on;
    QString outside;
    QStringList used;
    for (qsizetype k = 0; k < parts.size(); ++k) {
        const QString text = plain(parts[k]);
        if (k % 2 == 0) {
            on += text;
            outside += text + u' ';
            continue;
        }
        const QString& name = kNames[(text.size() + (mode >> 1)) % kNames.size()];
        on += QStringLiteral(" /*") + name + QStringLiteral("(I)*/") + text + QStringLiteral("/*") + name
            + QStringLiteral("(F)*/ ");
        outside += u' ';
        if (!used.contains(name))
            used << name;
    }
    const QString off = host::AtivaClausulasTexto(on, used, false);
    FUZZ_CHECK(lowerSet(db::findParamNames(off)) == lowerSet(db::findParamNames(outside)),
               "a switched-off fragment gives no parameters");
    FUZZ_CHECK(host::AtivaClausulasTexto(off, used, true) == on, "off and on again gives the statement back");
    FUZZ_CHECK(host::AtivaClausulasTexto(on, used, true) == on, "switching on what is on changes nothing");
    return 0;
}
