// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

namespace quarzelle {

std::optional<int> ProgramStart::open(int argc, char** argv, const tkqt::Program& program,
                                      const std::string& title) {
    tkqt::StartOptions options;
    if (auto end = tkqt::readCommandLine(argc, argv, program, options)) return end;
    argc_ = argc;
    app_ = tkqt::openDisplay(argc_, argv, program.name);
    host_ = std::make_unique<tkqt::QtHost>(*app_, options);
    runtime_ = std::make_unique<tk::Runtime>(*host_, title);
    return std::nullopt;
}

}  // namespace quarzelle
