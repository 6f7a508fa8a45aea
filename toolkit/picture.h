// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture: a shared, immutable bitmap. Copying a picture from one control to another
// shares it, and two controls show "the same picture" exactly when they share one.
#include <QImage>
#include <QString>
#include <memory>

namespace tk {

// Reads a picture file or resource by the format its name's ending gives, without loading
// every picture format's plugin to guess; a file whose ending says nothing is guessed as usual.
// A null image when it cannot be read.
QImage readImage(const QString& path);

class Picture {
public:
    Picture() = default;
    explicit Picture(QImage image);
    // Loads a picture from a file or a Qt resource (":/fight/p1_00.xpm"); an empty picture
    // when it cannot be read. A resource whose size its header gives is read at its first use
    // only: a program's start does not decode the pictures its first screen does not show.
    static Picture load(const QString& path);
    // The same picture mirrored left to right (a new picture).
    Picture mirrored() const;

    bool isNull() const { return !image_; }
    int widthPx() const;
    int heightPx() const;
    const QImage& image() const;
    // Whether its pixels are in memory: a shipped picture's are read at its first use.
    bool pixelsRead() const;

    bool operator==(const Picture& other) const { return image_ == other.image_; }
    bool operator!=(const Picture& other) const { return !(*this == other); }

private:
    struct Pixels;
    explicit Picture(std::shared_ptr<const Pixels> pixels) : image_(std::move(pixels)) {}
    std::shared_ptr<const Pixels> image_;
};

}  // namespace tk
