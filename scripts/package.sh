#!/usr/bin/env bash
# Makes the Debian package tavro-lotes_VERSION_ARCH.deb from a release build and checks it with
# lintian, desktop-file-validate and appstreamcli. Installs what is missing first.
#   scripts/package.sh [--output DIR] [--from-build DIR]
# By default it builds into build-release/ (Release, Debian's hardening flags, no tests) and leaves
# the package at the top of the repository. --from-build packs a tree that is built already (the
# packaging test packs the test build), without configuring or building it.
# Ends with exit code 1 when the package cannot be made or any check complains.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
out=$ROOT
tree=""
while [ $# -gt 0 ]; do
  case "$1" in
    --output) out=${2:?--output DIR}; shift 2 ;;
    --from-build) tree=${2:?--from-build DIR}; shift 2 ;;
    *) echo "usage: scripts/package.sh [--output DIR] [--from-build DIR]" >&2; exit 2 ;;
  esac
done
mkdir -p "$out"
out=$(cd "$out" && pwd)

if [ -z "$tree" ]; then
  "$ROOT/scripts/install-deps.sh"
  tree=$ROOT/build-release
  # Debian's own compiler and linker flags with every hardening option (stack protector, fortified
  # functions, read-only relocations bound at start), as a Debian package build would give them
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  cmake -S "$ROOT" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVRO_TESTS=OFF \
      -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
      -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
      -DCMAKE_SHARED_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
  cmake --build "$tree" -j "${TAVRO_BUILD_JOBS:-$(nproc)}"
fi
tree=$(cd "$tree" && pwd)
[ -f "$tree/CPackConfig.cmake" ] || { echo "package.sh: $tree is no configured build tree" >&2; exit 1; }

# cpack stages the files in a folder of its own under the output, so that two runs on one tree
# (a person's and the test's) do not meet
stage=$(mktemp -d "$out/.package-XXXX")
trap 'rm -rf "$stage"' EXIT
if ! (cd "$tree" && cpack --config "$tree/CPackConfig.cmake" -B "$stage" >"$stage/cpack.log" 2>&1); then
  cat "$stage/cpack.log" >&2
  echo "package.sh: cpack failed" >&2
  exit 1
fi
debs=("$stage"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { cat "$stage/cpack.log" >&2; echo "package.sh: cpack made no package" >&2; exit 1; }
deb=$out/$(basename "${debs[0]}")
mv -f "${debs[0]}" "$deb"

# The checks, on the files as the package holds them.
status=0
passed() { echo "package.sh: $1: clean"; }
mkdir "$stage/root"
dpkg-deb -x "$deb" "$stage/root"
desktop=("$stage"/root/usr/share/applications/*.desktop)
# desktop-file-validate says nothing when all is well, and exits 0 after mere hints
if desktop-file-validate "${desktop[@]}" >"$stage/desktop.log" 2>&1 && [ ! -s "$stage/desktop.log" ]; then
  passed desktop-file-validate
else
  cat "$stage/desktop.log"; status=1
fi
# --no-net: the validator would otherwise try the addresses it finds; --pedantic: every remark
if appstreamcli validate --no-net --pedantic "$stage"/root/usr/share/metainfo/*.metainfo.xml >"$stage/appstream.log" 2>&1 \
    && ! grep -Eq '^[EWIP]: ' "$stage/appstream.log"; then
  passed appstreamcli
else
  cat "$stage/appstream.log"; status=1
fi
# No error and no warning; the informational tags are shown.
if lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb"; then
  passed lintian
else
  status=1
fi
if [ "$status" -ne 0 ]; then
  echo "package.sh: $deb fails a check (above)" >&2
  exit 1
fi
echo "package.sh: $deb"
