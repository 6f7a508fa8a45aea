#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The input monkey (monkey.py) on each of the five programs in turn, MONKEY_SECONDS (60) each:
# random keys, clicks, drags and pointer motion on whatever screen shows; a program that ends
# by itself is started again. Fails on a crash or on a sanitizer's report (run on the build
# with AddressSanitizer and UndefinedBehaviorSanitizer, build-check/). Every file the programs
# write stays in the run's own temporary home; MONKEY_SEED replays a run's draws.
E2E_SCREEN=${MONKEY_SCREEN:-1280x800}
MONKEY_SCREEN=$E2E_SCREEN
export MONKEY_SCREEN
. "$(dirname "$0")/lib.sh"
BUILD="$(cd "$1" && pwd)"
HERE="$(cd "$(dirname "$0")" && pwd)"

# the programs' data, settings, caches, trials and sockets: all inside the temporary home
export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$HOME/run" TMPDIR="$HOME/tmp"
export PULSE_SERVER="unix:$HOME/no-sound-server"  # silence, and no sound server started for it
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR" "$TMPDIR" "$E2E_TMP/logs"
chmod 700 "$XDG_RUNTIME_DIR"
export LSAN_OPTIONS="suppressions=$HERE/../lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
ulimit -c 0  # no core file beside
cd "$HOME"

set --
for name in quarzelle quarzelle-silent quarzelle-editor bastornade tiraquille; do
    set -- "$@" "$BUILD/apps/$name/$name"
done
python3 "$HERE/monkey.py" "${MONKEY_SECONDS:-60}" "$E2E_TMP/logs" "$@" ||
    fail "the monkey found a fault; the programs' output is kept in $E2E_TMP/logs"
