#pragma once
// The rows every scratch plant of the benchmarks starts from: company 1 with its parameters (no GTA
// per slaughter lot), one farm, one rancher, one production line and one slaughter destination,
// all with id 1.

#include <QStringList>

namespace bench {

inline QStringList companyRows()
{
    return {
        "INSERT INTO TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico')",
        "INSERT INTO TAVRO_PEC.PARAMETROS (CODIGO_EMPRESA, PERMITE_ALTERAR_DIA, CADASTRAR_GTA_LOTE_ABATE) VALUES (1, 0, 0)",
        "INSERT INTO TAVRO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, CEP) VALUES (1, 'Fazenda', NULL)",
        "INSERT INTO TAVRO_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (1, 'Pecuarista')",
        "INSERT INTO TAVRO_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Bovinos')",
        "INSERT INTO TAVRO_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, DESCRICAO) VALUES (1, 'Mercado interno')",
    };
}

} // namespace bench
