// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's save, load and quit: the level file's bytes, droits and the won files, the
// questions, the refused level numbers and the writes that fail.
#include <gtest/gtest.h>

#include <QDir>

#include "breaker/levelfile/levelfile.h"
#include "editorfixture.h"
#include "tests/support/casename.h"
#include "tests/support/fulldisk.h"

namespace edtest {
namespace {

// Tests read the droits file back in the form the game writes it: a blank, the number, a blank and
// CRLF, so " 51 \r\n" means 51 lives.
const std::string kDroits = "droits";

// Each test starts from an editor that has already started. save() and levelsBefore() set the
// scene that most of the cases below build on.
class Saving : public Editor {
protected:
    void SetUp() override {
        // The base SetUp runs first, so start() finds the host, runtime and temporary folder
        // ready.
        Editor::SetUp();
        start();
    }
    // A wall worth saving: cell 1 red, cell 2 unbreakable, cell 40 green.
    void drawSomething() {
        // The red in cell 1 also serves as a marker: later checks of fill(1) == kRed show that a
        // refused save or load left the wall as drawn.
        form->h[1].setFillColor(kRed);
        form->h[2].setFillColor(kUnbreakable);
        form->h[40].setFillColor(0x00FF00);
    }
    // The click runs through every dialog it raises, so each answer must be queued with
    // host.answerMsgBox before save() is called, in the order the dialogs come. Tests check
    // host.pendingAnswers() to prove that no queued answer went unused.
    void save(const std::string& number) {
        form->Text1.setText(number);
        click(form->Command2);
    }
    // This is the message of a save that worked. messages() counts it to prove that a failed write
    // never shows it.
    std::string saved(const std::string& number) const { return "niveau " + number + " sauvegardé."; }
    // Levels 0 to n - 1 on the disk, those already there left as they are: n is then the next
    // level, saved without a word about a gap.
    void levelsBefore(int n) {
        // Only missing files are made. A level the test wrote first keeps its bytes: with level2
        // set to old, levelsBefore(9) makes levels 0, 1 and 3 to 8 and leaves level2 whole.
        for (int i = 0; i < n; ++i) {
            if (!exists("level" + std::to_string(i)))
                setBytes("level" + std::to_string(i), level([](int) { return 0; }));
        }
    }
    static int lines(const std::string& bytes) {
        int n = 0;
        // Only CRLF pairs are counted. The search resumes two bytes on, so "\r\n\r\n" counts 2, a
        // lone LF counts nothing and an empty or missing file gives 0.
        for (std::size_t p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 2)) ++n;
        return n;
    }
};

TEST_F(Saving, NewLevelCountsDroitsUpAndDeletesTheWonFiles) {
    setBytes(kDroits, " 51 \r\n");
    setBytes("wonAnne", "");
    setBytes("wonBob", "");
    setBytes("chunkAnne", " 3 \r\n");
    levelsBefore(5);
    drawSomething();
    // -1 is no colour the borders take, so if watch never ran, the kSaving check below fails.
    tk::Colour bordersWhileSaved = -1;
    // This records the border colour whenever the host calls watch during the save. Expecting
    // kSaving shows that the borders carry the saving colour while the save runs and turn white
    // afterwards.
    host.watch = [&] { bordersWhileSaved = form->h[0].BorderColor(); };
    host.answerMsgBox(tk::msg::Ok);
    save("5");
    EXPECT_EQ(host.lastDialog().prompt, saved("5"));
    EXPECT_EQ(host.lastDialog().style, tk::msg::Information);
    EXPECT_EQ(host.lastDialog().title, kContact);
    EXPECT_EQ(bordersWhileSaved, kSaving);
    for (const tk::Shape& cell : form->h) ASSERT_EQ(cell.BorderColor(), kWhite);

    // 51 becomes 52, written back with the same blanks and CRLF.
    EXPECT_EQ(bytes(kDroits), " 52 \r\n");
    EXPECT_FALSE(exists("wonAnne"));
    EXPECT_FALSE(exists("wonBob"));
    // The chunk file is no won file, so a new level leaves it alone.
    EXPECT_EQ(bytes("chunkAnne"), " 3 \r\n");
    const std::string level = bytes("level5");
    EXPECT_EQ(lines(level), 913);
    // These are the exact first nine lines, which are cells 0 to 2 with cells 1 and 2 drawn.
    const std::string first = "0\r\n100\r\n0\r\n0\r\n595\r\n255\r\n0\r\n1090\r\n8438015\r\n";
    EXPECT_EQ(level.substr(0, first.size()), first);
    // The last line is the count of unbreakable bricks. Here only cell 2 is unbreakable, so it
    // reads 1.
    EXPECT_EQ(level.substr(level.size() - 3), "1\r\n");  // one unbreakable brick
    // the same bytes as the game's own writer gives that wall
    levelfile::Wall wall = levelfile::emptyWall();
    wall[1].colour = kRed;
    wall[2].colour = kUnbreakable;
    wall[40].colour = 0x00FF00;
    // The game's writer is given the same files object and the name "expected", and it writes
    // "levelexpected". The editor must match it byte for byte.
    levelfile::write(rt->files(), "expected", wall);
    EXPECT_EQ(level, bytes("levelexpected"));
    // A save never ends the editor.
    EXPECT_FALSE(rt->ended());
}

TEST_F(Saving, NewLevelWithNoUsableDroitsWritesFiftyTwo) {
    const struct {
        const char* what;
        const char* droits;  // nullptr: no file
        const char* after;
    } cases[] = {
        {"missing", nullptr, " 52 \r\n"},
        {"not a number", "beaucoup\r\n", " 52 \r\n"},
        {"empty", "", " 52 \r\n"},
        {"no blanks, no line end", "52", " 53 \r\n"},
        {"blanks and lone LF, more lines", "  7  \nautre\n", " 8 \r\n"},
    };
    // Levels 0 to 9 are made first, so 10 is the next free number. Each case writes level n and
    // then ++n, so every case saves a new level with no gap and no question.
    int n = 10;
    levelsBefore(n);
    for (const auto& c : cases) {
        // A null droits removes the file, so the case tests a missing file rather than an empty
        // one.
        if (c.droits) setBytes(kDroits, c.droits);
        else QFile::remove(path(kDroits));
        drawSomething();
        host.answerMsgBox(tk::msg::Ok);
        save(std::to_string(n));
        EXPECT_EQ(host.lastDialog().prompt, saved(std::to_string(n))) << c.what;
        // Unusable contents count as 51 and are written back as 52. A readable number gains one:
        // "52" gives 53, and "  7  \nautre\n" is read as 7 and gives 8.
        EXPECT_EQ(bytes(kDroits), c.after) << c.what;
        ++n;
    }
}

TEST_F(Saving, ExistingLevelAsksFirstAndTouchesNeitherDroitsNorWonFiles) {
    // Cell 0 is coloured, so this old level differs from anything drawSomething would save, and
    // EXPECT_NE below can tell the two apart.
    const std::string old = level([](int i) { return i == 0 ? 0xABCDEF : 0; });
    setBytes("level3", old);
    levelsBefore(3);
    setBytes(kDroits, " 60 \r\n");
    setBytes("wonAnne", "");
    drawSomething();
    const std::string question = "le niveau 3 existe déjà, continuer ?";

    // No stops the save at the question: it is the only dialog, and nothing on disk changes.
    host.answerMsgBox(tk::msg::No);
    save("3");
    EXPECT_EQ(host.lastDialog().prompt, question);
    EXPECT_EQ(host.lastDialog().style, tk::msg::YesNo);
    EXPECT_EQ(host.lastDialog().title, kContact);
    EXPECT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(bytes("level3"), old);
    for (const tk::Shape& cell : form->h) ASSERT_EQ(cell.BorderColor(), kWhite);

    // Yes answers "existe déjà" and Ok answers the saved message, in that order.
    host.answerMsgBox(tk::msg::Yes);
    host.answerMsgBox(tk::msg::Ok);
    save("3");
    EXPECT_EQ(host.lastDialog().prompt, saved("3"));
    EXPECT_NE(bytes("level3"), old);
    EXPECT_EQ(lines(bytes("level3")), 913);
    // Writing over an existing level adds no life and keeps the won files.
    EXPECT_EQ(bytes(kDroits), " 60 \r\n");
    EXPECT_TRUE(exists("wonAnne"));
}

TEST_F(Saving, SaveLeavesBordersWhiteAfterOverview) {
    drawSomething();
    // Command4 turns the borders black, as the Loading test notes. The save must still leave them
    // white.
    click(form->Command4);
    host.answerMsgBox(tk::msg::Ok);
    save("0");
    for (const tk::Shape& cell : form->h) ASSERT_EQ(cell.BorderColor(), kWhite);
}

TEST_F(Saving, EmptyNumberOrEmptyWallIsRefused) {
    setBytes(kDroits, " 51 \r\n");
    host.answerMsgBox(tk::msg::Ok);
    drawSomething();
    // The empty number is refused with its own message, not the refused-number one.
    save("");
    EXPECT_EQ(host.lastDialog().prompt, "Enregistrement impossible, aucun numéro de niveau n'a été entré.");
    EXPECT_EQ(host.lastDialog().style, tk::msg::Information);
    EXPECT_EQ(host.lastDialog().title, kContact);
    // No file named "level" with an empty number appears.
    EXPECT_FALSE(exists("level"));

    // Yes answers the question that Init (Command5) asks before clearing the wall. Ok is then left
    // for the refusal of an empty wall.
    host.answerMsgBox(tk::msg::Yes);
    click(form->Command5);  // Init, after the question
    host.answerMsgBox(tk::msg::Ok);
    save("4");
    EXPECT_EQ(host.lastDialog().prompt, "Enregistrement impossible, toutes les cases sont vides.");
    EXPECT_EQ(host.lastDialog().style, tk::msg::Information);
    EXPECT_FALSE(exists("level4"));
    // Both refusals leave droits at 51.
    EXPECT_EQ(bytes(kDroits), " 51 \r\n");
}

// ---------------------------------------------------------------- level numbers that cannot name a file

struct Unsafe {
    // caseName turns what into the test's name.
    const char* what;
    // This is the text typed as the level number.
    std::string text;
};

// Each parameter gets a fresh Saving fixture, with an editor started anew on an empty temporary
// folder.
class UnsafeNumber : public Saving, public ::testing::WithParamInterface<Unsafe> {};

// The game plays only plain decimal numbers from 0 to 32766. The tests use this one message for
// every number outside that set.
const std::string kRefusedNumber =
    "Numéro de niveau refusé : le jeu ne joue que les niveaux numérotés de 0 à 32766, écrits en chiffres "
    "sans zéro devant (7 et non 007).";

TEST_P(UnsafeNumber, IsRefusedForSavingAndLoadingWithAMessage) {
    // The value is copied out of GetParam() before any click, so the message built below holds the
    // exact text.
    const std::string text = GetParam().text;
    setBytes(kDroits, " 51 \r\n");
    drawSomething();
    const std::string message = "Le numéro de niveau « " + text +
                                " » ne peut pas servir de nom de fichier : il ne doit contenir ni « / », ni "
                                "« \\ », ni « : », ni « .. », ni caractère de contrôle.";
    host.answerMsgBox(tk::msg::Ok);
    // The same text is refused by both buttons with different messages. The save sees a bad
    // number; the load sees a bad file name.
    save(text);  // not a number either: refused as one
    EXPECT_EQ(host.lastDialog().prompt, kRefusedNumber);
    EXPECT_EQ(host.lastDialog().style, tk::msg::Exclamation);
    EXPECT_EQ(host.lastDialog().title, kContact);
    host.answerMsgBox(tk::msg::Ok);
    // The wall is not empty, yet no question about losing it comes first. The file-name check runs
    // before that question, so only two dialogs exist in all.
    click(form->Command3);  // no question first: nothing would be lost
    EXPECT_EQ(host.lastDialog().prompt, message);
    EXPECT_EQ(host.dialogs.size(), 2u);
    EXPECT_FALSE(rt->ended());
    // Neither refusal touched the wall.
    EXPECT_EQ(fill(1), kRed);
    EXPECT_EQ(bytes(kDroits), " 51 \r\n");
    // The only entry in the folder is droits, so no file or folder was made by any of the refused
    // names.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    for (const tk::Shape& cell : form->h) ASSERT_EQ(cell.BorderColor(), kWhite);
}

// Each character the message lists is tried alone and inside a number. "../../x" would climb out
// of the level folder.
INSTANTIATE_TEST_SUITE_P(Numbers, UnsafeNumber,
                         ::testing::Values(Unsafe{"slash", "../../x"}, Unsafe{"slash inside", "1/2"},
                                           Unsafe{"backslash", "1\\2"}, Unsafe{"colon", "c:"},
                                           Unsafe{"two dots", ".."}, Unsafe{"two dots inside", "1..2"},
                                           Unsafe{"tab", "1\t"}, Unsafe{"line feed", "1\n2"},
                                           Unsafe{"delete", "1\x7f"}),
                         [](const auto& test) { return tktest::caseName(test.param.what); });

// ---------------------------------------------------------------- numbers the game never plays

class RefusedNumber : public Saving, public ::testing::WithParamInterface<Unsafe> {};

// Refused before any file is touched: no level file, droits and the won files as they were.
TEST_P(RefusedNumber, TouchesNoFile) {
    // Droits and a won file exist, so the test can show that a refused number reaches neither.
    setBytes(kDroits, " 51 \r\n");
    setBytes("wonAnne", "");
    drawSomething();
    host.answerMsgBox(tk::msg::Ok);
    save(GetParam().text);
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.lastDialog().prompt, kRefusedNumber);
    EXPECT_EQ(host.lastDialog().style, tk::msg::Exclamation);
    EXPECT_EQ(host.lastDialog().title, kContact);
    EXPECT_EQ(bytes(kDroits), " 51 \r\n");
    EXPECT_TRUE(exists("wonAnne"));
    // There are two entries: droits and wonAnne. No level file was made.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
    EXPECT_EQ(fill(1), kRed);
    for (const tk::Shape& cell : form->h) ASSERT_EQ(cell.BorderColor(), kWhite);
}

