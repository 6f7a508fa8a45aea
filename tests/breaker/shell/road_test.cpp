// SPDX-License-Identifier: GPL-3.0-or-later
// The whole road of the brick-breaker, from its start-up screen: signing in, the level choice,
// the speed screen, play and its end, and back; the players' files on the way; every way out.
#include <functional>
#include <memory>

#include "breaker/common/soundfiles.h"
#include "tests/breaker/gamefixture.h"

namespace gametest {
namespace {

class RoadTest : public ShellTest {
protected:
    RoadTest() {
        for (int n = 0; n <= 8; ++n) writeLevel(n, wallOf({{kFarBrick, kBlue}}));
    }
    // From the start-up screen (or the title screen) to the level choice as `name`; a message
    // box on the way (a finished player's) is answered.
    void signIn(const std::string& name, bool finished = false) {
        if (!game.form6.Visible()) {
            rt.dispatch([&] { game.form8.Show(); });
            game.form8.deliverMouseDown(tk::mouse::Left, 0, 4800, 3000);
        }
        ASSERT_TRUE(game.form6.Visible());
        host.answerInputBox(name);
        if (finished) host.answerMsgBox(tk::msg::Ok);
        game.form6.deliverMouseDown(tk::mouse::Left, 0, 4800, 3000);
    }
    // From the speed screen into play.
    void play() {
        ASSERT_TRUE(game.form2.Visible());
        zoomOver();
        game.form2.deliverMouseDown(tk::mouse::Left, 0, 4800, 3000);
        ASSERT_TRUE(f.Visible());
    }
    void loseTheGame() {
        while (f.Visible()) rt.dispatch([&] { f.dead(); });
        ASSERT_TRUE(game.form5.Visible());
        zoomOver();
        game.form5.deliverMouseDown(tk::mouse::Left, 0, 4800, 3000);
    }
};

TEST_F(RoadTest, NewPlayerPlaysLosesAndIsOfferedTheLevelReached) {
    setBytes("droits", " 3 \r\n");
    signIn("Anne");
    play();
    EXPECT_EQ(f.Label1[0].Caption(), "Level 1");
    EXPECT_EQ(f.Label1[1].Caption(), "3 Vies");
    EXPECT_EQ(bytes("chunkAnne"), " 1 \r\n");
    loseTheGame();
    ASSERT_TRUE(game.form3.Visible());  // best level 1, not finished: the question
    EXPECT_NE(game.form3.Label1.Caption().find("au niveau 1 avec 3 vies ?"), std::string::npos);
}

// The best level is never lowered: not by a returning player who continues, not by one who
// finished the game and starts again from level 1.
TEST_F(RoadTest, ReturningPlayersKeepTheirBestLevel) {
    setBytes("chunkAnne", " 7 \r\n");
    signIn("Anne");
    ASSERT_TRUE(game.form3.Visible());
    game.form3.deliverMouseMove(tk::mouse::Left, 0, 1000, 3000);  // OUI
    play();
    EXPECT_EQ(f.Label1[0].Caption(), "Level 7");
    EXPECT_EQ(f.Label1[1].Caption(), "45 Vies");
    EXPECT_EQ(bytes("chunkAnne"), " 7 \r\n");

    setBytes("chunkBob", " 7 \r\n");
    setBytes("wonBob", "");
    loseTheGame();
    game.form3.deliverMouseMove(tk::mouse::Left, 0, 9000, 3000);  // NON: back to the title
    signIn("Bob", true);
    play();  // a finished player: no question, level 1
    EXPECT_EQ(f.Label1[0].Caption(), "Level 1");
    EXPECT_EQ(bytes("chunkBob"), " 7 \r\n");
}

TEST_F(RoadTest, TwoPlayersInOneRunEachHaveTheirOwnFiles) {
    signIn("Anne");
    play();
    // Anne wins at once: her last level's wall is cleared
    writeLevel(1, wallOf({{19, kRed}}));
    rt.dispatch([&] { f.level(); });  // level 2 (no more files after it: file 1 is level 2)
    f.h[kFarBrick].setVisible(false);
    QFile::remove(tmp.path() + "/level2");
    f.gr = 1;
    ballAt(400, 495, -1, -15);
    step();
    ASSERT_TRUE(game.form4.Visible());
    EXPECT_EQ(bytes("wonAnne"), "");
    EXPECT_EQ(game.form6.v, -1);
    zoomOver();
    game.form4.deliverMouseDown(tk::mouse::Left, 0, 4800, 3000);
    EXPECT_TRUE(game.form2.Visible());  // a finished player: no question
    game.form2.deliverKeyDown(tk::key::F1, 0);
    zoomOver();
    // back to the title through a game over and NON, then Bob
    game.form2.deliverMouseDown(tk::mouse::Left, 0, 4800, 3000);
    loseTheGame();
    ASSERT_TRUE(game.form2.Visible());  // Anne has finished: no question after the game over
    rt.dispatch([&] {
        game.form2.Hide();
        game.form6.Show();
    });
    signIn("Bob");
    EXPECT_EQ(game.form6.v, 0);  // Anne's victory is not Bob's
    play();
    EXPECT_EQ(bytes("chunkBob"), " 1 \r\n");
    EXPECT_EQ(bytes("chunkAnne"), " 2 \r\n");
    EXPECT_FALSE(exists("wonBob"));
}

// The victory screen cannot record the player (no data directory): the game goes on, and
// the player has finished it for the rest of the run.
TEST(VictoryWithoutDataDirectoryTest, GoesOnAndTheRunRemembers) {
    QTemporaryDir tmp;
    tktest::HeadlessHost host;
    tk::Runtime rt{host, "Quarzelle V0.24", tk::DataDir(tmp.path() + "/absent")};
    breaker::Game game(rt, breaker::Edition::Silent);
    game.form6.inp = "Anne";
    rt.dispatch([&] { game.form4.Show(); });
    EXPECT_FALSE(host.ended);
    EXPECT_TRUE(host.dialogs.empty());
    EXPECT_EQ(game.form6.v, -1);
    EXPECT_FALSE(QFile::exists(tmp.path() + "/absent/wonAnne"));
}

// Every screen leads out through the goodbye screen, by Escape (the level choice has none)
// and by the window's close button.
TEST(WayOutTest, EveryScreenLeavesThroughTheGoodbyeScreen) {
    struct Screen {
        const char* name;
        std::function<tk::Form&(breaker::Game&)> reach;
        bool escape;
    };
    const Screen screens[] = {
        {"Form8", [](breaker::Game& g) -> tk::Form& { return g.form8; }, true},
        {"Form6", [](breaker::Game& g) -> tk::Form& { return g.form6; }, true},
        {"Form3", [](breaker::Game& g) -> tk::Form& { return g.form3; }, false},
        {"Form2", [](breaker::Game& g) -> tk::Form& { return g.form2; }, true},
        {"Form1", [](breaker::Game& g) -> tk::Form& { return g.form1; }, true},
        {"Form4", [](breaker::Game& g) -> tk::Form& { return g.form4; }, true},
        {"Form5", [](breaker::Game& g) -> tk::Form& { return g.form5; }, true},
    };
    for (const Screen& s : screens) {
        for (const bool byClose : {false, true}) {
            if (!s.escape && !byClose) continue;
            SCOPED_TRACE(std::string(s.name) + (byClose ? " closed" : " Escape"));
            QTemporaryDir tmp;
            tktest::HeadlessHost host;
            tk::Runtime rt{host, "Quarzelle V0.24", tk::DataDir(tmp.path())};
            levelfile::write(rt, "0", wallOf({{kFarBrick, kBlue}}));
            QFile chunk(tmp.path() + "/chunkAnne");  // so that the level choice stays up
            ASSERT_TRUE(chunk.open(QIODevice::WriteOnly));
            chunk.write("5");
            chunk.close();
            RecordingBank sounds;
            breaker::Game game(rt, breaker::Edition::WithSound, &sounds);
            game.form6.inp = "Anne";
            tk::Form& form = s.reach(game);
            rt.dispatch([&] { form.Show(); });
            ASSERT_TRUE(form.Visible());
            host.advance(kZoomMs);
            if (byClose) form.deliverClose();
            else form.deliverKeyDown(tk::key::Escape, 0);
            EXPECT_FALSE(form.Visible());
            EXPECT_EQ(host.windowLog.back(), "show Form7");
            EXPECT_TRUE(host.ended);
            EXPECT_FALSE(host.pointerConfined);
        }
    }
}

TEST(SoundFilesTest, FirstStartCopiesEachMissingWaveAndKeepsThePlayersOwn) {
    QTemporaryDir tmp;
    const tk::DataDir dir(tmp.path());
    const std::vector<std::string> names = breaker::shippedSoundNames();
    ASSERT_EQ(names.size(), 15u);
    for (int k = 1; k <= 15; ++k) {  // every file the bank asks for is shipped
        const std::string name = tk::DataDir::nameOf(breaker::WaveBank::file(k));
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    QFile own(tmp.path() + "/bri3.wav");
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("my own sound");
    own.close();
    EXPECT_EQ(breaker::installSounds(dir), 14);
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), "my own sound");
    QFile shipped(":/breaker/sounds/destroy.wav"), copied(tmp.path() + "/destroy.wav");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(shipped.readAll(), copied.readAll());
    QFile::remove(tmp.path() + "/bri9.wav");  // deleted since: copied again
    EXPECT_EQ(breaker::installSounds(dir), 1);
    EXPECT_EQ(breaker::installSounds(tk::DataDir(tmp.path() + "/absent")), 0);
    EXPECT_FALSE(QFile::exists(tmp.path() + "/absent"));
}

}  // namespace
}  // namespace gametest
