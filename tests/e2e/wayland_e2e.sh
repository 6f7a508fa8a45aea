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

. "$E2E_HERE/weston.sh"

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
# the brick-breaker, natively or through XWayland (see weston.sh)
launch_game() {
    how=$1
    shift
    launch "$how" "$PROGRAM" "$@"
}

# x_window_is SIZE: through XWayland, the title screen's X window has that size.
x_window_is() {
    [ "$HOW" = xwayland ] || return 0
    id=$(DISPLAY="$XWAYLAND"; form_ids Form6 | tail -1)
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
    launch_game "$HOW"
    expect_title "${HOW}_full" full
    f11
    expect_title "${HOW}_window" window
    f11
    expect_title "${HOW}_full_again" full
    kill "$E2E_PID"
    wait "$E2E_PID" 2>/dev/null || true
    launch_game "$HOW" --fenetre
    expect_title "${HOW}_fenetre" window
    f11
    expect_title "${HOW}_fenetre_full" full
    kill "$E2E_PID"
    wait "$E2E_PID" 2>/dev/null || true
    E2E_PID=""
}


# ---- the play screen, full screen (the playfield 1280 x 800 at (320,140)). Weston's X11 output
# hears the X pointer's moves as relative motion: once the compositor holds its pointer, the
# X pointer and weston's part ways, so each road of play runs last in its weston.

# shown_since LINE NAME: a window titled NAME, or of the form NAME ("Form2"), came up (natively:
# since weston's log line LINE, where every form's window bears the program's name: the next
# one titled so).
shown_since() {
    if [ "$HOW" = wayland ]; then
        case "$2" in
            Form[0-9]) title=Quarzelle ;;
            *) title=$2 ;;
        esac
        logged_since "$1" "xdg_toplevel@[0-9]+\.set_title\(\"$title\"\)"
    else
        (DISPLAY="$XWAYLAND"; shown_now "$2")
    fi
}

# box_is_the_games NAME: the box now open is the game's own: natively its toplevel names the
# game's last window as its parent; through XWayland it is transient for the game's X window.
# The compositor places it (weston puts each new window where it likes, parent or not).
box_is_the_games() {
    if [ "$HOW" = wayland ]; then
        verdict=$(awk '
            /xdg_toplevel@[0-9]+\.set_title\("Quarzelle"\)/ { match($0, /xdg_toplevel@[0-9]+/); game = substr($0, RSTART, RLENGTH) }
            /xdg_toplevel@[0-9]+\.set_parent\(/ { match($0, /xdg_toplevel@[0-9]+/); child = substr($0, RSTART, RLENGTH)
                rest = substr($0, RSTART + RLENGTH); match(rest, /xdg_toplevel@[0-9]+/); parent[child] = substr(rest, RSTART, RLENGTH) }
            /xdg_toplevel@[0-9]+\.set_title\("Quarzelle - Contact"\)/ { match($0, /xdg_toplevel@[0-9]+/)
                box = substr($0, RSTART, RLENGTH); last = (parent[box] == game && game != "") ? "yes" : "no: parent " parent[box] ", game " game }
            END { print last }' "$WLOG")
    else
        box=$(DISPLAY="$XWAYLAND" xdotool search --onlyvisible --name '^Quarzelle - Contact$' | tail -1)
        game=$(DISPLAY="$XWAYLAND" xdotool search --onlyvisible --name '^Quarzelle$' | tail -1)
        for_=$(DISPLAY="$XWAYLAND" xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*# //p')
        verdict=no
        [ -n "$game" ] && [ $((for_)) = "$game" ] && verdict=yes
    fi
    [ "$verdict" = yes ] || fail "$1: the box is not the game's own ($verdict)"
    poll 10 box_focused || fail "$1: the box did not get the keyboard"
    shot "$1"
    echo "$1: the box belongs to the game"
}

# box_focused: the keyboard went to the box just opened.
box_focused() {
    if [ "$HOW" = wayland ]; then
        awk '/set_title\("Quarzelle - Contact"\)/ { open = 1; next } open && /wl_keyboard@[0-9]+\.enter\(/ { found = 1 }
            END { exit !found }' "$WLOG"
    else
        [ "$(DISPLAY="$XWAYLAND" xdotool getactivewindow 2>/dev/null)" = "$box" ]
    fi
}

# pointer_word: the last word on a hold of the pointer in weston's log (the hold asked for,
# given, taken away, let go).
pointer_word() {
    grep -E 'zwp_(confined|locked)_pointer_v1@[0-9]+\.(confined|locked|unconfined|unlocked|destroy)\(' "$WLOG" | tail -1
}

# kept_inside: the compositor holds the pointer on the playfield though the X pointer went far
# below and left of it: natively the confinement is active and the last motion the game heard
# since this try lies on the playfield; through XWayland the game's own move back made XWayland
# lock the compositor's pointer, and its last move back since this try lies on the playfield.
# The hold is read as it stands now, not only as begun since this try: a hold begun in an
# earlier try whose own look came too soon stays on, and is not announced again.
kept_inside() {
    held=""
    case "$(pointer_word)" in *.confined\(\)* | *.locked\(\)*) ;; *) return 1 ;; esac
    if [ "$HOW" = wayland ]; then
        held=$(logged_since "$PLAYING" "$GAME_CLIENT ev wl_pointer@[0-9]+\.motion\(" | tail -1 |
            sed 's/.*motion([0-9]*, \([0-9.]*\), \([0-9.]*\)).*/\1 \2/')
    else
        held=$(logged_since "$PLAYING" 'set_cursor_position_hint\(' | tail -1 |
            sed 's/.*hint(\([0-9.]*\), \([0-9.]*\)).*/\1 \2/')
    fi
    echo "$held" | awk '{ exit !($1 >= 320 && $1 < 1600 && $2 >= 140 && $2 < 940 && ($1 < 330 || $2 > 930)) }'
}

# let_go: no hold on the pointer is left: the last word on it in weston's log lets it go.
let_go() {
    last=$(pointer_word)
    case "$last" in *unconfined\(\)* | *unlocked\(\)* | *destroy\(\)*) return 0 ;; esac
    echo "$last"
    return 1
}

