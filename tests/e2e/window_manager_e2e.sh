# SPDX-License-Identifier: GPL-3.0-or-later
# Under a real window manager (openbox), as players run the games: the brick-breaker's
# full-screen form covers the screen, its pause box comes on top and takes the keyboard, the
# keyboard comes back to the game after the box, and the pointer is kept to the playfield during
# play and freed by the box; the small games' boxes behave the same, and their windows, which
# offer no maximise, keep their fixed size when asked to grow, to maximise or to go full screen.
. "$(dirname "$0")/lib.sh"
BUILD="$1"
command -v openbox >/dev/null || { echo "openbox is not installed: skipped"; exit 0; }

openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
WM=$!
for _ in $(seq 1 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.2
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || fail "openbox did not start"
stop_wm() {
    kill "$WM" 2>/dev/null || true
    wait "$WM" 2>/dev/null || true
}

# active_is ID WHAT: the window manager's active window is ID.
active_is() {
    for _ in $(seq 1 25); do
        [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$1" ] && return 0
        sleep 0.2
    done
    fail "$2: the active window is $(xdotool getactivewindow getwindowname 2>/dev/null || echo none)"
}

# on_top ID WHAT: ID is the top of the window manager's stacking order.
on_top() {
    top=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*, //; s/.*# //')
    [ "$((top))" = "$1" ] || fail "$2: the top window is $top, not $1"
}

# inside_origin ID: sets WX and WY to the window's inside top-left corner on the screen, as X
# says it (xdotool's answer counts the frame's title bar twice under a window manager).
inside_origin() {
    WX=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { print $4 }')
    WY=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ { print $4 }')
}

# pointer_after_move X Y: moves the pointer to (X, Y) and prints where it ends up as "X Y".
pointer_after_move() {
    xdotool mousemove "$1" "$2"
    sleep 0.4
    eval "$(xdotool getmouselocation --shell)"
    echo "$X $Y"
}

# ---- the brick-breaker
open_play_screen "$BUILD/apps/quarzelle/quarzelle"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$WIN")"
[ "$X,$Y,$WIDTH,$HEIGHT" = "0,0,1920,1080" ] || fail "the play screen is ${WIDTH}x$HEIGHT at ($X,$Y), not the whole screen"
active_is "$WIN" "the play screen"
playfield "$WIN"
xdotool mousemove "$(screen_x 300)" "$(screen_y 300)"
sleep 0.5
shot wm_play
expect_pixel wm_play "$(screen_x 2)" "$(screen_y 200)" ffc080 "left wall under openbox"

# At rest the pointer is free; once the ball flies it stays on the playfield.
[ "$(pointer_after_move 5 5)" = "5 5" ] || fail "the pointer is held before the launch"
xdotool mousemove "$(screen_x 300)" "$(screen_y 300)" click 1
sleep 0.5
set -- $(pointer_after_move 5 5)
[ "$1" -ge "$OX" ] && [ "$2" -ge "$OY" ] || fail "the pointer left the playfield during play: ($1,$2)"
echo "pointer kept at ($1,$2) during play"

# The pause box: on top, active, the pointer free; Enter closes it and the game has the keyboard.
xdotool key p
BOX=$(wait_window "Quarzelle - Contact")
active_is "$BOX" "the pause box"
on_top "$BOX" "the pause box"
[ "$(pointer_after_move 5 5)" = "5 5" ] || fail "the pointer is held while the box is open"
shot wm_pause
xdotool key Return
window_gone "Quarzelle - Contact" || fail "the pause box did not close on Enter"
active_is "$WIN" "the play screen after the box"
xdotool key Escape
wait_program_end
echo "brick-breaker under openbox: ok"

# ---- the editor: Alt+F4 asks "Certain de vouloir quitter ?" as Quitter does; Non keeps it
start_program "$BUILD/apps/quarzelle-editor/quarzelle-editor"
WIN=$(wait_window "éditeur Quarzelle 1.024")
sleep 1
active_is "$WIN" "the editor"
for answer in n o; do
    xdotool key alt+F4
    BOX=$(wait_window "Quarzelle - Contact")
    active_is "$BOX" "the editor's question"
    shot "wm_editor_close_$answer"
    xdotool key "alt+$answer"
    window_gone "Quarzelle - Contact" || fail "the editor's question did not close"
    if [ "$answer" = n ]; then
        kill -0 "$E2E_PID" 2>/dev/null || fail "Alt+F4 ended the editor after Non"
        active_is "$WIN" "the editor after Non"
    fi
done
wait_program_end
echo "editor under openbox: ok"

# ---- the small games: the help box, then a window that keeps its size
small_game() {  # NAME PROGRAM TITLE
    start_program "$2"
    win=$(wait_window "$3")
    sleep 1
    active_is "$win" "$1"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    size="${WIDTH}x$HEIGHT"
    # no maximise offered, and one asked all the same (by a pager, a key of the desktop's), or
    # full screen, leaves the window as it is and the program running
    xprop -id "$win" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_CLOSE ||
        fail "$1: openbox lists no actions for the window"
    xprop -id "$win" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE && fail "$1: openbox offers to maximise the window"
    xdotool windowsize "$win" $((WIDTH + 200)) $((HEIGHT + 150))
    python3 "$E2E_HERE/xwindows.py" maximise "$win"
    python3 "$E2E_HERE/xwindows.py" fullscreen "$win"
    sleep 0.5
    kill -0 "$E2E_PID" 2>/dev/null || fail "$1: asked to grow, the program ended"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    [ "${WIDTH}x$HEIGHT" = "$size" ] || fail "$1: the window went from $size to ${WIDTH}x$HEIGHT"
    shot "wm_$1"
    echo "$1: $size, kept when asked to grow, to maximise and to go full screen"
}

small_game tiraquille "$BUILD/apps/tiraquille/tiraquille" "Tiraquille."
kill "$E2E_PID"
wait "$E2E_PID" 2>/dev/null || true

small_game bastornade "$BUILD/apps/bastornade/bastornade" "BASTORNADE"
# The "?" button (4200, 1050 twips, 15 x 16 pixels at scale 2) opens two boxes in turn.
inside_origin "$win"
xdotool mousemove $((WX + 2 * 287)) $((WY + 2 * 78)) click 1
box=""
for _ in $(seq 1 25); do
    box=$(xdotool search --onlyvisible --name "^BASTORNADE\$" | grep -vx "$win" | tail -1 || true)
    [ -n "$box" ] && break
    sleep 0.2
done
[ -n "$box" ] || fail "no help box after a click on the \"?\" button"
active_is "$box" "the help box"
on_top "$box" "the help box"
shot wm_help
xdotool key Return
sleep 0.5
xdotool key Return
sleep 0.5
active_is "$win" "the fight after its boxes"
kill "$E2E_PID"
wait "$E2E_PID" 2>/dev/null || true
E2E_PID=""
stop_wm
echo "window manager: ok"
