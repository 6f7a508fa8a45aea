# SPDX-License-Identifier: GPL-3.0-or-later
# On a 1280 x 800 screen the brick-breaker fills the screen at scale 2, but a window with its
# title bar only fits at scale 1: F11 redraws the same wall at the smaller scale, and back.
E2E_SCREEN=1280x800
. "$(dirname "$0")/lib.sh"
BUILD="$1"
ROOT=336699
paint_root "$ROOT"
LEVEL="$XDG_DATA_HOME/quazel/level0"
open_play_screen "$BUILD/apps/quarzelle/quarzelle"
sleep 1
expect_mode small_full 1280 800
after_f11 small_window 640 400
[ "$S" = 1 ] || fail "the window is not at scale 1"
after_f11 small_full_again 1280 800
xdotool key Escape
wait_program_end
echo "window scale: ok"
