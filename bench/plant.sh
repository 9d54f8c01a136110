#!/usr/bin/env bash
# Speed on a large plant, on SQLite and on PostgreSQL: makes the plants once (tavro-devdb --size 300:
# some 61,000 GTAs and 905,000 DIAs; minutes of work, run at low priority) or reuses them, then
# prints each measure beside its baseline as a ratio (tavro-bench-plant), and the host's start-up
# against a bare Qt dialog program.
#   bench/plant.sh [--build DIR] [--runs N] [--dir DIR] [--pg CONNINFO] [--no-postgres]
# DIR (default /var/tmp/tavro-bench) holds the SQLite plant and the marks of finished plants; the
# PostgreSQL plant is database tavro_bench_300 on the server of --pg (default $TAVRO_TEST_PG).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$ROOT/build
RUNS=7
DIR=/var/tmp/tavro-bench
PG=${TAVRO_TEST_PG:-}
SIZE=300
DATE=2025-03-10 # the plant's today; the list searches the day after, as the screen opens
while [ $# -gt 0 ]; do
  case "$1" in
    --build) BUILD=$2; shift 2 ;;
    --runs) RUNS=$2; shift 2 ;;
    --dir) DIR=$2; shift 2 ;;
    --pg) PG=$2; shift 2 ;;
    --no-postgres) PG=; shift ;;
    *) echo "usage: $0 [--build DIR] [--runs N] [--dir DIR] [--pg CONNINFO] [--no-postgres]" >&2; exit 2 ;;
  esac
done
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

cmake --build "$BUILD" --target tavro-devdb tavro-bench-plant tavro-bare-dialog tavro-host tavro_lotes >/dev/null
DEVDB=$BUILD/devdb/tavro-devdb
BENCH=$BUILD/bench/plant/tavro-bench-plant
mkdir -p "$DIR"

SQLITE_DB=$DIR/plant-$SIZE.db
if [ ! -e "$SQLITE_DB.done" ]; then
  echo "making the SQLite plant $SQLITE_DB (minutes)..."
  rm -f "$SQLITE_DB" "$SQLITE_DB-wal" "$SQLITE_DB-shm"
  nice -n 15 "$DEVDB" --db "sqlite:$SQLITE_DB?user=DEMO" --size $SIZE --date $DATE >"$DIR/sqlite.log" 2>&1
  touch "$SQLITE_DB.done"
fi
"$BENCH" --db "sqlite:$SQLITE_DB?user=DEMO" --runs "$RUNS" --date "$(date -d "$DATE + 1 day" +%F)"

if [ -n "$PG" ]; then
  PG_DB=tavro_bench_$SIZE
  if [ ! -e "$DIR/pg-$PG_DB.done" ]; then
    echo "making the PostgreSQL plant $PG_DB (minutes)..."
    psql "$PG dbname=postgres" -qc "DROP DATABASE IF EXISTS $PG_DB" -c "CREATE DATABASE $PG_DB"
    nice -n 15 "$DEVDB" --db "$PG dbname=$PG_DB" --size $SIZE --date $DATE >"$DIR/pg.log" 2>&1
    psql "$PG dbname=$PG_DB" -qc "VACUUM ANALYZE"
    touch "$DIR/pg-$PG_DB.done"
  fi
  # a reused plant gets the routines of this tree (the script only creates or replaces)
  PGOPTIONS="-c client_min_messages=warning" psql "$PG dbname=$PG_DB" -v ON_ERROR_STOP=1 -q -f "$ROOT/devdb/postgres/20_routines.sql"
  "$BENCH" --db "$PG dbname=$PG_DB" --runs "$RUNS" --date "$(date -d "$DATE + 1 day" +%F)"
fi

# the host's start-up on the demo plant of today (the screen opens on tomorrow's receipts)
DEMO=$DIR/demo-$(date +%F).db
if [ ! -e "$DEMO.done" ]; then
  rm -f "$DEMO"
  "$DEVDB" --db "sqlite:$DEMO" >/dev/null 2>&1
  touch "$DEMO.done"
fi
"$BENCH" --runs "$RUNS" --host "$BUILD/apps/host/tavro-host" --host-db "sqlite:$DEMO" \
  --bare "$BUILD/bench/bare_dialog/tavro-bare-dialog"
