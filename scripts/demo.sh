#!/usr/bin/env bash
# Installs what is missing, builds, and opens the traced-lots screen through the host program on
# the embedded demo plant database (made by the demo generator on first run). Extra arguments go
# to the host program (see build/apps/host/tavro-host --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
HOST=build/apps/host/tavro-host
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: running under a virtual X server (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$HOST" "$@"
fi
exec "$HOST" "$@"
