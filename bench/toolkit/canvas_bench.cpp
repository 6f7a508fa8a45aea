// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the form's pixels on the screen: the whole 640 x 400 screen and a ball-sized piece,
// at a whole scale (1920 x 1080) and at the fractions of laptop screens (1366 x 768, 1280 x 720).
#include <benchmark/benchmark.h>

#include <QImage>

#include "toolkit/qt/canvasmap.h"

namespace {

// The picture's colours repeat every 33 columns and 17 rows, so neighbouring pixels differ when
// scaled.
QImage bricks() {
    QImage image(640, 400, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 33 * 7, y % 17 * 15, (x + y) % 256));
    }
    return image;
}

// The benchmark's two arguments form the Scale. The pairs below match the screens named above: a
// whole factor of 2 for 1080 rows, or 400 rows onto 768 or 720.
tkqt::Scale scaleOf(const benchmark::State& state) {
    return tkqt::Scale(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

void BM_WholeScreen(benchmark::State& state) {
    const QImage picture = bricks();
    const tkqt::Scale s = scaleOf(state);
    // The drawn rectangle is the whole picture's span on screen, and its size labels the result.
    const QRect all(QPoint(0, 0), s.span(picture.size()));
    for (auto _ : state) benchmark::DoNotOptimize(tkqt::drawnAt(picture, QPoint(0, 0), s, all));
    state.SetLabel(std::to_string(all.width()) + " x " + std::to_string(all.height()));
}
BENCHMARK(BM_WholeScreen)->Args({2, 1})->Args({768, 400})->Args({720, 400})->Unit(benchmark::kMillisecond);

void BM_BallPiece(benchmark::State& state) {
    const QImage picture = bricks();
    const tkqt::Scale s = scaleOf(state);
    // The 12 x 12 piece at (300, 300) is mapped to the canvas and back, then clipped to the
    // picture, so the copied source never runs past its edge.
    const tkqt::CanvasMap map(s, picture.size(), s.span(picture.size()), false);
    const QRect piece = map.toCanvas(QRect(300, 300, 12, 12));
    const QRect source = map.toForm(piece).intersected(picture.rect());
    for (auto _ : state) {
        // The copy of the source is timed along with the drawing.
        benchmark::DoNotOptimize(tkqt::drawnAt(picture.copy(source), source.topLeft(), s, piece));
    }
}
BENCHMARK(BM_BallPiece)->Args({2, 1})->Args({768, 400})->Args({720, 400})->Unit(benchmark::kMicrosecond);

}  // namespace
