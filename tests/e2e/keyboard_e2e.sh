#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The brick-breaker played without the mouse once signed in: F1 and Return on the speed screen,
# then a hand that reads the screen (where the ball is, where the racket is) and holds the arrow
# keys with xdotool keydown/keyup, Space to launch, on a wall of one row of 19 bricks: in
# KEYS_SECONDS (90 unless said) it breaks some of them (four at least; the hand is no champion,
# the figure varies from run to run), or clears the wall and the victory screen shows. Before that, a held arrow moves the real racket as far as its speed says.
. "$(dirname "$0")/lib.sh"
BUILD="$1"
export XDG_DATA_HOME="$E2E_TMP/keys"
mkdir -p "$XDG_DATA_HOME/quazel"
# one row of 19 red bricks, row 12: close above the racket
write_wall "$XDG_DATA_HOME/quazel/level0" 'row == 12 ? 255 : 0'
printf ' 999 \r\n' >"$XDG_DATA_HOME/quazel/droits"
PLAY_SECONDS="${KEYS_SECONDS:-90}"

open_title_screen "$BUILD/apps/quarzelle/quarzelle"
sign_in clavier
speed=$(wait_form Form2)
xdotool mousemove 0 0  # the pointer out of the way; the mouse is not used from here on
sleep 2.5
for _ in $(seq 1 25); do xdotool key F1; done  # the slowest ball
xdotool key Return
WIN=$(wait_form Form1)
form_gone Form2 || fail "Return did not leave the speed screen ($speed)"
sleep 1
playfield "$WIN"

# racket_left SHOT: the racket's left end on the playfield, in pixels
racket_left() {
    y=$(screen_y 380)
    convert "$SHOTS/$1.png" -crop "$((620 * S))x1+$((OX + 6 * S))+$y" +repage -depth 8 txt:- |
        awk -F'[,: ]+' 'NR > 1 && $0 !~ /#000000/ { print int($1 / '"$S"') + 6; exit }'
}
xdotool key --delay 0 Left  # the keys take the racket: it stays where it was for a tap
sleep 0.3
xdotool keydown Left
sleep 1.5
xdotool keyup Left
shot keys_left
at_wall=$(racket_left keys_left)
[ "$at_wall" -ge 5 ] && [ "$at_wall" -le 7 ] || fail "a held Left did not bring the racket to the left wall (at $at_wall)"
xdotool keydown Right
sleep 0.5
xdotool keyup Right
shot keys_right
moved=$(($(racket_left keys_right) - at_wall))
# 600 pixels a second: 300 in half a second, give or take xdotool's and the machine's timing
[ "$moved" -ge 240 ] && [ "$moved" -le 380 ] || fail "Right held for 0.5 s moved the racket $moved pixels, not about 300"
echo "Right held for 0.5 s: the racket moved $moved pixels (600 a second expected)"

python3 "$E2E_HERE/keyhand.py" "$OX" "$OY" "$S" "$PLAY_SECONDS" Form4 "$SHOTS" || fail "the hand failed"
shot keys_played
if [ -n "$(form_ids Form4)" ]; then
    echo "keyboard: the wall cleared with the arrows and Space only, the victory screen shows (keys_played.png)"
else
    # the bricks left: red runs across the middle of row 12
    left=$(convert "$SHOTS/keys_played.png" -crop "$((628 * S))x1+$((OX + 6 * S))+$(screen_y 212)" +repage \
        -depth 8 txt:- | awk 'NR > 1 { red = ($0 ~ /#FF0000/); if (red && !was) n++; was = red } END { print n + 0 }')
    [ "$left" -le 15 ] || fail "the hand broke only $((19 - left)) of 19 bricks in $PLAY_SECONDS s (keys_played.png)"
    echo "keyboard: $((19 - left)) of 19 bricks broken in $PLAY_SECONDS s with the arrows and Space only (keys_played.png)"
fi
xdotool key Escape
wait_program_end
