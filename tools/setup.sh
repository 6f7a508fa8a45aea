#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the collection needs from Debian 12's packages (only what is missing), then
# configures and builds it into ./build.
# Usage: tools/setup.sh [build]    install what playing needs, build the five programs
#        tools/setup.sh run [NAME] the same, then start program NAME (quarzelle)
#        tools/setup.sh test       install what the tests need too, build everything, run every
#                                  test, then the unit tests again under AddressSanitizer and
#                                  UndefinedBehaviorSanitizer and each fuzz target for a short
#                                  while, and the input monkey on each program (clang, in
#                                  build-check)
# QUARZELLE_WERROR=ON in the environment builds with warnings as errors (CI does).
# Packages are installed as root, through sudo when the script runs as another user.
set -eu
cd "$(dirname "$0")/.."
mode="${1:-build}"
case "$mode" in
  build | run | test) ;;
  *) echo "setup.sh: unknown mode '$mode' (build, run [NAME] or test)" >&2; exit 2 ;;
esac

# Building and playing: the compiler, Qt, the desktop's pieces the programs use (Wayland's
# pointer confinement, X11's window calls, SDL's controller headers) and the forms' font.
PLAY_PACKAGES="build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-private-dev qt6-multimedia-dev qt6-translations-l10n qt6-qpa-plugins
  qt6-wayland libwayland-dev wayland-protocols libxcb1-dev libsdl2-dev libfontconfig-dev libgl-dev
  fonts-dejavu-core"
# The tests: GoogleTest and Google Benchmark, the windowing test bench (Xvfb, a window manager,
# Weston, screenshots), the packaging checks, and clang for the sanitizers and fuzz targets.
TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils x11-apps imagemagick openbox weston xwayland python3
  desktop-file-utils appstream lintian man-db dpkg-dev file git
  clang libclang-rt-14-dev locales strace util-linux pulseaudio"
PACKAGES="$PLAY_PACKAGES"
[ "$mode" = test ] && PACKAGES="$PLAY_PACKAGES $TEST_PACKAGES"

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" \
    || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "setup.sh: installing$missing"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi

configure() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUARZELLE_WERROR="${QUARZELLE_WERROR:-OFF}" "$@"
}

case "$mode" in
  build | run)
    # the programs and the game's sound module, nothing of the tests
    configure -DQUARZELLE_TESTS=OFF -DQUARZELLE_BENCH=OFF
    cmake --build build -j "$(nproc)" --target quarzelle quarzelle-sound quarzelle-silent \
      quarzelle-editor bastornade tiraquille
    if [ "$mode" = run ]; then
      name="${2:-quarzelle}"
      echo "setup.sh: starting build/apps/$name/$name"
      exec "build/apps/$name/$name"
    fi
    ;;
  test)
    # The players' locale, which the tests use to show that numbers in files do not depend on it.
    if ! locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8'; then
      grep -q '^fr_FR.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null ||
        echo 'fr_FR.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
      $SUDO locale-gen
    fi
    configure -DQUARZELLE_TESTS=ON -DQUARZELLE_BENCH=ON
    cmake --build build -j "$(nproc)"
    ctest --test-dir build --output-on-failure -j "$(nproc)"
    # The same unit tests under the sanitizers, and the fuzz targets' short run (label fuzz).
    cmake -S . -B build-check -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQUARZELLE_SANITIZE=ON -DQUARZELLE_BENCH=OFF
    cmake --build build-check -j "$(nproc)"
    LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp" \
      ctest --test-dir build-check --output-on-failure -j "$(nproc)" -LE "e2e|package|monkey"
    # The input monkey on the five sanitized programs, a minute each (its seed is printed).
    ctest --test-dir build-check --output-on-failure -L monkey
    ;;
esac
