# SPDX-License-Identifier: GPL-3.0-or-later
# The fault table: the real quarzelle started on prepared data directories that a player's
# machine can hold (missing, unwritable, a file in its place, damaged or special level files,
# a full disk, a kill during the first start or during a save, two copies at once, a file the
# player may not read, a directory without levels). Each case checks that the
# program neither crashes nor hangs, tells the player what he must know, and loses or changes
# no good file. Prints the table of outcomes at the end; fails when any case failed.
. "$(dirname "$0")/lib.sh"
BUILD="$1"
PROGRAM="$(cd "$BUILD" && pwd)/apps/quarzelle/quarzelle"
SHIPPED="$(cd "$(dirname "$0")/../../assets/breaker/levels" && pwd)"
SOUNDS="$(cd "$(dirname "$0")/../../assets/breaker/sounds" && pwd)"
export USER=e2e
TABLE="$E2E_TMP/table"
: >"$TABLE"
FAILED=0
STATUS=""
chmod 755 "$E2E_TMP"

# ---- helpers

# record CASE OUTCOME [DETAIL]: one row of the table; an outcome other than ok or skipped fails.
record() {
    printf '%-38s %-8s %s\n' "$1" "$2" "${3:-}" >>"$TABLE"
    case "$2" in ok | skipped) ;; *) FAILED=1 ;; esac
    echo "$1: $2 ${3:-}"
}

# launch_program PROGRAM [COMMAND PREFIX...]: starts PROGRAM in the background (through the
# prefix if any).
launch_program() {
    program=$1
    shift
    "$@" "$program" >"$E2E_TMP/program.log" 2>&1 &
    E2E_PID=$!
}

# launch [COMMAND PREFIX...]: starts quarzelle so.
launch() { launch_program "$PROGRAM" "$@"; }

# launch_as_player [COMMAND PREFIX...]: starts quarzelle so as the player that as_player chose,
# from the copy he can reach.
launch_as_player() { launch_program "$PLAYER_PROGRAM" $AS_PLAYER "$@"; }

# seen NAME SECONDS: a visible window of that title (or of that form, see shown_now) appears in time.
seen() {
    for _ in $(seq 1 $(($2 * 5))); do
        shown_now "$1" && return 0
        kill -0 "$E2E_PID" 2>/dev/null || return 1
        sleep 0.2
    done
    return 1
}

# ended SECONDS: the program ends in time; its exit status goes to STATUS. A program still
# running is killed, and reported as hung.
ended() {
    for _ in $(seq 1 $(($1 * 5))); do
        if ! kill -0 "$E2E_PID" 2>/dev/null; then
            STATUS=0
            wait "$E2E_PID" || STATUS=$?
            E2E_PID=""
            return 0
        fi
        sleep 0.2
    done
    kill -9 "$E2E_PID" 2>/dev/null
    wait "$E2E_PID" 2>/dev/null || true
    E2E_PID=""
    STATUS=hung
    return 1
}

# crashed: the last exit status was a signal (abort, segmentation fault, ...).
crashed() { [ "$STATUS" != hung ] && [ "$STATUS" -ge 128 ]; }

