#!/bin/sh
# Reports how much processor time a program takes while it plays: starts it on a private
# Xvfb screen, lets the player's scripted actions run, then samples its CPU time.
# Usage: xvfb-run -a -s "-screen 0 1920x1080x24" sh tools/measure_cpu.sh BUILD_DIR [SECONDS]
# Measures quarzelle with a ball in play (launched with a left click, the pointer swept
# slowly left and right, a click every two seconds) and, for comparison, bastornade left idle.
set -eu
BUILD="$1"
SECONDS_TO_MEASURE="${2:-10}"
TMP=$(mktemp -d)
export HOME="$TMP/home" XDG_DATA_HOME="$TMP/data" XDG_RUNTIME_DIR="$TMP/run"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
TICKS=$(getconf CLK_TCK)

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# measure NAME PROGRAM ACTION: prints the average CPU use of PROGRAM over the measure.
measure() {
    "$2" >"$TMP/$1.log" 2>&1 &
    pid=$!
    sleep 3
    $3 "$pid" &
    actions=$!
    sleep 1
    before=$(cpu_ticks "$pid")
    sleep "$SECONDS_TO_MEASURE"
    after=$(cpu_ticks "$pid")
    kill "$actions" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v d=$((after - before)) -v t="$TICKS" -v s="$SECONDS_TO_MEASURE" -v n="$1" \
        'BEGIN { printf "%-28s %5.1f %% of one core over %d s\n", n, 100 * d / t / s, s }'
}

play_ball() {
    xdotool mousemove 960 700 click 1
    while kill -0 "$1" 2>/dev/null; do
        for x in 700 800 900 1000 1100 1200 1100 1000 900 800; do
            xdotool mousemove "$x" 900
            sleep 0.2
        done
        xdotool click 1  # a lost ball is launched again
    done
}

idle() { while kill -0 "$1" 2>/dev/null; do sleep 1; done; }

[ -x "$BUILD/apps/quarzelle/quarzelle" ] && measure "quarzelle, ball in play" "$BUILD/apps/quarzelle/quarzelle" play_ball
[ -x "$BUILD/apps/bastornade/bastornade" ] && measure "bastornade, idle" "$BUILD/apps/bastornade/bastornade" idle
[ -x "$BUILD/apps/tiraquille/tiraquille" ] && measure "tiraquille, idle" "$BUILD/apps/tiraquille/tiraquille" idle
rm -rf "$TMP"
