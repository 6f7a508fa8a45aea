# SPDX-License-Identifier: GPL-3.0-or-later
# Shared pieces of the end-to-end scripts: a private X screen and home, starting a program,
# finding its windows, screenshots and pixels. Sourced by the *_e2e.sh scripts.
set -eu
# this folder: the sourcing script's own, unless the script says where it sourced this from
E2E_HERE=${E2E_HERE:-$(cd "$(dirname "$0")" && pwd)}

E2E_TMP=$(mktemp -d)
export HOME="$E2E_TMP/home" XDG_DATA_HOME="$E2E_TMP/data" XDG_RUNTIME_DIR="$E2E_TMP/run"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
E2E_PID=""
E2E_XVFB=""
SHOTS="${E2E_SHOTS:-$E2E_TMP}"

# A screen of our own, 1920 x 1080 unless a size is given (as the argument, or in E2E_SCREEN):
# the server picks a free display number itself, and stays up between the programs a script
# starts one after another (no reset).
start_screen() {
    : >"$E2E_TMP/display"
    Xvfb -displayfd 3 -screen 0 "${1:-${E2E_SCREEN:-1920x1080}}x24" -nolisten tcp -noreset 3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_XVFB=$!
    for _ in $(seq 1 100); do
        [ -s "$E2E_TMP/display" ] && break
        sleep 0.1
    done
    [ -s "$E2E_TMP/display" ] || { echo "FAIL: Xvfb did not start" >&2; cat "$E2E_TMP/xvfb.log" >&2; exit 1; }
    export DISPLAY=":$(head -n 1 "$E2E_TMP/display")"
}

# On success the temporary folder goes; after a failure it stays, with the screenshots.
cleanup() {
    status=$?
    [ -n "$E2E_PID" ] && kill "$E2E_PID" 2>/dev/null
    if [ -n "$E2E_XVFB" ]; then
        kill "$E2E_XVFB" 2>/dev/null || true
        wait "$E2E_XVFB" 2>/dev/null || true
    fi
    [ "$status" -eq 0 ] && rm -rf "$E2E_TMP"
    return 0
}
trap cleanup EXIT
start_screen

fail() {
    echo "FAIL: $*" >&2
    if [ -s "$E2E_TMP/program.log" ]; then
        echo "--- the program printed:" >&2
        tail -n 20 "$E2E_TMP/program.log" >&2
    fi
    [ -n "$E2E_PID" ] && kill "$E2E_PID" 2>/dev/null
    echo "screenshots kept in $SHOTS" >&2
    exit 1
}

# start_program PATH [ARGUMENTS]: runs it in the background.
start_program() {
    [ -x "$1" ] || fail "no program at $1"
    "$@" >"$E2E_TMP/program.log" 2>&1 &
    E2E_PID=$!
}

# wait_window NAME: prints the id of a visible window whose title is NAME (waits up to 60 s).
wait_window() {
    for _ in $(seq 1 300); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.2
    done
    fail "no window named '$1' appeared"
}

# form_ids PATTERN: the visible windows of the brick-breaker's forms that PATTERN (an extended
# regular expression: "Form2", "Form2|Form3") names. The window manager sees the program's name
# for all of them; each window's role names its form.
form_ids() {
    for id in $(xdotool search --onlyvisible --name '^Quarzelle$' 2>/dev/null); do
        xprop -id "$id" WM_WINDOW_ROLE 2>/dev/null | grep -Eq "= \"($1)\"\$" && echo "$id"
    done
    return 0
}

# form_of ID: the form whose window ID is ("Form8").
form_of() { xprop -id "$1" WM_WINDOW_ROLE 2>/dev/null | sed -n 's/.*= "\(.*\)"$/\1/p'; }

# wait_form PATTERN: prints the id of a visible window of a form PATTERN names (waits up to 60 s).
wait_form() {
    for _ in $(seq 1 300); do
        id=$(form_ids "$1" | tail -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.2
    done
    fail "no window of the form '$1' appeared"
}

# shown_now PATTERN: a window is visible: of a form PATTERN names when it names forms ("Form2",
# "(Form8|Form6)"), else one titled PATTERN ("Quarzelle - Contact").
shown_now() {
    case "$1" in
        *Form[0-9]*) [ -n "$(form_ids "$1")" ] ;;
        *) xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 ;;
    esac
}

# form_gone PATTERN: succeeds when no visible window of such a form is left (waits up to 10 s).
form_gone() {
    for _ in $(seq 1 50); do
        [ -z "$(form_ids "$1")" ] && return 0
        sleep 0.2
    done
    return 1
}

