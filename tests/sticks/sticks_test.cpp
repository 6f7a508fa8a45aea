// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <functional>
#include <vector>

#include "sticks/form1.h"
#include "tests/support/headlesshost.h"
#include "toolkit/font.h"
#include "toolkit/runtime.h"

namespace {

using sticks::Form1;

// A headless host that lets a test look at the board at the moment a message box comes up.
class WatchingHost : public tktest::HeadlessHost {
public:
    std::function<void()> atMessage;
    tk::msg::Answer msgBox(const std::string& prompt, tk::msg::Style style,
                           const std::string& title) override {
        if (atMessage) atMessage();
        return HeadlessHost::msgBox(prompt, style, title);
    }
};

// The game's window as the player finds it, on a headless host whose draws are scripted.
struct FreshGame {
    FreshGame() : rt(host, "Tiraquille"), f(rt) {
        host.setStrictDraws(true);
        rt.dispatch([&] { f.Show(); });
    }
    // Checks the options given (0 leaves an option as it is), starts a game, then leaves
    // exactly `left` sticks standing (the rightmost ones go).
    void start(int np, int niv, int left) {
        if (np != 0) f.deliverClick(f.NP[np]);
        if (niv != 0) f.deliverClick(f.NIV[niv]);
        f.deliverClick(f.COMMENCE);
        for (int k = 33; k >= 1 && f.sticksLeft() > left; --k) f.BATON[k].setVisible(false);
    }
    // The computer plays its turn; its take shows for its moment, then goes.
    void computerPlays() {
        rt.dispatch([&] { f.COUPORDI(); });
        host.advance(f.MONTRE.Interval());
    }

    WatchingHost host;
    tk::Runtime rt;
    Form1 f;
};

class SticksTest : public ::testing::Test {
protected:
    void click(tk::Control& c) { f.deliverClick(c); }
    void pressReturn() {
        f.deliverKeyDown(tk::key::Return, 0);
        f.deliverKeyPress(13);
    }
    // Lets the computer's marked take go.
    void marksGo() { host.advance(f.MONTRE.Interval()); }
    std::vector<int> markedAmong(int first, int last) const {
        std::vector<int> marked;
        for (int k = first; k <= last; ++k) {
            if (f.marked(f.BATON[k])) marked.push_back(k);
        }
        return marked;
    }
    // Starts a game with the options as they are, then leaves exactly `left` sticks standing.
    void startWith(int left) { game.start(0, 0, left); }
    std::vector<int> hiddenAmong(int first, int last) const {
        std::vector<int> hidden;
        for (int k = first; k <= last; ++k) {
            if (!f.BATON[k].Visible()) hidden.push_back(k);
        }
        return hidden;
    }
    void expectBoardAtRest() const {
        for (int k = 1; k <= 33; ++k) {
            EXPECT_TRUE(f.BATON[k].Visible()) << k;
            EXPECT_FALSE(f.BATON[k].Enabled()) << k;
        }
        EXPECT_TRUE(f.COMMENCE.Enabled());
        EXPECT_FALSE(f.ABANDONNE.Enabled());
        EXPECT_TRUE(f.OPTIONS.Enabled());
        EXPECT_FALSE(f.VALID.Enabled());
        EXPECT_EQ(f.VALID.Tag(), "0");
        EXPECT_TRUE(markedAmong(1, 33).empty());
        EXPECT_FALSE(f.VALID.Visible());
        EXPECT_TRUE(f.ENCORE.Visible());
    }

