// SPDX-License-Identifier: GPL-3.0-or-later
// A whole frame of the play screen in the real host (Qt's offscreen platform, the window full
// screen at 1920 x 1080): the steps that fall due in one display frame at the default speed,
// then the repaint of what they changed. The ball crosses the space under a full wall, the
// racket follows a moving pointer, and every tenth frame a brick goes. And a frame of the title
// screen, its banner gliding.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>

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

// Lets the platform show the window: until it is exposed a frame paints nothing.
void untilShown() {
    QElapsedTimer waited;
    waited.start();
    const auto exposed = [] {
        const QWindowList windows = QGuiApplication::topLevelWindows();
        return std::any_of(windows.begin(), windows.end(), [](QWindow* w) { return w->isExposed(); });
    };
    while (!exposed() && waited.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

struct Play {
    Play() {
        levelfile::write(rt, "0", bench::fullWall());
        qputenv("XDG_CONFIG_HOME", tmp.path().toUtf8());
        host.start(rt, f);
        f.pacer.setEnabled(false);  // the benchmark runs the steps itself
        untilShown();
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

// A frame of the title screen: its banner glides two pixels along the bottom edge.
void BM_TitleBannerFrame(benchmark::State& state) {
    QTemporaryDir tmp;
    qputenv("XDG_CONFIG_HOME", tmp.path().toUtf8());
    tkqt::QtHost host{*qApp};
    tk::Runtime rt{host, "bench", tk::DataDir(tmp.path())};
    breaker::Game game{rt, breaker::Edition::Silent};
    host.start(rt, game.form6);
    untilShown();
    for (auto _ : state) host.frameNow();
    state.counters["scale"] = host.scale().factor();
}
BENCHMARK(BM_TitleBannerFrame);

}  // namespace

// The offscreen platform's one screen at 1920 x 1080 (its own default is 800 x 600).
QByteArray fullHdScreen(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("screen.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return "offscreen";
    file.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1080,
                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    return "offscreen:configfile=" + path.toUtf8();
}

int main(int argc, char** argv) {
    const QTemporaryDir config;
    qputenv("QT_QPA_PLATFORM", fullHdScreen(config));
    QApplication app(gArgc, gArgv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
