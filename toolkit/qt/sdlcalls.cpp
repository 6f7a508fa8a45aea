// SPDX-License-Identifier: GPL-3.0-or-later
#include "sdlcalls.h"

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace tkqt {

namespace {

int loadings = 0;  // the loadings not yet let go

// Whether a thread SDL started runs on (SDL names its threads "SDL..."): the library must not
// leave the memory under it.
bool sdlThreadRuns() {
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name.rfind("SDL", 0) == 0) return true;
    }
    return false;
}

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
    if (!all) {
        dlclose(handle);
        return std::nullopt;
    }
    calls.library = handle;
    ++loadings;
    return calls;
}

void unloadSdl(const SdlCalls& calls) {
    if (--loadings == 0) calls.Quit();
    if (!sdlThreadRuns()) dlclose(calls.library);
}

}  // namespace tkqt
