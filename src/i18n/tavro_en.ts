<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>ListScreenLauncher</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>Server date/time is very different from the local computer.</translation>
    </message>
</context>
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
    <name>SafeFileDialog</name>
    <message>
        <source>Arquivo</source>
        <translation>File</translation>
    </message>
    <message>
        <source>O arquivo %1 pertence ao banco de dados aberto. Escolha outro arquivo.</source>
        <translation>The file %1 belongs to the open database. Choose another file.</translation>
    </message>
</context>
<context>
    <name>db::Failure</name>
    <message>
        <source>O banco de dados está ocupado por outro usuário. Aguarde um instante e tente de novo.</source>
        <translation>The database is busy with another user. Wait a moment and try again.</translation>
    </message>
    <message>
        <source>O disco do banco de dados está cheio. Nada foi gravado. Avise o suporte.</source>
        <translation>The database disk is full. Nothing was saved. Please tell support.</translation>
    </message>
    <message>
        <source>O banco de dados está somente para leitura. Nada foi gravado.</source>
        <translation>The database is read-only. Nothing was saved.</translation>
    </message>
    <message>
        <source>Falha de leitura ou gravação no disco do banco de dados. Avise o suporte.</source>
        <translation>The database disk failed to read or write. Please tell support.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida. Confira os dados e tente de novo.</source>
        <translation>The connection to the database was lost. Check the data and try again.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um número inteiro válido.</source>
        <translation>&apos;%1&apos; is not a valid whole number.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um número válido.</source>
        <translation>&apos;%1&apos; is not a valid number.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é uma data válida.</source>
        <translation>&apos;%1&apos; is not a valid date.</translation>
    </message>
    <message>
        <source>O banco de dados %1 não é um banco deste sistema.</source>
        <translation>The database %1 is not a database of this system.</translation>
    </message>
    <message>
        <source>Não foi possível conectar ao servidor do banco de dados. Confira se ele está no ar e se a rede está ligada, e tente de novo.</source>
        <translation>Could not connect to the database server. Check that it is running and that the network is up, and try again.</translation>
    </message>
    <message>
        <source>O endereço do banco de dados não pôde ser lido. Confira-o com o suporte.</source>
        <translation>The database address could not be read. Check it with support.</translation>
    </message>
    <message>
        <source>O banco de dados demorou demais para responder e a operação foi interrompida. Nada foi gravado; tente de novo.</source>
        <translation>The database took too long to answer and the operation was stopped. Nothing was saved; try again.</translation>
    </message>
    <message>
        <source>O servidor do banco de dados está sendo desligado ou reiniciado. Nada foi gravado; aguarde um instante e tente de novo.</source>
        <translation>The database server is shutting down or restarting. Nothing was saved; wait a moment and try again.</translation>
    </message>
    <message>
        <source>O arquivo de banco de dados %1 não existe. Nenhum banco de dados foi criado.</source>
        <translation>The database file %1 does not exist. No database was created.</translation>
    </message>
    <message>
        <source>O arquivo %1 não é um banco de dados. Nada nele foi alterado.</source>
        <translation>The file %1 is not a database. Nothing in it was changed.</translation>
    </message>
    <message>
        <source>O arquivo %1 é um banco de dados de outro programa, não deste sistema. Nada nele foi alterado.</source>
        <translation>The file %1 is another program&apos;s database, not this system&apos;s. Nothing in it was changed.</translation>
    </message>
    <message>
        <source>O módulo não recebeu a conexão com o banco de dados. Feche a tela e avise o suporte.</source>
        <translation>The module was not handed the connection to the database. Close the screen and tell support.</translation>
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
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Save and add a record</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>E&amp;xporta</source>
        <translation>E&amp;xport</translation>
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
        <translation>Fil&amp;ter</translation>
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
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Create a new record</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Edit the current record</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Delete the current record</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filter the data</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Print a check report</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>E&amp;xporta</source>
        <translation>E&amp;xport</translation>
    </message>
</context>
<context>
    <name>framework::TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
</context>
<context>
    <name>framework::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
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
    <name>lots::ConferenciaDia</name>
    <message>
        <source>Até 4 meses</source>
        <translation>Up to 4 months</translation>
    </message>
    <message>
        <source>4 - 12 meses</source>
        <translation>4 - 12 months</translation>
    </message>
    <message>
        <source>12 - 24 meses</source>
        <translation>12 - 24 months</translation>
    </message>
    <message>
        <source>24 - 36 meses</source>
        <translation>24 - 36 months</translation>
    </message>
    <message>
        <source>+ 36 meses</source>
        <translation>+ 36 months</translation>
    </message>
    <message>
        <source>Até 12 meses</source>
        <translation>Up to 12 months</translation>
    </message>
    <message>
        <source>13 - 24 meses</source>
        <translation>13 - 24 months</translation>
    </message>
    <message>
        <source>25 - 36 meses</source>
        <translation>25 - 36 months</translation>
    </message>
    <message>
        <source>Faixa %1</source>
        <translation>Bracket %1</translation>
    </message>
    <message>
        <source>sem sexo</source>
        <translation>no sex</translation>
    </message>
    <message>
        <source>nascido depois da GTA</source>
        <translation>born after the GTA</translation>
    </message>
    <message>
        <source>sem idade</source>
        <translation>no age</translation>
    </message>
