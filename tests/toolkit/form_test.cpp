// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFontMetrics>

#include <string>
#include <vector>

#include "tests/support/headlesshost.h"
#include "toolkit/controls.h"
#include "toolkit/errors.h"
#include "toolkit/font.h"
#include "toolkit/form.h"
#include "toolkit/runtime.h"

namespace {

constexpr tk::Colour kBlack = 0, kRed = 0x0000FF, kBlue = 0xFF0000;

// A full-screen black form with a row of bricks 495 x 255 twips, as a brick wall lays them
// out, and a 150 x 150 ball box.
class Wall : public tk::Form {
public:
    explicit Wall(tk::Runtime& rt) : tk::Form(rt, "Wall"), h(*this, "h", 0, 37), bal(*this, "bal") {
        setWindowState(tk::windowState::Maximised);
        setBackColor(kBlack);
        for (tk::Shape& brick : h) {
            const int i = brick.index();
            brick.Move(100 + 495 * (i % 19), 255 * (i / 19), 495, 255);
            brick.setFillColor(i == 19 ? kRed : kBlue);
            brick.setBackColor(brick.FillColor());
            brick.setBorderColor(kBlack);
        }
        bal.Move(400, 495, 150, 150);
    }
    tk::ControlArray<tk::Shape> h;
    tk::PictureBox bal;
};

TEST(FormRaster, PointReadsBricksSeamsAndWindows) {
    tktest::HeadlessHost host;
    tk::Runtime rt(host, "t");
    Wall f(rt);
    struct Case {
        const char* what;
        double ballTop, x, y;
        tk::Colour expected;
    } cases[] = {
        {"brick 19 beside the ball", 495, 475, 480, kRed},
        {"the seam under brick 19", 510, 475, 495, kBlack},
        {"over the ball's box", 495, 475, 500, -1},
        {"a brick of the first row", 495, 700, 100, kBlue},
        {"the left margin", 495, 50, 100, kBlack},
        {"left of the form", 495, -1, 100, -1},
        {"below the form", 495, 100, 6000, -1},
        {"the last twip inside", 495, 9599, 5999, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.bal.setTop(c.ballTop);
        EXPECT_EQ(f.Point(c.x, c.y), c.expected);
    }
    // a brick hidden leaves the background
    f.h[19].setVisible(false);
    EXPECT_EQ(f.Point(475, 480), kBlack);
    // a hidden picture box no longer hides what is under it
    f.bal.setVisible(false);
    f.bal.setTop(255);
    EXPECT_EQ(f.Point(700, 300), kBlue);
}

TEST(FormRaster, DrawingPersistsUnderControlsOnlyWithAutoRedraw) {
    tktest::HeadlessHost host;
    tk::Runtime rt(host, "t");
    for (bool autoRedraw : {true, false}) {
        SCOPED_TRACE(autoRedraw);
        Wall f(rt);
        f.setAutoRedraw(autoRedraw);
        f.Box(0, 4000, 300, 4300, kRed);
        EXPECT_EQ(f.Point(150, 4150), kRed);
        // a box drawn over a brick: under it with a persistent surface, over it without
        f.Box(600, 0, 700, 100, 0x00FF00);
        EXPECT_EQ(f.Point(650, 50), autoRedraw ? kBlue : 0x00FF00);
        // moving the brick repaints its area: without a persistent surface that wipes the drawing
        f.h[1].setVisible(false);
        EXPECT_EQ(f.Point(650, 50), autoRedraw ? 0x00FF00 : kBlack);
        f.Cls();
        EXPECT_EQ(f.Point(150, 4150), kBlack);
    }
}

// The pixels that differ between two rasters of one size.
QRegion changedPixels(const QImage& a, const QImage& b) {
    QRegion changed;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) changed += QRect(x, y, 1, 1);
        }
    }
    return changed;
}

