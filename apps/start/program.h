// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every program does before its first form: reads its command line, opens the display,
// and builds the Qt host and the runtime. A main() then builds its forms on the runtime and
// runs the first:
//     quarzelle::ProgramStart start;
//     if (auto end = start.open(argc, argv, program, "Tiraquille")) return *end;
//     sticks::Form1 form(start.runtime());
//     return start.run(form);
#include <QApplication>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/qt/commandline.h"
#include "toolkit/qt/qthost.h"
#include "toolkit/runtime.h"

namespace quarzelle {

class ProgramStart {
public:
    // The exit code when the program ends at once: after --help or --version, a wrong option,
    // or without a display. `title` is the title of the program's message boxes. The first form
    // shows text: the fonts are made ready beside the display's opening.
    std::optional<int> open(int argc, char** argv, const tkqt::Program& program, const std::string& title);
    // The same in two halves, for a program with work of its own between them: the command line
    // first (the exit code when the program ends at once), then the display, the host and a
    // runtime on `dataDir`; with `textFirst`, the fonts made ready beside the display's opening
    // (a first form that shows no text leaves them to its first text, later).
    std::optional<int> readOptions(int argc, char** argv, const tkqt::Program& program);
    const tkqt::StartOptions& options() const { return options_; }
    void openDisplay(char** argv, const std::string& title, tk::DataDir dataDir = tk::DataDir(),
                     bool textFirst = false);
    tkqt::QtHost& host() { return *host_; }
    tk::Runtime& runtime() { return *runtime_; }
    // Shows the first form and returns the program's exit code when it ends.
    int run(tk::Form& first);

private:
    void startFonts();

    tkqt::StartOptions options_;
    const char* name_ = "";
    int argc_ = 0;  // QApplication keeps a reference to it
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<tkqt::QtHost> host_;
    std::unique_ptr<tk::Runtime> runtime_;
    // The fonts' start, on a thread of its own while the display opens and the first form is
    // built (see openDisplay); the members go in this order so that the thread ends before the
    // application does, and is never left waiting for an application that never comes.
    std::future<void> fonts_;
    std::future<void> fontConfigRead_;
    std::promise<void> applicationBuilt_;
};

}  // namespace quarzelle
