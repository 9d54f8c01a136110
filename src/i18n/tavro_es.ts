<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>MessageService</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Si</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Informacíon</translation>
    </message>
    <message>
        <source>Advertência</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widgets::SerialSetupDialog</name>
    <message>
        <source>Configuração da Porta Serial</source>
        <translation>Configuración del Puerto Serie</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Velocidade (bps)</source>
        <translation>Velocidad (bps)</translation>
    </message>
    <message>
        <source>Bits de dados</source>
        <translation>Bits de datos</translation>
    </message>
    <message>
        <source>Bits de parada</source>
        <translation>Bits de parada</translation>
    </message>
    <message>
        <source>Paridade</source>
        <translation>Paridad</translation>
    </message>
    <message>
        <source>Controle de fluxo</source>
        <translation>Control de flujo</translation>
    </message>
    <message>
        <source>1,5</source>
        <translation>1,5</translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Par</translation>
    </message>
    <message>
        <source>Ímpar</source>
        <translation>Impar</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Espaço</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Hardware (RTS/CTS)</source>
        <translation>Hardware (RTS/CTS)</translation>
    </message>
    <message>
        <source>Software (XON/XOFF)</source>
        <translation>Software (XON/XOFF)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>lots::PreSumarioLine</name>
    <message>
        <source>'%1' não é um número inteiro válido</source>
        <translation>'%1' no es un número entero válido</translation>
    </message>
    <message>
        <source>'%1' não é uma data válida</source>
        <translation>'%1' no es una fecha válida</translation>
    </message>
</context>
<context>
    <name>widgets::SerialReader</name>
    <message>
        <source>Nenhuma porta serial informada</source>
        <translation>Ningún puerto serie informado</translation>
    </message>
</context>
<context>
    <name>host::TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Erro desconhecido.</source>
        <translation>Error desconocido.</translation>
    </message>
</context>
<context>
    <name>ListScreenLauncher</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>Fecha/hora del servidor es muy diferente de la computadora local.</translation>
    </message>
</context>
<context>
    <name>framework::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>framework::TF_EntryGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edita</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>En&amp;contra</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Listado</translation>
    </message>
    <message>
        <source>O filtro não está disponível.</source>
        <translation>El filtro no está disponible.</translation>
    </message>
    <message>
        <source>A impressão não está disponível.</source>
        <translation>La impresión no está disponible.</translation>
    </message>
</context>
<context>
    <name>framework::TF_DetailGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Desea gravar el registro?</translation>
    </message>
</context>
<context>
    <name>lots::TF_LotesRastreadosD7</name>
    <message>
        <source>Lotes Rastreados</source>
        <translation>Lotes Rastreados</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Fecha Faena</translation>
    </message>
    <message>
        <source>DIA</source>
        <translation>DIA</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>Recebimento</source>
        <translation>Recepción</translation>
    </message>
    <message>
        <source>Nota Fiscal</source>
        <translation>Factura</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Imprime</translation>
    </message>
    <message>
        <source>O.C.</source>
        <translation>O.C.</translation>
    </message>
    <message>
        <source>GTA</source>
        <translation>GTA</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Seq. Lote</source>
        <translation>Sec. Lote</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Ganadero</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Propriedade</source>
        <translation>Propiedad</translation>
    </message>
    <message>
        <source>Qtde.</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Rastreado</source>
        <translation>Rastreado</translation>
    </message>
    <message>
        <source>GTA não encontrada! Verifique se o Número do DIA foi digitado corretamente. </source>
        <translation>¡GTA no encontrada! Verifique si el Número del DIA fue digitado correctamente. </translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida! Escala de Abate está Fechada! Reabra a escala para realizar esta operação!</source>
        <translation>¡Atención! ¡Operación no permitida! ¡La Escala de Faena está Cerrada! ¡Reabra la escala para realizar esta operación!</translation>
    </message>
    <message>
        <source>A somatória da quantidade de Machos e Fêmeas está diferente do Total Recebido! </source>
        <translation>¡La suma de Machos y Hembras es diferente del Total Recibido! </translation>
    </message>
    <message>
        <source>É necessário informar o atestado de exame! </source>
        <translation>¡Es necesario informar el certificado de examen! </translation>
    </message>
    <message>
        <source>É necessário informar qual a vacinação realizada! </source>
        <translation>¡Es necesario informar cuál vacunación fue realizada! </translation>
    </message>
    <message>
        <source>Data de validade não pode ser menor que data de emissão !</source>
        <translation>¡La fecha de validez no puede ser menor que la fecha de emisión!</translation>
    </message>
    <message>
        <source>Data de validade não pode ser menor que data de recebimento! </source>
        <translation>¡La fecha de validez no puede ser menor que la fecha de recepción! </translation>
    </message>
    <message>
        <source>Atenção! GTA Vencida! Verifique o campo Data Validade</source>
        <translation>¡Atención! ¡GTA Vencida! Verifique el campo Fecha Validez</translation>
    </message>
</context>
<context>
    <name>lots::DiaReport</name>
    <message>
        <source>Relação de DIA's</source>
        <translation>Relación de DIA's</translation>
    </message>
    <message>
        <source>Número GTA:</source>
        <translation>Número GTA:</translation>
    </message>
    <message>
        <source>Ordem Compra:</source>
        <translation>Orden Compra:</translation>
    </message>
    <message>
        <source>Pecuarista:</source>
        <translation>Ganadero:</translation>
    </message>
    <message>
        <source>Propriedade Rural:</source>
        <translation>Propiedad Rural:</translation>
    </message>
    <message>
        <source>Número DIA</source>
        <translation>Número DIA</translation>
    </message>
    <message>
        <source>Sexo</source>
        <translation>Sexo</translation>
    </message>
    <message>
        <source>Idade</source>
        <translation>Edad</translation>
    </message>
    <message>
        <source>Motivo de Desclassificação</source>
        <translation>Motivo de Descalificación</translation>
    </message>
    <message>
        <source>Total de DIAs:</source>
        <translation>Total de DIAs:</translation>
    </message>
    <message>
        <source>Emissão: </source>
        <translation>Emisión: </translation>
    </message>
    <message>
        <source>Página: </source>
        <translation>Página: </translation>
    </message>
</context>
</TS>
