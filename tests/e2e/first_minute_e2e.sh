#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A newcomer's first minute with the real brick-breaker, keys only: Space on the star field,
# Return on the title screen, the name typed in the sign-in box, Return on the speed screen, M
# in play (the sign shows; the choice is kept for the next start, M again lets the sound back),
# the ball lost to the game-over picture, N, and a finished player's level skip to the victory
# picture. Every full-screen window is named "Quarzelle" for the window manager (read with xprop),
# in a window too.
. "$(dirname "$0")/lib.sh"
BUILD="$1"
GAME="$BUILD/apps/quarzelle/quarzelle"
unset XDG_CONFIG_HOME
CONF="$HOME/.config/quarzelle/quarzelle.conf"
DATA="$XDG_DATA_HOME/quazel"
mkdir -p "$DATA"
# one brick in the far corner, which the ball does not reach; one life a game
write_wall "$DATA/level0" 'i == 303 ? 255 : 0'
printf ' 1 \r\n' >"$DATA/droits"
: >"$DATA/wonfin"  # the player "fin" has finished the game: U skips a level

# named FORM: the window of FORM is the one shown, and the window manager reads the program's
# name for it (both names a window has under X11). Sets ID.
named() {
    ID=$(wait_form "$1")
    names=$(xprop -id "$ID" WM_NAME _NET_WM_NAME)
    [ "$(echo "$names" | grep -c ' = "Quarzelle"$')" = 2 ] || fail "$1: the window manager reads: $names"
    [ -z "$(xdotool search --name '^Form' 2>/dev/null)" ] || fail "$1: a window is named after a form"
    echo "$1: $(echo "$names" | tr '\n' ' ')"
}

# sign_in_by_keys NAME: the title screen's sign-in box, opened with a key, takes NAME and Return.
sign_in_by_keys() {
    xdotool key "$1"
    wait_window "Quarzelle - Contact" >/dev/null
    sleep 0.3
    xdotool type --delay 30 "$2"
    xdotool key Return
}

# muted_sign SHOT: how many screen pixels of the playfield's bottom row, beside the brick counter,
# have the sign's grey.
muted_sign() {
    convert "$SHOTS/$1.png" -crop "$((200 * S))x$((17 * S))+$(screen_x 60)+$(screen_y 381)" +repage -depth 8 txt:- |
        grep -c '#808080' || true
}

# ---------------------------------------------------------------- a new player, keys only
start_program "$GAME"
named Form8
xdotool mousemove 0 0
sleep 1
for key in Tab a m F1 Left; do xdotool key "$key"; done  # every other key stays without effect
sleep 0.5
[ -n "$(form_ids Form8)" ] || fail "a key other than Return or Space left the star field"
shot first_stars
xdotool key space
named Form6
sleep 0.5
shot first_title
sign_in_by_keys Return "anne"
named Form2
sleep 2.8  # the zoom
shot first_speed
xdotool key Return
named Form1
WIN=$ID
playfield "$WIN"
xdotool key m
sleep 0.5
shot first_muted
[ "$(muted_sign first_muted)" -gt 50 ] || fail "no sign says the game is silenced (first_muted.png)"
grep -qx 'muet=true' "$CONF" || fail "the silence is not kept in $CONF: $(cat "$CONF" 2>/dev/null)"
echo "keys only to the play screen, M silences and says so: ok"

# the ball launched with Space, the racket taken away to the left: the only life is lost
xdotool key space
sleep 0.3
xdotool keydown Left
sleep 1.5
xdotool keyup Left
named Form5
END=$ID
sleep 2.8
shot first_gameover
click_middle "$END"
named Form3
sleep 0.5
xdotool key n
named Form6
echo "game over, its picture, the question answered with N: ok"

# ---------------------------------------------------------------- a finished player's level skip
sign_in_by_keys space "fin"
wait_window "Quarzelle - Contact" >/dev/null  # "Vous avez déjà fini le jeu..."
sleep 0.3
xdotool key Return
named Form2
sleep 2.8
xdotool key Return
named Form1
sleep 0.5
xdotool key u
named Form4
sleep 2.8
shot first_victory
xdotool key Escape
wait_program_end
echo "the victory picture: ok"

# ---------------------------------------------------------------- the next start is silent too
start_program "$GAME"
named Form8
sleep 1
xdotool key KP_Enter
named Form6
sleep 0.5
sign_in_by_keys KP_Enter "zoe"
named Form2
xdotool key F11  # in a window, with a title bar, the same name
sleep 1
named Form2
eval "$(xdotool getwindowgeometry --shell "$ID")"
[ "$WIDTH" -lt 1920 ] || fail "F11 did not put the speed screen in a window"
xdotool key F11
sleep 2.8
xdotool key Return
named Form1
WIN=$ID
playfield "$WIN"
sleep 0.5
shot next_muted
[ "$(muted_sign next_muted)" -gt 50 ] || fail "the next start does not say the game is silenced (next_muted.png)"
xdotool key m
sleep 0.5
shot next_sound
[ "$(muted_sign next_sound)" = 0 ] || fail "the sign stays after M let the sound back (next_sound.png)"
grep -qx 'muet=false' "$CONF" || fail "the sound back is not kept in $CONF: $(cat "$CONF")"
xdotool key Escape
wait_program_end
echo "the silence kept for the next start, M again: ok"
