#pragma once
// The host's schemas and the server routines the module calls by qualified name. The renderer
// needs them to tell "TAVRO.PERMISSAO_EMPRESA(" (a routine call) from "TAVRO.CLAUSULA_IN (" (a
// table followed by its column list); the backends use the list to know what they must provide.

#include <QLatin1String>
#include <QList>
#include <QStringView>

namespace db {

struct HostRoutine {
    QLatin1String schema;  // upper case, as "TAVRO_PEC"
    QLatin1String package; // upper case; empty for a routine that stands directly in the schema
    QLatin1String name;    // upper case
    int argumentCount = 0;
    bool procedure = false; // called for its effect (a bare call in a block); returns null

    // "SCHEMA.PACKAGE.NAME" or "SCHEMA.NAME".
    QString qualifiedName() const;
};

// Every host routine the module may call.
const QList<HostRoutine>& hostRoutines();

// The routine with that schema, package (empty for none) and name, compared without regard to
// case; nullptr when the host has no such routine.
const HostRoutine* findHostRoutine(QStringView schema, QStringView package, QStringView name);

// Whether the name is one of the host's schemas (TAVRO, TAVRO_PEC, ...), without regard to case.
bool isHostSchema(QStringView name);

// The routines that the lot list calls for every row, which a dialect may write into the statement
// (Dialect::inlinedRoutine).
enum class PerRowRoutine {
    None,
    LotSequences,   // TAVRO_PEC.PKG_GTA.CONCATENA_SEQUENCIA_LOTE(receipt)
    ReceiptSpecies, // TAVRO_PEC.PKG_ITEM_RECEBIMENTO_GADO.ESPECIE_GADO_RECEBIMENTO(receipt, lot)
};

// Which of them a call with that many arguments is, names compared without regard to case; None
// for any other routine or number of arguments.
PerRowRoutine perRowRoutine(QStringView schema, QStringView package, QStringView routine, qsizetype arguments);

} // namespace db