// The cases cover signs, leading zeros, blanks, a non-ASCII digit and one past 32766. They also
// cover a number too large for any integer, so overflow is refused and never wrapped.
INSTANTIATE_TEST_SUITE_P(Numbers, RefusedNumber,
                         ::testing::Values(Unsafe{"leading zeros", "007"}, Unsafe{"leading zero", "05"},
                                           Unsafe{"minus", "-1"}, Unsafe{"plus", "+5"},
                                           Unsafe{"exponent", "1e3"}, Unsafe{"decimal point", "1.0"},
                                           Unsafe{"leading blank", " 5"}, Unsafe{"trailing blank", "5 "},
                                           Unsafe{"letters", "abc"}, Unsafe{"full width digit", "５"},
                                           Unsafe{"past the last level", "32767"},
                                           Unsafe{"far past it", "99999999999999999999"},
                                           Unsafe{"two hundred and fifty digits", std::string(250, '1')}),
                         [](const auto& test) { return tktest::caseName(test.param.what); });

TEST_F(Saving, FirstAndLastNumbersTheGamePlaysAreSaved) {
    // "0" is the first free number, so no question comes. After it, 10 and 32766 each leave a gap,
    // so a Yes is queued for the gap question before the Ok.
    for (const std::string number : {"0", "10", "32766"}) {
        drawSomething();
        if (number != "0") host.answerMsgBox(tk::msg::Yes);  // saved after a gap all the same
        host.answerMsgBox(tk::msg::Ok);
        save(number);
        EXPECT_EQ(host.lastDialog().prompt, saved(number));
        // Even the last playable number, 32766, writes a full file of 913 lines.
        EXPECT_EQ(lines(bytes("level" + number)), 913) << number;
    }
}

