<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>ListScreenLauncher</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>Fecha/hora del servidor es muy diferente de la computadora local.</translation>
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
        <translation>Confirmación</translation>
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
        <translation>Advertencia</translation>
    </message>
</context>
<context>
    <name>SafeFileDialog</name>
    <message>
        <source>Arquivo</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>O arquivo %1 pertence ao banco de dados aberto. Escolha outro arquivo.</source>
        <translation>El archivo %1 pertenece a la base de datos abierta. Elija otro archivo.</translation>
    </message>
</context>
<context>
    <name>db::Failure</name>
    <message>
        <source>O banco de dados está ocupado por outro usuário. Aguarde um instante e tente de novo.</source>
        <translation>La base de datos está ocupada por otro usuario. Espere un momento e intente de nuevo.</translation>
    </message>
    <message>
        <source>O disco do banco de dados está cheio. Nada foi gravado. Avise o suporte.</source>
        <translation>El disco de la base de datos está lleno. No se grabó nada. Avise a soporte.</translation>
    </message>
    <message>
        <source>O banco de dados está somente para leitura. Nada foi gravado.</source>
        <translation>La base de datos es de solo lectura. No se grabó nada.</translation>
    </message>
    <message>
        <source>Falha de leitura ou gravação no disco do banco de dados. Avise o suporte.</source>
        <translation>Falla de lectura o escritura en el disco de la base de datos. Avise a soporte.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida. Confira os dados e tente de novo.</source>
        <translation>Se perdió la conexión con la base de datos. Revise los datos e intente de nuevo.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um número inteiro válido.</source>
        <translation>&apos;%1&apos; no es un número entero válido.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um número válido.</source>
        <translation>&apos;%1&apos; no es un número válido.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é uma data válida.</source>
        <translation>&apos;%1&apos; no es una fecha válida.</translation>
    </message>
    <message>
        <source>O banco de dados %1 não é um banco deste sistema.</source>
        <translation>La base de datos %1 no es una base de este sistema.</translation>
    </message>
    <message>
        <source>Não foi possível conectar ao servidor do banco de dados. Confira se ele está no ar e se a rede está ligada, e tente de novo.</source>
        <translation>No fue posible conectar con el servidor de la base de datos. Verifique que esté en marcha y que la red esté conectada, e intente de nuevo.</translation>
    </message>
    <message>
        <source>O endereço do banco de dados não pôde ser lido. Confira-o com o suporte.</source>
        <translation>No se pudo leer la dirección de la base de datos. Verifíquela con soporte.</translation>
    </message>
    <message>
        <source>O banco de dados demorou demais para responder e a operação foi interrompida. Nada foi gravado; tente de novo.</source>
        <translation>La base de datos tardó demasiado en responder y la operación fue interrumpida. No se grabó nada; intente de nuevo.</translation>
    </message>
    <message>
        <source>O servidor do banco de dados está sendo desligado ou reiniciado. Nada foi gravado; aguarde um instante e tente de novo.</source>
        <translation>El servidor de la base de datos se está apagando o reiniciando. No se grabó nada; espere un momento e intente de nuevo.</translation>
    </message>
    <message>
        <source>O arquivo de banco de dados %1 não existe. Nenhum banco de dados foi criado.</source>
        <translation>El archivo de base de datos %1 no existe. No se creó ninguna base de datos.</translation>
    </message>
    <message>
        <source>O arquivo %1 não é um banco de dados. Nada nele foi alterado.</source>
        <translation>El archivo %1 no es una base de datos. No se modificó nada en él.</translation>
    </message>
    <message>
        <source>O arquivo %1 é um banco de dados de outro programa, não deste sistema. Nada nele foi alterado.</source>
        <translation>El archivo %1 es una base de datos de otro programa, no de este sistema. No se modificó nada en él.</translation>
    </message>
    <message>
        <source>O módulo não recebeu a conexão com o banco de dados. Feche a tela e avise o suporte.</source>
        <translation>El módulo no recibió la conexión con la base de datos. Cierre la pantalla y avise al soporte.</translation>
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
        <translation>Datos modificados. ¿Desea grabar el registro?</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Grabar e insertar un registro</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Grabar y cerrar la pantalla</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>E&amp;xporta</source>
        <translation>E&amp;xporta</translation>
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
        <translation>Ubi&amp;ca</translation>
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
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Busca</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Crea un nuevo registro</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Edita el registro actual</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Borra el registro actual</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Encuentra un registro</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Imprime informe de conferencia</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>E&amp;xporta</source>
        <translation>E&amp;xporta</translation>
    </message>
</context>
<context>
    <name>framework::TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
</context>
<context>
    <name>framework::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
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
    <name>lots::ConferenciaDia</name>
    <message>
        <source>Até 4 meses</source>
        <translation>Hasta 4 meses</translation>
    </message>
    <message>
        <source>4 - 12 meses</source>
        <translation>4 - 12 meses</translation>
    </message>
    <message>
        <source>12 - 24 meses</source>
        <translation>12 - 24 meses</translation>
    </message>
    <message>
        <source>24 - 36 meses</source>
        <translation>24 - 36 meses</translation>
    </message>
    <message>
        <source>+ 36 meses</source>
        <translation>+ 36 meses</translation>
    </message>
    <message>
        <source>Até 12 meses</source>
        <translation>Hasta 12 meses</translation>
    </message>
    <message>
        <source>13 - 24 meses</source>
        <translation>13 - 24 meses</translation>
    </message>
    <message>
        <source>25 - 36 meses</source>
        <translation>25 - 36 meses</translation>
    </message>
    <message>
        <source>Faixa %1</source>
        <translation>Franja %1</translation>
    </message>
    <message>
        <source>sem sexo</source>
        <translation>sin sexo</translation>
    </message>
    <message>
        <source>nascido depois da GTA</source>
        <translation>nacido después de la GTA</translation>
    </message>
    <message>
        <source>sem idade</source>
        <translation>sin edad</translation>
    </message>
