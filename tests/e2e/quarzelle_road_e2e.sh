# SPDX-License-Identifier: GPL-3.0-or-later
# The brick-breaker's whole road from its very first screen, as a player goes it: the star
# field that moves with the pointer, the title screen and its banner, the sign-in, the speed
# screen (its picture zooms in, then its ball moves), a game lost, the level choice's question,
# NON back to the title, OUI to continue (a click during the speed screen's zoom starts the
# game once the zoom is over); the progress files checked by their bytes; every way out (Escape
# on each screen, also during the zoom, the centre band, the window's close button) ends the
# program and leaves the pointer free; the build without sound goes its shorter road.
. "$(dirname "$0")/lib.sh"
BUILD="$1"
GAME="$BUILD/apps/quarzelle/quarzelle"
DATA="$XDG_DATA_HOME/quazel"
mkdir -p "$DATA"
# One level: a single brick in the top left corner. A ball launched from the middle goes up
# nearly straight and comes down in the middle again.
write_wall "$DATA/level0" 'i == 0 ? 255 : 0'
printf ' 1 \r\n' >"$DATA/droits"

# bytes FILE: the file's bytes in hexadecimal
bytes() { od -An -tx1 "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
# differ A B WHAT: the two screenshots differ
differ() {
    changed=$(compare -metric AE "$SHOTS/$1.png" "$SHOTS/$2.png" null: 2>&1 || true)
    [ "${changed%% *}" != 0 ] || fail "$3"
}
# same A B WHAT: the two screenshots are alike
same() {
    changed=$(compare -metric AE "$SHOTS/$1.png" "$SHOTS/$2.png" null: 2>&1 || true)
    [ "${changed%% *}" = 0 ] || fail "$3 ($changed pixels changed)"
}
# drag_to X Y: with the left button held, the pointer moves to (X, Y)
drag_to() {
    xdotool mousedown 1
    sleep 0.2
    xdotool mousemove "$1" "$2"
    sleep 0.2
    xdotool mousemove "$(($1 + 4))" "$2"
    sleep 0.2
    xdotool mouseup 1
}
# pointer_free: the pointer goes anywhere on the screen once the program has ended
pointer_free() {
    xdotool mousemove 3 3
    sleep 0.2
    eval "$(xdotool getmouselocation --shell)"
    [ "$X,$Y" = "3,3" ] || fail "the pointer is held at ($X,$Y) after the end"
    [ -z "$(xdotool search --onlyvisible --name '.' 2>/dev/null)" ] || fail "a window is left after the end"
}

# ---------------------------------------------------------------- a new player
start_program "$GAME"
STARS=$(wait_form Form8)
sleep 1
for f in "$DATA"/bri.wav "$DATA"/bri13.wav "$DATA"/destroy.wav "$DATA"/vieenplus.wav; do
    [ -s "$f" ] || fail "the first start did not copy $(basename "$f") into the data directory"
done
xdotool mousemove 900 500
sleep 0.3
shot stars1
xdotool mousemove 960 560
sleep 0.3
shot stars2
differ stars1 stars2 "the star field does not move with the pointer"
shot stars3
same stars2 stars3 "the star field moves while the pointer rests"
xdotool click 3
sleep 0.5
[ -n "$(form_ids Form8)" ] || fail "a right click left the star field"
click_middle "$STARS"
TITLE=$(wait_form Form6)
sleep 1
shot title1
sleep 0.5
shot title2
differ title1 title2 "the banner does not scroll"
echo "star field and title screen: ok"

sign_in "Anne"
SPEED=$(wait_form Form2)
sleep 0.7
shot zoom
sleep 2.5
shot speed1
sleep 0.3
shot speed2
differ speed1 speed2 "the speed screen's ball does not move"
leave_speed_screen
[ "$(bytes "$DATA/chunkAnne")" = "20 31 20 0d 0a" ] || fail "chunkAnne holds $(bytes "$DATA/chunkAnne")"
echo "sign-in, speed screen and level 1: ok"

# The ball goes up from the middle; the racket waits at the far left: the only life is lost.
playfield "$WIN"
xdotool mousemove "$(screen_x $(((4800 - 540) / 15)))" "$(screen_y 300)"
sleep 0.5
shot play
xdotool click 1
sleep 0.3
xdotool mousemove "$(screen_x 0)" "$(screen_y 300)"
END=$(wait_form Form5)
sleep 2.5
shot gameover
click_middle "$END"
CHOICE=$(wait_form Form3)
sleep 0.5
shot choice
eval "$(xdotool getwindowgeometry --shell "$CHOICE")"
xdotool mousemove $((X + WIDTH * 5 / 6)) $((Y + HEIGHT / 2))
drag_to $((X + WIDTH * 5 / 6 + 10)) $((Y + HEIGHT / 2))  # NON
TITLE=$(wait_form Form6)
echo "game over, the question, NON: ok"

# ---------------------------------------------------------------- the same player returns: OUI
sleep 0.5
sign_in "Anne"
CHOICE=$(wait_form Form3)
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$CHOICE")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
drag_to $((X + WIDTH / 6)) $((Y + HEIGHT / 2))  # from the centre band into OUI
# a click while the speed screen's picture zooms in starts the game once the zoom is over
SPEED=$(wait_form Form2)
sleep 0.5
click_middle "$SPEED"
WIN=$(wait_form Form1)
[ "$(bytes "$DATA/chunkAnne")" = "20 31 20 0d 0a" ] || fail "chunkAnne holds $(bytes "$DATA/chunkAnne") after OUI"
xdotool key Escape
wait_program_end
pointer_free
echo "a returning player continues with OUI; Escape on the play screen: ok"

# ---------------------------------------------------------------- every way out
start_program "$GAME"
wait_form Form8 >/dev/null
sleep 0.5
xdotool key Escape
wait_program_end
pointer_free
echo "Escape on the star field: ok"

open_title_screen "$GAME"
sleep 0.5
xdotool key Escape
wait_program_end
echo "Escape on the title screen: ok"

open_title_screen "$GAME"
sleep 0.5
close_window "$TITLE"
wait_program_end
pointer_free
echo "the title screen's close button: ok"

open_title_screen "$GAME"
sign_in "Anne"
CHOICE=$(wait_form Form3)
sleep 0.5
click_middle "$CHOICE"
wait_program_end
echo "a click on the level choice's centre band: ok"

open_title_screen "$GAME"
sign_in "Zoé"
wait_form Form2 >/dev/null
sleep 3
xdotool key Escape
wait_program_end
pointer_free
echo "Escape on the speed screen: ok"

open_title_screen "$GAME"
sign_in "Zoé"
wait_form Form2 >/dev/null
sleep 0.5
xdotool key Escape  # while the picture zooms in: the program ends once the zoom is over
wait_program_end
pointer_free
echo "Escape during the speed screen's zoom: ok"

PLAYER=Zoé open_play_screen "$GAME"
sleep 0.5
close_window "$WIN"
wait_program_end
pointer_free
echo "the play screen's close button: ok"

# ---------------------------------------------------------------- the build without sound
rm -f "$DATA"/*.wav
start_program "$BUILD/apps/quarzelle-silent/quarzelle-silent"
TITLE=$(wait_form Form6)
[ -z "$(form_ids Form8)" ] || fail "the silent build shows the star field"
sleep 0.5
shot silent_title
sign_in "Léa"
leave_speed_screen
[ "$(bytes "$DATA/chunkLéa")" = "20 31 20 0d 0a" ] || fail "chunkLéa holds $(bytes "$DATA/chunkLéa")"
xdotool key Escape
wait_program_end
pointer_free
ls "$DATA" | grep -q '\.wav$' && fail "the silent build copied wave files"
echo "quarzelle-silent's road: ok"