    FreshGame game;
    WatchingHost& host = game.host;
    tk::Runtime& rt = game.rt;
    Form1& f = game.f;
};

TEST_F(SticksTest, WindowAndRowAsDesigned) {
    EXPECT_EQ(f.Caption(), "Tiraquille.");
    EXPECT_EQ(f.BackColor(), 0x008000);
    EXPECT_EQ(f.BorderStyle(), tk::border::FixedSingle);
    EXPECT_FALSE(f.MinButton());
    EXPECT_FALSE(f.MaxButton());
    const double lefts[] = {105, 315, 525, 840, 1050, 1260, 1575};
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(f.BATON[k].Left(), lefts[k - 1]) << k;
    EXPECT_EQ(f.BATON[32].Left(), 7665);
    EXPECT_EQ(f.BATON[33].Left(), 7875);
    EXPECT_EQ(f.BATON[1].BackColor(), 0x004080);
    EXPECT_TRUE(f.VALID.Default());
    EXPECT_EQ(f.VALID.ToolTipText(), "Validation de la prise");
    EXPECT_EQ(f.VALID.Caption(), "OK");
    EXPECT_FALSE(f.ABANDONNE.Enabled());
    EXPECT_TRUE(f.JOUEUR.Checked());
    EXPECT_TRUE(f.NIV[3].Checked());
    EXPECT_TRUE(f.NB[3].Checked());
    EXPECT_TRUE(f.NP[1].Checked());
    EXPECT_EQ(f.takenThisTurn(), 0);  // the Tag starts empty
}

TEST_F(SticksTest, PlacesAndSizesAsDesigned) {
    EXPECT_EQ(f.Left(), 1830);
    EXPECT_EQ(f.Top(), 3930);
    EXPECT_EQ(f.Width(), 8085);
    EXPECT_EQ(f.Height(), 2190);
    // Eleven groups of three: 210 twips within a group, 315 from one group to the next.
    double left = 105;
    for (int k = 1; k <= 33; ++k) {
        SCOPED_TRACE(k);
        const tk::CommandButton& stick = f.BATON[k];
        EXPECT_EQ(stick.Left(), left);
        EXPECT_EQ(stick.Top(), 105);
        EXPECT_EQ(stick.Width(), 120);
        EXPECT_EQ(stick.Height(), 1590);
        EXPECT_EQ(stick.Caption(), "");
        EXPECT_EQ(stick.BackColor(), 0x004080);
        EXPECT_TRUE(stick.Visible());
        EXPECT_FALSE(stick.Enabled());
        left += k % 3 == 0 ? 315 : 210;
    }
    EXPECT_EQ(f.VALID.Left(), 105);
    EXPECT_EQ(f.VALID.Top(), 1785);
    EXPECT_EQ(f.VALID.Width(), 7890);
    EXPECT_EQ(f.VALID.Height(), 330);
    EXPECT_EQ(f.VALID.BackColor(), 0xC0C0C0);
    EXPECT_FALSE(f.VALID.Enabled());
}

TEST_F(SticksTest, MenusAsDesigned) {
    struct Item {
        const tk::Menu* menu;
        const char* caption;
        bool checked;
    };
    struct Group {
        const tk::Menu* parent;  // null: the menu bar
        std::vector<Item> items;
    };
    const Group groups[] = {
        {nullptr, {{&f.JEU, "Jeu", false}, {&f.OPTIONS, "Options", false}, {&f.INFO, "?", false}}},
        {&f.JEU,
         {{&f.COMMENCE, "Commencer", false},
          {&f.ABANDONNE, "Abandonner", false},
          {&f.Tiret1, "-", false},
          {&f.QUITTER, "Quitter", false}}},
        {&f.OPTIONS,
         {{&f.QUI, "Qui commence...", false},
          {&f.tiret2, "-", false},
          {&f.NIVEAU, "Niveau...", false},
          {&f.tiret3, "-", false},
          {&f.NBatons, "Nombre de batons...", false},
          {&f.NPrises, "Nombre de prises...", false}}},
        {&f.QUI, {{&f.JOUEUR, "Le joueur", true}, {&f.ORDI, "L'ordinateur", false}}},
        {&f.NIVEAU,
         {{&f.NIV[1], "Très facile", false},
          {&f.NIV[2], "Facile", false},
          {&f.NIV[3], "Normal", true},
          {&f.NIV[4], "Dur", false},
          {&f.NIV[5], "Très dur", false}}},
        {&f.NBatons,
         {{&f.NB[1], "13", false},
          {&f.NB[2], "17", false},
          {&f.NB[3], "21", true},
          {&f.NB[4], "25", false},
          {&f.NB[5], "29", false},
          {&f.NB[6], "33", false}}},
        {&f.NPrises, {{&f.NP[1], "1 à 3", true}, {&f.NP[2], "1 à 4", false}, {&f.NP[3], "1 à 5", false}}},
        {&f.INFO, {{&f.BUT, "But du jeu...", false}, {&f.tiret4, "-", false}, {&f.PLUS, "Plus...", false}}},
    };
    for (const Group& g : groups) {
        SCOPED_TRACE(g.parent ? g.parent->name() : "menu bar");
        const std::vector<tk::Menu*> items = g.parent ? g.parent->items() : f.topMenus();
        ASSERT_EQ(items.size(), g.items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(g.items[i].caption);
            EXPECT_EQ(items[i], g.items[i].menu);
            EXPECT_EQ(items[i]->Caption(), g.items[i].caption);
            EXPECT_EQ(items[i]->Checked(), g.items[i].checked);
            // Only "Abandonner" is out of reach before a game.
            EXPECT_EQ(items[i]->reachable(), items[i] != &f.ABANDONNE);
        }
    }
}

TEST_F(SticksTest, StartWithDefaultsWaitsForThePlayer) {
    click(f.COMMENCE);
    for (int k = 1; k <= 33; ++k) {
        EXPECT_EQ(f.BATON[k].Visible(), k <= 21) << k;
        EXPECT_EQ(f.BATON[k].Enabled(), k <= 21) << k;
    }
    EXPECT_FALSE(f.COMMENCE.Enabled());
    EXPECT_TRUE(f.ABANDONNE.Enabled());
    EXPECT_FALSE(f.OPTIONS.Enabled());
    EXPECT_EQ(host.drawCount, 0);
}

TEST_F(SticksTest, OptionGroupsBehaveLikeRadioButtonsAndLockDuringAGame) {
    click(f.NIV[5]);
    click(f.NB[6]);
    click(f.NP[3]);
    click(f.ORDI);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(f.NIV[k].Checked(), k == 5);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(f.NB[k].Checked(), k == 6);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(f.NP[k].Checked(), k == 3);
    EXPECT_TRUE(f.ORDI.Checked());
    EXPECT_FALSE(f.JOUEUR.Checked());
    EXPECT_EQ(f.startingSticks(), 33);
    EXPECT_EQ(f.maxTake(), 5);
    EXPECT_EQ(f.strength(), 90);

    click(f.NIV[1]);
    EXPECT_EQ(f.strength(), 5);
    host.scriptDraws({0.0});  // the computer opens with a strategic move
    click(f.COMMENCE);
    click(f.NIV[2]);  // the options menu is locked
    click(f.JOUEUR);
    EXPECT_TRUE(f.NIV[1].Checked());
    EXPECT_FALSE(f.NIV[2].Checked());
    EXPECT_TRUE(f.ORDI.Checked());
}

TEST_F(SticksTest, TheTakeStopsAtTheMaximum) {
    click(f.COMMENCE);
    for (int k : {5, 9, 1, 20}) {
        click(f.BATON[k]);
        EXPECT_TRUE(f.VALID.Enabled());
    }
    EXPECT_EQ(hiddenAmong(1, 33),
              (std::vector<int>{1, 5, 9, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33}));
    EXPECT_TRUE(f.BATON[20].Visible());
    EXPECT_EQ(f.VALID.Tag(), "3");
}

TEST_F(SticksTest, AStickTakenCannotBeTakenAgain) {
    click(f.COMMENCE);
    click(f.BATON[7]);
    click(f.BATON[7]);  // hidden now: out of reach
    EXPECT_EQ(f.VALID.Tag(), "1");
    click(f.BATON[8]);
    EXPECT_EQ(f.VALID.Tag(), "2");
    EXPECT_EQ(hiddenAmong(1, 21), (std::vector<int>{7, 8}));
}

TEST_F(SticksTest, OkAndEnterDoNothingBeforeAStickIsTaken) {
    // Outside a game (OK only: there Enter starts a game), then at the start of the player's
    // turn, then right after the computer's move: the turn only ends once the player has taken
    // something.
    for (int phase = 0; phase < 3; ++phase) {
        SCOPED_TRACE(phase);
        if (phase == 1) click(f.COMMENCE);
        if (phase == 2) {
            click(f.BATON[21]);
            host.scriptDraws({0.0});  // 20 left: the computer takes one
            click(f.VALID);
            marksGo();
            ASSERT_EQ(f.sticksLeft(), 19);
        }
        const int left = f.sticksLeft();
        click(f.VALID);
        if (phase > 0) pressReturn();
        EXPECT_EQ(f.sticksLeft(), left);
        EXPECT_FALSE(f.VALID.Enabled());
        EXPECT_EQ(host.drawsLeft(), 0u);
    }
    EXPECT_TRUE(host.dialogs.empty());
}

TEST_F(SticksTest, SticksCannotBeTakenOutsideAGame) {
    click(f.BATON[1]);
    click(f.VALID);
    EXPECT_TRUE(f.BATON[1].Visible());
    EXPECT_TRUE(host.dialogs.empty());
}

// The computer's move: the strategic take, the level's threshold, the random take and the
// end-game rule, with the draws scripted.
TEST_F(SticksTest, ComputerMoves) {
    struct Case {
        const char* what;
        int np, niv, left;
        std::vector<double> draws;
        int expectedTake;
    };
    const Case cases[] = {
        {"21 sticks, kept strategy: leaves 20", 1, 3, 21, {0.0}, 1},
        {"20 sticks, kept strategy: nothing wins, takes one", 1, 3, 20, {0.3}, 1},
        {"9 sticks, very easy, r = 42: random take 1 to 3", 1, 1, 9, {0.41, 0.70}, 3},
        {"9 sticks, very easy, random draw 0 takes one", 1, 1, 9, {0.41, 0.0}, 1},
        {"r equal to the threshold keeps the strategy", 1, 3, 18, {0.495}, 2},
        {"r one above the threshold goes random", 1, 3, 18, {0.50, 0.0}, 1},
        {"very hard, a multiple of m + 1: exactly one", 1, 5, 12, {0.5}, 1},
        {"1 to 5, 4 left: takes all whatever the draws", 3, 1, 4, {0.99, 0.0}, 4},
        {"1 to 3, 3 left: takes all", 1, 3, 3, {0.99, 0.0}, 3},
        {"1 to 4, 13 left, strategy: 13 = 2 x 5 + 3", 2, 4, 13, {0.1}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshGame fresh;
        fresh.start(c.np, c.niv, c.left);
        tktest::HeadlessHost& h = fresh.host;
        Form1& g = fresh.f;
        ASSERT_EQ(g.sticksLeft(), c.left);
        if (c.expectedTake == c.left) h.answerMsgBox(tk::msg::Ok);
        h.scriptDraws(c.draws);
        fresh.computerPlays();
        EXPECT_EQ(h.drawsLeft(), 0u);
        EXPECT_EQ(h.randomizeCount, 1);
        if (c.expectedTake == c.left) {
            EXPECT_EQ(h.lastDialog().prompt, "L'ordinateur est le vainqueur !!");
            EXPECT_EQ(h.lastDialog().title, "Perdu...");
            EXPECT_EQ(h.lastDialog().style, tk::msg::OkOnly);
            EXPECT_EQ(g.sticksLeft(), 33);  // the board is back at rest
        } else {
            EXPECT_EQ(g.sticksLeft(), c.left - c.expectedTake);
            for (int k = 1; k <= c.expectedTake; ++k) EXPECT_FALSE(g.BATON[k].Visible()) << k;
            EXPECT_TRUE(h.dialogs.empty());
        }
    }
}

// Every level keeps its strategic take up to its threshold (r = s) and plays at random just
// above it (r = s + 1).
TEST_F(SticksTest, EachLevelKeepsTheStrategyUpToItsThreshold) {
    struct Level {
        int niv;
        int s;
    };
    const Level levels[] = {{1, 5}, {2, 25}, {3, 50}, {4, 65}, {5, 90}};
    for (const Level& l : levels) {
        for (int r : {l.s, l.s + 1}) {
            SCOPED_TRACE(testing::Message() << "level " << l.niv << " r " << r);
            FreshGame fresh;
            fresh.start(0, l.niv, 33);  // 21 left: the strategic take is 1
            tktest::HeadlessHost& h = fresh.host;
            Form1& g = fresh.f;
            const bool random = r > l.s;
            // The random take, when it comes, is 3: it shows which way the computer went.
            if (random) h.scriptDraws({(r - 0.5) / 100, 0.99});
            else h.scriptDraws({(r - 0.5) / 100});
            fresh.computerPlays();
            EXPECT_EQ(h.drawsLeft(), 0u);
            EXPECT_EQ(g.sticksLeft(), random ? 18 : 20);
        }
    }
}

// Whenever the computer can take every stick left, it does and wins, at any level and with
// any draws.
TEST_F(SticksTest, TheComputerTakesTheLastSticksWheneverItCan) {
    for (int np = 1; np <= 3; ++np) {
        for (int niv = 1; niv <= 5; ++niv) {
            const int m = np + 2;
            for (int left = 1; left <= m; ++left) {
                SCOPED_TRACE(testing::Message()
                             << "take 1 to " << m << ", level " << niv << ", " << left << " left");
                FreshGame fresh;
                fresh.start(np, niv, left);
                tktest::HeadlessHost& h = fresh.host;
                Form1& g = fresh.f;
                h.scriptDraws({0.999, 0.0});  // random, and the smallest random take
                h.answerMsgBox(tk::msg::Ok);
                fresh.computerPlays();
                ASSERT_EQ(h.dialogs.size(), 1u);
                EXPECT_EQ(h.lastDialog().prompt, "L'ordinateur est le vainqueur !!");
                EXPECT_EQ(h.lastDialog().title, "Perdu...");
                EXPECT_EQ(h.lastDialog().style, tk::msg::OkOnly);
                EXPECT_EQ(g.sticksLeft(), 33);
            }
        }
    }
}

TEST_F(SticksTest, ComputerSkipsTheGapsThePlayerLeft) {
    click(f.COMMENCE);
    click(f.BATON[1]);
    click(f.BATON[2]);
    // 19 left, r = 100 goes random: 1 + Int(3 x 0.5) = 2
    host.scriptDraws({0.999, 0.5});
    click(f.VALID);
    EXPECT_EQ(markedAmong(1, 21), (std::vector<int>{3, 4}));
    marksGo();
    EXPECT_EQ(hiddenAmong(1, 21), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(f.VALID.Tag(), "0");
    EXPECT_FALSE(f.VALID.Enabled());
}

TEST_F(SticksTest, ComputerOpensWhenChosenToStart) {
    click(f.NB[6]);
    click(f.ORDI);
    host.scriptDraws({0.0});  // kept strategy: 33 = 8 x 4 + 1, takes BATON(1)
    click(f.COMMENCE);
    EXPECT_EQ(markedAmong(1, 33), std::vector<int>{1});
    marksGo();
    EXPECT_EQ(f.sticksLeft(), 32);
    EXPECT_FALSE(f.BATON[1].Visible());
    EXPECT_EQ(host.randomizeCount, 1);
}

TEST_F(SticksTest, PlayerTakingTheLastStickWins) {
    startWith(2);
    click(f.BATON[1]);
    click(f.BATON[2]);
    host.answerMsgBox(tk::msg::Ok);
    click(f.VALID);
    EXPECT_EQ(host.lastDialog().prompt, "Vous êtes le vainqueur !!");
    EXPECT_EQ(host.lastDialog().title, "Victoire !!");
    EXPECT_EQ(host.lastDialog().style, tk::msg::OkOnly);
    expectBoardAtRest();
    EXPECT_EQ(host.drawCount, 0);
}

TEST_F(SticksTest, AGameWonByTheComputerLeavesTheBoardReadyForTheNext) {
    // 13 sticks, 1 to 3: the player takes 2, the computer (kept strategy) takes 3 and leaves 8;
    // the player takes 1, the computer leaves 4; the player takes 3 and the computer the last.
    click(f.NB[1]);
    click(f.NIV[5]);
    click(f.COMMENCE);
    const int takes[] = {2, 1, 3};
    const int leftAfterComputer[] = {8, 4};
    int next = 1;
    for (int turn = 0; turn < 3; ++turn) {
        SCOPED_TRACE(turn);
        for (int i = 0; i < takes[turn]; ++i) {
            while (!f.BATON[next].Visible()) ++next;
            click(f.BATON[next]);
        }
        host.scriptDraws({0.0});
        if (turn == 2) host.answerMsgBox(tk::msg::Ok);
        click(f.VALID);
        marksGo();
        if (turn < 2) {
            EXPECT_EQ(f.sticksLeft(), leftAfterComputer[turn]);
            EXPECT_FALSE(f.OPTIONS.Enabled());
            EXPECT_TRUE(host.dialogs.empty());
        }
    }
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.lastDialog().prompt, "L'ordinateur est le vainqueur !!");
    expectBoardAtRest();
    // The options are free again and the next game starts from them.
    click(f.NB[2]);
    click(f.COMMENCE);
    EXPECT_EQ(f.sticksLeft(), 17);
    EXPECT_EQ(f.takenThisTurn(), 0);
}

TEST_F(SticksTest, EnterEndsTheTurnLikeOk) {
    click(f.COMMENCE);
    click(f.BATON[21]);
    host.scriptDraws({0.0});  // 20 left: no winning take, the computer takes one
    pressReturn();
    marksGo();
    EXPECT_EQ(f.sticksLeft(), 19);
    EXPECT_FALSE(f.VALID.Enabled());
}

TEST_F(SticksTest, GivingUpRestoresTheRowWithoutAMessage) {
    click(f.COMMENCE);
    click(f.BATON[3]);
    click(f.ABANDONNE);
    expectBoardAtRest();
    EXPECT_TRUE(host.dialogs.empty());
}

TEST_F(SticksTest, HelpMessages) {
    host.answerMsgBox(tk::msg::Ok);
    click(f.BUT);
    EXPECT_EQ(host.lastDialog().prompt, "Le but du jeu est de prendre le dernier des batons.");
    EXPECT_EQ(host.lastDialog().title, "but du jeu :");
    host.answerMsgBox(tk::msg::Ok);
    click(f.PLUS);
    const std::string& more = host.lastDialog().prompt;
    EXPECT_EQ(host.lastDialog().title, "Tiraquille");
    ASSERT_NE(more.find('\r'), std::string::npos);
    EXPECT_EQ(more.find('\r'), more.rfind('\r'));  // two lines
    EXPECT_EQ(more.find('\n'), std::string::npos);
    EXPECT_NE(more.find("Tiraquille", more.find('\r')), std::string::npos);
}

TEST_F(SticksTest, QuitEndsAtOnce) {
    click(f.COMMENCE);
    click(f.QUITTER);
    EXPECT_TRUE(host.ended);
    EXPECT_TRUE(host.dialogs.empty());
}

// ---------------------------------------------------------------- the computer's take, shown

// The computer's take stays in sight, marked, for a moment before it goes; meanwhile no stick,
// menu or key answers. Then the player's turn goes on as before.
TEST_F(SticksTest, TheComputersTakeShowsMarkedWhileInputIsHeld) {
    struct Case {
        const char* what;
        bool computerOpens;
        std::vector<int> playerTakes;
        std::vector<double> draws;
        std::vector<int> marked;
    };
    const Case cases[] = {
        {"opening with 21: the winning single stick", true, {}, {0.0}, {1}},
        {"after the player took 21 and 1: a random three skips the gap",
         false,
         {21, 1},
         {0.999, 0.99},
         {2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshGame fresh;
        Form1& g = fresh.f;
        WatchingHost& h = fresh.host;
        auto click = [&](tk::Control& control) { g.deliverClick(control); };
        auto marked = [&] {
            std::vector<int> m;
            for (int k = 1; k <= 33; ++k) {
                if (g.marked(g.BATON[k])) m.push_back(k);
            }
            return m;
        };
        if (c.computerOpens) click(g.ORDI);
        h.scriptDraws(c.draws);
        click(g.COMMENCE);
        for (int k : c.playerTakes) click(g.BATON[k]);
        if (!c.playerTakes.empty()) click(g.VALID);
        const int left = g.sticksLeft();
        ASSERT_EQ(h.drawsLeft(), 0u);

        // Marked and still standing.
        EXPECT_EQ(marked(), c.marked);
        for (int k : c.marked) EXPECT_TRUE(g.BATON[k].Visible()) << k;
        // Held: sticks, every menu, OK and Return do nothing (a message box would fail the test).
        const int unmarked = c.marked.back() + 1;
        for (tk::Control* control :
             std::vector<tk::Control*>{&g.BATON[unmarked], &g.BATON[c.marked[0]], &g.VALID, &g.ABANDONNE,
                                       &g.QUITTER, &g.COMMENCE, &g.BUT, &g.PLUS}) {
            SCOPED_TRACE(control->name());
            click(*control);
        }
        g.deliverKeyDown(tk::key::Return, 0);
        g.deliverKeyPress(13);
        EXPECT_EQ(g.sticksLeft(), left);
        EXPECT_EQ(marked(), c.marked);
        EXPECT_EQ(g.takenThisTurn(), 0);
        EXPECT_FALSE(h.ended);
        EXPECT_FALSE(g.JEU.reachable());
        EXPECT_FALSE(g.INFO.reachable());

        // The moment runs on the clock; then the marked sticks go and the player's turn begins.
        h.advance(g.MONTRE.Interval() - 1);
        EXPECT_EQ(marked(), c.marked);
        h.advance(1);
        EXPECT_TRUE(marked().empty());
        for (int k : c.marked) EXPECT_FALSE(g.BATON[k].Visible()) << k;
        EXPECT_EQ(g.sticksLeft(), left - static_cast<int>(c.marked.size()));
        EXPECT_FALSE(h.timerArmed(g.MONTRE));
        for (int k = 1; k <= 21; ++k) {
            if (!g.BATON[k].Visible()) continue;
            EXPECT_EQ(g.BATON[k].BackColor(), 0x004080) << k;
            EXPECT_TRUE(g.BATON[k].Enabled()) << k;
        }
        EXPECT_TRUE(g.ABANDONNE.reachable());
        EXPECT_TRUE(g.BUT.reachable());
        click(g.BATON[unmarked]);
        EXPECT_FALSE(g.BATON[unmarked].Visible());
        EXPECT_EQ(g.takenThisTurn(), 1);
        EXPECT_TRUE(h.dialogs.empty());
    }
}

// Whoever takes the last stick, the board is back at rest before the winner's message shows;
// the computer's last take shows first, like any other.
TEST_F(SticksTest, TheResetComesBeforeTheWinnersMessage) {
    struct Case {
        const char* what;
        bool computerWins;
        const char* prompt;
        const char* title;
    };
    const Case cases[] = {
        {"the computer takes the last three", true, "L'ordinateur est le vainqueur !!", "Perdu..."},
        {"the player takes the last two", false, "Vous êtes le vainqueur !!", "Victoire !!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshGame fresh;
        Form1& g = fresh.f;
        WatchingHost& h = fresh.host;
        fresh.start(0, 0, c.computerWins ? 3 : 2);
        int standingAtMessage = -1, markedAtMessage = -1;
        bool restAtMessage = false;
        h.atMessage = [&] {
            standingAtMessage = g.sticksLeft();
            markedAtMessage = 0;
            for (int k = 1; k <= 33; ++k) markedAtMessage += g.marked(g.BATON[k]) ? 1 : 0;
            restAtMessage = g.COMMENCE.reachable() && !g.ABANDONNE.reachable() && g.ENCORE.Visible();
        };
        h.answerMsgBox(tk::msg::Ok);
        if (c.computerWins) {
            h.scriptDraws({0.5, 0.5});
            fresh.rt.dispatch([&] { g.COUPORDI(); });
            EXPECT_TRUE(h.dialogs.empty()) << "the take shows first";
            EXPECT_EQ(g.sticksLeft(), 3);
            h.advance(g.MONTRE.Interval());
        } else {
            g.deliverClick(g.BATON[1]);
            g.deliverClick(g.BATON[2]);
            g.deliverClick(g.VALID);
        }
        ASSERT_EQ(h.dialogs.size(), 1u);
        EXPECT_EQ(h.lastDialog().prompt, c.prompt);
        EXPECT_EQ(h.lastDialog().title, c.title);
        EXPECT_EQ(standingAtMessage, 33);
        EXPECT_EQ(markedAtMessage, 0);
        EXPECT_TRUE(restAtMessage);
    }
}

// ---------------------------------------------------------------- a new game with a key

TEST_F(SticksTest, BetweenGamesReturnStartsOneAndTheBarSaysSo) {
    // At the start: the line in OK's place.
    EXPECT_TRUE(f.ENCORE.Visible());
    EXPECT_EQ(f.ENCORE.Caption(), "Appuyez sur Entrée pour une nouvelle partie");
    EXPECT_FALSE(f.VALID.Visible());
    pressReturn();
    EXPECT_EQ(f.sticksLeft(), 21);
    EXPECT_FALSE(f.COMMENCE.Enabled());
    EXPECT_TRUE(f.VALID.Visible());
    EXPECT_FALSE(f.ENCORE.Visible());
    EXPECT_EQ(host.drawCount, 0);

    // Given up, with the computer to open: Return starts the game as "Commencer" does.
    click(f.ABANDONNE);
    expectBoardAtRest();
    click(f.ORDI);
    click(f.NB[1]);
    host.scriptDraws({0.0});  // 13 = 3 x 4 + 1: the winning single stick
    pressReturn();
    EXPECT_EQ(markedAmong(1, 33), std::vector<int>{1});
    marksGo();
    EXPECT_EQ(f.sticksLeft(), 12);

    // Won by the player: the next Return after the message starts the next game.
    for (int k = 13; k >= 3; --k) f.BATON[k].setVisible(false);
    click(f.BATON[2]);
    host.answerMsgBox(tk::msg::Ok);
    click(f.VALID);
    expectBoardAtRest();
    host.scriptDraws({0.0});
    pressReturn();
    EXPECT_FALSE(f.COMMENCE.Enabled());
    EXPECT_EQ(markedAmong(1, 33), std::vector<int>{1});
}

// The line shows whole, on one line, in the bar's place.
TEST_F(SticksTest, TheNewGameLineFitsItsPlace) {
    const QFontMetrics metrics(tk::toQFont(f.ENCORE.font()));
    const QRect place = f.ENCORE.pixelRect();
    EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(f.ENCORE.Caption())), place.width());
    EXPECT_LE(metrics.height(), place.height());
    EXPECT_EQ(place, f.VALID.pixelRect());
}

}  // namespace