# click_middle ID: a left click in the middle of window ID.
click_middle() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    sleep 0.2
    xdotool click 1
}

# sign_in NAME: on the title screen (window ID in TITLE), a click opens the sign-in box; the
# name typed there is confirmed with Return.
sign_in() {
    click_middle "$TITLE"
    wait_window "Quarzelle - Contact" >/dev/null
    sleep 0.3
    xdotool type --delay 30 "$1"
    xdotool key Return
}

# reached SCREEN: the road has come to SCREEN and it has settled; a script that looks at each
# screen on the way (tools/measure.sh) defines screen_reached to do so.
reached() {
    if command -v screen_reached >/dev/null 2>&1; then screen_reached "$1"; fi
}

# pass_star_field: once the brick-breaker has started, passes its start-up screen, the star
# field, with a left click (the build without sound passes it by itself). Sets TITLE to the
# title screen's window.
pass_star_field() {
    first=$(wait_form "Form8|Form6")
    if [ "$(form_of "$first")" = "Form8" ]; then
        reached "star field"
        for _ in $(seq 1 10); do  # a busy machine may map the window late: click again
            sleep 0.5
            click_middle "$first"
            for _ in $(seq 1 25); do
                [ -n "$(form_ids Form8)" ] || break 2
                sleep 0.2
            done
        done
    fi
    TITLE=$(wait_form Form6)
    reached "title screen"
}

# open_title_screen PROGRAM [ARGUMENTS]: starts the brick-breaker and passes its star field.
open_title_screen() {
    start_program "$@"
    pass_star_field
}

# answer_oui: on the level choice (window ID in CHOICE), moves with the left button held from
# the white centre band into the blue one: OUI, continue at the best level.
answer_oui() {
    eval "$(xdotool getwindowgeometry --shell "$CHOICE")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    xdotool mousemove $((X + WIDTH / 6)) $((Y + HEIGHT / 2))
    sleep 0.2
    xdotool mousemove $((X + WIDTH / 6 + 4)) $((Y + HEIGHT / 2))
    sleep 0.2
    xdotool mouseup 1
}

# leave_speed_screen: once the speed screen's picture has zoomed in (a click meanwhile would
# wait for the zoom's end), a left click starts the game; sets WIN to the play screen's window.
leave_speed_screen() {
    speed=$(wait_form Form2)
    sleep 2.2  # the zoom: about two seconds
    reached "speed screen"
    for _ in $(seq 1 10); do
        click_middle "$speed"
        for _ in $(seq 1 25); do
            WIN=$(form_ids Form1 | tail -1)
            [ -n "$WIN" ] && return 0
            sleep 0.2
        done
    done
    fail "the speed screen did not lead to the play screen"
}

# open_play_screen PROGRAM [ARGUMENTS]: starts the brick-breaker and goes the player's road to
# the play screen: the star field, the title screen and its sign-in (as PLAYER when set, else
# as a new player each time, who has no level to continue at; a returning PLAYER answers OUI),
# the speed screen. Sets WIN to the play screen's window.
E2E_PLAYERS=0
open_play_screen() {
    open_title_screen "$@"
    E2E_PLAYERS=$((E2E_PLAYERS + 1))
    reach_play_screen "${PLAYER:-joueur$E2E_PLAYERS}"
}

# reach_play_screen NAME: from the title screen, signs in as NAME, answers OUI when the level
# choice asks whether to continue, and leaves the speed screen. Sets WIN.
reach_play_screen() {
    sign_in "$1"
    next=$(wait_form "Form2|Form3")
    if [ "$(form_of "$next")" = "Form3" ]; then
        CHOICE=$next
        sleep 0.3
        reached "level choice"
        answer_oui
    fi
    leave_speed_screen
}

# stick_board WIN: where the stick game's board lies, its window on a 1920 x 1080 screen (whole
# scale 2): WX, WY the window's corner, CANVAS_Y the green ground's top (under the menu bar),
# STICK_Y a row through the sticks
stick_board() {
    window_origin "$1"
    S=2
    CANVAS_Y=$((WY + HEIGHT - 146 * S))
    STICK_Y=$((CANVAS_Y + 60 * S))
}
# stick_x K: the screen column through the middle of stick K (1..33)
stick_x() { k=$(($1 - 1)); echo $((WX + (105 + 210 * (k % 3) + 735 * (k / 3)) / 15 * S + 4 * S)); }

# window_gone NAME: succeeds when no visible window has that title (waits up to 10 s).
window_gone() {
    for _ in $(seq 1 50); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.2
    done
    return 1
}

# window_origin ID: sets WX and WY to the window's inside top-left corner on the screen.
window_origin() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    WX=$X
    WY=$Y
}

