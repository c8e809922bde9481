#!/usr/bin/env bash
# Every source folder includes only the folders of its own layer and those
# below it (includes are written from src/: "core/SharedState.h"). Prints
# each include that crosses the layers the wrong way.
set -euo pipefail
src=${1:?usage: check.sh SRC_DIR}
declare -A allowed=(
  [core]="core"
  [analysis]="core analysis"
  [render]="core analysis render"
  [document]="core analysis document"
  [ui]="core ui"
  [entry]="core analysis document ui entry"
  [settings]="core analysis document ui settings"
  [plotwindow]="core analysis render ui plotwindow"
  [app]="core analysis document ui entry settings plotwindow app"
  [cli]="core analysis render cli"
)
status=0
for folder in "$src"/*/; do
  name=$(basename "$folder")
  if [ -z "${allowed[$name]+x}" ]; then
    echo "$name: a source folder the layers do not name"
    status=1
    continue
  fi
  while IFS= read -r line; do
    file=${line%%:*}
    target=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"$line")
    if [[ " ${allowed[$name]} " != *" $target "* ]]; then
      echo "${file#"$src"/}: includes $target, which $name must not see"
      status=1
    fi
  done < <(grep -HE '^#include "[a-z]+/' "$folder"*.h "$folder"*.cpp 2>/dev/null || true)
  if grep -HE '^#include "[^/"]+\.h"' "$folder"*.h "$folder"*.cpp 2>/dev/null; then
    echo "$name: includes above are not written from src/"
    status=1
  fi
done
[ $status -eq 0 ] && echo "layers: every include follows the layers"
exit $status
