#pragma once
// The sound bank: sixteen short sounds requested by index. Only the build with sound has one;
// the silent build gives the screens none, and they then request nothing.
#include <string>

namespace tk {
class Runtime;
}

namespace breaker {

class SoundBank {
public:
    virtual ~SoundBank() = default;
    // Plays sound k (1 to 15) from its start, restarting it when it is already sounding.
    virtual void play(int k) = 0;
};

// The wave files of the data directory, played through the runtime's host.
class WaveBank : public SoundBank {
public:
    explicit WaveBank(tk::Runtime& rt) : rt_(rt) {}
    void play(int k) override;
    // The wave file behind index k (0 to 15); empty outside that range.
    static std::string file(int k);

private:
    tk::Runtime& rt_;
};

}  // namespace breaker
