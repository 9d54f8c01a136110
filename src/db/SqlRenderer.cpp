#include "SqlRenderer.h"

#include "SqlTokenizer.h"
#include "dialects/HostRoutines.h"

#include <algorithm>

namespace db {

namespace {

using K = SqlToken::Kind;

// Keywords are plain ASCII: a fold of a-z is all the comparison needs.
bool isWord(QStringView text, QLatin1String upperWord)
{
    if (text.size() != upperWord.size())
        return false;
    for (qsizetype k = 0; k < text.size(); ++k) {
        char16_t c = text[k].unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - (u'a' - u'A'));
        if (c != char16_t(upperWord[k].unicode()))
            return false;
    }
    return true;
}

// Output of one range of tokens. Tokens that render as written are not appended one by one:
// the run of source text since the last rewrite goes out in one piece before the next one.
struct Output {
    QString& text;
    QStringView sql;
    qsizetype copyFrom; // offset in sql of the first character not yet written

    void copyTo(qsizetype pos)
    {
        if (pos > copyFrom)
            text.append(sql.mid(copyFrom, pos - copyFrom));
        copyFrom = pos;
    }
};

// Renders the statements of one text. Holds the tokens of the whole text; each statement is a
// range of them, rendered with its own list of binds.
class StatementRenderer {
public:
    StatementRenderer(QStringView sql, const Dialect& dialect)
        : m_sql(sql), m_dialect(dialect), m_tokens(tokenizeSql(sql))
    {
    }

    QList<RenderedStatement> renderAll();

private:
    qsizetype size() const { return qsizetype(m_tokens.size()); }
    QStringView text(qsizetype i) const { return m_tokens[i].text(m_sql); }
    qsizetype tokenEnd(qsizetype i) const { return m_tokens[i].start + m_tokens[i].length; }
    bool isPunct(qsizetype i, char16_t c) const
    {
        return i >= 0 && i < size() && m_tokens[i].kind == K::Punct && m_sql[m_tokens[i].start] == c;
    }
    // A one-part, unquoted name equal to the upper-case word, without regard to case.
    template <qsizetype N>
    bool isKeyword(qsizetype i, const char (&upperWord)[N]) const
    {
        return i >= 0 && i < size() && m_tokens[i].kind == K::Name && isWord(text(i), QLatin1String(upperWord, N - 1));
    }
    bool isSimpleName(qsizetype i) const
    {
        return i >= 0 && i < size() && m_tokens[i].kind == K::Name && !m_tokens[i].dotted
            && m_sql[m_tokens[i].start] != u'"';
    }
    // Next token at or after i, before end, that is not blank (comments count); end when none.
    qsizetype nextNonSpace(qsizetype i, qsizetype end) const
    {
        while (i < end && m_tokens[i].kind == K::Space)
            ++i;
        return i;
    }
    qsizetype nextSignificant(qsizetype i, qsizetype end) const
    {
        while (i < end && !m_tokens[i].isSignificant())
            ++i;
        return i;
    }
    qsizetype previousSignificant(qsizetype i, qsizetype begin) const
    {
        --i;
        while (i >= begin && !m_tokens[i].isSignificant())
            --i;
        return i;
    }
    // Index of the ")" that closes the "(" at open, before end; -1 when it is not closed.
    qsizetype matchingParen(qsizetype open, qsizetype end) const;
    // Whether the token at i, after a subquery in FROM, is that subquery's alias.
    bool isAlias(qsizetype i, qsizetype end) const;
    void findUnnamedSubqueries(qsizetype begin, qsizetype end);

    RenderedStatement renderOne(qsizetype begin, qsizetype end);
    QString renderTrimmed(qsizetype begin, qsizetype end);
    void renderRange(qsizetype begin, qsizetype end, QString& out);
    // Each returns the index of the last token it consumed, or -1 when the token at i renders as
    // written (then nothing was written).
    qsizetype renderWord(qsizetype i, qsizetype begin, qsizetype end, Output& out);
    qsizetype renderQualifiedName(qsizetype i, qsizetype end, Output& out);
    qsizetype renderListagg(qsizetype i, qsizetype end, Output& out);
    qsizetype renderInlinedRoutine(qsizetype i, qsizetype end, const QStringView* parts, Output& out);
    void appendComment(QStringView comment, QString& out) const;
    void appendParam(QStringView name, QString& out);

