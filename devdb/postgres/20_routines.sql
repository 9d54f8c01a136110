-- The host's session services and routines that the traced-lot module calls, for a development
-- database on PostgreSQL. Runs after 10_tables.sql; safe to run again on the same database.
--
-- Host packages become functions named "package__routine" in their schema (TAVRO.PKG_TAVRO.GET_EMPRESA
-- is tavro.pkg_tavro__get_empresa()); procedures return void, so that a block's "X.Y.Z(args);" runs
-- as "SELECT x.y__z(args)". Numbers arrive as bigint or as double precision (the module binds some
-- codes as floating-point numbers), so numeric arguments are declared double precision, which every
-- numeric type converts to implicitly, and are turned into whole numbers inside.

CREATE SCHEMA IF NOT EXISTS tavro;
CREATE SCHEMA IF NOT EXISTS tavro_pec;
CREATE SCHEMA IF NOT EXISTS tavro_fis;

-- Session identity -------------------------------------------------------------------------------

-- Identifies the database session: the backend's pid and the moment it started, so that a later
-- session that gets the same pid does not see rows a dead one left behind. Kept in a session setting
-- after the first call; should that setting be undone by a rollback it is simply worked out again.
CREATE OR REPLACE FUNCTION tavro.session_key() RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  k text := current_setting('tavro.session_key', true);
BEGIN
  IF k IS NULL OR k = '' THEN
    SELECT pg_backend_pid()::text || '.'
           || coalesce((extract(epoch FROM a.backend_start) * 1000000)::bigint::text, 'x')
      INTO k
      FROM pg_stat_get_activity(pg_backend_pid()) a;
    IF k IS NULL THEN
      k := pg_backend_pid()::text || '.x';
    END IF;
    PERFORM set_config('tavro.session_key', k, false);
  END IF;
  RETURN k;
END
$$;

-- Per-session tables ----------------------------------------------------------------------------
-- Each is a base table "..._DATA" holding the rows of every session under its key, and a view with
-- the public name that shows and changes only the calling session's rows. The views are simple
-- enough for the server to update them directly; rows inserted through them take the key from the
-- column default.

CREATE TABLE IF NOT EXISTS tavro.clausula_in_data (
  session_key       TEXT          NOT NULL DEFAULT tavro.session_key(),
  chave             INTEGER,
  numero            NUMERIC,
  data              TIMESTAMP(0),
  caracter          VARCHAR(4000)
);
CREATE INDEX IF NOT EXISTS ix_clausula_in_data_sessao ON tavro.clausula_in_data (session_key, chave);
CREATE OR REPLACE VIEW tavro.clausula_in AS
  SELECT chave, numero, data, caracter
    FROM tavro.clausula_in_data
   WHERE session_key = tavro.session_key();

CREATE TABLE IF NOT EXISTS tavro.tavro_session_data (
  session_key       TEXT          NOT NULL DEFAULT tavro.session_key(),
  name              VARCHAR(200),
  c_value           VARCHAR(4000),
  n_value           NUMERIC,
  d_value           TIMESTAMP(0)
);
CREATE INDEX IF NOT EXISTS ix_tavro_session_data_sessao ON tavro.tavro_session_data (session_key);
CREATE OR REPLACE VIEW tavro.tavro_session AS
  SELECT name, c_value, n_value, d_value
    FROM tavro.tavro_session_data
   WHERE session_key = tavro.session_key();

-- The accounting inconsistencies of the session's failed operation, before they are recorded; the
-- columns are those of TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO, the id optional (recording gives one).
CREATE TABLE IF NOT EXISTS tavro_fis.inconsistencia_contabil_pendente_data (
  session_key       TEXT          NOT NULL DEFAULT tavro.session_key(),
  id_inconsistencia BIGINT,
  codigo_empresa    INTEGER,
  data              TIMESTAMP(0),
  documento         VARCHAR(60),
  descricao         VARCHAR(4000),
  valor             NUMERIC(15,2),
  chave             BIGINT,
  especie           VARCHAR(20),
  descricao_erro    VARCHAR(4000)
);
CREATE INDEX IF NOT EXISTS ix_inconsistencia_pendente_sessao
  ON tavro_fis.inconsistencia_contabil_pendente_data (session_key);
CREATE OR REPLACE VIEW tavro_fis.inconsistencia_contabil_pendente AS
  SELECT id_inconsistencia, codigo_empresa, data, documento, descricao, valor, chave, especie, descricao_erro
    FROM tavro_fis.inconsistencia_contabil_pendente_data
   WHERE session_key = tavro.session_key();

-- Oracle functions the statements use ------------------------------------------------------------

