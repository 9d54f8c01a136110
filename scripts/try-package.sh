#!/usr/bin/env bash
# Tries the Debian package the way a plant's IT installs it, on a throwaway Debian 12 system (it
# installs and removes packages system-wide and adds a user): apt-get install of the package, the
# installed tavro-host opening the demo plant under xvfb-run as a new ordinary user, a check that
# the run wrote nothing outside that user's own folders, then apt-get remove and a check that
# nothing but the user's data is left.
#   scripts/try-package.sh --throwaway PACKAGE.deb      (as root)
# e.g. ../shared/tools/in-fresh 'scripts/try-package.sh --throwaway /dev/shm/pkg/tavro-lotes_0.1_amd64.deb'
set -uo pipefail
[ "${1:-}" = "--throwaway" ] || { echo "usage: scripts/try-package.sh --throwaway PACKAGE.deb (installs system-wide)" >&2; exit 2; }
src=${2:?PACKAGE.deb}
[ "$(id -u)" -eq 0 ] || { echo "try-package.sh: run as root" >&2; exit 2; }
failures=0
check() { if eval "$2"; then echo "PASS   : $1"; else echo "FAIL!  : $1"; failures=$((failures + 1)); fi; }
export DEBIAN_FRONTEND=noninteractive
work=$(mktemp -d)
cp "$src" .
deb=./$(basename "$src")
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { n = $6; sub(/^\./, "", n); print n }' >"$work/files"
dpkg-deb -c "$deb" | awk '$1 ~ /^d/ { n = $6; sub(/^\./, "", n); sub(/\/$/, "", n); print n }' >"$work/dirs"

apt-get update -qq
apt-get install -y -q "$deb" >"$work/install.log" 2>&1
rc=$?
tail -n 3 "$work/install.log"
check "apt-get install $deb" '[ $rc -eq 0 ]'
check "tavro-host and Pdf2Txt on the path" 'command -v tavro-host >/dev/null && command -v Pdf2Txt >/dev/null'
check "the manual pages are there" '[ -f /usr/share/man/man1/tavro-host.1.gz ] && [ -f /usr/share/man/man1/Pdf2Txt.1.gz ]'
# the virtual display is the test's, not the package's: installed after the package's own dependencies
apt-get install -y -q xvfb xauth >>"$work/install.log" 2>&1 || { echo "try-package.sh: cannot install xvfb" >&2; exit 1; }

# A reader user, as the package's description asks for one
useradd -m -s /bin/bash -G dialout plant
touch "$work/stamp"
sleep 1
run() { setpriv --reuid=plant --regid=plant --init-groups env -i HOME=/home/plant USER=plant PATH=/usr/bin:/bin "$@"; }
run xvfb-run -a -s "-screen 0 1280x1024x24" tavro-host --quit-when-shown >"$work/host.out" 2>"$work/host.err"
rc=$?
cat "$work/host.err"
check "tavro-host opens the demo plant under xvfb-run as user plant, and closes" \
  '[ $rc -eq 0 ] && grep -q "^shown-at-ns " "$work/host.err"'
db=/home/plant/.local/share/tavro-host/db/demo-plant.db
check "the demo plant is in the user's data folder" '[ -s "$db" ]'
run xvfb-run -a -s "-screen 0 1280x1024x24" tavro-host --language 3 --quit-when-shown >/dev/null 2>"$work/host3.err"
rc=$?
check "again in English" '[ $rc -eq 0 ] && grep -q "^shown-at-ns " "$work/host3.err"'
find / -xdev -newer "$work/stamp" -not -type d \
  -not -path '/home/plant/*' -not -path '/tmp/*' -not -path '/var/tmp/*' -not -path "$PWD/*" \
  -not -path '/proc/*' -not -path '/sys/*' -not -path '/dev/*' -not -path '/run/*' >"$work/written"
check "the runs wrote nothing outside the user's own folders and the temporary ones" '[ ! -s "$work/written" ]'
cat "$work/written"

apt-get remove -y -q tavro-lotes >"$work/remove.log" 2>&1
rc=$?
tail -n 2 "$work/remove.log"
check "apt-get remove tavro-lotes" '[ $rc -eq 0 ]'
check "dpkg knows the package no more (no configuration left)" \
  '! dpkg-query -W -f="\${db:Status-Abbrev}" tavro-lotes 2>/dev/null | grep -q "^[ir]"'
left=$(while read -r f; do [ -e "$f" ] || [ -L "$f" ] && echo "$f"; done <"$work/files")
check "none of the package's files is left" '[ -z "$left" ]'
[ -z "$left" ] || echo "$left"
check "none of its own folders is left" \
  '! grep -E "/tavro-lotes$" "$work/dirs" | while read -r d; do [ -e "$d" ] && echo "$d"; done | grep -q .'
others=$(find / -xdev \( -path /home -o -path "$PWD" -o -path /proc -o -path /sys -o -path /dev \) -prune -o -iname '*tavro*' -print)
check "nothing named after it anywhere outside /home" '[ -z "$others" ]'
[ -z "$others" ] || echo "$others"
check "the user's data stays: the demo plant" '[ -s "$db" ]'
ls -l "$db"
rm -rf "$work"
echo "try-package.sh: $failures failed"
[ "$failures" -eq 0 ]
