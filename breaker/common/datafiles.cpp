#include "datafiles.h"

#include "toolkit/errors.h"
#include "toolkit/numbers.h"
#include "toolkit/runtime.h"

namespace breaker {

namespace {
// Runs a file operation on file number 1; false when it raised an error. The file is closed
// in every case.
template <typename F>
bool attempt(tk::Runtime& rt, F&& operation) {
    tk::TextFiles& files = rt.files();
    try {
        operation(files);
        files.close(kFile);
        return true;
    } catch (const tk::Error&) {
        files.close(kFile);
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

bool touchFile(tk::Runtime& rt, const std::string& path) {
    return attempt(rt, [&](tk::TextFiles& files) { files.open(path, tk::TextFiles::Mode::Output, kFile); });
}

bool writeNumberFile(tk::Runtime& rt, const std::string& path, double value) {
    return attempt(rt, [&](tk::TextFiles& files) {
        files.open(path, tk::TextFiles::Mode::Output, kFile);
        files.print(kFile, value);
    });
}

}  // namespace breaker
