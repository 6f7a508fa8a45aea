// The sounds as the game with sound plays them: the opening burst does not clip, and a player
// given a damaged or missing wave file plays on silently.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "breaker/common/soundfiles.h"
#include "toolkit/qt/soundeffects.h"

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

// Fifteen sounds started at the same moment, at the players' volume, stay under full scale.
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
    EXPECT_LT(peak * tkqt::SoundEffects::kVolume, 0.95);
    EXPECT_GT(peak * tkqt::SoundEffects::kVolume, 0.5);  // not needlessly quiet either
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
    SUCCEED();
}

}  // namespace
