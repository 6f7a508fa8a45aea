// SPDX-License-Identifier: GPL-3.0-or-later
// The playfield, a new game, loading levels, continuing at the best level and the lives.
#include "tests/breaker/gamefixture.h"
#include "tests/support/casename.h"

#include <QDir>
#include <algorithm>
#include <functional>

#include <sys/stat.h>

#include "breaker/common/contact.h"
#include "tests/support/fulldisk.h"

namespace gametest {
namespace {

using breaker::kDeadlyBar;
using breaker::kUnbreakable;

TEST_F(PlayTest, PlayfieldLaidOutOnTheMaximisedForm) {
    startOn({{19, kRed}, {0, kUnbreakable}});
    EXPECT_EQ(f.BackColor(), 0);
    EXPECT_EQ(f.BorderStyle(), tk::border::None);
    EXPECT_EQ(f.WindowState(), tk::windowState::Maximised);
    EXPECT_FALSE(f.ShowInTaskbar());
    struct Place {
        const tk::Control& c;
        double left, top, width, height;
    };
    const Place places[] = {
        {f.b[0], 0, 0, 85, 6000},
        {f.b[1], 9515, 0, 85, 6000},
        {f.bb, 85, 5985, 9415, 30},
        {f.Label2, 100, 5715, 720, 255},
        {f.Label1[0], 8300, 5715, 1200, 255},
        {f.Label1[1], 4200, 5715, 1200, 255},
        {f.h[19], 100, 255, 495, 255},
        {f.h[0], 100, 0, 495, 255},
        {f.h[1], 18000, 18000, 495, 255},
        {f.bal, 4725, 5460, 150, 150},
    };
    for (const Place& p : places) {
        EXPECT_EQ(p.c.Left(), p.left) << p.c.name() << p.c.index();
        EXPECT_EQ(p.c.Top(), p.top) << p.c.name() << p.c.index();
        EXPECT_EQ(p.c.Width(), p.width) << p.c.name() << p.c.index();
        EXPECT_EQ(p.c.Height(), p.height) << p.c.name() << p.c.index();
    }
    EXPECT_EQ(f.r1.Top(), 5610);
    EXPECT_EQ(f.r1.Width(), 1080);
    EXPECT_EQ(f.r1.Height(), 195);
    EXPECT_FALSE(f.h[1].Visible());
    EXPECT_FALSE(f.bal.Visible());  // until the first step shows it on the racket
    EXPECT_EQ(f.Label1[0].Caption(), "Level 1");
    EXPECT_EQ(f.Label1[1].Caption(), "51 Vies");
    EXPECT_EQ(f.Label2.Caption(), "0/2");  // three bricks shown, one of them unbreakable
    EXPECT_EQ(f.gr, 3);
    EXPECT_EQ(f.nb, 1);
}

TEST_F(PlayTest, ColourProbeSeesBricksSeamsWallsBarAndWindows) {
    startOn({{19, kRed}, {20, kBlue}});
    struct Probe {
        double x, y;
        tk::Colour expected;
    };
    const Probe probes[] = {
        {475, 480, kRed},          // inside brick 19
        {475, 495, 0},             // the seam under it
        {580, 300, 0},             // the seam between bricks 19 and 20
        {600, 300, kBlue},         // brick 20
        {40, 3000, kUnbreakable},  // left wall
        {9590, 3000, kUnbreakable},
        {4000, 5990, kDeadlyBar},  // the bar's one row on the form
        {4000, 3000, 0},
        {4500, 5700, -1},  // the racket, a window of its own
        {-1, 100, -1},     // outside the form
        {100, -15, -1},
    };
    for (const Probe& p : probes) EXPECT_EQ(f.Point(p.x, p.y), p.expected) << p.x << "," << p.y;
}

TEST_F(PlayTest, PointerIsHiddenOverThePlayfield) {
    startOn({});
    EXPECT_EQ(f.MousePointer(), tk::pointer::Custom);
    const QImage& icon = f.MouseIcon().image();
    ASSERT_FALSE(icon.isNull());
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) ASSERT_EQ(qAlpha(icon.pixel(x, y)), 0);
    }
}

