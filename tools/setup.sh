#!/bin/sh
# Installs what the collection needs from Debian 12's packages (only what is
# missing), then configures and builds it into ./build.
# Usage: tools/setup.sh            install + build
#        tools/setup.sh test       install + build + run every test
#        tools/setup.sh run [NAME] install + build + start program NAME (quarzelle)
# QUARZELLE_WERROR=ON in the environment builds with warnings as errors (CI does).
# Packages are installed as root, through sudo when the script runs as another user.
set -eu
cd "$(dirname "$0")/.."

PACKAGES="build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-translations-l10n qt6-qpa-plugins
  libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth xdotool x11-utils x11-apps imagemagick openbox
  python3 desktop-file-utils appstream lintian man-db dpkg-dev"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" \
    || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUARZELLE_WERROR="${QUARZELLE_WERROR:-OFF}"
cmake --build build -j "$(nproc)"

case "${1:-build}" in
  test)
    ctest --test-dir build --output-on-failure -j "$(nproc)"
    ;;
  run)
    name="${2:-quarzelle}"
    exec "build/apps/$name/$name"
    ;;
esac
