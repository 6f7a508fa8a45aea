# SPDX-License-Identifier: GPL-3.0-or-later
# SDL is loaded by the brick-breaker itself, once its first picture shows, and by no other
# program: the system's loader does not bring it in at the start (it is not needed by the
# program), the game has it mapped once its star field is on the screen, and without SDL's
# library the game runs as ever, without a word, and takes no controller.
. "$(dirname "$0")/lib.sh"
BUILD="$1"
GAME="$BUILD/apps/quarzelle/quarzelle"
SILENT="$BUILD/apps/quarzelle-silent/quarzelle-silent"
LDLOG="$E2E_TMP/ld"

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

if ! grep -q '^SDL2_FOUND:INTERNAL=1$' "$BUILD/CMakeCache.txt"; then
    echo "SKIP: a build without SDL reads no controller"
    exit 0
fi

# The game: SDL loaded by the program once the first picture showed, not needed at its start.
LD_DEBUG=files LD_DEBUG_OUTPUT="$LDLOG" start_program "$GAME"
wait_window Form8 >/dev/null
wait_sdl_mapped || fail "quarzelle never loaded SDL"
sdl_lines=$(grep -h 'file=libSDL2' "$LDLOG".* || true)
echo "$sdl_lines" | grep -q 'needed by' && fail "SDL was loaded as the program started: $sdl_lines"
echo "$sdl_lines" | grep -q 'dynamically loaded by' || fail "the loader never loaded SDL: $sdl_lines"
echo "quarzelle loaded SDL itself once its star field showed"
pass_star_field
leave
cp "$E2E_TMP/program.log" "$E2E_TMP/with-sdl.log"

# The build without sound never loads it.
start_program "$SILENT"
TITLE=$(wait_window Quarzelle)
sleep 2
sdl_mapped && fail "quarzelle-silent loaded SDL"
leave
echo "quarzelle-silent loads no SDL"

# SDL's library missing at run time (in a mount namespace of the test's own, where the file is
# empty): the game plays on, says nothing, and has no controller.
library=$(ldconfig -p | awk '$1 == "libSDL2-2.0.so.0" { print $NF; exit }')
if [ "$(id -u)" -ne 0 ] || [ -z "$library" ] || ! unshare -m true 2>/dev/null; then
    echo "SKIP: SDL's library cannot be hidden here (root and unshare needed)"
    exit 0
fi
start_program "$(command -v unshare)" -m sh -c 'mount --bind /dev/null "$1" && shift && exec "$@"' hide "$(readlink -f "$library")" "$GAME"
pass_star_field
sleep 2
sdl_mapped && fail "SDL mapped though its library is hidden"
shot no-sdl
leave
cmp -s "$E2E_TMP/program.log" "$E2E_TMP/with-sdl.log" || fail "without SDL the game said more than with it"
echo "without SDL's library the game runs on, silently: ok"
