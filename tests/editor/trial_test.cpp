// SPDX-License-Identifier: GPL-3.0-or-later
// F5: the wall being edited tried in the game at once, with nothing saved; and the real trial,
// which writes the wall to a temporary file and starts the game on it.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "breaker/levelfile/levelfile.h"
#include "editor/trial.h"
#include "tests/editor/editorfixture.h"
#include "toolkit/datadir.h"
#include "toolkit/textfiles.h"

namespace edtest {
namespace {

constexpr int kF5 = 116;

struct RecordingTrial : editor::Trial {
    std::vector<levelfile::Wall> walls;
    std::string answer;  // what start() says: empty when the game started
    std::string start(const levelfile::Wall& wall) override {
        walls.push_back(wall);
        return answer;
    }
};

class TrialKey : public Editor {
protected:
    RecordingTrial trial;
    void startWithTrial() {
        start();
        form->trial = &trial;
    }
};

TEST_F(TrialKey, F5TriesTheWallAsItStandsWhateverHasTheFocus) {
    setBytes("droits", " 51 \r\n");
    startWithTrial();
    paint(tk::mouse::Right, 20);  // erasing nothing: the wall is empty
    host.answerMsgBox(tk::msg::Ok);
    form->deliverKeyDown(kF5, 0);
    EXPECT_TRUE(trial.walls.empty());
    EXPECT_EQ(messages("Essai impossible, toutes les cases sont vides."), 1);
    click(form->Check1);  // the right button paints unbreakable bricks
    paint(tk::mouse::Right, 20);
    form->deliverMouseUp(tk::mouse::Right, 0, cx(20), cy(20));
    for (const char* focus : {"", "Text1", "Command4"}) {
        SCOPED_TRACE(focus);
        if (focus == std::string("Text1")) click(form->Text1);
        if (focus == std::string("Command4")) click(form->Command4);
        trial.walls.clear();
        form->deliverKeyDown(kF5, 0);
        ASSERT_EQ(trial.walls.size(), 1u);
        const levelfile::Wall& wall = trial.walls[0];
        EXPECT_EQ(wall[20].colour, static_cast<long>(kUnbreakable));
        EXPECT_EQ(wall[20].left, 100 + 495);
        EXPECT_EQ(wall[20].top, 255);
        EXPECT_EQ(
            std::count_if(wall.begin(), wall.end(), [](const levelfile::Cell& c) { return c.colour != 0; }),
            1);
    }
    // other keys with F5 do nothing; nothing was saved, nothing to undo came of it
    for (const int shift : {1, 2, 4}) form->deliverKeyDown(kF5, shift);
    EXPECT_EQ(trial.walls.size(), 1u);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{"droits"});
    EXPECT_EQ(bytes("droits"), " 51 \r\n");
    form->deliverKeyDown('Z', 2);
    EXPECT_EQ(fill(20), 0u);
}

TEST_F(TrialKey, AGameThatCannotStartIsTold) {
    startWithTrial();
    paint(tk::mouse::Right, 0);
    click(form->Check1);
    paint(tk::mouse::Right, 1);
    trial.answer = "Le niveau ne peut pas être essayé : le jeu « /x/quarzelle » n'a pas pu être lancé.";
    host.answerMsgBox(tk::msg::Ok);
    form->deliverKeyDown(kF5, 0);
    EXPECT_EQ(host.lastDialog().prompt, trial.answer);
    EXPECT_EQ(host.lastDialog().style, tk::msg::Critical);
    EXPECT_EQ(host.lastDialog().title, kContact);
}

// ---------------------------------------------------------------- the real trial

// A stand-in for the game: a script that keeps its arguments and a copy of the file it was given,
// then waits for `release` to appear (or ends at once when told).
class GameTrialTest : public ::testing::Test {
protected:
    QTemporaryDir folder;  // the stand-in, what it keeps, and the temporary folder of the trials
    QByteArray oldTmp = qgetenv("TMPDIR");
    void SetUp() override {
        qputenv("TMPDIR", QFile::encodeName(folder.path() + "/tmp"));
        ASSERT_TRUE(QDir(folder.path()).mkdir("tmp"));
        QFile script(game());
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(
            "#!/bin/sh\n"
            "out=\"$(dirname \"$0\")\"\n"
            "printf '%s\\n' \"$@\" >\"$out/args\"\n"
            "mkdir \"$TMPDIR/own\" && echo \"$TMPDIR\" >\"$out/tmpdir\"\n"
            "cp \"$2\" \"$out/level\"\n"
            "while [ ! -e \"$out/release\" ]; do sleep 0.05; done\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    void TearDown() override { qputenv("TMPDIR", oldTmp); }
    QString game() const { return folder.path() + "/quarzelle"; }
    QString kept(const char* name) const { return folder.path() + "/" + name; }
    QStringList trialFolders() const {
        return QDir(folder.path() + "/tmp").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
    static std::string read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "<none>";
    }
    // Lets the event loop run until `done` holds (10 s at most).
    static bool waitFor(const std::function<bool()>& done) {
        QDeadlineTimer deadline(10000);
        while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return done();
    }
};

TEST_F(GameTrialTest, TheGamePlaysTheWallFromAFileThatGoesWhenItEnds) {
    levelfile::Wall wall = levelfile::emptyWall();
    wall[7].colour = 0x123456;
    wall[300].colour = levelfile::kUnbreakable;
    editor::GameTrial trial(game());
    ASSERT_EQ(trial.start(wall), "");
    ASSERT_TRUE(waitFor([&] { return QFile::exists(kept("level")); }));
    ASSERT_EQ(trialFolders().size(), 1);
    const QStringList args = QString::fromStdString(read(kept("args"))).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(args.size(), 2);
    EXPECT_EQ(args[0], "--essai");
    EXPECT_TRUE(args[1].startsWith(folder.path() + "/tmp/quarzelle-editeur-")) << args[1].toStdString();
    // the game's temporary folder is the trial's: what the game leaves there goes with it
    EXPECT_EQ(read(kept("tmpdir")), QFileInfo(args[1]).path().toStdString() + "\n");
    // the file holds the wall as the level writer writes it
    QTemporaryDir expected(folder.path() + "/expected-XXXXXX");
    tk::TextFiles files{tk::DataDir(expected.path())};
    levelfile::write(files, "0", wall);
    EXPECT_EQ(read(kept("level")), read(expected.path() + "/level0"));
    EXPECT_EQ(trial.running(), 1);
    QFile(kept("release")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(waitFor([&] { return trial.running() == 0; }));
    EXPECT_TRUE(trialFolders().isEmpty());  // the folder went with the game
}

TEST_F(GameTrialTest, AGameThatCannotStartIsToldAndLeavesNothing) {
    for (const QString& missing : {folder.path() + "/absent", folder.path() + "/tmp"}) {
        SCOPED_TRACE(missing.toStdString());
        editor::GameTrial trial(missing);
        const std::string answer = trial.start(levelfile::emptyWall());
        EXPECT_EQ(answer, "Le niveau ne peut pas être essayé : le jeu « " + missing.toStdString() +
                              " » n'a pas pu être lancé (introuvable ou pas exécutable).");
        EXPECT_EQ(trial.running(), 0);
        EXPECT_TRUE(trialFolders().isEmpty());
    }
}

TEST_F(GameTrialTest, NoTemporaryFolderIsToldAndStartsNothing) {
    QFile(kept("plain")).open(QIODevice::WriteOnly);
    qputenv("TMPDIR", QFile::encodeName(kept("plain")));  // a file, where a folder should be
    editor::GameTrial trial(game());
    const std::string answer = trial.start(levelfile::emptyWall());
    EXPECT_EQ(answer.rfind(
                  "Le niveau ne peut pas être essayé : aucun dossier temporaire n'a pu être créé dans « ", 0),
              0u)
        << answer;
    EXPECT_FALSE(QFile::exists(kept("args")));
}

// A game still running when the editor ends goes with it, and so does its folder.
TEST_F(GameTrialTest, TrialsEndWithTheEditor) {
    {
        editor::GameTrial trial(game());
        ASSERT_EQ(trial.start(levelfile::emptyWall()), "");
        ASSERT_EQ(trial.start(levelfile::emptyWall()), "");  // F5 twice: two games
        ASSERT_TRUE(waitFor([&] { return QFile::exists(kept("level")); }));
        EXPECT_EQ(trialFolders().size(), 2);
    }
    EXPECT_TRUE(trialFolders().isEmpty());
}

TEST(FindGameTest, BesideTheEditorOrInTheBuildTree) {
    QTemporaryDir top;
    QDir(top.path()).mkpath("games");
    QDir(top.path()).mkpath("apps/quarzelle-editor");
    QDir(top.path()).mkpath("apps/quarzelle");
    const auto executable = [](const QString& path) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    };
    EXPECT_EQ(editor::GameTrial::findGame(top.path() + "/games"),
              top.path() + "/games/quarzelle");  // told so
    executable(top.path() + "/apps/quarzelle/quarzelle");
    EXPECT_EQ(editor::GameTrial::findGame(top.path() + "/apps/quarzelle-editor"),
              top.path() + "/apps/quarzelle/quarzelle");
    executable(top.path() + "/apps/quarzelle-editor/quarzelle");
    EXPECT_EQ(editor::GameTrial::findGame(top.path() + "/apps/quarzelle-editor"),
              top.path() + "/apps/quarzelle-editor/quarzelle");
}

}  // namespace
}  // namespace edtest
