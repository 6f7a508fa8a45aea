#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package twice from the last commit, in two clones made a while apart in two
# folders, and compares the packages byte for byte; when they differ, says which files inside
# them do. Compiles without ccache: a compiler cache would hand the second build the first
# one's objects and hide a difference. Keeps its folder (printed) when the packages differ.
# Usage: tools/reproducible.sh    (works in a new folder under $TMPDIR, or /tmp)
set -eu
source=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/quarzelle-reproducible.XXXXXX")
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER SOURCE_DATE_EPOCH
export CCACHE_DISABLE=1

for n in 1 2; do
    git clone --quiet "$source" "$work/$n/quarzelle"
    echo "build $n: $(git -C "$work/$n/quarzelle" log -1 --format='%h, committed %cI') in $work/$n"
    sh "$work/$n/quarzelle/tools/package.sh" "$work/$n/quarzelle/build-deb" >"$work/$n/build.log" 2>&1 ||
        { tail -n 30 "$work/$n/build.log"; echo "build $n failed: $work/$n/build.log"; exit 1; }
    # the second clone's files are younger than the first's by the whole first build
done

same=1
for first in "$work"/1/quarzelle/build-deb/*.deb "$work"/1/quarzelle/build-deb/*.ddeb; do
    name=$(basename "$first")
    second="$work/2/quarzelle/build-deb/$name"
    if cmp -s "$first" "$second"; then
        echo "identical: $name ($(wc -c <"$first") bytes, sha256 $(sha256sum "$first" | cut -c1-16)…)"
        continue
    fi
    same=0
    echo "DIFFERENT: $name"
    for n in 1 2; do dpkg-deb -R "$work/$n/quarzelle/build-deb/$name" "$work/$n/unpacked-$name"; done
    (cd "$work/1/unpacked-$name" && find . -type f) | while read -r file; do
        cmp -s "$work/1/unpacked-$name/$file" "$work/2/unpacked-$name/$file" || echo "  differs: $file"
    done
done
if [ "$same" = 1 ]; then
    rm -rf "$work"
    echo "reproducible: the two builds made the same packages"
else
    echo "NOT reproducible; both builds are kept in $work"
    exit 1
fi
