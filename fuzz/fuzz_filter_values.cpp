// The filter's value readers and the condition built from a criteria row: any typed values, any
// operator, column and column class. Values only ever reach the statement as bound parameters:
// the built statement renders into one statement, its binds are the statement's own parameters and
// the filter's, and the typed text is never part of it.

#include "FuzzCheck.h"
#include "db/QuotedIdentifier.h"
#include "db/SqlParams.h"
#include "db/SqlRenderer.h"
#include "db/dialects/SqliteDialect.h"
#include "search/FilterCriteria.h"
#include "search/SearchStatement.h"

#include <QRegularExpression>
#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const unsigned char control = fuzz::firstByte(data, size);
    QStringList parts = fuzz::fields(fuzz::bytesFrom(data, size, 1));
    while (parts.size() < 4)
        parts << QString();

    // The readers on their own.
    for (const QString& text : std::as_const(parts)) {
        const QDateTime d = search::filterDate(text);
        if (d.isValid())
            FUZZ_CHECK(d.time() == QTime(0, 0), "a typed date is a day");
        if (const std::optional<QVariant> n = search::filterNumber(text))
            FUZZ_CHECK(n->typeId() == QMetaType::LongLong || n->typeId() == QMetaType::Double, "a number is a number");
        if (const std::optional<QVariantList> list = search::filterList(text))
            FUZZ_CHECK(list->size() <= text.count(u',') + 1, "a list has at most one item per comma");
    }

    // One criteria row over a browse statement.
    const QStringList statement = {QStringLiteral("SELECT G.ID_GTA, G.DT_EMISSAO FROM TAVRO_PEC.GTA G"),
                                   QStringLiteral("WHERE G.ID_EMPRESA = :ID_EMPRESA"),
                                   search::kWhereMarker, search::kOrderByMarker, QStringLiteral("ORDER BY 1")};
    const QStringList operators = search::filterOperators();
    search::Criterion c;
    c.campo = parts[0];
    c.operador = operators[control % operators.size()];
    c.valor1 = parts[1];
    c.valor2 = parts[2];
    const auto type = db::FieldType((control / 16) % 5);
    const bool known = (control & 0x80) == 0;
    const search::FilterBuild build = search::buildFilter(
        statement, {c, c}, [&](const QString& name) -> std::optional<search::FieldInfo> {
            if (!known)
                return std::nullopt;
            return search::FieldInfo{name, type};
        });
    if (build.outcome != search::FilterBuild::Outcome::Ok)
        return 0;

    const QString text = (build.lines + build.tail).join(QLatin1Char('\n'));
    const QList<db::RenderedStatement> rendered = db::renderStatement(text, db::sqliteDialect());
    FUZZ_CHECK(rendered.size() == 1, "a filter never splits the statement");
    QSet<QString> expected{QStringLiteral("id_empresa")};
    for (const db::Param& p : build.values)
        expected.insert(p.name.toCaseFolded());
    QSet<QString> bound;
    for (const QString& b : rendered[0].binds)
        bound.insert(b.toCaseFolded());
    FUZZ_CHECK(bound == expected, "the binds are the statement's and the filter's parameters");
    FUZZ_CHECK(build.tail == statement.mid(3), "the ordering lines move unchanged");

    // The text only ever holds the column (quoted) and the filter's own words and parameters.
    QString condition = build.lines.mid(build.whereLine).join(QLatin1Char('\n'));
    condition.remove(db::quotedIdentifier(c.campo.trimmed()));
    static const QRegularExpression own(QStringLiteral("^[A-Z_0-9:,()' /=<>\\n]*$"));
    FUZZ_CHECK(own.match(condition).hasMatch(), "a typed value never reaches the text");
    return 0;
}
