#!/usr/bin/env bash
# The throwaway PostgreSQL server of scripts/test.sh: a server that cannot be made or started stops
# scripts/test.sh at once with the server's own log on the screen and leaves no folder behind; a
# server that starts answers on its own socket even when TCP port 54329 is taken.
#   tst_pg_server.sh SOURCE_DIR
set -uo pipefail
SRC=${1:?source dir}
failures=0
check() { if eval "$2"; then echo "PASS   : $1"; else echo "FAIL!  : $1"; failures=$((failures + 1)); fi; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# test.sh with the install and build steps replaced, so that only its server handling runs
mkdir -p "$work/root/scripts"
cp "$SRC/scripts/test.sh" "$SRC/scripts/pg-server.sh" "$work/root/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$work/root/scripts/install-deps.sh"
printf '#!/bin/sh\nexit 0\n' >"$work/root/scripts/build.sh"
chmod +x "$work/root/scripts/"*.sh
mkdir -p "$work/root/build"   # ctest would run here; it must not be reached

# 1. the server refuses to start (a port number it cannot use)
TAVRO_PG_PORT=70000 "$work/root/scripts/test.sh" >"$work/out" 2>"$work/err"
rc=$?
cat "$work/err"
check "test.sh exits with failure when the server does not start" '[ $rc -ne 0 ]'
check "the server's own log is shown" 'grep -q "FATAL: .*outside the valid range for parameter \"port\"" "$work/err"'
check "test.sh says why it stopped" 'grep -q "test.sh: stopped: the throwaway PostgreSQL server could not be started" "$work/err"'
check "no unbound-variable error from the exit path" '! grep -q "unbound variable" "$work/err"'
check "ctest is never reached" '! grep -q "Test project" "$work/out"'
dir=$(sed -n 's/.*its log (\(.*\)\/pg.log).*/\1/p' "$work/err" | head -n 1)
check "the server's folder is removed" '[ -n "$dir" ] && [ ! -e "$dir" ]'

# 2. the server cannot be made (no server programs)
TAVRO_PG_BIN=$work/nowhere "$SRC/scripts/pg-server.sh" start >"$work/out" 2>"$work/err"
rc=$?
cat "$work/err"
check "start fails without server programs" '[ $rc -eq 1 ] && [ ! -s "$work/out" ]'
check "it names the missing programs" 'grep -q "no PostgreSQL server programs in $work/nowhere" "$work/err"'

# 3. TCP port 54329 taken by another program: the server listens on its own socket only
socat TCP-LISTEN:54329,bind=127.0.0.1,reuseaddr,fork /dev/null 2>/dev/null &
listener=$!
sleep 0.5
out=$("$SRC/scripts/pg-server.sh" start 2>"$work/err")
rc=$?
cat "$work/err"
check "start succeeds beside a TCP listener on 54329" '[ $rc -eq 0 ]'
eval "$out"
check "it exports the folder and the connection string" '[ -d "${TAVRO_PG_DIR:-}" ] && [[ "${TAVRO_TEST_PG:-}" == host=* ]]'
check "the server accepts connections on its socket" \
  '/usr/lib/postgresql/15/bin/pg_isready -h "$TAVRO_PG_DIR" -p 54329 >/dev/null || pg_isready -h "$TAVRO_PG_DIR" -p 54329 >/dev/null'
"$SRC/scripts/pg-server.sh" stop "${TAVRO_PG_DIR:-/nonexistent}"
check "stop removes the folder" '[ ! -e "${TAVRO_PG_DIR:-/nonexistent}" ]'
kill "$listener" 2>/dev/null; wait "$listener" 2>/dev/null

echo "Totals: $failures failed"
[ "$failures" -eq 0 ]
