// A real window of the Qt host, painted on the offscreen platform: what it shows after each
// frame is the form's raster, however many changes and probes came between two frames.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <string>

#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/qt/formwindow.h"
#include "toolkit/qt/qthost.h"
#include "toolkit/runtime.h"

namespace {

constexpr tk::Colour kBlack = 0, kRed = 0x0000FF, kBlue = 0xFF0000, kWhite = 0xFFFFFF;

// A black form with a row of bricks and a counter, as the play screen lays them out.
class Wall : public tk::Form {
public:
    explicit Wall(tk::Runtime& rt) : tk::Form(rt, "Wall"), brick(*this, "h", 0, 18), counter(*this, "count") {
        setBackColor(kBlack);
        setSize(9600, 3000);
        for (tk::Shape& b : brick) {
            const int i = b.index();
            b.Move(100 + 495 * i, 255, 495, 255);
            b.setFillColor(i % 2 ? kRed : kBlue);
            b.setBackColor(b.FillColor());
            b.setBorderColor(kBlack);
        }
        counter.Move(300, 1500, 1500, 300);
        counter.setBackColor(kBlack);
        counter.setForeColor(kWhite);
        counter.setCaption("23/95");
    }
    tk::ControlArray<tk::Shape> brick;
    tk::Label counter;
};

// Lets the event loop run for a while: timers fire, frames are painted.
void runEvents(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

tkqt::FormWindow* windowOf(const tk::Form& form) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* fw = dynamic_cast<tkqt::FormWindow*>(w);
        if (fw && &fw->form() == &form) return fw;
    }
    return nullptr;
}

// How many window pixels differ from the form's raster scaled to the window.
int pixelsOff(tkqt::FormWindow& window, tk::Form& form, int scale) {
    const QImage shown = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& raster = form.raster();
    const QImage expected = raster.scaled(raster.size() * scale).convertToFormat(QImage::Format_RGB32);
    if (shown.size() != expected.size()) return expected.width() * expected.height();
    int off = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) off += shown.pixel(x, y) != expected.pixel(x, y);
    }
    return off;
}

TEST(FormWindowFrame, ShowsTheRasterAfterChangesProbedBetweenFrames) {
    QApplication& app = *qApp;
    tkqt::QtHost host(app);
    tk::Runtime rt(host, "t");
    Wall form(rt);
    rt.dispatch([&] { form.Show(); });
    runEvents(150);
    tkqt::FormWindow* window = windowOf(form);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(pixelsOff(*window, form, host.scale()), 0) << "the first frame";

    // Steps of a game between two frames: each hides a brick or changes the counter, and
    // probes the form afterwards, as the ball's look-ups do.
    struct Step {
        int brick;  // -1: none
        const char* counter;
    } steps[][3] = {
        {{3, "24/95"}, {4, nullptr}, {-1, "25/95"}},
        {{10, nullptr}, {-1, "35/95"}, {11, "36/95"}},
        {{0, nullptr}, {17, nullptr}, {-1, "9/95"}},
    };
    for (const auto& frame : steps) {
        for (const Step& s : frame) {
            rt.dispatch([&] {
                if (s.brick >= 0) form.brick[s.brick].setVisible(false);
                if (s.counter) form.counter.setCaption(s.counter);
                form.Point(500, 300);
                form.Point(2000, 1600);
            });
        }
        runEvents(150);
        EXPECT_EQ(pixelsOff(*window, form, host.scale()), 0) << "after a frame hiding " << frame[0].brick;
    }
}

}  // namespace
