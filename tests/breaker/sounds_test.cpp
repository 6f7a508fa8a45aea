// SPDX-License-Identifier: GPL-3.0-or-later
// The sounds as the game with sound plays them: the opening burst does not clip, a wave file
// that is not what its header says never reaches a player, and a player given a damaged or
// missing wave file plays on silently and lets go at once.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "breaker/common/soundfiles.h"
#include "toolkit/qt/soundeffects.h"
#include "toolkit/qt/wavefile.h"

#include <sys/stat.h>

namespace {

// The samples of a 16-bit mono wave file, scaled to -1 .. 1.
std::vector<double> samples(const QByteArray& wave) {
    std::vector<double> out;
    const int data = wave.indexOf("data");
    if (data < 0) return out;
    for (qsizetype at = data + 8; at + 1 < wave.size(); at += 2) {
        std::int16_t s = 0;
        std::memcpy(&s, wave.constData() + at, 2);
        out.push_back(s / 32768.0);
    }
    return out;
}

// Fifteen sounds started at the same moment, at full volume, stay under full scale.
TEST(SoundsTest, OpeningBurstDoesNotClip) {
    std::vector<double> sum;
    for (const std::string& name : breaker::shippedSoundNames()) {
        QFile file(QString::fromStdString(":/breaker/sounds/" + name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const std::vector<double> s = samples(file.readAll());
        ASSERT_FALSE(s.empty()) << name;
        if (s.size() > sum.size()) sum.resize(s.size());
        for (std::size_t k = 0; k < s.size(); ++k) sum[k] += s[k];
    }
    double peak = 0;
    for (double v : sum) peak = std::max(peak, std::abs(v));
    EXPECT_LT(peak, 0.95);
    EXPECT_GT(peak, 0.5);  // not needlessly quiet either
}

// A wave file of 16-bit samples: RIFF size, format and data chunks as given.
QByteArray wave(int channels, int bits, int frames) {
    auto le = [](quint32 v, int n) {
        QByteArray b;
        for (int i = 0; i < n; ++i) b.append(char((v >> (8 * i)) & 0xFF));
        return b;
    };
    const int block = channels * bits / 8, data = frames * block;
    QByteArray w = "RIFF" + le(36 + data, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(channels, 2) +
                   le(22050, 4) + le(22050 * block, 4) + le(block, 2) + le(bits, 2) + "data" + le(data, 4);
    return w + QByteArray(data, '\0');
}

TEST(SoundsTest, OnlyWellFormedWaveFilesOfBoundedSizeArePlayable) {
    QTemporaryDir tmp;
    breaker::shippedSoundNames();  // the shipped sounds registered
    QFile shipped(":/breaker/sounds/bri.wav");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray good = shipped.readAll();
    auto patched = [](QByteArray w, int at, QByteArray bytes) { return w.replace(at, bytes.size(), bytes); };
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        bool playable;
    };
    auto bytes = [](QByteArray b) {
        return [b](const QString& path) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(b);
        };
    };
    const Case cases[] = {
        {"a shipped sound", bytes(good), true},
        {"8-bit stereo", bytes(wave(2, 8, 100)), true},
        {"empty", bytes(QByteArray()), false},
        {"one byte short", bytes(good.chopped(1)), false},
        {"one byte too many", bytes(good + 'x'), false},
        {"data announced longer than the file", bytes(patched(good, 40, QByteArray("\xff\xff\x00\x00", 4))),
         false},
        {"no data at all", bytes(wave(1, 16, 0)), false},
        {"not a wave", bytes(patched(good, 8, "AVI ")), false},
        {"a format of 12 bits", bytes(patched(wave(1, 16, 100), 34, QByteArray("\x0c\x00", 2))), false},
        {"a missing file", [](const QString&) {}, false},
        {"a folder", [](const QString& p) { QDir().mkpath(p); }, false},
        {"a pipe", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
         false},
        {"a sparse file of 4 GB",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(wave(1, 16, 100).left(44));
             f.resize(4LL << 30);
         },
         false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString path = tmp.filePath(QString("case%1.wav").arg(n++));
        c.make(path);
        EXPECT_EQ(tkqt::playableWave(path), c.playable) << c.what;
    }
}

TEST(SoundsTest, DamagedOrMissingWaveFilesPlayOnSilently) {
    QTemporaryDir tmp;
    const std::string damaged = (tmp.path() + "/bri.wav").toStdString();
    QFile file(QString::fromStdString(damaged));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("RIFF\x10\0\0\0WAVEfmt garbage that is no sound", 40);
    file.close();
    const std::string missing = (tmp.path() + "/bri2.wav").toStdString();
    tkqt::SoundEffects player;
    player.preload(damaged);
    for (int k = 0; k < 20; ++k) {
        player.play(damaged);
        player.play(missing);
        player.stop(missing);
    }
    player.settle();
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(player.letGo(tkqt::SoundPlayer::kLetGoMs));
    EXPECT_LT(clock.elapsed(), tkqt::SoundPlayer::kLetGoMs);
}

}  // namespace
