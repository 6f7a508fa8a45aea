// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <sys/resource.h>

namespace tkqt::trace {

namespace {
struct Sink {
    std::FILE* file = nullptr;
    // Reads the environment once, at the first call of sink(); the file is opened for appending,
    // so several runs add to one file, and a path that cannot be opened leaves tracing off.
    std::string box;
    bool firstDone = false;
    Sink() {
        if (const char* path = std::getenv("QUARZELLE_TRACE"); path && *path) file = std::fopen(path, "a");
        if (const char* name = std::getenv("QUARZELLE_TRACE_BOX")) box = name;
    }
    ~Sink() {
        if (file) std::fclose(file);
    }
};

Sink& sink() {
    // Built on first use and destroyed at exit, which closes the file.
    static Sink s;
    return s;
}

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // For example 2 s and 500000 ns give 2000.5 ms.
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

long pageFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Minor and major faults are added into one count.
    return u.ru_minflt + u.ru_majflt;
}

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

bool on() { return sink().file != nullptr; }

void mark(const char* stage) {
    if (!on()) return;
    std::fprintf(sink().file, "mark %s %.3f %.3f %ld\n", stage, nowMs(), cpuMs(), pageFaults());
    // Each mark is flushed at once, so it is in the file even if the program stops soon after.
    std::fflush(sink().file);
}

void firstFullScreen() {
    if (!on() || sink().firstDone) return;
    // Set before writing, so only the first call gets through.
    sink().firstDone = true;
    mark("first-full-screen");
}

const std::string& boxName() { return sink().box; }

void frame(int boxLeft, int boxTop) {
    if (!on()) return;
    std::fprintf(sink().file, "frame %.3f %d %d\n", nowMs(), boxLeft, boxTop);
}

}  // namespace tkqt::trace
