#pragma once
// The host tables the demo plant fills, registered with a BatchWriter parents first (the order of
// the schema scripts), each with the columns the demo writes and their bind types.

#include "BatchWriter.h"

namespace devdb {

class DemoTables {
public:
    explicit DemoTables(BatchWriter& writer);

    // Every table the demo writes, parents first, by host name.
    static QStringList names();

    int estado, cidade, cep, empresa, usuarioEmpresa, usuarioPermissao, linhaProducao, entidade, propriedade,
        parametros, destino, motivo, destinoMotivo, raca, idade, ordem, recebimento, itemRecebimento, lote,
        loteCurral, nota, itemNota, gta, dia, registroAbate, registroCurral, historicoGta, historicoDia,
        historico;
};

} // namespace devdb
