#!/usr/bin/env bash
# Installs what is missing, builds, starts a throwaway PostgreSQL server and runs every test on
# both backends through ctest. The server is stopped on every exit path; a server that cannot be
# started stops the script at once, with the server's log shown.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
scripts/install-deps.sh
scripts/build.sh
# a failure inside "$(...)" would be lost in an eval; take the output first
if ! server_env=$(scripts/pg-server.sh start); then
  echo "test.sh: stopped: the throwaway PostgreSQL server could not be started (see its log above)." >&2
  exit 1
fi
eval "$server_env"
trap '"$ROOT"/scripts/pg-server.sh stop "$TAVRO_PG_DIR"' EXIT
cd build
ctest --output-on-failure -j "$(nproc)" "$@"
