// SPDX-License-Identifier: GPL-3.0-or-later
// A real window of the Qt host, painted on the offscreen platform: what it shows after each
// frame is the form's raster, however many changes and probes came between two frames.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/qt/canvasmap.h"
#include "toolkit/qt/formwindow.h"
#include "toolkit/qt/qthost.h"
#include "toolkit/runtime.h"

namespace {

constexpr tk::Colour kBlack = 0, kRed = 0x0000FF, kBlue = 0xFF0000, kWhite = 0xFFFFFF, kGrey = 0xC0C0C0;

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

// Shows the form and lets its window paint (null when no window came).
tkqt::FormWindow* shownAndPainted(tk::Runtime& rt, tk::Form& form, int ms = 150) {
    rt.dispatch([&] { form.Show(); });
    runEvents(ms);
    return windowOf(form);
}

// A real Qt host and its runtime, for the tests of its windows.
class QtWindowTest : public ::testing::Test {
protected:
    tkqt::QtHost host{*qApp};
    tk::Runtime rt{host, "t"};
};
using FormWindowFrame = QtWindowTest;
using FormWindowPointer = QtWindowTest;

QImage grab(tkqt::FormWindow& window) {
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The form's raster with its picture boxes over it.
QImage formPixels(tk::Form& form) {
    QImage pixels = form.raster().copy();
    QPainter p(&pixels);
    for (tk::Control* c : form.windowedControls()) {
        auto* box = dynamic_cast<tk::PictureBox*>(c);
        if (box && box->Visible()) box->paintWindow(p);
    }
    return pixels;
}

// How many window pixels differ from the given form pixels drawn whole at the scale, outside
// the window pixels `skipped` (where a button shows).
int pixelsOff(tkqt::FormWindow& window, const QImage& form_pixels, tkqt::Scale scale,
              const QRect& skipped = {}) {
    const QImage shown = grab(window);
    const QImage expected =
        tkqt::drawnAt(form_pixels, QPoint(0, 0), scale, QRect(QPoint(0, 0), scale.span(form_pixels.size())));
    if (shown.size() != expected.size()) return expected.width() * expected.height();
    int off = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            off += shown.pixel(x, y) != expected.pixel(x, y) && !skipped.contains(x, y);
        }
    }
    return off;
}

// How many window pixels differ from the form's raster, with its picture boxes over it.
int pixelsOff(tkqt::FormWindow& window, tk::Form& form, tkqt::Scale scale) {
    return pixelsOff(window, formPixels(form), scale);
}

