// SPDX-License-Identifier: GPL-3.0-or-later
// The stick-taking game.
#include <QApplication>

#include "sticks/form1.h"
#include "toolkit/qt/qthost.h"
#include "toolkit/runtime.h"

int main(int argc, char** argv) {
    const tkqt::Program program{
        "tiraquille",
        "Le jeu des bâtonnets : prenez-en un, deux ou trois à tour de rôle ; qui prend le dernier gagne.",
        false};
    tkqt::StartOptions options;
    if (auto end = tkqt::readCommandLine(argc, argv, program, options)) return *end;
    const std::unique_ptr<QApplication> app = tkqt::openDisplay(argc, argv, program.name);
    tkqt::QtHost host(*app, options);
    tk::Runtime runtime(host, "Tiraquille");
    sticks::Form1 form(runtime);
    return host.run(runtime, form);
}