struct StartCase {
    const char* what;
    bool openn;
    const char* niv;
    int lives;
    const char *level, *livesWord, *chunk;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.what << ": continue " << c.openn << ", best level \"" << c.niv << "\", " << c.lives << " lives";
}

class NewGameTest : public PlayTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(NewGameTest, StartsAtTheRightLevelWithTheRightLives) {
    const StartCase& c = GetParam();
    for (int n = 0; n <= 5; ++n) writeLevel(n, wallOf({{n, kRed}, {kFarBrick, kBlue}}));
    game.form6.inp = "Anne";
    setBytes("chunkAnne", "old");
    game.form3.openn = c.openn;
    game.form3.niv = c.niv;
    start(c.lives);
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.Label1[0].Caption(), c.level);
    EXPECT_EQ(f.Label1[1].Caption(), c.livesWord);
    EXPECT_EQ(bytes("chunkAnne"), c.chunk);
    EXPECT_TRUE(sounds.played.empty());  // the first load of a game grants no life
    EXPECT_FALSE(f.ttc);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, NewGameTest,
    ::testing::Values(StartCase{"first level", false, "0", 51, "Level 1", "51 Vies", " 1 \r\n"},
                      StartCase{"continue at five", true, "5", 51, "Level 5", "47 Vies", " 5 \r\n"},
                      StartCase{"below the best level", false, "3", 51, "Level 1", "51 Vies", "old"},
                      // a best level that does not read as a number is no best level, not a finished game
                      StartCase{"damaged best level", false, "abc", 51, "Level 1", "51 Vies", " 1 \r\n"},
                      // a game never starts without a life: it could not end by losing lives
                      StartCase{"continue with too few lives", true, "5", 3, "Level 5", "1 Vie", " 5 \r\n"},
                      StartCase{"no lives to start with", false, "0", 0, "Level 1", "1 Vie", " 1 \r\n"}),
    [](const ::testing::TestParamInfo<StartCase>& param) { return tktest::caseName(param.param.what); });

TEST_F(PlayTest, GameBegunWithTooFewLivesEndsOnTheGameOverScreen) {
    for (int n = 0; n <= 9; ++n) writeLevel(n, wallOf({{kFarBrick, kBlue}}));
    game.form3.openn = true;
    game.form3.niv = "10";
    start(3);
    ASSERT_EQ(f.vie, 1);
    rt.dispatch([&] { f.dead(); });
    EXPECT_TRUE(shown("Form5"));
    EXPECT_FALSE(f.Visible());
}

class BackToLevelChoiceTest : public PlayTest {
protected:
    // The player was told (with the family's title) why the level cannot be played and went back
    // to the level choice: no victory screen, no won file, every scripted answer used.
    void expectBackToLevelChoice(const std::string& prompt) {
        ASSERT_FALSE(host.dialogs.empty());
        const tktest::Dialog& told = host.lastDialog();
        EXPECT_EQ(told.prompt, prompt);
        EXPECT_EQ(told.style, tk::msg::Critical);
        EXPECT_EQ(told.title, breaker::kContactTitle);
        EXPECT_FALSE(f.Visible());
        const auto& log = host.windowLog;
        EXPECT_NE(std::find(log.begin(), log.end(), "show Form3"), log.end());
        EXPECT_EQ(std::find(log.begin(), log.end(), "show Form4"), log.end());
        EXPECT_FALSE(exists("wonAnne"));
        EXPECT_EQ(game.form6.v, 0);
        EXPECT_EQ(host.pendingAnswers(), 0u);
    }
};

