# SPDX-License-Identifier: GPL-3.0-or-later
# The stick game in a real window: start a game from the menu, take sticks by clicking them
# and pressing Enter until the game ends; the computer's take shows in yellow for a moment, when
# a click on a stick does nothing; between games a line says that Enter starts the next one,
# and it does; then quit from the menu.
. "$(dirname "$0")/lib.sh"
BUILD="$1"
start_program "$BUILD/apps/tiraquille/tiraquille"
WIN=$(wait_window "Tiraquille.")
sleep 0.5
stick_board "$WIN"
BROWN=804000
GREEN=008000
YELLOW=ffff00  # the computer's take, before it goes

# stick_colours SHOT: the colour in the middle of each of the 33 sticks' places, in order
STICK_FORMAT=""
for k in $(seq 1 33); do STICK_FORMAT="$STICK_FORMAT%[hex:p{$(stick_x "$k"),$STICK_Y}] "; done
stick_colours() {
    convert "$SHOTS/$1.png" -format "$STICK_FORMAT" info: | tr 'A-F' 'a-f' |
        awk '{ for (k = 1; k <= NF; k++) print substr($k, 1, 6) }'
}
# count_sticks SHOT [COLOUR]: the sticks of that colour (brown: standing) in the screenshot
count_sticks() { stick_colours "$1" | grep -c "^${2:-$BROWN}\$" || true; }
# first_stick SHOT: the leftmost standing stick
first_stick() { stick_colours "$1" | grep -n "^$BROWN\$" | head -n 1 | cut -d: -f1; }
# bar_ink SHOT: white pixels in the bar under the sticks (OK during a game, a line of text
# between games)
bar_ink() {
    convert "$SHOTS/$1.png" -crop $((520 * S))x$((20 * S))+$((WX + 10 * S))+$((CANVAS_Y + 120 * S)) +repage \
        -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:
}
# between_games SHOT: the board at rest, with the line about Enter in the OK bar's place
between_games() {
    [ "$(count_sticks "$1")" = 33 ] || fail "$1: 33 sticks at rest, saw $(count_sticks "$1")"
    [ "$(bar_ink "$1")" -gt 100 ] || fail "$1: no line about the key for a new game"
    [ "$(pixel "$1" $((WX + 60 * S)) $((CANVAS_Y + 130 * S)))" != c0c0c0 ] || fail "$1: the OK bar shows between games"
}
# in_game SHOT: the OK button (105, 1785 twips) wears the grey it is given, not the desktop's
# near-white, and the line about Enter has gone
in_game() {
    expect_pixel "$1" $((WX + 60 * S)) $((CANVAS_Y + 130 * S)) c0c0c0 "the OK button's grey"
    [ "$(bar_ink "$1")" -lt 20 ] || fail "$1: the line about Enter stays during a game"
}

shot rest
expect_pixel rest $((WX + 3 * S)) $((CANVAS_Y + 3 * S)) "$GREEN" "green ground"
between_games rest

# Jeu > Commencer
xdotool mousemove $((WX + 14)) $((WY + 8)) click 1
sleep 0.4
xdotool key Down Return
sleep 0.5
shot started
[ "$(count_sticks started)" = 21 ] || fail "21 sticks to play, saw $(count_sticks started)"
in_game started

# The first turn: the player takes stick 1; the computer's take shows in yellow, and a click on
# stick 21 meanwhile takes nothing.
xdotool mousemove "$(stick_x 1)" "$STICK_Y" click 1
sleep 0.2
xdotool key Return
sleep 0.2
xdotool mousemove "$(stick_x 21)" "$STICK_Y" click 1
import -window root "$SHOTS/marked.png"
marked=$(count_sticks marked "$YELLOW")
[ "$marked" -ge 1 ] && [ "$marked" -le 3 ] || fail "the computer's take is not marked (yellow sticks: $marked; the machine may have been too slow for the screenshot)"
[ "$(count_sticks marked)" = $((20 - marked)) ] || fail "while the take shows, $(count_sticks marked) brown sticks, expected $((20 - marked))"
[ "$(pixel marked "$(stick_x 2)" "$STICK_Y")" = "$YELLOW" ] || fail "the computer does not take the leftmost stick"
echo "the computer's take: $marked stick(s), marked"
sleep 1.5
shot taken
[ "$(count_sticks taken "$YELLOW")" = 0 ] || fail "marks left after the moment"
[ "$(count_sticks taken)" = $((20 - marked)) ] || fail "after the take, $(count_sticks taken) sticks, expected $((20 - marked))"
[ "$(pixel taken "$(stick_x 21)" "$STICK_Y")" = "$BROWN" ] || fail "a click during the computer's take took stick 21"

# The player takes the leftmost stick each turn; the computer's take shows, then goes.
END_TITLE=""
for turn in $(seq 2 25); do
    shot "turn$turn"
    first=$(first_stick "turn$turn")
    [ -n "$first" ] || fail "no stick left to take at turn $turn"
    xdotool mousemove "$(stick_x "$first")" "$STICK_Y" click 1
    sleep 0.2
    xdotool key Return
    sleep 1.7
    for title in "Perdu..." "Victoire !!"; do
        if xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; then END_TITLE=$title; fi
    done
    [ -n "$END_TITLE" ] && break
done
[ -n "$END_TITLE" ] || fail "the game did not end"
echo "the game ended with the box '$END_TITLE'"
shot end_box
xdotool key Return
window_gone "$END_TITLE" || fail "the closing box did not close"
shot after
between_games after

# Enter starts the next game.
xdotool key Return
sleep 0.5
shot second_game
[ "$(count_sticks second_game)" = 21 ] || fail "Enter did not start a new game of 21 sticks (saw $(count_sticks second_game))"
in_game second_game

# Jeu > Quitter (the last item)
xdotool mousemove $((WX + 14)) $((WY + 8)) click 1
sleep 0.4
xdotool key Up Return
wait_program_end
echo "tiraquille: ok"
