// A real window of the Qt host, painted on the offscreen platform: what it shows after each
// frame is the form's raster, however many changes and probes came between two frames.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <string>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/qt/canvasmap.h"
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

QImage grab(tkqt::FormWindow& window) {
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// How many window pixels differ from the form's raster drawn whole at the scale.
int pixelsOff(tkqt::FormWindow& window, tk::Form& form, tkqt::Scale scale) {
    const QImage shown = grab(window);
    const QImage& raster = form.raster();
    const QImage expected =
        tkqt::drawnAt(raster, QPoint(0, 0), scale, QRect(QPoint(0, 0), scale.span(raster.size())));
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

// A hidden window gives back its native window and its pixels; shown again, it shows the form
// as it is now, changes made while it was hidden included.
TEST(FormWindowFrame, AWindowShownAgainShowsTheFormAsItIsNow) {
    tkqt::QtHost host(*qApp);
    tk::Runtime rt(host, "t");
    Wall form(rt);
    rt.dispatch([&] { form.Show(); });
    runEvents(150);
    tkqt::FormWindow* window = windowOf(form);
    ASSERT_NE(window, nullptr);
    rt.dispatch([&] { form.Hide(); });
    runEvents(150);
    EXPECT_FALSE(window->testAttribute(Qt::WA_WState_Created)) << "the hidden window was given back";
    rt.dispatch([&] {
        form.brick[5].setVisible(false);
        form.counter.setCaption("40/95");
        form.Show();
    });
    runEvents(150);
    EXPECT_EQ(pixelsOff(*window, form, host.scale()), 0);
}

}  // namespace

namespace {

constexpr tk::Colour kGrey = 0xC0C0C0;

// A full-screen form with a picture box and a button that run past its bottom-right corner, as
// the start-up screen's 640 x 480 frames run past its 640 x 400.
class Overflowing : public tk::Form {
public:
    explicit Overflowing(tk::Runtime& rt)
        : tk::Form(rt, "Overflowing"), box(*this, "box"), button(*this, "ok") {
        setBackColor(kBlue);
        setWindowState(tk::windowState::Maximised);
        box.Move(7500, 5250, 3000, 1500);  // pixels 500 to 700 across, 350 to 450 down
        box.setBackColor(kWhite);
        button.Move(1500, 5700, 1500, 600);  // pixels 380 to 420 down
        button.setCaption("OK");
        button.setBackColor(kGrey);
    }
    tk::PictureBox box;
    tk::CommandButton button;
};

int count(const QImage& image, const QRect& r, QRgb colour) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) n += image.pixel(x, y) == colour;
    }
    return n;
}

// Nothing of a form shows outside its area: the margins stay black under the picture box and
// the button that run past its edge. A button shows the colour it was given, grey included.
TEST(FormWindowFrame, ControlsShowOnlyInsideTheFormAndInTheirOwnColour) {
    tkqt::QtHost host(*qApp);
    tk::Runtime rt(host, "t");
    Overflowing form(rt);
    rt.dispatch([&] { form.Show(); });
    runEvents(300);
    tkqt::FormWindow* window = windowOf(form);
    ASSERT_NE(window, nullptr);
    const QImage shown = grab(*window);
    const tkqt::Scale s = host.scale();
    const QRect area((shown.width() - s.span(640)) / 2, (shown.height() - s.span(400)) / 2, s.span(640),
                     s.span(400));
    SCOPED_TRACE("scale " + std::to_string(s.num()) + "/" + std::to_string(s.den()) + ", form at " +
                 std::to_string(area.x()) + "," + std::to_string(area.y()));
    ASSERT_GT(shown.height() - 1, area.bottom()) << "no margin below the form on this screen";

    if (qEnvironmentVariableIsSet("KEEP_GRAB")) shown.save(qEnvironmentVariable("KEEP_GRAB"));
    const QRect below(0, area.bottom() + 1, shown.width(), shown.height() - area.bottom() - 1);
    EXPECT_EQ(count(shown, below, qRgb(0, 0, 0)), below.width() * below.height())
        << "the margin below is black";
    const QRect boxInside(area.x() + s.span(510), area.y() + s.span(360), s.span(100), s.span(30));
    EXPECT_EQ(count(shown, boxInside, qRgb(255, 255, 255)), boxInside.width() * boxInside.height())
        << "the box shows";
    const QPoint buttonInside(area.x() + s.span(110), area.y() + s.span(390));
    EXPECT_EQ(shown.pixel(buttonInside), qRgb(0xC0, 0xC0, 0xC0)) << "the button's own grey";
}

}  // namespace

namespace {

// The real host starts its chance from the clock: two starts draw different numbers.
TEST(QtHostChance, TwoStartsDrawDifferentFirstNumbers) {
    std::vector<double> first;
    for (int start = 0; start < 2; ++start) {
        tkqt::QtHost host(*qApp);
        tk::Runtime rt(host, "t");
        const double draw = rt.Rnd();
        EXPECT_GE(draw, 0.0);
        EXPECT_LT(draw, 1.0);
        first.push_back(draw);
    }
    EXPECT_NE(first[0], first[1]);
}

}  // namespace

namespace {

// A full-screen form that counts what the pointer does over it.
class Hand : public tk::Form {
public:
    Hand(tk::Runtime& rt, const char* name) : tk::Form(rt, name) {
        setBackColor(kBlack);
        setWindowState(tk::windowState::Maximised);
    }
    void onMouseMove(int, int, double, double) override { ++moves; }
    void onMouseUp(int, int, double, double) override { ++releases; }
    int moves = 0, releases = 0;
};

// A screen that leaves on a button press hides under the held button. The pointer's motion that
// Qt then still sends to the hidden screen reaches the screen shown in its place, as it would
// have with the button up; the hidden screen hears nothing.
TEST(FormWindowPointer, MotionSentToAHiddenFormReachesTheFormShownUnderThePointer) {
    tkqt::QtHost host(*qApp);
    tk::Runtime rt(host, "t");
    Hand left(rt, "Left"), next(rt, "Next");
    rt.dispatch([&] { left.Show(); });
    runEvents(150);
    rt.dispatch([&] {
        left.Hide();
        next.Show();
    });
    runEvents(150);
    tkqt::FormWindow* hidden = windowOf(left);
    tkqt::FormWindow* shown = windowOf(next);
    ASSERT_NE(hidden, nullptr);
    ASSERT_NE(shown, nullptr);
    QWidget* canvas = hidden->childAt(hidden->rect().center());
    ASSERT_NE(canvas, nullptr);

    const QPoint global = shown->geometry().center();
    const QPoint local = canvas->mapFromGlobal(global);
    QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    QApplication::sendEvent(canvas, &release);
    EXPECT_EQ(next.moves, 1) << "the shown form follows the hand";
    EXPECT_EQ(left.moves, 0) << "the hidden form hears nothing";
    EXPECT_EQ(left.releases + next.releases, 0) << "a release whose press the shown form never saw";
}

}  // namespace
