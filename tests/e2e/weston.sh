# SPDX-License-Identifier: GPL-3.0-or-later
# A weston compositor of the test's own on its X screen, for the Wayland scripts (sourced after
# lib.sh). Weston's output is one X window there: screenshots of the screen show what weston
# shows, and xdotool's pointer and keys go to weston, which passes them on to its own clients.
# A script without weston or Qt's Wayland plugin is skipped.
command -v weston >/dev/null || { echo "SKIP: weston is not installed"; exit 0; }
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || true)
found=""
for p in "$plugins" /usr/lib/*/qt6/plugins /usr/lib/qt6/plugins; do
    [ -n "$p" ] && [ -e "$p/platforms/libqwayland-generic.so" ] && found=yes
done
[ -n "$found" ] || { echo "SKIP: Qt's Wayland plugin (qt6-wayland) is not installed"; exit 0; }

WESTON=""
stop_weston() {
    [ -n "$WESTON" ] || return 0
    kill "$WESTON" 2>/dev/null || true
    wait "$WESTON" 2>/dev/null || true
    WESTON=""
}
trap 'status=$?; [ -n "$E2E_PID" ] && kill "$E2E_PID" 2>/dev/null; stop_weston; (exit $status); cleanup' EXIT

# start_weston [--xwayland]: weston on the test's screen, its socket in WAYLAND_SOCKET; with
# XWayland, its X display in XWAYLAND. Weston's log (WLOG) records the protocol both ways: what
# the compositor did with the program's windows is read there.
WAYLAND_SOCKET=quarzelle-e2e
WLOG="$E2E_TMP/weston.log"
start_weston() {
    weston --backend=x11-backend.so --width=1920 --height=1080 --socket="$WAYLAND_SOCKET" \
        --idle-time=0 --logger-scopes=log,proto "$@" >"$WLOG" 2>&1 &
    WESTON=$!
    XWAYLAND=""
    for _ in $(seq 1 150); do
        if [ -S "$XDG_RUNTIME_DIR/$WAYLAND_SOCKET" ]; then
            [ "$#" -eq 0 ] && return 0
            XWAYLAND=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$WLOG")
            [ -n "$XWAYLAND" ] && return 0
        fi
        kill -0 "$WESTON" 2>/dev/null || break
        sleep 0.2
    done
    tail -n 20 "$WLOG" >&2
    fail "weston $* did not start"
}

# launch HOW PROGRAM [ARGUMENTS]: the program on weston, natively (HOW wayland) or through
# XWayland (HOW xwayland).
launch() {
    how=$1
    shift
    if [ "$how" = wayland ]; then
        QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$WAYLAND_SOCKET" "$@" >"$E2E_TMP/program.log" 2>&1 &
    else
        QT_QPA_PLATFORM=xcb DISPLAY="$XWAYLAND" "$@" >"$E2E_TMP/program.log" 2>&1 &
    fi
    E2E_PID=$!
}

# poll SECONDS COMMAND...: COMMAND succeeds within SECONDS (tried every 0.2 s).
poll() {
    n=$(($1 * 5))
    shift
    for _ in $(seq 1 "$n"); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.2
    done
    return 1
}
log_lines() { wc -l <"$WLOG"; }
# logged_since LINE PATTERN: weston's log holds PATTERN (extended) after line LINE.
logged_since() { tail -n +"$(($1 + 1))" "$WLOG" | grep -E "$2"; }

# program_ended: the program's process is gone.
program_ended() { ! kill -0 "$E2E_PID" 2>/dev/null; }
