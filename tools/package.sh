#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as a distribution would, into BUILD (build-deb): the programs only,
# in Release with Debian's build flags and its hardening (stack protector, fortified functions,
# read-only relocations bound at start), then cpack. The packages land in BUILD:
# quarzelle_VERSION_ARCH.deb and its debugging information, quarzelle-dbgsym_VERSION_ARCH.ddeb.
# Usage: tools/package.sh [BUILD]
set -eu
cd "$(dirname "$0")/.."
build="${1:-build-deb}"
export DEB_BUILD_MAINT_OPTIONS="${DEB_BUILD_MAINT_OPTIONS:-hardening=+all}"
flags() { dpkg-buildflags --get "$1"; }
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQUARZELLE_TESTS=OFF -DQUARZELLE_BENCH=OFF \
  -DCMAKE_C_FLAGS="$(flags CFLAGS) $(flags CPPFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(flags CXXFLAGS) $(flags CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" \
  -DCMAKE_MODULE_LINKER_FLAGS="$(flags LDFLAGS)"
cmake --build "$build"
(cd "$build" && cpack -G DEB)