// A line or a box drawn, then drawn over in black, whichever corner comes first: the raster the
// probes read is then what a form composed afresh shows, and the part of the window to repaint
// holds every pixel that changed. (A shot of the gun is a line drawn upwards.)
TEST(FormRaster, DrawingsInEveryDirectionRecomposeAndRepaintAllTheirPixels) {
    tktest::HeadlessHost host;
    tk::Runtime rt(host, "t");
    struct Case {
        const char* what;
        bool box;
        double x1, y1, x2, y2;
    } cases[] = {
        {"a line upwards", false, 4500, 5610, 4500, 5460},
        {"a line downwards", false, 4500, 5460, 4500, 5610},
        {"a line leftwards", false, 5000, 5000, 4000, 5000},
        {"a line rightwards", false, 4000, 5000, 5000, 5000},
        {"a line up and left", false, 5000, 5600, 4000, 5000},
        {"a line down and left", false, 5000, 5000, 4000, 5600},
        {"a line of one pixel", false, 4500, 5500, 4500, 5500},
        {"a box from its bottom-right corner", true, 5000, 5600, 4000, 5000},
        {"a box from its top-right corner", true, 5000, 5000, 4000, 5600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Wall form(rt), untouched(rt);
        const QImage before = form.raster().copy();
        form.takeScreenDamage();
        const auto draw = [&c](tk::Form& f, tk::Colour colour) {
            if (c.box) f.Box(c.x1, c.y1, c.x2, c.y2, colour);
            else f.Line(c.x1, c.y1, c.x2, c.y2, colour);
        };
        draw(form, kRed);
        const QRegion drawnDamage = form.takeScreenDamage();
        const QImage drawn = form.raster().copy();
        Wall afresh(rt);
        draw(afresh, kRed);
        EXPECT_TRUE(changedPixels(drawn, afresh.raster()).isEmpty()) << "drawn";
        const QRegion changed = changedPixels(before, drawn);
        EXPECT_FALSE(changed.isEmpty());
        EXPECT_TRUE(changed.subtracted(drawnDamage).isEmpty()) << "every drawn pixel is repainted";

        draw(form, kBlack);
        const QRegion erasedDamage = form.takeScreenDamage();
        EXPECT_TRUE(changedPixels(form.raster(), untouched.raster()).isEmpty()) << "drawn over in black";
        EXPECT_TRUE(changedPixels(drawn, form.raster()).subtracted(erasedDamage).isEmpty())
            << "every pixel drawn over is repainted";
    }
}

// A two-colour picture of 40 x 30 pixels, one bit a pixel as a 1-bit PNG loads, with a
// diagonal and a frame so that any shift or stretch error shows.
QImage twoColour() {
    QImage bits(40, 30, QImage::Format_Mono);
    bits.setColorTable({qRgb(1, 1, 1), qRgb(250, 240, 10)});
    bits.fill(0);
    for (int y = 0; y < bits.height(); ++y) {
        for (int x = 0; x < bits.width(); ++x) {
            const bool edge = x == 0 || y == 0 || x == bits.width() - 1 || y == bits.height() - 1;
            if (edge || x == y || (x * 7 + y * 3) % 11 == 0) bits.setPixel(x, y, 1);
        }
    }
    return bits;
}

// A form showing a picture as it is and stretched, over drawings left by the drawing methods.
class Gallery : public tk::Form {
public:
    Gallery(tk::Runtime& rt, const tk::Picture& p)
        : tk::Form(rt, "Gallery"), plain(*this, "plain"), wide(*this, "wide") {
        setWindowState(tk::windowState::Maximised);
        setBackColor(kBlue);
        setAutoRedraw(true);
        plain.setPicture(p);
        plain.Move(300, 300, 600, 450);
        wide.setStretch(true);
        wide.setPicture(p);
        wide.Move(1500, 900, 1650, 1095);  // 110 x 73 pixels: neither a whole nor the same ratio
    }
    tk::Image plain, wide;
};

// An opaque two-colour picture is kept at one bit a pixel; a hidden form gives its raster back. Neither
// may change a pixel: the picture draws as its full-colour copy would, plain and stretched, and
// a form hidden and shown again shows what it showed, drawings included.
TEST(FormRaster, SmallKeptPicturesAndHiddenFormsShowTheSamePixels) {
    tktest::HeadlessHost host;
    tk::Runtime rt(host, "t");
    // as a 1-bit file loads, and as a full-colour file of two colours loads
    const tk::Picture bits(twoColour()), rgb(twoColour().convertToFormat(QImage::Format_RGB32));
    for (const tk::Picture* p : {&bits, &rgb})
        ASSERT_EQ(p->image().format(), QImage::Format_Mono) << "kept at one bit a pixel";
    Gallery kept(rt, bits), fromRgb(rt, rgb),
        full(rt, tk::Picture(twoColour().convertToFormat(QImage::Format_ARGB32)));
    for (Gallery* g : {&kept, &fromRgb, &full}) {
        g->Line(0, 0, 9000, 5000, kRed);
        g->Box(6000, 3000, 6600, 3300, 0x00FF00);
    }
    rt.dispatch([&] { kept.Show(); });
    const QImage before = kept.raster().copy();
    EXPECT_EQ(before, full.raster()) << "the one-bit picture draws as its full-colour copy";
    EXPECT_EQ(fromRgb.raster(), full.raster()) << "so does the picture made one bit a pixel";
    const double probes[][2] = {{330, 330}, {1530, 930}, {1500 + 15 * 60, 900 + 15 * 40}, {6300, 3150}};
    std::vector<tk::Colour> seen;
    for (const auto& at : probes) seen.push_back(kept.Point(at[0], at[1]));

    rt.dispatch([&] {
        kept.Hide();
        full.Show();
        full.Hide();
        kept.Show();
    });
    EXPECT_EQ(kept.raster(), before) << "shown again, the same pixels";
    rt.dispatch([&] { kept.Hide(); });
    for (std::size_t k = 0; k < seen.size(); ++k)
        EXPECT_EQ(kept.Point(probes[k][0], probes[k][1]), seen[k]) << "hidden, probe " << k;
}

// An opaque picture of many colours, as a full-colour file loads, keeps the pixels read (no
// second copy of a screen-sized picture) and draws exactly as the same picture ready to blend.
TEST(FormRaster, OpaquePictureKeepsItsPixelsAndDrawsTheSame) {
    tktest::HeadlessHost host;
    tk::Runtime rt(host, "t");
    QImage read(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < read.height(); ++y) {
        for (int x = 0; x < read.width(); ++x) read.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
    }
    const tk::Picture opaque(read);
    EXPECT_EQ(opaque.image().constBits(), read.constBits()) << "the pixels read are kept as they are";
    Gallery plain(rt, opaque), blended(rt, tk::Picture(read.convertToFormat(QImage::Format_ARGB32)));
    EXPECT_EQ(plain.raster(), blended.raster());
}

// An image draws all of its picture that falls on the form, over an edge of the form or beyond a
// box narrower than the picture, when the whole form is drawn and when only a small part of it
// is drawn again (a drawing there, which the image covers).
TEST(FormRaster, AnImageDrawsWhereverItsPictureReaches) {
    constexpr tk::Colour kGreen = 0x00FF00;
    struct Case {
        const char* name;
        int left, top, width;  // pixels; the image's own box is `width` wide (0: the picture's)
        int x, y;              // a pixel of the picture on the form, away from the box if narrowed
    };
    const Case cases[] = {
        {"over the right edge", 30, 2, 0, 35, 6},
        {"over the left edge", -8, 2, 0, 3, 6},
        {"over the bottom edge", 4, 14, 0, 8, 18},
        {"from a box one pixel wide", 2, 2, 1, 12, 6},
    };
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tktest::HeadlessHost host;
        tk::Runtime rt(host, "t");
        tk::Form form(rt, "Strip");
        form.setSize(40 * 15, 20 * 15);
        form.setBackColor(kBlue);
        form.setAutoRedraw(true);
        tk::Image image(form, "image");
        image.setPicture(tk::Picture(red));
        image.Move(c.left * 15, c.top * 15, (c.width ? c.width : 16) * 15, 16 * 15);
        EXPECT_EQ(form.Point(c.x * 15, c.y * 15), kRed);
        form.Box((c.x - 1) * 15, (c.y - 1) * 15, (c.x + 1) * 15, (c.y + 1) * 15, kGreen);
        EXPECT_EQ(form.pendingRedraw(), QRect(c.x - 1, c.y - 1, 3, 3));
        EXPECT_EQ(form.Point(c.x * 15, c.y * 15), kRed);
    }
}

