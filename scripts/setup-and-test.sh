#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds and runs every test headless. Exits non-zero on
# any failure. Under CI (CI=true) warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_missing "${TEST_PACKAGES[@]}"
export QT_QPA_PLATFORM=offscreen
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake --preset release -DQUORVEL_WERROR="$werror" -DQUORVEL_BUILD_TESTS=ON >/dev/null
cmake --build --preset release -j"$(nproc)"
ctest --preset release -j"$(nproc)"
