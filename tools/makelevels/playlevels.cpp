// SPDX-License-Identifier: GPL-3.0-or-later
// Plays every shipped wall on the headless host and reports, level by level, how long an
// automatic player takes to clear it and how many lives it loses: the level set's difficulty
// in figures.
//   playlevels [MINUTES [LEVEL]]
// MINUTES of the virtual clock are allowed per run (30 by default); with LEVEL only that wall
// is played, and the bricks each run leaves are drawn ('x' breakable, '#' unbreakable), as
// are the bricks left when the stall rule steps in.
//
// Two hands play each wall, three times each, with three seeds:
// - the steady hand keeps the racket under the ball and, at each rebound, aims at a point of
//   the racket drawn at random, so it never misses: its steps tell how much work the wall is;
// - the quick hand aims the same way but moves the racket at most 14 twips every 4 ms (the
//   playfield's width in under three seconds), so balls that come down fast and far from it
//   get past: its lost lives tell how treacherous the wall's rebounds are.
// The hands draw their aims from their own generator, seeded by the run: the figures are the
// same from one run to the next.
// "soft" counts the runs in which the stall rule had to turn the unbreakable bricks
// breakable: the hand found no way through in 5000 steps.
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "breaker/levelfile/levelfile.h"
#include "breaker/shell/game.h"
#include "designs.h"
#include "tests/support/headlesshost.h"
#include "toolkit/runtime.h"

namespace {

constexpr int kLives = 51;
constexpr double kTickMs = breaker::kPacerMs;
constexpr double kQuickHandReach = 14;  // twips the quick hand's racket moves per tick

struct Run {
    bool cleared = false;
    double steps = 0;
    int livesLost = 0;
    bool softened = false;
    int left = 0;  // bricks still to break when time ran out
};

// One game on `wall` alone: clearing it ends the game on the victory screen.
class Table {
public:
    explicit Table(const levelfile::Wall& wall) {
        host.setStrictDraws(false);
        levelfile::write(rt, "0", wall);
        game.form3.frontt = kLives;
        rt.dispatch([&] { f.Show(); });
    }

    bool drawWhenSoftened = false;

    Run play(double minutes, unsigned seed, bool quick) {
        std::mt19937 draws(seed);
        std::uniform_real_distribution<double> along(-480, 480);  // from the racket's centre
        Run run;
        const int unbreakable = f.nb;
        double aim = 0;
        int lastAy = 0;
        double racket = f.r1.Left() + f.r1.Width() / 2;
        const long ticks = static_cast<long>(minutes * 60000 / kTickMs);
        for (long tick = 0; tick < ticks && f.Visible(); ++tick) {
            if (f.t == 0) rt.dispatch([&] { f.deliverMouseDown(tk::mouse::Left, 0, host.pointerX, 3000); });
            const double target = f.bal.Left() + f.bal.Width() / 2 - aim;
            racket = quick ? racket + std::clamp(target - racket, -kQuickHandReach, kQuickHandReach) : target;
            host.pointerX = racket - f.r1.Width() / 2;
            host.advance(kTickMs);
            if (f.ay < 0 && lastAy > 0) aim = along(draws);
            lastAy = f.ay;
            if (unbreakable > 0 && f.nb == 0 && f.Visible() && !run.softened) {
                run.softened = true;
                if (drawWhenSoftened) {
                    std::printf("stall rule after %.0f steps, the ball at (%.0f, %.0f):\n", run.steps, f.xx,
                                f.yy);
                    drawWall();
                }
            }
            if (f.Visible()) run.livesLost = kLives - f.vie;
            run.steps += kTickMs / breaker::stepPeriodMs(f.dd);
        }
        run.cleared = !f.Visible() && f.vie > 0;
        if (f.Visible()) run.left = f.gr - f.nb - f.de;
        return run;
    }

    void drawWall() const {
        for (int i = 0; i < levelfile::kCells; ++i) {
            const tk::Shape& brick = f.h[i];
            std::putchar(!f.Visible() || !brick.Visible()             ? '.'
                         : brick.FillColor() == breaker::kUnbreakable ? '#'
                                                                      : 'x');
            if (i % levelfile::kColumns == levelfile::kColumns - 1) std::putchar('\n');
        }
    }

private:
    QTemporaryDir tmp;
    tktest::HeadlessHost host;
    tk::Runtime rt{host, "playlevels", tk::DataDir(tmp.path())};
    breaker::Game game{rt, breaker::Edition::Silent};
    breaker::Form1& f = game.form1;
};

struct Counts {
    int breakable = 0, unbreakable = 0;
};
Counts countsOf(const levelfile::Wall& wall) {
    Counts c;
    for (const levelfile::Cell& cell : wall) {
        if (cell.colour == levelfile::kUnbreakable) ++c.unbreakable;
        else if (cell.colour != 0) ++c.breakable;
    }
    return c;
}

}  // namespace

// Sums of one hand's runs on one wall.
struct Tally {
    double steps = 0;
    int cleared = 0, livesLost = 0, softened = 0, left = 0;
    void add(const Run& r) {
        steps += r.steps;
        cleared += r.cleared;
        livesLost += r.livesLost;
        softened += r.softened;
        left += r.left;
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");  // forms need a Qt application, not a display
    QGuiApplication app(argc, argv);
    const double minutes = argc > 1 ? std::atof(argv[1]) : 30;
    constexpr unsigned kSeeds = 3;
    std::printf("%d runs of at most %g minutes per hand; figures are means of the runs\n", kSeeds, minutes);
    std::printf("%-7s %-16s %6s %5s | %-30s | %-30s\n", "", "", "", "", "steady hand", "quick hand");
    std::printf("%-7s %-16s %6s %5s | %8s %7s %5s %6s | %5s %7s %5s %6s\n", "level", "wall", "bricks",
                "unbr.", "steps", "cleared", "left", "soft", "lives", "cleared", "left", "soft");
    const auto& all = leveldesigns::designs();
    const bool one = argc > 2;
    const std::size_t first = one ? std::strtoul(argv[2], nullptr, 10) : 0;
    for (std::size_t n = first; n < all.size() && (!one || n == first); ++n) {
        const levelfile::Wall wall = leveldesigns::wallOf(all[n]);
        const Counts c = countsOf(wall);
        Tally steady, quick;
        for (unsigned seed = 1; seed <= kSeeds; ++seed) {
            Table table(wall);
            table.drawWhenSoftened = one;
            steady.add(table.play(minutes, seed, false));
            if (one) table.drawWall();
            quick.add(Table(wall).play(minutes, seed, true));
        }
        const double k = kSeeds;
        std::printf("level%-2zu %-16s %6d %5d | %8.0f %5d/%u %5.1f %4d/%u | %5.1f %5d/%u %5.1f %4d/%u\n", n,
                    all[n].title.c_str(), c.breakable, c.unbreakable, steady.steps / k, steady.cleared,
                    kSeeds, steady.left / k, steady.softened, kSeeds, quick.livesLost / k, quick.cleared,
                    kSeeds, quick.left / k, quick.softened, kSeeds);
        std::fflush(stdout);
    }
    return 0;
}
