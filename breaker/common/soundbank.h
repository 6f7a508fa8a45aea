// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound bank: sixteen short sounds requested by index. Only the build with sound has one;
// the silent build gives the screens none, and they then request nothing.
#include <string>

namespace tk {
class Runtime;
}

namespace breaker {

// The bank's indices, as the play screen uses them (index 0 is never asked for). The speed
// screen's ball turns with BrickAbove, BrickRight, BrickLeft and BrickBelow for the sides up,
// down, right and left. Racket and BrickBelow have crossed files: 12 plays bri13.wav and 13
// plays bri12.wav.
enum class Sound {
    BrickAbove = 1,        // a brick above the ball destroyed
    BrickRight = 2,        // a brick right of the ball destroyed
    BrickLeft = 3,         // a brick left of the ball destroyed
    UnbreakableAbove = 4,  // an unbreakable brick struck above the ball
    UnbreakableBelow = 5,
    UnbreakableRight = 6,
    UnbreakableLeft = 7,
    BurstOnly8 = 8,  // heard only in the speed screen's opening burst
    BurstOnly9 = 9,
    BesideAWindow = 10,  // a look-up struck nothing while a side probe read a window or the edge
    Ceiling = 11,        // the ball turned at the top
    Racket = 12,         // the ball turned by the racket
    BrickBelow = 13,     // a brick below the ball destroyed
    ExtraLife = 14,
    LifeLost = 15,
};
constexpr int kFirstSound = 1, kLastSound = 15;  // what the opening burst runs through

class SoundBank {
public:
    virtual ~SoundBank() = default;
    // Plays sound k from its start, restarting it when it is already sounding.
    virtual void play(Sound k) = 0;
};

// The wave files of the data directory, played through the runtime's host.
class WaveBank : public SoundBank {
public:
    explicit WaveBank(tk::Runtime& rt) : rt_(rt) {}
    void play(Sound k) override;
    // The wave file behind index k (0 to 15); empty outside that range.
    static std::string file(int k);

private:
    tk::Runtime& rt_;
};

}  // namespace breaker