// A game that would begin on a missing level file is no victory: the player is told which file
// is missing and goes back to the level choice with nothing recorded; with no best level to
// offer, the level choice goes on to the speed screen, and the message says so. (A missing next
// level still ends the game as the last level did.)
TEST_F(BackToLevelChoiceTest, GameThatCannotBeginSaysWhichLevelIsMissing) {
    struct Case {
        const char* what;
        int levels;  // level files 0 .. levels - 1 are there
        bool openn;
        const char* niv;
        const char* missing;
    };
    const Case cases[] = {{"no level file at all", 0, false, "0", "level0"},
                          {"continuing past the last level", 3, true, "4", "level3"}};
    game.form6.inp = "Anne";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.windowLog.clear();
        for (int n = 0; n < c.levels; ++n) writeLevel(n, wallOf({{kFarBrick, kBlue}}));
        game.form3.openn = c.openn;
        game.form3.niv = c.niv;
        host.answerMsgBox(tk::msg::Ok);
        start();
        expectBackToLevelChoice(
            "Le fichier de niveau « " + tmp.filePath(c.missing).toStdString() +
            " » est introuvable : la partie ne peut pas commencer. Retour à l'écran de vitesse.");
        EXPECT_TRUE(game.form2.Visible());  // where the message said
        EXPECT_FALSE(exists("chunkAnne"));
    }
}

// The best level on the disk is read again before it is written and never lowered: a game
// begun from what the level choice read earlier leaves a better figure written since.
TEST_F(PlayTest, BestLevelOnTheDiskIsNeverLowered) {
    struct Case {
        const char* onDisk;
        bool openn;
        const char* niv;  // what the level choice read
        const char* after;
    };
    const Case cases[] = {{" 10 \r\n", false, "0", " 10 \r\n"}, {" 3 \r\n", true, "5", " 5 \r\n"}};
    for (int n = 0; n <= 5; ++n) writeLevel(n, wallOf({{kFarBrick, kBlue}}));
    game.form6.inp = "Anne";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onDisk);
        setBytes("chunkAnne", c.onDisk);
        game.form3.openn = c.openn;
        game.form3.niv = c.niv;
        start();
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(bytes("chunkAnne"), c.after);
    }
}

// A best level that cannot be saved (a full disk) is told once, not at every level: the game
// goes on, and the old file stays as it was.
TEST_F(PlayTest, BestLevelThatCannotBeSavedIsToldOnce) {
    for (int n = 0; n <= 2; ++n) writeLevel(n, wallOf({{19, kRed}, {kFarBrick, kUnbreakable}}));
    game.form6.inp = "Anne";
    setBytes("chunkAnne", "0");
    tktest::FullDisk full(tktest::DiskFull::SizeLimit, tmp.path());
    full.fill();
    host.answerMsgBox(tk::msg::Ok);
    start();
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(
        host.lastDialog().prompt,
        "Votre meilleur niveau n'a pas pu être enregistré dans « " + tmp.filePath("chunkAnne").toStdString() +
            " » : le disque est peut-être plein, ou le dossier protégé en écriture. Vous pouvez continuer à "
            "jouer, mais vos progrès ne seront pas gardés.");
    EXPECT_EQ(host.lastDialog().style, tk::msg::Exclamation);
    EXPECT_EQ(host.lastDialog().title, breaker::kContactTitle);
    host.scriptDraws({drawFor(0, 10000)});
    ballAt(400, 495, -1, -15);  // level 1 cleared: level 2 begins, and is not saved either
    step();
    EXPECT_EQ(f.niveau, 2);
    start();
    EXPECT_EQ(host.dialogs.size(), 1u);
    full.lift();
    EXPECT_EQ(bytes("chunkAnne"), "0");
}

TEST_F(PlayTest, LivesWordsAndTheGameOverScreen) {
    startOn({}, 3);
    const char* const words[] = {"2 Vies", "1 Vie", "0 Vie"};
    for (const char* word : words) {
        rt.dispatch([&] { f.dead(); });
        EXPECT_EQ(f.Label1[1].Caption(), word);
    }
    EXPECT_TRUE(shown("Form5"));
    EXPECT_FALSE(shown("Form4"));
    EXPECT_EQ(sounds.played, (std::vector<int>{15, 15, 15}));
}

