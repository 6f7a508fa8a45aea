// SPDX-License-Identifier: GPL-3.0-or-later
// The brick-breaker's sound player, in a module of its own: the game loads it once its first
// picture is on the screen, so that the media framework and the sound server's libraries do
// not hold that picture back.
#include "toolkit/qt/soundeffects.h"

extern "C" __attribute__((visibility("default"))) tkqt::SoundPlayer* quarzelle_sound_player() {
    return new tkqt::SoundEffects;
}
