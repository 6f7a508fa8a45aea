// SPDX-License-Identifier: GPL-3.0-or-later
// Keys, the launch, the pointer, the end of play and the pacing of the steps.
#include "breaker/common/contact.h"
#include "tests/breaker/gamefixture.h"

namespace gametest {
namespace {

class EscapeTest : public PlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(EscapeTest, AlwaysLeadsToTheGoodbyeScreen) {
    game.form6.inp = "Anne";
    startOn({}, GetParam());
    host.pointerX = 3000;
    host.scriptDraws({0.5});
    press(tk::mouse::Left);
    const std::string chunk = bytes("chunkAnne");
    key(tk::key::Escape);
    EXPECT_TRUE(f.fin);
    EXPECT_FALSE(f.Visible());
    EXPECT_FALSE(shown("Form4"));
    EXPECT_FALSE(shown("Form5"));
    EXPECT_TRUE(shown("Form7"));
    EXPECT_TRUE(host.ended);  // the goodbye screen ends the program
    EXPECT_FALSE(host.pointerConfined);
    EXPECT_FALSE(exists("wonAnne"));
    EXPECT_EQ(bytes("chunkAnne"), chunk);
}

INSTANTIATE_TEST_SUITE_P(Lives, EscapeTest, ::testing::Values(5, 1),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return std::to_string(param.param) + "_lives";
                         });

TEST_F(PlayTest, LevelSkipOnlyForPlayersWhoFinishedTheGame) {
    struct Case {
        std::int16_t v;
        bool nextExists;
        const char* level;
        int lives;
        bool victory;
    };
    const Case cases[] = {
        {0, true, "Level 1", 51, false}, {-1, true, "Level 2", 52, false}, {-1, false, "Level 1", 51, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.v) + (c.nextExists ? " next" : " last"));
        QFile::remove(tmp.path() + "/level1");
        if (c.nextExists) writeLevel(1, wallOf({{kFarBrick, kBlue}}));
        startOn({});
        game.form6.v = c.v;
        key('U');
        EXPECT_EQ(f.Visible(), !c.victory);
        EXPECT_EQ(shown("Form4"), c.victory);
        if (!c.victory) {
            EXPECT_EQ(f.Label1[0].Caption(), c.level);
            EXPECT_EQ(f.vie, c.lives);
        }
        rt.dispatch([&] { game.form4.Hide(); });
    }
}