</context>
<context>
    <name>lots::ConferenciaDoDia</name>
    <message>
        <source>&amp;Conferência</source>
        <translation>&amp;Reconcile</translation>
    </message>
    <message>
        <source>Conferência do dia: cabeças das GTAs e D.I.A.s lidos</source>
        <translation>The day&apos;s reconciliation: heads of the GTAs and D.I.A.s read</translation>
    </message>
    <message>
        <source>&amp;Conferência do dia</source>
        <translation>&amp;Reconciliation of the day</translation>
    </message>
    <message>
        <source>Informe a empresa e a data de abate.</source>
        <translation>Enter the company and the slaughter date.</translation>
    </message>
    <message>
        <source>Nenhuma GTA na data de abate.</source>
        <translation>No GTA on the slaughter date.</translation>
    </message>
</context>
<context>
    <name>lots::ConferenciaPanel</name>
    <message>
        <source>Faixa etária</source>
        <translation>Age bracket</translation>
    </message>
    <message>
        <source>Machos GTA</source>
        <translation>Males GTA</translation>
    </message>
    <message>
        <source>Machos D.I.A.</source>
        <translation>Males D.I.A.</translation>
    </message>
    <message>
        <source>Fêmeas GTA</source>
        <translation>Females GTA</translation>
    </message>
    <message>
        <source>Fêmeas D.I.A.</source>
        <translation>Females D.I.A.</translation>
    </message>
    <message>
        <source>Cabeças da GTA e D.I.A.s por faixa</source>
        <translation>Heads of the GTA and D.I.A.s by bracket</translation>
    </message>
    <message>
        <source>D.I.A.s sem faixa</source>
        <translation>D.I.A.s in no bracket</translation>
    </message>
    <message>
        <source>D.I.A.s fora das faixas: nenhum</source>
        <translation>D.I.A.s in no bracket: none</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Não foi possível ler a conferência de D.I.A.s.</source>
        <translation>The D.I.A. reconciliation could not be read.</translation>
    </message>
    <message>
        <source>D.I.A.s fora das faixas: %1</source>
        <translation>D.I.A.s in no bracket: %1</translation>
    </message>
</context>
<context>
    <name>lots::ConferenciaReport</name>
    <message>
        <source>Fora das faixas</source>
        <translation>In no bracket</translation>
    </message>
    <message>
        <source>Macho</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>Fêmea</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>Fechada</source>
        <translation>Closed</translation>
    </message>
    <message>
        <source>Aberta</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>D.I.A. %1: %2</source>
        <translation>D.I.A. %1: %2</translation>
    </message>
    <message>
        <source>Faltam %1</source>
        <translation>%1 missing</translation>
    </message>
    <message>
        <source>Sobram %1</source>
        <translation>%1 over</translation>
    </message>
    <message>
        <source>Confere</source>
        <translation>Matches</translation>
    </message>
    <message>
        <source>GTAs: %1    com diferença: %2</source>
        <translation>GTAs: %1    with differences: %2</translation>
    </message>
    <message>
        <source>Faltam D.I.A.s</source>
        <translation>D.I.A.s missing</translation>
    </message>
    <message>
        <source>D.I.A.s a mais</source>
        <translation>D.I.A.s over</translation>
    </message>
    <message>
        <source>Faixas não conferem</source>
        <translation>Brackets differ</translation>
    </message>
    <message>
        <source>Conferência de Cabeças e D.I.A.s</source>
        <translation>Reconciliation of Heads and D.I.A.s</translation>
    </message>
    <message>
        <source>Número GTA:</source>
        <translation>GTA Number:</translation>
    </message>
    <message>
        <source>Faixa etária</source>
        <translation>Age bracket</translation>
    </message>
    <message>
        <source>Sexo</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>Cabeças GTA</source>
        <translation>GTA heads</translation>
    </message>
    <message>
        <source>D.I.A.s lidos</source>
        <translation>D.I.A.s read</translation>
    </message>
    <message>
        <source>Desclassificados</source>
        <translation>Disqualified</translation>
    </message>
    <message>
        <source>Conferência</source>
        <translation>Reconciliation</translation>
    </message>
    <message>
        <source>Total da GTA</source>
        <translation>GTA total</translation>
    </message>
    <message>
        <source>Emissão: </source>
        <translation>Issued: </translation>
    </message>
    <message>
        <source>Página: </source>
        <translation>Page: </translation>
    </message>
    <message>
        <source>Data de abate: %1</source>
        <translation>Slaughter date: %1</translation>
    </message>
</context>
<context>
    <name>lots::Desclassificacao</name>
    <message>
        <source>OPERAÇÃO NÃO PERMITIDA! Antes de Desclassificar o Lote/DIA é necessário informar a Sequência do Lote. Por favor verifique!</source>
        <translation>OPERATION NOT ALLOWED! Before disqualifying the Lot/DIA, the Lot Sequence must be given. Please check!</translation>
    </message>
    <message>
        <source>OPERAÇÃO NÃO PERMITIDA! GTA desclassificada! Por favor verifique!</source>
        <translation>OPERATION NOT ALLOWED! GTA disqualified! Please check!</translation>
    </message>
    <message>
        <source>OPERAÇÃO NÃO PERMITIDA! Existem DIA´s desclassificados para esta Guia de Trânsito. Por favor verifique!</source>
        <translation>OPERATION NOT ALLOWED! There are disqualified DIAs on this transit permit. Please check!</translation>
    </message>
    <message>
        <source>Deseja realmente Desclassificar todas as Carcaças pesadas deste lote?</source>
        <translation>Do you really want to disqualify all weighed carcasses of this lot?</translation>
    </message>
    <message>
        <source>Deseja realmente Desclassificar o lote?</source>
        <translation>Do you really want to disqualify the lot?</translation>
    </message>
    <message>
        <source>É Necessário selecionar um motivo!</source>
        <translation>A reason must be selected!</translation>
    </message>
    <message>
        <source>Deseja realmente cancelar a desclassificação que foi feita no lote?</source>
        <translation>Do you really want to cancel the lot&apos;s disqualification?</translation>
    </message>
    <message>
        <source>Deseja Inserir os motivos (%1), para todos registros selecionados?</source>
        <translation>Add the reasons (%1) to all selected records?</translation>
    </message>
    <message>
        <source>O D.I.A. %1 não foi gravado: nenhum dos D.I.A.s selecionados foi desclassificado.</source>
        <translation>D.I.A. %1 was not saved: none of the selected D.I.A.s was disqualified.</translation>
    </message>
