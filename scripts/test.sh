#!/usr/bin/env bash
# Installs what is missing, builds, starts a throwaway PostgreSQL server and runs every test on
# both backends through ctest. The server is stopped on every exit path.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
scripts/install-deps.sh
scripts/build.sh
eval "$(scripts/pg-server.sh start)"
trap '"$ROOT"/scripts/pg-server.sh stop "$TAVRO_PG_DIR"' EXIT
cd build
ctest --output-on-failure -j "$(nproc)" "$@"
