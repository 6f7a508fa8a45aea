#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes a screenshot of each program (for a home page, once there is one), one a program, into
# assets/screenshots/NAME.png: each program is started on a private X screen of 1280 x 800
# (the brick-breaker's 640 x 400 screen at scale 2) and driven as a player would.
# Usage: sh tools/make_screenshots.sh [BUILD]   (BUILD: the build folder, ./build by default)
REPO="$(cd "$(dirname "$0")/.." && pwd)"
E2E_HERE="$REPO/tests/e2e"
E2E_SCREEN=1280x800
. "$E2E_HERE/lib.sh"
BUILD="$(cd "${1:-$REPO/build}" && pwd)"
OUT="$REPO/assets/screenshots"

# keep NAME [WINDOW]: the screen (or one window) saved as the program's screenshot.
keep() {
    if [ -n "${2:-}" ]; then import -window "$2" "$OUT/$1.png"; else import -window root "$OUT/$1.png"; fi
    echo "$OUT/$1.png: $(identify -format '%wx%h' "$OUT/$1.png")"
}

# The brick-breaker in play: the ball launched from the racket, a moment later.
breaker_in_play() {
    open_play_screen "$BUILD/apps/$1/$1"
    playfield "$WIN"
    xdotool mousemove "$(screen_x 300)" "$(screen_y 380)"
    sleep 0.5
    xdotool click 1
    sleep 0.6
    keep "$1"
    xdotool key Escape
    wait_program_end
}
breaker_in_play quarzelle
breaker_in_play quarzelle-silent

# The editor with the first shipped level loaded: its number typed, then Charger.
start_program "$BUILD/apps/quarzelle-editor/quarzelle-editor"
WIN=$(wait_window "éditeur Quarzelle 1.024")
sleep 1
playfield "$WIN"
xdotool mousemove "$(screen_x 268)" "$(screen_y 385)" click 1
xdotool key ctrl+a BackSpace
xdotool type 2
xdotool mousemove "$(screen_x 32)" "$(screen_y 368)" click 1
sleep 1
keep quarzelle-editor
kill "$E2E_PID"
E2E_PID=""

# The fight game: the two fighters a moment after the start.
start_program "$BUILD/apps/bastornade/bastornade"
WIN=$(wait_window "BASTORNADE")
sleep 1.5
keep bastornade "$WIN"
kill "$E2E_PID"
E2E_PID=""

# The stick game: a game started from the menu (Jeu > Commencer).
start_program "$BUILD/apps/tiraquille/tiraquille"
WIN=$(wait_window "Tiraquille.")
sleep 0.5
window_origin "$WIN"
xdotool mousemove $((WX + 14)) $((WY + 8)) click 1
sleep 0.4
xdotool key Down Return
sleep 0.5
keep tiraquille "$WIN"
kill "$E2E_PID"
E2E_PID=""