// A text that does not fit its box at its font's size takes the largest quarter-point size
// below it at which it does, down to 5 points.
TEST(FittingFont, LargestQuarterPointThatFits) {
    const std::string help =
        "Pointez la souris sur une brique et appuyez le bouton gauche pour choisir sa couleur. "
        "Cliquez sur ''dessiner en bloc'' et dessinez en bloc.";
    struct Case {
        std::string text;
        int width, height;
    };
    std::vector<Case> cases = {{"Enregistrer niveau", 90, 20}, {"Quitter", 400, 40}, {help, 20, 5}};
    for (int height = 24; height <= 80; height += 4) cases.push_back({help, 260, height});
    auto fits = [](const tk::Font& f, const Case& c) {
        const QRect needed = QFontMetrics(tk::toQFont(f)).boundingRect(
            QRect(0, 0, c.width, 1 << 20), Qt::TextWordWrap, QString::fromStdString(c.text));
        return needed.width() <= c.width && needed.height() <= c.height;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 12) + " in " + std::to_string(c.width) + " x " + std::to_string(c.height));
        const tk::Font start{"Times New Roman", 9};
        const tk::Font got = tk::fittingFont(start, c.text, c.width, c.height);
        EXPECT_TRUE(fits(got, c) || got.size <= 5);
        for (tk::Font larger = start; larger.size > got.size; larger.size -= 0.25)
            EXPECT_FALSE(fits(larger, c)) << larger.size << " points fit already";
    }
}

