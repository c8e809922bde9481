#!/usr/bin/env bash
# Checks that every C++ source of the tree is laid out as .clang-format
# says; prints what differs and fails otherwise. `--fix` rewrites instead.
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format || command -v clang-format-14)
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  "$format" -i "${files[@]}"
else
  "$format" --dry-run --Werror "${files[@]}"
  echo "format-check: ${#files[@]} files laid out as .clang-format says"
fi
