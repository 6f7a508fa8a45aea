# SPDX-License-Identifier: GPL-3.0-or-later
# The fight game in a real window: the arena and both fighters show, the banner goes at the
# first key, keypad 4 steps the player's fighter back with Num Lock off and on, the "?" button
# opens its two boxes; a whole fight played with the keypad ends with a line about Return, and
# Return starts a second fight as the first began; closing the window ends the program.
. "$(dirname "$0")/lib.sh"
BUILD="$1"
ARENA="$(dirname "$0")/../../assets/fight/arena.png"

start_program "$BUILD/apps/bastornade/bastornade"
WIN=$(wait_window "BASTORNADE")
sleep 0.5
window_origin "$WIN"
eval "$(xdotool getwindowgeometry --shell "$WIN")"
S=$((WIDTH / 296))  # the window is 296 x 89 pixels at a whole-number scale
[ "$S" -ge 1 ] && [ "$WIDTH" -eq $((296 * S)) ] || fail "window $WIDTH x $HEIGHT is not 296 pixels wide at a whole scale"
[ "$HEIGHT" -eq $((89 * S)) ] || fail "window $WIDTH x $HEIGHT: only the 89-pixel top strip should show"

# screen point of form pixel (x, y), in the middle of the scaled pixel
sx() { echo $((WX + $1 * S + S / 2)); }
sy() { echo $((WY + $1 * S + S / 2)); }
arena_pixel() { convert "$ARENA" -format "%[hex:p{$1,$2}]" info: | cut -c1-6 | tr 'A-F' 'a-f'; }
# black pixels in the banner's middle, where only its text can be black
banner_ink() {
    convert "$SHOTS/$1.png" -crop $((170 * S))x$((25 * S))+$((WX + 75 * S))+$((WY + 23 * S)) +repage \
        -fill white +opaque black -negate -format '%[fx:round(mean*w*h)]' info:
}
SHIRT=d82020          # the player's red shirt
P1_TOP=49             # fighters' top: 735 twips
shirt_x() { echo $(($1 / 15 + 15)); }  # a shirt pixel of the fighter at rest, from its left in twips
SHIRT_Y=$((P1_TOP + 11))
# shirt_left SHOT: the screen column of the leftmost red shirt pixel on the shirt's row
shirt_left() {
    convert "$SHOTS/$1.png" -crop "${WIDTH}x1+${WX}+$(sy $SHIRT_Y)" +repage txt:- |
        awk -v c="#$(echo "$SHIRT" | tr 'a-f' 'A-F')" 'index($0, c) { split($1, p, ","); print p[1] + 0; exit }'
}

# Keys go to the window under the pointer (no window manager): keep the pointer over the sky.
xdotool mousemove "$(sx 20)" "$(sy 40)"

# Three steps back with Num Lock off, three with it on: 300 twips to the left. The computer's
# fighter walks up meanwhile: the screenshots come first, the checks after.
shot start
for lock in off on; do
    [ "$lock" = on ] && xdotool key Num_Lock
    for _ in 1 2 3; do
        xdotool key KP_4
        sleep 0.2
    done
done
xdotool key Num_Lock
sleep 0.2
shot stepped
expect_pixel start "$(sx 5)" "$(sy 60)" "$(arena_pixel 5 60)" "sky of the arena"
expect_pixel start "$(sx 5)" "$(sy 85)" "$(arena_pixel 5 85)" "grass of the arena"
expect_pixel start "$(sx "$(shirt_x 1365)")" "$(sy $SHIRT_Y)" "$SHIRT" "the player's fighter at rest"
[ "$(banner_ink start)" -gt 50 ] || fail "no banner at the start"
[ "$(banner_ink stepped)" -eq 0 ] || fail "the banner did not clear at the first key"
# The computer's fighter may have come near meanwhile and hide part of the player's: its shirt
# is green, and it comes from the right, so the red shirt's left edge tells where the player is.
# screen_crop X Y W H: the screen area of form pixels (X, Y) to (X + W, Y + H), for compare
screen_crop() { echo "$(($3 * S))x$(($4 * S))+$((WX + $1 * S))+$((WY + $2 * S))"; }
# same_area SHOT1 SHOT2 X Y W H: succeeds when both screenshots show the same pixels there
same_area() {
    crop=$(screen_crop "$3" "$4" "$5" "$6")
    [ "$(compare -metric AE "$SHOTS/$1.png[$crop]" "$SHOTS/$2.png[$crop]" null: 2>&1 || true)" = 0 ]
}
VP1_AREA="0 0 50 22"
# stepped_back BEFORE AFTER TWIPS: the player's fighter went TWIPS back between the two shots.
# The computer's fighter walks up meanwhile; on a slow machine it may reach the player's and
# push it further back with a hit, which the player's life points then show.
stepped_back() {
    before=$(shirt_left "$1")
    after=$(shirt_left "$2")
    [ -n "$before" ] && [ -n "$after" ] || fail "the player's red shirt is not on its row ($1: '$before', $2: '$after')"
    went=$(((before - after) * 15 / S))
    if same_area "$1" "$2" $VP1_AREA; then
        [ "$went" -eq "$3" ] || fail "$2: the player's fighter went $went twips back, expected $3"
    else
        [ "$went" -ge "$3" ] || fail "$2: the player's fighter went $went twips back, expected $3 and a push"
        echo "$2: the computer's fighter came near and hit meanwhile: $went twips back"
    fi
}
stepped_back start stepped 300
[ "$(pixel stepped "$(sx "$(shirt_x 1365)")" "$(sy $SHIRT_Y)")" != "$SHIRT" ] || fail "the player's fighter did not leave its first place"

