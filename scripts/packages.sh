# SPDX-License-Identifier: MIT
# Debian package lists and an idempotent installer, sourced by the setup scripts.
RUN_PACKAGES=(build-essential cmake pkg-config qt6-base-dev libgl-dev qt6-qpa-plugins
  fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev libfast-float-dev)
# The tests of the real program on a virtual X server, over the accessibility bus (a private
# D-Bus session, at-spi2-core, pyatspi; xdotool types the paste keys), and of the Debian package
# (dpkg-shlibdeps, validators, lintian); qqwing's library for the side-by-side benchmark
# (qqwing-bench), and qqwing itself, hyperfine and GNU time for the command line's figures
# (bench/cli_figures.sh, bench/cli_memory.sh).
TEST_PACKAGES=("${RUN_PACKAGES[@]}" xvfb xauth x11-utils xdotool imagemagick desktop-file-utils
  dbus-x11 at-spi2-core python3-pyatspi appstream dpkg-dev lintian libqqwing-dev qqwing hyperfine
  time)
# The Windows build and its tests (the windows stage): Debian's MinGW-w64 cross compiler,
# GoogleTest's sources for it, Wine to run the programs on Xvfb (typed into with xdotool, the
# clipboard it shares with X set and read with xclip), makensis for the installer.
WINDOWS_PACKAGES=(cmake g++-mingw-w64-x86-64-posix googletest libfast-float-dev wine wine64 nsis
  xvfb xauth xdotool xclip)
# The browser build (emscripten, which brings node; fast_float's headers; GoogleTest's sources,
# which the preset builds with emcc for the WebAssembly suites that node runs) and the web
# stage's end-to-end tests in Chromium, driven by the Playwright that npm installs from
# tests/web/package-lock.json (npm itself is installed from Debian only where no npm is on PATH,
# as NodeSource's nodejs brings its own).
WEB_PACKAGES=(cmake emscripten libfast-float-dev googletest)
WEB_TEST_PACKAGES=("${WEB_PACKAGES[@]}" chromium)
# The sanitizer and fuzzing builds (clang with its runtime libraries) and the static analysers.
ANALYSIS_PACKAGES=(clang-14 libclang-rt-14-dev clang-tidy clang-format cppcheck)

# install_missing PACKAGE...: installs those not yet installed; does nothing when all are there.
install_missing() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
