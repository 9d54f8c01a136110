// The parameter scanner: any statement text. Every name it finds is a well-formed name written
// after a colon in the text, found once; and every parameter the renderer binds is among them
// (a statement whose binds the scanner missed would run with values missing).

#include "FuzzCheck.h"
#include "db/SqlParams.h"
#include "db/SqlTokenizer.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sql = QString::fromUtf8(fuzz::bytesFrom(data, size));
    const QStringList names = db::findParamNames(sql);

    QSet<QString> seen;
    for (const QString& n : names) {
        FUZZ_CHECK(!n.isEmpty(), "a name has characters");
        for (const QChar c : n)
            FUZZ_CHECK(c.isLetterOrNumber() || c == u'_', "a name is letters, digits and underscores");
        FUZZ_CHECK(sql.contains(QLatin1Char(':') + n), "a name follows a colon in the text");
        FUZZ_CHECK(!seen.contains(n.toCaseFolded()), "each name once");
        seen.insert(n.toCaseFolded());
    }

    // The tokenizer covers the text whole, and its parameters are the scanner's.
    const std::vector<db::SqlToken> tokens = db::tokenizeSql(sql);
    qsizetype at = 0;
    for (const db::SqlToken& t : tokens) {
        FUZZ_CHECK(t.start == at && t.length > 0, "tokens cover the text in order");
        at += t.length;
        if (t.kind == db::SqlToken::Kind::Param)
            FUZZ_CHECK(seen.contains(t.text(sql).mid(1).toString().toCaseFolded()), "the scanner finds every bound parameter");
    }
    FUZZ_CHECK(at == sql.size(), "tokens cover the whole text");

    // A parameter list rebuilt for the statement keeps the values of the names that survive.
    db::Params params;
    for (qsizetype k = 0; k < names.size(); k += 2)
        params.setInteger(names[k], k);
    params.rebuild(names);
    FUZZ_CHECK(params.size() == names.size(), "one parameter per name");
    for (qsizetype k = 0; k < names.size(); ++k) {
        const db::Param& p = params.at(int(k));
        FUZZ_CHECK(p.name == names[k], "in the statement's order");
        FUZZ_CHECK(k % 2 == 0 ? p.value.toLongLong() == k : p.value.isNull(), "surviving values kept");
    }
    return 0;
}
