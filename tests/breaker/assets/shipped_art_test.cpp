// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped pictures are what the picture generator draws, pixel for pixel, at the sizes
// the screens expect.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// PICTURES_DIR comes from the build; it names the directory of committed pictures that every test
// below compares the generator's fresh output against.
const QString kShipped = QStringLiteral(PICTURES_DIR);

struct Expected {
    QString name;
    QSize size;
};

// Every picture the screens use and its size in pixels.
std::vector<Expected> expectedPictures() {
    // Five fixed pictures and ten star frames make fifteen entries; the file-count test adds one
    // for the resource list.
    std::vector<Expected> all = {{QStringLiteral("legend.png"), {640, 400}},
                                 {QStringLiteral("banner.png"), {1726, 15}},
                                 {QStringLiteral("title.png"), {400, 400}},
                                 {QStringLiteral("victory.png"), {400, 400}},
                                 {QStringLiteral("gameover.png"), {400, 400}}};
    for (int n = 0; n < 10; ++n) all.push_back({QStringLiteral("stars%1.png").arg(n), {640, 480}});
    return all;
}

QImage load(const QString& dir, const QString& name) {
    // Both sides are converted to ARGB32, so pixel() compares the same colour form even if the two
    // files store their pixels differently.
    return QImage(QDir(dir).filePath(name)).convertToFormat(QImage::Format_ARGB32);
}

// Only a's width and height are walked, so b must be at least as large; the per-picture test
// asserts equal sizes before it counts.
int differingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

class ShippedPictures : public ::testing::Test {
protected:
    // The generator runs once for the whole suite, into a new temporary folder that each test then
    // reads; it is given two minutes (120000 ms) to finish.
    static void SetUpTestSuite() {
        fresh = new QTemporaryDir;
        QProcess tool;
        tool.start(QStringLiteral(MAKEART), {fresh->path()});
        ASSERT_TRUE(tool.waitForFinished(120000));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
    }
    static void TearDownTestSuite() {
        // Deleting the QTemporaryDir removes the generated folder with everything in it.
        delete fresh;
        fresh = nullptr;
    }
    static QTemporaryDir* fresh;
};

QTemporaryDir* ShippedPictures::fresh = nullptr;

TEST_F(ShippedPictures, TheGeneratorMakesExactlyTheShippedFiles) {
    const QStringList filters{QStringLiteral("*.png"), QStringLiteral("*.qrc")};
    // Both listings are sorted by name, so equal lists mean the same file names in the same order.
    const QStringList made = QDir(fresh->path()).entryList(filters, QDir::Files, QDir::Name);
    EXPECT_EQ(made, QDir(kShipped).entryList(filters, QDir::Files, QDir::Name));
    // Sixteen files: fifteen pictures plus pictures.qrc.
    EXPECT_EQ(made.size(), static_cast<int>(expectedPictures().size()) + 1);
}

TEST_F(ShippedPictures, EachShippedPictureHasTheGeneratorsPixelsAndItsSize) {
    for (const auto& e : expectedPictures()) {
        SCOPED_TRACE(e.name.toStdString());
        const QImage shipped = load(kShipped, e.name), made = load(fresh->path(), e.name);
        ASSERT_FALSE(shipped.isNull());
        ASSERT_FALSE(made.isNull());
        // The shipped size is checked against the table first; the generated size must then match
        // it so that differingPixels stays inside both images.
        EXPECT_EQ(shipped.size(), e.size);
        ASSERT_EQ(made.size(), shipped.size());
        EXPECT_EQ(differingPixels(made, shipped), 0) << "run the art target to redraw them";
    }
}

TEST_F(ShippedPictures, TheResourceListIsTheGeneratorsAndNamesEveryPicture) {
    QFile shipped(QDir(kShipped).filePath(QStringLiteral("pictures.qrc")));
    QFile made(QDir(fresh->path()).filePath(QStringLiteral("pictures.qrc")));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    const QByteArray list = shipped.readAll();
    EXPECT_EQ(list, made.readAll());
    for (const auto& e : expectedPictures()) {
        EXPECT_TRUE(list.contains("<file>" + e.name.toUtf8() + "</file>")) << e.name.toStdString();
    }
}

// The start-up frames are two-colour and each one differs from the next, the last from the
// first, so the loop moves at every step.
TEST_F(ShippedPictures, StarFramesAreBlackAndWhiteAndMoveAtEveryStep) {
    std::vector<QImage> frames;
    // All ten frames are loaded first so that frame n can be compared with frame (n + 1) % 10,
    // which makes frame 9 compare with frame 0.
    for (int n = 0; n < 10; ++n) frames.push_back(load(kShipped, QStringLiteral("stars%1.png").arg(n)));
    for (int n = 0; n < 10; ++n) {
        SCOPED_TRACE(n);
        const QImage& f = frames[n];
        ASSERT_FALSE(f.isNull());
        bool twoColour = true;
        // The row loop stops after the first row that holds any other colour; that row itself is
        // finished.
        for (int y = 0; y < f.height() && twoColour; ++y) {
            for (int x = 0; x < f.width(); ++x) {
                const QRgb c = f.pixel(x, y);
                if (c != qRgb(0, 0, 0) && c != qRgb(255, 255, 255)) twoColour = false;
            }
        }
        EXPECT_TRUE(twoColour);
        EXPECT_GT(differingPixels(f, frames[(n + 1) % 10]), 500);
    }
}

}  // namespace