// Records the order of its events.
class Logged : public tk::Form {
public:
    Logged(tk::Runtime& rt, const std::string& name, std::vector<std::string>& log)
        : tk::Form(rt, name), log_(log) {}
    std::function<void()> onActivateDo;

protected:
    void onLoad() override { log_.push_back(name() + ".Load"); }
    void onKeyDown(int keyCode, int) override { log_.push_back(name() + ".KeyDown " + std::to_string(keyCode)); }
    void onKeyUp(int keyCode, int) override { log_.push_back(name() + ".KeyUp " + std::to_string(keyCode)); }
    void onActivate() override {
        log_.push_back(name() + ".Activate");
        if (onActivateDo) onActivateDo();
    }

private:
    std::vector<std::string>& log_;
};

TEST(FormLifecycle, LoadOnceActivateAtEachShow) {
    tktest::HeadlessHost host;
    tk::Runtime rt(host, "t");
    std::vector<std::string> log;
    Logged a(rt, "A", log), b(rt, "B", log);
    rt.dispatch([&] {
        a.Show();
        a.Show();  // already active: nothing more
        a.Hide();
        b.Show();
        b.Hide();
        a.Show();
    });
    EXPECT_EQ(log, (std::vector<std::string>{"A.Load", "A.Activate", "B.Load", "B.Activate", "A.Activate"}));
    EXPECT_EQ(host.windowLog, (std::vector<std::string>{"show A", "hide A", "show B", "hide B", "show A"}));
    EXPECT_EQ(rt.activeForm(), &a);
}

TEST(FormLifecycle, AnErrorNoProcedureCatchesShowsTheMessageAndEnds) {
    tktest::HeadlessHost host;
    tk::Runtime rt(host, "Programme");
    std::vector<std::string> log;
    Logged a(rt, "A", log);
    a.onActivateDo = [&] { rt.files().open("c:\\quazel\\nothing-here", tk::TextFiles::Mode::Input, 1); };
    host.answerMsgBox(tk::msg::Ok);
    rt.dispatch([&] { a.Show(); });
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.lastDialog().prompt.rfind("Erreur d'exécution '53' :\r\rFichier introuvable", 0), 0u)
        << host.lastDialog().prompt;
    EXPECT_EQ(host.lastDialog().style, tk::msg::Critical);
    EXPECT_EQ(host.lastDialog().title, "Programme");
    EXPECT_TRUE(rt.ended());
    EXPECT_TRUE(host.ended);
    // nothing more runs once the program ended
    rt.dispatch([&] { ADD_FAILURE() << "ran after the end"; });
}

