// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The SDL functions the controllers' reader calls. The program is not linked to SDL: its
// library and the dozen it needs are loaded only when a controller is there, once the first
// picture shows, so that a start costs none of SDL's libraries, and let go when the last
// controller has gone. SDL's headers give the types.
#include <SDL.h>

#include <optional>

namespace tkqt {

// The one list of the functions taken, by their names without SDL's prefix.
// clang-format off
#define TKQT_SDL_CALLS(X)          \
    X(SetHint)                     \
    X(InitSubSystem)               \
    X(QuitSubSystem)               \
    X(Quit)                        \
    X(GameControllerEventState)    \
    X(JoystickEventState)          \
    X(GameControllerUpdate)        \
    X(NumJoysticks)                \
    X(JoystickGetDeviceInstanceID) \
    X(IsGameController)            \
    X(GameControllerOpen)          \
    X(GameControllerClose)         \
    X(GameControllerGetAttached)   \
    X(GameControllerGetButton)     \
    X(GameControllerGetAxis)
// clang-format on

struct SdlCalls {
#define TKQT_SDL_MEMBER(name) decltype(&::SDL_##name) name = nullptr;
    TKQT_SDL_CALLS(TKQT_SDL_MEMBER)
#undef TKQT_SDL_MEMBER
    void* library = nullptr;  // the loader's hold on it
};

// Loads `library` and takes the functions from it; nothing, and no message, when it cannot be
// loaded or lacks one of them. Each loading is let go by one unloadSdl.
std::optional<SdlCalls> loadSdl(const char* library);

// Lets go of a loading: the last one ends what is left of SDL (its hints, its subsystems) and
// the library leaves the program's memory, unless a thread of SDL's still runs (then it stays for
// the program's life). Nothing taken from it may be called afterwards.
void unloadSdl(const SdlCalls& calls);

}  // namespace tkqt
