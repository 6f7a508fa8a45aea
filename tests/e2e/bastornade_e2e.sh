# SPDX-License-Identifier: GPL-3.0-or-later
# The fight game in a real window: the arena and both fighters show, the banner goes at the
# first key, keypad 4 steps the player's fighter back with Num Lock off and on, the "?" button
# opens its two boxes, and closing the window ends the program.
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

shot start
expect_pixel start "$(sx 5)" "$(sy 60)" "$(arena_pixel 5 60)" "sky of the arena"
expect_pixel start "$(sx 5)" "$(sy 85)" "$(arena_pixel 5 85)" "grass of the arena"
expect_pixel start "$(sx "$(shirt_x 1365)")" "$(sy $SHIRT_Y)" "$SHIRT" "the player's fighter at rest"
[ "$(banner_ink start)" -gt 50 ] || fail "no banner at the start"

# Three steps back with Num Lock off, three with it on: 300 twips to the left.
for lock in off on; do
    [ "$lock" = on ] && xdotool key Num_Lock
    for _ in 1 2 3; do
        xdotool key KP_4
        sleep 0.4
    done
done
xdotool key Num_Lock
sleep 0.5
shot stepped
[ "$(banner_ink stepped)" -eq 0 ] || fail "the banner did not clear at the first key"
# The computer's fighter may have come near meanwhile and hide part of the player's: its shirt
# is green, and it comes from the right, so the red shirt's left edge tells where the player is.
before=$(shirt_left start)
after=$(shirt_left stepped)
[ -n "$before" ] && [ -n "$after" ] || fail "the player's red shirt is not on its row (start: '$before', stepped: '$after')"
[ $((before - after)) -eq $((20 * S)) ] ||
    fail "the player's fighter went $(((before - after) * 15 / S)) twips back, expected 300"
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

# Closing the window ends the program (the window manager's close request).
close_window "$WIN"
wait_program_end
echo "bastornade: ok"
