// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture.h"

#include <QFileInfo>
#include <QImageReader>

namespace tk {

namespace {
// The picture at one bit a pixel when it is opaque and has two colours at most; a null image
// otherwise.
QImage asTwoColours(const QImage& rgb) {
    QVector<QRgb> colours;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            if (colours.contains(line[x])) continue;
            if (colours.size() == 2) return {};
            colours.push_back(line[x]);
        }
    }
    if (colours.size() == 1) colours.push_back(colours.front());
    // each pixel is exactly one of the table's colours: the nearest is that one
    return rgb.convertToFormat(QImage::Format_Mono, colours, Qt::ThresholdDither);
}

// Two-colour pictures (the star field's frames, the speed screen's title) are kept at one bit a
// pixel: a 32nd of the memory, and drawing them shows the same pixels. Other opaque pictures are
// kept as plain 32-bit colours, which draw onto a raster as a straight copy (a full-colour
// picture read from a file is already so: no second copy of its pixels); pictures with
// transparent parts are kept ready to blend.
QImage kept(const QImage& image) {
    const QImage::Format f = image.format();
    if (f == QImage::Format_Mono || f == QImage::Format_MonoLSB) return image;
    if (image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    QImage bits = asTwoColours(opaque);
    return bits.isNull() ? opaque : bits;
}
}  // namespace

// The pixels of a picture, or where to read them at their first use (its size known already).
struct Picture::Pixels {
    explicit Pixels(const QImage& read) : image(kept(read)), size(image.size()) {}
    Pixels(const QString& path, QSize header) : resource(path), size(header) {}
    const QImage& get() const {
        if (!resource.isEmpty()) {
            image = kept(readImage(resource));
            resource.clear();
        }
        return image;
    }
    mutable QString resource;  // not read yet
    mutable QImage image;
    QSize size;
};

Picture::Picture(QImage image) : image_(image.isNull() ? nullptr : std::make_shared<const Pixels>(image)) {}

QImage readImage(const QString& path) {
    QImageReader named(path, QFileInfo(path).suffix().toLower().toLatin1());
    named.setAutoDetectImageFormat(false);
    QImage image = named.read();
    return image.isNull() ? QImage(path) : image;
}

Picture Picture::load(const QString& path) {
    if (path.startsWith(QLatin1String(":/"))) {
        QImageReader header(path, QFileInfo(path).suffix().toLower().toLatin1());
        header.setAutoDetectImageFormat(false);
        const QSize size = header.size();
        if (size.isValid()) return Picture(std::make_shared<const Pixels>(path, size));
    }
    return Picture(readImage(path));
}

Picture Picture::mirrored() const {
    if (!image_) return {};
    return Picture(image().mirrored(true, false));
}

int Picture::widthPx() const { return image_ ? image_->size.width() : 0; }

int Picture::heightPx() const { return image_ ? image_->size.height() : 0; }

bool Picture::pixelsRead() const { return image_ && image_->resource.isEmpty(); }

const QImage& Picture::image() const {
    static const QImage empty;
    return image_ ? image_->get() : empty;
}

}  // namespace tk