// ---------------------------------------------------------------- droits stays a number the game reads

// droits is read as the game reads it, so the new value is one more than the lives the game
// gave, and never more than the game can read.
TEST_F(Saving, DroitsNeverPassesWhatTheGameReads) {
    // The new value is the value read plus one, capped at 32767. 40000 is out of the game's range
    // and is read as 51, giving 52. 52.5 is read as 52, giving 53.
    const struct {
        const char* what;
        const char* before;
        const char* after;
    } cases[] = {
        {"one below the most", " 32766 \r\n", " 32767 \r\n"},
        {"the most: it stays", " 32767 \r\n", " 32767 \r\n"},
        {"more than the game reads, which gives 51", " 40000 \r\n", " 52 \r\n"},
        {"a fraction, rounded as the game rounds it", "52.5\r\n", " 53 \r\n"},
    };
    // Levels 0 to 19 exist, so each case saves level n as new. Only a new level counts droits up.
    int n = 20;
    levelsBefore(n);
    for (const auto& c : cases) {
        setBytes(kDroits, c.before);
        setBytes("wonAnne", "");
        drawSomething();
        host.answerMsgBox(tk::msg::Ok);
        save(std::to_string(n));
        EXPECT_EQ(host.lastDialog().prompt, saved(std::to_string(n))) << c.what;
        EXPECT_EQ(bytes(kDroits), c.after) << c.what;
        // The won files go even when droits is already at 32767 and stays there.
        EXPECT_FALSE(exists("wonAnne")) << c.what;
        // One save shows one dialog, the saved message. No question was asked.
        EXPECT_EQ(host.pendingAnswers(), 0u) << c.what;
        ++n;
    }
}

