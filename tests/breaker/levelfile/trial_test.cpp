// SPDX-License-Identifier: GPL-3.0-or-later
// A trial's level: the file the user names, copied whole into the trial's own directory, or a
// French reason why not; the file itself is left as it was. And the trial's own folder, which
// the next trial removes when the program that made it was killed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include "breaker/levelfile/levelfile.h"
#include "breaker/levelfile/trial.h"
#include "tests/breaker/levelfile/tempdata.h"

namespace {

using leveltest::TempData;

std::string goodLevel() {
    std::string text;
    for (int i = 0; i < levelfile::kCells; ++i) {
        const levelfile::Cell c = levelfile::gridCell(i, i == 5 ? 255 : 0);
        text += std::to_string(c.top) + "\r\n" + std::to_string(c.left) + "\r\n" + std::to_string(c.colour) +
                "\r\n";
    }
    return text + "0\r\n";
}

TEST(TrialTest, TheFileIsCopiedAsTheTrialsFirstLevelOrRefusedWithAReason) {
    struct Case {
        const char* what;
        const char* name;  // in the user's folder
        std::string bytes;
        const char* reason;  // empty: accepted
    };
    const std::string good = goodLevel();
    const Case cases[] = {
        {"a level", "mon niveau é.txt", good, ""},
        {"blanks around the digits, lines after the last", "blancs", " 0 \r\n" + good.substr(3) + "fin\r\n",
         ""},
        {"one line short", "court", good.substr(0, good.size() - 3),
         "est endommagé, ligne 913 : un nombre entier était attendu (le nombre de briques incassables), mais "
         "le "
         "fichier s'arrête à la ligne 912. Un niveau a 913 lignes, chacune un nombre entier."},
        {"a word in a line", "mot", "zéro\r\n" + good.substr(3),
         "est endommagé, ligne 1 : un nombre entier était attendu (le haut de la case 0), mais « zÃ©ro » a "
         "été "
         "lu."},
        {"empty", "vide", "",
         "est endommagé, ligne 1 : un nombre entier était attendu (le haut de la case 0), "
         "mais le fichier est vide."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempData user, trial;
        user.setBytes(c.name, c.bytes);
        const std::string reason = levelfile::prepareTrial(user.file(c.name), trial.tmp.path());
        if (*c.reason) {
            EXPECT_NE(
                reason.find("le fichier de niveau « " + user.file(c.name).toStdString() + " » " + c.reason),
                std::string::npos)
                << reason;
        } else {
            EXPECT_EQ(reason, "");
            EXPECT_EQ(trial.bytes("level0"), c.bytes);
        }
        EXPECT_EQ(user.bytes(c.name), c.bytes);
        EXPECT_EQ(QDir(user.tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 1);
    }
}

TEST(TrialTest, WhatIsNoLevelFileIsToldSo) {
    TempData user, trial;
    ASSERT_TRUE(QDir(user.tmp.path()).mkdir("dossier"));
    ASSERT_EQ(mkfifo(user.file("tube").toLocal8Bit().constData(), 0600), 0);
    user.setBytes("immense", "");
    ASSERT_EQ(truncate(QFile::encodeName(user.file("immense")).constData(), 2LL << 30), 0);  // 2 GB, a hole
    struct Case {
        const char* name;
        const char* reason;
    } cases[] = {
        {"absent", "le fichier de niveau « %1 » est introuvable."},
        {"dossier", "« %1 » est un dossier, pas un fichier de niveau."},
        {"tube", "« %1 » n'est pas un fichier ordinaire"},  // never waits on a pipe
        // refused before any of it is copied
        {"immense",
         "« %1 » est trop grand pour être un fichier de niveau (2147483648 octets ; 1048576 au plus)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = user.file(c.name);
        const std::string reason = levelfile::prepareTrial(path, trial.tmp.path());
        EXPECT_NE(reason.find(QString::fromUtf8(c.reason).arg(path).toStdString()), std::string::npos)
            << reason;
        EXPECT_EQ(QDir(trial.tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                  QStringList());
    }
}

TEST(TrialTest, AFileTheUserMayNotReadIsToldSo) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    TempData user, trial;
    user.setBytes("secret", goodLevel());
    ASSERT_TRUE(QFile(user.file("secret")).setPermissions(QFileDevice::WriteOwner));
    const std::string reason = levelfile::prepareTrial(user.file("secret"), trial.tmp.path());
    EXPECT_NE(reason.find("ne peut pas être lu (droits insuffisants)"), std::string::npos) << reason;
}

// A read-only level is tried as well, and its copy may be removed with the trial's directory.
TEST(TrialTest, AReadOnlyLevelIsTried) {
    TempData user;
    user.setBytes("protege", goodLevel());
    ASSERT_TRUE(QFile(user.file("protege")).setPermissions(QFileDevice::ReadOwner));
    auto trial = std::make_unique<QTemporaryDir>();
    EXPECT_EQ(levelfile::prepareTrial(user.file("protege"), trial->path()), "");
    EXPECT_TRUE(trial->remove());
}

// The folders of trials whose program is gone are removed by the next trial; those of running
// trials, of other programs and links are left alone.
TEST(TrialTest, TheNextTrialRemovesTheFoldersOfKilledOnes) {
    QTemporaryDir parent;
    const QDir dir(parent.path());
    auto made = [&](const QString& name, bool lock) {
        EXPECT_TRUE(dir.mkdir(name));
        if (lock) QFile(dir.filePath(name + "/.quazel-essai.lock")).open(QIODevice::WriteOnly);
        QFile(dir.filePath(name + "/level0")).open(QIODevice::WriteOnly);
        return dir.filePath(name);
    };
    auto running = std::make_unique<levelfile::TrialFolder>(parent.path());
    ASSERT_TRUE(running->isValid());
    const QString live = QFileInfo(running->path()).fileName();
    made("quarzelle-essai-killed", true);                    // its lock let go when the program died
    made("quarzelle-essai-starting", false);                 // no lock yet: a trial just starting
    const QString old = made("quarzelle-essai-old", false);  // no lock, made long ago: killed as it began
    const QByteArray oldName = QFile::encodeName(old);
    const struct timeval longAgo[2] = {{1000, 0}, {1000, 0}};
    ASSERT_EQ(::utimes(oldName.constData(), longAgo), 0);
    made("quarzelle-editeur-abc", true);  // not a trial's
    const QString target = made("elsewhere", true);
    ASSERT_TRUE(QFile::link(target, dir.filePath("quarzelle-essai-link")));

    EXPECT_EQ(levelfile::removeDeadTrials(parent.path()), 2);
    QStringList left = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    left.sort();
    QStringList expected{"elsewhere", "quarzelle-editeur-abc", "quarzelle-essai-link",
                         "quarzelle-essai-starting", live};
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(QFile::exists(target + "/level0"));
    EXPECT_TRUE(QFile::exists(running->path() + "/.quazel-essai.lock"));

    // a trial that ends removes its own folder; the next one finds nothing of it
    running.reset();
    EXPECT_FALSE(dir.exists(live));
    levelfile::TrialFolder next(parent.path());
    EXPECT_TRUE(next.isValid());
    EXPECT_TRUE(dir.exists("quarzelle-essai-starting"));
}

}  // namespace
