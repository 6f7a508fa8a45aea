// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the brick-breaker's pictures (title legend, banner, star frames, title, victory and
// game-over cards) as PNG files into the directory given, with the resource
// file that lists them.
//   makeart assets/breaker/pictures
#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>

#include "paint.h"

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The resource file that lists every picture, so that the program can embed them.
QByteArray resourceList(const art::Pictures& pictures) {
    QByteArray text = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/breaker/pictures\">\n";
    for (const auto& picture : pictures) text += "    <file>" + picture.first.toUtf8() + "</file>\n";
    return text + "</qresource>\n</RCC>\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    if (!art::loadFonts()) return 1;
    art::Pictures pictures;
    art::addLegend(pictures);
    art::addBanner(pictures);
    art::addStars(pictures);
    art::addCards(pictures);
    for (const auto& [name, image] : pictures) {
        const QByteArray bytes = png(image);
        if (bytes.isEmpty() || !writeFile(out.filePath(name), bytes)) return 1;
        std::printf("%-20s %dx%d\n", qPrintable(name), image.width(), image.height());
    }
    return writeFile(out.filePath(QStringLiteral("pictures.qrc")), resourceList(pictures)) ? 0 : 1;
}
