// Draws the brick-breaker's pictures (title legend, banner, star frames, title, victory and
// game-over cards, window icons) as PNG files into the directory given, with the resource
// file that lists them.
//   makeart assets/breaker/pictures
#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>

#include "paint.h"

namespace {

bool save(const QDir& dir, const art::Picture& picture) {
    QSaveFile file(dir.filePath(picture.first));
    if (!file.open(QIODevice::WriteOnly) || !picture.second.save(&file, "PNG") || !file.commit()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(file.fileName()),
                     qPrintable(file.errorString()));
        return false;
    }
    return true;
}

// The resource file that lists every picture, so that the program can embed them.
bool saveResourceList(const QDir& dir, const art::Pictures& pictures) {
    QByteArray text = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/breaker/pictures\">\n";
    for (const auto& picture : pictures) {
        text += "    <file>" + picture.first.toUtf8() + "</file>\n";
    }
    text += "</qresource>\n</RCC>\n";
    QSaveFile file(dir.filePath(QStringLiteral("pictures.qrc")));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(file.fileName()),
                     qPrintable(file.errorString()));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    if (!art::loadFonts()) return 1;
    art::Pictures pictures;
    art::addLegend(pictures);
    art::addBanner(pictures);
    art::addStars(pictures);
    art::addCards(pictures);
    art::addIcons(pictures);
    for (const auto& picture : pictures) {
        if (!save(QDir(out), picture)) return 1;
        std::printf("%-20s %dx%d\n", qPrintable(picture.first), picture.second.width(),
                    picture.second.height());
    }
    return saveResourceList(QDir(out), pictures) ? 0 : 1;
}
