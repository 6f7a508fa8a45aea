# SPDX-License-Identifier: GPL-3.0-or-later
# SDL is loaded by the brick-breaker itself, and only while the system has a game controller:
# the system's loader does not bring it in at the start (the program does not need it), a
# keyboard and a mouse never make the game load it, a gamepad plugged in while it runs does,
# pulled out it makes the game let SDL go, and plugged in again load it again. No other program loads it; without SDL's library the
# game runs as ever, without a word, and takes no controller.
# The devices are a fake: in a mount namespace of the test's own, the kernel's class of input
# devices (/sys/class/input) and the device nodes' folder (/dev/input) are folders the test
# fills with the descriptions and nodes a keyboard, a mouse and a gamepad would make.
. "$(dirname "$0")/lib.sh"
BUILD="$1"
GAME="$BUILD/apps/quarzelle/quarzelle"
SILENT="$BUILD/apps/quarzelle-silent/quarzelle-silent"
LDLOG="$E2E_TMP/ld"
SYSFS="$E2E_TMP/class-input"
NODES="$E2E_TMP/dev-input"

sdl_mapped() { grep -q 'libSDL2' "/proc/$E2E_PID/maps"; }

# wait_sdl_mapped: SDL comes into the program's memory within ten seconds
wait_sdl_mapped() {
    for _ in $(seq 1 50); do
        sdl_mapped && return 0
        sleep 0.2
    done
    return 1
}

# leave: Escape on the title screen ends the program
leave() {
    eval "$(xdotool getwindowgeometry --shell "$TITLE")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    sleep 0.2
    xdotool key Escape
    wait_program_end
}

# plug N KEYS AXES: input device eventN comes, as the kernel describes it (its keys and buttons,
# its absolute axes: the bitmaps in words of 64 bits), then its node
plug() {
    mkdir -p "$SYSFS/event$1/device/capabilities"
    echo "$2" >"$SYSFS/event$1/device/capabilities/key"
    echo "$3" >"$SYSFS/event$1/device/capabilities/abs"
    echo 0 >"$SYSFS/event$1/device/properties"
    : >"$NODES/event$1"
}
unplug() { rm -rf "$NODES/event$1" "$SYSFS/event$1"; }
plug_keyboard() { plug "$1" "402000000 3803078f800d001 feffffdfffefffff fffffffffffffffe" 0; }
plug_mouse() { plug "$1" "70000 0 0 0 0" 0; }
plug_gamepad() { plug "$1" "7cdb000000000000 0 0 0 0" 3003f; }

# start_with_devices [HIDDEN_FILE] PROGRAM: starts PROGRAM among the fake devices (and with
# HIDDEN_FILE empty, when given)
start_with_devices() {
    hidden=""
    [ $# -gt 1 ] && { hidden="$1"; shift; }
    # a fresh /dev where /dev/input can be made (the real one is left alone), its shared memory
    # and terminals the real ones
    start_program "$(command -v unshare)" -m sh -c '
        set -e
        sys=$1 nodes=$2 work=$3 hidden=$4
        shift 4
        mkdir -p "$work/dev" "$work/upper" "$work/work"
        mount --rbind /dev "$work/dev"
        mount -t overlay overlay -o "lowerdir=$work/dev,upperdir=$work/upper,workdir=$work/work" /dev
        for sub in shm pts; do [ -d "$work/dev/$sub" ] && mount --rbind "$work/dev/$sub" "/dev/$sub"; done
        mkdir -p /dev/input
        mount --bind "$nodes" /dev/input
        mount --bind "$sys" /sys/class/input
        [ -z "$hidden" ] || mount --bind /dev/null "$hidden"
        exec "$@"' devices "$SYSFS" "$NODES" "$E2E_TMP/ns" "$hidden" "$1"
}

if ! grep -q '^SDL2_FOUND:INTERNAL=1$' "$BUILD/CMakeCache.txt"; then
    echo "SKIP: a build without SDL reads no controller"
    exit 0
fi

# The build without sound never loads it.
start_program "$SILENT"
TITLE=$(wait_form Form6)
sleep 2
sdl_mapped && fail "quarzelle-silent loaded SDL"
leave
echo "quarzelle-silent loads no SDL"

mkdir -p "$SYSFS" "$NODES"
if [ "$(id -u)" -ne 0 ] || ! unshare -m sh -c "mkdir -p '$E2E_TMP/try/u' '$E2E_TMP/try/w' &&
        mount -t overlay overlay -o lowerdir=/dev,upperdir='$E2E_TMP/try/u',workdir='$E2E_TMP/try/w' /dev &&
        mount --bind '$SYSFS' /sys/class/input" 2>/dev/null; then
    echo "SKIP: no input devices of the test's own here (root, unshare and overlay mounts needed)"
    exit 0
fi

# A keyboard and a mouse: no SDL, neither at the start nor when another keyboard comes.
plug_keyboard 0
plug_mouse 1
LD_DEBUG=files LD_DEBUG_OUTPUT="$LDLOG" start_with_devices "$GAME"
wait_form Form8 >/dev/null
sleep 2
sdl_mapped && fail "quarzelle loaded SDL with only a keyboard and a mouse"
plug_keyboard 2
sleep 3
sdl_mapped && fail "quarzelle loaded SDL when a keyboard came"
echo "quarzelle loads no SDL for a keyboard and a mouse"

# A gamepad plugged in: SDL loaded by the program then, never needed at its start.
plug_gamepad 3
wait_sdl_mapped || fail "quarzelle did not load SDL when a gamepad came"
sdl_lines=$(grep -h 'file=libSDL2' "$LDLOG".* || true)
echo "$sdl_lines" | grep -q 'needed by' && fail "SDL was loaded as the program started: $sdl_lines"
echo "$sdl_lines" | grep -q 'dynamically loaded by' || fail "the loader never loaded SDL: $sdl_lines"
echo "quarzelle loaded SDL itself once a gamepad came"

# Pulled out: SDL leaves the program's memory once the readings after find no controller; plugged
# in again, it comes back; the game plays on.
unplug 3
for _ in $(seq 1 50); do
    sdl_mapped || break
    sleep 0.2
done
sdl_mapped && fail "SDL still in quarzelle's memory 10 s after the gamepad went"
echo "quarzelle let SDL go once the gamepad went"
plug_gamepad 3
wait_sdl_mapped || fail "quarzelle did not load SDL again when the gamepad came back"
pass_star_field
shot gamepad-came
leave
cp "$E2E_TMP/program.log" "$E2E_TMP/with-sdl.log"
echo "the gamepad plugged in again: SDL loaded again, and the game plays on"

# With a gamepad there from the start, SDL's library missing (the file empty, in the program's
# namespace only): the game plays on, says nothing, and has no controller.
library=$(ldconfig -p | awk '$1 == "libSDL2-2.0.so.0" { print $NF; exit }')
[ -n "$library" ] || fail "no SDL library though the build has SDL"
start_with_devices "$(readlink -f "$library")" "$GAME"
wait_form Form8 >/dev/null
sleep 3
sdl_mapped && fail "SDL mapped though its library is hidden"
pass_star_field
shot no-sdl
leave
cmp -s "$E2E_TMP/program.log" "$E2E_TMP/with-sdl.log" || fail "without SDL the game said more than with it"
echo "without SDL's library the game runs on, silently: ok"
