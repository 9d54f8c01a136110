/*
 * Holds the fixed list of host schema routines and answers questions about names against it. Names
 * are compared whole and without regard to case, and a routine outside any package has an empty
 * package name. The list, the schema names and the per-row choice are three separate tables of
 * knowledge, so a change to one does not carry over to the others.
 */
#include "HostRoutines.h"

namespace db {

QString HostRoutine::qualifiedName() const
{
    QString out = schema + QLatin1Char('.');
    // Gives TAVRO.PKG_TAVRO.GET_EMPRESA for a packaged routine and TAVRO.PERMISSAO_EMPRESA for one
    // without a package, with no doubled dot.
    if (!package.isEmpty())
        out += package + QLatin1Char('.');
    return out + name;
}

const QList<HostRoutine>& hostRoutines()
{
    // Built once, on the first call, and constant afterwards, so references and pointers to its
    // entries stay valid between calls.
    static const QList<HostRoutine> list = {
        {QLatin1String("TAVRO"), QLatin1String("PKG_TAVRO"), QLatin1String("GET_EMPRESA"), 0, false},
        {QLatin1String("TAVRO"), QLatin1String("PKG_TAVRO"), QLatin1String("SET_EMPRESA"), 1, true},
        {QLatin1String("TAVRO"), QLatin1String("PKG_TAVRO"), QLatin1String("GET_NO_INSERT"), 0, false},
        {QLatin1String("TAVRO"), QLatin1String("PKG_TAVRO"), QLatin1String("GET_NO_UPDATE"), 0, false},
        {QLatin1String("TAVRO"), QLatin1String("PKG_TAVRO"), QLatin1String("GET_NO_DELETE"), 0, false},
        {QLatin1String("TAVRO"), QLatin1String(), QLatin1String("PERMISSAO_EMPRESA"), 1, false},
        {QLatin1String("TAVRO"), QLatin1String(), QLatin1String("SET_NLS_PARAMETERS"), 0, true},
        {QLatin1String("TAVRO"), QLatin1String("PKG_ERRO"), QLatin1String("MENSAGEM_ERRO"), 1, false},
        {QLatin1String("TAVRO_FIS"), QLatin1String("PKG_INCONSISTENCIA_CONTABIL"), QLatin1String("GRAVA_INCONSISTENCIA"),
         0, true},
        {QLatin1String("TAVRO_FIS"), QLatin1String("PKG_INCONSISTENCIA_CONTABIL"), QLatin1String("ZERA_INCONSISTENCIA"),
         0, true},
        {QLatin1String("TAVRO_PEC"), QLatin1String("PKG_GTA"), QLatin1String("CONCATENA_SEQUENCIA_LOTE"), 1, false},
        {QLatin1String("TAVRO_PEC"), QLatin1String("PKG_GTA"), QLatin1String("CONCATENA_MOTIVOS_DESCLAS"), 1, false},
        {QLatin1String("TAVRO_PEC"), QLatin1String("PKG_GTA"), QLatin1String("FECHAR_GTA"), 1, true},
        {QLatin1String("TAVRO_PEC"), QLatin1String("PKG_GTA"), QLatin1String("REABRIR_GTA"), 1, true},
        {QLatin1String("TAVRO_PEC"), QLatin1String("PKG_HISTORICO_ANOMALIA_DIA"), QLatin1String("CONCATENA_ANOMALIAS_DIA"),
         1, false},
        {QLatin1String("TAVRO_PEC"), QLatin1String("PKG_ITEM_RECEBIMENTO_GADO"),
         QLatin1String("ESPECIE_GADO_RECEBIMENTO"), 2, false},
    };
    return list;
}

const HostRoutine* findHostRoutine(QStringView schema, QStringView package, QStringView name)
{
    for (const HostRoutine& r : hostRoutines()) {
        // The size test is a cheap way to pass over most entries before the text comparisons. The
        // result points into the static list, so the caller must not delete it, and is null when
        // no entry matches all three names.
        if (name.size() == r.name.size() && name.compare(r.name, Qt::CaseInsensitive) == 0
            && package.compare(r.package, Qt::CaseInsensitive) == 0 && schema.compare(r.schema, Qt::CaseInsensitive) == 0)
            return &r;
    }
    return nullptr;
}

bool isHostSchema(QStringView name)
{
    // Some schemas here, such as TAVRO_VEN, have no routine in the list above, so a true answer
    // does not mean that findHostRoutine will find anything in that schema.
    static const QLatin1String schemas[] = {
        QLatin1String("TAVRO"),     QLatin1String("TAVRO_PEC"), QLatin1String("TAVRO_VEN"), QLatin1String("TAVRO_FIN"),
        QLatin1String("TAVRO_FIS"), QLatin1String("TAVRO_MAT"), QLatin1String("TAVRO_PCP"),
    };
    for (const QLatin1String& s : schemas)
        if (name.size() == s.size() && name.compare(s, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Picks the special per-row kind from the full name and the argument count together; a call with
// another count gets None, even when the name matches.
PerRowRoutine perRowRoutine(QStringView schema, QStringView package, QStringView routine, qsizetype arguments)
{
    const auto is = [](QStringView name, const char* upper) {
        return name.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
    };
    if (!is(schema, "TAVRO_PEC"))
        return PerRowRoutine::None;
    // The counts tested here, 1 and 2, equal the numbers in these routines' list entries but are
    // written separately, so both places have to change together.
    if (is(package, "PKG_GTA") && is(routine, "CONCATENA_SEQUENCIA_LOTE") && arguments == 1)
        return PerRowRoutine::LotSequences;
    if (is(package, "PKG_ITEM_RECEBIMENTO_GADO") && is(routine, "ESPECIE_GADO_RECEBIMENTO") && arguments == 2)
        return PerRowRoutine::ReceiptSpecies;
    return PerRowRoutine::None;
}

} // namespace db
