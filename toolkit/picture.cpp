#include "picture.h"

namespace tk {

Picture::Picture(QImage image)
    : image_(image.isNull() ? nullptr
                            : std::make_shared<const QImage>(
                                  image.convertToFormat(QImage::Format_ARGB32_Premultiplied))) {}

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
