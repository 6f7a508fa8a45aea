#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Only the brick-breaker with sound reads game controllers: it alone loads SDL, and the other
# programs start without it. Arguments: quarzelle, then the other programs. A build without SDL
# has nothing to check.
set -eu
sdl() { ldd "$1" | awk '{ print $1 }' | grep -q '^libSDL2'; }
GAME="$1"
shift
if ! sdl "$GAME"; then
    echo "quarzelle loads no SDL (a build without it): nothing to check"
    exit 0
fi
for program in "$@"; do
    if sdl "$program"; then
        echo "FAIL: $(basename "$program") loads SDL" >&2
        exit 1
    fi
done
echo "only quarzelle loads SDL: ok"
