#!/usr/bin/env bash
# Speed on a large plant, on SQLite and on PostgreSQL: makes the plants once (tavro-devdb --size 300:
# some 61,000 GTAs and 905,000 DIAs; minutes of work, run at low priority) or reuses them, then
# prints each measure beside its baseline as a ratio (tavro-bench-plant), and the host's start-up
# against a bare Qt dialog program, on the demo plant (on the server too, with --pg).
#   bench/plant.sh [--build DIR] [--runs N] [--dir DIR] [--pg CONNINFO] [--no-postgres] [--sizes 100,300,1000]
# DIR (default /var/tmp/tavro-bench) holds the SQLite plants and the marks of the finished ones; the
# PostgreSQL plant is database tavro_bench_SIZE on the server of --pg (default $TAVRO_TEST_PG),
# marked finished in the database's comment.
# The programs are taken from the build as it is (build them first: cmake --build DIR).
# --sizes with more than one size measures how the clerk's actions grow with the plant's history
# instead: each plant made or reused, each action's figure at each size and the ratio of the
# largest to the smallest, SQLite's also as callgrind instruction counts (valgrind). The actions:
# the list's two searches, opening a register of 500 DIAs, the import of a pre-summary of 10,000
# lines (undone after each call) and the preview of a DIA report.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$ROOT/build
RUNS=7
DIR=/var/tmp/tavro-bench
PG=${TAVRO_TEST_PG:-}
SIZES=300
DATE=2025-03-10 # the plant's today; the list searches the day after, as the screen opens
while [ $# -gt 0 ]; do
  case "$1" in
    --build) BUILD=$2; shift 2 ;;
    --runs) RUNS=$2; shift 2 ;;
    --dir) DIR=$2; shift 2 ;;
    --pg) PG=$2; shift 2 ;;
    --no-postgres) PG=; shift ;;
    --sizes) SIZES=$2; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--runs N] [--dir DIR] [--pg CONNINFO] [--no-postgres] [--sizes 100,300,1000]" >&2; exit 2 ;;
  esac
done
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

DEVDB=$BUILD/devdb/tavro-devdb
BENCH=$BUILD/bench/plant/tavro-bench-plant
PREVIEW=$BUILD/bench/report_preview/tavro-bench-preview
for p in "$DEVDB" "$BENCH" "$PREVIEW" "$BUILD/bench/bare_dialog/tavro-bare-dialog" "$BUILD/apps/host/tavro-host"; do
  [ -x "$p" ] || { echo "plant.sh: $p is missing: build it first (cmake --build $BUILD)" >&2; exit 1; }
done
mkdir -p "$DIR"
SEARCHED=$(date -d "$DATE + 1 day" +%F)

# The SQLite plant of a size, made once: prints its connection string.
sqlite_plant() {
  local db=$DIR/plant-$1.db
  if [ ! -e "$db.done" ]; then
    echo "making the SQLite plant $db (minutes)..." >&2
    rm -f "$db" "$db-wal" "$db-shm"
    nice -n 15 "$DEVDB" --db "sqlite:$db?user=DEMO" --size "$1" --date $DATE >"$DIR/sqlite-$1.log" 2>&1
    touch "$db.done"
  fi
  echo "sqlite:$db?user=DEMO"
}

# The PostgreSQL plant of a size, made once: prints its connection string. The database itself
# says it is finished (its comment): a mark in DIR would outlive a throwaway server and be taken
# for a plant on the next one.
pg_plant() {
  local name=tavro_bench_$1 finished="tavro-bench plant, finished"
  if [ "$(psql "$PG dbname=postgres" -tAc "SELECT 1 FROM pg_database WHERE datname = '$name'
        AND shobj_description(oid, 'pg_database') = '$finished'")" != 1 ]; then
    echo "making the PostgreSQL plant $name (minutes)..." >&2
    psql "$PG dbname=postgres" -qc "DROP DATABASE IF EXISTS $name" -c "CREATE DATABASE $name" >&2
    nice -n 15 "$DEVDB" --db "$PG dbname=$name" --size "$1" --date $DATE >"$DIR/pg-$1.log" 2>&1
    psql "$PG dbname=$name" -qc "VACUUM ANALYZE" >&2
    psql "$PG dbname=postgres" -qc "COMMENT ON DATABASE $name IS '$finished'" >&2
  fi
  # a reused plant gets the routines of this tree (the script only creates or replaces)
  PGOPTIONS="-c client_min_messages=warning" psql "$PG dbname=$name" -v ON_ERROR_STOP=1 -q \
    -f "$ROOT/devdb/postgres/20_routines.sql" >&2
  echo "$PG dbname=$name"
}