</context>
<context>
    <name>lots::ConferenciaDoDia</name>
    <message>
        <source>&amp;Conferência</source>
        <translation>Confe&amp;rencia</translation>
    </message>
    <message>
        <source>Conferência do dia: cabeças das GTAs e D.I.A.s lidos</source>
        <translation>Conferencia del día: cabezas de las GTAs y D.I.A.s leídos</translation>
    </message>
    <message>
        <source>&amp;Conferência do dia</source>
        <translation>&amp;Conferencia del día</translation>
    </message>
    <message>
        <source>Informe a empresa e a data de abate.</source>
        <translation>Informe la empresa y la fecha de faena.</translation>
    </message>
    <message>
        <source>Nenhuma GTA na data de abate.</source>
        <translation>Ninguna GTA en la fecha de faena.</translation>
    </message>
</context>
<context>
    <name>lots::ConferenciaPanel</name>
    <message>
        <source>Faixa etária</source>
        <translation>Franja de edad</translation>
    </message>
    <message>
        <source>Machos GTA</source>
        <translation>Machos GTA</translation>
    </message>
    <message>
        <source>Machos D.I.A.</source>
        <translation>Machos D.I.A.</translation>
    </message>
    <message>
        <source>Fêmeas GTA</source>
        <translation>Hembras GTA</translation>
    </message>
    <message>
        <source>Fêmeas D.I.A.</source>
        <translation>Hembras D.I.A.</translation>
    </message>
    <message>
        <source>Cabeças da GTA e D.I.A.s por faixa</source>
        <translation>Cabezas de la GTA y D.I.A.s por franja</translation>
    </message>
    <message>
        <source>D.I.A.s sem faixa</source>
        <translation>D.I.A.s sin franja</translation>
    </message>
    <message>
        <source>D.I.A.s fora das faixas: nenhum</source>
        <translation>D.I.A.s fuera de las franjas: ninguno</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Não foi possível ler a conferência de D.I.A.s.</source>
        <translation>No fue posible leer la conferencia de D.I.A.s.</translation>
    </message>
    <message>
        <source>D.I.A.s fora das faixas: %1</source>
        <translation>D.I.A.s fuera de las franjas: %1</translation>
    </message>
</context>
<context>
    <name>lots::ConferenciaReport</name>
    <message>
        <source>Fora das faixas</source>
        <translation>Fuera de las franjas</translation>
    </message>
    <message>
        <source>Macho</source>
        <translation>Macho</translation>
    </message>
    <message>
        <source>Fêmea</source>
        <translation>Hembra</translation>
    </message>
    <message>
        <source>Fechada</source>
        <translation>Cerrada</translation>
    </message>
    <message>
        <source>Aberta</source>
        <translation>Abierta</translation>
    </message>
    <message>
        <source>D.I.A. %1: %2</source>
        <translation>D.I.A. %1: %2</translation>
    </message>
    <message>
        <source>Faltam %1</source>
        <translation>Faltan %1</translation>
    </message>
    <message>
        <source>Sobram %1</source>
        <translation>Sobran %1</translation>
    </message>
    <message>
        <source>Confere</source>
        <translation>Confiere</translation>
    </message>
    <message>
        <source>GTAs: %1    com diferença: %2</source>
        <translation>GTAs: %1    con diferencia: %2</translation>
    </message>
    <message>
        <source>Faltam D.I.A.s</source>
        <translation>Faltan D.I.A.s</translation>
    </message>
    <message>
        <source>D.I.A.s a mais</source>
        <translation>D.I.A.s de más</translation>
    </message>
    <message>
        <source>Faixas não conferem</source>
        <translation>Franjas no confieren</translation>
    </message>
    <message>
        <source>Conferência de Cabeças e D.I.A.s</source>
        <translation>Conferencia de Cabezas y D.I.A.s</translation>
    </message>
    <message>
        <source>Número GTA:</source>
        <translation>Número GTA:</translation>
    </message>
    <message>
        <source>Faixa etária</source>
        <translation>Franja de edad</translation>
    </message>
    <message>
        <source>Sexo</source>
        <translation>Sexo</translation>
    </message>
    <message>
        <source>Cabeças GTA</source>
        <translation>Cabezas GTA</translation>
    </message>
    <message>
        <source>D.I.A.s lidos</source>
        <translation>D.I.A.s leídos</translation>
    </message>
    <message>
        <source>Desclassificados</source>
        <translation>Descalificados</translation>
    </message>
    <message>
        <source>Conferência</source>
        <translation>Conferencia</translation>
    </message>
    <message>
        <source>Total da GTA</source>
        <translation>Total de la GTA</translation>
    </message>
    <message>
        <source>Emissão: </source>
        <translation>Emisión: </translation>
    </message>
    <message>
        <source>Página: </source>
        <translation>Página: </translation>
    </message>
    <message>
        <source>Data de abate: %1</source>
        <translation>Fecha de faena: %1</translation>
    </message>
</context>
<context>
    <name>lots::Desclassificacao</name>
    <message>
        <source>OPERAÇÃO NÃO PERMITIDA! Antes de Desclassificar o Lote/DIA é necessário informar a Sequência do Lote. Por favor verifique!</source>
        <translation>¡OPERACIÓN NO PERMITIDA! Antes de descalificar el Lote/DIA es necesario informar la Secuencia del Lote. ¡Por favor verifique!</translation>
    </message>
    <message>
        <source>OPERAÇÃO NÃO PERMITIDA! GTA desclassificada! Por favor verifique!</source>
        <translation>¡OPERACIÓN NO PERMITIDA! ¡GTA descalificada! ¡Por favor verifique!</translation>
    </message>
    <message>
        <source>OPERAÇÃO NÃO PERMITIDA! Existem DIA´s desclassificados para esta Guia de Trânsito. Por favor verifique!</source>
        <translation>¡OPERACIÓN NO PERMITIDA! Existen DIAs descalificados en esta Guía de Tránsito. ¡Por favor verifique!</translation>
    </message>
    <message>
        <source>Deseja realmente Desclassificar todas as Carcaças pesadas deste lote?</source>
        <translation>¿Desea realmente descalificar todas las canales pesadas de este lote?</translation>
    </message>
    <message>
        <source>Deseja realmente Desclassificar o lote?</source>
        <translation>¿Desea realmente descalificar el lote?</translation>
    </message>
    <message>
        <source>É Necessário selecionar um motivo!</source>
        <translation>¡Es necesario seleccionar un motivo!</translation>
    </message>
    <message>
        <source>Deseja realmente cancelar a desclassificação que foi feita no lote?</source>
        <translation>¿Desea realmente cancelar la descalificación hecha en el lote?</translation>
    </message>
    <message>
        <source>Deseja Inserir os motivos (%1), para todos registros selecionados?</source>
        <translation>¿Desea insertar los motivos (%1) en todos los registros seleccionados?</translation>
    </message>
    <message>
        <source>O D.I.A. %1 não foi gravado: nenhum dos D.I.A.s selecionados foi desclassificado.</source>
        <translation>El D.I.A. %1 no fue grabado: ninguno de los D.I.A.s seleccionados fue descalificado.</translation>
    </message>
