# SPDX-License-Identifier: GPL-3.0-or-later
# The brick-breaker as a package installs it: staged under a temporary prefix, started from
# there with an empty data directory. Its command line, the first level's wall copied in and
# drawn, its sound module found where it is installed, F11 to a window and back (seen by the window's edges in screenshots), the choice kept
# for the next start, --fenetre, and the pointer kept in the playfield while the ball is in
# play in a window.
. "$(dirname "$0")/lib.sh"
BUILD="$1"
SOURCE="$(cd "$(dirname "$0")/../.." && pwd)"
STAGE="$E2E_TMP/stage"
DESTDIR="$STAGE" cmake --install "$BUILD" --prefix /usr >"$E2E_TMP/install.log" 2>&1 ||
    { cat "$E2E_TMP/install.log" >&2; fail "cmake --install failed"; }
GAME="$STAGE/usr/games/quarzelle"
VERSION=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")

# ---------------------------------------------------------------- the command line
help=$("$GAME" --help) || fail "--help ended with an error"
echo "$help" | grep -q '^Utilisation : quarzelle \[options\]$' || fail "--help has no usage line: $help"
for option in --fenetre --help --version; do
    echo "$help" | grep -q -- "$option" || fail "--help does not list $option"
done
[ "$("$GAME" --version)" = "quarzelle $VERSION (Quarzelle V0.24)" ] || fail "--version says '$("$GAME" --version)'"
code=0
"$GAME" --nimportequoi >"$E2E_TMP/out" 2>"$E2E_TMP/err" || code=$?
[ "$code" = 2 ] || fail "an unknown option ended with $code, not 2"
grep -q 'option inconnue « --nimportequoi »' "$E2E_TMP/err" || fail "no clear message: $(cat "$E2E_TMP/err")"
[ ! -s "$E2E_TMP/out" ] || fail "an unknown option printed on the standard output"
[ ! -e "$XDG_DATA_HOME/quazel" ] || fail "an unknown option started the game (data directory made)"
xdotool search --name '^Quarzelle$' >/dev/null 2>&1 && fail "an unknown option opened a window"
echo "command line: ok"

# ---------------------------------------------------------------- first start, full screen
ROOT=336699  # the screen's background, around a window
paint_root "$ROOT"
open_play_screen "$GAME"
sleep 1
LEVEL="$XDG_DATA_HOME/quazel/level0"
[ -f "$LEVEL" ] || fail "the installed game did not copy the levels into the empty data directory"
shipped=$(ls "$SOURCE/assets/breaker/levels" | grep -c '^level[0-9]*$')
copied=$(ls "$XDG_DATA_HOME/quazel" | grep -c '^level[0-9]*$')
[ "$copied" = "$shipped" ] || fail "$copied levels copied, $shipped shipped"
grep -q "$STAGE/usr/lib/.*quarzelle/quarzelle-sound.so" "/proc/$E2E_PID/maps" ||
    fail "the installed game did not load its sound module: $(cat "$E2E_TMP/program.log")"
icons=$(xprop -len 1000000 -id "$WIN" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x [0-9]*).*/\1/p' | sort -n | tr '\n' ' ')
[ "$icons" = "16 22 24 32 48 64 " ] ||
    fail "the window's icon is not the program's own at every size up to 64: $icons"

expect_mode full 1920 1080

# ---------------------------------------------------------------- F11: a window, and back
after_f11 window 1280 800
after_f11 full_again 1920 1080

# The choice is kept: in a window now, then Escape, and the next start opens a window.
xdotool key F11
sleep 1
xdotool key Escape
wait_program_end
grep -q '^fenetre=true$' "$HOME/.config/quarzelle/quarzelle.conf" || fail "the window mode was not kept"
open_play_screen "$GAME"
sleep 1
expect_mode window_kept 1280 800

# While the ball is in play the pointer stays in the playfield, also in a window.
xdotool mousemove "$(screen_x 300)" "$(screen_y 300)"
sleep 0.3
xdotool click 1
sleep 0.3
xdotool mousemove 10 10
sleep 0.5
eval "$(xdotool getmouselocation --shell)"
[ "$X" -ge "$OX" ] && [ "$X" -lt $((OX + 640 * S)) ] && [ "$Y" -ge "$OY" ] && [ "$Y" -lt $((OY + 400 * S)) ] ||
    fail "the pointer left the playfield while the ball was in play: ($X,$Y)"
echo "pointer kept at ($X,$Y) while the ball is in play"
xdotool key F11
sleep 1
xdotool key Escape
wait_program_end
grep -q '^fenetre=false$' "$HOME/.config/quarzelle/quarzelle.conf" || fail "full screen was not kept"

# --fenetre: a window this time, without changing the kept choice.
open_play_screen "$GAME" --fenetre
sleep 1
expect_mode window_option 1280 800
xdotool key Escape
wait_program_end
grep -q '^fenetre=false$' "$HOME/.config/quarzelle/quarzelle.conf" || fail "--fenetre changed the kept choice"
echo "installed quarzelle: ok"
