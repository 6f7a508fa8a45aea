// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

#include <fontconfig/fontconfig.h>
#include <QFontDatabase>

#include <csignal>
#include <system_error>

namespace quarzelle {

std::optional<int> ProgramStart::open(int argc, char** argv, const tkqt::Program& program,
                                      const std::string& title) {
    if (auto end = readOptions(argc, argv, program)) return end;
    openDisplay(argv, title, tk::DataDir(), true);
    return std::nullopt;
}

std::optional<int> ProgramStart::readOptions(int argc, char** argv, const tkqt::Program& program) {
    // A file-size limit (ulimit -f) makes a write that passes it fail, as a full disk does; the
    // programs then say that the file cannot be written, where the signal would end them at once.
    std::signal(SIGXFSZ, SIG_IGN);
    if (auto end = tkqt::readCommandLine(argc, argv, program, options_)) return end;
    argc_ = argc;
    name_ = program.name;
    return std::nullopt;
}

// The first text of a program reads the system's font configuration (dozens of files, as long
// as opening the display takes), then makes Qt's list of the fonts it offers. Where the first
// form shows text, both are done on a thread of their own: the configuration while the display
// opens, the list once the application stands, while the first form is built and shown; the
// first text then finds them ready or waits for them (Qt's font list serves any thread). Where
// no thread can be had, the first text does it all as before.
void ProgramStart::openDisplay(char** argv, const std::string& title, tk::DataDir dataDir, bool textFirst) {
    if (textFirst) startFonts();
    app_ = tkqt::openDisplay(argc_, argv, name_);
    applicationBuilt_.set_value();
    host_ = std::make_unique<tkqt::QtHost>(*app_, options_);
    runtime_ = std::make_unique<tk::Runtime>(*host_, title, std::move(dataDir));
}

void ProgramStart::startFonts() {
    std::promise<void> configRead;
    fontConfigRead_ = configRead.get_future();
    try {
        fonts_ = std::async(std::launch::async, [configRead = std::move(configRead),
                                                 built = applicationBuilt_.get_future()]() mutable {
            FcInit();
            configRead.set_value();
            built.get();  // throws, and the list is left to the first text, when no application comes
            QFontDatabase::families();
        });
    } catch (const std::system_error&) {
        fontConfigRead_ = {};
    }
}

int ProgramStart::run(tk::Form& first) {
    // read once: the first form's text must not read the configuration a second time beside it
    if (fontConfigRead_.valid()) fontConfigRead_.wait();
    return host_->run(*runtime_, first);
}

}  // namespace quarzelle
