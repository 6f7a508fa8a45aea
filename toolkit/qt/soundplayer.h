// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the host plays the wave files of a program through.
#include <string>

namespace tkqt {

// Plays the wave files of a program. The host plays nothing without one.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Gets a file ready ahead of its first request; optional.
    virtual void preload(const std::string& /*path*/) {}
    virtual void play(const std::string& path) = 0;
    virtual void stop(const std::string& path) = 0;
    // Lets go of every sound within `ms` milliseconds; false when the sound layer is stuck.
    virtual bool letGo(int /*ms*/) { return true; }
    static constexpr int kLetGoMs = 500;
};

}  // namespace tkqt
