# SPDX-License-Identifier: GPL-3.0-or-later
# The black around the brick-breaker's full-screen playfield is painted by the display itself:
# where another program's window showed for a moment, it is black again at once, even while
# the game is stopped and paints nothing; the playfield is painted again once it runs. The
# pointer and the keys over that black still reach the game: the racket follows a hand that
# went past the playfield's edge, and Escape ends the game.
. "$(dirname "$0")/lib.sh"
BUILD="$1"

# racket_x SHOT: the screen column of the racket's left end in the screenshot (the first lit
# pixel between the walls on a row through the racket)
racket_x() {
    left=$(screen_x 8)
    convert "$SHOTS/$1.png" -crop "$(($(screen_x 631) - left))x1+$left+$(screen_y 378)" txt:- |
        awk -F'[,:]' -v left="$left" '!/^#/ && !/#000000/ { print $1 + left; exit }'
}

# flash X Y W H: another program's white window over that part of the screen, for a moment
flash() { python3 "$E2E_HERE/xwindows.py" flash "$1,$2,$3,$4"; }

open_play_screen "$BUILD/apps/quarzelle/quarzelle"
sleep 1
playfield "$WIN"
xdotool mousemove "$(screen_x 300)" "$(screen_y 390)"
sleep 0.5

# A white window over the left margin and the playfield's left wall, shown and gone while the
# game is stopped: the margin is black at once, the wall comes back once the game runs.
kill -STOP "$E2E_PID"
flash $((OX - 200)) $((OY + 100)) 400 200
shot margins_stopped
kill -CONT "$E2E_PID"
expect_pixel margins_stopped $((OX - 100)) $((OY + 200)) 000000 "the margin where a window went, the game stopped"
sleep 0.5
shot margins_running
expect_pixel margins_running $((OX - 100)) $((OY + 200)) 000000 "the margin, the game running again"
expect_pixel margins_running "$(screen_x 2)" "$(screen_y 150)" ffc080 "the left wall, the game running again"

# The ball at rest on the racket: a hand that leaves the playfield to the left takes the racket
# to the wall, as far as the pointer is still over the playfield's row; then it comes back.
shot racket_middle
at_middle=$(racket_x racket_middle)
xdotool mousemove 10 "$(screen_y 390)"
sleep 0.5
shot racket_margin
in_margin=$(racket_x racket_margin)
[ "$in_margin" -lt "$at_middle" ] ||
    fail "the racket stayed at $at_middle with the pointer over the left margin (now $in_margin)"
echo "racket at $at_middle, then at $in_margin with the pointer over the margin"

# Escape with the pointer over the margin ends the game.
xdotool mousemove 10 10
sleep 0.3
xdotool key Escape
wait_program_end
echo "margins: ok"
