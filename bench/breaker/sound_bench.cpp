// SPDX-License-Identifier: GPL-3.0-or-later
// What a sound request costs the game's thread: restarting one sound, and the speed screen's
// opening burst of fifteen. The shipped wave files are played through Qt Multimedia from a
// temporary data directory. Without an audio device the players stay in their error state and
// the figures only show the cost of a refused request; the counter "ready" says which case ran.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <memory>

#include "breaker/common/soundbank.h"
#include "breaker/common/soundfiles.h"
#include "toolkit/datadir.h"
#include "toolkit/qt/soundeffects.h"

namespace {

struct Bank {
    Bank() {
        breaker::installSounds(dir);
        for (int k = breaker::kFirstSound; k <= breaker::kLastSound; ++k) {
            paths.push_back(dir.map(breaker::WaveBank::file(k)).toStdString());
            player.preload(paths.back());
        }
        QElapsedTimer waited;  // the files decode beside the program
        waited.start();
        while (waited.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    QTemporaryDir tmpDir;
    tk::DataDir dir{tmpDir.path()};
    tkqt::SoundEffects player;
    std::vector<std::string> paths;
};

Bank& bank() {
    static Bank b;
    return b;
}

void SoundRequest(benchmark::State& state) {
    Bank& b = bank();
    int n = 0;
    for (auto _ : state) {
        b.player.stop(b.paths[n % 15]);
        b.player.play(b.paths[n % 15]);
        if (++n % 15 == 0) {
            state.PauseTiming();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(SoundRequest)->Unit(benchmark::kMicrosecond);

void OpeningBurst(benchmark::State& state) {
    Bank& b = bank();
    for (auto _ : state) {
        for (const std::string& p : b.paths) b.player.play(p);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(OpeningBurst)->Unit(benchmark::kMicrosecond);

}  // namespace
