#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Trying a level at once. In the editor, a wall is painted and F5 starts the game on it: the
# play screen shows that wall (checked cell by cell on a screenshot, essai_f5.png), the data
# directory is left exactly as it was (levels, droits, no chunk or won file), and the trial's
# temporary folders go when the game ends. Then `quarzelle --essai FILE` from the command line:
# two at once beside a game that holds the data directory, and a missing, damaged or
# unreadable FILE told in French with exit code 1.
. "$(dirname "$0")/lib.sh"
BUILD="$1"
GAME="$BUILD/apps/quarzelle/quarzelle"
DATA="$XDG_DATA_HOME/quazel"
mkdir -p "$DATA" "$E2E_TMP/tmp"
export TMPDIR="$E2E_TMP/tmp"
printf ' 51 \r\n' >"$DATA/droits"
: >"$DATA/wonAnne"
printf ' 3 \r\n' >"$DATA/chunkAnne"

start_program "$BUILD/apps/quarzelle-editor/quarzelle-editor"
EDITOR_PID=$E2E_PID
EDITOR=$(wait_window "éditeur Quarzelle 1.024")
sleep 1
playfield "$EDITOR"
snapshot() { (cd "$DATA" && find . -printf '%p %s %T@ %m\n' | sort && cat ./*) | md5sum; }
before=$(snapshot)

# unbreakable bricks along row 3 and row 6 with the right button, then erase a gap in row 6
press 436 384  # Briques incassables
drag 3 57 75
drag 3 114 132
press 436 384
drag 3 120 124
shot essai_editor

xdotool key F5
PLAY=$(wait_window "Quarzelle")
sleep 1.5
tried=$(ls "$TMPDIR"/quarzelle-editeur-*/levelessai 2>/dev/null | head -1)
[ -n "$tried" ] || fail "F5 left no trial file in $TMPDIR"
cp "$tried" "$E2E_TMP/tried"
# the game's own folder lies inside the editor's, so that it goes with it whatever ends the game
ls -d "$TMPDIR"/quarzelle-editeur-*/quarzelle-essai-* >/dev/null 2>&1 || fail "the game did not play from a folder of its own"
playfield "$PLAY"
xdotool mousemove "$(screen_x 320)" "$(screen_y 300)"
sleep 0.5
shot essai_f5
expect_wall essai_f5 "$E2E_TMP/tried"
echo "F5: the game plays the wall being edited (essai_f5.png)"
xdotool key Escape
window_gone Quarzelle || fail "Escape did not end the trial"
for _ in $(seq 1 25); do
    [ -z "$(ls -A "$TMPDIR")" ] && break
    sleep 0.2
done
[ -z "$(ls -A "$TMPDIR")" ] || fail "the trial's folders stayed: $(ls "$TMPDIR")"
kill -0 "$EDITOR_PID" || fail "the editor ended with the trial"
[ "$(snapshot)" = "$before" ] || fail "the data directory changed during the trial"
echo "after the trial: the editor goes on, its temporary folders are gone, the data directory is as it was"

# A second F5 after the first one, and the editor quitting while that game runs: the game goes too.
xdotool windowactivate "$EDITOR" 2>/dev/null || true
point 300 300
sleep 0.3
xdotool key F5
wait_window "Quarzelle" >/dev/null
sleep 1
xdotool windowraise "$EDITOR"  # over the game: no window manager does it
press 28 384  # Quitter
wait_window "Quarzelle - Contact" >/dev/null
sleep 0.5
xdotool key alt+o
E2E_PID=$EDITOR_PID
wait_program_end
window_gone Quarzelle || fail "the trial outlived the editor"
[ -z "$(ls -A "$TMPDIR")" ] || fail "the trial's folders outlived the editor: $(ls "$TMPDIR")"

# Two trials at once, beside a game that holds the data directory.
start_program "$GAME" --fenetre
HOLDER=$E2E_PID
wait_form Form8 >/dev/null
sleep 1
held=$(snapshot)  # the game's own start put its sounds and its claim there
"$GAME" --essai "$E2E_TMP/tried" >"$E2E_TMP/essai1.log" 2>&1 &
ONE=$!
"$GAME" --essai "$E2E_TMP/tried" >"$E2E_TMP/essai2.log" 2>&1 &
TWO=$!
for _ in $(seq 1 50); do
    [ "$(form_ids Form1 | wc -l)" -ge 2 ] && break  # the game itself waits on its star field
    sleep 0.2
done
shot essai_two
[ "$(form_ids Form1 | wc -l)" -ge 2 ] || fail "two trials did not run at once (essai_two.png)"
kill -0 "$ONE" && kill -0 "$TWO" && kill -0 "$HOLDER" || fail "a trial or the game ended"
[ "$(snapshot)" = "$held" ] || fail "the data directory changed with trials running beside the game"
kill "$ONE" "$TWO" "$HOLDER"
wait "$ONE" "$TWO" "$HOLDER" 2>/dev/null || true
E2E_PID=""
echo "two trials at once beside a running game: ok"

# FILE missing, damaged, a folder, unreadable for the user: a French message, exit code 1.
expect_refused() {
    set +e
    "$@" >"$E2E_TMP/refused.log" 2>&1
    code=$?
    set -e
    [ "$code" = 1 ] || fail "$*: exit code $code, not 1"
    grep -q "^quarzelle : " "$E2E_TMP/refused.log" || fail "$*: no message: $(cat "$E2E_TMP/refused.log")"
    echo "refused: $(cat "$E2E_TMP/refused.log")"
}
head -c 500 "$E2E_TMP/tried" >"$E2E_TMP/damaged"
expect_refused "$GAME" --essai "$E2E_TMP/absent"
expect_refused "$GAME" --essai "$E2E_TMP/damaged"
grep -q "est endommagé, ligne [0-9]* : un nombre entier était attendu" "$E2E_TMP/refused.log" ||
    fail "the damaged file's message does not name its wrong line"
expect_refused "$GAME" --essai "$E2E_TMP"
cp "$E2E_TMP/tried" "$E2E_TMP/private"
chmod 600 "$E2E_TMP/private"
chmod 755 "$E2E_TMP"
if [ "$(id -u)" = 0 ]; then
    # as another user, from a copy he can reach: the build may lie in a folder only root enters
    game_copy=$(reachable "$GAME")
    if [ -n "$game_copy" ]; then
        mkdir -m 1777 "$E2E_TMP/shared"
        expect_refused setpriv --reuid=65534 --regid=65534 --clear-groups env TMPDIR="$E2E_TMP/shared" \
            "$game_copy" --essai "$E2E_TMP/private"
        grep -q "droits insuffisants" "$E2E_TMP/refused.log" || fail "the unreadable file was not told as such"
    else
        echo "skipped: the unreadable file as another user (nobody cannot reach a copy of the game in $E2E_TMP)"
    fi
fi
rm -rf "$TMPDIR"/quarzelle-essai-*  # the two killed above
[ -z "$(ls -A "$TMPDIR")" ] || fail "refused trials left folders: $(ls "$TMPDIR")"
[ "$(snapshot)" = "$held" ] || fail "the data directory changed"
echo "quarzelle --essai: ok"