# playfield ID: sets S to the whole part of the scale, SN / SD to the scale itself and OX, OY to
# the screen place of the 640 x 400 playfield centred in window ID. The scale is a whole number
# while it fills about three quarters of the height (7 / 10), otherwise the fraction that fits.
playfield() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    S=$((WIDTH / 640))
    [ $((HEIGHT / 400)) -lt "$S" ] && S=$((HEIGHT / 400))
    [ "$S" -ge 1 ] || S=1
    SN=$S SD=1
    if [ $((4000 * S)) -lt $((7 * HEIGHT)) ]; then
        if [ $((WIDTH * 400)) -lt $((HEIGHT * 640)) ]; then SN=$WIDTH SD=640; else SN=$HEIGHT SD=400; fi
    fi
    OX=$((X + (WIDTH - (640 * SN + SD - 1) / SD) / 2))
    OY=$((Y + (HEIGHT - (400 * SN + SD - 1) / SD) / 2))
    echo "playfield at ($OX,$OY), scale $SN/$SD"
}

# screen_x / screen_y: the screen pixel at the middle of playfield pixel x or y
screen_x() { echo $((OX + (2 * $1 + 1) * SN / (2 * SD))); }
screen_y() { echo $((OY + (2 * $1 + 1) * SN / (2 * SD))); }

# write_wall FILE COLOUR: a level file whose brick i (row = its row) has the colour the awk
# expression COLOUR gives ("i == 0 ? 255 : 0"), no bonus level.
write_wall() {
    awk 'BEGIN { for (i = 0; i < 304; i++) {
            row = int(i / 19)
            printf "%d\r\n%d\r\n%d\r\n", 255 * row, 100 + 495 * (i % 19), ('"$2"') }
        printf "0\r\n" }' >"$1"
}