// ---------------------------------------------------------------- a wall that can hardly be cleared

TEST_F(Saving, WallWithNoBreakableBrickAsksFirst) {
    setBytes(kDroits, " 51 \r\n");
    setBytes("wonAnne", "");
    // Only unbreakable bricks are drawn, so the wall is not empty yet has nothing to break.
    form->h[3].setFillColor(kUnbreakable);
    form->h[4].setFillColor(kUnbreakable);
    const std::string question =
        "Ce niveau n'a aucune brique cassable : il ne pourra sans doute pas être terminé, car ses briques "
        "incassables ne deviennent cassables que si la balle reste longtemps sans toucher la raquette. "
        "L'enregistrer quand même ?";
    // No is the only answer queued. The save stops at the question, with no file, droits unchanged
    // and the won file kept.
    host.answerMsgBox(tk::msg::No);
    save("0");
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.lastDialog().prompt, question);
    EXPECT_EQ(host.lastDialog().style, tk::msg::YesNo);
    EXPECT_EQ(host.lastDialog().title, kContact);
    EXPECT_FALSE(exists("level0"));
    EXPECT_EQ(bytes(kDroits), " 51 \r\n");
    EXPECT_TRUE(exists("wonAnne"));

    host.answerMsgBox(tk::msg::Yes);
    host.answerMsgBox(tk::msg::Ok);
    save("0");
    EXPECT_EQ(host.lastDialog().prompt, saved("0"));
    // The count line is 2, one for each of cells 3 and 4.
    EXPECT_EQ(bytes("level0").substr(bytes("level0").size() - 3), "2\r\n");
    // After Yes it is saved as a new level, so droits counts up.
    EXPECT_EQ(bytes(kDroits), " 52 \r\n");
}

// ---------------------------------------------------------------- a level after a gap