# Help: two boxes in turn, each under the program's title.
xdotool mousemove "$(sx 287)" "$(sy 78)" click 1
sleep 0.5
for box in 1 2; do
    n=$(xdotool search --onlyvisible --name '^BASTORNADE$' | wc -l)
    [ "$n" -eq 2 ] || fail "help box $box: $n windows named BASTORNADE, expected the game and its box"
    shot "help$box"
    xdotool key Return
    sleep 0.5
done
n=$(xdotool search --onlyvisible --name '^BASTORNADE$' | wc -l)
[ "$n" -eq 1 ] || fail "after the help: $n windows named BASTORNADE"

# A whole fight: walk up to the computer's fighter and strike, until one of the two lies down
# and the line about Return shows under the banner. FIGHT_SECONDS bounds it.
# next_fight_ink SHOT: black pixels in the strip of sky between the banner's text and the
# fighters' heads, where only that line can be black
next_fight_ink() {
    convert "$SHOTS/$1.png" -crop $((286 * S))x$((9 * S))+$((WX + 5 * S))+$((WY + 38 * S)) +repage \
        -fill white +opaque black -negate -format '%[fx:round(mean*w*h)]' info:
}
# blood SHOT: pixels of the blood marks' pure red in the window
blood() {
    convert "$SHOTS/$1.png" -crop "${WIDTH}x${HEIGHT}+${WX}+${WY}" +repage \
        -fill black +opaque red -fill white -opaque red -format '%[fx:round(mean*w*h)]' info:
}
xdotool mousemove "$(sx 20)" "$(sy 60)"
[ "$(next_fight_ink start)" -eq 0 ] || fail "the line about the next fight shows at the start"
ended=""
end_at=$(($(date +%s) + ${FIGHT_SECONDS:-150}))
while [ "$(date +%s)" -lt "$end_at" ]; do
    xdotool key --delay 120 KP_6 KP_6 KP_2 KP_8 KP_1 KP_9 KP_3 KP_7
    shot fighting
    if [ "$(next_fight_ink fighting)" -gt 50 ]; then
        ended=yes
        break
    fi
done
[ -n "$ended" ] || fail "no end of the fight in ${FIGHT_SECONDS:-150} s of play"
sleep 0.5
shot over
[ "$(banner_ink over)" -gt 50 ] || fail "no result in the banner at the end of the fight"
[ "$(blood over)" -gt 20 ] || fail "no blood on the arena at the end of the fight"

xdotool key Return
sleep 0.5
shot second_fight
# the fight goes on: the player's fighter steps back (150 twips: 10 whole pixels)
for _ in 1 2 3; do
    xdotool key KP_4
    sleep 0.3
done
shot second_steps
stepped_back second_fight second_steps 150
[ "$(next_fight_ink second_fight)" -eq 0 ] || fail "the line about the next fight stays in the second fight"
[ "$(blood second_fight)" -eq 0 ] || fail "the first fight's blood stays on the arena"
# life points, banner and the player's fighter as at the start (the computer's first tick comes
# 100 ms after Return: it may have stepped since, so its fighter is left out)
for area in "$VP1_AREA" "60 10 160 36" "85 45 45 45" "236 0 60 22"; do
    # shellcheck disable=SC2086
    same_area start second_fight $area || fail "the second fight does not begin as the first did (area $area)"
done

# Closing the window ends the program (the window manager's close request).
close_window "$WIN"
wait_program_end
echo "bastornade: ok"