# expect_wall SHOT LEVELFILE: every cell of the level shows its colour in the screenshot, or
# black when it is empty.
expect_wall() {
    expected=""
    format=""
    cells=$(awk '{ sub(/\r$/, ""); v[NR] = $0 }
        END { for (i = 0; i < 304; i++) {
            top = v[3 * i + 1]; left = v[3 * i + 2]; c = v[3 * i + 3]
            printf "%d %d %d %02x%02x%02x\n", i, int(left / 15) + 16, int(top / 15) + 8,
                c % 256, int(c / 256) % 256, int(c / 65536) % 256 } }' "$2")
    bricks=0
    while read -r i px py colour; do
        format="$format%[hex:p{$(screen_x "$px"),$(screen_y "$py")}] "
        expected="$expected$colour "
        [ "$colour" != 000000 ] && bricks=$((bricks + 1))
    done <<CELLS
$cells
CELLS
    seen=$(convert "$SHOTS/$1.png" -format "$format" info: | tr 'A-F' 'a-f' | \
        awk '{ for (k = 1; k <= NF; k++) printf "%s ", substr($k, 1, 6) }')
    [ "$seen" = "$expected" ] || fail "the wall of $2 is not drawn as its file says:
 expected $expected
 saw      $seen"
    echo "$(basename "$2"): $bricks bricks in place"
}

# after_f11 SHOT WIDTH HEIGHT: F11 switches the brick-breaker between full screen and a window;
# the window it then shows is checked as expect_mode does. Sets WIN.
after_f11() {
    xdotool key F11
    sleep 1
    WIN=$(wait_form Form1)
    expect_mode "$@"
}

# expect_mode SHOT WIDTH HEIGHT: brick-breaker window WIN has that size and shows the wall of
# LEVEL, and the screenshot shows the screen's background (colour ROOT, see paint_root) just
# outside the window and something else just inside.
expect_mode() {
    playfield "$WIN"
    [ "$WIDTH" = "$2" ] && [ "$HEIGHT" = "$3" ] || fail "$1: the window is ${WIDTH}x$HEIGHT, not $2x$3"
    xdotool mousemove "$(screen_x 300)" "$(screen_y 300)"
    sleep 0.5
    shot "$1"
    expect_wall "$1" "$LEVEL"
    right=$((X + WIDTH)) bottom=$((Y + HEIGHT)) midx=$((X + WIDTH / 2)) midy=$((Y + HEIGHT / 2))
    for inside in "$X $midy" "$((right - 1)) $midy" "$midx $Y" "$midx $((bottom - 1))"; do
        # shellcheck disable=SC2086
        [ "$(pixel "$1" $inside)" != "$ROOT" ] || fail "$1: the window does not reach ($inside)"
    done
    if [ "$X" != 0 ] || [ "$Y" != 0 ]; then  # not full screen
        for outside in "$((X - 1)) $midy" "$right $midy" "$midx $((Y - 1))" "$midx $bottom"; do
            # shellcheck disable=SC2086
            expect_pixel "$1" $outside "$ROOT" "$1: the screen's background just outside the window"
        done
    fi
    echo "$1: ${WIDTH}x$HEIGHT at ($X,$Y), scale $SN/$SD"
}

# shot NAME: a screenshot of the whole screen, saved as NAME.png.
shot() {
    sleep 0.3
    import -window root "$SHOTS/$1.png"
}

# pixel NAME X Y: the colour of a screenshot pixel as rrggbb.
pixel() {
    convert "$SHOTS/$1.png" -format "%[hex:p{$2,$3}]" info: | cut -c1-6 | tr 'A-F' 'a-f'
}

# expect_pixel NAME X Y RRGGBB WHAT
expect_pixel() {
    got=$(pixel "$1" "$2" "$3")
    [ "$got" = "$4" ] || fail "$5: pixel ($2,$3) of $1 is $got, expected $4"
}

# reachable PROGRAM: prints the path of a copy of the built PROGRAM (with the sound module
# that sits beside the game), in a folder of $E2E_TMP that every user may enter. A case run as
# another user starts that copy: the build may lie in a folder only its owner may enter (a
# clone in a private folder). Prints nothing when that user still cannot reach the copy (a
# temporary folder inside a private one): such a case is then skipped, saying why.
reachable() {
    mkdir -p "$E2E_TMP/reachable"
    chmod 755 "$E2E_TMP" "$E2E_TMP/reachable"
    copy="$E2E_TMP/reachable/$(basename "$1")"
    cp "$1" "$copy"
    for module in "$(dirname "$1")"/*.so; do
        [ -e "$module" ] && cp "$module" "$E2E_TMP/reachable/"
    done
    chmod -R a+rX "$E2E_TMP/reachable"
    if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null &&
        ! setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$copy"; then
        return 0
    fi
    echo "$copy"
}

# wait_program_end: the program's process ends within 10 s.
wait_program_end() {
    for _ in $(seq 1 50); do
        kill -0 "$E2E_PID" 2>/dev/null || { E2E_PID=""; return 0; }
        sleep 0.2
    done
    fail "the program did not end"
}

# paint_root RRGGBB: gives the screen's background that colour, so that a screenshot shows
# where the windows end (there is no desktop under Xvfb).
paint_root() { python3 "$E2E_HERE/xwindows.py" background "$1"; }

# close_window ID: asks the window to close, as a window manager's close button does
# (there is no window manager under Xvfb).
close_window() { python3 "$E2E_HERE/xwindows.py" close "$1"; }

# sound_server: a sound server of our own (a null sink) when pulseaudio is there; SOUND_SERVER
# then holds its address for PULSE_SERVER, else it is empty.
sound_server() {
    SOUND_SERVER=""
    command -v pulseaudio >/dev/null || return 0
    pulse="$E2E_TMP/pulse"
    mkdir -p "$pulse/home" "$pulse/run"
    chmod 700 "$pulse/run"
    HOME="$pulse/home" XDG_RUNTIME_DIR="$pulse/run" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
        --disable-shm=yes --load=module-null-sink \
        --load="module-native-protocol-unix auth-anonymous=1 socket=$pulse/socket" >"$pulse/log" 2>&1 &
    PULSE_PID=$!
    for _ in $(seq 1 50); do
        [ -S "$pulse/socket" ] && { SOUND_SERVER="unix:$pulse/socket"; return 0; }
        sleep 0.1
    done
}

# The editor's grid, once `playfield` has found its window: form pixels of the middle of cell i,
# the pointer put there, a click on form pixels, and a drag.
cell_x() { echo $(((100 + 495 * ($1 % 19) + 240) / 15)); }
cell_y() { echo $(((255 * ($1 / 19) + 120) / 15)); }
point() { xdotool mousemove "$(screen_x "$1")" "$(screen_y "$2")"; }
point_cell() { point "$(cell_x "$1")" "$(cell_y "$1")"; }
press() { point "$1" "$2"; sleep 0.2; xdotool click 1; sleep 0.5; }
# drag BUTTON FIRST LAST: the button held from cell FIRST to cell LAST of one row, through each.
drag() {
    point_cell "$2"
    sleep 0.2
    xdotool mousedown "$1"
    i=$2
    while [ "$i" -le "$3" ]; do
        point_cell "$i"
        xdotool mousemove_relative -- 2 0
        sleep 0.1
        i=$((i + 1))
    done
    xdotool mouseup "$1"
    sleep 0.3
}
