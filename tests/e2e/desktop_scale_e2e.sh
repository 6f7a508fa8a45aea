# SPDX-License-Identifier: GPL-3.0-or-later
# The five programs on a 1920 x 1080 screen whose desktop asks for larger drawing
# (QT_SCALE_FACTOR 2, then 1.5, as a high-density screen's settings do): every window lies
# wholly on the screen; the brick-breaker's wall shows each brick's colour in its cell, and at
# the whole factor its pixels stay whole (no colour but the wall's own between the bricks); the
# sign-in box lies on the screen. The screenshots are kept for a look.
. "$(dirname "$0")/lib.sh"
BUILD="$1"
LEVEL="$XDG_DATA_HOME/quazel/level0"

# on_screen ID WHAT: the window lies wholly on the 1920 x 1080 screen.
on_screen() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1920 ] && [ $((Y + HEIGHT)) -le 1080 ] ||
        fail "$2: the window ${WIDTH}x$HEIGHT at ($X,$Y) runs off the screen"
    echo "$2: ${WIDTH}x$HEIGHT at ($X,$Y)"
}

# wall_colours_only SHOT: between the wall's first and last brick rows, every screen pixel is
# black or the colour of a brick of LEVEL: no pixel mixes two colours.
wall_colours_only() {
    allowed=$(awk 'NR % 3 == 0 { sub(/\r$/, ""); c = $0 + 0
        printf "%02x%02x%02x\n", c % 256, int(c / 256) % 256, int(c / 65536) % 256 }' "$LEVEL" | sort -u)
    top=$(screen_y 17) bottom=$(screen_y 66) left=$(screen_x 10) right=$(screen_x 629)
    seen=$(convert "$SHOTS/$1.png" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
        -unique-colors txt:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f' | sort -u)
    extra=$(echo "$seen" | grep -vxF "$allowed" || true)
    [ -z "$extra" ] || fail "$1: the wall shows mixed colours: $(echo "$extra" | head -n 5 | tr '\n' ' ')"
    echo "$1: the wall's pixels are whole"
}

# breaker FACTOR SN SD: the brick-breaker's play screen at that desktop factor, drawn at SN/SD
# screen pixels a playfield pixel.
breaker() {
    open_title_screen "$BUILD/apps/quarzelle-silent/quarzelle-silent"
    reach_play_screen "joueur$1"
    on_screen "$WIN" "play screen at $1"
    SN=$2 SD=$3
    OX=$(((1920 - (640 * SN + SD - 1) / SD) / 2)) OY=$(((1080 - (400 * SN + SD - 1) / SD) / 2))
    xdotool mousemove "$(screen_x 300)" "$(screen_y 300)"
    sleep 0.5
    shot "play_$1"
    expect_wall "play_$1" "$LEVEL"
    [ "$SD" = 1 ] && wall_colours_only "play_$1"
    xdotool key Escape
    wait_program_end
}

# sign_in_box FACTOR: the sign-in box, opened from the title screen, lies on the screen.
sign_in_box() {
    open_title_screen "$BUILD/apps/quarzelle-silent/quarzelle-silent"
    click_middle "$TITLE"
    box=$(wait_window "Quarzelle - Contact")
    sleep 0.5
    on_screen "$box" "sign-in box at $1"
    shot "sign_in_$1"
    xdotool key Escape
    sleep 0.5
    xdotool key Escape
    wait_program_end
}

# windows FACTOR: the editor, the fight game and the stick game open wholly on the screen.
windows() {
    for program in quarzelle-editor:"éditeur Quarzelle 1.024" bastornade:BASTORNADE tiraquille:"Tiraquille."; do
        start_program "$BUILD/apps/${program%%:*}/${program%%:*}"
        win=$(wait_window "${program#*:}")
        sleep 1
        on_screen "$win" "${program%%:*} at $1"
        shot "${program%%:*}_$1"
        kill "$E2E_PID"
        wait "$E2E_PID" 2>/dev/null || true
        E2E_PID=""
    done
}

for factor in 2:2:1 1.5:1080:400; do
    f=${factor%%:*} rest=${factor#*:}
    export QT_SCALE_FACTOR="$f"
    breaker "$f" "${rest%%:*}" "${rest#*:}"
    sign_in_box "$f"
    windows "$f"
done
echo "desktop scales: ok"
