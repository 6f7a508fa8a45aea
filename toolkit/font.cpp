// SPDX-License-Identifier: GPL-3.0-or-later
#include "font.h"

#include <cmath>

#include <QFontMetrics>
#include <QString>

namespace tk {

QFont toQFont(const Font& font) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * 96.0 / 72.0))));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// Neighbouring quarter points often round to the same pixel size: a size that draws as the one
// just found too large is not measured again.
Font fittingFont(const Font& font, const std::string& text, int width, int height) {
    const QString s = QString::fromStdString(text);
    Font f = font;
    int tooLarge = 0;  // the pixel size last found too large
    for (; f.size > 5; f.size -= 0.25) {
        const QFont q = toQFont(f);
        if (q.pixelSize() == tooLarge) continue;
        const QRect needed = QFontMetrics(q).boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, s);
        if (needed.width() <= width && needed.height() <= height) break;
        tooLarge = q.pixelSize();
    }
    return f;
}

}  // namespace tk
