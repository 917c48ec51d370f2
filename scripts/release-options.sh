# SPDX-License-Identifier: MIT
# The cache settings of the release build (build/release), sourced by setup-and-run.sh and
# setup-and-test.sh. Both configure that folder with exactly these, so neither command's
# configure changes what the other built and running one after the other rebuilds nothing.
# Under CI (CI=true) compiler warnings are errors.
WERROR=OFF
[ "${CI:-}" = "true" ] && WERROR=ON
RELEASE_OPTIONS=(-DQUORVEL_WERROR="$WERROR" -DQUORVEL_BUILD_TESTS=ON -DQUORVEL_BUILD_BENCH=ON)
