// SPDX-License-Identifier: GPL-3.0-or-later
// The play screen's costs: a step of the ball in front of a full wall, a step that strikes a
// brick, one colour probe, loading a level and bringing a frame up to date.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "bench/support/fullwall.h"
#include "breaker/levelfile/levelfile.h"
#include "breaker/shell/game.h"
#include "tests/support/headlesshost.h"
#include "toolkit/runtime.h"

namespace {

// A game on the headless host, on a wall where every cell holds a brick.
struct Play {
    Play() {
        levelfile::write(rt, "0", bench::fullWall());
        rt.dispatch([&] { f.Show(); });
    }
    // The ball in play so that its next step brings its box to (left, top).
    void ballAt(double left, double top, int ax, int ay) {
        f.t = 1;
        f.bal.setVisible(true);
        f.ax = ax, f.ay = ay;
        f.xx = static_cast<float>(left - ax);
        f.yy = static_cast<float>(top - ay);
    }

    QTemporaryDir tmp;
    tktest::HeadlessHost host;
    tk::Runtime rt{host, "bench", tk::DataDir(tmp.path())};
    breaker::Game game{rt, breaker::Edition::Silent};
    breaker::Form1& f = game.form1;
};

// The ball crosses the empty space under the wall: four probes, no collision. With `stalled`
// the ball has gone 5000 steps without progress and every step scans the wall.
void stepInPlay(benchmark::State& state, bool stalled) {
    Play p;
    p.f.raster();
    int i = 0;
    for (auto _ : state) {
        p.ballAt(1000 + (i++ % 500) * 15, 4500, 1, -15);
        p.f.bl = stalled ? 5000 : 0;
        p.f.step(3000);
    }
}
void BM_StepInPlay(benchmark::State& state) { stepInPlay(state, false); }
void BM_StepStalled(benchmark::State& state) { stepInPlay(state, true); }
BENCHMARK(BM_StepInPlay);
BENCHMARK(BM_StepStalled);

// The ball strikes brick 40 from below; the brick is put back outside the timing.
void BM_StepStrikingABrick(benchmark::State& state) {
    Play p;
    p.host.setStrictDraws(false);
    for (auto _ : state) {
        state.PauseTiming();
        p.f.h[40].setVisible(true);
        p.f.de = 0;
        p.f.by = 5;  // an offer stands: no bonus roll
        p.f.bon = breaker::Offer::Tiny;
        p.f.raster();
        p.ballAt(1225, 750, 1, -15);
        state.ResumeTiming();
        p.f.step(3000);
    }
}
BENCHMARK(BM_StepStrikingABrick);

void BM_Probe(benchmark::State& state) {
    Play p;
    p.f.raster();
    double x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.f.Point(100 + x, 2000));
        x = x < 9000 ? x + 15 : 0;
    }
}
BENCHMARK(BM_Probe);

void BM_LoadLevel(benchmark::State& state) {
    Play p;
    for (auto _ : state) {
        p.f.niveau = 0;
        p.f.level();
    }
}
BENCHMARK(BM_LoadLevel);

// A frame after a few steps in which a brick went: what the host paints.
void BM_FrameAfterSteps(benchmark::State& state) {
    Play p;
    p.f.raster();
    int i = 0;
    for (auto _ : state) {
        p.ballAt(1000 + (i % 500) * 15, 4500, 1, -15);
        for (int k = 0; k < 5; ++k) p.f.step(3000);
        p.f.h[i % levelfile::kCells].setVisible(!p.f.h[i % levelfile::kCells].Visible());
        benchmark::DoNotOptimize(p.f.raster().constBits());
        ++i;
    }
}
BENCHMARK(BM_FrameAfterSteps);

// The whole playfield redrawn.
void BM_FullFrame(benchmark::State& state) {
    Play p;
    for (auto _ : state) {
        p.f.Refresh();
        benchmark::DoNotOptimize(p.f.raster().constBits());
    }
}
BENCHMARK(BM_FullFrame);

}  // namespace