# wall NAME: the counts of the top row's red and of the side walls' colour in screenshot NAME.
wall() { echo "$(count "$1" E03030) $(count "$1" FFC080)"; }

# expect_wall_drawn NAME MODE: the play screen comes to show its wall and side walls whole (as
# many pixels as at first, WALL_N), full screen or in a window (MODE full or window).
expect_wall_drawn() {
    for _ in $(seq 1 60); do
        shot "$1"
        seen=$(wall "$1") corner=$(pixel "$1" 5 1075)
        if [ "$seen" = "$WALL_N" ]; then
            [ "$2" = full ] && [ "$corner" = 000000 ] && break
            [ "$2" = window ] && [ "$corner" != 000000 ] && break
        fi
        sleep 0.5
    done
    [ "$seen" = "$WALL_N" ] || fail "$1: the wall is not drawn whole: red and walls $seen, at first $WALL_N"
    [ "$2" = full ] && [ "$corner" != 000000 ] && fail "$1: not full screen (corner $corner)"
    [ "$2" = window ] && [ "$corner" = 000000 ] && fail "$1: not a window (corner $corner)"
    echo "$1: the wall drawn whole, $2"
}

# play_f11: the wall as the play screen first shows it, then F11 to a window and F11 back, the
# wall drawn whole each time.
play_f11() {
    WALL_N=""
    for _ in $(seq 1 60); do
        shot "${HOW}_play"
        now=$(wall "${HOW}_play")
        [ "$now" = "$WALL_N" ] && [ "${now%% *}" -gt 0 ] && break
        WALL_N=$now
        sleep 0.5
    done
    f11
    expect_wall_drawn "${HOW}_play_window" window
    f11
    expect_wall_drawn "${HOW}_play_full" full
}

# play HOW: the road to the play screen; the ball launched, the pointer held on the playfield
# while the X pointer goes far out of it; let go while the pause box is open; Escape leaves.
play() {
    HOW=$1
    no_kept_mode
    launch_game "$HOW"
    expect_title "${HOW}_play_title" full
    mark=$(log_lines)
    xdotool mousemove 960 540 click 1
    poll 30 shown_since "$mark" "Quarzelle - Contact" || fail "${HOW}: no sign-in box"
    box_is_the_games "${HOW}_sign_in"
    xdotool type --delay 30 "${HOW}joueur"  # a new player each time: straight to the speed screen
    xdotool key Return
    poll 30 shown_since "$mark" Form2 || { shot "${HOW}_no_speed_screen"; fail "${HOW}: no speed screen"; }
    mark=$(log_lines)
    # the speed screen's picture zooms in for about two seconds; a click then starts the game
    for _ in $(seq 1 30); do
        sleep 0.5
        xdotool mousemove 960 540 click 1
        poll 1 shown_since "$mark" Form1 && break
    done
    shown_since "$mark" Form1 >/dev/null || fail "${HOW}: the speed screen did not lead to the play screen"
    # natively, F11 to a window and back in play, the wall drawn whole each time (through
    # XWayland the compositor then no longer took the game's moves of the pointer: left out)
    if [ "$HOW" = wayland ]; then play_f11; fi
    GAME_CLIENT=$(grep -E 'set_title\("Quarzelle"\)' "$WLOG" | tail -1 | sed 's/.*\(client 0x[0-9a-f]*\) .*/\1/')
    # a click over the racket launches the ball; the X pointer then goes far out, below and left
    for _ in $(seq 1 10); do
        PLAYING=$(log_lines)
        xdotool mousemove 960 800
        sleep 0.3
        xdotool click 1
        sleep 0.2
        xdotool mousemove 100 1075
        poll 3 kept_inside && break
    done
    kept_inside || fail "${HOW}: the pointer was not kept on the playfield (last seen at ${held:-nowhere}; the last word on a hold of it: $(pointer_word))"
    shot "${HOW}_kept"
    echo "${HOW}_kept: the compositor holds the pointer on the playfield at $held"
    mark=$(log_lines)
    xdotool key p
    poll 30 shown_since "$mark" "Quarzelle - Contact" || fail "${HOW}: no pause box"
    poll 5 let_go || fail "${HOW}: the pointer is still held while the pause box is open"
    box_is_the_games "${HOW}_pause"
    xdotool key Return
    # Escape, once the keyboard is back on the play screen, leaves the game
    for _ in $(seq 1 10); do
        xdotool key Escape
        poll 3 program_ended && break
    done
    wait_program_end
    echo "${HOW}: the pointer let go with the pause box open; Escape left the game"
}

xdotool mousemove 1915 1075  # the compositor's pointer stays off the title screen
start_weston
road wayland
play wayland
stop_weston

if command -v Xwayland >/dev/null; then
    xdotool mousemove 1915 1075
    start_weston --xwayland
    road xwayland
    play xwayland
    stop_weston
else
    echo "SKIP: Xwayland is not installed: the run through XWayland is left out"
fi
echo "wayland: ok"
