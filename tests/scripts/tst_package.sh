#!/usr/bin/env bash
# The Debian package as scripts/package.sh makes it from the built tree: its name, its control
# fields (Debian dependencies, nothing of ours among them, the dialout group in the description),
# its file list (the private folder, the two links, the desktop files, manual pages and documents,
# no library of anyone else's), no maintainer scripts, and the validators' verdict (package.sh
# fails on any lintian error or warning and on any complaint of desktop-file-validate or
# appstreamcli). Then the packaged host, run from the unpacked files with an empty home, loads the
# module beside itself and opens the demo plant it makes in the user's data folder.
#   tst_package.sh SOURCE_DIR BUILD_DIR VERSION
set -uo pipefail
SRC=${1:?source dir}
BUILD=${2:?build dir}
VERSION=${3:?version}
failures=0
check() { if eval "$2"; then echo "PASS   : $1"; else echo "FAIL!  : $1"; failures=$((failures + 1)); fi; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

arch=$(dpkg --print-architecture)
deb=$work/tavro-lotes_${VERSION}_${arch}.deb
"$SRC/scripts/package.sh" --from-build "$BUILD" --output "$work" >"$work/package.log" 2>&1
rc=$?
cat "$work/package.log"
check "package.sh makes the package and every check passes" '[ $rc -eq 0 ]'
check "the package is named tavro-lotes_VERSION_ARCH.deb" '[ -f "$deb" ]'
[ -f "$deb" ] || { echo "FAIL!  : no package to look at"; exit 1; }
for v in desktop-file-validate appstreamcli lintian; do
  check "$v passed it" 'grep -q "^package.sh: $v: clean" "$work/package.log"'
done

field() { dpkg-deb -f "$deb" "$1"; }
check "Package, Version and Architecture" \
  '[ "$(field Package)" = tavro-lotes ] && [ "$(field Version)" = "$VERSION" ] && [ "$(field Architecture)" = "$arch" ]'
check "a maintainer with an address" '[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@]+@[^\>]+\>$ ]]'
depends=$(field Depends)
echo "Depends: $depends"
for p in libqt6widgets6 libqt6serialport6 libqt6printsupport6 libsqlite3-0 libpoppler-cpp0v5 libpq5 qt6-qpa-plugins; do
  check "depends on $p" '[[ ", $depends," == *", $p"[\ ,]* ]]'
done
check "dependencies are Debian package names, none of ours" '! grep -qi "tavro" <<<"$depends"'
check "Recommends Qt's own translations" '[ "$(field Recommends)" = qt6-translations-l10n ]'
check "the description says a reader's user must be in dialout" \
  'field Description | tr "\n" " " | grep -q "member of *the group dialout"'

dpkg-deb -c "$deb" | awk '{ n = $6; for (i = 7; i <= NF; i++) n = n " " $i; print substr($1, 1, 1), n }' >"$work/list"
private=./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/tavro-lotes
sort >"$work/expected" <<LIST
- $private/Pdf2Txt
- $private/libtavro_lotes.so
- $private/libtavro_sound.so
- $private/tavro-devdb
- $private/tavro-host
- ./usr/share/applications/br.com.tavro.lotes.desktop
- ./usr/share/doc/tavro-lotes/README.md
- ./usr/share/doc/tavro-lotes/changelog.gz
- ./usr/share/doc/tavro-lotes/copyright
- ./usr/share/icons/hicolor/scalable/apps/br.com.tavro.lotes.svg
- ./usr/share/man/man1/Pdf2Txt.1.gz
- ./usr/share/man/man1/tavro-host.1.gz
- ./usr/share/metainfo/br.com.tavro.lotes.metainfo.xml
l ./usr/bin/Pdf2Txt -> ../lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/tavro-lotes/Pdf2Txt
l ./usr/bin/tavro-host -> ../lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/tavro-lotes/tavro-host
LIST
grep -v '^d ' "$work/list" | sort >"$work/files"
diff "$work/expected" "$work/files"
check "the file list is the one expected" 'diff -q "$work/expected" "$work/files" >/dev/null'
check "every folder is below /usr" '! grep -v "^d ./usr/" "$work/list" | grep -q "^d "'
check "no library of anyone else bundled" '[ "$(grep -c "\.so" "$work/files")" -eq 2 ]'
dpkg-deb --ctrl-tarfile "$deb" | tar -t >"$work/control"
check "no maintainer scripts" '! grep -Eq "(pre|post)(inst|rm)$" "$work/control"'
check "md5sums of the files" 'grep -q md5sums "$work/control"'

root=$work/root
dpkg-deb -x "$deb" "$root"
lib=$root/${private#./}
check "the library is not executable, the programs are" \
  '[ ! -x "$lib/libtavro_lotes.so" ] && [ ! -x "$lib/libtavro_sound.so" ] && [ -x "$lib/tavro-host" ] && [ -x "$lib/Pdf2Txt" ] && [ -x "$lib/tavro-devdb" ]'
check "the programs are stripped" '! file -L "$lib"/* | grep -q "not stripped"'
check "no run path into a build tree" '! readelf -d "$lib"/* 2>/dev/null | grep -Eq "R(UN)?PATH"'
check "the manual pages are gzip without name or time" \
  'for m in "$root"/usr/share/man/man1/*.gz; do [ "$(od -An -tu4 -j4 -N4 "$m" | tr -d " ")" = 0 ] || exit 1; done'
check "the metainfo's release is the package's version" \
  'grep -q "<release version=\"$VERSION\"" "$root/usr/share/metainfo/br.com.tavro.lotes.metainfo.xml"'
check "the desktop entry starts the command on the path" \
  'grep -qx "Exec=tavro-host" "$root/usr/share/applications/br.com.tavro.lotes.desktop"'
check "the README tells of the group dialout" 'grep -q dialout "$root/usr/share/doc/tavro-lotes/README.md"'

# The unpacked host, through its link on the path, with an empty home: the module it loads is the
# one beside it, and the demo plant lands in the user's data folder.
home=$work/home
mkdir "$home"
HOME=$home XDG_DATA_HOME= QT_QPA_PLATFORM=offscreen LD_DEBUG=files \
  timeout 120 "$root/usr/bin/tavro-host" --quit-when-shown >"$work/host.out" 2>"$work/host.err"
rc=$?
grep -v '^ *[0-9]*:' "$work/host.err"
check "the packaged host opens the demo plant and closes" '[ $rc -eq 0 ] && grep -q "^shown-at-ns " "$work/host.err"'
check "it loads the module beside itself" \
  'grep -q "file=$lib/libtavro_lotes.so .*dynamically loaded" "$work/host.err"'
check "the demo plant is in the user's data folder" '[ -s "$home/.local/share/tavro-host/db/demo-plant.db" ]'
check "nothing written into the unpacked package" '[ -z "$(find "$root" -mindepth 1 -newer "$deb" -print -quit)" ]'

echo "Totals: $failures failed"
[ "$failures" -eq 0 ]
