# SPDX-License-Identifier: GPL-3.0-or-later
# Every window lies wholly on the screen: at its designed place where that fits (1920 x 1080),
# moved onto the screen where it does not (1280 x 800, where the stick game's window used to run
# past the right and bottom edges, and 640 x 480).
. "$(dirname "$0")/lib.sh"
BUILD="$1"

# on_screen NAME PROGRAM TITLE WIDTH HEIGHT [X Y]: the window lies within WIDTH x HEIGHT, at
# (X, Y) when given; a screenshot NAME.png is kept.
on_screen() {
    if [ "$3" = Quarzelle ]; then
        open_play_screen "$2"
        win=$WIN
    else
        start_program "$2"
        win=$(wait_window "$3")
    fi
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$win")"
    shot "$1"
    echo "$1: $WIDTH x $HEIGHT at ($X,$Y) on $4 x $5"
    [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$4" ] && [ $((Y + HEIGHT)) -le "$5" ] ||
        fail "$1: the window runs off the $4 x $5 screen"
    [ -z "${6:-}" ] || [ "$X,$Y" = "$6,$7" ] || fail "$1: at ($X,$Y), not at its designed place ($6,$7)"
    kill "$E2E_PID"
    wait "$E2E_PID" 2>/dev/null || true
    E2E_PID=""
}

# At 1920 x 1080 (scale 2) the 640 x 400 screen starts at (320, 140); the forms' own places
# are (1830, 3930) twips for the sticks and (3750, 3090) for the fight.
on_screen sticks_1920 "$BUILD/apps/tiraquille/tiraquille" "Tiraquille." 1920 1080 $((320 + 2 * 122)) $((140 + 2 * 262))
on_screen fight_1920 "$BUILD/apps/bastornade/bastornade" "BASTORNADE" 1920 1080 $((320 + 2 * 250)) $((140 + 2 * 206))
for size in 1280x800 640x480; do
    kill "$E2E_XVFB"
    wait "$E2E_XVFB" 2>/dev/null || true
    start_screen "$size"
    w=${size%x*}
    h=${size#*x}
    on_screen "sticks_$size" "$BUILD/apps/tiraquille/tiraquille" "Tiraquille." "$w" "$h"
    on_screen "fight_$size" "$BUILD/apps/bastornade/bastornade" "BASTORNADE" "$w" "$h"
    on_screen "breaker_$size" "$BUILD/apps/quarzelle/quarzelle" "Quarzelle" "$w" "$h" 0 0
done
echo "windows on screen: ok"
