// SPDX-License-Identifier: GPL-3.0-or-later
// A trial's level: the file the user names, copied whole into the trial's own directory, or a
// French reason why not; the file itself is left as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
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
    struct Case {
        const char* name;
        const char* reason;
    } cases[] = {
        {"absent", "le fichier de niveau « %1 » est introuvable."},
        {"dossier", "« %1 » est un dossier, pas un fichier de niveau."},
        {"tube", "« %1 » n'est pas un fichier ordinaire"},  // never waits on a pipe
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = user.file(c.name);
        const std::string reason = levelfile::prepareTrial(path, trial.tmp.path());
        EXPECT_NE(reason.find(QString::fromUtf8(c.reason).arg(path).toStdString()), std::string::npos)
            << reason;
        EXPECT_FALSE(QFile::exists(trial.file("level0")));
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

}  // namespace
