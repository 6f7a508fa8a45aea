# SPDX-License-Identifier: GPL-3.0-or-later
# The screen keeps up with the wall: in a data directory whose first level is one full row of
# bricks, the launched ball breaks some of them, and in every screenshot each brick of the row
# is shown wholly in its colour or wholly black (where the ball or a falling bonus covers part
# of the row, that part aside), with at least one black after a while.
. "$(dirname "$0")/lib.sh"
BUILD="$1"
ROW=12                      # the row of bricks, counted from the top of the wall
export XDG_DATA_HOME="$E2E_TMP/wall"
mkdir -p "$XDG_DATA_HOME/quazel"
awk -v row=$ROW 'BEGIN { split("255 65280 16711680 65535", colour, " ")
    for (i = 0; i < 304; i++)
        printf "%d\r\n%d\r\n%d\r\n", 255 * int(i / 19), 100 + 495 * (i % 19),
            int(i / 19) == row ? colour[i % 4 + 1] : 0
    printf "0\r\n" }' >"$XDG_DATA_HOME/quazel/level0"

open_play_screen "$BUILD/apps/quarzelle/quarzelle"
sleep 1
playfield "$WIN"
screen_x() { echo $((OX + $1 * S + S / 2)); }
screen_y() { echo $((OY + $1 * S + S / 2)); }

# The row in playfield pixels: cell c spans x from (100 + 495 c) / 15, 17 pixels high.
ROW_X=$((100 / 15))
ROW_Y=$((ROW * 255 / 15))
ROW_W=$((19 * 495 / 15))
ROW_H=$((255 / 15))

# check_row NAME: prints one word per cell (its colour, "black", or "split" when it shows both
# its colour and black outside the ball's and bonuses' boxes) and fails on a split cell.
check_row() {
    convert "$SHOTS/$1.png" -crop "$((ROW_W * S))x$((ROW_H * S))+$((OX + ROW_X * S))+$((OY + ROW_Y * S))" \
        +repage -sample "$((100 / S))%" -depth 8 txt:- |
        awk -F '[ ,:]+' '
        function want(cell,   k) {
            k = cell % 4
            return k == 0 ? "ff0000" : k == 1 ? "00ff00" : k == 2 ? "0000ff" : "ffff00"
        }
        BEGIN {  # the cells, their first and last pixel inside their one-pixel edge
            fx0 = 100000; fx1 = -1
            for (cell = 0; cell < 19; cell++) {
                l[cell] = int((100 + 495 * cell) / 15) - int(100 / 15) + 1
                r[cell] = int((100 + 495 * (cell + 1)) / 15) - int(100 / 15) - 2
                for (x = l[cell] - 1; x <= r[cell] + 1; x++) cellOf[x] = cell
            }
        }
        NR > 1 {
            x = $1; y = $2; c = tolower(substr($0, index($0, "#") + 1, 6)); px[x, y] = c
            if (c != "000000" && c != want(cellOf[x])) { if (x < fx0) fx0 = x; if (x > fx1) fx1 = x }
        }
        END {
            bad = 0
            for (cell = 0; cell < 19; cell++) {
                lit = 0; dark = 0
                for (x = l[cell]; x <= r[cell]; x++) {
                    if (x >= fx0 - 3 && x <= fx1 + 3) continue
                    for (y = 1; y <= 15; y++) {
                        if (px[x, y] == "000000") dark++
                        else if (px[x, y] == want(cell)) lit++
                    }
                }
                word = lit && dark ? "split" : dark ? "black" : lit ? want(cell) : "covered"
                printf "%s ", word
                if (word == "split") bad = 1
            }
            print ""
            exit bad
        }'
}

# The pointer holds the racket's left end; launch the ball from the middle of the playfield.
xdotool mousemove "$(screen_x 284)" "$(screen_y 300)"
sleep 0.5
shot wall_before
check_row wall_before | grep -q black && fail "a brick of the row is missing before the ball flew"
xdotool click 1
# A screenshot a second until six bricks are gone (or 40 s have passed).
broken=0
for n in $(seq 1 40); do
    sleep 1
    shot "wall_$n"
    cells=$(check_row "wall_$n") || fail "screenshot wall_$n shows a brick only partly erased: $cells"
    echo "wall_$n: $cells"
    broken=$(echo "$cells" | tr ' ' '\n' | grep -c black || true)
    [ "$broken" -ge 6 ] && break
    xdotool click 1  # a lost ball is launched again
done
[ "$broken" -gt 0 ] || fail "the ball broke no brick of the row in 40 s"
echo "$broken bricks broken"
xdotool key Escape
wait_program_end
echo "the row of bricks: ok"