// Levels 0 to 2 on the disk: 3 is the next one; a number after it is never played until the
// levels between exist, so the save asks first. Non writes nothing; Oui saves as a new level.
TEST_F(Saving, NumberLeavingAGapAfterTheLastLevelAsksFirst) {
    const struct {
        std::string number;
        std::string question;  // empty: none
    } cases[] = {
        {"3", ""},
        {"1", ""},  // an existing level: only "existe déjà"
        {"4",
         "Le jeu ne jouera pas le niveau 4 tant que le niveau 3 n'existera pas : une partie s'arrête au "
         "premier "
         "niveau qui manque. Le premier numéro libre est 3. L'enregistrer quand même sous le numéro 4 ?"},
        {"40",
         "Le jeu ne jouera pas le niveau 40 tant que les niveaux 3 à 39 n'existeront pas : une partie "
         "s'arrête "
         "au premier niveau qui manque. Le premier numéro libre est 3. L'enregistrer quand même sous le "
         "numéro "
         "40 ?"},
    };
    for (const auto& c : cases) {
        // Each case is tried with both answers. Cases that ask nothing leave the loop after the
        // first try.
        for (const tk::msg::Answer answer : {tk::msg::No, tk::msg::Yes}) {
            SCOPED_TRACE(c.number + (answer == tk::msg::Yes ? ", Oui" : ", Non"));
            // The disk is reset each time round, because a Yes before it wrote level 4 or 40 and
            // changed droits.
            for (const char* name : {"level0", "level1", "level2"})
                setBytes(name, level([](int) { return 0; }));
            for (const char* name : {"level3", "level4", "level40"}) QFile::remove(path(name));
            setBytes(kDroits, " 51 \r\n");
            setBytes("wonAnne", "");
            drawSomething();
            // Clearing the dialogs makes dialogs[0] this save's first dialog.
            host.dialogs.clear();
            // Answers are queued in the order asked: the gap question, "existe déjà" for level 1,
            // then Ok for the saved message when a write happens.
            const bool asked = !c.question.empty(), existing = c.number == "1";
            if (asked) host.answerMsgBox(answer);
            if (existing) host.answerMsgBox(tk::msg::Yes);
            const bool written = !asked || answer == tk::msg::Yes;
            if (written) host.answerMsgBox(tk::msg::Ok);
            save(c.number);
            EXPECT_EQ(host.pendingAnswers(), 0u);
            if (asked) {
                ASSERT_FALSE(host.dialogs.empty());
                EXPECT_EQ(host.dialogs[0].prompt, c.question);
                EXPECT_EQ(host.dialogs[0].style, tk::msg::YesNo);
                EXPECT_EQ(host.dialogs[0].title, kContact);
            }
            // When nothing is written, the file was removed above, so the count is 0. Level 1 is
            // rewritten over an existing file of 913 lines.
            EXPECT_EQ(lines(bytes("level" + c.number)), written ? 913 : 0);
            // Only a new level that was written counts droits up. Level 1 already existed, so it
            // stays at 51.
            EXPECT_EQ(bytes(kDroits), written && !existing ? " 52 \r\n" : " 51 \r\n");
            // Won files go exactly when droits counts up.
            EXPECT_EQ(exists("wonAnne"), !written || existing);
            if (!asked) break;  // no question: one answer to try
        }
    }
}

// ---------------------------------------------------------------- writes that fail

// A directory stands where the level file would go: it holds the number, so the save asks
// first; after Oui the write fails. (A new level whose write fails: the full disks below.)
TEST_F(Saving, FailedWriteSaysSoAndCountsNothing) {
    setBytes(kDroits, " 51 \r\n");
    setBytes("wonAnne", "");
    // The folder is made before levelsBefore, so exists() sees level 8 as taken. Levels 0 to 7
    // make 8 the next number, not a gap.
    ASSERT_TRUE(QDir(tmp.path()).mkdir("level8"));
    levelsBefore(8);
    drawSomething();
    host.answerMsgBox(tk::msg::Yes);
    host.answerMsgBox(tk::msg::Ok);
    save("8");
    // There are two dialogs: the question and the failure. The saved message never comes.
    ASSERT_EQ(host.dialogs.size(), 2u);
    EXPECT_EQ(host.dialogs[0].prompt, "le niveau 8 existe déjà, continuer ?");
    // rfind with position 0 tests that the prompt begins with this text. The reason after the
    // colon comes from the system.
    EXPECT_EQ(host.lastDialog().prompt.rfind("Le niveau 8 n'a pas pu être enregistré : ", 0), 0u)
        << host.lastDialog().prompt;
    // A failed write shows a Critical box, not the Information one a save that worked shows.
    EXPECT_EQ(host.lastDialog().style, tk::msg::Critical);
    EXPECT_EQ(messages(saved("8")), 0);
    EXPECT_EQ(bytes(kDroits), " 51 \r\n");
    EXPECT_TRUE(exists("wonAnne"));
    EXPECT_FALSE(rt->ended());
    for (const tk::Shape& cell : form->h) ASSERT_EQ(cell.BorderColor(), kWhite);
}

// A full disk, over a new level and over an existing one: the old file stays whole, droits
// and the won files stay as they were, and no "sauvegardé" follows.
class FullDiskSave : public Saving, public ::testing::WithParamInterface<tktest::DiskFull> {};

