#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the page's end-to-end suite headless in Debian's Chromium against a built site:
#   tests/web/run-e2e.sh [SITE_FOLDER [playwright test arguments...]]
# SITE_FOLDER defaults to build/web/site. Installs the pinned Playwright with npm ci (no browser
# download: the suite drives /usr/bin/chromium) and serves the site on a free port of 127.0.0.1.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
site=${1:-$root/build/web/site}
[ $# -gt 0 ] && shift
if [ ! -f "$site/index.html" ] || [ ! -f "$site/quorvel-sudoku.wasm" ] ||
  [ ! -f "$site/quorvel-sudoku-simd.wasm" ]; then
  echo "run-e2e: no built site in $site (build it with: cmake --preset web && cmake --build --preset web)" >&2
  exit 1
fi
site=$(cd "$site" && pwd)
if [ ! -x /usr/bin/chromium ]; then
  echo "run-e2e: /usr/bin/chromium is missing (Debian package chromium)" >&2
  exit 1
fi
if ! command -v npm >/dev/null; then
  # shellcheck source=scripts/packages.sh
  source "$root/scripts/packages.sh"
  install_missing npm
fi
cd "$here"
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
port=$(node -e "const s=require('net').createServer().listen(0,'127.0.0.1',()=>{console.log(s.address().port);s.close()})")
QUORVEL_SITE_DIR=$site QUORVEL_WEB_PORT=$port exec npx --no-install playwright test "$@"