</context>
<context>
    <name>lots::DiaRegister</name>
    <message>
        <source>Documento de Identificação Animal</source>
        <translation>Documento de Identificación Animal</translation>
    </message>
    <message>
        <source>Desclassificado</source>
        <translation>Descalificado</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Seq. Abate</source>
        <translation>Sec. Faena</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Data Nascimento</source>
        <translation>Fecha Nacimiento</translation>
    </message>
    <message>
        <source>Idade (Meses)</source>
        <translation>Edad (Meses)</translation>
    </message>
    <message>
        <source>Sexo</source>
        <translation>Sexo</translation>
    </message>
    <message>
        <source>Raça</source>
        <translation>Raza</translation>
    </message>
    <message>
        <source>Curral</source>
        <translation>Corral</translation>
    </message>
    <message>
        <source>Adiciona D.I.A.</source>
        <translation>Añade D.I.A.</translation>
    </message>
    <message>
        <source>Altera D.I.A.</source>
        <translation>Edita D.I.A.</translation>
    </message>
    <message>
        <source>Exclui D.I.A.</source>
        <translation>Borra D.I.A.</translation>
    </message>
    <message>
        <source>Transferir D.I.A.</source>
        <translation>Transferir D.I.A.</translation>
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
        <source>%1 de %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>D.I.A.s registrados e cabeças da GTA</source>
        <translation>D.I.A.s registrados y cabezas de la GTA</translation>
    </message>
    <message>
        <source>Todos os D.I.A.s da GTA registrados</source>
        <translation>Todos los D.I.A.s de la GTA registrados</translation>
    </message>
    <message>
        <source>Há mais D.I.A.s do que cabeças na GTA</source>
        <translation>Hay más D.I.A.s que cabezas en la GTA</translation>
    </message>
    <message>
        <source>Deseja Excluir os Registros selecionados?</source>
        <translation>¿Desea borrar los registros seleccionados?</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário selecionar o(s) D.I.A(s), para realizar esta operação.</source>
        <translation>¡ATENCIÓN! Es necesario seleccionar el/los D.I.A.(s) para realizar esta operación.</translation>
    </message>
    <message>
        <source>Não há D.I.A. selecionados para transferência!</source>
        <translation>¡No hay D.I.A. seleccionados para transferir!</translation>
    </message>
    <message>
        <source>Atenção, Operação não permitida! D.I.A.(s) ( </source>
        <translation>Atención, ¡operación no permitida! D.I.A.(s) ( </translation>
    </message>
    <message>
        <source> ) já registrado(s) no Ponto de Controle #1</source>
        <translation> ) ya registrado(s) en el Punto de Control #1</translation>
    </message>
    <message>
        <source>Atenção! Raça não Cadastrada!</source>
        <translation>¡Atención! ¡Raza no registrada!</translation>
    </message>
    <message>
        <source>O D.I.A. deve ter um tamanho de 14 ou 16 caracteres ! </source>
        <translation>¡El D.I.A. debe tener 14 o 16 caracteres! </translation>
    </message>
    <message>
        <source>Já existe este Documento de Identificação Animal !</source>
        <translation>¡Ya existe este Documento de Identificación Animal!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
    <message>
        <source>A &quot;Idade Meses&quot; informada(%1) é diferente da quantidade de meses entre a data de nascimento e hoje(%2).
Deseja continuar?</source>
        <translation>La &quot;Edad Meses&quot; informada (%1) es diferente de la cantidad de meses entre la fecha de nacimiento y hoy (%2).
¿Desea continuar?</translation>
    </message>
    <message>
        <source>DIAs da GTA %1</source>
        <translation>DIAs de la GTA %1</translation>
    </message>
    <message>
        <source>Macho</source>
        <translation>Macho</translation>
    </message>
    <message>
        <source>Fêmea</source>
        <translation>Hembra</translation>
    </message>
    <message>
        <source>O D.I.A. não foi gravado: a GTA foi fechada, ou o D.I.A. excluído, por outra estação. Saia da GTA e abra-a de novo para ver como está.</source>
        <translation>El D.I.A. no fue grabado: la GTA fue cerrada, o el D.I.A. eliminado, por otra estación. Salga de la GTA y ábrala de nuevo para ver cómo está.</translation>
    </message>
</context>
<context>
    <name>lots::DiaReport</name>
    <message>
        <source>Relação de DIA&apos;s</source>
        <translation>Relación de DIA&apos;s</translation>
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
    <message>
        <source>Macho</source>
        <translation>Macho</translation>
    </message>
    <message>
        <source>Fêmea</source>
        <translation>Hembra</translation>
    </message>
    <message>
        <source>%1 Meses</source>
        <translation>%1 meses</translation>
    </message>
</context>
<context>
    <name>lots::GtaFechamento</name>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Deseja Fechar a GTA?</source>
        <translation>¿Desea cerrar la GTA?</translation>
    </message>
    <message>
        <source>Deseja Reabrir a GTA?</source>
        <translation>¿Desea reabrir la GTA?</translation>
    </message>