-- TRUNC of a date: the day at midnight. (TRUNC of a number is the server's own.)
CREATE OR REPLACE FUNCTION public.trunc(d timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$
  SELECT date_trunc('day', d)
$$;

-- TRUNC of a date to the unit a format names, as Oracle reads the format; weeks of 'D'/'DY'/'DAY'
-- start on Sunday, as in the plants' territory.
CREATE OR REPLACE FUNCTION public.trunc(d timestamp, fmt text) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  f text := upper(btrim(fmt));
  dia timestamp := date_trunc('day', d);
  inicio timestamp;
BEGIN
  IF d IS NULL OR fmt IS NULL THEN
    RETURN NULL;
  END IF;
  IF f IN ('DD', 'DDD', 'J') THEN
    RETURN dia;
  ELSIF f IN ('MM', 'MON', 'MONTH', 'RM') THEN
    RETURN date_trunc('month', d);
  ELSIF f IN ('YYYY', 'SYYYY', 'YEAR', 'SYEAR', 'YYY', 'YY', 'Y') THEN
    RETURN date_trunc('year', d);
  ELSIF f = 'Q' THEN
    RETURN date_trunc('quarter', d);
  ELSIF f IN ('HH', 'HH12', 'HH24') THEN
    RETURN date_trunc('hour', d);
  ELSIF f = 'MI' THEN
    RETURN date_trunc('minute', d);
  ELSIF f = 'IW' THEN
    RETURN date_trunc('week', d); -- ISO weeks start on Monday
  ELSIF f IN ('IYYY', 'IYY', 'IY', 'I') THEN
    RETURN date_trunc('week', make_timestamp(extract(isoyear FROM d)::int, 1, 4, 0, 0, 0));
  ELSIF f IN ('WW', 'W') THEN
    -- weeks that start on the weekday of the year's (or month's) first day
    inicio := CASE f WHEN 'WW' THEN date_trunc('year', d) ELSE date_trunc('month', d) END;
    RETURN inicio + ((extract(day FROM dia - inicio)::int / 7) * 7) * interval '1 day';
  ELSIF f IN ('D', 'DY', 'DAY') THEN
    RETURN dia - extract(dow FROM d)::int * interval '1 day';
  ELSIF f IN ('CC', 'SCC') THEN
    -- centuries begin with the year ending in 01
    RETURN make_timestamp(((extract(year FROM d)::int - 1) / 100) * 100 + 1, 1, 1, 0, 0, 0);
  END IF;
  RAISE EXCEPTION 'invalid format for TRUNC of a date: %', fmt USING ERRCODE = '22007';
END
$$;

-- MONTHS_BETWEEN as Oracle computes it: whole months when both dates fall on the same day of the
-- month or both on the last day of their months; otherwise the rest counts in 31-day months,
-- time of day included.
CREATE OR REPLACE FUNCTION public.months_between(d1 timestamp, d2 timestamp) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  meses numeric;
  ultimo1 boolean;
  ultimo2 boolean;
BEGIN
  IF d1 IS NULL OR d2 IS NULL THEN
    RETURN NULL;
  END IF;
  meses := (extract(year FROM d1) - extract(year FROM d2)) * 12 + extract(month FROM d1) - extract(month FROM d2);
  ultimo1 := extract(month FROM d1 + interval '1 day') <> extract(month FROM d1);
  ultimo2 := extract(month FROM d2 + interval '1 day') <> extract(month FROM d2);
  IF extract(day FROM d1) = extract(day FROM d2) OR (ultimo1 AND ultimo2) THEN
    RETURN meses;
  END IF;
  RETURN meses + (extract(day FROM d1) - extract(day FROM d2)
                  + (extract(epoch FROM d1 - date_trunc('day', d1)) - extract(epoch FROM d2 - date_trunc('day', d2)))
                    / 86400) / 31;
END
$$;

-- TAVRO.PKG_TAVRO: current company and the user's permissions ---------------------------------------

-- The session's current company; 1 until SET_EMPRESA chooses another.
CREATE OR REPLACE FUNCTION tavro.pkg_tavro__get_empresa() RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('tavro.empresa', true), '')::integer, 1)
$$;

-- Sets the current company for this session only (never for the transaction alone).
CREATE OR REPLACE FUNCTION tavro.pkg_tavro__set_empresa(codigo_empresa double precision) RETURNS void
LANGUAGE sql VOLATILE AS $$
  SELECT set_config('tavro.empresa', round(codigo_empresa)::bigint::text, false);
$$;

CREATE OR REPLACE FUNCTION tavro.pkg_tavro__get_no_insert() RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT p.no_insert::integer
                     FROM tavro.usuario_permissao p
                    WHERE upper(p.usuario) = upper(session_user)
                      AND p.codigo_empresa = tavro.pkg_tavro__get_empresa()), 0)
