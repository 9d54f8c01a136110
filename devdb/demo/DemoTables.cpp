/*
 * Describes the host tables the demo writes as data, with a name and typed columns for each, and
 * turns them into integer handles obtained from a BatchWriter. The list built by definitions() is
 * the single source: names() reads the table names from it without needing a writer, and the
 * constructor registers the same list in the same order. Code that writes rows, such as
 * DemoTraffic, passes a handle and a plain list of values to BatchWriter::add, so the values carry
 * no column names and their position decides where they land. The constructor has to run before
 * rows are added through the handles.
 */
#include "DemoTables.h"

namespace devdb {

namespace {

using db::ParamType;
using Columns = QList<BatchWriter::Column>;

// One table as it is handed to BatchWriter::addTable. It lives just inside this source file;
// callers see the integer handles and the names.
struct TableDef {
    QString name;
    // The position in this list is the position of the value in a row. DemoTraffic fills
    // TAVRO_PEC.GTA, for instance, with 50 values in exactly this order, so inserting or moving a
    // column here means changing the row there too.
    Columns columns;
};

// Column lists in the order of the schema scripts.
QList<TableDef> definitions()
{
    // One-letter aliases keep the lists below readable. Integer covers ids and counts as well as
    // flags: DemoTraffic binds FECHADO, DESCLASSIFICADO and RASTREADO as 0 or 1.
    const ParamType I = ParamType::Integer;
    const ParamType T = ParamType::Text;
    const ParamType D = ParamType::DateTime;
    // Used for a single column, VALOR_GTA, which DemoTraffic fills with a double already rounded
    // to two decimals.
    const ParamType F = ParamType::Float;
    const ParamType B = ParamType::Blob;
    // Lets a table be written as pairs of literal and type. The names pass through fromLatin1, so
    // they must stay within Latin-1; the ones below are plain ASCII.
    auto cols = [](std::initializer_list<std::pair<const char*, ParamType>> l) {
        Columns c;
        for (const auto& [n, t] : l)
            c.append({QString::fromLatin1(n), t});
        return c;
    };
    // Parents come before the tables that carry their ids: ORDEM_COMPRA_GADO precedes LOTE_ABATE,
    // which precedes LOTE_ABATE_CURRAL. The constructor pairs these entries with its handles by
    // index, so a table added, removed or moved here needs the same change in that array.
    return {
        {QStringLiteral("TAVRO_MAT.ESTADO"), cols({{"UF", T}, {"NOME", T}})},
        {QStringLiteral("TAVRO_FIN.CIDADE"), cols({{"ID_CIDADE", I}, {"DESCRICAO", T}, {"UF", T}})},
        {QStringLiteral("TAVRO_FIN.CEP"), cols({{"CEP", T}, {"CODIGO_CIDADE", I}})},
        {QStringLiteral("TAVRO_FIS.EMPRESA"), cols({{"CODIGO_EMPRESA", I}, {"RAZAO_SOCIAL", T}, {"LOGOTIPO", B}})},
        {QStringLiteral("TAVRO.USUARIO_EMPRESA"), cols({{"USUARIO", T}, {"CODIGO_EMPRESA", I}})},
        {QStringLiteral("TAVRO.USUARIO_PERMISSAO"),
         cols({{"USUARIO", T}, {"CODIGO_EMPRESA", I}, {"NO_INSERT", I}, {"NO_UPDATE", I}, {"NO_DELETE", I}})},
        {QStringLiteral("TAVRO_PCP.LINHA_PRODUCAO"),
         cols({{"ID_LINHA_PRODUCAO", I}, {"CODIGO_EMPRESA", I}, {"DESCRICAO", T}})},
        {QStringLiteral("TAVRO_VEN.ENTIDADE"), cols({{"ID_ENTIDADE", I}, {"NOME", T}})},
        {QStringLiteral("TAVRO_PEC.PROPRIEDADE_RURAL"),
         cols({{"ID_PROPRIEDADE_RURAL", I}, {"DESCRICAO", T}, {"CEP", T}})},
        {QStringLiteral("TAVRO_PEC.PARAMETROS"),
         cols({{"CODIGO_EMPRESA", I}, {"PERMITE_ALTERAR_DIA", I}, {"CADASTRAR_GTA_LOTE_ABATE", I}})},
        {QStringLiteral("TAVRO_PEC.DESTINO_ABATE"),
         cols({{"ID_DESTINO_ABATE", I}, {"DESCRICAO", T}, {"FORMA_CLASSIFICACAO_CRONOLOGIA", T}})},
        {QStringLiteral("TAVRO_PEC.MOTIVO_DESCLASSIFICACAO"),
         cols({{"SIGLA", T}, {"CODIGO", I}, {"DESCRICAO", T}, {"VISIB_CURRAL", I}, {"ATIVO", I}})},
        {QStringLiteral("TAVRO_PEC.DESTINO_ABATE_MOTIVO"),
         cols({{"ID_DESTINO_ABATE", I}, {"MOTIVO_DESCLASSIFICACAO", T}, {"RESULTADO_CLASSIFICACAO", T},
               {"DESCLASSIFICA", I}})},
        {QStringLiteral("TAVRO_PEC.RACA"), cols({{"ID_RACA", I}, {"DESCRICAO", T}})},
        {QStringLiteral("TAVRO_PEC.IDADE"), cols({{"ID_IDADE", I}, {"DESCRICAO", T}})},
        {QStringLiteral("TAVRO_PEC.ORDEM_COMPRA_GADO"),
         cols({{"ID_ORDEM_COMPRA_GADO", I}, {"CODIGO_EMPRESA", I}, {"ID_PROPRIEDADE_RURAL", I},
               {"ID_ENTIDADE_PROPRIETARIO", I}, {"ID_DESTINO_ABATE", I}, {"ID_LINHA_PRODUCAO", I}})},
        {QStringLiteral("TAVRO_PEC.RECEBIMENTO_GADO"),
         cols({{"ID_RECEBIMENTO_GADO", I}, {"ID_ORDEM_COMPRA_GADO", I}, {"ID_ENTIDADE_PROPRIETARIO", I},
               {"ID_PROPRIEDADE_RURAL", I}, {"DATA_EMISSAO", D}})},
        {QStringLiteral("TAVRO_PEC.ITEM_RECEBIMENTO_GADO"),
         cols({{"ID_ITEM_RECEBIMENTO_GADO", I}, {"ID_RECEBIMENTO_GADO", I}, {"QUANTIDADE", I}})},
        {QStringLiteral("TAVRO_PEC.LOTE_ABATE"),
         cols({{"ID_LOTE_ABATE", I}, {"ID_ORDEM_COMPRA_GADO", I}, {"SEQUENCIA", I}, {"DATA", D},
               {"DATA_FECHAMENTO", D}, {"ID_DESTINO_ABATE", I}})},
        {QStringLiteral("TAVRO_PEC.LOTE_ABATE_CURRAL"),
         cols({{"ID_LOTE_ABATE_CURRAL", I}, {"ID_LOTE_ABATE", I}, {"ID_ITEM_RECEBIMENTO_GADO", I}, {"CURRAL", I},
               {"QUANTIDADE", I}, {"QUANTIDADE_EMERGENCIA", I}, {"RASTREADO", I}})},
        {QStringLiteral("TAVRO_PEC.NOTA_FISCAL_PRODUTOR"),
         cols({{"ID_NOTA_FISCAL_PRODUTOR", I}, {"NUMERO_NOTA_FISCAL_PRODUTOR", I}, {"ID_ORDEM_COMPRA_GADO", I},
               {"ID_PROPRIEDADE_RURAL", I}, {"ID_ENTIDADE", I}})},
        {QStringLiteral("TAVRO_PEC.ITEM_NOTA_FISCAL_PRODUTOR"),
         cols({{"ID_ITEM_NOTA_FISCAL_PRODUTOR", I}, {"ID_NOTA_FISCAL_PRODUTOR", I}, {"QUANTIDADE", I}})},
        {QStringLiteral("TAVRO_PEC.GTA"),
         cols({{"ID_GTA", I},
               {"CODIGO_EMPRESA", I},
               {"ID_RECEBIMENTO_GADO", I},
               {"ID_NOTA_FISCAL_PRODUTOR", I},
               {"ID_LOTE_ABATE", I},
               {"NUMERO_GTA", I},
               {"SERIE", T},
               {"UF", T},
               {"MODELO", T},
               {"DATA_EMISSAO", D},
               {"DATA_VALIDADE", D},
               {"VALOR_GTA", F},
               {"CODIGO_ESTAB_ORIGEM", T},
               {"ESPECIE_ANIMAL", T},
               {"MARCA_REBANHO", T},
               {"FAIXA1_M", I},
               {"FAIXA2_M", I},
               {"FAIXA3_M", I},
               {"FAIXA4_M", I},
               {"FAIXA5_M", I},
               {"FAIXA1_F", I},
               {"FAIXA2_F", I},
               {"FAIXA3_F", I},
               {"FAIXA4_F", I},
               {"FAIXA5_F", I},
               {"GUIA_RECOLHIMENTO", T},
               {"BRUCELOSE", I},
               {"TUBERCULOSE", I},
               {"AIE", I},
               {"OUTRO", I},
               {"OUTRO_DESCRICAO", T},
               {"VACINA_FEBRE_AFTOSA", I},
               {"DATA_FEBRE_AFTOSA", D},
               {"VACINA_PESTE_SUINA", I},
               {"DATA_PESTE_SUINA", D},
               {"VACINA_MAREK", I},
               {"DATA_MAREK", D},
               {"VACINA_BRUCELOSE", I},
               {"DATA_BRUCELOSE", D},
               {"VACINA_OUTRA", I},
               {"VACINA_OUTRA_DESCRICAO", T},
               {"DATA_OUTRA", D},
               {"DESCLASSIFICADO", I},
               {"MOTIVO_DESCLASSIFICACAO", T},
               {"JUSTIFICATIVA", T},
               {"DATA_DESCLASSIFICACAO", D},
               {"USUARIO_DESCLASSIFICACAO", T},
               {"FECHADO", I},
               {"DATA_FECHAMENTO", D},
               {"USUARIO_FECHAMENTO", T}})},
        {QStringLiteral("TAVRO_PEC.DIA"),
         cols({{"ID_DIA", I}, {"NUMERO_DIA", T}, {"ID_GTA", I}, {"SEXO", T}, {"DATA_NASCIMENTO", D},
               {"IDADE_MESES", I}, {"ID_IDADE", I}, {"ID_RACA", I}, {"DESCLASSIFICADO", I},
               {"MOTIVO_DESCLASSIFICACAO", T}, {"ID_SEM_BRINCO", I}})},
        {QStringLiteral("TAVRO_PEC.REGISTRO_ABATE"),
         cols({{"ID_REGISTRO_ABATE", I}, {"ID_LOTE_ABATE", I}, {"ID_DIA", I}, {"SEQUENCIA_ABATE", I},
               {"NUMERO_BRINCO", T}})},
        {QStringLiteral("TAVRO_PEC.REGISTRO_CURRAL"),
         cols({{"ID_REGISTRO_CURRAL", I}, {"ID_DIA", I}, {"RESULTADO_CLASSIFICACAO", T}})},
        {QStringLiteral("TAVRO_PEC.HISTORICO_ANOMALIA_GTA"),
         cols({{"ID_HISTORICO_ANOMALIA_GTA", I}, {"ID_GTA", I}, {"RESULTADO_CLASSIFICACAO", T},
               {"MOTIVO_DESCLASSIFICACAO", T}})},
        {QStringLiteral("TAVRO_PEC.HISTORICO_ANOMALIA_DIA"),
         cols({{"ID_HISTORICO_ANOMALIA_DIA", I}, {"ID_DIA", I}, {"RESULTADO_CLASSIFICACAO", T},
               {"MOTIVO_DESCLASSIFICACAO", T}})},
        {QStringLiteral("TAVRO_PEC.HISTORICO_ANOMALIA"),
         cols({{"ID_HISTORICO_ANOMALIA", I}, {"ID_REGISTRO_ABATE", I}, {"RESULTADO_CLASSIFICACAO", T},
               {"MOTIVO_DESCLASSIFICACAO", T}, {"PONTO_CONTROLE", T}})},
    };
}

} // namespace

// Builds the definitions anew at each call and keeps just the names, in the same parents-first
// order. Being static, it can be used before a writer or a DemoTables object exists.
QStringList DemoTables::names()
{
    QStringList out;
    for (const TableDef& d : definitions())
        out << d.name;
    return out;
}

// The writer is used during construction and not kept; what remains in the object is one integer
// per table. The members have no initial values of their own, so each must be reached by the loop
// below.
DemoTables::DemoTables(BatchWriter& w)
{
    // Pointers to the members, in the order of definitions(). Index 22, for example, is gta here
    // and TAVRO_PEC.GTA there. Swapping two entries would still compile and pass the count checks,
    // but rows would then go to the wrong table.
    int* handles[] = {&estado,        &cidade,         &cep,           &empresa,     &usuarioEmpresa,
                      &usuarioPermissao, &linhaProducao, &entidade,     &propriedade, &parametros,
                      &destino,       &motivo,         &destinoMotivo, &raca,        &idade,
                      &ordem,         &recebimento,    &itemRecebimento, &lote,      &loteCurral,
                      &nota,          &itemNota,       &gta,           &dia,         &registroAbate,
                      &registroCurral, &historicoGta,  &historicoDia,  &historico};
    // Held in a local because definitions() creates a new list whenever it is called; the loop
    // would otherwise rebuild it for each access.
    const QList<TableDef> defs = definitions();
    // The number of handles is checked by the compiler, the number of definitions at run time in
    // builds where Q_ASSERT is active. Both figures have to be raised together when a table is
    // added.
    static_assert(sizeof(handles) / sizeof(handles[0]) == 29);
    Q_ASSERT(defs.size() == 29);
    for (int i = 0; i < defs.size(); ++i)
        *handles[i] = w.addTable(defs[i].name, defs[i].columns);
}

} // namespace devdb
