#!/usr/bin/env bash
# Installs what is missing, builds, starts a throwaway PostgreSQL server and runs every test on
# both backends through ctest. The server is stopped on every exit path; a server that cannot be
# started stops the script at once, with the server's log shown.
#   scripts/test.sh [--sanitize] [CTEST ARGS...]
# --sanitize builds into build-asan/ with the address and undefined-behaviour sanitizers
# (-DTAVRO_SANITIZE=address,undefined) and runs the tests there.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
dir=build
if [ "${1:-}" = "--sanitize" ]; then
  shift
  dir=build-asan
  export TAVRO_CMAKE_ARGS="${TAVRO_CMAKE_ARGS:-} -DTAVRO_SANITIZE=address,undefined"
fi
scripts/install-deps.sh
scripts/build.sh "$dir"
# a failure inside "$(...)" would be lost in an eval; take the output first
if ! server_env=$(scripts/pg-server.sh start); then
  echo "test.sh: stopped: the throwaway PostgreSQL server could not be started (see its log above)." >&2
  exit 1
fi
eval "$server_env"
trap '"$ROOT"/scripts/pg-server.sh stop "$TAVRO_PG_DIR"' EXIT
# a run stopped from outside (CI's time limit) still stops its server
trap 'exit 143' TERM INT
cd "$dir"
ctest --output-on-failure -j "$(nproc)" "$@"
