// SPDX-License-Identifier: GPL-3.0-or-later
// A whole frame of the play screen in the real host (Qt's offscreen platform, the window full
// screen at 1920 x 1080): the steps that fall due in one display frame at the default speed,
// then the repaint of what they changed. The ball crosses the space under a full wall, the
// racket follows a moving pointer, and every tenth frame a brick goes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "bench/support/fullwall.h"
#include "breaker/common/constants.h"
#include "breaker/common/stepclock.h"
#include "breaker/levelfile/levelfile.h"
#include "breaker/shell/game.h"
#include "toolkit/qt/qthost.h"
#include "toolkit/runtime.h"

namespace {

int gArgc = 1;
char gName[] = "frame_bench";
char* gArgv[] = {gName, nullptr};

struct Play {
    Play() {
        levelfile::write(rt, "0", bench::fullWall());
        qputenv("XDG_CONFIG_HOME", tmp.path().toUtf8());
        host.start(rt, f);
        f.pacer.setEnabled(false);  // the benchmark runs the steps itself
        host.frameNow();
    }

    QTemporaryDir tmp;
    tkqt::QtHost host{*qApp};
    tk::Runtime rt{host, "bench", tk::DataDir(tmp.path())};
    breaker::Game game{rt, breaker::Edition::Silent};
    breaker::Form1& f = game.form1;
};

void BM_PlayFrame(benchmark::State& state) {
    Play p;
    const int stepsPerFrame =
        static_cast<int>(p.host.framePeriodMs() / breaker::stepPeriodMs(breaker::kDefaultSpeed) + 0.5);
    int i = 0;
    for (auto _ : state) {
        p.f.t = 1;
        p.f.bal.setVisible(true);
        p.f.ax = 1, p.f.ay = -15;
        p.f.xx = static_cast<float>(1000 + (i % 500) * 15);
        p.f.yy = 4500;
        const double x = 2000 + (i % 100) * 30;
        for (int k = 0; k < stepsPerFrame; ++k) p.f.step(x);
        if (i % 10 == 0) p.f.h[i % levelfile::kCells].setVisible(!p.f.h[i % levelfile::kCells].Visible());
        p.host.frameNow();
        ++i;
    }
    state.counters["steps"] = stepsPerFrame;
}
BENCHMARK(BM_PlayFrame);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QPA_OFFSCREEN_SCREEN", "1920x1080");
    QApplication app(gArgc, gArgv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
