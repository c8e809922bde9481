#!/usr/bin/env bash
# Measures how often each bounds method's 90 % bounds of B10 contain the
# true B10 on simulated complete Weibull samples of 5, 10, 20 and 50 units
# (the table in the README). Arguments: samples per size (default 1000) and
# the pivotal bounds' simulations (default 1000).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
cmake --build "$build" --target velk_coverage -j"$(nproc)"
"$build/bench/velk_coverage" "$@"
