// SPDX-License-Identifier: GPL-3.0-or-later
// The fight game.
#include <QApplication>

#include "fight/form1.h"
#include "toolkit/qt/qthost.h"
#include "toolkit/runtime.h"

int main(int argc, char** argv) {
    const tkqt::Program program{
        "bastornade", "Un combat à deux au pavé numérique : votre combattant contre celui de l’ordinateur.",
        false};
    tkqt::StartOptions options;
    if (auto end = tkqt::readCommandLine(argc, argv, program, options)) return *end;
    const std::unique_ptr<QApplication> app = tkqt::openDisplay(argc, argv, program.name);
    tkqt::QtHost host(*app, options);
    tk::Runtime runtime(host, "BASTORNADE");
    fight::Form1 form(runtime);
    return host.run(runtime, form);
}
