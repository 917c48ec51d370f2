#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks a Debian package of the program made by `cpack -G DEB`: lintian finds no error, warning or
# informational tag in it; its control fields; that it holds exactly the program (and the window
# program it starts), its manual page, copyright file,
# changelog and data files; and, unpacked into a temporary folder as dpkg would
# install them, that the desktop file, AppStream metadata and icons agree with each other and
# validate (so the program appears in the desktop's menu and in software centres), and that the
# packaged program starts and shows its window (tests/smoke/smoke_test.sh) and solves files from
# the command line (tests/cli/cli_test.sh).
# Usage: check_deb.sh <package.deb>
# Needs dpkg-deb (dpkg), lintian, desktop-file-validate (desktop-file-utils) and appstreamcli
# (appstream).
set -u
deb=$1
here=$(cd "$(dirname "$0")" && pwd)
for tool in dpkg-deb lintian desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool not found"; exit 1; }
done
[ -f "$deb" ] || { echo "FAIL: no package $deb"; exit 1; }

status=0
fail() {
  echo "FAIL: $*"
  status=1
}
root=$(mktemp -d "${TMPDIR:-/tmp}/check-deb.XXXXXX") || exit 1
trap 'rm -rf "$root"' EXIT

# Debian's checks of the package, informational tags included (--allow-root: CI runs as root).
lintian --allow-root --display-info --fail-on error,warning,info "$deb" ||
  fail "lintian: the tags above"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quorvel-sudoku ] || fail "Package is '$(field Package)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
echo "Depends: $depends"
for package in libqt6widgets6 libqt6gui6 libqt6core6 libqt6printsupport6 libstdc++6 libc6 \
  qt6-qpa-plugins; do
  [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] ||
    fail "Depends does not name $package"
done

# The files: the program, its documentation and its data, nothing else (no test or benchmark
# programs).
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
mapfile -t metainfo < <(cd "$root" && ls usr/share/metainfo/*.metainfo.xml 2>/dev/null)
[ ${#metainfo[@]} -eq 1 ] || { echo "FAIL: ${#metainfo[@]} metainfo files"; exit 1; }
id=$(basename "${metainfo[0]}" .metainfo.xml)
echo "id: $id"
expected=$(printf '%s\n' ./usr/games/quorvel-sudoku \
  ./usr/libexec/quorvel-sudoku/quorvel-sudoku-window \
  ./usr/share/doc/quorvel-sudoku/changelog.gz \
  ./usr/share/doc/quorvel-sudoku/copyright \
  ./usr/share/man/man6/quorvel-sudoku.6.gz \
  "./usr/share/applications/$id.desktop" \
  "./usr/share/icons/hicolor/48x48/apps/$id.png" \
  "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
  "./usr/share/metainfo/$id.metainfo.xml" | sort)
actual=$(cd "$root" && find . ! -type d | sort)
[ "$actual" = "$expected" ] || fail "the package holds:
$actual
instead of:
$expected"
for program in usr/games/quorvel-sudoku usr/libexec/quorvel-sudoku/quorvel-sudoku-window; do
  [ -x "$root/$program" ] || fail "$program is not executable"
done

# The latest changelog entry is this version.
version=$(field Version)
changelog=$(gzip -dc "$root/usr/share/doc/quorvel-sudoku/changelog.gz" | head -n 1)
[[ "$changelog" == "quorvel-sudoku ($version) "* ]] ||
  fail "the changelog's latest entry is '$changelog', not version $version"

# The desktop file, the metadata and the icon name one id, and the menu entry starts the program.
desktop="$root/usr/share/applications/$id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate $id.desktop"
grep -qx "Exec=quorvel-sudoku" "$desktop" || fail "the desktop file does not run quorvel-sudoku"
grep -qx "Icon=$id" "$desktop" || fail "the desktop file's icon is not $id"
grep -q "<id>$id</id>" "$root/${metainfo[0]}" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$root/${metainfo[0]}" ||
  fail "the metainfo does not launch $id.desktop"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"

# The packaged program runs with the libraries its Depends line names.
"$here/../smoke/smoke_test.sh" "$root/usr/games/quorvel-sudoku" "$root/screenshot.png"
case $? in
  0) ;;
  77) echo "the packaged program was not started: the smoke test was skipped" ;;
  *) fail "the packaged program did not show its window" ;;
esac
# ... and solves files from the command line with no display.
"$here/../cli/cli_test.sh" "$root/cli-scratch" env -u DISPLAY -u WAYLAND_DISPLAY \
  QT_QPA_PLATFORM=xcb "$root/usr/games/quorvel-sudoku" || fail "the packaged program's --solve"

[ $status -eq 0 ] && echo "PASS: $(basename "$deb")"
exit $status
