# SPDX-License-Identifier: GPL-3.0-or-later
# The brick-breaker in a real window: the first level's wall is drawn where and in the
# colours its level file says, a left click sends the ball up from the racket, and Escape
# ends the program.
. "$(dirname "$0")/lib.sh"
BUILD="$1"
open_play_screen "$BUILD/apps/quarzelle/quarzelle"
sleep 1
playfield "$WIN"

LEVEL="$XDG_DATA_HOME/quazel/level0"
[ -f "$LEVEL" ] || fail "the first run did not install the levels"

# The play screen's pointer is hidden and kept to the playfield: move it to a known place.
RACKET_X=4000                          # twips: the pointer holds the racket's left end
xdotool mousemove "$(screen_x $((RACKET_X / 15)))" "$(screen_y 300)"
sleep 0.6
shot rest

# Every cell of level 0: a point inside it shows its colour, or black when it is empty.
expect_wall rest "$LEVEL"

# Walls and bar.
expect_pixel rest "$(screen_x 2)" "$(screen_y 200)" ffc080 "left wall"
expect_pixel rest "$(screen_x 637)" "$(screen_y 200)" ffc080 "right wall"
expect_pixel rest "$(screen_x 320)" "$(screen_y 399)" 004000 "deadly bar"

# The racket under the pointer, the ball resting on it (its centre 5 pixels into its box).
[ "$(pixel rest "$(screen_x $((RACKET_X / 15 + 36)))" "$(screen_y 380)")" != 000000 ] ||
    fail "the racket did not follow the pointer"
BALL_X=$(((RACKET_X + 540 - 75) / 15 + 5))
BALL_Y=$((5460 / 15 + 5))
rest_colour=$(pixel rest "$(screen_x $BALL_X)" "$(screen_y $BALL_Y)")
[ "$rest_colour" != 000000 ] || fail "no ball on the racket at ($BALL_X,$BALL_Y)"

xdotool click 1
sleep 0.2
shot flight1
shot flight2
expect_pixel flight2 "$(screen_x $BALL_X)" "$(screen_y $BALL_Y)" 000000 "the ball left the racket"
changed=$(compare -metric AE "$SHOTS/flight1.png" "$SHOTS/flight2.png" null: 2>&1 || true)
[ "${changed%% *}" != 0 ] || fail "the ball did not move between two screenshots"
echo "the ball is in play ($changed pixels changed)"

# P pauses the game in a box bearing the contact title; Enter closes it and play goes on.
xdotool key p
wait_window "Quarzelle - Contact" >/dev/null
shot paused1
shot paused2
changed=$(compare -metric AE "$SHOTS/paused1.png" "$SHOTS/paused2.png" null: 2>&1 || true)
[ "${changed%% *}" = 0 ] || fail "the ball moved during the pause ($changed pixels changed)"
xdotool key Return
window_gone "Quarzelle - Contact" || fail "the pause box did not close"
echo "pause: ok"

xdotool key Escape
wait_program_end
echo "quarzelle: ok"

# The road of a whole game, in a data directory of its own whose only level holds one brick
# right above the racket: the launched ball breaks it, the victory screen records the player,
# a click leads through the level choice to the speed screen, and a click there starts a
# new game.
export XDG_DATA_HOME="$E2E_TMP/road"
mkdir -p "$XDG_DATA_HOME/quazel"
write_wall "$XDG_DATA_HOME/quazel/level0" 'i == 237 ? 255 : 0'
open_play_screen "$BUILD/apps/quarzelle/quarzelle"
sleep 1
xdotool mousemove "$(screen_x $(((4802 - 540) / 15)))" "$(screen_y 300)"
sleep 0.5
xdotool click 1
sleep 2.5
shot victory
[ "$(pixel victory "$(screen_x 2)" "$(screen_y 200)")" = 000000 ] || fail "no victory screen after the last brick"
ls "$XDG_DATA_HOME/quazel" | grep -q '^won' || fail "the victory was not recorded"
sleep 2  # the victory picture zooms in
xdotool click 1
sleep 3
shot speed1
shot speed2
[ "$(pixel speed1 "$(screen_x 2)" "$(screen_y 200)")" = 000000 ] || fail "no speed screen after the victory"
changed=$(compare -metric AE "$SHOTS/speed1.png" "$SHOTS/speed2.png" null: 2>&1 || true)
[ "${changed%% *}" != 0 ] || fail "the speed screen's ball does not move"
xdotool click 1
sleep 0.5
shot again
expect_pixel again "$(screen_x 2)" "$(screen_y 200)" ffc080 "a new game after the speed screen"
xdotool key Escape
wait_program_end
echo "victory, level choice, speed screen and a new game: ok"

# The build without sound: the same play screen, and Escape ends it too.
open_play_screen "$BUILD/apps/quarzelle-silent/quarzelle-silent"
sleep 1
shot silent
expect_pixel silent "$(screen_x 2)" "$(screen_y 200)" ffc080 "left wall of the silent build"
xdotool key Escape
wait_program_end
echo "quarzelle-silent: ok"
