#!/usr/bin/env bash
# Times the generation of a large demo plant on SQLite (and on PostgreSQL with --postgres) and
# prints the figures: rows per table, wall and CPU time, rows per second, size of the database.
#   bench/devdb_generate.sh [--size N] [--build DIR] [--postgres]
# Builds tavro-devdb in Release under DIR (default build-bench) first.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
SIZE=1000
BUILD=$ROOT/build-bench
PG=0
while [ $# -gt 0 ]; do
  case "$1" in
    --size) SIZE=$2; shift 2 ;;
    --build) BUILD=$2; shift 2 ;;
    --postgres) PG=1; shift ;;
    *) echo "usage: $0 [--size N] [--build DIR] [--postgres]" >&2; exit 2 ;;
  esac
done

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" --target tavro-devdb >/dev/null
TOOL=$BUILD/devdb/tavro-devdb
WORK=$(mktemp -d)
cleanup() {
  if [ -n "${TAVRO_PG_DIR:-}" ]; then "$ROOT/scripts/pg-server.sh" stop "$TAVRO_PG_DIR"; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

run() { # label, connection string
  echo "== $1, --size $SIZE"
  /usr/bin/time -f "wall %e s, user %U s, system %S s, peak memory %M KB" \
    "$TOOL" --db "$2" --size "$SIZE" --date 2025-03-10 2>&1 | grep -v XDG_RUNTIME_DIR
}

run "SQLite" "sqlite:$WORK/plant.db?user=DEMO"
echo "database file: $(du -h "$WORK/plant.db" | cut -f1)"

if [ "$PG" = 1 ]; then
  eval "$("$ROOT/scripts/pg-server.sh" start)"
  psql "$TAVRO_TEST_PG dbname=postgres" -q -c "CREATE DATABASE plant"
  run "PostgreSQL" "$TAVRO_TEST_PG dbname=plant"
  echo "database size: $(psql "$TAVRO_TEST_PG dbname=plant" -At -c "SELECT pg_size_pretty(pg_database_size('plant'))")"
fi