</context>
<context>
    <name>lots::DiaRegister</name>
    <message>
        <source>Documento de Identificação Animal</source>
        <translation>Animal Identification Document</translation>
    </message>
    <message>
        <source>Desclassificado</source>
        <translation>Disqualified</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Seq. Abate</source>
        <translation>Slaughter Seq.</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Data Nascimento</source>
        <translation>Birth Date</translation>
    </message>
    <message>
        <source>Idade (Meses)</source>
        <translation>Age (Months)</translation>
    </message>
    <message>
        <source>Sexo</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>Raça</source>
        <translation>Breed</translation>
    </message>
    <message>
        <source>Curral</source>
        <translation>Pen</translation>
    </message>
    <message>
        <source>Adiciona D.I.A.</source>
        <translation>Add D.I.A.</translation>
    </message>
    <message>
        <source>Altera D.I.A.</source>
        <translation>Edit D.I.A.</translation>
    </message>
    <message>
        <source>Exclui D.I.A.</source>
        <translation>Delete D.I.A.</translation>
    </message>
    <message>
        <source>Transferir D.I.A.</source>
        <translation>Transfer D.I.A.</translation>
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
        <source>%1 de %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>D.I.A.s registrados e cabeças da GTA</source>
        <translation>D.I.A.s registered and the GTA&apos;s heads</translation>
    </message>
    <message>
        <source>Todos os D.I.A.s da GTA registrados</source>
        <translation>All of the GTA&apos;s D.I.A.s registered</translation>
    </message>
    <message>
        <source>Há mais D.I.A.s do que cabeças na GTA</source>
        <translation>There are more D.I.A.s than heads on the GTA</translation>
    </message>
    <message>
        <source>Deseja Excluir os Registros selecionados?</source>
        <translation>Delete the selected records?</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário selecionar o(s) D.I.A(s), para realizar esta operação.</source>
        <translation>ATTENTION! Select the D.I.A.(s) to carry out this operation.</translation>
    </message>
    <message>
        <source>Não há D.I.A. selecionados para transferência!</source>
        <translation>No D.I.A. is selected for transfer!</translation>
    </message>
    <message>
        <source>Atenção, Operação não permitida! D.I.A.(s) ( </source>
        <translation>Attention, operation not allowed! D.I.A.(s) ( </translation>
    </message>
    <message>
        <source> ) já registrado(s) no Ponto de Controle #1</source>
        <translation> ) already registered at Control Point #1</translation>
    </message>
    <message>
        <source>Atenção! Raça não Cadastrada!</source>
        <translation>Attention! Breed not registered!</translation>
    </message>
    <message>
        <source>O D.I.A. deve ter um tamanho de 14 ou 16 caracteres ! </source>
        <translation>The D.I.A. must be 14 or 16 characters long! </translation>
    </message>
    <message>
        <source>Já existe este Documento de Identificação Animal !</source>
        <translation>This Animal Identification Document already exists!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
    <message>
        <source>A &quot;Idade Meses&quot; informada(%1) é diferente da quantidade de meses entre a data de nascimento e hoje(%2).
Deseja continuar?</source>
        <translation>The &quot;Age Months&quot; given (%1) differs from the number of months between the birth date and today (%2).
Do you want to continue?</translation>
    </message>
    <message>
        <source>DIAs da GTA %1</source>
        <translation>DIAs of GTA %1</translation>
    </message>
    <message>
        <source>Macho</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>Fêmea</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>O D.I.A. não foi gravado: a GTA foi fechada, ou o D.I.A. excluído, por outra estação. Saia da GTA e abra-a de novo para ver como está.</source>
        <translation>The D.I.A. was not saved: the GTA was closed, or the D.I.A. deleted, by another station. Leave the GTA and open it again to see how it stands.</translation>
    </message>
</context>
<context>
    <name>lots::DiaReport</name>
    <message>
        <source>Relação de DIA&apos;s</source>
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
    <message>
        <source>Macho</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>Fêmea</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>%1 Meses</source>
        <translation>%1 months</translation>
    </message>
</context>
<context>
    <name>lots::GtaFechamento</name>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close GTA</translation>
    </message>
    <message>
        <source>Deseja Fechar a GTA?</source>
        <translation>Close the GTA?</translation>
    </message>
    <message>
        <source>Deseja Reabrir a GTA?</source>
        <translation>Reopen the GTA?</translation>
    </message>
