#!/usr/bin/env bash
# Installs the Debian 12 packages that the build, the tests, the demo and the package
# (scripts/package.sh and its checks) need (only what is missing).
# --fuzz adds clang and its runtime libraries (libFuzzer and the sanitizers) for scripts/fuzz.sh.
set -euo pipefail
PKGS=(cmake ninja-build g++ qt6-base-dev qt6-serialport-dev qt6-multimedia-dev qt6-tools-dev qt6-tools-dev-tools
      qt6-l10n-tools qt6-translations-l10n libpoppler-cpp-dev poppler-utils libpq-dev libsqlite3-dev sqlite3 postgresql-15
      xvfb xauth xdotool pulseaudio pulseaudio-utils socat fonts-dejavu-core fonts-liberation pkg-config
      libxlsxwriter-dev zlib1g-dev python3-openpyxl libreoffice-calc-nogui
      dpkg-dev file lintian appstream desktop-file-utils
      # the benchmarks count instructions with callgrind (its client requests and the tool)
      valgrind
      # the producers of the pre-summary documents the import's tests read (none of them ours)
      python3 libreoffice-writer-nogui enscript groff ghostscript qpdf python3-reportlab python3-cairo ocrmypdf e2fsprogs)
if [ "${1:-}" = "--fuzz" ]; then
  # libclang_rt.fuzzer and the sanitizer runtimes are in libclang-rt-dev (only recommended by clang)
  PKGS+=(clang libclang-rt-dev)
fi
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
