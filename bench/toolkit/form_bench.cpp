// SPDX-License-Identifier: GPL-3.0-or-later
// The colour probe and the redrawing of a full-screen form with a wall of 304 bricks.
#include <benchmark/benchmark.h>

#include "tests/support/headlesshost.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/runtime.h"

namespace {

class Wall : public tk::Form {
public:
    explicit Wall(tk::Runtime& rt) : tk::Form(rt, "Wall"), h(*this, "h", 0, 303), bal(*this, "bal") {
        setWindowState(tk::windowState::Maximised);
        setBackColor(0);
        for (tk::Shape& brick : h) {
            const int i = brick.index();
            brick.Move(100 + 495 * (i % 19), 255 * (i / 19), 495, 255);
            brick.setFillColor(0x102030 * (1 + i % 7));
            brick.setBorderColor(0);
        }
        bal.Move(4000, 5000, 120, 120);
    }
    tk::ControlArray<tk::Shape> h;
    tk::PictureBox bal;
};

struct Fixture {
    tktest::HeadlessHost host;
    tk::Runtime rt{host, "bench"};
    Wall wall{rt};
};

void BM_Point(benchmark::State& state) {
    Fixture f;
    f.wall.raster();
    double x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.wall.Point(100 + x, 2000));
        x = x < 9000 ? x + 15 : 0;
    }
}
BENCHMARK(BM_Point);

// The ball's box moves and one brick disappears, then the raster is brought up to date.
void BM_StepRedraw(benchmark::State& state) {
    Fixture f;
    f.wall.raster();
    int i = 0;
    for (auto _ : state) {
        f.wall.bal.Move(1000 + (i % 500) * 15, 4500);
        f.wall.h[i % 304].setVisible(!f.wall.h[i % 304].Visible());
        benchmark::DoNotOptimize(f.wall.raster().constBits());
        ++i;
    }
}
BENCHMARK(BM_StepRedraw);

void BM_FullRedraw(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        f.wall.Refresh();
        benchmark::DoNotOptimize(f.wall.raster().constBits());
    }
}
BENCHMARK(BM_FullRedraw);

}  // namespace
