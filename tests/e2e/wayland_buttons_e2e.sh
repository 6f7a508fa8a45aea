# SPDX-License-Identifier: GPL-3.0-or-later
# Under Wayland (a weston of the test's own, see weston.sh), the windows that have no maximise
# box: the small games, and the editor and the brick-breaker in a window. Natively Qt draws
# their title bar itself, maximise button included; a click on that button and a drag of the
# window's corner leave the window as it is and the program running, the window telling the
# compositor that its smallest and largest sizes are the same. Through XWayland weston draws the
# frame, with no maximise button: a double click on its title (weston's way to maximise)
# leaves the program running.
. "$(dirname "$0")/lib.sh"
BUILD="$1"
. "$E2E_HERE/weston.sh"

# window_box BEFORE AFTER [BOTTOM]: where the screenshots differ below weston's panel (and above
# row BOTTOM), as BX BY BW BH: the window that came up in between, with its title bar and frame.
window_box() {
    box=$(convert "$SHOTS/$1.png" "$SHOTS/$2.png" -compose difference -composite -colorspace gray \
        -threshold 3% -fill black -draw "rectangle 0,0 1919,31" -draw "rectangle 0,${3:-1080},1919,1079" \
        -format '%@' info:)
    BW=${box%%x*} rest=${box#*x}
    BH=${rest%%+*} rest=${rest#*+}
    BX=${rest%%+*} BY=${rest#*+}
}

# same_window NAME WHAT: the window still runs and shows as it did (screenshot NAME).
same_window() {
    was="${BW}x$BH+$BX+$BY"
    xdotool mousemove 1915 1075  # where the pointer was before the window came
    sleep 1
    program_ended && fail "$NAME: $2 ended the program"
    shot "$1"
    window_box "${NAME}_before" "$1"
    [ "${BW}x$BH+$BX+$BY" = "$was" ] || fail "$NAME: after $2 the window is at ${BW}x$BH+$BX+$BY, not $was"
    echo "$NAME: $2, the window kept as it was ($was)"
}

# shows HOW NAME PROGRAM [ARGUMENTS]: starts the program on weston and waits until its window
# has come up and settled; sets NAME and its window's box.
shows() {
    HOW=$1 NAME="$1_$2"
    shift 2
    shot "${NAME}_before"
    mark=$(log_lines)
    launch "$HOW" "$@"
    if [ "$HOW" = wayland ]; then
        poll 30 logged_since "$mark" 'xdg_toplevel@[0-9]+\.set_title\(' || fail "$NAME: no window"
    else
        poll 30 env DISPLAY="$XWAYLAND" xdotool search --onlyvisible --pid "$E2E_PID" ||
            fail "$NAME: no window"
    fi
    sleep 2
    shot "${NAME}_shown"
    window_box "${NAME}_before" "${NAME}_shown"
    [ "$BW" -gt 200 ] && [ "$BH" -gt 100 ] || fail "$NAME: no window seen (${BW}x$BH)"
    echo "$NAME: its window at ${BW}x$BH+$BX+$BY"
}

# desktop_drawn: weston has drawn its background (a new window is found against it).
desktop_drawn() {
    shot desktop
    [ "$(pixel desktop 960 540)" != 000000 ]
}

ends() {
    kill "$E2E_PID"
    wait "$E2E_PID" 2>/dev/null || true
    E2E_PID=""
    sleep 1  # weston's closing animation
}

# native NAME PROGRAM [ARGUMENTS]: Qt's title bar: the maximise button (second from the right,
# 18 pixels wide, in the 30 pixels of the bar) clicked, then the bottom right corner dragged
# outwards; the window keeps its fixed size and tells the compositor so.
native() {
    shows wayland "$@"
    mark=$(log_lines)
    xdotool mousemove $((BX + BW - 40)) $((BY + 15))
    sleep 0.3
    xdotool click 1
    same_window "${NAME}_maximise" "the maximise button"
    logged_since "$mark" 'set_maximized\(' >/dev/null || fail "$NAME: the click did not reach the maximise button"
    mark=$(log_lines)
    xdotool mousemove $((BX + BW - 2)) $((BY + BH - 2))
    sleep 0.3
    xdotool mousedown 1
    for step in 1 2 3 4; do
        xdotool mousemove $((BX + BW - 2 + 50 * step)) $((BY + BH - 2 + 40 * step))
        sleep 0.2
    done
    xdotool mouseup 1
    same_window "${NAME}_resize" "a drag of the corner"
    logged_since "$mark" 'xdg_toplevel@[0-9]+\.resize\(' >/dev/null || fail "$NAME: the drag did not start a resize"
    min=$(grep -E 'set_min_size\(' "$WLOG" | tail -1 | sed 's/.*set_min_size//')
    max=$(grep -E 'set_max_size\(' "$WLOG" | tail -1 | sed 's/.*set_max_size//')
    [ -n "$min" ] && [ "$min" = "$max" ] || fail "$NAME: the window's sizes run from $min to $max"
    echo "$NAME: the compositor is told the window's only size, $min"
    ends
}

# sign_in_box: natively, the sign-in box over the full-screen game, as tall as its text but not as
# wide: its maximise button clicked, the box stays as it is and the game goes on. (The banner
# that glides along the title screen's bottom is left out of the search for the box.)
sign_in_box() {
    HOW=wayland NAME=wayland_sign_in
    mark=$(log_lines)
    launch wayland "$BUILD/apps/quarzelle-silent/quarzelle-silent"
    poll 30 logged_since "$mark" 'set_title\("Quarzelle"\)' || fail "$NAME: no title screen"
    sleep 3
    shot "${NAME}_before"
    mark=$(log_lines)
    xdotool mousemove 960 540 click 1
    xdotool mousemove 1915 1075
    poll 30 logged_since "$mark" 'set_title\("Quarzelle - Contact"\)' || fail "$NAME: no sign-in box"
    sleep 2
    shot "${NAME}_shown"
    window_box "${NAME}_before" "${NAME}_shown" 900
    was="${BW}x$BH+$BX+$BY"
    echo "$NAME: the box at $was"
    mark=$(log_lines)
    xdotool mousemove $((BX + BW - 40)) $((BY + 15))
    sleep 0.3
    xdotool click 1
    xdotool mousemove 1915 1075
    sleep 1
    program_ended && fail "$NAME: the box's maximise button ended the game"
    logged_since "$mark" 'set_maximized\(' >/dev/null || fail "$NAME: the click did not reach the box's maximise button"
    shot "${NAME}_maximise"
    window_box "${NAME}_before" "${NAME}_maximise" 900
    [ "${BW}x$BH+$BX+$BY" = "$was" ] || fail "$NAME: after its maximise button the box is at ${BW}x$BH+$BX+$BY, not $was"
    echo "$NAME: the box's maximise button, the box kept as it was and the game goes on"
    ends
}

# through_xwayland NAME PROGRAM [ARGUMENTS]: weston's frame: a double click on its title, just
# above the program's own X window, which weston maximises whatever the window says (its frame
# grows, the program's fixed area stays in its corner): the program goes on.
through_xwayland() {
    shows xwayland "$@"
    id=$(DISPLAY="$XWAYLAND" xdotool search --onlyvisible --pid "$E2E_PID" | tail -1)
    eval "$(DISPLAY="$XWAYLAND" xwininfo -id "$id" | awk '/Absolute upper-left X/ { print "XX=" $4 }
        /Absolute upper-left Y/ { print "XY=" $4 } /Width:/ { print "XW=" $2 }')"
    xdotool mousemove $((XX + XW / 2)) $((XY - 14))
    sleep 0.3
    xdotool click --repeat 2 --delay 80 1
    xdotool mousemove 1915 1075
    sleep 1
    program_ended && fail "$NAME: a double click on the title ended the program"
    shot "${NAME}_double_click"
    echo "$NAME: a double click on the title, the program goes on"
    ends
}

xdotool mousemove 1915 1075
start_weston
poll 30 desktop_drawn || fail "weston drew no desktop"
native tiraquille "$BUILD/apps/tiraquille/tiraquille"
native bastornade "$BUILD/apps/bastornade/bastornade"
native editor "$BUILD/apps/quarzelle-editor/quarzelle-editor" --fenetre
native game "$BUILD/apps/quarzelle-silent/quarzelle-silent" --fenetre
sign_in_box
stop_weston

if command -v Xwayland >/dev/null; then
    start_weston --xwayland
    poll 30 desktop_drawn || fail "weston drew no desktop"
    through_xwayland tiraquille "$BUILD/apps/tiraquille/tiraquille"
    through_xwayland bastornade "$BUILD/apps/bastornade/bastornade"
    through_xwayland editor "$BUILD/apps/quarzelle-editor/quarzelle-editor" --fenetre
    stop_weston
else
    echo "SKIP: Xwayland is not installed: the run through XWayland is left out"
fi
echo "wayland buttons: ok"
