// SPDX-License-Identifier: GPL-3.0-or-later
// A test program, never installed: the brick-breaker without sound whose gun stays armed while
// the ball is in play. The game gives the gun only by chance, as a bonus; this lets an
// end-to-end run fire it for as long as it likes, on the real play screen in a real window.
#include <QApplication>
#include <QTimer>

#include "apps/start/run.h"
#include "breaker/shell/game.h"

namespace {
// A lost life or a new level takes the gun away: it comes back once the ball is launched.
void holdTheGun(breaker::Game& game) {
    auto* hand = new QTimer(qApp);
    QObject::connect(hand, &QTimer::timeout, [&play = game.form1] {
        if (play.Visible() && play.t == 1) play.gig = true;
    });
    hand->start(100);
}
}  // namespace

int main(int argc, char** argv) {
    const tkqt::Program program{"quarzelle-armed", "Le casse-briques, sans son, le canon toujours armé en jeu.",
                                true, "Quarzelle V0.24 sans carte son"};
    return quarzelle::run(argc, argv, program, nullptr, holdTheGun);
}