$$;

CREATE OR REPLACE FUNCTION tavro.pkg_tavro__get_no_update() RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT p.no_update::integer
                     FROM tavro.usuario_permissao p
                    WHERE upper(p.usuario) = upper(session_user)
                      AND p.codigo_empresa = tavro.pkg_tavro__get_empresa()), 0)
$$;

CREATE OR REPLACE FUNCTION tavro.pkg_tavro__get_no_delete() RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT p.no_delete::integer
                     FROM tavro.usuario_permissao p
                    WHERE upper(p.usuario) = upper(session_user)
                      AND p.codigo_empresa = tavro.pkg_tavro__get_empresa()), 0)
$$;

-- 1 when the session's user may work with the company: it is one of the user's companies, or the
-- user has no company list at all (no restriction).
CREATE OR REPLACE FUNCTION tavro.permissao_empresa(codigo_empresa double precision) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT CASE
           WHEN EXISTS (SELECT 1 FROM tavro.usuario_empresa u
                         WHERE upper(u.usuario) = upper(session_user)
                           AND u.codigo_empresa = round($1)::integer)
             OR NOT EXISTS (SELECT 1 FROM tavro.usuario_empresa u
                             WHERE upper(u.usuario) = upper(session_user))
           THEN 1 ELSE 0
         END
$$;

-- The host sets the session's language-dependent formats here; this server's formats are fixed by
-- the connection (DateStyle ISO), so there is nothing to do.
CREATE OR REPLACE FUNCTION tavro.set_nls_parameters() RETURNS void
LANGUAGE sql IMMUTABLE AS $$
  SELECT NULL::void
$$;

-- TAVRO.PKG_ERRO: the user's message for a raw error text --------------------------------------------
-- The raw texts of both backends are recognised (a SQLite database gives its own wording). A text
-- that matches no rule is returned unchanged.
CREATE OR REPLACE FUNCTION tavro.pkg_erro__mensagem_erro(mensagem text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
    WHEN mensagem IS NULL THEN NULL
    WHEN strpos(mensagem, 'server closed the connection unexpectedly') > 0
      OR strpos(mensagem, 'no connection to the server') > 0
      OR strpos(mensagem, 'terminating connection') > 0
      OR strpos(mensagem, 'connection to server') > 0
      THEN 'Conexão com o banco de dados perdida. Feche a tela e entre novamente.'
    WHEN strpos(mensagem, 'duplicate key value violates unique constraint') > 0
      OR strpos(mensagem, 'UNIQUE constraint failed') > 0
      THEN 'Registro já cadastrado: a chave informada já existe.'
    WHEN strpos(mensagem, 'update or delete on table') > 0
      THEN 'Registro não pode ser excluído: existem registros dependentes.'
    WHEN strpos(mensagem, 'insert or update on table') > 0 AND strpos(mensagem, 'violates foreign key') > 0
      THEN 'Registro relacionado não encontrado.'
    WHEN strpos(mensagem, 'FOREIGN KEY constraint failed') > 0
      THEN 'Violação de integridade: registro relacionado inexistente ou com registros dependentes.'
    WHEN strpos(mensagem, 'null value in column') > 0
      OR strpos(mensagem, 'NOT NULL constraint failed') > 0
      THEN 'Campo obrigatório não informado.'
    WHEN strpos(mensagem, 'database is locked') > 0
      THEN 'Banco de dados em uso por outra estação. Tente novamente.'
    ELSE mensagem
  END
$$;

-- TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL -------------------------------------------------------------

-- Records the session's pending inconsistencies; a row without an id gets the next free one.
CREATE OR REPLACE FUNCTION tavro_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void
LANGUAGE sql VOLATILE AS $$
  INSERT INTO tavro_fis.inconsistencia_contabilizacao
         (id_inconsistencia, codigo_empresa, data, documento, descricao, valor, chave, especie, descricao_erro)
  SELECT coalesce(p.id_inconsistencia,
                  (SELECT coalesce(max(i.id_inconsistencia), 0) FROM tavro_fis.inconsistencia_contabilizacao i)
                  + row_number() OVER (ORDER BY p.data, p.documento)),
         p.codigo_empresa, p.data, p.documento, p.descricao, p.valor, p.chave, p.especie, p.descricao_erro
    FROM tavro_fis.inconsistencia_contabil_pendente p;
$$;

CREATE OR REPLACE FUNCTION tavro_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void
LANGUAGE sql VOLATILE AS $$
  DELETE FROM tavro_fis.inconsistencia_contabil_pendente;
$$;

-- TAVRO_PEC: texts derived from the traced-lot tables ---------------------------------------------

-- Sequence numbers of the slaughter lots into which the receipt's cattle went, ascending.
-- This routine and the species one below run once per row of the lot list. In PL/pgSQL their plans
-- are kept for the session; a SQL function (not inlinable, it reads tables) is planned again on
-- every execution of the statement that calls it. Where their arguments are columns the module
-- writes their queries into its statement instead (PostgresDialect::inlinedRoutine): a change here
-- goes there too.
CREATE OR REPLACE FUNCTION tavro_pec.pkg_gta__concatena_sequencia_lote(id_recebimento_gado double precision)
RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT string_agg(s.sequencia::text, ', ' ORDER BY s.sequencia)
            FROM (SELECT DISTINCT la.sequencia
                    FROM tavro_pec.item_recebimento_gado i
                    JOIN tavro_pec.lote_abate_curral c ON c.id_item_recebimento_gado = i.id_item_recebimento_gado
                    JOIN tavro_pec.lote_abate la ON la.id_lote_abate = c.id_lote_abate
                   WHERE i.id_recebimento_gado = round($1)::bigint
                     AND la.sequencia IS NOT NULL) s);
