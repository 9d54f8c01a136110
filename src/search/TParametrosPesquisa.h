#pragma once
// What a caller hands the parameterised search dialog for one use. The dialog puts the record back
// to these values after every use, so a caller fills it anew each time.

#include "PgStyle.h"

#include <QString>
#include <QVariant>

namespace search {

struct TParametrosPesquisa {
    // The inner SELECT; with multiple selection its first column is the tick column SEL, and the
    // activity column, when there is one, is its last.
    QString Sql;
    // 1-based position, among the data columns, of the column returned.
    QVariant ResultField = 1;
    // 1-based position of the preselected search column in the column list (which holds neither
    // the tick column nor the activity column).
    QVariant DefaultField = 2;
    // 1-based position of the preselected operator ("Iniciado", "Finalizado", "Contendo", ...).
    QVariant DefaultOperator = 3;
    // The column holding 1 for active and 0 for inactive rows; empty for none.
    QString nomeCampoAtivo;
    // Not consulted: the dialog always shows the search panel.
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

} // namespace search
