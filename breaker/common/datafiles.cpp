// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles.h"

#include <limits>

#include <QFileInfo>

#include "constants.h"
#include "toolkit/dirlock.h"
#include "toolkit/errors.h"
#include "toolkit/numbers.h"
#include "toolkit/runtime.h"

namespace breaker {

namespace {
constexpr int kDroitsIn = 15, kDroitsOut = 16;  // the editor's file numbers for droits

// Runs a file operation on file number `number` (1 unless said); false when it raised an
// error. The file is closed in every case.
template <typename F>
bool attempt(tk::Runtime& rt, F&& operation, int number = kFile) {
    tk::TextFiles& files = rt.files();
    try {
        operation(files);
        files.close(number);
        return true;
    } catch (const tk::Error&) {
        try {
            files.close(number);
        } catch (const tk::Error&) {}
        return false;
    }
}
}  // namespace

bool readNumberFile(tk::Runtime& rt, const std::string& path, std::string& line, std::int16_t& value) {
    return attempt(rt, [&](tk::TextFiles& files) {
        files.open(path, tk::TextFiles::Mode::Input, kFile);
        line = files.lineInput(kFile);
        value = tk::CInt(line);
    });
}

bool fileExists(tk::Runtime& rt, const std::string& path) {
    return attempt(rt, [&](tk::TextFiles& files) { files.open(path, tk::TextFiles::Mode::Input, kFile); });
}

namespace {
// Whether anything stands under a data file's name at all (a name no file can have, such as
// one too long for the disk, has nothing under it).
bool somethingUnder(tk::Runtime& rt, const std::string& path) {
    try {
        return QFileInfo::exists(rt.files().dataDir().map(path));
    } catch (const tk::Error&) {
        return false;
    }
}
}  // namespace

FileState fileState(tk::Runtime& rt, const std::string& path) {
    tk::TextFiles& files = rt.files();
    try {
        files.open(path, tk::TextFiles::Mode::Input, kFile);
    } catch (const tk::Error& e) {
        const bool missing =
            e.code() == tk::errFileNotFound || e.code() == tk::errPathNotFound || !somethingUnder(rt, path);
        return missing ? FileState::Missing : FileState::Unreadable;
    }
    files.close(kFile);
    return FileState::Readable;
}

bool touchFile(tk::Runtime& rt, const std::string& path) {
    return attempt(rt, [&](tk::TextFiles& files) { files.open(path, tk::TextFiles::Mode::Output, kFile); });
}

bool writeNumberFile(tk::Runtime& rt, const std::string& path, double value) {
    return attempt(rt, [&](tk::TextFiles& files) {
        files.open(path, tk::TextFiles::Mode::Output, kFile);
        files.print(kFile, value);
    });
}

Raised raiseNumberFile(tk::Runtime& rt, const std::string& path, int value) {
    const tk::ChangeLock lock(rt.files().dataDir());
    if (!lock.mayChange()) return Raised::Failed;
    std::string line;
    std::int16_t held = 0;
    if (readNumberFile(rt, path, line, held)) {
        if (held > value) return Raised::Kept;
    } else if (fileState(rt, path) == FileState::Unreadable) {
        return Raised::Unreadable;
    }
    return writeNumberFile(rt, path, value) ? Raised::Written : Raised::Failed;
}

bool addOneToDroits(tk::Runtime& rt) {
    std::int16_t lives = kStartingLives;
    const bool read = attempt(
        rt,
        [&](tk::TextFiles& files) {
            files.open(kDroits, tk::TextFiles::Mode::Input, kDroitsIn);
            lives = tk::CInt(files.lineInput(kDroitsIn));
        },
        kDroitsIn);
    // there, but it will not open: never written over
    if (!read && fileState(rt, kDroits) == FileState::Unreadable) return false;
    if (lives == std::numeric_limits<std::int16_t>::max()) return true;  // the most the game reads
    return attempt(
        rt,
        [&](tk::TextFiles& files) {
            files.open(kDroits, tk::TextFiles::Mode::Output, kDroitsOut);
            files.print(kDroitsOut, lives + 1.0);
        },
        kDroitsOut);
}

void kille(tk::Runtime& rt) {
    try {
        rt.files().kill(kWonFiles);
    } catch (const tk::Error&) {}
}

}  // namespace breaker
