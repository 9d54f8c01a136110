#!/usr/bin/env bash
# Configures and builds the project (Release with debug information) into build/, or into the
# folder given. TAVRO_CMAKE_ARGS adds options (e.g. -DTAVRO_SANITIZE=address,undefined).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${TAVRO_CMAKE_ARGS:-} >/dev/null
cmake --build "$dir"