TEST_P(FullDiskSave, KeepsEveryFileAsItWas) {
    // This fills the disk holding the temporary folder by the method the parameter names. Setups
    // this system lacks are skipped.
    tktest::FullDisk disk(GetParam(), tmp.path());
    if (!disk.ready()) GTEST_SKIP() << "no " << tktest::nameOf(GetParam()) << " here";
    // Cell 3's colour marks the old file, so any partial write over it shows up in bytes().
    const std::string old = level([](int i) { return i == 3 ? 0x123456 : 0; });
    setBytes("level2", old);
    levelsBefore(9);
    setBytes(kDroits, " 51 \r\n");
    setBytes("wonAnne", "");
    drawSomething();
    // The disk fills only after the setup files are written, so that setup succeeds.
    disk.fill();
    host.answerMsgBox(tk::msg::Ok);
    // Level 9 is new, so no question comes: the queued Ok meets its failure message.
    save("9");  // new
    // Level 2 exists, so Yes answers "existe déjà" and Ok meets the failure message.
    host.answerMsgBox(tk::msg::Yes);
    host.answerMsgBox(tk::msg::Ok);
    save("2");  // existing, after Yes
    // Space is freed before the files are read back, so bytes() and exists() see what the failed
    // writes left.
    disk.lift();
    EXPECT_EQ(host.dialogs[0].prompt.rfind("Le niveau 9 n'a pas pu être enregistré : ", 0), 0u)
        << host.dialogs[0].prompt;
    EXPECT_EQ(host.lastDialog().prompt.rfind("Le niveau 2 n'a pas pu être enregistré : ", 0), 0u)
        << host.lastDialog().prompt;
    EXPECT_EQ(messages(saved("9")) + messages(saved("2")), 0);
    EXPECT_FALSE(exists("level9"));
    // The old level 2 is still whole: the failed write left no cut-off file behind.
    EXPECT_EQ(bytes("level2"), old);
    EXPECT_EQ(bytes(kDroits), " 51 \r\n");
    EXPECT_TRUE(exists("wonAnne"));
    EXPECT_FALSE(rt->ended());
}

// There is one test per full-disk method that fullDiskMethods() offers.
INSTANTIATE_TEST_SUITE_P(Disks, FullDiskSave, ::testing::ValuesIn(tktest::fullDiskMethods()),
                         [](const auto& test) { return tktest::caseName(tktest::nameOf(test.param)); });

// ---------------------------------------------------------------- Charger

class Loading : public Saving {
protected:
    // Command3 is the load button. Like save(), it needs its answers queued before it is called.
    void load(const std::string& number) {
        form->Text1.setText(number);
        click(form->Command3);
    }
    // This also begins the damaged-file message, which adds a CRLF and the reason.
    std::string missing(const std::string& number) const { return "Le niveau " + number + " n'existe pas."; }
};

TEST_F(Loading, SavedLevelComesBackAfterInit) {
    drawSomething();
    host.answerMsgBox(tk::msg::Ok);
    save("0");
    // Yes answers Init's question, so the wall is cleared before the load.
    host.answerMsgBox(tk::msg::Yes);
    click(form->Command5);
    ASSERT_TRUE(form->wallEmpty());
    // Black borders show that the load itself sets them back to white.
    click(form->Command4);  // borders black: the load makes them white
    load("0");
    EXPECT_EQ(fill(1), kRed);
    EXPECT_EQ(fill(2), kUnbreakable);
    EXPECT_EQ(fill(40), 0x00FF00);
    // Cell 0 was never drawn and comes back empty.
    EXPECT_EQ(fill(0), 0);
    for (const tk::Shape& cell : form->h) {
        ASSERT_EQ(cell.BorderColor(), kWhite);
        ASSERT_TRUE(cell.Visible());
    }
}

TEST_F(Loading, OverANonEmptyWallAsksFirst) {
    // Only cell 5 is coloured, so a load that worked shows cell 1 empty and cell 5 set.
    setBytes("level6", level([](int i) { return i == 5 ? 0x010203 : 0; }));
    const std::string question =
        "êtes-vous certain de vouloir effectuer cette opération ? Si vous charger un niveau, vos travaux "
        "seront effacés.";
    drawSomething();
    // With No, the question stops the load and the drawn wall stays.
    host.answerMsgBox(tk::msg::No);
    load("6");
    EXPECT_EQ(host.lastDialog().prompt, question);
    EXPECT_EQ(host.lastDialog().style, tk::msg::YesNo);
    EXPECT_EQ(host.lastDialog().title, kContact);
    EXPECT_EQ(fill(1), kRed);
    host.answerMsgBox(tk::msg::Yes);
    load("6");
    EXPECT_EQ(fill(1), 0);
    EXPECT_EQ(fill(5), 0x010203);
    // A load that works shows no message, so the only two dialogs are the two questions.
    EXPECT_EQ(host.dialogs.size(), 2u);
}

TEST_F(Loading, MissingLevelIsTold) {
    host.answerMsgBox(tk::msg::Ok);
    load("9");
    EXPECT_EQ(host.lastDialog().prompt, missing("9"));
    EXPECT_EQ(host.lastDialog().style, tk::msg::Information);
    EXPECT_EQ(host.lastDialog().title, kContact);
    host.answerMsgBox(tk::msg::Ok);
    // An empty number is not refused as a name. It is looked up and reported missing, with two
    // spaces in the sentence.
    load("");
    EXPECT_EQ(host.lastDialog().prompt, "Le niveau  n'existe pas.");
    const std::string tooLong(300, '1');  // a name no file can have is missing, not unreadable
    host.answerMsgBox(tk::msg::Ok);
    load(tooLong);
    EXPECT_EQ(host.lastDialog().prompt, missing(tooLong));
    // The cells stay visible: no file was opened and nothing was half read.
    for (const tk::Shape& cell : form->h) ASSERT_TRUE(cell.Visible());  // nothing was opened
    EXPECT_FALSE(rt->ended());
}

