// SPDX-License-Identifier: GPL-3.0-or-later
// What the play screen meets of the screens around it: the sound bank, the speed, the
// victory and game-over screens and the way back to a new game.
#include <cmath>

#include "breaker/common/art.h"
#include "breaker/shell/pictures.h"
#include "tests/breaker/gamefixture.h"

namespace gametest {
namespace {

TEST(WaveBankTest, IndexNamesItsWaveFile) {
    const std::pair<int, const char*> files[] = {
        {0, "bri"},    {1, "bri"},    {2, "bri2"},   {3, "bri3"},       {9, "bri9"},    {10, "bri10"},
        {11, "bri11"}, {12, "bri13"}, {13, "bri12"}, {14, "vieenplus"}, {15, "destroy"}};
    for (const auto& [k, name] : files) {
        EXPECT_EQ(breaker::WaveBank::file(k), std::string("C:\\quazel\\") + name + ".wav") << k;
    }
    EXPECT_EQ(breaker::WaveBank::file(16), "");
    EXPECT_EQ(breaker::WaveBank::file(-1), "");
}

TEST(WaveBankTest, PlaysThroughTheHostFromTheDataDirectory) {
    QTemporaryDir tmp;
    tktest::HeadlessHost host;
    tk::Runtime rt{host, "Quarzelle V0.24", tk::DataDir(tmp.path())};
    breaker::WaveBank bank(rt);
    bank.play(breaker::Sound::Racket);
    bank.play(static_cast<breaker::Sound>(0));  // never requested by the game: nothing
    bank.play(static_cast<breaker::Sound>(99));
    ASSERT_EQ(host.sounds.size(), 1u);
    EXPECT_EQ(host.sounds[0], (tmp.path() + "/bri13.wav").toStdString());
}

// A game without a sound bank plays the same and requests no sound at all.
TEST(SilentGameTest, RequestsNoSound) {
    QTemporaryDir tmp;
    tktest::HeadlessHost host;
    tk::Runtime rt{host, "Quarzelle V0.24 sans carte son", tk::DataDir(tmp.path())};
    breaker::Game game(rt, breaker::Edition::Silent);
    levelfile::write(rt, "0", wallOf({{19, kRed}}));
    game.form3.frontt = 3;
    rt.dispatch([&] { game.form1.Show(); });
    breaker::Form1& f = game.form1;
    f.t = 1, f.bal.setVisible(true), f.ax = -1, f.ay = -15, f.xx = 401, f.yy = 510;
    rt.dispatch([&] { f.step(3000); });  // the last brick: the game is won
    EXPECT_FALSE(f.h[19].Visible());
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(host.sounds.empty());
}

// The shipped pictures are read at their first use: their sizes are known at once, and their
// pixels are those of the file read in full (a one-bit star frame, a full-colour legend, a
// ball with transparent corners); one that is not shipped is an empty picture.
TEST(ShippedPictureTest, ReadAtFirstUseAsReadAtOnce) {
    const std::pair<tk::Picture, QString> cases[] = {
        {breaker::picture("stars3.png"), ":/breaker/pictures/stars3.png"},
        {breaker::picture("legend.png"), ":/breaker/pictures/legend.png"},
        {breaker::art("ball_big.xpm"), ":/breaker/ball_big.xpm"}};
    for (const auto& [later, path] : cases) {
        SCOPED_TRACE(path.toStdString());
        const tk::Picture atOnce(tk::readImage(path));
        ASSERT_FALSE(atOnce.isNull());
        EXPECT_EQ(later.widthPx(), atOnce.widthPx());
        EXPECT_EQ(later.heightPx(), atOnce.heightPx());
        EXPECT_EQ(later.image().format(), atOnce.image().format());
        EXPECT_EQ(later.image(), atOnce.image());
    }
    EXPECT_TRUE(breaker::picture("nowhere.png").isNull());
    EXPECT_EQ(breaker::picture("nowhere.png").widthPx(), 0);
}

TEST_F(ShellTest, GameWithSoundRequestsThroughTheBank) {
    breaker::WaveBank bank(rt);
    tk::Runtime& runtime = rt;
    breaker::Game withSound(runtime, breaker::Edition::WithSound, &bank);
    levelfile::write(rt, "0", wallOf({{kFarBrick, kBlue}}));
    withSound.form3.frontt = 3;
    rt.dispatch([&] { withSound.form1.Show(); });
    rt.dispatch([&] { withSound.form1.dead(); });
    ASSERT_EQ(host.sounds.size(), 1u);
    EXPECT_EQ(host.sounds[0], (tmp.path() + "/destroy.wav").toStdString());
}

TEST_F(ShellTest, SpeedKeysStayWithinBoundsAndAClickStartsTheGame) {
    writeLevel(0, wallOf({{kFarBrick, kBlue}}));
    breaker::Form2& speed = game.form2;
    rt.dispatch([&] { speed.Show(); });
    zoomOver();
    EXPECT_EQ(speed.dd1, 25000);
    for (int k = 0; k < 30; ++k) speed.deliverKeyDown(tk::key::F1, 0);
    EXPECT_EQ(speed.dd1, 50000);
    for (int k = 0; k < 60; ++k) speed.deliverKeyDown(tk::key::F2, 0);
    EXPECT_EQ(speed.dd1, 0);
    speed.deliverKeyDown(tk::key::F1, 0);
    speed.deliverMouseDown(tk::mouse::Right, 0, 4800, 3000);
    EXPECT_TRUE(speed.Visible());
    speed.deliverMouseDown(tk::mouse::Left, 0, 4800, 3000);
    EXPECT_FALSE(speed.Visible());
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.dd, 1000);
    EXPECT_EQ(f.Label1[0].Caption(), "Level 1");
}

// Return starts the game as a left click does, at the speed set; other keys do not.
TEST_F(ShellTest, ReturnStartsTheGameFromTheSpeedScreen) {
    writeLevel(0, wallOf({{kFarBrick, kBlue}}));
    breaker::Form2& speed = game.form2;
    rt.dispatch([&] { speed.Show(); });
    zoomOver();
    speed.deliverKeyDown(tk::key::F2, 0);
    for (const int key : {tk::key::Space, int('O'), tk::key::Shift}) speed.deliverKeyDown(key, 0);
    EXPECT_TRUE(speed.Visible());
    speed.deliverKeyDown(tk::key::Return, 0);
    EXPECT_FALSE(speed.Visible());
    ASSERT_TRUE(f.Visible());
    EXPECT_EQ(f.dd, 24000);
    EXPECT_EQ(f.Label1[0].Caption(), "Level 1");
}

// The zoom: 121 frames, one per display frame, from nothing in the middle of the screen to
// the card's natural size.
TEST_F(ShellTest, SpeedScreenZoomsItsCardAndBouncesItsBall) {
    breaker::Form2& speed = game.form2;
    rt.dispatch([&] { speed.Show(); });
    EXPECT_TRUE(speed.Image1.Visible());
    EXPECT_EQ(speed.Image1.Width(), 0);
    EXPECT_EQ(speed.Image1.Left(), 4800);
    EXPECT_FALSE(speed.ball.Visible());
    std::vector<double> sides;
    double last = 0, firstMs = -1, lastMs = 0;
    for (double ms = 0; ms < 3000; ms += 1) {
        host.advance(1);
        if (speed.Image1.Width() == last) continue;
        last = speed.Image1.Width();
        sides.push_back(last);
        if (firstMs < 0) firstMs = host.nowMs();
        lastMs = host.nowMs();
        ASSERT_EQ(speed.Image1.Left(), 4800 - last / 2);
        ASSERT_EQ(speed.Image1.Top(), 3000 - last / 2);
        ASSERT_EQ(speed.Image1.Height(), last);
        if (speed.ball.Visible()) break;
    }
    ASSERT_EQ(sides.size(), 120u);  // the first frame has the side 0 it started with
    EXPECT_EQ(sides.front(), 50);
    EXPECT_EQ(sides.back(), 6000);
    const double frame = host.displayFrameMs();
    EXPECT_NEAR(lastMs - firstMs, 119 * frame, 1);  // a frame apart each: about two seconds in all
    EXPECT_FALSE(host.ended);
    EXPECT_EQ(speed.Image1.Left(), 1800);
    EXPECT_EQ(speed.Image1.Top(), 0);
    EXPECT_EQ(speed.Image1.Width(), 6000);
    EXPECT_EQ(speed.Image1.Height(), 6000);
    EXPECT_TRUE(speed.Image1.Visible());
    EXPECT_FALSE(speed.Label1.Visible());
    ASSERT_TRUE(speed.ball.Visible());
    EXPECT_EQ(speed.ball.Left(), 4800);
    EXPECT_EQ(speed.ball.Top(), 5000);
    EXPECT_EQ(speed.ball.Width(), 150);
    // the burst: every sound of the bank once, in order
    std::vector<int> burst;
    for (int k = 1; k <= 15; ++k) burst.push_back(k);
    EXPECT_EQ(sounds.played, burst);
    // the ball bounces between the card's lettering and the screen's edges, never leaving it
    bool turned = false;
    for (int k = 0; k < 2000; ++k) {
        host.advance(5);
        ASSERT_GE(speed.ball.Left(), -15);
        ASSERT_LE(speed.ball.Left() + speed.ball.Width(), 9600 + 15);
        ASSERT_GE(speed.ball.Top(), -15);
        ASSERT_LE(speed.ball.Top() + speed.ball.Height(), 6000 + 15);
        turned = turned || speed.ay1 < 0;
    }
    EXPECT_TRUE(turned);
    EXPECT_GT(sounds.played.size(), burst.size());
}

TEST_F(ShellTest, SpeedScreenBallSpeedFollowsTheSetting) {
    breaker::Form2& speed = game.form2;
    rt.dispatch([&] { speed.Show(); });
    zoomOver();
    const auto stepsIn = [&](double ms) {
        int steps = 0;
        for (double done = 0; done < ms; done += 4) {
            const double y = speed.yy;
            host.advance(4);
            steps += static_cast<int>(std::abs(speed.yy - y) / 15 + 0.5);
        }
        return steps;
    };
    const int normal = stepsIn(200);
    for (int k = 0; k < 25; ++k) speed.deliverKeyDown(tk::key::F2, 0);  // as fast as it goes
    const int fast = stepsIn(200);
    EXPECT_GT(fast, normal);
}

TEST_F(ShellTest, VictoryAndGameOverZoomTheirPictures) {
    for (tk::Form* end : {static_cast<tk::Form*>(&game.form4), static_cast<tk::Form*>(&game.form5)}) {
        rt.dispatch([&] { end->Show(); });
        auto& screen = static_cast<breaker::EndScreen&>(*end);
        host.advance(17 * 100);
        EXPECT_LT(screen.Image1.Width(), 6000);
        zoomOver();
        EXPECT_EQ(screen.Image1.Left(), 1800);
        EXPECT_EQ(screen.Image1.Width(), 6000);
        EXPECT_EQ(screen.Image1.picture(), screen.Picture1.picture());
        EXPECT_EQ(screen.Picture1.picture().widthPx(), 400);
        EXPECT_NE(screen.Point(4800, 3000), -1);
        rt.dispatch([&] { end->Hide(); });
    }
}

// What the player does while the card zooms in waits for the end of the zoom, then acts in
// its order: a click starts the game at the speed the keys meanwhile set.
TEST_F(ShellTest, KeysAndClicksDuringTheSpeedScreensZoomActOnceItIsOver) {
    writeLevel(0, wallOf({{kFarBrick, kBlue}}));
    breaker::Form2& speed = game.form2;
    struct Input {
        bool click;  // a mouse button pressed, or else a key
        int code;
    };
    constexpr Input kLeft{true, tk::mouse::Left}, kRight{true, tk::mouse::Right}, kF1{false, tk::key::F1},
        kF2{false, tk::key::F2}, kReturn{false, tk::key::Return};
    struct Case {
        const char* what;
        std::vector<Input> input;
        bool starts;  // the game starts
        int dd1;
    } cases[] = {
        {"a left click starts the game", {kLeft}, true, 25000},
        {"F1 twice slows the ball down", {kF1, kF1}, false, 27000},
        {"F2, then a click: the game at the speed set", {kF2, kLeft}, true, 24000},
        {"a right click does nothing", {kRight}, false, 25000},
        {"F2, then Return: the game at the speed set", {kF2, kReturn}, true, 24000},
        {"a key after the click was for the speed screen, left by then", {kLeft, kF1}, true, 25000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt.dispatch([&] {
            f.Hide();
            speed.Hide();
            speed.Show();
        });
        host.advance(17 * 10);
        for (const Input& in : c.input) {
            if (in.click) speed.deliverMouseDown(in.code, 0, 4800, 3000);
            else speed.deliverKeyDown(in.code, 0);
        }
        host.advance(17 * 100);
        ASSERT_FALSE(speed.ball.Visible()) << "the zoom is still running";
        ASSERT_TRUE(speed.Visible()) << "nothing acts before its end";
        ASSERT_EQ(speed.dd1, 25000);
        zoomOver();
        EXPECT_EQ(f.Visible(), c.starts);
        EXPECT_EQ(speed.Visible(), !c.starts);
        EXPECT_EQ(speed.dd1, c.dd1);
        if (c.starts) EXPECT_EQ(f.dd, c.dd1);
        else EXPECT_TRUE(speed.ball.Visible()) << "the demonstration ball set off";
    }
}

// A click during the victory or game-over zoom leads to the level choice once the zoom is
// over; an Escape after it was meant for the screen it left.
TEST_F(ShellTest, AClickDuringTheVictoryOrGameOverZoomLeadsOnOnceItIsOver) {
    writeLevel(0, wallOf({{kFarBrick, kBlue}}));
    game.form6.v = -1;  // no question on the level choice: the speed screen follows at once
    for (tk::Form* end : {static_cast<tk::Form*>(&game.form4), static_cast<tk::Form*>(&game.form5)}) {
        SCOPED_TRACE(end->name());
        rt.dispatch([&] {
            game.form2.Hide();
            end->Show();
        });
        host.advance(17 * 10);
        end->deliverMouseDown(tk::mouse::Left, 0, 4800, 3000);
        end->deliverKeyDown(tk::key::Escape, 0);
        host.advance(17 * 100);
        ASSERT_TRUE(end->Visible());
        zoomOver();
        EXPECT_FALSE(end->Visible());
        EXPECT_TRUE(game.form2.Visible());
        EXPECT_FALSE(host.ended);
    }
}

// Escape during any of the three zooms leads to the goodbye screen, which ends the program, once
// the zoom is over.
TEST(ZoomTest, EscapeDuringAZoomLeavesOnceItIsOver) {
    for (int screen : {2, 4, 5}) {
        SCOPED_TRACE(screen);
        QTemporaryDir tmp;
        tktest::HeadlessHost host;
        tk::Runtime rt{host, "Quarzelle V0.24", tk::DataDir(tmp.path())};
        breaker::Game game(rt, breaker::Edition::Silent);
        tk::Form& form = screen == 2   ? static_cast<tk::Form&>(game.form2)
                         : screen == 4 ? static_cast<tk::Form&>(game.form4)
                                       : static_cast<tk::Form&>(game.form5);
        rt.dispatch([&] { form.Show(); });
        host.advance(17 * 10);
        form.deliverKeyDown(tk::key::Escape, 0);
        host.advance(17 * 100);
        EXPECT_TRUE(form.Visible());
        EXPECT_FALSE(host.ended);
        host.advance(kZoomMs);
        EXPECT_FALSE(form.Visible());
        EXPECT_TRUE(host.ended);
    }
}

TEST_F(ShellTest, AfterVictoryOrGameOverAClickLeadsBackToANewGame) {
    struct Case {
        int lives;
        const char* screen;
        bool won;
    };
    const Case cases[] = {{5, "Form4", true}, {1, "Form5", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        QFile::remove(tmp.path() + "/wonAnne");
        game.form6.inp = "Anne";
        game.form6.v = 0;
        startOn({{19, kRed}}, c.lives);
        if (c.won) {
            f.h[kFarBrick].setVisible(false);  // brick 19 is the last one
            f.gr = 1;
            ballAt(400, 495, -1, -15);
            step();
        } else {
            rt.dispatch([&] { f.dead(); });
        }
        tk::Form& end = c.won ? static_cast<tk::Form&>(game.form4) : static_cast<tk::Form&>(game.form5);
        ASSERT_TRUE(end.Visible());
        zoomOver();
        EXPECT_EQ(exists("wonAnne"), c.won);
        EXPECT_EQ(game.form6.v, c.won ? -1 : 0);
        end.deliverMouseDown(tk::mouse::Right, 0, 4800, 3000);
        EXPECT_TRUE(end.Visible());
        end.deliverMouseDown(tk::mouse::Left, 0, 4800, 3000);  // on the picture
        EXPECT_FALSE(end.Visible());
        if (!c.won) {
            // a player who reached level 1 and has not finished is asked to continue there
            ASSERT_TRUE(game.form3.Visible());
            game.form3.deliverMouseMove(tk::mouse::Left, 0, 1000, 3000);
        }
        EXPECT_FALSE(game.form3.Visible());
        ASSERT_TRUE(game.form2.Visible());
        EXPECT_EQ(game.form3.frontt, 51);  // no droits file
        zoomOver();
        game.form2.deliverMouseDown(tk::mouse::Left, 0, 4800, 3000);  // on the card
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(f.vie, 51);
        EXPECT_EQ(f.Label2.Caption(), "0/2");
    }
}

TEST_F(ShellTest, LevelChoiceReadsLivesAndBestLevel) {
    struct Case {
        const char* droits;
        const char* chunk;
        int lives;
        const char* niv;
    };
    const Case cases[] = {{" 52 \r\n", " 3 \r\n", 52, "3"},
                          {"52", nullptr, 52, "0"},
                          {"beaucoup", "trois", 51, "trois"},
                          {nullptr, "99999", 51, "99999"}};
    game.form6.inp = "Anne";
    game.form6.v = -1;  // a player who finished the game gets no question
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lives);
        QFile::remove(tmp.path() + "/droits");
        QFile::remove(tmp.path() + "/chunkAnne");
        if (c.droits) setBytes("droits", c.droits);
        if (c.chunk) setBytes("chunkAnne", c.chunk);
        rt.dispatch([&] {
            game.form2.Hide();
            game.form3.Show();
        });
        EXPECT_EQ(game.form3.frontt, c.lives);
        EXPECT_EQ(f.vie, c.lives);
        EXPECT_EQ(game.form3.niv, c.niv);
        EXPECT_FALSE(game.form3.openn);
        EXPECT_TRUE(game.form2.Visible());
    }
}

}  // namespace
}  // namespace gametest