TEST(FormInput, EnterPressesTheDefaultButtonWithoutAKeyPress) {
    tktest::HeadlessHost host;
    tk::Runtime rt(host, "t");
    std::vector<std::string> log, events;
    Logged f(rt, "F", log);
    tk::CommandButton ok(f, "ok"), other(f, "other");
    ok.setDefault(true);
    ok.onClick = [&] { events.push_back("ok"); };
    other.onClick = [&] { events.push_back("other"); };
    f.setKeyPreview(true);
    rt.dispatch([&] { f.Show(); });
    f.deliverKeyDown(tk::key::Return, 0);
    f.deliverKeyPress(13);
    EXPECT_EQ(events, std::vector<std::string>{"ok"});
    ok.setEnabled(false);
    f.deliverKeyDown(tk::key::Return, 0);
    EXPECT_EQ(events, std::vector<std::string>{"ok"});  // a disabled default button is not pressed
    f.deliverClick(other);
    EXPECT_EQ(events, (std::vector<std::string>{"ok", "other"}));
}

// A key let go goes where its press went: the focused control, and the form first when it
// previews the keys; a hidden or disabled form hears neither.
TEST(FormInput, KeyUpFollowsThePressesWay) {
    tktest::HeadlessHost host;
    tk::Runtime rt(host, "t");
    std::vector<std::string> log;
    Logged f(rt, "F", log);
    tk::TextBox box(f, "box");
    box.onKeyDown = [&](int code, int) { log.push_back("box.KeyDown " + std::to_string(code)); };
    box.onKeyUp = [&](int code, int) { log.push_back("box.KeyUp " + std::to_string(code)); };
    rt.dispatch([&] { f.Show(); });
    log.clear();
    const auto pressAndLetGo = [&] {
        f.deliverKeyDown(tk::key::Left, 0);
        f.deliverKeyUp(tk::key::Left, 0);
    };
    pressAndLetGo();
    EXPECT_EQ(log, (std::vector<std::string>{"box.KeyDown 37", "box.KeyUp 37"}));
    log.clear();
    f.setKeyPreview(true);
    pressAndLetGo();
    EXPECT_EQ(log, (std::vector<std::string>{"F.KeyDown 37", "box.KeyDown 37", "F.KeyUp 37", "box.KeyUp 37"}));
    log.clear();
    f.setEnabled(false);
    pressAndLetGo();
    f.setEnabled(true);
    rt.dispatch([&] { f.Hide(); });
    pressAndLetGo();
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST(FormTimers, TicksFollowTheVirtualClockAndStopWithIntervalZero) {
    tktest::HeadlessHost host;
    tk::Runtime rt(host, "t");
    std::vector<std::string> log, ticks;
    Logged f(rt, "F", log);
    tk::Timer fast(f, "fast"), slow(f, "slow");
    fast.setInterval(100);
    slow.setInterval(250);
    int fastTicks = 0;
    fast.onTimer = [&] {
        ticks.push_back("fast@" + std::to_string(int(host.nowMs())));
        if (++fastTicks == 3) fast.setInterval(0);
    };
    slow.onTimer = [&] { ticks.push_back("slow@" + std::to_string(int(host.nowMs()))); };
    rt.dispatch([&] { f.Show(); });
    host.advance(600);
    EXPECT_EQ(ticks, (std::vector<std::string>{"fast@100", "fast@200", "slow@250", "fast@300", "slow@500"}));
}

// A timer shorter than a display frame ticks once a frame, as under the real host: the first
// frame comes at once after a still moment, the next ones a frame apart while such a timer
// runs, and a frame's timers tick together in the order they started. A longer timer keeps
// its own clock; one that is stopped and started again later gets a frame at once.
TEST(FormTimers, ShortTimersTickOnceAFrame) {
    tktest::HeadlessHost host;
    tk::Runtime rt(host, "t");
    std::vector<std::string> log, ticks;
    Logged f(rt, "F", log);
    tk::Timer pace(f, "pace"), frame(f, "frame"), slow(f, "slow");
    const auto record = [&](tk::Timer& t) {
        t.onTimer = [&] { ticks.push_back(t.name() + "@" + std::to_string(int(host.nowMs()))); };
    };
    for (tk::Timer* t : {&pace, &frame, &slow}) record(*t);
    pace.setInterval(4);
    frame.setInterval(17);  // one tick a frame, the frame's length rounded up
    slow.setInterval(18);
    rt.dispatch([&] { f.Show(); });
    host.advance(40);
    EXPECT_EQ(ticks, (std::vector<std::string>{"pace@0", "frame@0", "pace@16", "frame@16", "slow@18",
                                               "pace@33", "frame@33", "slow@36"}));
    ticks.clear();
    pace.setEnabled(false);
    frame.setEnabled(false);
    host.advance(60);  // 100: the frames have stopped
    pace.setEnabled(true);
    host.advance(20);
    EXPECT_EQ(ticks, (std::vector<std::string>{"slow@54", "slow@72", "slow@90", "pace@100", "slow@108",
                                               "pace@116"}));
}

// Under the test host chance is what the test scripts: nothing seeds the generator when a
// program starts, and reseeding from the clock changes none of the scripted draws.
TEST(Chance, ScriptedDrawsRuleTheTests) {
    tktest::HeadlessHost host;
    host.setStrictDraws(true);
    tk::Runtime rt(host, "t");
    Wall form(rt);
    rt.dispatch([&] { form.Show(); });
    EXPECT_EQ(host.randomizeCount, 0);
    host.scriptDraws({0.25, 0.0, 0.999});
    EXPECT_EQ(rt.Rnd(), 0.25);
    rt.Randomize();
    EXPECT_EQ(host.randomizeCount, 1);
    EXPECT_EQ(rt.Rnd(), 0.0);
    EXPECT_EQ(rt.Rnd(), 0.999);
    EXPECT_EQ(host.drawsLeft(), 0u);
}

TEST(Dialogs, ABoxGivenNoTitleShowsTheProgramsTitle) {
    tktest::HeadlessHost host;
    tk::Runtime rt(host, "Tiraquille");
    host.answerMsgBox(tk::msg::Yes);
    host.answerMsgBox(tk::msg::Ok);
    host.answerInputBox("ann");
    EXPECT_EQ(rt.MsgBox("Encore ?", tk::msg::YesNo), tk::msg::Yes);
    EXPECT_EQ(host.lastDialog().title, "Tiraquille");
    rt.MsgBox("Info", tk::msg::Information, "Titre");
    EXPECT_EQ(host.lastDialog().title, "Titre");
    EXPECT_EQ(rt.InputBox("Nom ?"), "ann");
    EXPECT_EQ(host.lastDialog().title, "Tiraquille");
}

// A style is its buttons with at most one icon; the real host reads each back alone to draw the
// box, and a failing test names them.
TEST(Dialogs, AStyleIsItsButtonsAndItsIcon) {
    using namespace tk::msg;
    struct Case {
        Style style, buttons, icon;
        const char* shown;
    };
    const Case cases[] = {{OkOnly, OkOnly, OkOnly, "OkOnly"},
                          {YesNo, YesNo, OkOnly, "YesNo"},
                          {Critical, OkOnly, Critical, "OkOnly | Critical"},
                          {YesNo | Question, YesNo, Question, "YesNo | Question"},
                          {Exclamation, OkOnly, Exclamation, "OkOnly | Exclamation"},
                          {YesNo | Information, YesNo, Information, "YesNo | Information"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(buttons(c.style), c.buttons);
        EXPECT_EQ(icon(c.style), c.icon);
        EXPECT_EQ(::testing::PrintToString(c.style), c.shown);
    }
    EXPECT_EQ(static_cast<int>(YesNo | Question), 36);  // the values programs and their users know
    EXPECT_EQ(::testing::PrintToString(No), "No");
    EXPECT_EQ(::testing::PrintToString(Style{5}), "5");  // no named style
}

}  // namespace
