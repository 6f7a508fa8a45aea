// SPDX-License-Identifier: GPL-3.0-or-later
#include "sdlcalls.h"

#include <dlfcn.h>

namespace tkqt {

namespace {

template <typename Function>
bool take(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace

std::optional<SdlCalls> loadSdl(const char* library) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return std::nullopt;
    SdlCalls calls;
#define TKQT_SDL_TAKE(name) take(handle, "SDL_" #name, calls.name)&&
    const bool all = TKQT_SDL_CALLS(TKQT_SDL_TAKE) true;
#undef TKQT_SDL_TAKE
    if (all) return calls;
    dlclose(handle);
    return std::nullopt;
}

}  // namespace tkqt
