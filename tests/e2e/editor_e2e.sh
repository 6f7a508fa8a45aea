# SPDX-License-Identifier: GPL-3.0-or-later
# The level editor end to end: in a fresh data directory, paint cells by dragging in block mode
# (the colour typed into the real colour dialog), with the right button and through the
# single-cell dialog, with the status line showing the block colour and the toggles plainly down;
# save as level 0 and check the file's bytes, droits and the won files; the title marks unsaved
# work; clear the wall and load it back; undo and redo with the keys, in the number box and on
# the wall; a quick drag paints every cell on its way; Quitter, Oui ends the editor. Then the
# game plays the wall.
. "$(dirname "$0")/lib.sh"
BUILD="$1"
DATA="$XDG_DATA_HOME/quazel"
mkdir -p "$DATA"
printf ' 51 \r\n' >"$DATA/droits"
: >"$DATA/wonAnne"
TITLE="éditeur Quarzelle 1.024"

start_program "$BUILD/apps/quarzelle-editor/quarzelle-editor"
WIN=$(wait_window "$TITLE")
sleep 1
playfield "$WIN"

# Form pixels of the controls (the grid's helpers are in lib.sh).
QUITTER="28 384" ENREGISTRER="96 384" NUMBER="268 385" CHARGER="32 368" INCASSABLES="436 384" BLOC="532 384" INIT="624 384"

# choose_colour RRGGBB: types the colour into the open colour dialog's HTML field, then OK.
choose_colour() {
    wait_window "Sélectionner une couleur" >/dev/null
    sleep 0.5
    xdotool key alt+h ctrl+a
    xdotool type "#$1"
    xdotool key Return
    window_gone "Sélectionner une couleur" || fail "the colour dialog stayed open"
    sleep 0.3
}

# answer_box KEY: the family's message box is open; KEY answers it.
answer_box() {
    wait_window "Quarzelle - Contact" >/dev/null
    sleep 0.5
    shot "box_$2"
    xdotool key "$1"
    window_gone "Quarzelle - Contact" || fail "the message box stayed open"
    sleep 0.3
}

# cell_colour SHOT i: the colour shown inside cell i.
cell_colour() { pixel "$1" "$(screen_x $(($(cell_x "$2") - 8)))" "$(screen_y "$(cell_y "$2")")"; }

# The status line's colour swatch, and a point inside a check box's frame, near its left edge.
SWATCH="78 369" INCASSABLES_INSIDE="389 379" BLOC_INSIDE="493 379"
PRESSED=1c3a80
# expect_title WHAT TITLE: the editor's window bears TITLE.
expect_title() {
    got=$(xdotool getwindowname "$WIN")
    [ "$got" = "$2" ] || fail "$1: the title is '$got', not '$2'"
}

shot editor_start
expect_pixel editor_start "$(screen_x 6)" "$(screen_y 0)" ffffff "cell 0's border"
expect_pixel editor_start "$(screen_x 20)" "$(screen_y 8)" 000000 "inside cell 0"
expect_pixel editor_start "$(screen_x 3)" "$(screen_y 100)" ffffff "the ground left of the grid"
expect_pixel editor_start "$(screen_x 637)" "$(screen_y 100)" ffffff "the ground right of the grid"

expect_title "at the start" "$TITLE"

# Block mode in blue, dragged along row 3 (cells 57 to 63): the status line shows the colour,
# the box shows down.
press $BLOC
choose_colour 3366ff
point_cell 57
sleep 0.3
shot status_block
expect_pixel status_block "$(screen_x ${SWATCH% *})" "$(screen_y ${SWATCH#* })" 3366ff "the status line's swatch"
expect_pixel status_block "$(screen_x ${BLOC_INSIDE% *})" "$(screen_y ${BLOC_INSIDE#* })" $PRESSED \
    "Dessiner en bloc, down"
