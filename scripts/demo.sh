#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo plant database (when missing) and opens the
# traced-lots screen through the host program. Extra arguments go to the host program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
DATA_DIR=${XDG_DATA_HOME:-$HOME/.local/share}/lotes-rastreados
DB="$DATA_DIR/demo.db"
mkdir -p "$DATA_DIR"
if [ ! -f "$DB" ]; then
  build/devdb/tavro-devdb --db "sqlite:$DB"
fi
echo "Demo plant database: $DB"
HOST=build/apps/host/tavro-host
if [ ! -x "$HOST" ]; then
  echo "The host program is not built yet; the demo database is ready at $DB."
  exit 0
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: running under a virtual X server (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$HOST" --db "sqlite:$DB" "$@"
fi
exec "$HOST" --db "sqlite:$DB" "$@"
