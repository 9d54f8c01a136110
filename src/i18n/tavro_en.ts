<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>MessageService</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Advertência</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>widgets::SerialSetupDialog</name>
    <message>
        <source>Configuração da Porta Serial</source>
        <translation>Serial Port Settings</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Velocidade (bps)</source>
        <translation>Baud rate (bps)</translation>
    </message>
    <message>
        <source>Bits de dados</source>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>Bits de parada</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>Paridade</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>Controle de fluxo</source>
        <translation>Flow control</translation>
    </message>
    <message>
        <source>1,5</source>
        <translation>1.5</translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>Ímpar</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Espaço</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>None</translation>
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
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>lots::PreSumarioLine</name>
    <message>
        <source>'%1' não é um número inteiro válido</source>
        <translation>'%1' is not a valid whole number</translation>
    </message>
    <message>
        <source>'%1' não é uma data válida</source>
        <translation>'%1' is not a valid date</translation>
    </message>
</context>
<context>
    <name>widgets::SerialReader</name>
    <message>
        <source>Nenhuma porta serial informada</source>
        <translation>No serial port given</translation>
    </message>
</context>
<context>
    <name>host::TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Erro desconhecido.</source>
        <translation>Unknown error.</translation>
    </message>
</context>
<context>
    <name>ListScreenLauncher</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>Server date/time is very different from the local computer.</translation>
    </message>
</context>
<context>
    <name>framework::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>framework::TF_EntryGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Report</translation>
    </message>
    <message>
        <source>O filtro não está disponível.</source>
        <translation>The filter is not available.</translation>
    </message>
    <message>
        <source>A impressão não está disponível.</source>
        <translation>Printing is not available.</translation>
    </message>
</context>
<context>
    <name>framework::TF_DetailGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Do you save record?</translation>
    </message>
</context>
<context>
    <name>lots::TF_LotesRastreadosD7</name>
    <message>
        <source>Lotes Rastreados</source>
        <translation>Traced Lots</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Slaughter Date</translation>
    </message>
    <message>
        <source>DIA</source>
        <translation>DIA</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Recebimento</source>
        <translation>Receipt</translation>
    </message>
    <message>
        <source>Nota Fiscal</source>
        <translation>Invoice</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>O.C.</source>
        <translation>P.O.</translation>
    </message>
    <message>
        <source>GTA</source>
        <translation>GTA</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Seq. Lote</source>
        <translation>Lot Seq.</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Rancher</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Propriedade</source>
        <translation>Farm</translation>
    </message>
    <message>
        <source>Qtde.</source>
        <translation>Qty.</translation>
    </message>
    <message>
        <source>Rastreado</source>
        <translation>Traced</translation>
    </message>
    <message>
        <source>GTA não encontrada! Verifique se o Número do DIA foi digitado corretamente. </source>
        <translation>GTA not found! Check that the DIA number was typed correctly. </translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida! Escala de Abate está Fechada! Reabra a escala para realizar esta operação!</source>
        <translation>Attention! Operation not allowed! The Slaughter Schedule is Closed! Reopen the schedule to carry out this operation!</translation>
    </message>
    <message>
        <source>A somatória da quantidade de Machos e Fêmeas está diferente do Total Recebido! </source>
        <translation>The sum of Males and Females differs from the Total Received! </translation>
    </message>
    <message>
        <source>É necessário informar o atestado de exame! </source>
        <translation>The exam certificate must be given! </translation>
    </message>
    <message>
        <source>É necessário informar qual a vacinação realizada! </source>
        <translation>The vaccination given must be stated! </translation>
    </message>
    <message>
        <source>Data de validade não pode ser menor que data de emissão !</source>
        <translation>The validity date cannot be before the issue date!</translation>
    </message>
    <message>
        <source>Data de validade não pode ser menor que data de recebimento! </source>
        <translation>The validity date cannot be before the receipt date! </translation>
    </message>
    <message>
        <source>Atenção! GTA Vencida! Verifique o campo Data Validade</source>
        <translation>Attention! GTA Expired! Check the Validity Date field</translation>
    </message>
</context>
<context>
    <name>lots::DiaReport</name>
    <message>
        <source>Relação de DIA's</source>
        <translation>List of DIAs</translation>
    </message>
    <message>
        <source>Número GTA:</source>
        <translation>GTA Number:</translation>
    </message>
    <message>
        <source>Ordem Compra:</source>
        <translation>Purchase Order:</translation>
    </message>
    <message>
        <source>Pecuarista:</source>
        <translation>Rancher:</translation>
    </message>
    <message>
        <source>Propriedade Rural:</source>
        <translation>Farm:</translation>
    </message>
    <message>
        <source>Número DIA</source>
        <translation>DIA Number</translation>
    </message>
    <message>
        <source>Sexo</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>Idade</source>
        <translation>Age</translation>
    </message>
    <message>
        <source>Motivo de Desclassificação</source>
        <translation>Disqualification Reason</translation>
    </message>
    <message>
        <source>Total de DIAs:</source>
        <translation>Total DIAs:</translation>
    </message>
    <message>
        <source>Emissão: </source>
        <translation>Issued: </translation>
    </message>
    <message>
        <source>Página: </source>
        <translation>Page: </translation>
    </message>
</context>
</TS>