TEST_F(FormWindowFrame, ShowsTheRasterAfterChangesProbedBetweenFrames) {
    Wall form(rt);
    tkqt::FormWindow* window = shownAndPainted(rt, form);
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

// A shot of the gun as the play screen moves it: a grey line 150 twips long drawn from its lower
// end up; each step draws it over in black, lifts it 40 twips, draws it again and probes above it.
struct Shot {
    double x, bottom;
    void draw(tk::Form& form, tk::Colour colour) const { form.Line(x, bottom, x, bottom - 150, colour); }
    void climb(tk::Form& form) {
        draw(form, kBlack);
        bottom -= 40;
        draw(form, 0x808080);
        form.Point(x, bottom - 205);
    }
};

// Shots rise, a few steps between two frames, and leave past the top. After each frame the
// window shows what the form shows composed afresh with the shots in flight, and once they are
// gone nothing of them stays on the screen or in the raster the probes read.
TEST_F(FormWindowFrame, ShotsThatRiseAndVanishLeaveNoTrail) {
    // the shots climb through two cells of the row whose bricks are gone
    const auto holed = [](Wall& wall) {
        wall.brick[14].setVisible(false);
        wall.brick[16].setVisible(false);
    };
    Wall form(rt);
    holed(form);
    tkqt::FormWindow* window = shownAndPainted(rt, form);
    ASSERT_NE(window, nullptr);
    const auto afresh = [&](const std::vector<Shot>& inFlight) {
        Wall clean(rt);
        holed(clean);
        for (const Shot& s : inFlight) s.draw(clean, 0x808080);
        return formPixels(clean);
    };
    std::vector<Shot> inFlight;
    const double columns[] = {7130, 8270, 7330};
    for (int step = 0, fired = 0; step == 0 || !inFlight.empty(); ++step) {
        rt.dispatch([&] {
            if (step % 30 == 0 && fired < 3) {
                inFlight.push_back({columns[fired++], 2900});
                inFlight.back().draw(form, 0x808080);
            }
            for (Shot& s : inFlight) s.climb(form);
            // past the top the shot is no longer followed: its last line lies above the form
            inFlight.erase(
                std::remove_if(inFlight.begin(), inFlight.end(), [](const Shot& s) { return s.bottom <= 0; }),
                inFlight.end());
        });
        if (step % 7 != 6 && !inFlight.empty()) continue;
        runEvents(40);
        ASSERT_EQ(pixelsOff(*window, afresh(inFlight), host.scale()), 0) << "after step " << step;
        ASSERT_EQ(pixelsOff(*window, form, host.scale()), 0) << "the raster, after step " << step;
    }
    EXPECT_EQ(form.Point(7130, 2000), kBlack) << "where the first shot climbed";
}

// A hidden window gives back its native window and its pixels; shown again, it shows the form
// as it is now, changes made while it was hidden included.
TEST_F(FormWindowFrame, AWindowShownAgainShowsTheFormAsItIsNow) {
    Wall form(rt);
    tkqt::FormWindow* window = shownAndPainted(rt, form);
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
TEST_F(FormWindowFrame, ControlsShowOnlyInsideTheFormAndInTheirOwnColour) {
    Overflowing form(rt);
    tkqt::FormWindow* window = shownAndPainted(rt, form, 300);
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
TEST_F(FormWindowPointer, MotionSentToAHiddenFormReachesTheFormShownUnderThePointer) {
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

// While the pointer is over a canvas its last event tells where it is; once it left the canvas,
// or the window hid, the host asks the display again rather than keep an old place.
TEST_F(FormWindowPointer, ThePointerComesFromItsLastEventOnlyWhileOverTheCanvas) {
    Hand form(rt, "Hand");
    tkqt::FormWindow* window = shownAndPainted(rt, form);
    ASSERT_NE(window, nullptr);
    QWidget* canvas = window->childAt(window->rect().center());
    ASSERT_NE(canvas, nullptr);

    auto formPoint = [&](QPoint global) {
        double x = 0, y = 0;
        window->toTwips(global, x, y);
        return std::vector<double>{x, y};
    };
    auto hostSays = [&] {
        double x = -1, y = -1;
        EXPECT_TRUE(host.pointerPosition(form, x, y));
        return std::vector<double>{x, y};
    };
    auto moveTo = [&](QPoint global) {
        QMouseEvent move(QEvent::MouseMove, canvas->mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
    };
    const QPoint display = QCursor::pos();
    const QPoint seen = window->geometry().center() + QPoint(37, 23);
    ASSERT_NE(formPoint(seen), formPoint(display));

    moveTo(seen);
    EXPECT_EQ(hostSays(), formPoint(seen)) << "the last motion over the canvas";
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(canvas, &leave);
    EXPECT_EQ(hostSays(), formPoint(display)) << "the pointer left the canvas";
    moveTo(seen);
    rt.dispatch([&] { form.Hide(); });
    EXPECT_EQ(hostSays(), formPoint(display)) << "the window hid";
}

// A wall whose bricks go one a frame, as a banner moves: a timer of one display frame hides
// one brick a tick and stops itself after the last.
class Crumbling : public Wall {
public:
    explicit Crumbling(tk::Runtime& rt) : Wall(rt), tick(*this, "tick") {
        tick.onTimer = [this] {
            brick[next++].setVisible(false);
            if (next == 6) tick.setEnabled(false);
        };
    }
    tk::Timer tick;
    int next = 0;
};

// The frame clock stops once a frame leaves nothing to show; what changes after that, at once
// or at the last tick of a timer, still reaches the window.
TEST_F(FormWindowFrame, ChangesRightAfterAFrameAndAtTheLastTickShow) {
    Crumbling form(rt);
    tkqt::FormWindow* window = shownAndPainted(rt, form);
    ASSERT_NE(window, nullptr);

    rt.dispatch([&] {
        form.tick.setInterval(static_cast<int>(std::ceil(host.displayFrameMs())));
        form.tick.setEnabled(true);
    });
    runEvents(300);
    EXPECT_EQ(form.next, 6);
    EXPECT_EQ(pixelsOff(*window, form, host.scale()), 0) << "after the last tick";

    for (const char* caption : {"1/95", "2/95", "3/95"}) {
        rt.dispatch([&] { form.counter.setCaption(caption); });
        host.frameNow();  // a frame shows it; the next change comes before the display's next beat
    }
    rt.dispatch([&] { form.brick[10].setVisible(false); });
    runEvents(150);
    EXPECT_EQ(pixelsOff(*window, form, host.scale()), 0) << "after changes in quick succession";
}

tk::Picture square(QRgb colour) {
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(colour);
    return tk::Picture(image);
}

// A wall with a ball over it, as the play screen has.
class WallAndBall : public Wall {
public:
    explicit WallAndBall(tk::Runtime& rt) : Wall(rt), ball(*this, "bal") {
        ball.setAutoSize(true);
        ball.setPicture(square(qRgb(255, 255, 0)));
        ball.Move(1500, 900);
    }
    tk::PictureBox ball;
};

// A picture box shows where and as it is after each frame: a short move, a new picture in
// the same place, a jump, a move to where it already is, hiding and showing again.
TEST_F(FormWindowFrame, PictureBoxesShowWhereAndAsTheyAreNow) {
    WallAndBall form(rt);
    tkqt::FormWindow* window = shownAndPainted(rt, form);
    ASSERT_NE(window, nullptr);
    tk::PictureBox& ball = form.ball;
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a short move", [&] { ball.Move(ball.Left() + 75, ball.Top() - 60); }},
        {"a new picture in the same place",
         [&] {
             ball.Move(ball.Left(), ball.Top());
             ball.setPicture(square(qRgb(0, 255, 255)));
         }},
        {"a jump over the bricks", [&] { ball.Move(3000, 200); }},
        {"a move to the same place", [&] { ball.Move(ball.Left(), ball.Top()); }},
        {"hidden", [&] { ball.setVisible(false); }},
        {"shown elsewhere",
         [&] {
             ball.Move(6000, 1200);
             ball.setVisible(true);
         }},
        {"a new colour behind a picture of the same size", [&] { ball.setBackColor(kRed); }},
    };
    for (const auto& [what, change] : changes) {
        rt.dispatch(change);
        runEvents(100);
        EXPECT_EQ(pixelsOff(*window, form, host.scale()), 0) << what;
    }
}

// A wall with a credits strip wider than the form along its bottom, and a ball and a button
// over parts of the strip's way; the strip's picture is in stripes so that any pixel out of
// place shows.
class WallAndStrip : public Wall {
public:
    explicit WallAndStrip(tk::Runtime& rt)
        : Wall(rt), strip(*this, "ban"), ball(*this, "bal"), button(*this, "ok") {
        QImage stripes(800, 15, QImage::Format_RGB32);
        for (int x = 0; x < stripes.width(); ++x) {
            for (int y = 0; y < stripes.height(); ++y)
                stripes.setPixel(x, y, qRgb(x * 7 % 256, y * 16, (x / 3) % 2 * 255));
        }
        strip.setAutoSize(true);
        strip.setPicture(tk::Picture(stripes));
        strip.Move(Width() - 3000, Height() - strip.Height());
        ball.setAutoSize(true);
        ball.setPicture(square(qRgb(255, 255, 0)));
        ball.Move(3000, Height() - 300);  // over the strip's upper rows
        button.Move(6000, Height() - 150, 900, 300);
        button.setCaption("OK");
        button.setBackColor(kGrey);
    }
    tk::PictureBox strip, ball;  // the ball shows over the strip
    tk::CommandButton button;
};

// The area of each region the canvas is asked to paint.
class PaintedArea : public QObject {
public:
    explicit PaintedArea(QWidget* canvas) { canvas->installEventFilter(this); }
    long take() { return std::exchange(area_, 0); }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region())
                area_ += long(r.width()) * r.height();
        }
        return false;
    }

private:
    long area_ = 0;
};

// A strip gliding by whole pixels, as the title screen's banner does, shows where and as it is
// after each frame: entering past the right edge, under the ball, past the left edge, moved
// back up and down a pixel, with the ball moving over it in the same frame. A glide along the
// form repaints only the pixels the strip newly shows or uncovers, not the whole strip.
TEST_F(FormWindowFrame, AGlidingStripShowsRightAndRepaintsOnlyItsNewPixels) {
    host.setWindowMode(true);  // whole pixels: a form pixel is one window pixel
    ASSERT_TRUE(host.scale().whole());
    WallAndStrip form(rt);
    tkqt::FormWindow* window = shownAndPainted(rt, form);
    ASSERT_NE(window, nullptr);
    QWidget* canvas = window->childAt(window->rect().center());
    ASSERT_NE(canvas, nullptr);
    PaintedArea painted(canvas);
    tk::PictureBox& strip = form.strip;
    const QRect button = form.button.pixelRect();  // whole pixels at scale 1
    long gliding = 0;
    for (int frame = 0; strip.Left() > -strip.Width(); ++frame) {
        rt.dispatch([&] {
            strip.setLeft(strip.Left() - 30);
            if (frame == 40) strip.setTop(strip.Top() - 15);
            if (frame == 41) strip.setTop(strip.Top() + 15);
            if (frame % 25 == 24) form.ball.Move(form.ball.Left() + 600, form.ball.Top());
        });
        host.frameNow();
        // a frame of the glide alone, the strip across the whole form: two new columns at the
        // right edge, a few more beside the ball
        const bool across = strip.Left() <= 0 && strip.Left() + strip.Width() >= form.Width();
        if (across && frame % 25 != 24) gliding = std::max(gliding, painted.take());
        painted.take();
        if (frame % 9 == 0 || frame == 40 || frame == 41 || frame % 25 == 24) {
            ASSERT_EQ(pixelsOff(*window, formPixels(form), host.scale(), button), 0)
                << "after frame " << frame;
        }
    }
    EXPECT_EQ(pixelsOff(*window, formPixels(form), host.scale(), button), 0) << "once the strip has left";
    const long stripOnForm = long(window->width()) * strip.pixelRect().height();
    EXPECT_LT(gliding, stripOnForm / 10) << "pixels repainted in a frame of the glide";
}

// A form that notes the keys it hears.
class KeyLog : public tk::Form {
public:
    explicit KeyLog(tk::Runtime& rt) : tk::Form(rt, "KeyLog") {}
    std::vector<std::string> heard;

protected:
    void onKeyDown(int keyCode, int) override { heard.push_back("down " + std::to_string(keyCode)); }
    void onKeyUp(int keyCode, int) override { heard.push_back("up " + std::to_string(keyCode)); }
};

// A held key repeats its presses; the form hears it let go once, when it really is.
// A form kept out of the task bar shows the program's name to the window manager, whatever its
// caption, which stays the form's own; every window's role names its form.
TEST_F(QtWindowTest, FormsOutOfTheTaskBarBearTheProgramsName) {
    host.setUnlistedTitle(QStringLiteral("Quarzelle"));
    struct Case {
        const char* name;
        const char* caption;
        bool inTaskbar;
        const char* title;
    };
    for (const Case& c : {Case{"Form8", "Form8", false, "Quarzelle"},
                          Case{"Form7", "CIAO, SEE YOU", true, "CIAO, SEE YOU"}}) {
        SCOPED_TRACE(c.name);
        tk::Form form(rt, c.name);
        form.setCaption(c.caption);
        form.setShowInTaskbar(c.inTaskbar);
        tkqt::FormWindow* window = shownAndPainted(rt, form);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(window->windowRole(), QString::fromUtf8(c.name));
        EXPECT_EQ(form.Caption(), c.caption);
        rt.dispatch([&] { form.Hide(); });
    }
}

TEST_F(QtWindowTest, AHeldKeyIsLetGoOnce) {
    KeyLog form(rt);
    tkqt::FormWindow* window = shownAndPainted(rt, form);
    ASSERT_NE(window, nullptr);
    const auto key = [&](QEvent::Type type, bool repeat) {
        QKeyEvent e(type, Qt::Key_Left, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(window, &e);
    };
    key(QEvent::KeyPress, false);
    key(QEvent::KeyRelease, true);  // what a held key sends between its repeated presses
    key(QEvent::KeyPress, true);
    key(QEvent::KeyRelease, false);
    EXPECT_EQ(form.heard, (std::vector<std::string>{"down 37", "down 37", "up 37"}));
}

// The window may paint before the next frame (it has just been shown, or uncovered) while a
// picture box waits for that frame: the box shows there at its new place, and moving on before
// the frame leaves nothing of it behind, wherever the window painted it.
TEST_F(FormWindowFrame, APictureBoxPaintedBeforeItsFrameLeavesNothingWhenItMovesOn) {
    WallAndBall form(rt);
    tkqt::FormWindow* window = shownAndPainted(rt, form);
    ASSERT_NE(window, nullptr);
    QWidget* canvas = window->childAt(window->rect().center());
    ASSERT_NE(canvas, nullptr);
    tk::PictureBox& ball = form.ball;
    const std::vector<std::pair<const char*, QRegion>> paints = {
        {"the whole window", QRegion(canvas->rect())},
        {"a part holding the box", QRegion(0, 0, canvas->width() / 2, canvas->height())},
    };
    for (const auto& [what, painted] : paints) {
        rt.dispatch([&] { ball.Move(1500, 1200); });
        canvas->repaint(painted);
        rt.dispatch([&] { ball.Move(7000, 300); });
        runEvents(100);
        EXPECT_EQ(pixelsOff(*window, form, host.scale()), 0) << what;
    }
}

// A form with a menu bar, as the stick game has.
class WithMenus : public tk::Form {
public:
    explicit WithMenus(tk::Runtime& rt) : tk::Form(rt, "WithMenus") {}
    tk::Menu game{*this, "game", "Jeu"};
    tk::Menu start{*this, "start", "Commencer", &game};
};

bool pictureFormatPluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// The menu bar's arrow for menus that do not fit is the host's own drawing: the style's picture
// of it would have every picture format's plugin loaded to guess its format.
TEST_F(QtWindowTest, AMenuBarLoadsNoPictureFormatPlugin) {
    WithMenus form(rt);
    ASSERT_NE(shownAndPainted(rt, form), nullptr);
    EXPECT_FALSE(QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).isNull());
    EXPECT_FALSE(pictureFormatPluginLoaded());
}

}  // namespace
