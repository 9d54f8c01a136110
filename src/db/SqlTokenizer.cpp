#include "SqlTokenizer.h"

namespace db {

namespace {

bool isAsciiAlnum(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'); }

// Statements are ASCII nearly throughout; accented names take Unicode's longer way.
bool isNameStart(QChar c)
{
    const char16_t u = c.unicode();
    return u < 128 ? (isAsciiAlnum(u) && !(u >= u'0' && u <= u'9')) || u == u'_' : c.isLetter();
}

// Oracle names may hold $ and # after the first character.
bool isNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return u < 128 ? isAsciiAlnum(u) || u == u'_' || u == u'$' || u == u'#' : c.isLetterOrNumber();
}

// Parameter names as the screens write them (and as findParamNames reads them).
bool isParamChar(QChar c)
{
    const char16_t u = c.unicode();
    return u < 128 ? isAsciiAlnum(u) || u == u'_' : c.isLetterOrNumber();
}

// End of a quoted run that starts at i (the opening quote); a doubled quote stays inside.
qsizetype skipQuoted(QStringView s, qsizetype i)
{
    const QChar q = s[i];
    const qsizetype n = s.size();
    ++i;
    while (i < n) {
        if (s[i] == q) {
            if (i + 1 < n && s[i + 1] == q) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return n;
}

// End of a name part (plain or quoted) that starts at i.
qsizetype skipNamePart(QStringView s, qsizetype i)
{
    if (s[i] == u'"')
        return skipQuoted(s, i);
    const qsizetype n = s.size();
    ++i;
    while (i < n && isNameChar(s[i]))
        ++i;
    return i;
}

} // namespace

std::vector<SqlToken> tokenizeSql(QStringView s)
{
    using K = SqlToken::Kind;
    std::vector<SqlToken> out;
    out.reserve(s.size() / 2 + 8);
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        qsizetype j = i + 1;
        K kind = K::Punct;
        bool dotted = false;
        if (c.isSpace()) {
            while (j < n && s[j].isSpace())
                ++j;
            kind = K::Space;
        } else if (c == u'-' && next == u'-') {
            while (j < n && s[j] != u'\n')
                ++j;
            kind = K::LineComment;
        } else if (c == u'/' && next == u'*') {
            j = i + 2;
            while (j < n && !(s[j] == u'*' && j + 1 < n && s[j + 1] == u'/'))
                ++j;
            j = j < n ? j + 2 : n;
            kind = K::BlockComment;
        } else if (c == u'\'') {
            j = skipQuoted(s, i);
            kind = K::String;
        } else if (c == u'"' || isNameStart(c)) {
            j = skipNamePart(s, i);
            // a dot joins the next part only when a name part follows at once ("T.*" stays apart)
            while (j + 1 < n && s[j] == u'.' && (isNameStart(s[j + 1]) || s[j + 1] == u'"')) {
                j = skipNamePart(s, j + 1);
                dotted = true;
            }
            kind = K::Name;
        } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
            while (j < n && (s[j].isDigit() || s[j] == u'.'))
                ++j;
            if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                qsizetype k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-'))
                    ++k;
                if (k < n && s[k].isDigit()) {
                    j = k;
                    while (j < n && s[j].isDigit())
                        ++j;
                }
            }
            kind = K::Number;
        } else if (c == u':' && next == u':') {
            j = i + 2;
            kind = K::EscapedColon;
        } else if (c == u':' && isParamChar(next)) {
            while (j < n && isParamChar(s[j]))
                ++j;
            kind = K::Param;
        }
        out.push_back(SqlToken{kind, dotted, i, j - i});
        i = j;
    }
    return out;
}

SqlNameParts sqlNameParts(QStringView name)
{
    SqlNameParts parts;
    const qsizetype n = name.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype j = skipNamePart(name, i);
        if (parts.count < SqlNameParts::Kept)
            parts.part[parts.count] = name.mid(i, j - i);
        ++parts.count;
        i = j + 1; // past the dot
    }
    return parts;
}

} // namespace db
