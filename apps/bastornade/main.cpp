// SPDX-License-Identifier: GPL-3.0-or-later
// The fight game.
#include "apps/start/program.h"
#include "fight/form1.h"

int main(int argc, char** argv) {
    const tkqt::Program program{
        "bastornade", "Un combat à deux au pavé numérique : votre combattant contre celui de l’ordinateur.",
        false};
    quarzelle::ProgramStart start;
    if (auto end = start.open(argc, argv, program, "BASTORNADE")) return *end;
    fight::Form1 form(start.runtime());
    return start.run(form);
}