# fresh_data: a new XDG_DATA_HOME, holding an installed data directory when given "installed".
fresh_data() {
    CASE_DIR=$(mktemp -d "$E2E_TMP/case.XXXXXX")
    chmod 755 "$CASE_DIR"
    export XDG_DATA_HOME="$CASE_DIR/share"
    D="$XDG_DATA_HOME/quazel"
    if [ "${1:-}" = installed ]; then
        mkdir -p "$D"
        cp "$SHIPPED"/level[0-9]* "$SOUNDS"/*.wav "$D/"
        printf ' 5 \r\n' >"$D/chunk$USER"
    fi
}

# snapshot DIR: a listing of every file with its checksum, links and special files included.
snapshot() {
    (cd "$1" 2>/dev/null && find . -mindepth 1 -printf '%p %y %l\n' | sort &&
        find . -type f -exec md5sum {} + 2>/dev/null | sort) || true
}

# same_levels DIR: every shipped level is in DIR, byte for byte.
same_levels() {
    for f in "$SHIPPED"/level[0-9]*; do
        cmp -s "$f" "$1/$(basename "$f")" || return 1
    done
}

# strays DIR: names our own staging files would have.
strays() { ls -A "$1" 2>/dev/null | grep '^\.quazel~' || true; }

# to_play_screen: the player $USER goes the road to the play screen: the star field, the
# sign-in, OUI when asked to continue at the best level, the speed screen.
to_play_screen() {
    seen "(Form8|Form6)" 60 || return 1
    pass_star_field
    reach_play_screen "$USER"
}

# start_game: from the title screen, $USER signs in, answers OUI when asked to continue, and
# clicks the speed screen once its picture has zoomed in; what follows is left to the caller.
start_game() {
    sign_in "$USER"
    seen "(Form2|Form3)" 30 || return 1
    if seen Form3 1; then
        CHOICE=$(form_ids Form3 | tail -1)
        sleep 0.3
        answer_oui
    fi
    seen Form2 30 || return 1
    sleep 2.2
    click_middle "$(form_ids Form2 | tail -1)"
}

# play_then_leave: the play screen shows, Escape ends the program.
play_then_leave() {
    to_play_screen || return 1
    sleep 0.5
    xdotool key Escape
    ended 10
}

# play_told_then_leave SHOT: as play_then_leave, with the box the play screen shows as it
# begins (a best level that cannot be saved) looked at and closed first.
play_told_then_leave() {
    to_play_screen && told_then_closed "$1" || return 1
    sleep 0.5
    xdotool key Escape
    ended 10
}

# visible NAME SECONDS: a visible window of that title (or form) appears in time, whichever program shows it.
visible() {
    for _ in $(seq 1 $(($2 * 5))); do
        shown_now "$1" && return 0
        sleep 0.2
    done
    return 1
}

# exit_of PID: waits (10 s at most) for the end of a program started in the background and
# sets ST to its exit status, or to hung (it is then killed).
exit_of() {
    for _ in $(seq 1 50); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.2
    done
    ST=0
    if kill -9 "$1" 2>/dev/null; then
        wait "$1" 2>/dev/null || true
        ST=hung
    else
        wait "$1" || ST=$?
    fi
}

# told_then_closed SHOT [KEY]: the contact box shows (a screenshot kept), Enter (or KEY) closes it.
# The box is raised and given the keys first: another program's window may cover it.
told_then_closed() {
    seen "Quarzelle - Contact" 60 || return 1
    box=$(xdotool search --onlyvisible --name "^Quarzelle - Contact\$" | tail -1)
    xdotool windowraise "$box" windowfocus "$box" 2>/dev/null || true
    shot "$1"
    xdotool search --onlyvisible --name "^Quarzelle - Contact\$" windowactivate --sync 2>/dev/null || true
    xdotool key "${2:-Return}"
}

# ---- the cases

case_first_start() {
    fresh_data
    launch
    if play_then_leave && [ "$STATUS" = 0 ] && same_levels "$D" && [ -z "$(strays "$D")" ] &&
        [ -z "$(ls -A "$XDG_DATA_HOME" | grep -v '^quazel$')" ]; then
        record "missing data directory" ok "levels installed, nothing else left"
    else
        record "missing data directory" FAILED "status $STATUS"
    fi
}

case_no_home() {
    fresh_data
    before=$(ls -d /.local/share/quazel 2>/dev/null || true)
    launch env -u HOME -u XDG_DATA_HOME
    if told_then_closed no_home && ended 10 && ! crashed && [ "$STATUS" != 0 ] &&
        [ "$(ls -d /.local/share/quazel 2>/dev/null || true)" = "$before" ]; then
        record "no HOME, no XDG_DATA_HOME" ok "told, ended, nothing written at the root"
    else
        record "no HOME, no XDG_DATA_HOME" FAILED "status $STATUS"
    fi
}

case_relative_xdg() {
    fresh_data
    work="$CASE_DIR/cwd"
    mkdir -p "$work" "$CASE_DIR/home"
    (cd "$work" && HOME="$CASE_DIR/home" XDG_DATA_HOME=relative/share exec "$PROGRAM") >"$E2E_TMP/program.log" 2>&1 &
    E2E_PID=$!
    if play_then_leave && [ -z "$(ls -A "$work")" ] && same_levels "$CASE_DIR/home/.local/share/quazel"; then
        record "relative XDG_DATA_HOME" ok "ignored: the home's .local/share used"
    else
        record "relative XDG_DATA_HOME" FAILED "status $STATUS"
    fi
}

case_file_in_place() {
    fresh_data
    mkdir -p "$XDG_DATA_HOME"
    printf 'my notes\n' >"$D"
    launch
    if told_then_closed file_in_place && ended 10 && ! crashed && [ "$(cat "$D")" = "my notes" ] &&
        [ -z "$(ls -A "$XDG_DATA_HOME" | grep -v '^quazel$')" ]; then
        record "a file in the data directory's place" ok "told, ended, the file unchanged"
    else
        record "a file in the data directory's place" FAILED "status $STATUS"
    fi
}

# as_player: a prefix that runs the program as a user who is not root (nobody), or nothing
# when we are not root ourselves; empty AS_PLAYER_HOW when neither is possible, with the reason
# in AS_PLAYER_NOT. PLAYER_PROGRAM is the copy of quarzelle that this user can reach.
as_player() {
    AS_PLAYER=""
    AS_PLAYER_HOW="$(id -un)"
    PLAYER_PROGRAM=$PROGRAM
    [ "$(id -u)" -ne 0 ] && return 0
    AS_PLAYER_HOW=""
    AS_PLAYER_NOT="no way to run as a user other than root"
    id nobody >/dev/null 2>&1 || return 0
    PLAYER_PROGRAM=$(reachable "$PROGRAM")
    if [ -z "$PLAYER_PROGRAM" ]; then
        AS_PLAYER_NOT="nobody cannot reach a copy of the program in $E2E_TMP"
        return 0
    fi
    if command -v setpriv >/dev/null; then
        AS_PLAYER="setpriv --reuid=nobody --regid=$(id -g nobody) --clear-groups"
        AS_PLAYER_HOW="nobody (setpriv)"
    elif command -v runuser >/dev/null; then
        AS_PLAYER="runuser -u nobody --"
        AS_PLAYER_HOW="nobody (runuser)"
    fi
}

case_unwritable() {
    as_player
    if [ -z "$AS_PLAYER_HOW" ]; then
        record "unwritable parent (not root)" skipped "$AS_PLAYER_NOT"
        record "read-only data directory (not root)" skipped "$AS_PLAYER_NOT"
        return
    fi
    # the parent of the data directory cannot be written: the first start cannot make it
    fresh_data
    mkdir -p "$XDG_DATA_HOME"
    chmod 555 "$XDG_DATA_HOME"
    launch_as_player
    if told_then_closed unwritable && ended 10 && ! crashed && [ -z "$(ls -A "$XDG_DATA_HOME")" ]; then
        record "unwritable parent (not root)" ok "told, ended, nothing made; as $AS_PLAYER_HOW"
    else
        record "unwritable parent (not root)" FAILED "status $STATUS; as $AS_PLAYER_HOW"
    fi
    # an installed data directory that cannot be written: the game plays, nothing changes
    fresh_data installed
    chmod 444 "$D"/*
    chmod 555 "$D"
    before=$(snapshot "$D")
    launch_as_player
    if play_told_then_leave read_only && ! crashed && [ "$(snapshot "$D")" = "$before" ]; then
        record "read-only data directory (not root)" ok "plays, told once, no file changed; as $AS_PLAYER_HOW"
    else
        record "read-only data directory (not root)" FAILED "status $STATUS; as $AS_PLAYER_HOW"
    fi
}

# damaged_case NAME MAKE: level0 is made by the command MAKE (given the path); the game must
# say which level file is damaged, write no won file, go back to the level choice (with no
# best level to offer it goes on to the speed screen), and end on Escape.
damaged_case() {
    fresh_data installed
    rm -f "$D/level0" "$D/chunk$USER"
    eval "$2 \"\$D/level0\""
    before=$(snapshot "$D")
    launch
    seen "(Form8|Form6)" 60 && pass_star_field && start_game
    if told_then_closed "damaged_$(echo "$1" | tr ' /' '__')" && sleep 3 && xdotool key Escape && ended 10 && ! crashed &&
        [ ! -e "$D/won$USER" ] && [ "$(snapshot "$D")" = "$before" ]; then
        record "$1" ok "told which file, no won file, nothing changed"
    else
        record "$1" FAILED "status $STATUS"
    fi
}

case_damaged() {
    damaged_case "level file cut short" "printf '0\r\n100\r\n' >"
    damaged_case "level file with a word" "printf '0\r\n100\r\nrouge\r\n' >"
    damaged_case "level file a FIFO" "mkfifo"
    damaged_case "level file a link to /dev/zero" "ln -s /dev/zero"
    damaged_case "level file of 200 MB" "truncate -s 200M"
    damaged_case "level file a directory" "mkdir"
}

# The full disk: a 1 MB tmpfs filled up when we are root and may mount; otherwise (or with
# E2E_FULL_DISK=limit) a file-size limit of 0 (ulimit -f) under which every write fails as on
# a full disk.
case_full_disk() {
    fresh_data installed
    how="file-size limit"
    mounted=""
    if [ "$(id -u)" -eq 0 ] && [ "${E2E_FULL_DISK:-}" != limit ] && mkdir -p "$CASE_DIR/disk" &&
        mount -t tmpfs -o size=1m tmpfs "$CASE_DIR/disk" 2>/dev/null; then
        mounted="$CASE_DIR/disk"
        cp -a "$D" "$mounted/quazel"
        export XDG_DATA_HOME="$mounted"
        D="$mounted/quazel"
        dd if=/dev/zero of="$mounted/filler" bs=4k 2>/dev/null || true
        how="tmpfs"
    fi
    before=$(snapshot "$D")
    if [ -n "$mounted" ]; then
        launch
    else
        launch sh -c 'trap "" XFSZ; ulimit -f 0; exec "$0"'
    fi
    if play_told_then_leave full_disk && ! crashed && [ "$(snapshot "$D")" = "$before" ]; then
        record "full disk ($how)" ok "plays, told once; the best level kept as it was"
    else
        record "full disk ($how)" FAILED "status $STATUS"
    fi
    [ -n "$mounted" ] && umount "$mounted"
    FULL_DISK_METHOD="$how"
}

# A kill as the first start flushes the levels it wrote into its hidden folder, before that
# folder takes the data directory's name: no data directory yet; the next start installs the
# whole set.
case_kill_first_start() {
    if ! command -v strace >/dev/null; then
        record "kill during the first start" skipped "strace is missing"
        return
    fi
    fresh_data
    launch strace -f -qq -o /dev/null -e trace=syncfs -e inject=syncfs:signal=KILL
    ended 60 || true
    if [ -e "$D" ]; then
        record "kill during the first start" FAILED "a data directory appeared after the kill"
        return
    fi
    launch
    if play_then_leave && same_levels "$D" && [ -z "$(ls -A "$XDG_DATA_HOME" | grep -v '^quazel$')" ]; then
        record "kill during the first start" ok "no directory after the kill; the next start installs all"
    else
        record "kill during the first start" FAILED "status $STATUS"
    fi
}

# A kill as the best-level file is renamed into place: the old file stays whole; the stray
# staged file is removed at the next start, whose save then succeeds.
case_kill_save() {
    if ! command -v strace >/dev/null; then
        record "kill during a save" skipped "strace is missing"
        return
    fi
    fresh_data installed
    launch strace -f -qq -o /dev/null -P "$D/.quazel~chunk$USER" -e trace=rename -e inject=rename:signal=KILL
    seen "(Form8|Form6)" 60 && pass_star_field && start_game
    ended 60 || true
    kept=$(od -An -c "$D/chunk$USER" | tr -s ' ')
    stray=$(strays "$D")
    launch
    if [ "$kept" = " 5 \r \n" ] && [ -n "$stray" ] && play_then_leave && [ -z "$(strays "$D")" ] &&
        [ "$(cat "$D/chunk$USER")" = "$(printf ' 5 \r')" ] && same_levels "$D"; then
        record "kill during a save" ok "old file whole, stray removed at the next start"
    else
        record "kill during a save" FAILED "after the kill: chunk '$kept', stray '$stray'"
    fi
}

# ---- sounds, kept choices and the display

# peak_mb: the most memory the running program has held, in MB.
peak_mb() { awk '/^VmHWM/ { print int($2 / 1024) }' "/proc/$E2E_PID/status" 2>/dev/null || echo 0; }

# more_data FILE: the wave file's data chunk announces far more bytes than the file holds.
more_data() { printf '\377\377\001' | dd conv=notrunc bs=1 seek=40 status=none of="$1"; }

# huge_wave FILE: a well-formed wave file of 4 GB, nearly all of it a hole.
huge_wave() {
    truncate -s 4G "$1"
    printf '\370\377\377\377' | dd conv=notrunc bs=1 seek=4 status=none of="$1"
    printf '\324\377\377\377' | dd conv=notrunc bs=1 seek=40 status=none of="$1"
}

# wave_case NAME MAKE [SERVER]: bri.wav, the first sound of the speed screen's opening burst,
# is made by the command MAKE (given the path). The game reaches the speed screen, holds little
# memory, and is gone within a second of Escape; the wave file is left as it was.
wave_case() {
    fresh_data installed
    rm -f "$D/chunk$USER"  # a new player: straight on to the speed screen
    eval "$2 \"\$D/bri.wav\""
    before=$(snapshot "$D")
    if [ -n "${3:-}" ]; then launch env PULSE_SERVER="$3"; else launch env -u PULSE_SERVER; fi
    where="no sound server"
    [ -n "${3:-}" ] && where="a sound server"
    peak=0
    # the module is loaded just after the first picture: the star field stays a while
    if seen "(Form8|Form6)" 60 && sleep 3 && kill -0 "$E2E_PID" 2>/dev/null && pass_star_field &&
        sign_in "$USER" && seen Form2 30; then
        sleep 2.5
        peak=$(peak_mb)
        xdotool key Escape
        ended 1 || true
    fi
    if [ "$STATUS" = 0 ] && [ "$peak" -gt 0 ] && [ "$peak" -lt 400 ] && [ "$(snapshot "$D")" = "$before" ]; then
        record "wave file $1, $where" ok "silent, gone within 1 s of Escape, ${peak} MB"
    else
        record "wave file $1, $where" FAILED "status $STATUS, ${peak} MB"
    fi
}

case_damaged_sounds() {
    sound_server
    for server in "" $SOUND_SERVER; do
        wave_case "one byte short" "truncate -s -1" "$server"
        wave_case "empty" "truncate -s 0" "$server"
        wave_case "announcing more data" more_data "$server"
        wave_case "of 4 GB, sparse" huge_wave "$server"
    done
    [ -z "$SOUND_SERVER" ] && record "damaged wave files, a sound server" skipped "pulseaudio is missing"
    [ -n "${PULSE_PID:-}" ] && kill "$PULSE_PID" 2>/dev/null
    return 0
}

# choices_case NAME MAKE [as_player] [written]: the kept choices' file is prepared by the command
# MAKE (given its path). The star field shows, F11 switches to a window and back, Escape ends the
# program (as the player of as_player when asked): nothing waits, what MAKE left is still there
# as it was, and with "written" the choice was kept in the file.
choices_case() {
    fresh_data installed
    home="$CASE_DIR/home"
    mkdir -p "$home/.config/quarzelle"
    eval "$2 \"\$home/.config/quarzelle/quarzelle.conf\""
    chmod -R a+rX "$CASE_DIR"
    snapshot "$home/.config/quarzelle" >"$CASE_DIR/before"
    if [ "${3:-}" = as_player ]; then
        launch_as_player env -u XDG_CONFIG_HOME HOME="$home"
    else
        launch env -u XDG_CONFIG_HOME HOME="$home"
    fi
    if seen Form8 60 && sleep 1 && xdotool key F11 && sleep 1 && xdotool key F11 && sleep 1 &&
        seen Form8 5 && xdotool key Escape && ended 10 && [ "$STATUS" = 0 ] &&
        snapshot "$home/.config/quarzelle" >"$CASE_DIR/after" && ! grep -vxqF -f "$CASE_DIR/after" "$CASE_DIR/before" &&
        { [ "${4:-}" != written ] || grep -q '^fenetre=' "$home/.config/quarzelle/quarzelle.conf"; }; then
        record "kept choices: $1" ok "starts, F11 twice, ends; what was there is unchanged"
    else
        record "kept choices: $1" FAILED "status $STATUS"
    fi
}

# stale_lock FILE: the player's own settings in a folder he made read-only, with the lock of a
# run that died beside them.
stale_lock() {
    printf '[General]\nfenetre=false\n' >"$1"
    printf '999999\nquarzelle\n%s\n' "$(hostname)" >"${1%/*}/.quazel-change.lock"
    [ "$(id -u)" -ne 0 ] || chown -R nobody "${1%/*}"
    chmod 555 "${1%/*}"
}

case_kept_choices() {
    choices_case "a FIFO" "mkfifo"
    choices_case "a folder of the lock's name" "sh -c 'mkdir \"\${1%/*}/.quazel-change.lock\"' -" "" written
    as_player
    if [ -z "$AS_PLAYER_HOW" ]; then
        record "kept choices: stale lock, read-only" skipped "$AS_PLAYER_NOT"
        return
    fi
    choices_case "stale lock, read-only folder" stale_lock as_player
}

# ---- locks a player can always get past: the game's lock (.quazel-quarzelle.lock), the lock
# of every save (.quazel-change.lock) and the first start's (.quazel-install.lock beside the
# data directory), each taken by something no running copy holds

# lock_file FILE PID MACHINE: what a lock holds: the process, the program, the machine.
lock_file() { printf '%s\nquarzelle\n%s\n' "$2" "$3" >"$1"; }

# not_a_lock NAME WHAT MAKE: the game's lock (WHAT: the game's, the save's) is made by the
# command MAKE (given its path). The start says so in a box, then the game plays and ends as
# usual (a new player's best level saved); what MAKE left is still there.
not_a_lock() {
    fresh_data installed
    rm -f "$D/chunk$USER"
    lock="$D/.quazel-$2.lock"
    eval "$3 \"\$lock\""
    launch
    if told_then_closed "lock_$(echo "$1" | tr ' ,' '__')" && play_then_leave && [ "$STATUS" = 0 ] &&
        [ "$(cat "$D/chunk$USER" 2>/dev/null)" = "$(printf ' 1 \r')" ] && { [ -d "$lock" ] || [ -L "$lock" ]; }; then
        record "$1" ok "told, played, best level saved; left in place"
    else
        record "$1" FAILED "status $STATUS"
    fi
}

# another_users_lock FILE PID: a lock of that process on this machine, written by root and
# readable by root alone, in a data directory the player (as_player) may write.
another_users_lock() {
    lock_file "$1" "$2" "$(hostname)"
    chmod 600 "$1"
    chmod 777 "${1%/*}"
}

case_locks() {
    not_a_lock "game lock a folder" quarzelle mkdir
    not_a_lock "game lock a dangling link" quarzelle "ln -s /nowhere/quarzelle.lock"
    not_a_lock "save lock a folder" change mkdir
    not_a_lock "save lock a dangling link" change "ln -s /nowhere/change.lock"

    # the first start: its lock beside the data directory is a folder
    fresh_data
    mkdir -p "$XDG_DATA_HOME/.quazel-install.lock"
    launch
    if told_then_closed lock_install_folder && play_then_leave && [ "$STATUS" = 0 ] && same_levels "$D" &&
        [ -d "$XDG_DATA_HOME/.quazel-install.lock" ]; then
        record "install lock a folder" ok "told, levels installed, played; the folder left"
    else
        record "install lock a folder" FAILED "status $STATUS"
    fi

    # the game's lock written on another machine (a home restored, or shared): asked, OUI takes it
    # over; NON ends the game and leaves it
    fresh_data installed
    lock_file "$D/.quazel-quarzelle.lock" 4242 autre-machine
    touch -d '2026-01-02 03:04' "$D/.quazel-quarzelle.lock"
    launch
    if told_then_closed lock_elsewhere_no Escape && ended 10 && [ "$STATUS" = 1 ] &&
        [ "$(head -c 5 "$D/.quazel-quarzelle.lock")" = "$(printf '4242\n')" ]; then
        launch
        if told_then_closed lock_elsewhere && play_then_leave && [ "$STATUS" = 0 ] && [ ! -e "$D/.quazel-quarzelle.lock" ]; then
            record "game lock of another machine" ok "asked; NON ends, OUI takes it over"
        else
            record "game lock of another machine" FAILED "after OUI: status $STATUS"
        fi
    else
        record "game lock of another machine" FAILED "NON: status $STATUS"
    fi

    as_player
    if [ -z "$AS_PLAYER_HOW" ] || [ "$(id -u)" -ne 0 ]; then
        record "game lock of another user (not root)" skipped "${AS_PLAYER_NOT:-not root: no other user's file to make}"
        record "save lock of another user (not root)" skipped "${AS_PLAYER_NOT:-not root: no other user's file to make}"
        return
    fi
    # root's game lock that the player may not read: asked, OUI plays on without it
    fresh_data installed
    another_users_lock "$D/.quazel-quarzelle.lock" 999999
    before=$(snapshot "$D")
    launch_as_player
    if told_then_closed lock_other_user && play_then_leave && [ "$STATUS" = 0 ] &&
        [ "$(stat -c %U "$D/.quazel-quarzelle.lock")" = root ]; then
        record "game lock of another user (not root)" ok "asked, OUI plays without it; left; as $AS_PLAYER_HOW"
    else
        record "game lock of another user (not root)" FAILED "status $STATUS; as $AS_PLAYER_HOW"
    fi
    # root's save lock of a process that has ended, readable but not removable by the player:
    # told at the start, and every save goes on without it at once
    fresh_data installed
    rm -f "$D/chunk$USER"
    another_users_lock "$D/.quazel-change.lock" 999999
    chmod 644 "$D/.quazel-change.lock"
    chmod 1777 "$D"
    launch_as_player
    if told_then_closed lock_other_user_save && play_then_leave && [ "$STATUS" = 0 ] &&
        [ "$(cat "$D/chunk$USER" 2>/dev/null)" = "$(printf ' 1 \r')" ]; then
        record "save lock of another user (not root)" ok "told, best level saved without it; as $AS_PLAYER_HOW"
    else
        record "save lock of another user (not root)" FAILED "status $STATUS; as $AS_PLAYER_HOW"
    fi
}

# All five programs with no display: one French line, exit code 1, no core; --help and
# --version still answer.
case_no_display() {
    bad=""
    for name in quarzelle quarzelle-silent quarzelle-editor bastornade tiraquille; do
        program="$(cd "$BUILD" && pwd)/apps/$name/$name"
        code=0
        env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 "$program" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || code=$?
        said="$(cat "$E2E_TMP/err")"
        [ "$code" = 1 ] && [ "$said" = "$name : aucun affichage graphique n’a été trouvé ; lancez ce programme dans une session graphique." ] ||
            bad="$bad $name($code: $said)"
        env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version >/dev/null 2>&1 || bad="$bad $name(--version)"
    done
    code=0
    env DISPLAY=:99999 timeout 20 "$PROGRAM" >/dev/null 2>&1 || code=$?
    [ "$code" = 1 ] || bad="$bad unreachable-display($code)"
    if [ -z "$bad" ]; then
        record "no display (all five programs)" ok "told in French, exit 1, no core"
    else
        record "no display (all five programs)" FAILED "$bad"
    fi
}

# Two programs started at the same moment on a new data directory, several rounds: the levels
# are installed once, whole and as shipped, nothing half-done is left beside the directory; a
# second game says so and ends (status 1), a game and an editor run side by side.
first_starts_round() {
    fresh_data
    "$PROGRAM" >"$E2E_TMP/program.log" 2>&1 &
    first=$!
    "$1" >"$E2E_TMP/second.log" 2>&1 &
    second=$!
    E2E_PID=$first
    WHY="no star field"
    visible Form8 60 || return 1
    if [ "$1" = "$PROGRAM" ]; then
        if ! told_then_closed "first_starts_$2"; then
            WHY="no box from the second game; windows: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' ,); alive: $(for p in $first $second; do kill -0 $p 2>/dev/null && echo $p; done | tr '\n' ' ')"
            return 1
        fi
        loser=""
        for _ in $(seq 1 50); do
            for pid in $first $second; do kill -0 "$pid" 2>/dev/null || loser=$pid; done
            [ -n "$loser" ] && break
            sleep 0.2
        done
        [ -n "$loser" ] || return 1
        [ "$loser" = "$first" ] && E2E_PID=$second
        exit_of "$loser"
        WHY="the second game ended with status $ST"
        [ "$ST" = 1 ] || return 1
    else
        WHY="no editor window"
        visible "éditeur Quarzelle 1.024" 60 || return 1
    fi
    WHY="levels, strays or leftovers: $(ls -A "$D" "$XDG_DATA_HOME" | tr '\n' ' ')"
    same_levels "$D" && [ -z "$(strays "$D")" ] && [ -z "$(ls -A "$XDG_DATA_HOME" | grep -v '^quazel$')" ] || return 1
    if [ "$1" != "$PROGRAM" ]; then  # the editor's window would take the game's clicks and keys
        kill "$second"
        wait "$second" 2>/dev/null || true
    fi
    pass_star_field
    xdotool windowfocus --sync "$TITLE" 2>/dev/null || true
    xdotool key Escape
    WHY="the game did not end well on Escape"
    ended 10 && [ "$STATUS" = 0 ] || return 1
    WHY="the game's lock was left"
    [ -z "$(ls -A "$D" | grep '^\.quazel-quarzelle\.lock$')" ]
}

case_first_starts_at_once() {
    editor="$(cd "$BUILD" && pwd)/apps/quarzelle-editor/quarzelle-editor"
    rounds=0
    for second in "$PROGRAM" "$editor" "$PROGRAM" "$PROGRAM"; do
        rounds=$((rounds + 1))
        if ! first_starts_round "$second" "$rounds"; then
            kill -9 "$first" "$second" 2>/dev/null || true
            E2E_PID=""
            record "two first starts at once" FAILED "round $rounds ($(basename "$second")): $WHY"
            return
        fi
    done
    record "two first starts at once" ok "$rounds rounds (game + game, game + editor): every level, once"
}

# A second game on a directory where a game runs says so and changes nothing; the first keeps
# its player's best level (10). A game killed leaves its lock to the next start.
case_two_games() {
    fresh_data installed
    printf ' 10 \r\n' >"$D/chunk$USER"
    launch
    seen "(Form8|Form6)" 60 || { record "two games at once" FAILED "no first game"; return; }
    before=$(snapshot "$D")
    "$PROGRAM" >"$E2E_TMP/second.log" 2>&1 &
    second=$!
    if told_then_closed two_games && exit_of "$second" && [ "$ST" = 1 ] && [ "$(snapshot "$D")" = "$before" ] &&
        pass_star_field && reach_play_screen "$USER" && sleep 1 && xdotool key Escape && ended 10 &&
        [ "$(cat "$D/chunk$USER")" = "$(printf ' 10 \r')" ]; then
        record "two games at once" ok "the second told, ended 1, changed nothing; best level 10 kept"
    else
        record "two games at once" FAILED "status $STATUS"
    fi
    launch
    seen "(Form8|Form6)" 60 && kill -9 "$E2E_PID"
    ended 10 || true
    launch
    if play_then_leave && [ "$STATUS" = 0 ] && [ -z "$(ls -A "$D" | grep '^\.quazel-.*lock')" ]; then
        record "a game killed, then started again" ok "its lock taken over, none left at the end"
    else
        record "a game killed, then started again" FAILED "status $STATUS"
    fi
}

# As a player who may write the directory but not read the best-level file (" 5 "): told, the
# game begins at level 1, and the file is neither read nor written.
case_unreadable() {
    as_player
    if [ -z "$AS_PLAYER_HOW" ]; then
        record "unreadable best level (not root)" skipped "$AS_PLAYER_NOT"
        return
    fi
    fresh_data installed
    chmod 777 "$D"
    chmod 000 "$D/chunk$USER"
    before=$(snapshot "$D")
    launch_as_player
    seen "(Form8|Form6)" 60 && pass_star_field && sign_in "$USER"
    if told_then_closed unreadable_chunk && seen Form2 30 && sleep 2.2 &&
        click_middle "$(form_ids Form2 | tail -1)" && seen Form1 30 &&
        sleep 1 && xdotool key Escape && ended 10 && ! crashed && [ "$(snapshot "$D")" = "$before" ]; then
        record "unreadable best level (not root)" ok "told, level 1, the file untouched; as $AS_PLAYER_HOW"
    else
        record "unreadable best level (not root)" FAILED "status $STATUS; as $AS_PLAYER_HOW"
    fi
}

# A data directory with no level file (made by hand): a new game says which level file is
# missing and goes back to the level choice; no won file, no level put back.
case_empty_directory() {
    fresh_data
    mkdir -p "$D"
    launch
    seen "(Form8|Form6)" 60 && pass_star_field && start_game
    if told_then_closed empty_directory && sleep 3 && xdotool key Escape && ended 10 &&
        ! crashed && [ ! -e "$D/won$USER" ] && [ -z "$(ls "$D" | grep '^level')" ]; then
        record "empty data directory" ok "told which level is missing, no won file, no level put back"
    else
        record "empty data directory" FAILED "status $STATUS"
    fi
}

# ---- what lies around: a huge level to try, a damaged sound module, a file-size limit

# `quarzelle --essai` on a 2 GB sparse file: refused for its size before anything is copied into
# the temporary folder, at once. Then a trial killed leaves its folder, which the next trial
# removes; the folder of a trial still running, and one of another user's, stay.
case_essai_sizes() {
    fresh_data
    tmp="$CASE_DIR/tmp"
    mkdir -p "$tmp"
    truncate -s 2G "$CASE_DIR/big"
    started=$(date +%s)
    code=0
    TMPDIR="$tmp" timeout 60 "$PROGRAM" --essai "$CASE_DIR/big" >"$E2E_TMP/program.log" 2>&1 || code=$?
    took=$(($(date +%s) - started))
    if [ "$code" = 1 ] && grep -q "est trop grand pour être un fichier de niveau (2147483648 octets" "$E2E_TMP/program.log" &&
        [ -z "$(ls -A "$tmp")" ]; then
        record "--essai on a 2 GB sparse file" ok "refused for its size in ${took} s, nothing copied"
    else
        record "--essai on a 2 GB sparse file" FAILED "exit $code after ${took} s: $(head -c 300 "$E2E_TMP/program.log")"
    fi
    cp "$SHIPPED/level0" "$CASE_DIR/mur"
    TMPDIR="$tmp" "$PROGRAM" --essai "$CASE_DIR/mur" >"$E2E_TMP/program.log" 2>&1 &
    E2E_PID=$!
    seen Quarzelle 60 && kill -9 "$E2E_PID"
    ended 10 || true
    killed=$(ls -A "$tmp")
    before=$(ls -A "$tmp" | wc -l)
    TMPDIR="$tmp" "$PROGRAM" --essai "$CASE_DIR/mur" >"$E2E_TMP/running.log" 2>&1 &
    running=$!
    for _ in $(seq 1 50); do
        [ "$(ls -A "$tmp" | wc -l)" -gt "$before" ] && break
        sleep 0.2
    done
    alive=$(ls -A "$tmp" | grep -vxF "$killed" || true)
    theirs=""
    if [ "$(id -u)" -eq 0 ]; then  # another user's, left long ago without a lock: not ours to remove
        theirs=quarzelle-essai-someone
        mkdir -p "$tmp/$theirs"
        chown nobody "$tmp/$theirs"
        touch -d '2 hours ago' "$tmp/$theirs"
    fi
    code=0
    TMPDIR="$tmp" "$PROGRAM" --essai "$CASE_DIR/absent" >/dev/null 2>&1 || code=$?
    left=$(ls -A "$tmp" | sort | tr '\n' ' ')
    kill "$running" 2>/dev/null
    wait "$running" 2>/dev/null || true
    expected=$(printf '%s\n' "$alive" $theirs | sort | tr '\n' ' ')
    if [ -n "$killed" ] && [ -n "$alive" ] && [ "$code" = 1 ] && [ "$left" = "$expected" ]; then
        record "--essai: a killed trial's folder" ok "removed by the next trial; a running one's${theirs:+, another user's} kept"
    else
        record "--essai: a killed trial's folder" FAILED "killed '$killed', running '$alive', left '$left'"
    fi
}

# A damaged sound module beside the game, cut to N bytes: silence and one line on the error
# output from the first picture on; the game reaches the speed screen and ends on Escape.
module_case() {
    fresh_data installed
    rm -f "$D/chunk$USER"  # a new player: straight on to the speed screen
    bin="$CASE_DIR/bin"
    mkdir -p "$bin"
    cp "$PROGRAM" "$(dirname "$PROGRAM")/quarzelle-sound.so" "$bin/"
    truncate -s "$1" "$bin/quarzelle-sound.so"
    "$bin/quarzelle" >"$E2E_TMP/program.log" 2>&1 &
    E2E_PID=$!
    # the module is loaded just after the first picture: the star field stays a while
    if seen "(Form8|Form6)" 60 && sleep 3 && kill -0 "$E2E_PID" 2>/dev/null && pass_star_field &&
        sign_in "$USER" && seen Form2 30; then
        sleep 2.5
        xdotool key Escape
    fi
    ended 10 || true
    said=$(grep -c "les sons ne peuvent pas être joués" "$E2E_TMP/program.log" || true)
    if [ "$STATUS" = 0 ] && [ "$said" = 1 ] && grep -q "il est tronqué : $1 octets" "$E2E_TMP/program.log"; then
        record "sound module cut to $1 bytes" ok "silent, told once, speed screen reached"
    else
        record "sound module cut to $1 bytes" FAILED "status $STATUS, told $said times"
    fi
}

case_sound_module() {
    module_case 20000
    module_case 4096
}

# A file-size limit (ulimit -f 1, half a kilobyte) at the first start of each program of the
# family: the levels cannot be written, as on a full disk. Each says so and ends; no signal ends
# it, and no data directory is left half made.
case_size_limit() {
    bad=""
    for name in quarzelle quarzelle-silent quarzelle-editor; do
        fresh_data
        sh -c 'ulimit -f 1; exec "$0"' "$(cd "$BUILD" && pwd)/apps/$name/$name" >"$E2E_TMP/program.log" 2>&1 &
        E2E_PID=$!
        if ! told_then_closed "size_limit_$name"; then
            ended 10 || true
            bad="$bad $name(not told, status $STATUS)"
            continue
        fi
        ended 10 || true
        leftovers=$(ls -A "$XDG_DATA_HOME" 2>/dev/null | tr '\n' ' ')
        [ "$STATUS" = 1 ] && [ -z "$leftovers" ] || bad="$bad $name(status $STATUS, left '$leftovers')"
    done
    if [ -z "$bad" ]; then
        record "file-size limit at the first start" ok "game, silent game, editor: told, ended 1, nothing left"
    else
        record "file-size limit at the first start" FAILED "$bad"
    fi
}

# E2E_CASES may name the cases to run (by hand, to look at one); all of them by default.
for name in ${E2E_CASES:-case_first_start case_first_starts_at_once case_two_games case_unreadable case_empty_directory case_no_home case_relative_xdg case_file_in_place case_unwritable case_damaged case_full_disk case_kill_first_start case_kill_save case_damaged_sounds case_kept_choices case_locks case_no_display}; do
    "$name"
done
[ -n "${E2E_CASES:-}" ] || for name in case_essai_sizes case_sound_module case_size_limit; do
    "$name"
done

echo
echo "Fault table (full disk by ${FULL_DISK_METHOD:-no case}):"
cat "$TABLE"
[ "$FAILED" = 0 ] || fail "some cases failed"
echo "faults: ok"
