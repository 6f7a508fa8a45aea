#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints, for each program, what it costs on a private Xvfb screen (1920 x 1080):
#   start-up   launch to the first full screen, median of RUNS starts (wall clock, and the
#              processor time the program had taken by then), with the stages of the median run
#   memory     resident size on the first screen, on each screen of the brick-breaker's road to
#              its play screen, and after the play
#   idle       processor share of the program and of the X server over SECONDS on a still screen,
#              and how often the program's main thread woke up; for the brick-breaker each
#              screen of the road to the play screen: the star field under a still pointer,
#              the title screen (its banner scrolls), the speed screen (its ball bounces)
#   play       the same with the ball in play (brick-breaker), and the spread of the intervals
#              between frames and of the ball's move from one frame to the next
#   long play  with PLAY_SECONDS over SECONDS, a longer play (a hand that follows the ball; in
#              the small games moves at random) and the memory once a minute
# Figures are reported, never judged. The programs write what is timed to a trace file
# (QUARZELLE_TRACE); nothing is traced without it.
# Usage: sh tools/measure.sh BUILD_DIR [SECONDS] [RUNS] [PLAY_SECONDS]
# PROGRAMS="quarzelle tiraquille" measures only those.
#
# First picture, as the player sees it: the time from launch to the first lit pixel on the X
# screen (tools/firstlight.py watches a few rows of it), for each program and for a bare Qt
# window (bench/window/bare_window.cpp) launched alternately on the same screen, with medians
# and their ratio; each program both at a first start (a new home and data directory each
# launch) and at a returning one (the directory its earlier launches made). The bare window
# fills the screen beside the brick-breaker's programs and is a 640 x 480 window beside the two
# small games, whose windows are about that size. A last row gives the full-screen bare window
# with its picture sent in the X request instead of shared memory.
# Usage: sh tools/measure.sh BUILD_DIR first-picture [LAUNCHES]   (15 unless given)
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "$1" && pwd)
SECONDS_TO_MEASURE="${2:-10}"
RUNS="${3:-5}"
PLAY_SECONDS="${4:-$SECONDS_TO_MEASURE}"
E2E_HERE="$HERE/../tests/e2e"
. "$E2E_HERE/lib.sh"
TRACE="$E2E_TMP/trace"
export QUARZELLE_TRACE="$TRACE" QUARZELLE_TRACE_BOX=bal

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# processor time of a process in nanoseconds (all its threads: the process's own schedstat
# counts only its main thread)
cpu_ns() { cat "/proc/$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }
# times the main thread of a process went to sleep of its own accord
wakes() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/task/$1/status"; }
rss_mb() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
# memory WHEN: the program's resident size, on a line of its own ("after 60 s of play")
memory() { printf '%-18s memory: %s MiB resident%s\n' "" "$(rss_mb "$E2E_PID")" "${1:+ $1}"; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }
stop_program() {
    kill "$E2E_PID" 2>/dev/null || true
    wait "$E2E_PID" 2>/dev/null || true
    E2E_PID=""
}

# first_screen PROGRAM: one start; prints "wall_ms cpu_ms" and keeps the trace in $TRACE.run
first_screen() {
    rm -f "$TRACE"
    t0=$(date +%s%N)
    start_program "$1"
    for _ in $(seq 1 200); do
        grep -q "^mark first-full-screen" "$TRACE" 2>/dev/null && break
        sleep 0.05
    done
    stop_program
    cp "$TRACE" "$TRACE.run.$t0"
    awk -v t0="$t0" '$2 == "first-full-screen" { printf "%.0f %.0f %s\n", $3 - t0 / 1e6, $4, t0 }' "$TRACE"
}

# startup NAME PROGRAM: median over RUNS starts, then the stages of the median run
startup() {
    : >"$E2E_TMP/starts"
    for _ in $(seq 1 "$RUNS"); do first_screen "$2" >>"$E2E_TMP/starts"; done
    wall=$(awk '{ print $1 }' "$E2E_TMP/starts" | median)
    cpu=$(awk '{ print $2 }' "$E2E_TMP/starts" | median)
    printf '%-18s start-up: first full screen %s ms after launch (median of %s; %s ms of processor)\n' \
        "$1" "$wall" "$RUNS" "$cpu"
    t0=$(awk -v w="$wall" '$1 == w { print $3; exit }' "$E2E_TMP/starts")
    awk -v t0="$t0" 'BEGIN { last = 0; lastc = 0 }
        $1 == "mark" { w = $3 - t0 / 1e6;
            printf "%-18s   %-20s at %6.1f ms (+%5.1f), processor %6.1f ms (+%5.1f)\n", "", $2, w, w - last, $4, $4 - lastc;
            last = w; lastc = $4 }' "$TRACE.run.$t0"
}

# share NAME PID: processor share of the program and the X server over SECONDS, and the
# wake-ups a second of the program's main thread and of the X server (steadier figures than
# the shares on a busy machine)
share() {
    p0=$(cpu_ns "$2"); x0=$(cpu_ns "$E2E_XVFB"); w0=$(wakes "$2"); v0=$(wakes "$E2E_XVFB")
    sleep "$SECONDS_TO_MEASURE"
    p1=$(cpu_ns "$2"); x1=$(cpu_ns "$E2E_XVFB"); w1=$(wakes "$2"); v1=$(wakes "$E2E_XVFB")
    awk -v p=$((p1 - p0)) -v x=$((x1 - x0)) -v w=$((w1 - w0)) -v v=$((v1 - v0)) -v s="$SECONDS_TO_MEASURE" -v n="$1" \
        'BEGIN { printf "%-18s %-28s program %5.2f %% of a core, X server %5.2f %%; wake-ups/s %4.0f and %4.0f (over %d s)\n",
                        "", n, p / s / 1e7, x / s / 1e7, w / s, v / s, s }'
}

