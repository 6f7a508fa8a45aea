#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the collection needs from Debian 12's packages (only what is
# missing), then configures and builds it into ./build.
# Usage: tools/setup.sh            install + build
#        tools/setup.sh test       install + build + run every test, then the unit tests again
#                                  under AddressSanitizer and UndefinedBehaviorSanitizer and
#                                  each fuzz target for a short while, and the input monkey on
#                                  each program (clang, in build-check)
#        tools/setup.sh run [NAME] install + build + start program NAME (quarzelle)
# QUARZELLE_WERROR=ON in the environment builds with warnings as errors (CI does).
# Packages are installed as root, through sudo when the script runs as another user.
set -eu
cd "$(dirname "$0")/.."

PACKAGES="build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-translations-l10n qt6-qpa-plugins libsdl2-dev libfontconfig-dev
  libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth xdotool x11-utils x11-apps imagemagick openbox
  weston qt6-wayland xwayland libwayland-dev wayland-protocols qt6-base-private-dev
  python3 desktop-file-utils appstream lintian man-db dpkg-dev
  clang libclang-rt-14-dev locales strace util-linux pulseaudio"

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" \
    || missing="$missing $p"
done
if [ -n "$missing" ]; then
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi

# The players' locale, which the tests use to show that numbers in files do not depend on it.
if ! locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8'; then
  grep -q '^fr_FR.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null ||
    echo 'fr_FR.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUARZELLE_WERROR="${QUARZELLE_WERROR:-OFF}"
cmake --build build -j "$(nproc)"

case "${1:-build}" in
  test)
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
  run)
    name="${2:-quarzelle}"
    exec "build/apps/$name/$name"
    ;;
esac
