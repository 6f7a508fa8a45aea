// SPDX-License-Identifier: GPL-3.0-or-later
// The sound player loaded from a module at the first sound: the first usable module of those
// given is taken, and without one (a damaged or cut one is looked at before it is loaded) every
// request is silent and said once.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "toolkit/qt/latesound.h"

namespace {

const std::string kModule = FAKE_SOUND_MODULE;

// What the fake module's player was asked, from the module as loaded in this process.
std::string asked() {
    void* module = dlopen(kModule.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!module) return "(not loaded)";
    const auto read = reinterpret_cast<const char* (*)()>(dlsym(module, "fake_sound_asked"));
    const std::string text = read ? read() : "(no log)";
    dlclose(module);
    return text;
}

class LateSoundTest : public ::testing::Test {
protected:
    // A file at `name` in the test's folder holding `bytes`: a module damaged beyond loading.
    std::string damaged(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path.toStdString();
    }
    // A copy of the fake module at `name`, cut to `size` bytes, or with `patch` written at `at`.
    std::string copied(const char* name, qint64 size, qint64 at = 0, const QByteArray& patch = {}) {
        QFile module(QString::fromStdString(kModule));
        EXPECT_TRUE(module.open(QIODevice::ReadOnly));
        QByteArray bytes = module.readAll().left(size);
        bytes.replace(at, patch.size(), patch);
        return damaged(name, bytes);
    }
    qint64 moduleSize() const { return QFileInfo(QString::fromStdString(kModule)).size(); }
    QTemporaryDir dir;
};

TEST_F(LateSoundTest, WithoutAUsableModuleEverySoundIsSilentAndSaidOnce) {
    struct Case {
        const char* what;
        std::vector<std::string> places;
        std::string maker;
        const char* said;
    };
    const Case cases[] = {
        {"nowhere", {dir.filePath("absent.so").toStdString()}, "fake_sound_player",
         "aucun module de sons n’a été trouvé"},
        {"empty file", {damaged("empty.so", {})}, "fake_sound_player", "empty.so"},
        {"not a library", {damaged("text.so", "RIFF....WAVEfmt ")}, "fake_sound_player", "text.so"},
        {"no maker", {kModule}, "no_such_maker", "ne sait pas faire de lecteur de sons"},
        {"a maker that makes nothing", {kModule}, "fake_sound_nothing",
         "a été chargé, mais sa fonction « fake_sound_nothing » n’a rendu aucun lecteur de sons"},
        // cut short: the loader would read its segments past the end of the file (a bus error)
        {"cut to 4096 bytes", {copied("cut4096.so", 4096)}, "fake_sound_player",
         "cut4096.so » ne peut pas servir : il est tronqué : 4096 octets, ses segments en demandent"},
        {"cut to 8192 bytes", {copied("cut8192.so", 8192)}, "fake_sound_player", "il est tronqué : 8192 octets"},
        {"cut within its header", {copied("head.so", 40)}, "fake_sound_player",
         "ce n’est pas une bibliothèque"},
        {"segment table past the end",
         {copied("table.so", moduleSize(), 32, QByteArray("\xff\xff\xff\x7f", 4))}, "fake_sound_player",
         "sa table des segments est tronquée"},
        {"another machine", {copied("machine.so", moduleSize(), 18, QByteArray("\x02\x00", 2))},
         "fake_sound_player", "pour une autre machine"},
        {"a folder", {dir.filePath("folder.so").toStdString()}, "fake_sound_player",
         "pas un fichier ordinaire"},
    };
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.so"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        {
            tkqt::LateSoundPlayer player(c.places, c.maker);
            player.preload("a.wav");
            player.play("a.wav");
            player.stop("a.wav");
            EXPECT_FALSE(player.loaded());
            EXPECT_TRUE(player.letGo(10));
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_NE(said.find("le jeu reste muet"), std::string::npos) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "said more than once: " << said;
    }
}

TEST_F(LateSoundTest, TheFirstUsableModuleIsLoadedAtTheFirstSoundAndHearsEverything) {
    const std::string before = damaged("broken.so", "\x7f" "ELF broken");
    tkqt::LateSoundPlayer player({dir.filePath("absent.so").toStdString(), before, kModule}, "fake_sound_player");
    EXPECT_TRUE(player.letGo(10));  // nothing to let go of yet: the module is not brought in for that
    EXPECT_FALSE(player.loaded());
    const std::string beforeAnySound = asked();  // loaded by an earlier case, maybe, but asked nothing
    EXPECT_TRUE(beforeAnySound == "(not loaded)" || beforeAnySound.empty()) << beforeAnySound;

    testing::internal::CaptureStderr();
    player.preload("bri.wav");
    player.play("bri.wav");
    player.stop("bri.wav");
    EXPECT_TRUE(player.letGo(250));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(player.loaded());
    EXPECT_EQ(asked(), "preload bri.wav;play bri.wav;stop bri.wav;letGo 250;");
}

}  // namespace