END
$$;

-- Descriptions of the DIA's disqualification reasons: those of its history and its own single
-- reason, each once, in the order of their codes.
CREATE OR REPLACE FUNCTION tavro_pec.pkg_gta__concatena_motivos_desclas(id_dia double precision)
RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT string_agg(m.descricao, ', ' ORDER BY m.sigla)
    FROM tavro_pec.motivo_desclassificacao m
   WHERE m.sigla IN (SELECT h.motivo_desclassificacao
                       FROM tavro_pec.historico_anomalia_dia h
                      WHERE h.id_dia = round($1)::bigint
                     UNION
                     SELECT d.motivo_desclassificacao
                       FROM tavro_pec.dia d
                      WHERE d.id_dia = round($1)::bigint)
$$;

-- "SIGLA - DESCRICAO" of each reason recorded in the DIA's history, in the order of the codes.
CREATE OR REPLACE FUNCTION tavro_pec.pkg_historico_anomalia_dia__concatena_anomalias_dia(id_dia double precision)
RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT string_agg(h.motivo_desclassificacao || ' - ' || coalesce(m.descricao, ''), '; '
                    ORDER BY h.motivo_desclassificacao)
    FROM tavro_pec.historico_anomalia_dia h
    LEFT JOIN tavro_pec.motivo_desclassificacao m ON m.sigla = h.motivo_desclassificacao
   WHERE h.id_dia = round($1)::bigint
$$;

-- Species of the cattle of a receipt (of one of its slaughter lots when given), from its GTAs; a
-- receipt without GTAs is taken as cattle.
CREATE OR REPLACE FUNCTION tavro_pec.pkg_item_recebimento_gado__especie_gado_recebimento(
  id_recebimento_gado double precision, id_lote_abate double precision)
RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT coalesce(string_agg(e.nome, ', ' ORDER BY e.nome), 'Bovina')
            FROM (SELECT DISTINCT CASE g.especie_animal
                                    WHEN 'B' THEN 'Bovina'
                                    WHEN 'S' THEN 'Suína'
                                    WHEN 'O' THEN 'Ovina'
                                    WHEN 'E' THEN 'Equina'
                                    WHEN 'L' THEN 'Bubalina'
                                    ELSE g.especie_animal
                                  END AS nome
                    FROM tavro_pec.gta g
                   WHERE g.id_recebimento_gado = round($1)::bigint
                     AND ($2 IS NULL
                          OR g.id_lote_abate = round($2)::bigint)
                     AND g.especie_animal IS NOT NULL) e);
END
$$;

-- Closing and reopening a GTA: the flag, the server's date and time and the session's user.
CREATE OR REPLACE FUNCTION tavro_pec.pkg_gta__fechar_gta(id_gta double precision) RETURNS void
LANGUAGE sql VOLATILE AS $$
  UPDATE tavro_pec.gta
     SET fechado = 1, data_fechamento = LOCALTIMESTAMP(0), usuario_fechamento = upper(session_user)
   WHERE gta.id_gta = round($1)::bigint;
$$;

CREATE OR REPLACE FUNCTION tavro_pec.pkg_gta__reabrir_gta(id_gta double precision) RETURNS void
LANGUAGE sql VOLATILE AS $$
  UPDATE tavro_pec.gta
     SET fechado = 0, data_fechamento = NULL, usuario_fechamento = NULL
   WHERE gta.id_gta = round($1)::bigint;
$$;
