# SPDX-License-Identifier: GPL-3.0-or-later
# The stick game in a real window: start a game from the menu, take sticks by clicking them
# and pressing Enter until the game ends, then quit from the menu.
. "$(dirname "$0")/lib.sh"
BUILD="$1"
start_program "$BUILD/apps/tiraquille/tiraquille"
WIN=$(wait_window "Tiraquille.")
sleep 0.5
stick_board "$WIN"
BROWN=804000
GREEN=008000

count_sticks() {
    n=0
    for k in $(seq 1 33); do
        [ "$(pixel "$1" "$(stick_x "$k")" "$STICK_Y")" = "$BROWN" ] && n=$((n + 1))
    done
    echo "$n"
}

shot rest
expect_pixel rest $((WX + 3 * S)) $((CANVAS_Y + 3 * S)) "$GREEN" "green ground"
[ "$(count_sticks rest)" = 33 ] || fail "33 sticks at rest, saw $(count_sticks rest)"
# The OK button (105, 1785 twips) wears the grey it is given, not the desktop's near-white.
expect_pixel rest $((WX + 60 * S)) $((CANVAS_Y + 130 * S)) c0c0c0 "the OK button's grey"

# Jeu > Commencer
xdotool mousemove $((WX + 14)) $((WY + 8)) click 1
sleep 0.4
xdotool key Down Return
sleep 0.5
shot started
[ "$(count_sticks started)" = 21 ] || fail "21 sticks to play, saw $(count_sticks started)"

# The player takes the leftmost stick each turn; the computer answers inside the same click.
END_TITLE=""
for turn in $(seq 1 25); do
    shot "turn$turn"
    first=""
    for k in $(seq 1 33); do
        if [ "$(pixel "turn$turn" "$(stick_x "$k")" "$STICK_Y")" = "$BROWN" ]; then first=$k; break; fi
    done
    [ -n "$first" ] || fail "no stick left to take at turn $turn"
    xdotool mousemove "$(stick_x "$first")" "$STICK_Y" click 1
    sleep 0.2
    xdotool key Return
    sleep 0.5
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
[ "$(count_sticks after)" = 33 ] || fail "the board is not back at rest"

# Jeu > Quitter (the last item)
xdotool mousemove $((WX + 14)) $((WY + 8)) click 1
sleep 0.4
xdotool key Up Return
wait_program_end
echo "tiraquille: ok"
