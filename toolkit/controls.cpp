// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

#include <QFontMetrics>
#include <QPainter>

#include "form.h"
#include "runtime.h"

namespace tk {

// ---- Shape
void Shape::paint(QPainter& p) const {
    const QRect r = pixelRect();
    if (r.isEmpty()) return;
    // The fill stops one pixel short on the right and bottom: a 10 by 6 rectangle fills 9 by 5.
    const QRect inner(r.left(), r.top(), r.width() - 1, r.height() - 1);
    if (backStyle_ == backStyle::Opaque) p.fillRect(inner, toQColor(back_));
    // A solid fill is painted after the opaque back, so it hides it.
    if (fillStyle_ == fillStyle::Solid) p.fillRect(inner, toQColor(fill_));
    if (borderStyle_ != border::None) {
        const QColor c = toQColor(border_);
        // The border is four one-pixel strips over the whole rectangle, the bottom and right ones
        // on its last row and column.
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
    }
}

// ---- PictureBox
void PictureBox::setPicture(const Picture& pic) {
    picture_ = pic;
    // With AutoSize the resize through Move notifies the form; otherwise only the window needs a
    // repaint.
    if (autoSize_) fitToPicture();
    else windowChanged();
}

void PictureBox::setAutoSize(bool a) {
    autoSize_ = a;
    // Turning AutoSize off keeps the current size.
    if (autoSize_) fitToPicture();
}

void PictureBox::setBorderStyle(border s) {
    borderStyle_ = s;
    if (autoSize_) fitToPicture();
    else windowChanged();
}

void PictureBox::fitToPicture() {
    // A frame adds one pixel on each side: a 32 by 20 picture with a border sizes the box to 34 by
    // 22 pixels.
    const int frame = borderStyle_ != border::None ? 2 : 0;
    Move(Left(), Top(), toTwips(picture_.widthPx() + frame), toTwips(picture_.heightPx() + frame));
}

void PictureBox::paintWindow(QPainter& p) const {
    const QRect r = pixelRect();
    if (r.isEmpty()) return;
    p.fillRect(r, toQColor(back_));
    const int frame = borderStyle_ != border::None ? 1 : 0;
    if (!picture_.isNull()) {
        p.save();
        // The picture starts inside the frame and is clipped so it never paints over it.
        p.setClipRect(r.adjusted(frame, frame, -frame, -frame));
        p.drawImage(r.topLeft() + QPoint(frame, frame), picture_.image());
        p.restore();
    }
    if (frame) {
        p.setPen(QPen(QColor(0, 0, 0), 1));
        p.setBrush(Qt::NoBrush);
        // Shrinking by one keeps the one-pixel pen on the rectangle's last row and column rather
        // than beyond them.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

// ---- Image
void Image::setPicture(const Picture& pic) {
    change([&] { picture_ = pic; });
    // Without Stretch the control then takes the picture's pixel size; with it the size stays.
    if (!stretch_) Move(Left(), Top(), toTwips(pic.widthPx()), toTwips(pic.heightPx()));
}

namespace {
// Whether the painter may paint anywhere in `area`: inside its device and its clip.
bool withinReach(const QPainter& p, const QRect& area) {
    const QPaintDevice& device = *p.device();
    // The device's full rectangle mapped back through the inverse transform gives the reach in the
    // painter's own coordinates.
    QRectF reach = p.transform().inverted().mapRect(QRectF(0, 0, device.width(), device.height()));
    if (p.hasClipping()) reach &= p.clipBoundingRect();
    return reach.intersects(area);
}
}  // namespace

void Image::paint(QPainter& p) const {
    if (picture_.isNull()) return;
    const QRect r = pixelRect();
    // a picture out of reach (a store of poses kept below the window's edge) is not decoded
    const QRect area = stretch_ ? r : QRect(r.topLeft(), QSize(picture_.widthPx(), picture_.heightPx()));
    if (!withinReach(p, area)) return;
    if (stretch_) {
        if (r.isEmpty()) return;
        p.drawImage(r, picture_.image());
    } else {
        p.drawImage(r.topLeft(), picture_.image());
    }
}

// ---- Label
void Label::setCaption(const std::string& c) {
    if (c == caption_) return;
    change([&] { caption_ = c; });
}

void Label::paint(QPainter& p) const {
    const QRect r = pixelRect();
    if (r.isEmpty()) return;
    if (backStyle_ == backStyle::Opaque) p.fillRect(r, toQColor(back_));
    if (caption_.empty()) return;
    QString text = QString::fromStdString(caption_);
    // CRLF is replaced first so it becomes one break, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    int flags = Qt::AlignTop | Qt::TextWordWrap;
    flags |= alignment_ == align::Right    ? Qt::AlignRight
             : alignment_ == align::Centre ? Qt::AlignHCenter
                                           : Qt::AlignLeft;
    p.save();
    p.setClipRect(r);
    p.setFont(toQFont(font_));
    p.setPen(toQColor(fore_));
    p.drawText(r, flags, text);
    p.restore();
}

void Label::fitHeight() {
    const QRect r = pixelRect();
    // Without width no wrapping can be measured, so the height is left alone.
    if (r.width() <= 0) return;
    const QFontMetrics metrics(toQFont(font_));
    // A very tall bound leaves only the width limiting the measured text.
    const QRect needed = metrics.boundingRect(QRect(0, 0, r.width(), 1 << 20), Qt::TextWordWrap,
                                              QString::fromStdString(caption_));
    setHeight(toTwips(needed.height()));
}

// ---- CommonDialog
CommonDialog::CommonDialog(Form& form, std::string name) : Control(form, std::move(name)) {
    // Made hidden at once, so change notices report no earlier area for it.
    setVisible(false);
}

bool CommonDialog::ShowColor() { return form().runtime().ShowColor(color_); }

// ---- TextBox
void TextBox::setText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    windowChanged();
    // onChange runs only for a real change, after the window is told.
    if (onChange) onChange();
}

// ---- Menu
Menu::Menu(Form& form, std::string name, std::string caption, Menu* parent, int index)
    : Control(form, std::move(name), index), parent_(parent), caption_(std::move(caption)) {
    // Items list in the order they were constructed.
    if (parent_) parent_->items_.push_back(this);
}

Menu::Menu(Form& form, std::string name, int index, Menu* parent)
    : Menu(form, std::move(name), std::string(), parent, index) {}

bool Menu::reachable() const {
    for (const Menu* m = this; m; m = m->parent_) {
        // Any hidden or disabled ancestor makes the item unreachable, however its own flags stand.
        if (!m->Visible() || !m->Enabled()) return false;
    }
    return true;
}

// ---- Timer
Timer::~Timer() { form().runtime().host().timerGone(*this); }

void Timer::setInterval(int ms) {
    // A negative interval clamps to 0, which stops the timer since running needs a positive
    // interval.
    interval_ = ms < 0 ? 0 : ms;
    windowChanged();
}

}  // namespace tk
