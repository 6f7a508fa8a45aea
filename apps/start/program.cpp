// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace quarzelle {

std::optional<int> ProgramStart::open(int argc, char** argv, const tkqt::Program& program,
                                      const std::string& title) {
    if (auto end = readOptions(argc, argv, program)) return end;
    openDisplay(argv, title);
    return std::nullopt;
}

std::optional<int> ProgramStart::readOptions(int argc, char** argv, const tkqt::Program& program) {
    if (auto end = tkqt::readCommandLine(argc, argv, program, options_)) return end;
    argc_ = argc;
    name_ = program.name;
    return std::nullopt;
}

// The first text of a program reads the system's font configuration: dozens of files, as long
// as opening the display takes. Read beside the display's opening, it is ready by the first
// text. Where no thread can be had, the first text reads it as before.
void ProgramStart::openDisplay(char** argv, const std::string& title, tk::DataDir dataDir) {
    try {
        fontConfig_ = std::async(std::launch::async, [] { FcInit(); });
    } catch (const std::system_error&) {}
    app_ = tkqt::openDisplay(argc_, argv, name_);
    host_ = std::make_unique<tkqt::QtHost>(*app_, options_);
    runtime_ = std::make_unique<tk::Runtime>(*host_, title, std::move(dataDir));
}

int ProgramStart::run(tk::Form& first) {
    // read once: the first form's text must not read the configuration a second time beside it
    if (fontConfig_.valid()) fontConfig_.wait();
    return host_->run(*runtime_, first);
}

}  // namespace quarzelle
