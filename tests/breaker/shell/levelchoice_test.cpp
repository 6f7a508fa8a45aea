// SPDX-License-Identifier: GPL-3.0-or-later
// The level choice's offer to continue at the best level, and the player's sign-in.
#include <QDir>
#include <QFileInfo>
#include <functional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "breaker/common/contact.h"
#include "tests/breaker/gamefixture.h"
#include "tests/support/casename.h"

namespace gametest {
namespace {

constexpr tk::Colour kOuiBlue = 0xFF0000, kNonRed = 0x0000FF;

class LevelChoiceTest : public ShellTest {
protected:
    LevelChoiceTest() {
        game.form6.inp = "Anne";
        for (int n = 0; n <= 5; ++n) writeLevel(n, wallOf({{kFarBrick, kBlue}}));
    }
    void showChoice(const char* droits, const char* chunk) {
        if (droits) setBytes("droits", droits);
        if (chunk) setBytes("chunkAnne", chunk);
        rt.dispatch([&] { game.form3.Show(); });
    }
    breaker::Form3& choice = game.form3;
};

TEST_F(LevelChoiceTest, QuestionOffersTheBestLevelWithTheLivesLeft) {
    struct Case {
        const char* droits;
        const char* chunk;
        const char* line;
    };
    const Case cases[] = {{nullptr, " 5 \r\n", "Voulez vous continuer au niveau 5 avec 47 vies ?"},
                          {"5", "5", "Voulez vous continuer au niveau 5 avec 1 vie ?"},
                          // the game would begin with one life, not -3: the question says so
                          {" 2 ", " 6", "Voulez vous continuer au niveau 6 avec 1 vie ?"},
                          {"52", "52", "Voulez vous continuer au niveau 52 avec 1 vie ?"},
                          {"52", "51", "Voulez vous continuer au niveau 51 avec 2 vies ?"}};
    for (int n = 6; n <= 51; ++n) writeLevel(n, wallOf({{kFarBrick, kBlue}}));  // levels up to 52
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        rt.dispatch([&] { choice.Hide(); });
        showChoice(c.droits, c.chunk);
        ASSERT_TRUE(choice.Visible());
        EXPECT_EQ(choice.moumo, -1);
        std::string caption;
        for (int k = 0; k < 10; ++k) caption += "\r\n";
        caption += "Votre meilleure performance vous le permet :\r\n\r\n";
        caption += std::string(c.line) + "\r\n\r\n";
        caption += "<== OUI                        NON ==>\r\n\r\n";
        caption += "Cliquez sur la bande centrale pour quitter le jeu.";
        EXPECT_EQ(choice.Label1.Caption(), caption);
        EXPECT_EQ(choice.Label1.Left(), 3200);
        EXPECT_EQ(choice.Label1.Width(), 3200);
        EXPECT_EQ(choice.Label1.Height(), 6000);
        EXPECT_EQ(choice.Point(100, 3000), kOuiBlue);
        EXPECT_EQ(choice.Point(9500, 3000), kNonRed);
        EXPECT_EQ(choice.Point(4800, 3), tk::colours::White);
    }
}

TEST_F(LevelChoiceTest, NoQuestionWithoutABestLevelToOffer) {
    struct Case {
        const char* chunk;
        std::int16_t v;
        const char* niv;
    };
    const Case cases[] = {
        {nullptr, 0, "0"}, {"0", 0, "0"}, {"-2", 0, "-2"}, {"5", -1, "5"}, {"cinq", 0, "cinq"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.niv);
        QFile::remove(tmp.path() + "/chunkAnne");
        game.form6.v = c.v;
        rt.dispatch([&] { game.form2.Hide(); });
        showChoice(nullptr, c.chunk);
        EXPECT_FALSE(choice.Visible());
        EXPECT_TRUE(game.form2.Visible());
        EXPECT_FALSE(choice.openn);
        EXPECT_EQ(choice.niv, c.niv);
    }
}

// A best-level file that is there but cannot be read is not taken for none: the player is told,
// the game begins at level 1 and the file is left as it was.
TEST_F(LevelChoiceTest, UnreadableBestLevelIsToldAndLeftAlone) {
    const QString chunk = tmp.filePath("chunkAnne");
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    std::vector<Case> cases = {
        {"a pipe", [&] { ::mkfifo(QFile::encodeName(chunk).constData(), 0644); }},
        {"a directory", [&] { QDir().mkdir(chunk); }},
        {"too large", [&] { setBytes("chunkAnne", " 5 \r\n" + std::string(2 << 20, ' ')); }},
    };
    if (::geteuid() != 0) {  // root reads whatever the permissions say
        cases.push_back({"no read permission", [&] {
                             setBytes("chunkAnne", " 5 \r\n");
                             QFile(chunk).setPermissions(QFileDevice::WriteOwner);
                         }});
    }
    auto looks = [&] {
        const QFileInfo info(chunk);
        return (info.isDir()    ? "directory "
                : info.isFile() ? "file "
                                : "other ") +
               std::to_string(info.size());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const std::string before = looks();
        host.answerMsgBox(tk::msg::Ok);
        rt.dispatch([&] { game.form2.Hide(); });
        showChoice(nullptr, nullptr);
        ASSERT_FALSE(host.dialogs.empty());
        EXPECT_EQ(
            host.lastDialog().prompt,
            "Le fichier « " + chunk.toStdString() +
                " », qui garde votre meilleur niveau, ne peut pas être lu (droits insuffisants, ou ce n'est "
                "pas un fichier ordinaire). La partie commence au niveau 1 et ce fichier ne sera pas "
                "modifié.");
        EXPECT_EQ(host.lastDialog().style, tk::msg::Exclamation);
        EXPECT_TRUE(game.form2.Visible());
        EXPECT_FALSE(choice.openn);
        start();
        EXPECT_EQ(game.form1.Label1[0].Caption(), "Level 1");
        EXPECT_EQ(looks(), before);
        EXPECT_EQ(host.pendingAnswers(), 0u);
        QFile(chunk).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(chunk);
        QDir().rmdir(chunk);
    }
}

// A best level whose file cannot be played (gone, damaged) is not offered again and again: the
// question offers the highest level below it whose file can be played, says why, and OUI plays
// it; with none left the game begins at level 1. The levels 1 to 6 are files level0 to level5.
TEST_F(LevelChoiceTest, ABestLevelThatCannotBePlayedOffersTheHighestThatCan) {
    struct Case {
        const char* what;
        std::vector<int> removed, damaged;  // level files
        int offered;                        // 0: no question
        const char* why;
    };
    const Case cases[] = {
        {"its file gone", {4}, {}, 4, "est introuvable."},
        {"two files gone", {4, 3}, {}, 3, "est introuvable."},
        {"its file damaged", {}, {4}, 4, "est endommagé."},
        {"only the first level left", {1, 2, 3, 4}, {}, 1, "est introuvable."},
        {"no level left", {0, 1, 2, 3, 4}, {}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int n = 0; n <= 5; ++n) writeLevel(n, wallOf({{kFarBrick, kBlue}}));
        for (int n : c.removed) QFile::remove(tmp.filePath("level" + QString::number(n)));
        for (int n : c.damaged) setBytes("level" + std::to_string(n), "0\r\n");
        host.windowLog.clear();
        rt.dispatch([&] {
            for (tk::Form* form : rt.forms()) form->Hide();
        });
        showChoice(nullptr, " 5 \r\n");
        if (c.offered == 0) {
            EXPECT_FALSE(choice.Visible());
            EXPECT_TRUE(game.form2.Visible());
            continue;
        }
        ASSERT_TRUE(choice.Visible());
        const std::string caption = choice.Label1.Caption();
        const std::string offered = std::to_string(c.offered);
        const std::string told = "Le fichier de votre meilleur niveau (5), « " +
                                 tmp.filePath("level4").toStdString() + " », " + c.why;
        EXPECT_NE(caption.find(told + "\r\n\r\nVotre meilleure performance vous le permet :\r\n\r\n" +
                               "Voulez vous continuer au niveau " + offered + " avec " +
                               std::to_string(51 - c.offered + 1) + " vies ?"),
                  std::string::npos)
            << caption;
        choice.deliverKeyDown('O', 0);
        zoomOver();
        game.form2.deliverMouseDown(tk::mouse::Left, 0, 4800, 3000);
        ASSERT_TRUE(f.Visible());
        EXPECT_EQ(f.Label1[0].Caption(), "Level " + offered);
        EXPECT_TRUE(host.dialogs.empty()) << host.lastDialog().prompt;  // nothing more to tell
        EXPECT_EQ(bytes("chunkAnne"), " 5 \r\n");  // the best level stays on record
    }
}

TEST_F(LevelChoiceTest, OuiContinuesAtTheBestLevel) {
    showChoice(nullptr, "5");
    choice.deliverMouseMove(tk::mouse::Right, 0, 1000, 3000);  // another button chooses nothing
    choice.deliverMouseMove(tk::mouse::Left | tk::mouse::Right, 0, 1000, 3000);
    ASSERT_TRUE(choice.Visible());
    choice.deliverMouseMove(tk::mouse::Left, 0, 1000, 3000);
    EXPECT_FALSE(choice.Visible());
    EXPECT_TRUE(choice.openn);
    zoomOver();
    game.form2.deliverMouseDown(tk::mouse::Left, 0, 4800, 3000);
    ASSERT_TRUE(f.Visible());
    EXPECT_EQ(f.Label1[0].Caption(), "Level 5");
    EXPECT_EQ(f.Label1[1].Caption(), "47 Vies");
    EXPECT_EQ(bytes("chunkAnne"), " 5 \r\n");
}

TEST_F(LevelChoiceTest, NonGoesBackToTheTitleScreen) {
    showChoice(nullptr, "5");
    choice.deliverMouseMove(tk::mouse::Left, 0, 9000, 3000);
    EXPECT_FALSE(choice.Visible());
    EXPECT_TRUE(game.form6.Visible());
    EXPECT_FALSE(choice.openn);
}

TEST_F(LevelChoiceTest, DraggingFromTheCentreBandIntoTheBlueOneChoosesOui) {
    showChoice(nullptr, "5");
    choice.deliverMouseDown(tk::mouse::Left, 0, 4800, 3000);
    choice.deliverMouseMove(tk::mouse::Left, 0, 4000, 3000);
    EXPECT_TRUE(choice.Visible());
    choice.deliverMouseMove(tk::mouse::Left, 0, 3100, 3000);
    EXPECT_FALSE(choice.Visible());
    EXPECT_TRUE(choice.openn);
}

// The keyboard answers the question: O as the blue band, N as the red one; other keys (Return,
// Escape, the lower-case letters' key codes are the same) choose nothing.
TEST_F(LevelChoiceTest, KeysOAndNAnswerTheQuestion) {
    struct Case {
        int key;
        bool oui, non;
    };
    const Case cases[] = {{'O', true, false},
                          {'N', false, true},
                          {tk::key::Return, false, false},
                          {tk::key::Escape, false, false},
                          {'Y', false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        rt.dispatch([&] {
            game.form6.Hide();
            game.form2.Hide();
            choice.Hide();
        });
        showChoice(nullptr, "5");
        choice.deliverKeyDown(c.key, 0);
        EXPECT_EQ(choice.Visible(), !c.oui && !c.non);
        EXPECT_EQ(game.form2.Visible(), c.oui);
        EXPECT_EQ(choice.openn, c.oui);
        EXPECT_EQ(game.form6.Visible(), c.non);
        EXPECT_FALSE(host.ended);
    }
    // O then Return on the speed screen: the game goes on at the best level
    rt.dispatch([&] { game.form2.Hide(); });
    showChoice(nullptr, "5");
    choice.deliverKeyDown('O', 0);
    zoomOver();
    game.form2.deliverKeyDown(tk::key::Return, 0);
    ASSERT_TRUE(f.Visible());
    EXPECT_EQ(f.Label1[0].Caption(), "Level 5");
    EXPECT_EQ(f.Label1[1].Caption(), "47 Vies");
}

TEST_F(LevelChoiceTest, ClickOnTheCentreBandLeavesTheGame) {
    showChoice(nullptr, "5");
    choice.deliverMouseDown(tk::mouse::Left, 0, 4800, 3000);
    choice.deliverMouseUp(tk::mouse::Left, 0, 4800, 3000);
    EXPECT_TRUE(shown("Form7"));
    EXPECT_TRUE(host.ended);
}

TEST_F(LevelChoiceTest, PointerShowsWhatEachBandDoes) {
    showChoice(nullptr, "5");
    const std::pair<double, int> places[] = {{1000, 0}, {4800, 1}, {9000, 2}, {1, 0}};
    for (const auto& [x, k] : places) {
        choice.deliverMouseMove(0, 0, x, 3000);
        EXPECT_EQ(choice.MousePointer(), tk::pointer::Custom);
        EXPECT_EQ(choice.MouseIcon(), choice.iconn[k].picture()) << x;
        EXPECT_FALSE(choice.MouseIcon().isNull());
    }
}

// ---------------------------------------------------------------- the sign-in

struct SignIn {
    const char* what;
    std::vector<std::string> answers;
    std::vector<std::string> messages;
    const char* name;  // nullptr: the program ends
};

void PrintTo(const SignIn& c, std::ostream* os) {
    *os << c.what << ": answers";
    for (const std::string& answer : c.answers) *os << " \"" << answer << "\"";
    *os << ", name " << (c.name ? c.name : "none: the program ends");
}

class SignInTest : public ShellTest, public ::testing::WithParamInterface<SignIn> {};

TEST_P(SignInTest, NameRulesInOrder) {
    const SignIn& c = GetParam();
    rt.dispatch([&] { game.form6.Show(); });
    for (const std::string& answer : c.answers) host.answerInputBox(answer);
    for (std::size_t k = 0; k < c.messages.size(); ++k) host.answerMsgBox(tk::msg::Ok);
    game.form6.deliverMouseDown(tk::mouse::Right, 0, 100, 100);
    std::vector<std::string> messages;
    int inputs = 0;
    for (const tktest::Dialog& d : host.dialogs) {
        EXPECT_EQ(d.title, breaker::kContactTitle);
        if (d.kind == "msgbox") messages.push_back(d.prompt);
        else ++inputs;
    }
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(inputs, static_cast<int>(c.answers.size()));
    EXPECT_EQ(host.pendingAnswers(), 0u);
    if (c.name) {
        EXPECT_EQ(game.form6.inp, c.name);
        EXPECT_FALSE(game.form6.Visible());
        EXPECT_TRUE(shown("Form2"));  // a new player: straight on to the speed screen
    } else {
        EXPECT_TRUE(shown("Form7"));
        EXPECT_TRUE(host.ended);
    }
}

const std::string k30(30, 'a');
std::string accented(int n) {
    std::string s;
    for (int k = 0; k < n; ++k) s += "é";
    return s;
}
const std::string kAccented30 = accented(30);
const std::string kEmoji30 = [] {
    std::string s;
    for (int k = 0; k < 30; ++k) s += "\xF0\x9F\x98\x80";  // U+1F600
    return s;
}();
const std::string kControl = "Les caractères de contrôle (tabulation, saut de ligne...) sont interdits !";
INSTANTIATE_TEST_SUITE_P(
    Names, SignInTest,
    ::testing::Values(
        SignIn{"plain", {"Anne"}, {}, "Anne"}, SignIn{"thirty", {k30}, {}, k30.c_str()},
        SignIn{"thirty_one", {k30 + "b", "Bob"}, {"30 caractères au maximum !"}, "Bob"},
        SignIn{"leading_blank", {" Anne", "Anne"}, {"Interdit de commencer par un espace !"}, "Anne"},
        SignIn{"long_and_blank", {" " + k30, "Anne"}, {"30 caractères au maximum !"}, "Anne"},
        SignIn{"forbidden", {"*Anne", "An:ne", "Anne\"", "A/B", "x>y", "Anne"}, {}, "Anne"},
        SignIn{"blanks_inside", {"Anne Marie "}, {}, "Anne Marie "},
        SignIn{"accents", {"Hélène"}, {}, "Hélène"},
        // characters, not bytes: thirty accented letters are 60 bytes
        SignIn{"thirty_accented", {kAccented30}, {}, kAccented30.c_str()},
        SignIn{"thirty_one_accented", {accented(31), "Bob"}, {"30 caractères au maximum !"}, "Bob"},
        // characters as a player counts them: an emoji is two units of UTF-16 but one character
        SignIn{"thirty_emoji", {kEmoji30}, {}, kEmoji30.c_str()},
        SignIn{"thirty_one_emoji", {kEmoji30 + "b", "Bob"}, {"30 caractères au maximum !"}, "Bob"},
        // names no file system of ours has trouble with once behind the file's prefix
        SignIn{"device_name", {"CON"}, {}, "CON"}, SignIn{"dots", {".."}, {}, ".."},
        SignIn{"trailing_dot", {"Anne."}, {}, "Anne."},
        // control characters get a message of their own, after the silent refusals
        SignIn{"tab", {"An\tne", "Anne"}, {kControl}, "Anne"},
        SignIn{"line_end", {"Anne\r\n", "Anne"}, {kControl}, "Anne"},
        SignIn{"nul", {std::string("An\0ne", 5), "Anne"}, {kControl}, "Anne"},
        SignIn{"delete", {"Anne\x7f", "Anne"}, {kControl}, "Anne"},
        SignIn{"control_and_forbidden", {"A*\tB", "Anne"}, {}, "Anne"},
        // the input box answers an empty text to a cancel as to an empty name
        SignIn{"empty_or_cancel", {""}, {}, nullptr}),
    [](const ::testing::TestParamInfo<SignIn>& param) { return tktest::caseName(param.param.what); });

// Each character that cannot stand in a file name, at the start, in the middle and at the
// end of a name: the box simply comes back.
TEST_F(ShellTest, SignInRefusesEachForbiddenCharacterSilentlyWhereverItStands) {
    for (const char c : std::string("*\"?:|\\/><")) {
        for (const std::string& name :
             {c + std::string("Anne"), "An" + std::string(1, c) + "ne", "Anne" + std::string(1, c)}) {
            SCOPED_TRACE(name);
            host.dialogs.clear();
            rt.dispatch([&] {
                game.form2.Hide();
                game.form6.Show();
            });
            host.answerInputBox(name);
            host.answerInputBox("Bob");
            game.form6.deliverMouseDown(tk::mouse::Left, 0, 0, 0);
            EXPECT_EQ(host.dialogs.size(), 2u);  // two input boxes, no message
            EXPECT_EQ(game.form6.inp, "Bob");
        }
    }
}

TEST_F(ShellTest, SignInPromptAndFinishedPlayers) {
    setBytes("wonAnne", "");
    rt.dispatch([&] { game.form6.Show(); });
    host.answerInputBox("Anne");
    host.answerMsgBox(tk::msg::Ok);
    game.form6.deliverMouseDown(tk::mouse::Left, 0, 0, 0);
    ASSERT_EQ(host.dialogs.size(), 2u);
    EXPECT_EQ(host.dialogs[0].prompt,
              "Entrez votre nom utilisateur. Il vous permettra d'être identifié par Quarzelle. Ne l'oubliez "
              "pas !!!\r\n"
              "Il est interdit de commencer par un espace et le nom ne peut exéder 30 caractères.\r\n"
              "Les caractères * '' ? : \\ / | > < sont interdits");
    EXPECT_EQ(
        host.dialogs[1].prompt,
        "Vous avez déjà fini le jeu. En appuyant sur la touche U pendant le jeu, vous changerez de niveau.");
    EXPECT_EQ(game.form6.v, -1);
    // the next player of the run has not finished
    rt.dispatch([&] {
        game.form2.Hide();
        game.form6.Show();
    });
    host.answerInputBox("Bob");
    game.form6.deliverMouseDown(tk::mouse::Left, 0, 0, 0);
    EXPECT_EQ(game.form6.v, 0);
}

TEST_F(ShellTest, TitleBannerScrollsAlongTheBottomAndComesBack) {
    breaker::Form6& title = game.form6;
    rt.dispatch([&] { title.Show(); });
    EXPECT_FALSE(title.picture().isNull());  // the bonus legend
    ASSERT_TRUE(title.ban.Visible());
    EXPECT_EQ(title.ban.Left(), 9600);
    EXPECT_EQ(title.ban.Height(), 225);
    EXPECT_EQ(title.ban.Width(), 25890);
    EXPECT_EQ(title.ban.Top(), 6000 - 225);
    // 30 twips, two pixels, a display frame: it glides at about 120 pixels a second
    EXPECT_EQ(title.Tim.Interval(), 17);  // one tick a frame
    const double tick = host.displayFrameMs();
    host.advance(0);  // the first frame comes at once
    EXPECT_EQ(title.ban.Left(), 9600 - 30);
    host.advance(tick * 9);
    EXPECT_EQ(title.ban.Left(), 9600 - 300);
    // once past the left edge it enters again from the right
    title.ban.setLeft(-25890 + 60);
    host.advance(tick);
    EXPECT_EQ(title.ban.Left(), -25890 + 30);
    host.advance(tick);
    EXPECT_EQ(title.ban.Left(), 9600);
    host.advance(tick * 3);
    EXPECT_EQ(title.ban.Left(), 9600 - 90);
    // signing in stops it; coming back puts it at the right edge again
    host.answerInputBox("Anne");
    title.deliverMouseDown(tk::mouse::Left, 0, 0, 0);
    EXPECT_FALSE(host.timerArmed(title.Tim));
    rt.dispatch([&] {
        game.form2.Hide();
        title.Show();
    });
    EXPECT_EQ(title.ban.Left(), 9600);
    EXPECT_TRUE(host.timerArmed(title.Tim));
    // clicks on the banner reach the title screen
    host.answerInputBox("");
    title.deliverMouseDown(tk::mouse::Left, 0, 9000, 5900);
    EXPECT_TRUE(host.ended);
}

TEST_F(ShellTest, StartUpAnimatesUntilALeftClick) {
    breaker::Form8& startUp = game.form8;
    rt.dispatch([&] { startUp.Show(); });
    ASSERT_TRUE(startUp.Visible());
    EXPECT_EQ(startUp.Picture1.Width(), 9600);
    EXPECT_EQ(startUp.Picture1.Height(), 7200);
    std::vector<int> shown;
    for (int k = 0; k < 12; ++k) {
        startUp.deliverMouseMove(0, 0, 100 + k, 100);
        for (int frame = 0; frame < 10; ++frame) {
            if (startUp.Picture1.picture() == startUp.Picture2[frame].picture()) shown.push_back(frame);
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2}));
    EXPECT_NE(startUp.Picture2[0].picture().image(), startUp.Picture2[1].picture().image());
    startUp.deliverMouseDown(tk::mouse::Right, 0, 4800, 3000);
    EXPECT_TRUE(startUp.Visible());
    startUp.deliverMouseDown(tk::mouse::Left, 0, 4800, 3000);
    EXPECT_FALSE(startUp.Visible());
    EXPECT_TRUE(game.form6.Visible());
}

// Return (the keypad's Enter arrives as Return) and Space lead on from the start-up screen and
// the title screen as a left click does, once let go; every other key stays without effect.
TEST_F(ShellTest, ReturnAndSpaceLeadOnFromTheStartUpAndTitleScreens) {
    const int ignored[] = {
        'A', 'M', 'U', tk::key::Tab, tk::key::Left, tk::key::F1, tk::key::Control, tk::key::Numpad0 + 5};
    for (const int leading : {tk::key::Return, tk::key::Space}) {
        SCOPED_TRACE(leading);
        host.dialogs.clear();
        rt.dispatch([&] {
            game.form3.Hide();
            game.form2.Hide();
            game.form8.Show();
        });
        for (tk::Form* screen : {static_cast<tk::Form*>(&game.form8), static_cast<tk::Form*>(&game.form6)}) {
            for (const int other : ignored) {
                screen->deliverKeyDown(other, 0);
                screen->deliverKeyUp(other, 0);
            }
            EXPECT_TRUE(screen->Visible());
            EXPECT_TRUE(host.dialogs.empty());
            screen->deliverKeyDown(leading, 0);
            screen->deliverKeyDown(leading, 0);  // held: it repeats, and nothing moves yet
            EXPECT_TRUE(screen->Visible());
            if (screen == &game.form6) host.answerInputBox("Anne");
            screen->deliverKeyUp(leading, 0);
            EXPECT_FALSE(screen->Visible());
        }
        EXPECT_TRUE(game.form2.Visible());   // a new player: no question on the level choice
        ASSERT_EQ(host.dialogs.size(), 1u);  // the sign-in, which then takes the keyboard
        EXPECT_EQ(host.dialogs[0].kind, "inputbox");
        EXPECT_EQ(game.form6.inp, "Anne");
    }
}

// A key pressed on another screen (or in the sign-in's box) and let go over these two leads
// nowhere: only a key that the screen saw pressed does.
TEST_F(ShellTest, AKeyLetGoWithoutItsPressLeadsNowhere) {
    rt.dispatch([&] { game.form8.Show(); });
    game.form8.deliverKeyDown(tk::key::Space, 0);
    game.form8.deliverMouseDown(tk::mouse::Left, 0, 4800, 3000);  // the click leads on first
    ASSERT_TRUE(game.form6.Visible());
    game.form6.deliverKeyUp(tk::key::Space, 0);
    game.form6.deliverKeyUp(tk::key::Return, 0);
    EXPECT_TRUE(game.form6.Visible());
    EXPECT_TRUE(host.dialogs.empty());
    // one leading key pressed, the other let go
    game.form6.deliverKeyDown(tk::key::Return, 0);
    game.form6.deliverKeyUp(tk::key::Space, 0);
    EXPECT_TRUE(host.dialogs.empty());
    // the screen shown again forgets a press it saw before it was left
    rt.dispatch([&] {
        game.form6.Hide();
        game.form6.Show();
    });
    game.form6.deliverKeyUp(tk::key::Return, 0);
    EXPECT_TRUE(host.dialogs.empty());
}

// Without sound the start-up screen is passed at once, and without reading its pictures.
TEST(SilentStartUpTest, GoesStraightOnToTheTitleScreen) {
    QTemporaryDir tmp;
    tktest::HeadlessHost host;
    tk::Runtime rt{host, "Quarzelle V0.24 sans carte son", tk::DataDir(tmp.path())};
    breaker::Game game(rt, breaker::Edition::Silent);
    rt.dispatch([&] { game.form8.Show(); });
    EXPECT_FALSE(game.form8.Visible());
    EXPECT_TRUE(game.form6.Visible());
    EXPECT_EQ(rt.activeForm(), &game.form6);
    // it reads none of the star field's ten frames, which would only delay the title screen
    for (const tk::PictureBox& frame : game.form8.Picture2) {
        EXPECT_TRUE(frame.picture().isNull()) << frame.index();
    }
    EXPECT_TRUE(game.form8.Picture1.picture().isNull());
}

// The edition is the program's word, not a guess from its sound bank: the edition with sound
// opens on the star field even when no bank could be made for it.
TEST(StartUpTest, TheEditionWithSoundShowsTheStarFieldEvenWithoutABank) {
    QTemporaryDir tmp;
    tktest::HeadlessHost host;
    tk::Runtime rt{host, "Quarzelle V0.24", tk::DataDir(tmp.path())};
    breaker::Game game(rt, breaker::Edition::WithSound);
    rt.dispatch([&] { game.form8.Show(); });
    EXPECT_TRUE(game.form8.Visible());
    EXPECT_FALSE(game.form6.Visible());
    EXPECT_EQ(game.form6.bank, nullptr);
}

TEST_F(ShellTest, EscapeOnTheStartUpScreenEndsTheProgram) {
    rt.dispatch([&] { game.form8.Show(); });
    game.form8.deliverKeyDown(tk::key::Escape, 0);
    EXPECT_TRUE(shown("Form7"));
    EXPECT_TRUE(host.ended);
}

TEST_F(ShellTest, NewLevelsMarkerClearsFinishedPlayersAtStart) {
    struct Case {
        bool wonFiles;
        bool markerLeft;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.wonFiles);
        tktest::HeadlessHost otherHost;
        tk::Runtime other(otherHost, "Quarzelle V0.24", tk::DataDir(tmp.path()));
        breaker::Game fresh(other, breaker::Edition::Silent);
        setBytes("niv++", "");
        if (c.wonFiles) {
            setBytes("wonAnne", "");
            setBytes("wonBob", "");
        }
        setBytes("chunkAnne", " 3 \r\n");
        setBytes("WONDERS.txt", "a player's own file");  // names the game never makes
        setBytes("Wonderland", "");
        other.dispatch([&] { fresh.form6.Show(); });
        EXPECT_FALSE(exists("wonAnne"));
        EXPECT_FALSE(exists("wonBob"));
        EXPECT_EQ(exists("niv++"), c.markerLeft);
        EXPECT_TRUE(exists("chunkAnne"));
        EXPECT_EQ(bytes("WONDERS.txt"), "a player's own file");
        EXPECT_TRUE(exists("Wonderland"));
    }
}

}  // namespace
}  // namespace gametest