// The count line of a level file says how many bricks need not be broken: a count too large
// clears the level early, a wall with no brick is never cleared by play.
TEST_F(PlayTest, CountLineDecidesWhenTheLevelIsCleared) {
    struct Case {
        std::initializer_list<std::pair<int, long>> bricks;
        const char* countLine;
        const char* counter;  // the brick counter when the level begins
        int strikes;          // bricks 19, 20, ... struck one after the other
        bool cleared;
    };
    const Case cases[] = {{{{19, kRed}, {20, kRed}, {21, kRed}}, "1", "0/2", 2, true},
                          {{{19, kRed}, {20, kRed}, {21, kRed}}, "0", "0/3", 2, false},
                          {{}, "0", "0/0", 0, false},
                          // the lowest count a level file can hold: bricks to break beyond 32 bits
                          {{{19, kRed}, {20, kRed}, {21, kRed}}, "-2147483648", "0/2147483651", 2, false}};
    writeLevel(1, wallOf({{kFarBrick, kBlue}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countLine);
        levelfile::Wall wall = wallOf(c.bricks);
        std::string text;
        for (const levelfile::Cell& cell : wall) {
            text += std::to_string(cell.top) + "\r\n" + std::to_string(cell.left) + "\r\n" +
                    std::to_string(cell.colour) + "\r\n";
        }
        setBytes("level0", text + c.countLine + "\r\n");
        start();
        EXPECT_EQ(f.Label2.Caption(), c.counter);
        for (int k = 0; k < c.strikes; ++k) {
            host.scriptDraws({drawFor(0, 10000)});  // the bonus roll, when the level goes on
            ballAt(400 + 495 * k, 495, -1, -15);
            step();
        }
        for (int k = 0; k < 50; ++k) {  // a while in the empty lower half
            ballAt(4000, 3000, 1, -15);
            step();
        }
        EXPECT_EQ(f.niveau, c.cleared ? 2 : 1);
    }
}

// Destroys brick 19, the last breakable brick of level file 0, with the ball going up.
class ClearedLevelTest : public PlayTest {
protected:
    void clearFirstLevel() {
        game.form6.inp = "Anne";
        writeLevel(0, wallOf({{19, kRed}, {0, kUnbreakable}}));
        start();
        ballAt(400, 495, -1, -15);
        step();
    }
};

TEST_F(ClearedLevelTest, NextLevelLoadsWithOneMoreLife) {
    writeLevel(1, wallOf({{5, kBlue}, {6, kBlue}}));
    clearFirstLevel();
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.niveau, 2);
    EXPECT_EQ(f.Label1[0].Caption(), "Level 2");
    EXPECT_EQ(f.Label1[1].Caption(), "52 Vies");
    EXPECT_EQ(f.Label2.Caption(), "0/2");
    EXPECT_EQ(f.t, 0);
    EXPECT_TRUE(f.h[5].Visible());
    EXPECT_FALSE(f.h[0].Visible());
    EXPECT_EQ(sounds.played, (std::vector<int>{1, 14}));
    EXPECT_EQ(bytes("chunkAnne"), " 2 \r\n");
}

TEST_F(ClearedLevelTest, NoNextLevelIsAVictory) {
    clearFirstLevel();
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(shown("Form4"));
    EXPECT_EQ(game.form6.v, -1);
    EXPECT_TRUE(exists("wonAnne"));
}

