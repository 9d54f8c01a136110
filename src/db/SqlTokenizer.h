#pragma once
// Splits a statement in the host's Oracle-flavoured SQL into tokens for the renderer. The tokens
// cover the text whole and in order, so copying every token's text gives the statement back.
// Malformed text never fails: an unterminated string, quoted name or comment runs to the end.

#include <QStringView>
#include <vector>

namespace db {

struct SqlToken {
    enum class Kind : unsigned char {
        Space,        // blanks and line breaks
        LineComment,  // "--" up to the line break (the break is not part of it)
        BlockComment, // "/* ... */"
        String,       // '...' with doubled quotes inside
        Name,         // identifier, possibly dotted ("TAVRO_PEC.GTA.ID_GTA"), parts possibly "quoted"
        Number,
        Param,        // ":NAME"
        EscapedColon, // "::"
        Punct         // any other single character
    };
    Kind kind = Kind::Punct;
    bool dotted = false; // a Name of more than one part
    qsizetype start = 0;
    qsizetype length = 0;

    QStringView text(QStringView sql) const { return sql.mid(start, length); }
    bool isComment() const { return kind == Kind::LineComment || kind == Kind::BlockComment; }
    // Comments and blanks change nothing in what a statement does.
    bool isSignificant() const { return kind != Kind::Space && !isComment(); }
};

std::vector<SqlToken> tokenizeSql(QStringView sql);

// The first parts of a dotted name ("A.B.C" -> A, B, C); quoted parts keep their quotes.
struct SqlNameParts {
    static constexpr int Kept = 4;
    QStringView part[Kept];
    int count = 0; // parts in the name; only the first Kept are in part[]
};
SqlNameParts sqlNameParts(QStringView name);

} // namespace db