</context>
<context>
    <name>lots::GtaHeaderPanel</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Recebimento</source>
        <translation>Receipt</translation>
    </message>
    <message>
        <source>Ordem Compra</source>
        <translation>Purchase Order</translation>
    </message>
    <message>
        <source>Número GTA</source>
        <translation>GTA Number</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation>Issue Date</translation>
    </message>
    <message>
        <source>Data Validade</source>
        <translation>Valid Until</translation>
    </message>
    <message>
        <source>Seq. Lote</source>
        <translation>Lot Seq.</translation>
    </message>
    <message>
        <source>NF. Produtor</source>
        <translation>Producer Inv.</translation>
    </message>
    <message>
        <source>Cód. Estabelecimento</source>
        <translation>Establishment Code</translation>
    </message>
    <message>
        <source>Modelo Vigente a partir de</source>
        <translation>Form in force from</translation>
    </message>
    <message>
        <source>JAN/1995</source>
        <translation>JAN/1995</translation>
    </message>
    <message>
        <source>JUL/2006</source>
        <translation>JUL/2006</translation>
    </message>
    <message>
        <source>Valor GTA</source>
        <translation>GTA Value</translation>
    </message>
    <message>
        <source>Lote Desclassificado</source>
        <translation>Lot Disqualified</translation>
    </message>
</context>
<context>
    <name>lots::GtaPermitPanel</name>
    <message>
        <source>Até 4 meses</source>
        <translation>Up to 4 months</translation>
    </message>
    <message>
        <source>4 - 12 meses</source>
        <translation>4 - 12 months</translation>
    </message>
    <message>
        <source>12 - 24 meses</source>
        <translation>12 - 24 months</translation>
    </message>
    <message>
        <source>24 - 36 meses</source>
        <translation>24 - 36 months</translation>
    </message>
    <message>
        <source>+ 36 meses</source>
        <translation>+ 36 months</translation>
    </message>
    <message>
        <source>Até 12 meses</source>
        <translation>Up to 12 months</translation>
    </message>
    <message>
        <source>13 - 24 meses</source>
        <translation>13 - 24 months</translation>
    </message>
    <message>
        <source>25 - 36 meses</source>
        <translation>25 - 36 months</translation>
    </message>
    <message>
        <source>Espécie Animal</source>
        <translation>Animal Species</translation>
    </message>
    <message>
        <source>Bovina</source>
        <translation>Cattle</translation>
    </message>
    <message>
        <source>Suína</source>
        <translation>Swine</translation>
    </message>
    <message>
        <source>Ovina</source>
        <translation>Sheep</translation>
    </message>
    <message>
        <source>Equina</source>
        <translation>Horse</translation>
    </message>
    <message>
        <source>Bubalina</source>
        <translation>Buffalo</translation>
    </message>
    <message>
        <source>Marca do Rebanho</source>
        <translation>Herd Brand</translation>
    </message>
    <message>
        <source>Faixa Etária, Sexo e Quantidade</source>
        <translation>Age Bracket, Sex and Quantity</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>F</source>
        <translation>F</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Total de
Animais</source>
        <translation>Total
Animals</translation>
    </message>
    <message>
        <source>Destino - Guia de Recolhimento</source>
        <translation>Destination - Collection Slip</translation>
    </message>
    <message>
        <source>Procedência</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Proprietário</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>Propriedade Rural</source>
        <translation>Farm</translation>
    </message>
    <message>
        <source>Município</source>
        <translation>Town</translation>
    </message>
    <message>
        <source>Estado</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Atestado de Exame</source>
        <translation>Exam Certificate</translation>
    </message>
    <message>
        <source>Brucelose</source>
        <translation>Brucellosis</translation>
    </message>
    <message>
        <source>Tuberculose</source>
        <translation>Tuberculosis</translation>
    </message>
    <message>
        <source>AIE</source>
        <translation>EIA</translation>
    </message>
    <message>
        <source>Vacinação</source>
        <translation>Vaccination</translation>
    </message>
    <message>
        <source>Febre Aftosa</source>
        <translation>Foot-and-Mouth Disease</translation>
    </message>
    <message>
        <source>Peste Suína Clássica</source>
        <translation>Classical Swine Fever</translation>
    </message>
    <message>
        <source>Doença de Marek</source>
        <translation>Marek&apos;s Disease</translation>
    </message>
</context>
<context>
    <name>lots::GtaPostingRules</name>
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
        <translation>Attention! GTA Expired! Check the Valid Until field</translation>
    </message>