// A file damaged after 100 lines: cells 0 to 32 hold what they read, every cell is hidden,
// and the next load that works shows them again.
TEST_F(Loading, LoadFailingHalfWayThenOneThatWorks) {
    // Cells 0 to 32 are green; the rest are empty.
    const std::string good = level([](int i) { return i < 33 ? 0x00AA00 : 0; });
    std::size_t cut = 0;
    for (int n = 0; n < 100; ++n) cut = good.find("\r\n", cut) + 2;
    setBytes("level1", good.substr(0, cut) + "pas un nombre\r\n" + good.substr(cut));
    setBytes("level2", level([](int i) { return i == 100 ? 0x0000AA : 0; }));
    host.answerMsgBox(tk::msg::Ok);
    load("1");
    EXPECT_EQ(host.lastDialog().prompt,
              missing("1") +
                  "\r\nSon fichier est endommagé, ligne 101 : un nombre entier était attendu (la "
                  "gauche de la case 33), mais « pas un nombre » a été lu.");
    // Cells read before the fault keep the colours they read.
    for (int i = 0; i < 33; ++i) EXPECT_EQ(fill(i), 0x00AA00) << i;
    // After a failed load, every cell is hidden, not just the unread ones.
    for (const tk::Shape& cell : form->h) ASSERT_FALSE(cell.Visible());
    EXPECT_FALSE(rt->ended());

    // Cells 0 to 32 still hold colours, so the load of level 2 asks first, and Yes is queued for
    // it.
    host.answerMsgBox(tk::msg::Yes);  // the wall is not empty: cells 0 to 32 kept their colour
    load("2");
    EXPECT_EQ(fill(0), 0);
    // The next load that works replaces every cell and shows them all again, with white borders.
    EXPECT_EQ(fill(100), 0x0000AA);
    for (const tk::Shape& cell : form->h) {
        ASSERT_TRUE(cell.Visible());
        ASSERT_EQ(cell.BorderColor(), kWhite);
    }
}

TEST_F(Loading, DamagedFilesKeepTheEditorUsable) {
    // what follows "ligne "
    const struct {
        const char* what;
        std::string bytes;
        const char* where;
    } cases[] = {
        {"empty", "", "1 : un nombre entier était attendu (le haut de la case 0), mais le fichier est vide"},
        {"short", level([](int) { return 0; }).substr(0, 500),
         "117 : un nombre entier était attendu (la couleur de la case 38), mais le fichier s'arrête à la "
         "ligne "
         "116"},
        {"a number too large", "99999999999\r\n",
         "1 : un nombre entier était attendu (le haut de la case 0), mais « 99999999999 » sort des limites "
         "(-2147483648 à 2147483647)"},
        {"binary", std::string("\0\x01\x02\xff", 4),
         "1 : un nombre entier était attendu (le haut de la case 0), mais « ???ÿ » a été lu"},
    };
    // Each case loads level 7 again over whatever the last failed load left.
    for (const auto& c : cases) {
        setBytes("level7", c.bytes);
        host.answerMsgBox(tk::msg::Ok);
        load("7");
        EXPECT_EQ(host.lastDialog().prompt,
                  missing("7") + "\r\nSon fichier est endommagé, ligne " + c.where + ".")
            << c.what;
        EXPECT_FALSE(rt->ended()) << c.what;
        // A failed load can leave coloured cells. The next load would then ask first, so Yes is
        // queued for it.
        if (!form->wallEmpty()) host.answerMsgBox(tk::msg::Yes);
    }
    // After the last case, a Yes queued for a load that never comes stays pending when the wall is
    // not empty.
    EXPECT_EQ(host.pendingAnswers(), form->wallEmpty() ? 0u : 1u);
}

// Lone LF line ends, blanks around the numbers, no count line, lines after it: read as the
// game reads them.
TEST_F(Loading, LineEndsBlanksAndExtraLinesReadLikeTheGame) {
    // Every seventh cell is coloured, each with its own value, so a shifted line would put a
    // colour on the wrong cell.
    const auto colour = [](int i) { return i % 7 == 0 ? 0x00AA00 + i : 0; };
    const std::string crlf = level(colour);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"lone LF", level(colour, "\n")},
        {"extra lines", crlf + "12\r\nencore\r\n"},
        {"no count line", crlf.substr(0, crlf.rfind("\r\n", crlf.size() - 3) + 2)},
        {"blanks",
         [&] {
             std::string s;
             // This puts a blank before each CR and one at the very start, so every number has
             // blanks around it.
             for (char ch : crlf) s += ch == '\r' ? std::string(" \r") : std::string(1, ch);
             return " " + s;
         }()},
    };
    for (const auto& c : cases) {
        setBytes("level4", c.bytes);
        // After the first case the wall holds colours, so each later load asks first.
        if (!form->wallEmpty()) host.answerMsgBox(tk::msg::Yes);
        load("4");
        // All 304 cells must match in every case.
        for (int i = 0; i < 304; ++i) ASSERT_EQ(fill(i), colour(i)) << c.what << " cell " << i;
        EXPECT_EQ(host.pendingAnswers(), 0u) << c.what;
    }
}

// ---------------------------------------------------------------- files that are there but cannot be read

class Unreadable : public Loading, public ::testing::WithParamInterface<const char*> {};