if [[ "$SIZES" == *,* ]]; then
  command -v valgrind >/dev/null || { echo "plant.sh: --sizes counts SQLite's instructions with valgrind (apt-get install valgrind)" >&2; exit 1; }
  IFS=, read -r -a sizes <<<"$SIZES"
  table=$(mktemp)
  trap 'rm -f "$table"' EXIT
  # the instructions of one call of an action, from the callgrind dump it made under its name
  instructions() { # ACTION PROGRAM ARGS...
    local action=$1 out; shift
    out=$(mktemp -d)
    TAVRO_BENCH_ONLY=$action valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out/cg.%p" \
      "$@" >/dev/null 2>"$out/log" || { cat "$out/log" >&2; rm -rf "$out"; return 1; }
    grep -l "^desc: Trigger: Client Request: $action" "$out"/cg.* | head -n 1 | xargs sed -n 's/^totals: //p'
    rm -rf "$out"
  }
  for size in "${sizes[@]}"; do
    conn=$(sqlite_plant "$size")
    echo "== SQLite plant of size $size" >&2
    # action, wall ms, rows; then the instructions
    { "$BENCH" --db "$conn" --runs "$RUNS" --date "$SEARCHED" --actions
      "$PREVIEW" --db "$conn" --runs "$RUNS" 2>/dev/null; } | grep '^action' | while read -r _ action _ ms _ rows; do
      if [ "$action" = preview ]; then
        ir=$(instructions preview "$PREVIEW" --db "$conn" 2>/dev/null)
      else
        ir=$(instructions "$action" "$BENCH" --db "$conn" --runs 1 --date "$SEARCHED" --actions)
      fi
      echo "sqlite $action $size $ms $rows $ir" >>"$table"
    done
    if [ -n "$PG" ]; then
      conn=$(pg_plant "$size")
      echo "== PostgreSQL plant of size $size" >&2
      { "$BENCH" --db "$conn" --runs "$RUNS" --date "$SEARCHED" --actions
        "$PREVIEW" --db "$conn" --runs "$RUNS" 2>/dev/null; } | grep '^action' | while read -r _ action _ ms _ rows; do
        echo "postgres $action $size $ms $rows -" >>"$table"
      done
    fi
  done
  # the date search is per row of the day: the day's receipts differ from plant to plant
  awk -v list="$SIZES" -v smallest="${sizes[0]}" -v largest="${sizes[${#sizes[@]}-1]}" '
    { key = $1 " " $2; per = ($2 == "list-date" && $5 > 0) ? $5 : 1
      ms[key, $3] = $4 / per; ir[key, $3] = ($6 == "-" ? "" : $6 / per); rows[key, $3] = $5
      if (!(key in seen)) { seen[key] = 1; order[++n] = key } }
    END {
      printf "%-20s %-6s %12s %10s %16s\n", "action", "size", "rows", "ms", "instructions"
      count = split(list, each, ",")
      for (i = 1; i <= n; i++) {
        k = order[i]
        for (j = 1; j <= count; j++) if ((k, each[j]) in ms) {
          s = each[j]
          printf "%-20s %-6s %12s %10.3f %16s\n", k, s, rows[k, s], ms[k, s], ir[k, s] == "" ? "-" : sprintf("%.0f", ir[k, s])
        }
        if ((k, smallest) in ms && (k, largest) in ms && ms[k, smallest] > 0) {
          line = sprintf("%-20s ratio %s/%s: time %.2f", k, largest, smallest, ms[k, largest] / ms[k, smallest])
          if (ir[k, smallest] != "" && ir[k, smallest] > 0) {
            r = ir[k, largest] / ir[k, smallest]
            line = line sprintf(", instructions %.3f (goal <= 1.1) %s", r, r <= 1.1 ? "met" : "MISSED")
          }
          print line
        }
      }
    }' "$table"
  exit 0
fi

SIZE=$SIZES
"$BENCH" --db "$(sqlite_plant "$SIZE")" --runs "$RUNS" --date "$SEARCHED"
if [ -n "$PG" ]; then
  "$BENCH" --db "$(pg_plant "$SIZE")" --runs "$RUNS" --date "$SEARCHED"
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
# and on the server: the same demo plant in database tavro_bench_demo, made again each day (the
# database's comment says the day it was made for)
if [ -n "$PG" ]; then
  PGDEMO=tavro_bench_demo
  finished="tavro-bench demo plant of $(date +%F)"
  if [ "$(psql "$PG dbname=postgres" -tAc "SELECT 1 FROM pg_database WHERE datname = '$PGDEMO'
        AND shobj_description(oid, 'pg_database') = '$finished'")" != 1 ]; then
    PGOPTIONS="-c client_min_messages=warning" psql "$PG dbname=postgres" -qc "DROP DATABASE IF EXISTS $PGDEMO" \
      -c "CREATE DATABASE $PGDEMO" >&2
    "$DEVDB" --db "$PG dbname=$PGDEMO" >/dev/null 2>&1
    psql "$PG dbname=$PGDEMO" -qc "VACUUM ANALYZE" >&2
    psql "$PG dbname=postgres" -qc "COMMENT ON DATABASE $PGDEMO IS '$finished'" >&2
  fi
  echo "(start-up on PostgreSQL)"
  "$BENCH" --runs "$RUNS" --host "$BUILD/apps/host/tavro-host" --host-db "$PG dbname=$PGDEMO" \
    --bare "$BUILD/bench/bare_dialog/tavro-bare-dialog"
fi
