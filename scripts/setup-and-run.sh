#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds a release and starts Quorvel Sudoku Solver.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_missing "${RUN_PACKAGES[@]}"
cmake --preset release -DQUORVEL_BUILD_TESTS=OFF >/dev/null
cmake --build --preset release -j"$(nproc)" --target quorvel-sudoku
exec ./build/release/app/quorvel-sudoku "$@"