// With levels 0 to 2 and an unreadable level 3, the first free number is 4; saving 3 asks
// before it writes over the file, and a No leaves every file as it was; loading 3 says the
// file cannot be read and keeps the wall.
TEST_P(Unreadable, LevelKeepsItsNumberAndIsNeverWrittenOverUnasked) {
    // Levels 0 to 2 are readable; level 3 is made unreadable next.
    for (const std::string n : {"0", "1", "2"}) setBytes("level" + n, level([](int) { return 0x00AA00; }));
    // makeUnreadable fails when this user can read the file anyway, for example because the mode
    // bits do not apply to it. The test is then skipped.
    if (!makeUnreadable("level3", GetParam())) GTEST_SKIP() << "this user reads every file";
    setBytes(kDroits, " 51 \r\n");
    setBytes("wonAnne", "");
    // This records the kind of level3 before any action, so the test can show that neither the
    // save nor the load changed it.
    const std::string before = kindOf("level3");
    // The editor starts again, so it sees these files. It proposes 4, which shows that an
    // unreadable level 3 still holds its number.
    start();  // again, on these files
    EXPECT_EQ(form->Text1.Text(), "4");

    drawSomething();
    host.answerMsgBox(tk::msg::No);
    // The unreadable file counts as existing, so "existe déjà" comes, and No leaves it untouched.
    save("3");
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.lastDialog().prompt, "le niveau 3 existe déjà, continuer ?");
    EXPECT_EQ(kindOf("level3"), before);
    EXPECT_EQ(bytes(kDroits), " 51 \r\n");
    EXPECT_TRUE(exists("wonAnne"));

    // The wall is not empty, so Yes answers the load's question and Ok answers the cannot-read
    // message.
    host.answerMsgBox(tk::msg::Yes);  // the wall is not empty
    host.answerMsgBox(tk::msg::Ok);
    load("3");
    EXPECT_EQ(host.lastDialog().prompt, "Le niveau 3 existe mais ne peut pas être lu.");
    EXPECT_EQ(host.lastDialog().style, tk::msg::Exclamation);
    // The wall stays as drawn and visible. Unlike a damaged file, nothing was read into it.
    EXPECT_EQ(fill(1), kRed);
    for (const tk::Shape& cell : form->h) ASSERT_TRUE(cell.Visible());
    EXPECT_EQ(kindOf("level3"), before);
    EXPECT_FALSE(rt->ended());
}

// A droits that cannot be read is not a missing one: a new level leaves it as it was and says
// that the lives were not counted up.
TEST_P(Unreadable, DroitsIsLeftAsItWas) {
    // Droits cannot be read, so it is neither missing nor a number.
    if (!makeUnreadable(kDroits, GetParam())) GTEST_SKIP() << "this user reads every file";
    const std::string before = kindOf(kDroits);
    drawSomething();
    host.answerMsgBox(tk::msg::Ok);
    // Two Oks are queued: one for the saved message and one for the droits warning that follows
    // it.
    host.answerMsgBox(tk::msg::Ok);
    save("0");
    ASSERT_EQ(host.dialogs.size(), 2u);
    EXPECT_EQ(host.dialogs[0].prompt, saved("0"));
    EXPECT_EQ(
        host.dialogs[1].prompt,
        "Le fichier droits n'a pas pu être mis à jour : les parties ne commenceront pas avec une vie de "
        "plus pour ce nouveau niveau.");
    // The save of level 0 still works, but droits keeps its kind and state.
    EXPECT_EQ(kindOf(kDroits), before);
    EXPECT_EQ(lines(bytes("level0")), 913);
}

// There are three ways to be unreadable: no read right, a pipe or a folder.
INSTANTIATE_TEST_SUITE_P(Kinds, Unreadable, ::testing::Values("no read right", "pipe", "folder"),
                         [](const auto& test) { return tktest::caseName(test.param); });

// ---------------------------------------------------------------- Quitter

// Quitter and the window's close box ask the same question; only Oui ends the editor.
TEST_F(Saving, QuitAsksFirst) {
    const struct {
        const char* what;
        std::function<void()> quit;
    } ways[] = {{"Quitter", [&] { click(form->Command1); }}, {"close box", [&] { form->deliverClose(); }}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        // The editor starts again for each way, because the Yes of the previous way ended it.
        start();
        host.ended = false;
        host.dialogs.clear();
        // No comes first: one question, and nothing ends.
        host.answerMsgBox(tk::msg::No);
        way.quit();
        ASSERT_EQ(host.dialogs.size(), 1u);
        EXPECT_EQ(host.lastDialog().prompt, "Certain de vouloir quitter ?");
        EXPECT_EQ(host.lastDialog().style, tk::msg::YesNo);
        EXPECT_EQ(host.lastDialog().title, kContact);
        EXPECT_FALSE(rt->ended());
        EXPECT_FALSE(host.ended);
        host.answerMsgBox(tk::msg::Yes);
        way.quit();
        // After Yes, both the runtime and the host see the end.
        EXPECT_TRUE(rt->ended());
        EXPECT_TRUE(host.ended);
    }
}

}  // namespace
}  // namespace edtest
