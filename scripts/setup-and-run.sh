#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing (Debian 12), builds a release and starts Quorvel Sudoku Solver.
# With --web it builds the browser site instead and serves it on 127.0.0.1, printing the address
# (port 8080, or QUORVEL_WEB_PORT); Ctrl+C stops the server.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
if [ "${1-}" = --web ]; then
  install_missing "${WEB_PACKAGES[@]}"
  cmake --preset web >/dev/null
  cmake --build --preset web -j"$(nproc)" --target quorvel-sudoku-site
  exec node scripts/serve-site.mjs --port "${QUORVEL_WEB_PORT:-8080}" build/web/site
fi
install_missing "${RUN_PACKAGES[@]}"
# The test command's release build, configured alike by the preset, of which only the program is
# built here.
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target quorvel-sudoku
exec ./build/release/app/quorvel-sudoku "$@"
