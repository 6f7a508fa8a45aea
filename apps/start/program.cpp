// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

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

void ProgramStart::openDisplay(char** argv, const std::string& title, tk::DataDir dataDir) {
    app_ = tkqt::openDisplay(argc_, argv, name_);
    host_ = std::make_unique<tkqt::QtHost>(*app_, options_);
    runtime_ = std::make_unique<tk::Runtime>(*host_, title, std::move(dataDir));
}

}  // namespace quarzelle
