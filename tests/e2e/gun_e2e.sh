# SPDX-License-Identifier: GPL-3.0-or-later
# The gun's shots leave nothing behind them. A test build of the brick-breaker keeps the gun
# armed while the ball is in play (the game itself gives it only by chance, as a bonus); the
# player fires volleys from all along the bottom at a wall of three rows, for GUN_SECONDS
# seconds (40 unless said). The shots show while they climb, and each time the firing pauses
# and the last shot is gone, not one pixel of their grey is left on the playfield.
. "$(dirname "$0")/lib.sh"
BUILD="$1"
PLAY_SECONDS="${GUN_SECONDS:-40}"
export XDG_DATA_HOME="$E2E_TMP/gun"
mkdir -p "$XDG_DATA_HOME/quazel"
# bricks in rows 2 to 4: the shots climb a long way before they strike one
awk 'BEGIN { split("255 65535 65280", colour, " ")
    for (i = 0; i < 304; i++) {
        row = int(i / 19)
        printf "%d\r\n%d\r\n%d\r\n", 255 * row, 100 + 495 * (i % 19), (row >= 2 && row <= 4 ? colour[row - 1] : 0) }
    printf "0\r\n" }' >"$XDG_DATA_HOME/quazel/level0"
printf ' 999 \r\n' >"$XDG_DATA_HOME/quazel/droits"  # lives enough for minutes of careless play

open_play_screen "$BUILD/tests/e2e/quarzelle-armed"
sleep 1
playfield "$WIN"

# greys SHOT: how many screen pixels of the playfield above the racket show the shots' grey
greys() {
    convert "$SHOTS/$1.png" -crop "$((628 * S))x$((373 * S))+$((OX + 6 * S))+$OY" +repage \
        -fill black +opaque '#808080' -fill white -opaque '#808080' -format '%[fx:round(mean * w * h)]' info:
}

seen_firing=0
volley=0
end=$(($(date +%s) + PLAY_SECONDS))
while [ "$(date +%s)" -lt "$end" ]; do
    volley=$((volley + 1))
    # a click launches the ball when it rests on the racket, and fires once it is in play
    for k in 1 2 3 4 5 6; do
        xdotool mousemove "$(screen_x $((20 + (volley * 97 + k * 151) % 540)))" "$(screen_y 300)"
        xdotool click 1
        sleep 0.15
    done
    import -window root "$SHOTS/firing$volley.png"
    [ "$(greys "firing$volley")" -gt 0 ] && seen_firing=$((seen_firing + 1))
    sleep 1.2  # a shot leaves the top, or strikes a brick, in about half a second
    shot "after$volley"
    left=$(greys "after$volley")
    [ "$left" = 0 ] || fail "volley $volley: $left pixels of the shots' grey stay on the playfield (after$volley.png)"
done
[ "$seen_firing" -ge $((volley / 2)) ] || fail "shots seen in flight in only $seen_firing of $volley volleys"
xdotool key Escape
wait_program_end
echo "the gun: $volley volleys in ${PLAY_SECONDS} s, shots seen in flight in $seen_firing, nothing left behind: ok"
