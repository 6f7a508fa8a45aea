#include "picture.h"

namespace tk {

namespace {
// Two-colour pictures (the star field's frames) stay one bit a pixel: a 32nd of the memory,
// and drawing them shows the same pixels. Everything else is kept ready to blend.
QImage kept(const QImage& image) {
    const QImage::Format f = image.format();
    if (f == QImage::Format_Mono || f == QImage::Format_MonoLSB) return image;
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
}  // namespace

Picture::Picture(QImage image)
    : image_(image.isNull() ? nullptr : std::make_shared<const QImage>(kept(image))) {}

Picture Picture::load(const QString& path) { return Picture(QImage(path)); }

Picture Picture::mirrored() const {
    if (!image_) return {};
    return Picture(image_->mirrored(true, false));
}

const QImage& Picture::image() const {
    static const QImage empty;
    return image_ ? *image_ : empty;
}

}  // namespace tk
