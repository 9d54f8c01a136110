#!/usr/bin/env bash
# A throwaway PostgreSQL 15 server in a temporary folder, reached only through a Unix socket there
# (no TCP port, so it cannot clash with another server on the machine).
#   eval "$(scripts/pg-server.sh start)"   -> exports TAVRO_PG_DIR and TAVRO_TEST_PG
#   scripts/pg-server.sh stop "$TAVRO_PG_DIR"
# When the server cannot be made or started, start prints the tool's own log on stderr, removes
# the folder and exits 1 (stdout stays empty, so nothing is exported).
# TAVRO_PG_BIN (default /usr/lib/postgresql/15/bin) and TAVRO_PG_PORT (default 54329, the number
# in the socket's name) override the defaults.
set -euo pipefail
BIN=${TAVRO_PG_BIN:-/usr/lib/postgresql/15/bin}
PORT=${TAVRO_PG_PORT:-54329}
as_pg() { if [ "$(id -u)" -eq 0 ]; then (cd / && su postgres -s /bin/sh -c "$1"); else sh -c "$1"; fi; }
fail() { echo "pg-server.sh: $*" >&2; exit 1; }
case "${1:-}" in
  start)
    [ -x "$BIN/initdb" ] && [ -x "$BIN/pg_ctl" ] \
      || fail "no PostgreSQL server programs in $BIN (scripts/install-deps.sh installs postgresql-15)"
    if [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; then
      fail "running as root but there is no 'postgres' user to run the server as (initdb refuses root)"
    fi
    D=$(mktemp -d /tmp/tavro-pg.XXXXXX)
    # from here on a failure shows the log and leaves nothing behind
    show_and_clean() {
      echo "pg-server.sh: $1; its log ($2):" >&2
      sed 's/^/    /' "$2" >&2 || true
      as_pg "$BIN/pg_ctl -D $D/data -m immediate -w stop" >/dev/null 2>&1 || true
      rm -rf "$D"
      exit 1
    }
    chmod 755 "$D"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$D"
    PGUSER_NAME=postgres
    [ "$(id -u)" -ne 0 ] && PGUSER_NAME=$(id -un)
    as_pg "$BIN/initdb -D $D/data -U $PGUSER_NAME -A trust -E UTF8 --locale=C.UTF-8 --no-sync" >"$D/initdb.log" 2>&1 \
      || show_and_clean "the database cluster could not be made (initdb failed)" "$D/initdb.log"
    as_pg "$BIN/pg_ctl -D $D/data -l $D/pg.log -w -t 60 start -o \"-k $D -p $PORT -c listen_addresses='' -c fsync=off -c max_connections=200\"" \
      >"$D/pg_ctl.log" 2>&1 \
      || { cat "$D/pg_ctl.log" >>"$D/pg.log" 2>/dev/null; show_and_clean "the server did not start (port $PORT)" "$D/pg.log"; }
    echo "export TAVRO_PG_DIR=$D"
    echo "export TAVRO_TEST_PG='host=$D port=$PORT user=$PGUSER_NAME'"
    ;;
  stop)
    D=${2:?folder}
    as_pg "$BIN/pg_ctl -D $D/data -m fast -w stop" >/dev/null 2>&1 || true
    rm -rf "$D"
    ;;
  *) echo "usage: $0 start | stop DIR" >&2; exit 2 ;;
esac