// A trial of one level from the editor ends the program however play ends, and no progress
// file is read or written on the way: the directory holds the level and nothing else.
TEST(TrialTest, ATrialEndsTheProgramAndKeepsNoProgress) {
    enum class End { Cleared, LastLifeLost, Escape };
    for (const End end : {End::Cleared, End::LastLifeLost, End::Escape}) {
        SCOPED_TRACE(static_cast<int>(end));
        QTemporaryDir dir;
        tktest::HeadlessHost host;
        tk::Runtime rt{host, "Quarzelle V0.24", tk::DataDir(dir.path())};
        levelfile::write(rt, "0", wallOf({{19, kRed}, {0, kUnbreakable}}));
        RecordingBank sounds;
        breaker::Game game{rt, breaker::Edition::WithSound, &sounds};
        game.trial = true;
        game.form6.inp = "Anne";
        breaker::Form1& f = game.form1;
        rt.dispatch([&] { f.Show(); });
        EXPECT_EQ(f.Label1[0].Caption(), "Level 1");
        if (end == End::Cleared) {  // the ball going up into brick 19, the only breakable one
            f.t = 1, f.ax = -1, f.ay = -15, f.xx = 401, f.yy = 510;
            f.bal.setVisible(true);
            rt.dispatch([&] { f.step(host.pointerX); });
        } else if (end == End::LastLifeLost) {
            f.vie = 1;
            rt.dispatch([&] { f.dead(); });
        } else {
            f.deliverKeyDown(tk::key::Escape, 0);
        }
        EXPECT_TRUE(host.ended);
        EXPECT_EQ(host.windowLog.back(), "show Form7");
        for (const char* form : {"Form2", "Form3", "Form4", "Form5", "Form6", "Form8"}) {
            const std::string shown = std::string("show ") + form;
            EXPECT_EQ(std::count(host.windowLog.begin(), host.windowLog.end(), shown), 0) << form;
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"level0"});
    }
}

// A level file that is there but cannot be read, first or next, is no victory: the player is
// told which file is damaged and goes back to the level choice (the message says where that
// leads); no won file is written.
TEST_F(BackToLevelChoiceTest, DamagedLevelIsToldAndLeadsBackToTheLevelChoice) {
    struct Case {
        const char* what;
        bool first;  // the game's first level, else the one after a cleared level
        std::function<void(const std::string& name)> make;
    };
    const std::string huge(2 << 20, '0');
    const Case cases[] = {
        {"short", true, [&](const std::string& n) { setBytes(n, "0\r\n100\r\n"); }},
        {"not a number", false, [&](const std::string& n) { setBytes(n, "0\r\n100\r\nrouge\r\n"); }},
        {"empty", false, [&](const std::string& n) { setBytes(n, ""); }},
        {"huge", false, [&](const std::string& n) { setBytes(n, huge); }},
        {"pipe", true,
         [&](const std::string& n) {
             ::mkfifo(QFile::encodeName(tmp.filePath(QString::fromStdString(n))).constData(), 0644);
         }},
        {"link to /dev/zero", false,
         [&](const std::string& n) { QFile::link("/dev/zero", tmp.filePath(QString::fromStdString(n))); }},
        {"directory", false,
         [&](const std::string& n) { QDir(tmp.path()).mkdir(QString::fromStdString(n)); }},
    };
    game.form6.inp = "Anne";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(tmp.path()).removeRecursively();
        QDir().mkpath(tmp.path());
        host.windowLog.clear();
        const std::string name = c.first ? "level0" : "level1";
        if (!c.first) writeLevel(0, wallOf({{19, kRed}, {0, kUnbreakable}}));
        c.make(name);
        host.answerMsgBox(tk::msg::Ok);
        start();
        if (!c.first) {
            ballAt(400, 495, -1, -15);
            step();
        }
        expectBackToLevelChoice(
            "Le fichier de niveau « " + tmp.filePath(QString::fromStdString(name)).toStdString() +
            " » est endommagé : ce niveau ne peut pas être joué." +
            // after a cleared level 1 the level choice has it to offer; before, it has nothing to ask
            (c.first ? " Retour à l'écran de vitesse." : " Retour au choix du niveau."));
        EXPECT_TRUE((c.first ? static_cast<tk::Form&>(game.form2) : game.form3).Visible());  // as told
        rt.dispatch([&] {
            for (tk::Form* form : rt.forms()) form->Hide();
        });
    }
}

}  // namespace
}  // namespace gametest
