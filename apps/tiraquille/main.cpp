// SPDX-License-Identifier: GPL-3.0-or-later
// The stick-taking game.
#include "apps/start/program.h"
#include "sticks/form1.h"

int main(int argc, char** argv) {
    const tkqt::Program program{
        "tiraquille",
        "Le jeu des bâtonnets : prenez-en un, deux ou trois à tour de rôle ; qui prend le dernier gagne.",
        false};
    quarzelle::ProgramStart start;
    // "Tiraquille" titles the message boxes, and a returned value is the exit code of a program
    // that ends at once.
    if (auto end = start.open(argc, argv, program, "Tiraquille")) return *end;
    sticks::Form1 form(start.runtime());
    // run waits for the font configuration read started in open before showing the form.
    return start.run(form);
}
