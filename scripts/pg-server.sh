#!/usr/bin/env bash
# A throwaway PostgreSQL 15 server in a temporary folder, reached through a Unix socket there.
#   eval "$(scripts/pg-server.sh start)"   -> exports TAVRO_PG_DIR and TAVRO_TEST_PG
#   scripts/pg-server.sh stop "$TAVRO_PG_DIR"
set -euo pipefail
BIN=/usr/lib/postgresql/15/bin
as_pg() { if [ "$(id -u)" -eq 0 ]; then su postgres -s /bin/sh -c "$1"; else sh -c "$1"; fi; }
case "${1:-}" in
  start)
    D=$(mktemp -d /tmp/tavro-pg.XXXXXX)
    chmod 755 "$D"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$D"
    PGUSER_NAME=postgres
    [ "$(id -u)" -ne 0 ] && PGUSER_NAME=$(id -un)
    as_pg "$BIN/initdb -D $D/data -U $PGUSER_NAME -A trust -E UTF8 --locale=C.UTF-8 --no-sync" >"$D/initdb.log" 2>&1 \
      || { cat "$D/initdb.log" >&2; exit 1; }
    as_pg "$BIN/pg_ctl -D $D/data -l $D/pg.log -w start -o \"-k $D -p 54329 -c listen_addresses='' -c fsync=off -c max_connections=200\"" >/dev/null \
      || { cat "$D/pg.log" >&2; exit 1; }
    echo "export TAVRO_PG_DIR=$D"
    echo "export TAVRO_TEST_PG='host=$D port=54329 user=$PGUSER_NAME'"
    ;;
  stop)
    D=${2:?folder}
    as_pg "$BIN/pg_ctl -D $D/data -m fast -w stop" >/dev/null 2>&1 || true
    rm -rf "$D"
    ;;
  *) echo "usage: $0 start | stop DIR" >&2; exit 2 ;;
esac