</context>
<context>
    <name>lots::GtaHeaderPanel</name>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Recebimento</source>
        <translation>Recepción</translation>
    </message>
    <message>
        <source>Ordem Compra</source>
        <translation>Orden Compra</translation>
    </message>
    <message>
        <source>Número GTA</source>
        <translation>Número GTA</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation>Fecha Emisión</translation>
    </message>
    <message>
        <source>Data Validade</source>
        <translation>Fecha Validez</translation>
    </message>
    <message>
        <source>Seq. Lote</source>
        <translation>Sec. Lote</translation>
    </message>
    <message>
        <source>NF. Produtor</source>
        <translation>Fact. Productor</translation>
    </message>
    <message>
        <source>Cód. Estabelecimento</source>
        <translation>Cód. Establecimiento</translation>
    </message>
    <message>
        <source>Modelo Vigente a partir de</source>
        <translation>Modelo vigente desde</translation>
    </message>
    <message>
        <source>JAN/1995</source>
        <translation>ENE/1995</translation>
    </message>
    <message>
        <source>JUL/2006</source>
        <translation>JUL/2006</translation>
    </message>
    <message>
        <source>Valor GTA</source>
        <translation>Valor GTA</translation>
    </message>
    <message>
        <source>Lote Desclassificado</source>
        <translation>Lote Descalificado</translation>
    </message>
</context>
<context>
    <name>lots::GtaPermitPanel</name>
    <message>
        <source>Até 4 meses</source>
        <translation>Hasta 4 meses</translation>
    </message>
    <message>
        <source>4 - 12 meses</source>
        <translation>4 - 12 meses</translation>
    </message>
    <message>
        <source>12 - 24 meses</source>
        <translation>12 - 24 meses</translation>
    </message>
    <message>
        <source>24 - 36 meses</source>
        <translation>24 - 36 meses</translation>
    </message>
    <message>
        <source>+ 36 meses</source>
        <translation>+ 36 meses</translation>
    </message>
    <message>
        <source>Até 12 meses</source>
        <translation>Hasta 12 meses</translation>
    </message>
    <message>
        <source>13 - 24 meses</source>
        <translation>13 - 24 meses</translation>
    </message>
    <message>
        <source>25 - 36 meses</source>
        <translation>25 - 36 meses</translation>
    </message>
    <message>
        <source>Espécie Animal</source>
        <translation>Especie Animal</translation>
    </message>
    <message>
        <source>Bovina</source>
        <translation>Bovina</translation>
    </message>
    <message>
        <source>Suína</source>
        <translation>Porcina</translation>
    </message>
    <message>
        <source>Ovina</source>
        <translation>Ovina</translation>
    </message>
    <message>
        <source>Equina</source>
        <translation>Equina</translation>
    </message>
    <message>
        <source>Bubalina</source>
        <translation>Bubalina</translation>
    </message>
    <message>
        <source>Marca do Rebanho</source>
        <translation>Marca del Rebaño</translation>
    </message>
    <message>
        <source>Faixa Etária, Sexo e Quantidade</source>
        <translation>Franja Etaria, Sexo y Cantidad</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>F</source>
        <translation>H</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Total de
Animais</source>
        <translation>Total de
Animales</translation>
    </message>
    <message>
        <source>Destino - Guia de Recolhimento</source>
        <translation>Destino - Guía de Recaudación</translation>
    </message>
    <message>
        <source>Procedência</source>
        <translation>Procedencia</translation>
    </message>
    <message>
        <source>Proprietário</source>
        <translation>Propietario</translation>
    </message>
    <message>
        <source>Propriedade Rural</source>
        <translation>Propiedad Rural</translation>
    </message>
    <message>
        <source>Município</source>
        <translation>Municipio</translation>
    </message>
    <message>
        <source>Estado</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Atestado de Exame</source>
        <translation>Certificado de Examen</translation>
    </message>
    <message>
        <source>Brucelose</source>
        <translation>Brucelosis</translation>
    </message>
    <message>
        <source>Tuberculose</source>
        <translation>Tuberculosis</translation>
    </message>
    <message>
        <source>AIE</source>
        <translation>AIE</translation>
    </message>
    <message>
        <source>Vacinação</source>
        <translation>Vacunación</translation>
    </message>
    <message>
        <source>Febre Aftosa</source>
        <translation>Fiebre Aftosa</translation>
    </message>
    <message>
        <source>Peste Suína Clássica</source>
        <translation>Peste Porcina Clásica</translation>
    </message>
    <message>
        <source>Doença de Marek</source>
        <translation>Enfermedad de Marek</translation>
    </message>