    QStringView m_sql;
    const Dialect& m_dialect;
    std::vector<SqlToken> m_tokens;

    // State of the statement being rendered.
    QStringList m_binds;
    qsizetype m_callToken = -1;  // a bare routine call that starts the statement
    qsizetype m_fromBefore = -1; // "DELETE table": FROM goes in front of this token
    qsizetype m_asBefore = -1;   // alias of the target of DELETE/UPDATE: AS goes in front of it
    std::vector<qsizetype> m_aliasAfter; // ")" closing a subquery in FROM that has no alias
};

qsizetype StatementRenderer::matchingParen(qsizetype open, qsizetype end) const
{
    int depth = 0;
    for (qsizetype i = open; i < end; ++i) {
        if (isPunct(i, u'('))
            ++depth;
        else if (isPunct(i, u')') && --depth == 0)
            return i;
    }
    return -1;
}

bool StatementRenderer::isAlias(qsizetype i, qsizetype end) const
{
    if (i >= end || m_tokens[i].kind != K::Name || m_tokens[i].dotted)
        return false;
    if (m_sql[m_tokens[i].start] == u'"')
        return true;
    static const char* const clauses[] = {"WHERE", "ORDER", "GROUP", "HAVING", "UNION", "INTERSECT", "MINUS",
                                          "EXCEPT", "JOIN", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "NATURAL",
                                          "ON", "USING", "CONNECT", "START", "FETCH", "OFFSET", "LIMIT", "FOR",
                                          "WINDOW"};
    for (const char* clause : clauses)
        if (isWord(text(i), QLatin1String(clause)))
            return false;
    return true; // the alias itself, or AS before it
}

// Oracle takes "FROM (SELECT ...)" without an alias, as the search dialogs write it around a
// caller's statement; PostgreSQL insists on one.
void StatementRenderer::findUnnamedSubqueries(qsizetype begin, qsizetype end)
{
    m_aliasAfter.clear();
    for (qsizetype k = begin; k < end; ++k) {
        if (!isPunct(k, u'('))
            continue;
        const qsizetype before = previousSignificant(k, begin);
        if (!isKeyword(before, "FROM") && !isKeyword(before, "JOIN"))
            continue;
        const qsizetype inner = nextSignificant(k + 1, end);
        if (!isKeyword(inner, "SELECT") && !isKeyword(inner, "WITH"))
            continue;
        const qsizetype close = matchingParen(k, end);
        if (close >= 0 && !isAlias(nextSignificant(close + 1, end), end))
            m_aliasAfter.push_back(close);
    }
}

QList<RenderedStatement> StatementRenderer::renderAll()
{
    QList<RenderedStatement> out;
    const qsizetype n = size();
    qsizetype start = nextSignificant(0, n);
    if (start == n)
        return out; // blanks and comments only: nothing to run
    // An anonymous block: its statements run one by one; the tokens before BEGIN are only comments.
    bool inBlock = isKeyword(start, "BEGIN");
    qsizetype segBegin = inBlock ? start + 1 : 0;
    for (qsizetype i = segBegin; i <= n; ++i) {
        if (i < n && !isPunct(i, u';'))
            continue;
        const qsizetype segEnd = i;
        const qsizetype first = nextSignificant(segBegin, segEnd);
        if (first < segEnd) {
            const qsizetype second = nextSignificant(first + 1, segEnd);
            const qsizetype third = second < segEnd ? nextSignificant(second + 1, segEnd) : segEnd;
            const bool alone = second == segEnd;
            const bool withWork = !alone && third == segEnd && isKeyword(second, "WORK");
            if (inBlock && isKeyword(first, "END") && (alone || (third == segEnd && isSimpleName(second)))) {
                inBlock = false; // the block's own END (possibly with its label)
            } else if (isKeyword(first, "COMMIT") && (alone || withWork)) {
                out.append(RenderedStatement{RenderedStatement::Kind::Commit, QString(), {}});
            } else if (isKeyword(first, "ROLLBACK") && (alone || withWork)) {
                out.append(RenderedStatement{RenderedStatement::Kind::Rollback, QString(), {}});
            } else if (isKeyword(first, "NULL") && alone) {
                // PL/SQL's empty statement
            } else {
                out.append(renderOne(segBegin, segEnd));
            }
        }
        segBegin = i + 1;
    }
    return out;
}

RenderedStatement StatementRenderer::renderOne(qsizetype begin, qsizetype end)
{
    m_binds.clear();
    m_callToken = m_fromBefore = m_asBefore = -1;
    findUnnamedSubqueries(begin, end);

    const qsizetype first = nextSignificant(begin, end);
    if (m_tokens[first].kind == K::Name && m_tokens[first].dotted && m_sql[m_tokens[first].start] != u'"') {
        // a statement cannot start with a qualified name unless it calls a routine
        m_callToken = first;
    } else if (isKeyword(first, "DELETE") || isKeyword(first, "UPDATE")) {
        qsizetype target = nextSignificant(first + 1, end);
        if (isKeyword(first, "DELETE")) {
            if (isKeyword(target, "FROM"))
                target = nextSignificant(target + 1, end);
            else if (target < end)
                m_fromBefore = target; // Oracle's "DELETE table" without FROM
        }
        if (target < end && m_tokens[target].kind == K::Name) {
            // Oracle and PostgreSQL take "table alias"; SQLite needs "table AS alias" here.
            const qsizetype alias = nextSignificant(target + 1, end);
            if (isSimpleName(alias) && !isKeyword(alias, "WHERE") && !isKeyword(alias, "SET")
                && !isKeyword(alias, "AS") && !isKeyword(alias, "RETURNING"))
                m_asBefore = alias;
        }
    }

    RenderedStatement st;
    st.text = renderTrimmed(begin, end);
    st.binds = m_binds;
    return st;
}

QString StatementRenderer::renderTrimmed(qsizetype begin, qsizetype end)
{
    begin = nextNonSpace(begin, end);
    while (end > begin && m_tokens[end - 1].kind == K::Space)
        --end;
    QString out;
    if (begin == end)
        return out;
    const qsizetype chars = tokenEnd(end - 1) - m_tokens[begin].start;
    out.reserve(chars + chars / 8 + 32); // the backends' names run a little longer
    renderRange(begin, end, out);
    return out;
}

void StatementRenderer::appendComment(QStringView comment, QString& out) const
{
    // Comments reach the server as written; only the escaped colon turns into one colon (a
    // switched-off clause keeps its parameters as "::NAME" inside its comment).
    qsizetype from = 0;
    for (qsizetype k = comment.indexOf(u"::"); k >= 0; k = comment.indexOf(u"::", from)) {
        out += comment.mid(from, k - from + 1);
        from = k + 2;
    }
    out += comment.mid(from);
}

void StatementRenderer::appendParam(QStringView name, QString& out)
{
    qsizetype pos = 0;
    while (pos < m_binds.size() && name.compare(m_binds[pos], Qt::CaseInsensitive) != 0)
        ++pos;
    if (pos == m_binds.size())
        m_binds.append(name.toString());
    out += m_dialect.placeholder(int(pos) + 1);
}

void StatementRenderer::renderRange(qsizetype begin, qsizetype end, QString& text)
{
    Output out{text, m_sql, m_tokens[begin].start};
    for (qsizetype i = begin; i < end; ++i) {
        const SqlToken& t = m_tokens[i];
        if (i == m_callToken || i == m_fromBefore || i == m_asBefore) {
            out.copyTo(t.start);
            text += i == m_callToken ? QLatin1String("SELECT ") : i == m_fromBefore ? QLatin1String("FROM ")
                                                                                    : QLatin1String("AS ");
        }
        qsizetype last = -1;
        switch (t.kind) {
        case K::LineComment:
        case K::BlockComment:
            if (t.text(m_sql).contains(u"::")) {
                out.copyTo(t.start);
                appendComment(t.text(m_sql), text);
                last = i;
            }
            break;
        case K::EscapedColon:
            out.copyTo(t.start);
            text += u':';
            last = i;
            break;
        case K::Param:
            out.copyTo(t.start);
            appendParam(t.text(m_sql).mid(1), text);
            last = i;
            break;
        case K::Name:
            last = t.dotted ? renderQualifiedName(i, end, out) : renderWord(i, begin, end, out);
            break;
        case K::Punct:
            if (!m_aliasAfter.empty()) {
                const auto found = std::find(m_aliasAfter.begin(), m_aliasAfter.end(), i);
                if (found != m_aliasAfter.end()) {
                    out.copyTo(tokenEnd(i));
                    text += QLatin1String(" tavro_sub") + QString::number(found - m_aliasAfter.begin() + 1);
                }
            }
            break;
        default:
            break;
        }
        if (last >= 0) {
            out.copyFrom = tokenEnd(last);
            i = last;
        }
    }
    out.copyTo(tokenEnd(end - 1));
}

qsizetype StatementRenderer::renderWord(qsizetype i, qsizetype begin, qsizetype end, Output& out)
{
    const SqlToken& t = m_tokens[i];
    if (m_sql[t.start] == u'"') {
        out.copyTo(t.start);
        out.text += m_dialect.serverQuotedName(text(i));
        return i;
    }
    // only the words rewritten below are of these lengths
    if (t.length != 3 && t.length != 4 && t.length != 7)
        return -1;
    const qsizetype next = nextNonSpace(i + 1, end);
    if (isKeyword(i, "FROM")) {
        if (!isKeyword(next, "DUAL"))
            return -1;
        // "FROM DUAL" goes with the blank before it; a line comment keeps its line break
        qsizetype cut = t.start;
        if (i > begin && m_tokens[i - 1].kind == K::Space && !(i - 2 >= begin && m_tokens[i - 2].kind == K::LineComment))
            cut = m_tokens[i - 1].start;
        out.copyTo(cut);
        return next;
    }
    if (isKeyword(i, "FOR")) {
        if (!isKeyword(next, "UPDATE"))
            return -1;
        const QString lock = m_dialect.rowLock();
        // a backend without the clause drops it with the blank before it, as "FROM DUAL"
        qsizetype cut = t.start;
        if (lock.isEmpty() && i > begin && m_tokens[i - 1].kind == K::Space
            && !(i - 2 >= begin && m_tokens[i - 2].kind == K::LineComment))
            cut = m_tokens[i - 1].start;
        out.copyTo(cut);
        out.text += lock;
        return next;
    }
    if (isKeyword(i, "NVL")) {
        if (!isPunct(next, u'('))
            return -1;
        out.copyTo(t.start);
        out.text += QLatin1String("COALESCE");
        return i;
    }
    if (isKeyword(i, "LISTAGG"))
        return isPunct(next, u'(') ? renderListagg(i, end, out) : -1;
    const bool user = isKeyword(i, "USER");
    if (user || isKeyword(i, "SYSDATE")) {
        // a value, not a function of that name nor a column alias
        if (isPunct(next, u'(') || isKeyword(previousSignificant(i, begin), "AS"))
            return -1;
        out.copyTo(t.start);
        out.text += user ? m_dialect.currentUser() : m_dialect.currentDateTime();
        return i;
    }
    return -1;
}

qsizetype StatementRenderer::renderQualifiedName(qsizetype i, qsizetype end, Output& out)
{
    const QStringView word = text(i);
    if (word.startsWith(u'"') || !isHostSchema(word.left(word.indexOf(u'.')))) {
        // a column with its alias, or a name of the backend: as written, quoted parts as the
        // backend understands them
        if (!word.contains(u'"'))
            return -1;
        out.copyTo(m_tokens[i].start);
        qsizetype from = 0;
        while (from < word.size()) {
            qsizetype dot = from;
            if (word[from] == u'"') {
                dot = word.indexOf(u'"', from + 1);
                dot = dot < 0 ? word.size() : dot + 1;
                out.text += m_dialect.serverQuotedName(word.mid(from, dot - from));
            } else {
                dot = word.indexOf(u'.', from);
                if (dot < 0)
                    dot = word.size();
                out.text += word.mid(from, dot - from);
            }
            if (dot < word.size())
                out.text += word[dot]; // the dot
            from = dot + 1;
        }
        return i;
    }
    const SqlNameParts name = sqlNameParts(word);
    const QStringView* parts = name.part;
    out.copyTo(m_tokens[i].start);

    const bool call = isPunct(nextNonSpace(i + 1, end), u'(');
    if (name.count == 3 && isWord(parts[2], QLatin1String("NEXTVAL"))) {
        out.text += m_dialect.nextSequenceValue(parts[0], parts[1]);
        return i;
    }
    bool routine = i == m_callToken;
    if (name.count == 2) {
        // "SCHEMA.X(" may also be a table and its column list: only the host's list tells
        routine = routine || findHostRoutine(parts[0], QStringView(), parts[1]);
    } else if (name.count == 3) {
        // a column is never followed by "(", and packages are named PKG_...
        routine = routine || call || parts[1].startsWith(QLatin1String("PKG_"), Qt::CaseInsensitive)
               || findHostRoutine(parts[0], parts[1], parts[2]);
    }
    if (routine && call && name.count == 3) {
        const qsizetype last = renderInlinedRoutine(i, end, parts, out);
        if (last >= 0)
            return last;
    }
    if (routine && name.count <= 3) {
        const bool packaged = name.count == 3;
        out.text += m_dialect.routineName(parts[0], packaged ? parts[1] : QStringView(), parts[name.count - 1]);
        if (!call)
            out.text += QLatin1String("()");
        return i;
    }
    // a table, or a column written with its table: ".COLUMN" follows as written
    out.text += m_dialect.tableName(parts[0], parts[1]);
    out.text += word.mid(parts[1].data() - word.data() + parts[1].size());
    return i;
}

// A call of a routine whose arguments are all columns written with their table's alias, which the
// dialect may write out in place.
qsizetype StatementRenderer::renderInlinedRoutine(qsizetype i, qsizetype end, const QStringView* parts, Output& out)
{
    const qsizetype open = nextNonSpace(i + 1, end);
    const qsizetype close = matchingParen(open, end);
    if (close < 0)
        return -1;
    QList<QStringView> columns;
    for (qsizetype k = nextSignificant(open + 1, close); k < close;) {
        const SqlToken& t = m_tokens[k];
        if (t.kind != K::Name || !t.dotted || text(k).contains(u'"'))
            return -1;
        const QStringView column = text(k);
        if (column.count(u'.') != 1 || isHostSchema(column.left(column.indexOf(u'.'))))
            return -1;
        columns.append(column);
        const qsizetype after = nextSignificant(k + 1, close);
        if (after == close)
            break;
        if (!isPunct(after, u','))
            return -1;
        k = nextSignificant(after + 1, close);
        if (k == close)
            return -1;
    }
    const QString inlined = m_dialect.inlinedRoutine(parts[0], parts[1], parts[2], columns);
    if (inlined.isEmpty())
        return -1;
    out.text += inlined;
    return close;
}

qsizetype StatementRenderer::renderListagg(qsizetype i, qsizetype end, Output& out)
{
    const qsizetype open = nextNonSpace(i + 1, end);
    const qsizetype close = matchingParen(open, end);
    if (close < 0)
        return -1;
    // the value and the optional separator, split at the comma outside parentheses
    qsizetype comma = -1;
    int depth = 0;
    for (qsizetype k = open + 1; k < close; ++k) {
        if (isPunct(k, u'('))
            ++depth;
        else if (isPunct(k, u')'))
            --depth;
        else if (depth == 0 && isPunct(k, u',')) {
            if (comma >= 0)
                return -1;
            comma = k;
        }
    }
    const qsizetype within = nextSignificant(close + 1, end);
    const qsizetype group = nextSignificant(within + 1, end);
    const qsizetype orderOpen = nextSignificant(group + 1, end);
    if (!isKeyword(within, "WITHIN") || !isKeyword(group, "GROUP") || !isPunct(orderOpen, u'('))
        return -1;
    const qsizetype orderClose = matchingParen(orderOpen, end);
    const qsizetype order = nextSignificant(orderOpen + 1, end);
    const qsizetype by = nextSignificant(order + 1, end);
    if (orderClose < 0 || !isKeyword(order, "ORDER") || !isKeyword(by, "BY"))
        return -1;

    out.copyTo(m_tokens[i].start);
    const QString value = renderTrimmed(open + 1, comma >= 0 ? comma : close);
    // Oracle's LISTAGG without separator joins with nothing between
    const QString separator = comma >= 0 ? renderTrimmed(comma + 1, close) : QStringLiteral("''");
    const QString orderBy = renderTrimmed(by + 1, orderClose);
    out.text += m_dialect.listAggregate(value, separator, orderBy);
    return orderClose;
}

} // namespace

QList<RenderedStatement> renderStatement(const QString& sql, const Dialect& dialect)
{
    return StatementRenderer(sql, dialect).renderAll();
}

} // namespace db
