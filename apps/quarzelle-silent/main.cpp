// SPDX-License-Identifier: GPL-3.0-or-later
// The brick-breaker without sound: it requests none.
#include "apps/start/run.h"

int main(int argc, char** argv) {
    const tkqt::Program program{
        "quarzelle-silent",
        "Le casse-briques, sans son : gardez la balle en jeu avec la raquette et cassez le mur.", true,
        "Quarzelle V0.24 sans carte son"};
    return quarzelle::run(argc, argv, program, nullptr);
}