# spread LABEL UNIT: median, 5-95 % range and extremes of the numbers on standard input
spread() {
    sort -n | awk -v l="$1" -v u="$2" '{ v[NR] = $1 }
        function at(p) { return v[int((NR - 1) * p) + 1] }
        END { if (NR) printf "%-18s   %-26s median %.1f %s, 5-95 %% %.1f-%.1f, min %.1f, max %.1f (%d)\n",
                             "", l, at(0.5), u, at(0.05), at(0.95), v[1], v[NR], NR }'
}

# frames FROM_MS TO_MS: spread of the intervals between frames (pauses over 100 ms left out) and of
# the traced box's move from one frame to the next
frames() {
    awk -v from="$1" -v to="$2" '$1 == "frame" && $2 >= from && $2 <= to { if (k++ && $2 - t < 100) print $2 - t; t = $2 }' "$TRACE" |
        spread "frame interval" ms
    awk -v from="$1" -v to="$2" '$1 == "frame" && $2 >= from && $2 <= to {
            if (k++ && $3 >= 0 && x >= 0 && $2 - t < 100) { d = sqrt(($3 - x) ^ 2 + ($4 - y) ^ 2); if (d > 0 && d < 40) print d }
            t = $2; x = $3; y = $4 }' "$TRACE" |
        spread "ball move per frame" px
}

# the pointer swept slowly left and right over the playfield, a click every two seconds
sweep() {
    while :; do
        for x in 200 260 320 380 440 380 320 260; do
            xdotool mousemove $((OX + x * S)) $((OY + 360 * S))
            sleep 0.2
        done
        xdotool click 1  # a lost ball is launched again
    done
}

# each screen of the road, once settled (called by the end-to-end library): its memory, and
# what it costs while the pointer stays still
screen_reached() {
    sleep 1
    memory "on the $1"
    case "$1" in
        "star field") share "star field, pointer still" "$E2E_PID" ;;
        "title screen") share "title screen, banner moving" "$E2E_PID" ;;
        "speed screen") share "speed screen, ball moving" "$E2E_PID" ;;
    esac
}

# for a long play, a hand that keeps the racket under the ball (the traced box) so that the
# game goes on, launches a lost ball, and after a lost game goes back to playing (the level
# choice answered OUI, the speed screen left)
follow() {
    screen_reached() { :; }  # this hand runs on its own: the screens it passes are not measured
    while :; do
        for _ in $(seq 1 100); do
            x=$(tail -n 1 "$TRACE" | awk '$1 == "frame" && $3 >= 0 { print int($3) }')
            [ -n "$x" ] && xdotool mousemove $((OX + x * S)) $((OY + 360 * S))
            sleep 0.01
        done
        CHOICE=$(form_ids Form3 | tail -1)
        if [ -n "$CHOICE" ]; then
            answer_oui
        elif [ -n "$(form_ids Form2)" ]; then
            leave_speed_screen
            playfield "$WIN" >/dev/null
        elif [ -n "$(form_ids "Form1|Form4|Form5")" ]; then
            xdotool click 1  # a lost ball launched again, or the end of a game passed
        fi
    done
}

brick_breaker() {
    startup "$1" "$2"
    rm -f "$TRACE"
    open_play_screen "$2"
    sleep 3
    playfield "$WIN" >/dev/null
    xdotool mousemove $((OX + 300 * S)) $((OY + 360 * S))
    sleep 1
    memory "on the play screen"
    share "play screen, ball resting" "$E2E_PID"
    xdotool click 1
    from=$(now_ms)
    sweep &
    sweeper=$!
    share "ball in play" "$E2E_PID"
    to=$(now_ms)
    kill "$sweeper" 2>/dev/null || true
    frames "$from" "$to"
    played=$SECONDS_TO_MEASURE
    memory "after $played s of play"
    keep_playing follow
    stop_program
}

# keep_playing HANDS: a long play (up to PLAY_SECONDS, from the PLAYED seconds already played)
# by HANDS in the background, and the memory once a minute
keep_playing() {
    [ "$played" -lt "$PLAY_SECONDS" ] || return 0
    "$1" &
    hands=$!
    while [ "$played" -lt "$PLAY_SECONDS" ]; do
        step=$((PLAY_SECONDS - played < 60 ? PLAY_SECONDS - played : 60))
        sleep "$step"
        played=$((played + step))
        memory "after $played s of play"
    done
    kill "$hands" 2>/dev/null || true
}