TEST_F(PlayTest, PausesHoldThePlayAndGiveThePointerBack) {
    struct Case {
        int key;
        const char* prompt;
    };
    const Case cases[] = {{'P', "Pause."}, {tk::key::Control, "Pause, Appuyez sur Entrée pour continuer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        startOn({});
        host.pointerX = 3000;
        host.scriptDraws({0.5});
        press(tk::mouse::Left);
        ASSERT_TRUE(host.pointerConfined);
        host.answerMsgBox(tk::msg::Ok);
        key(c.key);
        EXPECT_EQ(host.lastDialog().prompt, c.prompt);
        EXPECT_EQ(host.lastDialog().style, tk::msg::OkOnly);
        EXPECT_EQ(host.lastDialog().title, breaker::kContactTitle);
        EXPECT_FALSE(host.pointerConfined);  // the pause gives the pointer back
        const float y = f.yy;
        host.advance(host.displayFrameMs());
        EXPECT_LT(f.yy, y);  // play goes on after the box, at the next frame
        EXPECT_TRUE(host.pointerConfined);
    }
}

TEST_F(PlayTest, LaunchSendsTheRestingBallUpOneWayOrTheOther) {
    struct Case {
        double draw;
        int ax;
    };
    const Case cases[] = {{0.0, -1}, {0.49, -1}, {0.5, 1}, {0.99, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        startOn({});
        movePointer(3000);  // the racket moves; the ball trails it by one step
        movePointer(3000);
        const double left = f.bal.Left(), top = f.bal.Top();
        EXPECT_EQ(left, 3000 + 540 - 75);
        EXPECT_EQ(top, 5610 - 150);
        host.scriptDraws({c.draw});
        press(tk::mouse::Left);
        EXPECT_EQ(f.t, 1);
        EXPECT_EQ(f.ax, c.ax);
        EXPECT_EQ(f.ay, -15);
        EXPECT_TRUE(host.pointerConfined);
        step();  // the first visible move is two displacements
        EXPECT_EQ(f.bal.Left(), left + 2 * c.ax);
        EXPECT_EQ(f.bal.Top(), top - 30);
    }
}

TEST_F(PlayTest, NoLaunchOfAHiddenOrFallenBall) {
    startOn({}, 5);
    host.pointerX = 3000;
    rt.dispatch([&] { f.dead(); });  // the ball is parked far below
    host.scriptDraws({0.5});
    press(tk::mouse::Left);  // the pending step puts the ball on the racket first
    EXPECT_TRUE(f.bal.Visible());
    EXPECT_EQ(f.t, 1);
    EXPECT_FLOAT_EQ(f.xx, static_cast<float>(f.bal.Left() + 1));
    EXPECT_EQ(f.bal.Top(), 5460);
    // a ball below the racket's top is not launched
    rt.dispatch([&] { f.dead(); });
    movePointer(3000);
    rt.dispatch([&] { f.bal.setTop(f.r1.Top() + 1); });
    press(tk::mouse::Left);
    EXPECT_EQ(f.t, 0);
    press(tk::mouse::Middle);
    EXPECT_EQ(f.t, 0);
}

TEST_F(PlayTest, RacketFollowsThePointerBetweenTheWalls) {
    struct Case {
        double x, left;
    };
    const Case cases[] = {{0, 85},      {85, 85},     {86, 86},    {4000, 4000},
                          {8434, 8434}, {8435, 8435}, {9599, 8435}};
    startOn({});
    for (const Case& c : cases) {
        movePointer(c.x);
        EXPECT_EQ(f.r1.Left(), c.left) << c.x;
    }
}

TEST_F(PlayTest, RestingBallAppearsOnTheRacketWithoutAPointerMotion) {
    startOn({});
    EXPECT_FALSE(f.bal.Visible());
    host.advance(10);
    EXPECT_TRUE(f.bal.Visible());
    EXPECT_EQ(f.bal.Top(), 5460);
    host.pointerX = 2000;  // the pointer moved without telling the form
    host.advance(10);
    EXPECT_EQ(f.r1.Left(), 2000);
}

TEST_F(PlayTest, RestingBallCatchesUpWithTheRacketAfterOneMotion) {
    startOn({});
    movePointer(2000);  // the ball is put on the racket where it stood before this motion
    EXPECT_EQ(f.r1.Left(), 2000);
    EXPECT_NE(f.bal.Left(), 2000 + 540 - 75);
    host.advance(10);
    EXPECT_EQ(f.bal.Left(), 2000 + 540 - 75);
    EXPECT_EQ(f.bal.Top(), 5460);
}

// Steps of the ball in `ms` of the virtual clock, with or without pointer motions meanwhile.
int stepsIn(breaker::Form1& f, tktest::HeadlessHost& host, double ms, bool moveMouse) {
    const float startY = f.yy;
    for (double done = 0; done < ms; done += 5) {
        host.advance(5);
        if (moveMouse) f.deliverMouseMove(0, 0, host.pointerX + 1, 3000);
    }
    return static_cast<int>((startY - f.yy) / 15);
}

TEST_F(PlayTest, BallSpeedDependsOnTheSpeedSettingOnly) {
    std::vector<int> steps;
    for (const std::int32_t dd1 : {0, 25000, 25000, 50000}) {
        startOn({});
        game.form2.dd1 = dd1;
        f.dd = dd1;
        host.pointerX = 3000;
        host.scriptDraws({0.5});
        press(tk::mouse::Left);
        steps.push_back(stepsIn(f, host, 300, steps.size() == 2));
    }
    EXPECT_GT(steps[0], steps[1]);
    EXPECT_EQ(steps[1], steps[2]);  // pointer motions add no steps
    EXPECT_GT(steps[1], steps[3]);
    EXPECT_GE(steps[1] * 1000 / 300, 250);  // at the default speed, 250 to 450 pixels a second
    EXPECT_LE(steps[1] * 1000 / 300, 450);
}

TEST_F(PlayTest, NoBurstOfStepsAfterAStall) {
    startOn({});
    host.pointerX = 3000;
    host.scriptDraws({0.5});
    press(tk::mouse::Left);
    host.advance(20);
    // the steps were held up for a second (a window dragged, the machine busy...)
    rt.dispatch([&] { f.pacer.setEnabled(false); });
    host.advance(1000);
    rt.dispatch([&] { f.pacer.setEnabled(true); });
    const float y = f.yy;
    host.advance(4);
    EXPECT_LE((y - f.yy) / 15, 2);  // play resumes where it was, with no catching up
}

// ---------------------------------------------------------------- the mute key

// A life lost asks for a sound: what the bank heard of it.
std::vector<int> soundsOfALifeLost(breaker::Form1& f, RecordingBank& bank, tk::Runtime& rt) {
    bank.played.clear();
    rt.dispatch([&] { f.dead(); });
    return bank.played;
}

TEST_F(PlayTest, MSilencesTheGameAndSoundsAgainAndTheSignSaysSo) {
    startOn({});
    EXPECT_FALSE(f.mutedSign.Visible());
    EXPECT_EQ(soundsOfALifeLost(f, sounds, rt), std::vector<int>{15});
    struct Press {
        const char* what;
        bool letGoFirst;  // a new press, or a repeat of the held key
        bool muted;
    };
    const Press presses[] = {{"first press", true, true},
                             {"repeat while held", false, true},
                             {"second press", true, false},
                             {"third press", true, true}};
    for (const Press& p : presses) {
        SCOPED_TRACE(p.what);
        if (p.letGoFirst) keyUp('M');
        key('M');
        EXPECT_EQ(game.muted(), p.muted);
        EXPECT_EQ(f.mutedSign.Visible(), p.muted);
        EXPECT_EQ(f.mutedSign.Caption(), "Son coupé (M)");
        EXPECT_EQ(host.choices.at("muet"), p.muted);
        EXPECT_EQ(soundsOfALifeLost(f, sounds, rt), p.muted ? std::vector<int>{} : std::vector<int>{15});
    }
    // a pause takes the key's release: the next press is a new one
    keyUp('M');
    key('M');
    host.answerMsgBox(tk::msg::Ok);
    key('P');
    key('M');
    EXPECT_TRUE(game.muted());
}

// The choice outlives the run: a game built again on the same host starts silent, with its sign,
// and its speed screen bursts no sound either.
TEST_F(PlayTest, TheSilenceIsKeptForTheNextRun) {
    startOn({});
    key('M');
    ASSERT_TRUE(game.muted());
    RecordingBank nextBank;
    breaker::Game next(rt, breaker::Edition::WithSound, &nextBank);
    EXPECT_TRUE(next.muted());
    next.form3.frontt = 3;
    rt.dispatch([&] {
        f.Hide();
        next.form2.Show();
    });
    EXPECT_TRUE(nextBank.played.empty());
    rt.dispatch([&] {
        next.form2.Hide();
        next.form1.Show();
    });
    EXPECT_TRUE(next.form1.mutedSign.Visible());
    next.form1.deliverKeyDown('M', 0);
    EXPECT_FALSE(next.muted());
    EXPECT_FALSE(host.choices.at("muet"));
}

// The silent edition has nothing to silence: M neither keeps a choice nor shows a sign, and a
// choice kept by the edition with sound is not its own.
TEST(SilentGameTest, MDoesNothing) {
    QTemporaryDir tmp;
    tktest::HeadlessHost host;
    host.choices["muet"] = true;
    tk::Runtime rt{host, "Quarzelle V0.24 sans carte son", tk::DataDir(tmp.path())};
    breaker::Game game(rt, breaker::Edition::Silent);
    EXPECT_FALSE(game.muted());
    levelfile::write(rt, "0", wallOf({{kFarBrick, kBlue}}));
    game.form3.frontt = 3;
    rt.dispatch([&] { game.form1.Show(); });
    game.form1.deliverKeyDown('M', 0);
    EXPECT_FALSE(game.muted());
    EXPECT_FALSE(game.form1.mutedSign.Visible());
    EXPECT_TRUE(host.choices.at("muet"));  // untouched
}

// The sign is drawn only in the shot's grey on the black, which the ball passes through: a ball
// that missed the racket falls through it to the bottom bar as it would without it.
TEST_F(PlayTest, TheMutedSignIsNothingTheBallMeets) {
    startOn({}, 5);
    movePointer(8000);  // the racket away from the sign
    key('M');
    const tk::Label& sign = f.mutedSign;
    ASSERT_TRUE(sign.Visible());
    int inked = 0;
    for (double y = sign.Top(); y < sign.Top() + sign.Height(); y += 15) {
        for (double x = sign.Left(); x < sign.Left() + sign.Width(); x += 15) {
            const tk::Colour c = f.Point(x, y);
            ASSERT_TRUE(c == 0 || c == breaker::kShot) << x << ", " << y << ": " << c;
            inked += c == breaker::kShot;
        }
    }
    EXPECT_GT(inked, 50);  // the words are there
    for (double left = sign.Left(); left < sign.Left() + 900; left += 45) {
        SCOPED_TRACE(left);
        startOn({}, 5);
        movePointer(8000);
        ballAt(left, 5400, 1, 15);
        for (int k = 0; k < 60 && f.t == 1; ++k) {
            step();
            EXPECT_TRUE(f.t == 0 || f.ay > 0);  // never turned up
        }
        EXPECT_EQ(f.vie, 4);
    }
}

}  // namespace
}  // namespace gametest
