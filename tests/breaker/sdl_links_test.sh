#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# No program is linked to SDL: none loads its libraries before it starts, not even the
# brick-breaker that reads game controllers through it (it loads SDL itself once its first
# picture shows). Arguments: the programs.
set -eu
status=0
for program in "$@"; do
    if ldd "$program" | awk '{ print $1 }' | grep -q '^libSDL2'; then
        echo "FAIL: $(basename "$program") is linked to SDL: it loads it before it starts" >&2
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "no program is linked to SDL: ok"
exit "$status"
