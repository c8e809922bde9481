#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the benchmarks
# need. Idempotent: packages already present are left alone, and apt is only
# touched when something is missing.
set -euo pipefail

packages=(
  build-essential
  cmake
  pkg-config
  qt6-base-dev
  qt6-base-dev-tools
  libgl-dev
  libx11-dev
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  libboost-math-dev
  # PNG pictures are deflated with zlib directly.
  zlib1g-dev
  fonts-ipafont-gothic
  qt6-translations-l10n
  # lupdate and lrelease: the English catalogue is checked against the
  # sources and compiled by the build.
  qt6-l10n-tools
  fontconfig
  # SVG: QSvgRenderer reads the exported pictures back in the tests, and
  # the plot window offers SVG to the clipboard.
  qt6-svg-dev
  # pdfinfo and pdftotext: the tests check the exported PDF's page and
  # that its texts are extractable.
  poppler-utils
  # The end-to-end test runs the program itself under a virtual X server
  # and drives it with keys and clicks from outside (xvfb-run needs xauth).
  xvfb
  xauth
  xdotool
  xclip
  # The install test validates the desktop entry and the AppStream metadata.
  desktop-file-utils
  appstream
  # Rebuilds reuse earlier compilations.
  ccache
  # `make format-check`: the tree laid out as .clang-format says.
  clang-format
)

# `make fuzz` builds the fuzz targets with clang and libFuzzer.
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg -s "$p" >/dev/null 2>&1; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