# the stick game: a new game from the menu, then sticks taken at random, boxes answered
tiraquille_hands() {
    stick_board "$(wait_window "Tiraquille.")"
    while :; do
        xdotool mousemove $((WX + 14)) $((WY + 8)) click 1
        sleep 0.4
        xdotool key Down Return
        for _ in $(seq 1 12); do
            xdotool mousemove "$(stick_x "$(shuf -i 1-33 -n 1)")" "$STICK_Y" click 1
            sleep 0.2
            xdotool key Return
            sleep 0.3
        done
        xdotool key Return
    done
}

# the fight game: the keypad's moves at random, with the pointer over the arena
bastornade_hands() {
    win=$(wait_window "BASTORNADE")
    eval "$(xdotool getwindowgeometry --shell "$win")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + 80))
    xdotool key Num_Lock
    while :; do
        xdotool key "KP_$(shuf -i 1-9 -n 1)"
        sleep 0.2
    done
}

small_game() {
    startup "$1" "$2"
    start_program "$2"
    sleep 3
    memory
    share "first screen, nobody moves" "$E2E_PID"
    played=0
    keep_playing "$1_hands"
    stop_program
}

# lit_ms HOME_DIR COMMAND...: milliseconds from launch to the first lit pixel, untraced, with
# HOME_DIR as home and data directory
lit_ms() {
    home=$1
    shift
    env -u QUARZELLE_TRACE HOME="$home" XDG_DATA_HOME="$home" python3 "$HERE/firstlight.py" "$@"
}

# one launch of COMMAND... on a new home each time
lit_fresh() {
    fresh=$(mktemp -d "$E2E_TMP/fresh.XXXXXX")
    lit_ms "$fresh" "$@"
    rm -rf "$fresh"
}

# the median of the figures given, NA left out
median_of() { printf '%s\n' "$@" | grep -v NA | median; }

# picture_row NAME BARE_FIGURES FIGURES...: one row of the table, the median of each column
# and its ratio to the bare window's
picture_row() {
    row_bare=$(median_of $2)
    printf '%-18s %6s ms' "$1" "$row_bare"
    shift 2
    for figures in "$@"; do
        m=$(median_of $figures)
        printf '  %6s ms %5s' "$m" "$(awk -v m="$m" -v b="$row_bare" 'BEGIN { printf "%.2fx", m / b }')"
    done
    echo
}

# first_pictures LAUNCHES: the table of first pictures
first_pictures() {
    bare="$BUILD/bench/bare_window"
    [ -x "$bare" ] || { echo "no bare window at $bare (a build with QUARZELLE_BENCH=ON makes it)" >&2; exit 1; }
    printf 'first lit pixel on a %s screen, median of %s launches alternating with the bare window\n' \
        "${E2E_SCREEN:-1920x1080}" "$1"
    printf 'load average before: %s\n' "$(cut -d ' ' -f 1-3 /proc/loadavg)"
    printf '%-18s %9s  %16s  %16s\n' program "bare" "first start" "returning start"
    for name in ${PROGRAMS:-quarzelle quarzelle-silent quarzelle-editor bastornade tiraquille}; do
        program="$BUILD/apps/$name/$name"
        [ -x "$program" ] || continue
        kept=$(mktemp -d "$E2E_TMP/kept.XXXXXX")
        lit_ms "$kept" "$program" >/dev/null  # the returning starts' directory
        case "$name" in
            bastornade | tiraquille) floor=640x480 ;;
            *) floor="" ;;
        esac
        b=""; f=""; r=""
        for _ in $(seq 1 "$1"); do
            b="$b $(lit_fresh "$bare" $floor)"
            f="$f $(lit_fresh "$program")"
            r="$r $(lit_ms "$kept" "$program")"
        done
        picture_row "$name" "$b" "$f" "$r"
    done
    b=""; x=""
    for _ in $(seq 1 "$1"); do
        b="$b $(lit_fresh "$bare")"
        x="$x $(lit_fresh env QT_XCB_NO_MITSHM=1 "$bare")"
    done
    picture_row "bare, X request" "$b" "$x"
    printf 'load average after: %s\n' "$(cut -d ' ' -f 1-3 /proc/loadavg)"
}

if [ "${2:-}" = first-picture ]; then
    first_pictures "${3:-15}"
    exit 0
fi

printf 'load average before: %s\n' "$(cut -d ' ' -f 1-3 /proc/loadavg)"
for name in ${PROGRAMS:-quarzelle quarzelle-silent bastornade tiraquille}; do
    [ -x "$BUILD/apps/$name/$name" ] || continue
    case "$name" in
        quarzelle*) brick_breaker "$name" "$BUILD/apps/$name/$name" ;;
        *) small_game "$name" "$BUILD/apps/$name/$name" ;;
    esac
done
exit 0
