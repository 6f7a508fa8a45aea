// SPDX-License-Identifier: GPL-3.0-or-later
// The controllers through SDL's game controller layer, which names the buttons and sticks of
// most controllers the same way whatever their make. Only its controller part is started: no
// window, no sound, and none of its signal handlers (the program's own stay). SDL's library is
// loaded only then, and let go with the reader (sdlcalls.h).
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "gamepad.h"
#include "sdlcalls.h"

namespace tkqt {

namespace {

constexpr std::pair<SDL_GameControllerButton, unsigned> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, tk::pad::A},
    {SDL_CONTROLLER_BUTTON_B, tk::pad::B},
    {SDL_CONTROLLER_BUTTON_X, tk::pad::X},
    {SDL_CONTROLLER_BUTTON_Y, tk::pad::Y},
    {SDL_CONTROLLER_BUTTON_BACK, tk::pad::Back},
    {SDL_CONTROLLER_BUTTON_START, tk::pad::Start},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, tk::pad::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, tk::pad::Right},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, tk::pad::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, tk::pad::Down},
};

class SdlPads : public PadReader {
public:
    explicit SdlPads(const SdlCalls& sdl) : sdl_(sdl) {
        sdl_.GameControllerEventState(SDL_IGNORE);  // read as a state: no queue of events to drain
        sdl_.JoystickEventState(SDL_IGNORE);
    }
    ~SdlPads() override {
        for (const Open& pad : open_) sdl_.GameControllerClose(pad.controller);
        sdl_.QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        unloadSdl(sdl_);
    }

    tk::PadState read() override {
        sdl_.GameControllerUpdate();
        dropGone();
        takeNew();
        tk::PadState state;
        for (const Open& pad : open_) add(state, pad.controller);
        return state;
    }

    int controllers() const override { return static_cast<int>(open_.size()); }

private:
    struct Open {
        SDL_JoystickID id;
        SDL_GameController* controller;
    };

    void dropGone() {
        auto gone = std::stable_partition(open_.begin(), open_.end(), [this](const Open& pad) {
            return sdl_.GameControllerGetAttached(pad.controller) == SDL_TRUE;
        });
        for (auto it = gone; it != open_.end(); ++it) sdl_.GameControllerClose(it->controller);
        open_.erase(gone, open_.end());
    }

    void takeNew() {
        for (int i = 0; i < sdl_.NumJoysticks(); ++i) {
            const SDL_JoystickID id = sdl_.JoystickGetDeviceInstanceID(i);
            const bool known =
                std::any_of(open_.begin(), open_.end(), [id](const Open& pad) { return pad.id == id; });
            if (known || !sdl_.IsGameController(i)) continue;
            if (SDL_GameController* controller = sdl_.GameControllerOpen(i))
                open_.push_back({id, controller});
        }
    }

    // The buttons held on any controller; each stick axis from the one pushed furthest.
    void add(tk::PadState& state, SDL_GameController* pad) const {
        for (const auto& [button, bit] : kButtons) {
            if (sdl_.GameControllerGetButton(pad, button)) state.buttons |= bit;
        }
        const double x = axis(pad, SDL_CONTROLLER_AXIS_LEFTX), y = axis(pad, SDL_CONTROLLER_AXIS_LEFTY);
        if (std::abs(x) > std::abs(state.stickX)) state.stickX = x;
        if (std::abs(y) > std::abs(state.stickY)) state.stickY = y;
    }

    double axis(SDL_GameController* pad, SDL_GameControllerAxis which) const {
        return std::clamp(sdl_.GameControllerGetAxis(pad, which) / 32767.0, -1.0, 1.0);
    }

    const SdlCalls sdl_;
    std::vector<Open> open_;
};

}  // namespace

std::unique_ptr<PadReader> openPadReader(const char* library) {
    const std::optional<SdlCalls> sdl = loadSdl(library);
    if (!sdl) return nullptr;
    sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // the program's windows are not SDL's: SDL cannot tell when they have the focus
    sdl->SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (sdl->InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        unloadSdl(*sdl);
        return nullptr;
    }
    return std::make_unique<SdlPads>(*sdl);
}

}  // namespace tkqt