</context>
<context>
    <name>lots::GtaPostingRules</name>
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
        <translation>¡Es necesario informar qué vacunación se realizó! </translation>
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
    <name>lots::PreSumarioImport</name>
    <message>
        <source>Nenhuma GTA da ordem de compra tem lugar para este D.I.A.</source>
        <translation>Ninguna GTA de la orden de compra tiene lugar para este D.I.A.</translation>
    </message>
    <message>
        <source>Documentos PDF (*.pdf)</source>
        <translation>Documentos PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Documentos de Texto (*.txt)</source>
        <translation>Documentos de texto (*.txt)</translation>
    </message>
    <message>
        <source>Atenção arquivo %1 não localizado em </source>
        <translation>Atención: archivo %1 no encontrado en </translation>
    </message>
    <message>
        <source>Falha na leitura do Arquivo (</source>
        <translation>Falla en la lectura del archivo (</translation>
    </message>
    <message>
        <source>OPERAÇÃO CANCELADA! Falha na geração do Arquivo (</source>
        <translation>¡OPERACIÓN CANCELADA! Falla en la generación del archivo (</translation>
    </message>
    <message>
        <source>) ou Arquivo inexistente.</source>
        <translation>) o archivo inexistente.</translation>
    </message>
    <message>
        <source>Importando o pré-sumário...</source>
        <translation>Importando el presumario...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Importar Pré-Sumário</source>
        <translation>Importar Presumario</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida na linha %1. Nenhum D.I.A. deste arquivo foi gravado (%2 mantidos).</source>
        <translation>La conexión con la base de datos se perdió en la línea %1. Ningún D.I.A. de este archivo fue grabado (%2 mantenidos).</translation>
    </message>
    <message>
        <source>Importação cancelada na linha %1. %2 D.I.A.&apos;s importados até ali foram mantidos.</source>
        <translation>Importación cancelada en la línea %1. Los %2 D.I.A.&apos;s importados hasta allí fueron mantenidos.</translation>
    </message>
    <message>
        <source>Alguns DIA&apos;s não foram importados. Por favor verifique se o arquivo está correto.</source>
        <translation>Algunos DIA&apos;s no fueron importados. Por favor verifique si el archivo está correcto.</translation>
    </message>
    <message>
        <source>DIA&apos;s impotados com sucesso!</source>
        <translation>¡DIA&apos;s importados con éxito!</translation>
    </message>
    <message>
        <source>Linhas não importadas</source>
        <translation>Líneas no importadas</translation>
    </message>
    <message>
        <source>%1 linha(s) do arquivo não foram importadas:</source>
        <translation>%1 línea(s) del archivo no fueron importadas:</translation>
    </message>
    <message>
        <source>Linha %1: %2  →  %3</source>
        <translation>Línea %1: %2  →  %3</translation>
    </message>
    <message>
        <source>Copiar</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>O conversor %1 não terminou em %2 segundos e foi interrompido.</source>
        <translation></translation>
    </message>
    <message>
        <source>O conversor %1 parou com uma falha e não converteu o documento.</source>
        <translation>El conversor %1 falló y no convirtió el documento.</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Texto da linha</source>
        <translation>Texto de la línea</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>O arquivo %1 não é um pré-sumário em PDF (.pdf) nem em texto (.txt). Nenhum D.I.A. foi importado.</source>
        <translation>El archivo %1 no es un presumario en PDF (.pdf) ni en texto (.txt). No se importó ningún D.I.A.</translation>
    </message>
    <message>
        <source>Linha %1 (%2% do arquivo)</source>
        <translation>Línea %1 (%2% del archivo)</translation>
    </message>
    <message>
        <source>O arquivo %1 não pôde ser lido até o fim: %2
%3 D.I.A.&apos;s das linhas lidas antes foram importados.</source>
        <translation>El archivo %1 no se pudo leer hasta el final: %2
Se importaron %3 D.I.A. de las líneas leídas antes.</translation>
    </message>
    <message>
        <source>Linhas de D.I.A. no documento: %1. Importadas: %2. Já cadastradas (ignoradas): %3. Recusadas: %4.</source>
        <translation>Líneas de D.I.A. en el documento: %1. Importadas: %2. Ya registradas (omitidas): %3. Rechazadas: %4.</translation>
    </message>
    <message>
        <source>Nenhuma linha de D.I.A. encontrada no documento %1. Nenhum D.I.A. foi importado.</source>
        <translation>No se encontró ninguna línea de D.I.A. en el documento %1. No se importó ningún D.I.A.</translation>
    </message>
    <message>
        <source>%1 linha(s) do arquivo não foram importadas; as primeiras %2:</source>
        <translation>%1 línea(s) del archivo no se importaron; las primeras %2:</translation>
    </message>
    <message>
        <source>A importação parou na linha %1: %2 Nenhum D.I.A. deste arquivo foi gravado.</source>
        <translation>La importación se detuvo en la línea %1: %2 No se grabó ningún D.I.A. de este archivo.</translation>
    </message>
</context>
<context>
    <name>lots::PreSumarioLine</name>
    <message>
        <source>&apos;%1&apos; não é um número inteiro válido</source>
        <translation>&apos;%1&apos; no es un número entero válido</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; no es una fecha válida</translation>
    </message>
    <message>
        <source>A linha não está nas colunas do pré-sumário (número 1 a 15, idade 18 a 19, sexo 24, nascimento 28 a 35).</source>
        <translation>La línea no está en las columnas del presumario (número 1 a 15, edad 18 a 19, sexo 24, nacimiento 28 a 35).</translation>
    </message>
    <message>
        <source>O número do D.I.A. &apos;%1&apos; não tem %2 algarismos.</source>
        <translation>El número de D.I.A. &apos;%1&apos; no tiene %2 dígitos.</translation>
    </message>
    <message>
        <source>A idade &apos;%1&apos; não cabe nas colunas 18 a 19 do pré-sumário.</source>
        <translation>La edad &apos;%1&apos; no cabe en las columnas 18 a 19 del presumario.</translation>
    </message>
    <message>
        <source>A data de nascimento &apos;%1&apos; não cabe nas colunas 28 a 35 do pré-sumário.</source>
        <translation>La fecha de nacimiento &apos;%1&apos; no cabe en las columnas 28 a 35 del presumario.</translation>
    </message>
    <message>
        <source>A linha tem %1 caracteres; uma linha de D.I.A. do pré-sumário tem %2.</source>
        <translation>La línea tiene %1 caracteres; una línea de D.I.A. del presumario tiene %2.</translation>
    </message>
    <message>
        <source>A idade de %1 meses não confere com o nascimento em %2 (%3 meses em %4).</source>
        <translation>La edad de %1 meses no coincide con el nacimiento el %2 (%3 meses el %4).</translation>
    </message>
    <message>
        <source>A linha não traz os quatro campos do D.I.A. em ordem (número, idade, sexo, nascimento).</source>
        <translation>La línea no trae los cuatro campos del D.I.A. en orden (número, edad, sexo, nacimiento).</translation>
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
        <translation>El archivo %1 tiene %2 MB y no parece un presumario: un presumario tiene algunos miles de líneas (menos de 1 MB). No se importan archivos de más de %3 MB.</translation>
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
        <source>Atenção! Operação não permitida! A GTA está desclassificada. Cancele a desclassificação do lote antes de excluí-la.</source>
        <translation>¡Atención! ¡Operación no permitida! La GTA está descalificada. Cancele la descalificación del lote antes de borrarla.</translation>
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
        <translation>Lotes Rastreados Detalles</translation>
    </message>
    <message>
        <source>Desclassificar Lote</source>
        <translation>Descalificar Lote</translation>
    </message>
    <message>
        <source>Importar Pré Sumário</source>
        <translation>Importar Presumario</translation>
    </message>
    <message>
        <source>Fechar / Reabrir GTA</source>
        <translation>Cerrar / Reabrir GTA</translation>
    </message>
    <message>
        <source>&amp;Classificar Lote</source>
        <translation>&amp;Calificar Lote</translation>
    </message>
    <message>
        <source>&amp;Desclassificar Lote</source>
        <translation>&amp;Descalificar Lote</translation>
    </message>
    <message>
        <source>&amp;Reabrir</source>
        <translation>&amp;Reabrir</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Guia de Trânsito Animal</source>
        <translation>Guía de Tránsito Animal</translation>
    </message>
    <message>
        <source>              D.I.A.            </source>
        <translation>              D.I.A.            </translation>
    </message>
    <message>
        <source>Motivos Desclassificação Lote</source>
        <translation>Motivos Descalificación Lote</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Desclassificação</source>
        <translation>Descalificación</translation>
    </message>
    <message>
        <source>Resultado Desclassificação</source>
        <translation>Resultado Descalificación</translation>
    </message>
    <message>
        <source>É necessário selecionar uma nota fiscal válida para esta GTA !</source>
        <translation>¡Es necesario seleccionar una factura válida para esta GTA!</translation>
    </message>
    <message>
        <source>Estado Inválido ou não cadastrado no Sistema! </source>
        <translation>¡Estado inválido o no registrado en el sistema! </translation>
    </message>
    <message>
        <source>&amp;Importar Pré-Sumário</source>
        <translation>&amp;Importar Presumario</translation>
    </message>
    <message>
        <source>Esta GTA foi alterada por outra estação depois de aberta nesta tela, e nada foi gravado. A tela mostra agora a GTA como está gravada; refaça as alterações que ainda couberem.</source>
        <translation>Esta GTA fue modificada por otra estación después de abierta en esta pantalla, y no se grabó nada. La pantalla muestra ahora la GTA tal como está grabada; rehaga los cambios que aún correspondan.</translation>
    </message>
    <message>
        <source>Esta GTA foi excluída por outra estação depois de aberta nesta tela, e nada foi gravado.</source>
        <translation>Esta GTA fue eliminada por otra estación después de abierta en esta pantalla, y no se grabó nada.</translation>
    </message>
</context>
<context>
    <name>lots::TF_LotesRastreadosD7DetalheDia</name>
    <message>
        <source>Lotes Rastreados Detalhe - D.I.A.</source>
        <translation>Lotes Rastreados Detalle - D.I.A.</translation>
    </message>
    <message>
        <source>&amp;Configurar</source>
        <translation>&amp;Configurar</translation>
    </message>
    <message>
        <source>Macho</source>
        <translation>Macho</translation>
    </message>
    <message>
        <source>Fêmea</source>
        <translation>Hembra</translation>
    </message>
    <message>
        <source>GTA</source>
        <translation>GTA</translation>
    </message>
    <message>
        <source>Documento de Identificação Animal (F2)</source>
        <translation>Documento de Identificación Animal (F2)</translation>
    </message>
    <message>
        <source>Sexo (F3)</source>
        <translation>Sexo (F3)</translation>
    </message>
    <message>
        <source>Data de Nascimento (F4)</source>
        <translation>Fecha de Nacimiento (F4)</translation>
    </message>
    <message>
        <source>Raça (F5)</source>
        <translation>Raza (F5)</translation>
    </message>
    <message>
        <source>Idade Meses (F6)</source>
        <translation>Edad Meses (F6)</translation>
    </message>
    <message>
        <source>Leitor Ativado</source>
        <translation>Lector Activado</translation>
    </message>
    <message>
        <source>Leitor Desativado</source>
        <translation>Lector Desactivado</translation>
    </message>
    <message>
        <source>Já existe este Documento de Identificação Animal !</source>
        <translation>¡Ya existe este Documento de Identificación Animal!</translation>
    </message>
    <message>
        <source>O leitor enviou D.I.A. que ainda não foram gravados: %1.
Deseja sair sem gravá-los?</source>
        <translation>El lector envió D.I.A. que todavía no fueron grabados: %1.
¿Desea salir sin grabarlos?</translation>
    </message>
    <message>
        <source>Leituras aguardando (%1): %2</source>
        <translation>Lecturas en espera (%1): %2</translation>
    </message>
    <message>
        <source>Enquanto outra janela estava aberta o leitor enviou mais leituras do que cabem na espera: %1 leitura(s) não foi(ram) gravada(s). Confira os D.I.A. gravados e leia de novo os que faltam.</source>
        <translation>Mientras otra ventana estaba abierta el lector envió más lecturas de las que caben en la espera: %1 lectura(s) no se grabaron. Verifique los D.I.A. grabados y lea de nuevo los que faltan.</translation>
    </message>
    <message>
        <source>O leitor enviou dados que não são um número de D.I.A. (%1). Confira a configuração da porta (velocidade, bits de dados, paridade). Dados assim serão ignorados sem novo aviso até que uma leitura seja gravada.</source>
        <translation>El lector envió datos que no son un número de D.I.A. (%1). Verifique la configuración del puerto (velocidad, bits de datos, paridad). Datos así serán ignorados sin nuevo aviso hasta que se grabe una lectura.</translation>
    </message>
    <message>
        <source>USUÁRIO</source>
        <translation>USUARIO</translation>
    </message>
    <message>
        <source>Sem permissão para abrir a porta %1: o usuário precisa pertencer ao grupo dialout. O administrador o inclui com &quot;adduser %2 dialout&quot;; vale a partir da próxima entrada no sistema.</source>
        <translation>Sin permiso para abrir el puerto %1: el usuario debe pertenecer al grupo dialout. El administrador lo incluye con &quot;adduser %2 dialout&quot;; vale a partir del próximo inicio de sesión.</translation>
    </message>
    <message>
        <source>F3: Macho; Shift+F3: Fêmea</source>
        <translation>F3: Macho; Shift+F3: Hembra</translation>
    </message>
    <message>
        <source>D.I.A. %1 gravado sem sexo (F3: Macho; Shift+F3: Fêmea).</source>
        <translation>D.I.A. %1 grabado sin sexo (F3: Macho; Shift+F3: Hembra).</translation>
    </message>
</context>
<context>
    <name>lots::TF_LotesRastreadosTransferir</name>
    <message>
        <source>Transferir D.I.A.</source>
        <translation>Transferir D.I.A.</translation>
    </message>
    <message>
        <source>&amp;Confirma</source>
        <translation>&amp;Confirma</translation>
    </message>
    <message>
        <source>Confirma Transferência</source>
        <translation>Confirma Transferencia</translation>
    </message>
    <message>
        <source>Ordem Compra:</source>
        <translation>Orden Compra:</translation>
    </message>
    <message>
        <source>GTA Destino</source>
        <translation>GTA Destino</translation>
    </message>
    <message>
        <source>ATENÇÃO! Recebimento não localizado. Por favor verifique.</source>
        <translation>¡ATENCIÓN! Recepción no encontrada. Por favor verifique.</translation>
    </message>
    <message>
        <source>Recebimento inválido: &quot;%1&quot; não é um número. Informe somente os algarismos do recebimento.</source>
        <translation>Recepción inválida: &quot;%1&quot; no es un número. Informe solo los dígitos de la recepción.</translation>
    </message>
    <message>
        <source>É necessário informar um Recebimento Válido!</source>
        <translation>¡Es necesario informar una recepción válida!</translation>
    </message>
    <message>
        <source>Transferência concluída!</source>
        <translation>¡Transferencia concluida!</translation>
    </message>
    <message>
        <source>ATENÇÃO! A GTA deste recebimento está fechada ou tem o lote desclassificado e não pode receber D.I.A.s. Por favor verifique.</source>
        <translation>¡ATENCIÓN! La GTA de esta recepción está cerrada o tiene el lote descalificado y no puede recibir D.I.A.s. Por favor verifique.</translation>
    </message>
    <message>
        <source>A GTA de destino foi fechada, ou excluída, por outra estação: nenhum D.I.A. foi transferido.</source>
        <translation>La GTA de destino fue cerrada, o eliminada, por otra estación: no se transfirió ningún D.I.A.</translation>
    </message>
</context>
<context>
    <name>lots::TagReading</name>
    <message>
        <source>Faltam dígitos no número lido (%1): o número do animal tem 3 dígitos do país e 12 do número nacional. Leia o D.I.A. de novo ou digite o número impresso nele.</source>
        <translation>Faltan dígitos en el número leído (%1): el número del animal tiene 3 dígitos del país y 12 del número nacional. Lea el D.I.A. de nuevo o digite el número impreso en él.</translation>
    </message>
    <message>
        <source>O número veio em notação científica (%1), como uma planilha o escreve: os dígitos do D.I.A. se perderam. Digite o número impresso no D.I.A.</source>
        <translation>El número vino en notación científica (%1), como lo escribe una planilla: los dígitos del D.I.A. se perdieron. Digite el número impreso en el D.I.A.</translation>
    </message>
</context>
<context>
    <name>printing::BandInstance</name>
    <message>
        <source>%1 de %2</source>
        <translation>%1 de %2</translation>
    </message>
</context>
<context>
    <name>printing::RelatorioInconsistencia</name>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación de Inconsistencias de Contabilización</translation>
    </message>
    <message>
        <source>Emissão: </source>
        <translation>Emisión: </translation>
    </message>
    <message>
        <source>Pag.: </source>
        <translation>Pág.: </translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
</context>
<context>
    <name>printing::Report</name>
    <message>
        <source>Imprimir em arquivo</source>
        <translation>Imprimir en archivo</translation>
    </message>
    <message>
        <source>Arquivo PDF (*.pdf)</source>
        <translation>Archivo PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>printing::ReportLayout</name>
    <message>
        <source>As margens e as bandas da página não deixam espaço para imprimir.</source>
        <translation>Los márgenes y las bandas de la página no dejan espacio para imprimir.</translation>
    </message>
</context>
<context>
    <name>printing::ReportOutput</name>
    <message>
        <source>Não foi possível gravar o arquivo %1.</source>
        <translation>No se pudo grabar el archivo %1.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar a impressão.</source>
        <translation>No se pudo iniciar la impresión.</translation>
    </message>
</context>
<context>
    <name>printing::ReportViewer</name>
    <message>
        <source>Gerando o relatório...</source>
        <translation>Generando el informe...</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
</context>
<context>
    <name>printing::TF_Preview</name>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Imprime</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Vista Previa</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>S&amp;alva</source>
        <translation>Gu&amp;arda</translation>
    </message>
    <message>
        <source>Salvar o relatório em arquivo PDF</source>
        <translation>Guardar el informe en un archivo PDF</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Ancho de Página</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Página Entera</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Tamaño Normal</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Paginación</translation>
    </message>
    <message>
        <source>Salvar o relatório</source>
        <translation>Guardar el informe</translation>
    </message>
    <message>
        <source>Arquivo PDF (*.pdf)</source>
        <translation>Archivo PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Exporta</source>
        <translation>Exporta</translation>
    </message>
    <message>
        <source>E&amp;xporta</source>
        <translation>E&amp;xporta</translation>
    </message>
    <message>
        <source>Exportar as linhas do relatório para planilha (.xlsx ou .csv)</source>
        <translation>Exportar las líneas del informe a una hoja de cálculo (.xlsx o .csv)</translation>
    </message>
</context>
<context>
    <name>printing::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
</context>
<context>
    <name>printing::TF_Relatorio_Default5</name>
    <message>
        <source>Visualização</source>
        <translation>Vista Previa</translation>
    </message>
    <message>
        <source>Título do Relatório</source>
        <translation>Título del Informe</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
</context>
<context>
    <name>search::Column</name>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Nota Fiscal</source>
        <translation>Factura</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Quantidade Cabeças</source>
        <translation>Cantidad Cabezas</translation>
    </message>
    <message>
        <source>Sigla</source>
        <translation>Sigla</translation>
    </message>
    <message>
        <source>Descricao</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>GTA</source>
        <translation>GTA</translation>
    </message>
    <message>
        <source>Recebimento</source>
        <translation>Recepción</translation>
    </message>
    <message>
        <source>Seq. Lote</source>
        <translation>Sec. Lote</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Emisión</translation>
    </message>
</context>
<context>
    <name>search::FilterWord</name>
    <message>
        <source>E</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>OU</source>
        <translation>O</translation>
    </message>
    <message>
        <source>CONTENDO</source>
        <translation>CONTIENE</translation>
    </message>
    <message>
        <source>DENTRO</source>
        <translation>DENTRO</translation>
    </message>
    <message>
        <source>DIFERENTE</source>
        <translation>DIFERENTE</translation>
    </message>
    <message>
        <source>ENTRE</source>
        <translation>ENTRE</translation>
    </message>
    <message>
        <source>FINALIZADO</source>
        <translation>TERMINA EN</translation>
    </message>
    <message>
        <source>IGUAL</source>
        <translation>IGUAL</translation>
    </message>
    <message>
        <source>INICIADO</source>
        <translation>EMPIEZA CON</translation>
    </message>
    <message>
        <source>MAIOR</source>
        <translation>MAYOR</translation>
    </message>
    <message>
        <source>MAIOR IGUAL</source>
        <translation>MAYOR O IGUAL</translation>
    </message>
    <message>
        <source>MENOR</source>
        <translation>MENOR</translation>
    </message>
    <message>
        <source>MENOR IGUAL</source>
        <translation>MENOR O IGUAL</translation>
    </message>
    <message>
        <source>NULO</source>
        <translation>VACÍO</translation>
    </message>
</context>
<context>
    <name>search::Operator</name>
    <message>
        <source>Iniciado</source>
        <translation>Empieza con</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina en</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contiene</translation>
    </message>
</context>
<context>
    <name>search::SearchForm</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Encuentra un registro</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Buscar</translation>
    </message>
</context>
<context>
    <name>search::SearchShell</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>E&amp;xporta</source>
        <translation>E&amp;xporta</translation>
    </message>
</context>
<context>
    <name>search::TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Criterio de Selección</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Inserir registro</source>
        <translation>Insertar registro</translation>
    </message>
    <message>
        <source>Excluir registro</source>
        <translation>Borrar registro</translation>
    </message>
    <message>
        <source>Data Inválida!</source>
        <translation>¡Fecha Inválida!</translation>
    </message>
    <message>
        <source>Formato válido : DD/MM/AAAA</source>
        <translation>Formato válido: DD/MM/AAAA</translation>
    </message>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <translation>¡Error en el Criterio de Selección!</translation>
    </message>
</context>
<context>
    <name>search::TF_PesquisaGlobal</name>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Modo de Búsqueda:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Empieza con</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Termina en</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Considera el contenido del campo para la búsqueda</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Considera el inicio del campo para la búsqueda</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Considera el final del campo para la búsqueda</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>A coluna %1 não existe no resultado da pesquisa.</source>
        <translation>La columna %1 no existe en el resultado de la búsqueda.</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
</context>
<context>
    <name>search::TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>A coluna %1 não existe no resultado da pesquisa.</source>
        <translation>La columna %1 no existe en el resultado de la búsqueda.</translation>
    </message>
</context>
<context>
    <name>search::TF_PesquisaGlobal5</name>
    <message>
        <source>A coluna %1 não existe no resultado da pesquisa.</source>
        <translation>La columna %1 no existe en el resultado de la búsqueda.</translation>
    </message>
</context>
<context>
    <name>search::TF_PesquisaGlobal5Report</name>
    <message>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactivos</translation>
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
        <source>A pesquisa mostra no máximo %1 colunas de dados, e a consulta informada tem %2.</source>
        <translation>La búsqueda muestra como máximo %1 columnas de datos, y la consulta informada tiene %2.</translation>
    </message>
    <message>
        <source>A coluna %1 não existe no resultado da pesquisa.</source>
        <translation>La columna %1 no existe en el resultado de la búsqueda.</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>¡Informe una de las situaciones, &quot;Activo&quot; o &quot;Inactivo&quot;!</translation>
    </message>
</context>
<context>
    <name>search::TF_PesquisaMultiplaSelecao</name>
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
        <source>A pesquisa de seleção múltipla mostra no máximo %1 colunas, e a consulta informada tem %2.</source>
        <translation>La búsqueda de selección múltiple muestra como máximo %1 columnas, y la consulta informada tiene %2.</translation>
    </message>
</context>
<context>
    <name>widgets::ColumnFilterPopup</name>
    <message>
        <source>(Vazios)</source>
        <translation>(Vacíos)</translation>
    </message>
    <message>
        <source>(Todos)</source>
        <translation>(Todos)</translation>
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
    <name>widgets::DateEdit</name>
    <message>
        <source>Calendário (F4)</source>
        <translation>Calendario (F4)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; no es una fecha válida</translation>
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
    <name>widgets::SpreadsheetExport</name>
    <message>
        <source>Exportação</source>
        <translation>Exportación</translation>
    </message>
    <message>
        <source>Exportar para planilha</source>
        <translation>Exportar a hoja de cálculo</translation>
    </message>
    <message>
        <source>Planilha do Excel (*.xlsx)</source>
        <translation>Hoja de cálculo de Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>Texto separado por ponto e vírgula (*.csv)</source>
        <translation>Texto separado por punto y coma (*.csv)</translation>
    </message>
</context>
<context>
    <name>widgets::SpreadsheetWriter</name>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>No se pudo grabar el archivo %1: %2</translation>
    </message>
    <message>
        <source>Planilha</source>
        <translation>Hoja</translation>
    </message>
    <message>
        <source>a planilha não pôde ser criada</source>
        <translation>no se pudo crear la hoja de cálculo</translation>
    </message>
</context>
</TS>
