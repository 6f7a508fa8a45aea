# SPDX-License-Identifier: GPL-3.0-or-later
# Under Wayland, in a weston compositor of the test's own on its X screen (weston's output is
# one X window there: screenshots of the screen show what weston shows, and xdotool's keys go
# to weston, which passes them on to its own clients): the brick-breaker's title screen full
# screen, F11 to a window and F11 back, each drawn whole, natively and through weston's XWayland,
# and started in a window (--fenetre) too. "Drawn whole" is measured against the same screen
# under plain X: as many pixels of the heading's gold and of the notice's cream, the heading at
# the same place in full screen; the screen's corner black in full screen, weston's own
# background in a window.
. "$(dirname "$0")/lib.sh"
BUILD="$1"
PROGRAM="$BUILD/apps/quarzelle-silent/quarzelle-silent"
GOLD=FFD640 CREAM=ECE4C8

command -v weston >/dev/null || { echo "SKIP: weston is not installed"; exit 0; }
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || true)
found=""
for p in "$plugins" /usr/lib/*/qt6/plugins /usr/lib/qt6/plugins; do
    [ -n "$p" ] && [ -e "$p/platforms/libqwayland-generic.so" ] && found=yes
done
[ -n "$found" ] || { echo "SKIP: Qt's Wayland plugin (qt6-wayland) is not installed"; exit 0; }

# count NAME RRGGBB: how many pixels of screenshot NAME have exactly that colour
count() {
    convert "$SHOTS/$1.png" -fill black +opaque "#$2" -fill white -opaque "#$2" \
        -format '%[fx:round(mean*w*h)]' info:
}
# heading NAME: the box around the heading's gold pixels, as WxH+X+Y
heading() { convert "$SHOTS/$1.png" -fill black +opaque "#$GOLD" -format '%@' info: 2>/dev/null; }
no_kept_mode() { rm -f "$HOME/.config/quarzelle/quarzelle-silent.conf"; }

# ---- the reference: the title screen full screen under plain X
no_kept_mode
open_title_screen "$PROGRAM"
xdotool mousemove 1915 1075
sleep 1
shot x11_title
GOLD_N=$(count x11_title $GOLD) CREAM_N=$(count x11_title $CREAM) HEADING=$(heading x11_title)
[ "$GOLD_N" -gt 1000 ] && [ "$CREAM_N" -gt 10000 ] ||
    fail "x11_title: the title screen under X shows $GOLD_N gold and $CREAM_N cream pixels"
echo "under X: $GOLD_N gold and $CREAM_N cream pixels, heading $HEADING"
kill "$E2E_PID"
wait "$E2E_PID" 2>/dev/null || true
E2E_PID=""

# ---- weston
WESTON=""
stop_weston() {
    [ -n "$WESTON" ] || return 0
    kill "$WESTON" 2>/dev/null || true
    wait "$WESTON" 2>/dev/null || true
    WESTON=""
}
trap 'status=$?; [ -n "$E2E_PID" ] && kill "$E2E_PID" 2>/dev/null; stop_weston; (exit $status); cleanup' EXIT

# start_weston [--xwayland]: weston on the test's screen, its socket in WAYLAND_SOCKET; with
# XWayland, its X display in XWAYLAND.
WAYLAND_SOCKET=quarzelle-e2e
start_weston() {
    weston --backend=x11-backend.so --width=1920 --height=1080 --socket="$WAYLAND_SOCKET" \
        --idle-time=0 "$@" >"$E2E_TMP/weston.log" 2>&1 &
    WESTON=$!
    XWAYLAND=""
    for _ in $(seq 1 150); do
        if [ -S "$XDG_RUNTIME_DIR/$WAYLAND_SOCKET" ]; then
            [ "$#" -eq 0 ] && return 0
            XWAYLAND=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$E2E_TMP/weston.log")
            [ -n "$XWAYLAND" ] && return 0
        fi
        kill -0 "$WESTON" 2>/dev/null || break
        sleep 0.2
    done
    cat "$E2E_TMP/weston.log" >&2
    fail "weston $* did not start"
}

# launch HOW [ARGUMENTS]: the brick-breaker on weston, natively (HOW wayland) or through
# XWayland (HOW xwayland).
launch() {
    how=$1
    shift
    if [ "$how" = wayland ]; then
        QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$WAYLAND_SOCKET" "$PROGRAM" "$@" >"$E2E_TMP/program.log" 2>&1 &
    else
        QT_QPA_PLATFORM=xcb DISPLAY="$XWAYLAND" "$PROGRAM" "$@" >"$E2E_TMP/program.log" 2>&1 &
    fi
    E2E_PID=$!
}

# x_window_is SIZE: through XWayland, the title screen's X window has that size.
x_window_is() {
    [ "$HOW" = xwayland ] || return 0
    id=$(DISPLAY="$XWAYLAND" xdotool search --onlyvisible --name '^Quarzelle$' 2>/dev/null | tail -1 || true)
    [ -n "$id" ] && [ "$(DISPLAY="$XWAYLAND" xwininfo -id "$id" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')" = "$1" ]
}

# expect_title NAME MODE: weston's screen comes to show the title screen whole, full screen or in
# a window (MODE full or window), within a minute; the last screenshot is kept as NAME.png.
expect_title() {
    for _ in $(seq 1 60); do
        shot "$1"
        gold=$(count "$1" $GOLD) cream=$(count "$1" $CREAM) corner=$(pixel "$1" 5 1075) at=$(heading "$1")
        if [ "$gold" = "$GOLD_N" ] && [ "$cream" = "$CREAM_N" ]; then
            if [ "$2" = full ]; then
                [ "$corner" = 000000 ] && [ "$at" = "$HEADING" ] && x_window_is 1920x1080 && break
            else
                [ "$corner" != 000000 ] && [ "${at%%+*}" = "${HEADING%%+*}" ] && x_window_is 1280x800 && break
            fi
        fi
        sleep 0.5
    done
    [ "$gold" = "$GOLD_N" ] && [ "$cream" = "$CREAM_N" ] ||
        fail "$1: not drawn whole: $gold gold pixels of $GOLD_N, $cream cream of $CREAM_N"
    if [ "$2" = full ]; then
        [ "$corner" = 000000 ] && [ "$at" = "$HEADING" ] ||
            fail "$1: not full screen: corner $corner, heading at $at (under X $HEADING)"
        x_window_is 1920x1080 || fail "$1: through XWayland the window is not 1920x1080"
    else
        [ "$corner" != 000000 ] && [ "${at%%+*}" = "${HEADING%%+*}" ] ||
            fail "$1: not a window: corner $corner, heading at $at (under X $HEADING)"
        x_window_is 1280x800 || fail "$1: through XWayland the window is not 1280x800"
    fi
    echo "$1: drawn whole, $2 (heading at $at)"
}

f11() {
    xdotool key F11
    sleep 0.5
}

# road HOW: full screen, F11 to a window, F11 back; then started in a window, F11 to full screen.
road() {
    HOW=$1
    no_kept_mode
    launch "$HOW"
    expect_title "${HOW}_full" full
    f11
    expect_title "${HOW}_window" window
    f11
    expect_title "${HOW}_full_again" full
    kill "$E2E_PID"
    wait "$E2E_PID" 2>/dev/null || true
    launch "$HOW" --fenetre
    expect_title "${HOW}_fenetre" window
    f11
    expect_title "${HOW}_fenetre_full" full
    kill "$E2E_PID"
    wait "$E2E_PID" 2>/dev/null || true
    E2E_PID=""
}

xdotool mousemove 1915 1075  # the compositor's pointer stays off the title screen
start_weston
road wayland
stop_weston

if command -v Xwayland >/dev/null; then
    start_weston --xwayland
    road xwayland
    stop_weston
else
    echo "SKIP: Xwayland is not installed: the run through XWayland is left out"
fi
echo "wayland: ok"
