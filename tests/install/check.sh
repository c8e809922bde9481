#!/usr/bin/env bash
# `cmake --install` into a fresh prefix gives what a Linux desktop lists:
# both programs, a desktop entry and AppStream metadata that their
# validators accept, and the icon the entry names.
#
#   tests/install/check.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

id=io.github.velk0809.velk
for f in bin/velk bin/velk-plot; do
  [ -x "$prefix/$f" ] || { echo "install: $f missing" >&2; exit 1; }
done
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
icon=$prefix/share/icons/hicolor/scalable/apps/$id.svg
desktop-file-validate "$desktop"
appstreamcli validate --no-net --pedantic "$metainfo"
[ -s "$icon" ] || { echo "install: icon missing" >&2; exit 1; }
grep -qx "Icon=$id" "$desktop" || { echo "install: the entry names another icon" >&2; exit 1; }
grep -qx "Exec=velk %f" "$desktop" || { echo "install: the entry starts another program, or not with the file it opens" >&2; exit 1; }
# The installed batch command runs from its new place.
"$prefix/bin/velk-plot" --help >/dev/null
echo "install: ok"
