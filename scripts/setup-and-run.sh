#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing (Debian 12), builds a release and starts Quorvel Sudoku Solver.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_missing "${RUN_PACKAGES[@]}"
# The test command's release build, configured alike by the preset, of which only the program is
# built here.
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target quorvel-sudoku
exec ./build/release/app/quorvel-sudoku "$@"