expect_pixel status_block "$(screen_x ${INCASSABLES_INSIDE% *})" "$(screen_y ${INCASSABLES_INSIDE#* })" \
    "$(pixel editor_start "$(screen_x ${INCASSABLES_INSIDE% *})" "$(screen_y ${INCASSABLES_INSIDE#* })")" \
    "Briques incassables, up as at the start"
drag 1 57 63
expect_title "after painting" "*$TITLE"
press $BLOC  # block mode off: no dialog
# Unbreakable bricks along row 5 (cells 95 to 99) with the right button.
press $INCASSABLES
shot status_incassables
expect_pixel status_incassables "$(screen_x ${INCASSABLES_INSIDE% *})" "$(screen_y ${INCASSABLES_INSIDE#* })" \
    $PRESSED "Briques incassables, down"
drag 3 95 99
press $INCASSABLES
# One cell through its own dialog.
point_cell 150
sleep 0.2
xdotool mousedown 1 mousemove_relative -- 3 0
choose_colour 00c000
xdotool mouseup 1
point 300 300  # away from the grid, below it
sleep 0.5
shot painted
for i in 57 60 63; do [ "$(cell_colour painted $i)" = 3366ff ] || fail "cell $i is not blue"; done
for i in 95 97 99; do [ "$(cell_colour painted $i)" = ffc080 ] || fail "cell $i is not unbreakable"; done
[ "$(cell_colour painted 150)" = 00c000 ] || fail "cell 150 is not green"
[ "$(cell_colour painted 56)" = 000000 ] || fail "cell 56 was painted"
[ "$(cell_colour painted 64)" = 000000 ] || fail "cell 64 was painted"

# Save as level 0 (the number proposed in a directory with no level).
press $ENREGISTRER
answer_box Return saved
expect_pixel box_saved "$(screen_x 6)" "$(screen_y 0)" 404000 "cell 0's border while the save is confirmed"
awk 'BEGIN {
    for (i = 0; i < 304; i++) {
        c = 0
        if (i >= 57 && i <= 63) c = 16737843      # 0x00FF6633
        if (i >= 95 && i <= 99) c = 8438015       # unbreakable
        if (i == 150) c = 49152                   # 0x0000C000
        printf "%d\r\n%d\r\n%d\r\n", 255 * int(i / 19), 100 + 495 * (i % 19), c
    }
    printf "5\r\n" }' >"$E2E_TMP/expected_level0"
cmp "$DATA/level0" "$E2E_TMP/expected_level0" || fail "level0 is not the wall painted"
[ "$(od -An -tx1 "$DATA/droits" | tr -d ' \n')" = 203532200d0a ] ||
    fail "droits holds $(od -An -c "$DATA/droits")"
[ -e "$DATA/wonAnne" ] && fail "the won file is still there"
expect_title "after the save" "$TITLE"
echo "level0 saved: 913 lines, droits 52, won files gone"

# Init (after Oui), then Charger brings the wall back.
press $INIT
answer_box alt+o init
sleep 0.3
shot cleared
[ "$(cell_colour cleared 60)" = 000000 ] || fail "Init left cell 60"
expect_title "after Init" "*$TITLE"
press $CHARGER
sleep 0.5
shot loaded
[ "$(cell_colour loaded 60)" = 3366ff ] || fail "the load did not bring cell 60 back"
[ "$(cell_colour loaded 97)" = ffc080 ] || fail "the load did not bring cell 97 back"
[ "$(cell_colour loaded 150)" = 00c000 ] || fail "the load did not bring cell 150 back"
expect_pixel loaded "$(screen_x 6)" "$(screen_y 0)" ffffff "cell 0's border after the load"
expect_title "after the load" "$TITLE"

# expect_cells SHOT COLOUR CELL...: each cell shows COLOUR.
expect_cells() {
    name=$1 colour=$2
    shift 2
    for i in "$@"; do
        [ "$(cell_colour "$name" "$i")" = "$colour" ] || fail "$name: cell $i is $(cell_colour "$name" "$i"), not $colour"
    done
}
# keys SHOT KEY...: the keys pressed one after the other, then a screenshot.
keys() {
    name=$1
    shift
    for k in "$@"; do
        xdotool key "$k"
        sleep 0.3
    done
    shot "$name"
}

# Undo and redo. A right-button drag empties row 3: one step, which one Ctrl+Z gives back
# whole; Ctrl+Y, then Ctrl+Shift+Z, take it again.
drag 3 57 63
point 300 300
shot undo_erased
expect_cells undo_erased 000000 57 60 63
keys undo_back ctrl+z
expect_cells undo_back 3366ff 57 60 63
keys undo_redone ctrl+y
expect_cells undo_redone 000000 57 60 63
keys undo_redone_shift ctrl+z ctrl+shift+z
expect_cells undo_redone_shift 000000 57 60 63
# Further back: the erase, then the load (the wall empty, as Init left it), then Init itself.
keys undo_load ctrl+z ctrl+z
expect_cells undo_load 000000 57 60 97 150
keys undo_init ctrl+z
expect_cells undo_init 3366ff 57 60 63
expect_cells undo_init ffc080 95 97 99
expect_cells undo_init 00c000 150
cmp "$DATA/level0" "$E2E_TMP/expected_level0" || fail "undo touched level0"
[ "$(od -An -tx1 "$DATA/droits" | tr -d ' \n')" = 203532200d0a ] || fail "undo touched droits"

# In the level number box, Ctrl+Z is the box's own: it takes back the number typed there and
# leaves the wall alone (saving then asks about level 0, and Non writes nothing).
press $NUMBER
xdotool key ctrl+a
xdotool type 12
keys box_undo ctrl+z
expect_cells box_undo 00c000 150
press $ENREGISTRER
answer_box alt+n box_number
[ -e "$DATA/level12" ] && fail "Ctrl+Z in the number box did not take back the 12 typed there"
# A click on the grid gives the keys back to the wall: Ctrl+Z takes back the green cell.
point_cell 200
sleep 0.2
xdotool click 1
point 300 300
keys grid_undo ctrl+z
expect_cells grid_undo 000000 150
expect_cells grid_undo 3366ff 60
keys grid_redo ctrl+y
expect_cells grid_redo 00c000 150
echo "undo and redo: ok"

# A quick drag: the pointer jumps from cell 114 to cell 120 in one move, and every cell between
# becomes unbreakable; one Ctrl+Z takes the whole drag back.
press $INCASSABLES
point_cell 114
sleep 0.2
xdotool mousedown 3
sleep 0.2
point_cell 120
sleep 0.2
xdotool mouseup 3
press $INCASSABLES
point 300 300
shot quick_drag
expect_cells quick_drag ffc080 114 115 116 117 118 119 120
expect_cells quick_drag 000000 113 121
keys quick_drag_undone ctrl+z
expect_cells quick_drag_undone 000000 114 117 120
echo "a quick drag: ok"

# Quitter, Oui: the editor ends.
press $QUITTER
answer_box alt+o quit
wait_program_end
echo "the editor: ok"

# In a window (--fenetre), then full screen with F11: the number box and the buttons, windows of
# their own, follow the grid wherever it is drawn.
start_program "$BUILD/apps/quarzelle-editor/quarzelle-editor" --fenetre
for mode in window full; do
    WIN=$(wait_window "$TITLE")
    sleep 1
    playfield "$WIN"
    shot "editor_$mode"
    expect_pixel "editor_$mode" "$(screen_x 250)" "$(screen_y 385)" ffffff "the level number's box ($mode)"
    expect_pixel "editor_$mode" "$(screen_x 6)" "$(screen_y 0)" ffffff "cell 0's border ($mode)"
    [ "$(cell_colour "editor_$mode" 60)" = 000000 ] || fail "the editor starts with a painted wall"
    xdotool key F11
done
[ "$WIDTH" = 1920 ] || fail "F11 did not give the whole screen"
# The window's close box asks as Quitter does; Non keeps the editor.
close_window "$(wait_window "$TITLE")"
answer_box alt+n close_no
kill -0 "$E2E_PID" 2>/dev/null || fail "the close box ended the editor after Non"
point $QUITTER
sleep 0.2
xdotool click 1
answer_box alt+o quit_again
wait_program_end

# The game plays the wall just saved.
open_play_screen "$BUILD/apps/quarzelle/quarzelle"
sleep 1
playfield "$WIN"
xdotool mousemove "$(screen_x 300)" "$(screen_y 390)"
sleep 0.5
shot game
expect_wall game "$DATA/level0"
xdotool key Escape
wait_program_end
echo "editor end to end: ok"

# As a player who is not root, levels 0 to 2 and a level 3 he may not read: 3 keeps its number,
# so the editor proposes 4 and saves it as a new level; saving 3 asks first, and Non leaves it
# whole. The close box, Oui, ends the editor.
if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null; then
    echo "not root, or no setpriv: the unreadable level is left to the headless tests"
    exit 0
fi
# the player runs a copy he can reach: the build may lie in a folder only root enters
EDITOR_COPY=$(reachable "$BUILD/apps/quarzelle-editor/quarzelle-editor")
if [ -z "$EDITOR_COPY" ]; then
    echo "skipped: the unreadable level as a player (nobody cannot reach a copy of the editor in $E2E_TMP)"
    exit 0
fi
chmod 755 "$E2E_TMP"
export XDG_DATA_HOME="$E2E_TMP/player"
DATA="$XDG_DATA_HOME/quazel"
mkdir -p "$DATA"
for n in 0 1 2; do cp "$E2E_TMP/expected_level0" "$DATA/level$n"; done
printf 'secret\r\n' >"$DATA/level3"
printf ' 51 \r\n' >"$DATA/droits"
: >"$DATA/wonAnne"
chown -R 65534:65534 "$XDG_DATA_HOME"
chmod 000 "$DATA/level3"
start_program "$(command -v setpriv)" --reuid=65534 --regid=65534 --clear-groups "$EDITOR_COPY"
WIN=$(wait_window "éditeur Quarzelle 1.024")  # TITLE names the game's window now
sleep 1
playfield "$WIN"
point_cell 150
sleep 0.2
xdotool mousedown 1 mousemove_relative -- 3 0
choose_colour 00c000
xdotool mouseup 1
point 300 300
press $ENREGISTRER
answer_box Return player_saved
[ "$(wc -l <"$DATA/level4")" = 913 ] || fail "the proposed number was not 4"
[ "$(od -An -tx1 "$DATA/droits" | tr -d ' \n')" = 203532200d0a ] || fail "droits holds $(od -An -c "$DATA/droits")"
[ -e "$DATA/wonAnne" ] && fail "the won file is still there after a new level"
press $NUMBER
xdotool key ctrl+a
xdotool type 3
press $ENREGISTRER
answer_box alt+n player_exists
[ "$(stat -c %a "$DATA/level3")" = 0 ] && [ "$(cat "$DATA/level3")" = "$(printf 'secret\r')" ] ||
    fail "the unreadable level 3 was written over"
[ "$(od -An -tx1 "$DATA/droits" | tr -d ' \n')" = 203532200d0a ] || fail "droits changed again"
close_window "$WIN"
answer_box alt+o player_quit
wait_program_end
echo "an unreadable level as a player: ok"
