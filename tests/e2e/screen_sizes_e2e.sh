# SPDX-License-Identifier: GPL-3.0-or-later
# The brick-breaker on common screens: where whole pixels fill the height well (640 x 480 at 1,
# 1920 x 1080 at 2, 3840 x 2160 at 5) they stay whole; on laptop screens (1366 x 768, 1280 x
# 720) the playfield takes the screen's whole height at a fraction of a scale. Either way every
# brick shows its colour in its cell, the racket follows the pointer and leaves nothing of itself
# where it was (over the lives label, where it starts), and F11's window keeps whole pixels and
# comes back to the same full screen.
. "$(dirname "$0")/lib.sh"
BUILD="$1"
LEVEL="$XDG_DATA_HOME/quazel/level0"
ROOT=336699

# size WIDTH HEIGHT SCALE: the play screen on a WIDTH x HEIGHT screen is drawn at SCALE (n/d).
size() {
    kill "$E2E_XVFB"
    wait "$E2E_XVFB" 2>/dev/null || true
    start_screen "${1}x$2"
    paint_root "$ROOT"
    open_play_screen "$BUILD/apps/quarzelle/quarzelle"
    sleep 1
    expect_mode "full_${1}x$2" "$1" "$2"
    [ "$SN/$SD" = "$3" ] || fail "${1}x$2: scale $SN/$SD, expected $3"
    [ $((400 * SN / SD)) -ge $(($2 * 7 / 10)) ] || fail "${1}x$2: the playfield is only $((400 * SN / SD)) pixels high"
    # the racket's left end under the pointer
    xdotool mousemove "$(screen_x 200)" "$(screen_y 300)"
    sleep 0.5
    shot "racket_${1}x$2"
    [ "$(pixel "racket_${1}x$2" "$(screen_x 236)" "$(screen_y 380)")" != 000000 ] ||
        fail "${1}x$2: the racket did not follow the pointer"
    for x in 290 320 350; do
        expect_pixel "racket_${1}x$2" "$(screen_x $x)" "$(screen_y 378)" 000000 \
            "${1}x$2: where the racket was before (its start, above the lives label)"
    done
}

size 1366 768 768/400
after_f11 window_1366x768 640 400
after_f11 full_again_1366x768 1366 768
xdotool key Escape
wait_program_end

size 1280 720 720/400
xdotool key Escape
wait_program_end
size 1920 1080 2/1
xdotool key Escape
wait_program_end
size 640 480 1/1
xdotool key Escape
wait_program_end
size 3840 2160 5/1
xdotool key Escape
wait_program_end
echo "screen sizes: ok"