</context>
<context>
    <name>lots::PreSumarioImport</name>
    <message>
        <source>Nenhuma GTA da ordem de compra tem lugar para este D.I.A.</source>
        <translation>No permit of the purchase order has room for this D.I.A.</translation>
    </message>
    <message>
        <source>Documentos PDF (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
    <message>
        <source>Documentos de Texto (*.txt)</source>
        <translation>Text documents (*.txt)</translation>
    </message>
    <message>
        <source>Atenção arquivo %1 não localizado em </source>
        <translation>Attention: file %1 not found in </translation>
    </message>
    <message>
        <source>Falha na leitura do Arquivo (</source>
        <translation>Failed to read the file (</translation>
    </message>
    <message>
        <source>OPERAÇÃO CANCELADA! Falha na geração do Arquivo (</source>
        <translation>OPERATION CANCELLED! Failed to create the file (</translation>
    </message>
    <message>
        <source>) ou Arquivo inexistente.</source>
        <translation>) or the file does not exist.</translation>
    </message>
    <message>
        <source>Importando o pré-sumário...</source>
        <translation>Importing the pre-summary...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Importar Pré-Sumário</source>
        <translation>Import Pre-Summary</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida na linha %1. Nenhum D.I.A. deste arquivo foi gravado (%2 mantidos).</source>
        <translation>The connection to the database was lost at line %1. No D.I.A. of this file was saved (%2 kept).</translation>
    </message>
    <message>
        <source>Importação cancelada na linha %1. %2 D.I.A.&apos;s importados até ali foram mantidos.</source>
        <translation>Import cancelled at line %1. The %2 D.I.A.&apos;s imported up to there were kept.</translation>
    </message>
    <message>
        <source>Alguns DIA&apos;s não foram importados. Por favor verifique se o arquivo está correto.</source>
        <translation>Some DIA&apos;s were not imported. Please check that the file is correct.</translation>
    </message>
    <message>
        <source>DIA&apos;s impotados com sucesso!</source>
        <translation>DIA&apos;s imported successfully!</translation>
    </message>
    <message>
        <source>Linhas não importadas</source>
        <translation>Lines not imported</translation>
    </message>
    <message>
        <source>%1 linha(s) do arquivo não foram importadas:</source>
        <translation>%1 line(s) of the file were not imported:</translation>
    </message>
    <message>
        <source>Linha %1: %2  →  %3</source>
        <translation>Line %1: %2  →  %3</translation>
    </message>
    <message>
        <source>Copiar</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>O conversor %1 não terminou em %2 segundos e foi interrompido.</source>
        <translation></translation>
    </message>
    <message>
        <source>O conversor %1 parou com uma falha e não converteu o documento.</source>
        <translation>The converter %1 failed and did not convert the document.</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Texto da linha</source>
        <translation>Line text</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>O arquivo %1 não é um pré-sumário em PDF (.pdf) nem em texto (.txt). Nenhum D.I.A. foi importado.</source>
        <translation>The file %1 is not a pre-summary in PDF (.pdf) or text (.txt). No D.I.A. was imported.</translation>
    </message>
    <message>
        <source>Linha %1 (%2% do arquivo)</source>
        <translation>Line %1 (%2% of the file)</translation>
    </message>
    <message>
        <source>O arquivo %1 não pôde ser lido até o fim: %2
%3 D.I.A.&apos;s das linhas lidas antes foram importados.</source>
        <translation>The file %1 could not be read to the end: %2
%3 D.I.A.s from the lines read before were imported.</translation>
    </message>
    <message>
        <source>Linhas de D.I.A. no documento: %1. Importadas: %2. Já cadastradas (ignoradas): %3. Recusadas: %4.</source>
        <translation>D.I.A. lines in the document: %1. Imported: %2. Already registered (skipped): %3. Refused: %4.</translation>
    </message>
    <message>
        <source>Nenhuma linha de D.I.A. encontrada no documento %1. Nenhum D.I.A. foi importado.</source>
        <translation>No D.I.A. line found in the document %1. No D.I.A. was imported.</translation>
    </message>
    <message>
        <source>%1 linha(s) do arquivo não foram importadas; as primeiras %2:</source>
        <translation>%1 line(s) of the file were not imported; the first %2:</translation>
    </message>
    <message>
        <source>A importação parou na linha %1: %2 Nenhum D.I.A. deste arquivo foi gravado.</source>
        <translation>The import stopped at line %1: %2 No D.I.A. of this file was saved.</translation>
    </message>
</context>
<context>
    <name>lots::PreSumarioLine</name>
    <message>
        <source>&apos;%1&apos; não é um número inteiro válido</source>
        <translation>&apos;%1&apos; is not a valid whole number</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; is not a valid date</translation>
    </message>
    <message>
        <source>A linha não está nas colunas do pré-sumário (número 1 a 15, idade 18 a 19, sexo 24, nascimento 28 a 35).</source>
        <translation>The line is not in the pre-summary&apos;s columns (number 1 to 15, age 18 to 19, sex 24, birth date 28 to 35).</translation>
    </message>
    <message>
        <source>O número do D.I.A. &apos;%1&apos; não tem %2 algarismos.</source>
        <translation>The D.I.A. number &apos;%1&apos; does not have %2 digits.</translation>
    </message>
    <message>
        <source>A idade &apos;%1&apos; não cabe nas colunas 18 a 19 do pré-sumário.</source>
        <translation>The age &apos;%1&apos; does not fit in columns 18 to 19 of the pre-summary.</translation>
    </message>
    <message>
        <source>A data de nascimento &apos;%1&apos; não cabe nas colunas 28 a 35 do pré-sumário.</source>
        <translation>The birth date &apos;%1&apos; does not fit in columns 28 to 35 of the pre-summary.</translation>
    </message>
    <message>
        <source>A linha tem %1 caracteres; uma linha de D.I.A. do pré-sumário tem %2.</source>
        <translation>The line has %1 characters; a D.I.A. line of the pre-summary has %2.</translation>
    </message>
    <message>
        <source>A idade de %1 meses não confere com o nascimento em %2 (%3 meses em %4).</source>
        <translation>The age of %1 months does not match the birth on %2 (%3 months on %4).</translation>
    </message>
    <message>
        <source>A linha não traz os quatro campos do D.I.A. em ordem (número, idade, sexo, nascimento).</source>
        <translation>The line does not hold the four fields of the D.I.A. in order (number, age, sex, birth).</translation>
    </message>
</context>
<context>
    <name>lots::PreSumarioReader</name>
    <message>
        <source>O arquivo %1 não é um arquivo de texto.</source>
        <translation></translation>
    </message>
    <message>
        <source>O arquivo %1 tem %2 MB e não parece um pré-sumário: um pré-sumário tem alguns milhares de linhas (menos de 1 MB). Arquivos de mais de %3 MB não são importados.</source>
        <translation>The file %1 has %2 MB and does not look like a pre-summary: a pre-summary has a few thousand lines (less than 1 MB). Files of more than %3 MB are not imported.</translation>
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
        <source>Atenção! Operação não permitida! A GTA está desclassificada. Cancele a desclassificação do lote antes de excluí-la.</source>
        <translation>Attention! Operation not allowed! The GTA is disqualified. Cancel the lot disqualification before deleting it.</translation>
    </message>
    <message>
        <source>D.I.A.s</source>
        <translation>D.I.A.s</translation>
    </message>
</context>
<context>
    <name>lots::TF_LotesRastreadosD7Detalhe</name>
    <message>
        <source>Lotes Rastreados Detalhes</source>
        <translation>Traced Lots Details</translation>
    </message>
    <message>
        <source>Desclassificar Lote</source>
        <translation>Disqualify Lot</translation>
    </message>
    <message>
        <source>Importar Pré Sumário</source>
        <translation>Import Pre-Summary</translation>
    </message>
    <message>
        <source>Fechar / Reabrir GTA</source>
        <translation>Close / Reopen GTA</translation>
    </message>
    <message>
        <source>&amp;Classificar Lote</source>
        <translation>&amp;Qualify Lot</translation>
    </message>
    <message>
        <source>&amp;Desclassificar Lote</source>
        <translation>&amp;Disqualify Lot</translation>
    </message>
    <message>
        <source>&amp;Reabrir</source>
        <translation>&amp;Reopen</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close GTA</translation>
    </message>
    <message>
        <source>Guia de Trânsito Animal</source>
        <translation>Animal Transit Permit</translation>
    </message>
    <message>
        <source>              D.I.A.            </source>
        <translation>              D.I.A.            </translation>
    </message>
    <message>
        <source>Motivos Desclassificação Lote</source>
        <translation>Lot Disqualification Reasons</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Desclassificação</source>
        <translation>Disqualification</translation>
    </message>
    <message>
        <source>Resultado Desclassificação</source>
        <translation>Disqualification Result</translation>
    </message>
    <message>
        <source>É necessário selecionar uma nota fiscal válida para esta GTA !</source>
        <translation>A valid invoice must be selected for this GTA!</translation>
    </message>
    <message>
        <source>Estado Inválido ou não cadastrado no Sistema! </source>
        <translation>Invalid state, or not registered in the system! </translation>
    </message>
    <message>
        <source>&amp;Importar Pré-Sumário</source>
        <translation>&amp;Import Pre-Summary</translation>
    </message>
    <message>
        <source>Esta GTA foi alterada por outra estação depois de aberta nesta tela, e nada foi gravado. A tela mostra agora a GTA como está gravada; refaça as alterações que ainda couberem.</source>
        <translation>This GTA was changed by another station after it was opened on this screen, and nothing was saved. The screen now shows the GTA as stored; make again the changes that still apply.</translation>
    </message>
    <message>
        <source>Esta GTA foi excluída por outra estação depois de aberta nesta tela, e nada foi gravado.</source>
        <translation>This GTA was deleted by another station after it was opened on this screen, and nothing was saved.</translation>
    </message>
</context>
<context>
    <name>lots::TF_LotesRastreadosD7DetalheDia</name>
    <message>
        <source>Lotes Rastreados Detalhe - D.I.A.</source>
        <translation>Traced Lots Detail - D.I.A.</translation>
    </message>
    <message>
        <source>&amp;Configurar</source>
        <translation>Se&amp;ttings</translation>
    </message>
    <message>
        <source>Macho</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>Fêmea</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>GTA</source>
        <translation>GTA</translation>
    </message>
    <message>
        <source>Documento de Identificação Animal (F2)</source>
        <translation>Animal Identification Document (F2)</translation>
    </message>
    <message>
        <source>Sexo (F3)</source>
        <translation>Sex (F3)</translation>
    </message>
    <message>
        <source>Data de Nascimento (F4)</source>
        <translation>Birth Date (F4)</translation>
    </message>
    <message>
        <source>Raça (F5)</source>
        <translation>Breed (F5)</translation>
    </message>
    <message>
        <source>Idade Meses (F6)</source>
        <translation>Age Months (F6)</translation>
    </message>
    <message>
        <source>Leitor Ativado</source>
        <translation>Reader On</translation>
    </message>
    <message>
        <source>Leitor Desativado</source>
        <translation>Reader Off</translation>
    </message>
    <message>
        <source>Já existe este Documento de Identificação Animal !</source>
        <translation>This Animal Identification Document already exists!</translation>
    </message>
    <message>
        <source>O leitor enviou D.I.A. que ainda não foram gravados: %1.
Deseja sair sem gravá-los?</source>
        <translation>The reader sent D.I.A.s that have not been saved yet: %1.
Do you want to leave without saving them?</translation>
    </message>
    <message>
        <source>Leituras aguardando (%1): %2</source>
        <translation>Readings waiting (%1): %2</translation>
    </message>
    <message>
        <source>Enquanto outra janela estava aberta o leitor enviou mais leituras do que cabem na espera: %1 leitura(s) não foi(ram) gravada(s). Confira os D.I.A. gravados e leia de novo os que faltam.</source>
        <translation>While another window was open the reader sent more readings than can wait: %1 reading(s) were not saved. Check the saved D.I.A.s and read the missing ones again.</translation>
    </message>
    <message>
        <source>O leitor enviou dados que não são um número de D.I.A. (%1). Confira a configuração da porta (velocidade, bits de dados, paridade). Dados assim serão ignorados sem novo aviso até que uma leitura seja gravada.</source>
        <translation>The reader sent data that is not a D.I.A. number (%1). Check the port settings (speed, data bits, parity). Such data will be ignored without another warning until a reading is saved.</translation>
    </message>
    <message>
        <source>USUÁRIO</source>
        <translation>USER</translation>
    </message>
    <message>
        <source>Sem permissão para abrir a porta %1: o usuário precisa pertencer ao grupo dialout. O administrador o inclui com &quot;adduser %2 dialout&quot;; vale a partir da próxima entrada no sistema.</source>
        <translation>No permission to open the port %1: the user must be a member of the group dialout. The administrator adds them with &quot;adduser %2 dialout&quot;; it takes effect from the next login.</translation>
    </message>
    <message>
        <source>F3: Macho; Shift+F3: Fêmea</source>
        <translation>F3: Male; Shift+F3: Female</translation>
    </message>
    <message>
        <source>D.I.A. %1 gravado sem sexo (F3: Macho; Shift+F3: Fêmea).</source>
        <translation>D.I.A. %1 saved without a sex (F3: Male; Shift+F3: Female).</translation>
    </message>
</context>
<context>
    <name>lots::TF_LotesRastreadosTransferir</name>
    <message>
        <source>Transferir D.I.A.</source>
        <translation>Transfer D.I.A.</translation>
    </message>
    <message>
        <source>&amp;Confirma</source>
        <translation>&amp;Confirm</translation>
    </message>
    <message>
        <source>Confirma Transferência</source>
        <translation>Confirm Transfer</translation>
    </message>
    <message>
        <source>Ordem Compra:</source>
        <translation>Purchase Order:</translation>
    </message>
    <message>
        <source>GTA Destino</source>
        <translation>Target GTA</translation>
    </message>
    <message>
        <source>ATENÇÃO! Recebimento não localizado. Por favor verifique.</source>
        <translation>ATTENTION! Receipt not found. Please check.</translation>
    </message>
    <message>
        <source>Recebimento inválido: &quot;%1&quot; não é um número. Informe somente os algarismos do recebimento.</source>
        <translation>Invalid receipt: &quot;%1&quot; is not a number. Type only the digits of the receipt.</translation>
    </message>
    <message>
        <source>É necessário informar um Recebimento Válido!</source>
        <translation>A valid receipt must be given!</translation>
    </message>
    <message>
        <source>Transferência concluída!</source>
        <translation>Transfer complete!</translation>
    </message>
    <message>
        <source>ATENÇÃO! A GTA deste recebimento está fechada ou tem o lote desclassificado e não pode receber D.I.A.s. Por favor verifique.</source>
        <translation>ATTENTION! The GTA of this receipt is closed or its lot is disqualified, and it cannot take D.I.A.s. Please check.</translation>
    </message>
    <message>
        <source>A GTA de destino foi fechada, ou excluída, por outra estação: nenhum D.I.A. foi transferido.</source>
        <translation>The target GTA was closed, or deleted, by another station: no D.I.A. was transferred.</translation>
    </message>
</context>
<context>
    <name>lots::TagReading</name>
    <message>
        <source>Faltam dígitos no número lido (%1): o número do animal tem 3 dígitos do país e 12 do número nacional. Leia o D.I.A. de novo ou digite o número impresso nele.</source>
        <translation>Digits are missing from the number read (%1): an animal&apos;s number has 3 digits of the country and 12 of the national number. Read the D.I.A. again or type the number printed on it.</translation>
    </message>
    <message>
        <source>O número veio em notação científica (%1), como uma planilha o escreve: os dígitos do D.I.A. se perderam. Digite o número impresso no D.I.A.</source>
        <translation>The number came in scientific notation (%1), as a spreadsheet writes it: the digits of the D.I.A. were lost. Type the number printed on the D.I.A.</translation>
    </message>
</context>
<context>
    <name>printing::BandInstance</name>
    <message>
        <source>%1 de %2</source>
        <translation>%1 of %2</translation>
    </message>
</context>
<context>
    <name>printing::RelatorioInconsistencia</name>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Posting Inconsistencies List</translation>
    </message>
    <message>
        <source>Emissão: </source>
        <translation>Issued: </translation>
    </message>
    <message>
        <source>Pag.: </source>
        <translation>Page: </translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>printing::Report</name>
    <message>
        <source>Imprimir em arquivo</source>
        <translation>Print to file</translation>
    </message>
    <message>
        <source>Arquivo PDF (*.pdf)</source>
        <translation>PDF file (*.pdf)</translation>
    </message>
</context>
<context>
    <name>printing::ReportLayout</name>
    <message>
        <source>As margens e as bandas da página não deixam espaço para imprimir.</source>
        <translation>The page&apos;s margins and bands leave no room to print.</translation>
    </message>
</context>
<context>
    <name>printing::ReportOutput</name>
    <message>
        <source>Não foi possível gravar o arquivo %1.</source>
        <translation>The file %1 could not be written.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar a impressão.</source>
        <translation>Printing could not be started.</translation>
    </message>
</context>
<context>
    <name>printing::ReportViewer</name>
    <message>
        <source>Gerando o relatório...</source>
        <translation>Building the report...</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>printing::TF_Preview</name>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>S&amp;alva</source>
        <translation>S&amp;ave</translation>
    </message>
    <message>
        <source>Salvar o relatório em arquivo PDF</source>
        <translation>Save the report as a PDF file</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Actual Size</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Salvar o relatório</source>
        <translation>Save the report</translation>
    </message>
    <message>
        <source>Arquivo PDF (*.pdf)</source>
        <translation>PDF file (*.pdf)</translation>
    </message>
    <message>
        <source>Exporta</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>E&amp;xporta</source>
        <translation>Expor&amp;t</translation>
    </message>
    <message>
        <source>Exportar as linhas do relatório para planilha (.xlsx ou .csv)</source>
        <translation>Export the report&apos;s lines to a spreadsheet (.xlsx or .csv)</translation>
    </message>
</context>
<context>
    <name>printing::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>printing::TF_Relatorio_Default5</name>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Título do Relatório</source>
        <translation>Report Title</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>search::Column</name>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Nota Fiscal</source>
        <translation>Invoice</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Quantidade Cabeças</source>
        <translation>Heads</translation>
    </message>
    <message>
        <source>Sigla</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descricao</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>GTA</source>
        <translation>GTA</translation>
    </message>
    <message>
        <source>Recebimento</source>
        <translation>Receipt</translation>
    </message>
    <message>
        <source>Seq. Lote</source>
        <translation>Lot Seq.</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Issued</translation>
    </message>
</context>
<context>
    <name>search::FilterWord</name>
    <message>
        <source>E</source>
        <translation>AND</translation>
    </message>
    <message>
        <source>OU</source>
        <translation>OR</translation>
    </message>
    <message>
        <source>CONTENDO</source>
        <translation>CONTAINS</translation>
    </message>
    <message>
        <source>DENTRO</source>
        <translation>IN</translation>
    </message>
    <message>
        <source>DIFERENTE</source>
        <translation>NOT EQUAL</translation>
    </message>
    <message>
        <source>ENTRE</source>
        <translation>BETWEEN</translation>
    </message>
    <message>
        <source>FINALIZADO</source>
        <translation>ENDS WITH</translation>
    </message>
    <message>
        <source>IGUAL</source>
        <translation>EQUAL</translation>
    </message>
    <message>
        <source>INICIADO</source>
        <translation>STARTS WITH</translation>
    </message>
    <message>
        <source>MAIOR</source>
        <translation>GREATER</translation>
    </message>
    <message>
        <source>MAIOR IGUAL</source>
        <translation>GREATER OR EQUAL</translation>
    </message>
    <message>
        <source>MENOR</source>
        <translation>LESS</translation>
    </message>
    <message>
        <source>MENOR IGUAL</source>
        <translation>LESS OR EQUAL</translation>
    </message>
    <message>
        <source>NULO</source>
        <translation>EMPTY</translation>
    </message>
</context>
<context>
    <name>search::Operator</name>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
</context>
<context>
    <name>search::SearchForm</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>As &amp;typed</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
</context>
<context>
    <name>search::SearchShell</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>E&amp;xporta</source>
        <translation>E&amp;xport</translation>
    </message>
</context>
<context>
    <name>search::TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Selection Criteria</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Inserir registro</source>
        <translation>Insert record</translation>
    </message>
    <message>
        <source>Excluir registro</source>
        <translation>Delete record</translation>
    </message>
    <message>
        <source>Data Inválida!</source>
        <translation>Invalid Date!</translation>
    </message>
    <message>
        <source>Formato válido : DD/MM/AAAA</source>
        <translation>Valid format: DD/MM/YYYY</translation>
    </message>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <translation>Error in the Selection Criteria!</translation>
    </message>
</context>
<context>
    <name>search::TF_PesquisaGlobal</name>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Search Mode:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Searches anywhere in the field</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Searches the start of the field</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Searches the end of the field</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>A coluna %1 não existe no resultado da pesquisa.</source>
        <translation>Column %1 is not in the search result.</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>Error in the filter!</translation>
    </message>
</context>
<context>
    <name>search::TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>A coluna %1 não existe no resultado da pesquisa.</source>
        <translation>Column %1 is not in the search result.</translation>
    </message>
</context>
<context>
    <name>search::TF_PesquisaGlobal5</name>
    <message>
        <source>A coluna %1 não existe no resultado da pesquisa.</source>
        <translation>Column %1 is not in the search result.</translation>
    </message>
</context>
<context>
    <name>search::TF_PesquisaGlobal5Report</name>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactive</translation>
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
        <source>A pesquisa mostra no máximo %1 colunas de dados, e a consulta informada tem %2.</source>
        <translation>The search shows at most %1 data columns, and the query given has %2.</translation>
    </message>
    <message>
        <source>A coluna %1 não existe no resultado da pesquisa.</source>
        <translation>Column %1 is not in the search result.</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Choose one of the states, &quot;Active&quot; or &quot;Inactive&quot;!</translation>
    </message>
</context>
<context>
    <name>search::TF_PesquisaMultiplaSelecao</name>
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
        <source>A pesquisa de seleção múltipla mostra no máximo %1 colunas, e a consulta informada tem %2.</source>
        <translation>The multiple-selection search shows at most %1 columns, and the query given has %2.</translation>
    </message>
</context>
<context>
    <name>widgets::ColumnFilterPopup</name>
    <message>
        <source>(Vazios)</source>
        <translation>(Blanks)</translation>
    </message>
    <message>
        <source>(Todos)</source>
        <translation>(All)</translation>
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
    <name>widgets::DateEdit</name>
    <message>
        <source>Calendário (F4)</source>
        <translation>Calendar (F4)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; is not a valid date</translation>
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
    <name>widgets::SpreadsheetExport</name>
    <message>
        <source>Exportação</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Exportar para planilha</source>
        <translation>Export to spreadsheet</translation>
    </message>
    <message>
        <source>Planilha do Excel (*.xlsx)</source>
        <translation>Excel workbook (*.xlsx)</translation>
    </message>
    <message>
        <source>Texto separado por ponto e vírgula (*.csv)</source>
        <translation>Semicolon-separated text (*.csv)</translation>
    </message>
</context>
<context>
    <name>widgets::SpreadsheetWriter</name>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>The file %1 could not be written: %2</translation>
    </message>
    <message>
        <source>Planilha</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>a planilha não pôde ser criada</source>
        <translation>the spreadsheet could not be created</translation>
    </message>
</context>
</TS>
