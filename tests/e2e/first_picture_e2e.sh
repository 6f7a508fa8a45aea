# SPDX-License-Identifier: GPL-3.0-or-later
# The brick-breaker's start on a new data directory: the star field is on the screen before the
# sounds are copied in and loaded; they are all there afterwards, and with a sound server the
# speed screen's opening burst is heard as the screen shows (the first sound on time). The
# sound libraries come in with the game's sound module, loaded by the game itself, not as it
# starts; without the module the game plays on in silence and says so once.
. "$(dirname "$0")/lib.sh"
BUILD="$1"
PROGRAM="$BUILD/apps/quarzelle/quarzelle"
SOUNDS="$(cd "$(dirname "$0")/../../assets/breaker/sounds" && pwd)"
TRACE="$E2E_TMP/trace"
LDLOG="$E2E_TMP/ld"
D="$XDG_DATA_HOME/quazel"

# stage NAME: the moment (ms) the program's trace gives for that start-up stage, once written
stage() {
    for _ in $(seq 1 100); do
        at=$(awk -v s="$1" '$1 == "mark" && $2 == s { printf "%.0f\n", $3; exit }' "$TRACE" 2>/dev/null || true)
        [ -n "$at" ] && { echo "$at"; return 0; }
        sleep 0.1
    done
    fail "the start-up stage $1 never came"
}

sound_server
[ -n "$SOUND_SERVER" ] && export PULSE_SERVER="$SOUND_SERVER"
QUARZELLE_TRACE="$TRACE" LD_DEBUG=files LD_DEBUG_OUTPUT="$LDLOG" start_program "$PROGRAM"
shown=$(stage first-full-screen)
ready=$(stage sounds-ready)
[ "$shown" -le "$ready" ] || fail "the sounds were made ready before the first picture"
media=$(grep -h 'file=libQt6Multimedia' "$LDLOG".* || true)
echo "$media" | grep -q 'needed by .*quarzelle-sound' || fail "Qt Multimedia did not come with the sound module: $media"
echo "$media" | grep -Eq 'needed by [^ ]*/quarzelle( |$)' && fail "Qt Multimedia was loaded as the game started: $media"
echo "the sound libraries came with the sound module"
for f in "$SOUNDS"/*.wav; do
    cmp -s "$f" "$D/$(basename "$f")" || fail "$(basename "$f") is not in the data directory as shipped"
done
echo "the star field came $((ready - shown)) ms before the sounds were ready"

pass_star_field
if [ -n "$SOUND_SERVER" ]; then
    parec --server="$SOUND_SERVER" -d null.monitor --raw >"$E2E_TMP/heard" 2>/dev/null &
    listener=$!
fi
sign_in "speedy"
wait_form Form2 >/dev/null
if [ -n "$SOUND_SERVER" ]; then
    sleep 1.5
    kill "$listener"
    [ -n "$(tr -d '\000' <"$E2E_TMP/heard" | head -c 1)" ] ||
        fail "nothing was heard within 1.5 s of the speed screen"
    echo "the opening burst was heard"
    kill "$PULSE_PID" 2>/dev/null || true
else
    echo "SKIP: pulseaudio is missing, the burst is not listened to"
fi
xdotool key Escape
wait_program_end

# The program without its sound module beside it (nor where it is installed): the title screen
# and the speed screen as ever, one line said, no sound.
mkdir "$E2E_TMP/alone"
cp "$PROGRAM" "$E2E_TMP/alone/quarzelle"
start_program "$E2E_TMP/alone/quarzelle"
pass_star_field
sign_in "speedy"
wait_form Form2 >/dev/null
xdotool key Escape
wait_program_end
said=$(grep -c 'les sons ne peuvent pas être joués' "$E2E_TMP/program.log" || true)
[ "$said" -eq 1 ] || fail "without its sound module the game said so $said times: $(cat "$E2E_TMP/program.log")"
echo "without its sound module the game plays in silence and says so once"
echo "first picture: ok"
