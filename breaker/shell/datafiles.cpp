/*
 * Three helpers on the runtime's text files, all using file number kFile: one reads a file's first
 * line as a number, one checks that a file opens for input, and one opens a file for output and
 * closes it. Each turns a tk::Error into false.
 */
#include "datafiles.h"

#include "toolkit/errors.h"
#include "toolkit/numbers.h"
#include "toolkit/runtime.h"

namespace breaker {

bool readNumberFile(tk::Runtime& rt, const std::string& path, std::string& line, std::int16_t& value) {
    tk::TextFiles& files = rt.files();
    try {
        files.open(path, tk::TextFiles::Mode::Input, kFile);
        line = files.lineInput(kFile);
        files.close(kFile);
        // The conversion comes after the close, so a line that is not a number also returns false,
        // but `line` keeps what was read.
        value = tk::CInt(line);
        return true;
    } catch (const tk::Error&) {
        // close is reached even when open itself threw.
        files.close(kFile);
        return false;
    }
}

bool fileExists(tk::Runtime& rt, const std::string& path) {
    tk::TextFiles& files = rt.files();
    try {
        files.open(path, tk::TextFiles::Mode::Input, kFile);
        files.close(kFile);
        return true;
    } catch (const tk::Error&) {
        files.close(kFile);
        return false;
    }
}

bool touchFile(tk::Runtime& rt, const std::string& path) {
    tk::TextFiles& files = rt.files();
    try {
        files.open(path, tk::TextFiles::Mode::Output, kFile);
        files.close(kFile);
        return true;
    } catch (const tk::Error&) {
        files.close(kFile);
        return false;
    }
}

}  // namespace breaker
