// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

#include <QPainter>
#include <algorithm>

#include "controls.h"
#include "runtime.h"

namespace tk {

// The runtime is told of the form at construction and forgets it at destruction, so it knows every
// form alive.
Form::Form(Runtime& runtime, std::string name) : rt_(runtime), name_(std::move(name)) { rt_.addForm(this); }

Form::~Form() { rt_.removeForm(this); }

// ---------------------------------------------------------------- lifecycle

void Form::ensureLoaded() {
    // loaded_ is set before onLoad runs, so a Show or ensureLoaded called from within onLoad does
    // not load the form a second time.
    if (loaded_) return;
    loaded_ = true;
    resizeRaster();
    onLoad();
    // Timers are reported to the host only now: controlChanged withholds them while the form is
    // not loaded.
    for (Control* c : order_) {
        if (auto* t = dynamic_cast<Timer*>(c)) rt_.host().timerChanged(*t);
    }
}

void Form::Show() {
    ensureLoaded();
    // Only a hidden form is marked wholly dirty and announced to the host; showing a visible one
    // only activates it.
    if (!visible_) {
        visible_ = true;
        markAllDirty();
        rt_.host().formShown(*this);
    }
    // Activate fires when the form becomes the active one, not on every Show of a form already
    // active.
    if (rt_.activeForm() != this) {
        rt_.setActiveForm(this);
        onActivate();
    }
}

void Form::Hide() {
    if (!visible_) return;
    visible_ = false;
    // A button still down when the form hides would otherwise leave the mouse captured and the
    // next press would not take capture anew.
    capturing_ = false;
    buttonsDown_ = 0;
    if (rt_.activeForm() == this) rt_.setActiveForm(nullptr);
    rt_.host().formHidden(*this);
    // nothing shows it now: it is composed again when shown or probed
    raster_ = QImage();
    markAllDirty();
}

// ---------------------------------------------------------------- properties

void Form::changed() { rt_.host().formChanged(*this); }

void Form::setCaption(const std::string& c) {
    caption_ = c;
    changed();
}

void Form::setWindowState(windowState s) {
    windowState_ = s;
    resizeRaster();
    changed();
}

void Form::setBackColor(Colour c) {
    backColor_ = c;
    markAllDirty();
    changed();
}

void Form::setPicture(const tk::Picture& p) {
    picture_ = p;
    markAllDirty();
    changed();
}

void Form::setIcon(const tk::Picture& p) {
    icon_ = p;
    changed();
}

void Form::setMousePointer(pointer p) {
    mousePointer_ = p;
    changed();
}

void Form::setMouseIcon(const tk::Picture& p) {
    mouseIcon_ = p;
    changed();
}

// A maximised form reports the screen size, while width_ and height_ stay as set for its return to
// Normal.
double Form::Width() const { return windowState_ == windowState::Maximised ? Runtime::kScreenWidth : width_; }
double Form::Height() const {
    return windowState_ == windowState::Maximised ? Runtime::kScreenHeight : height_;
}

void Form::Move(double left, double top) {
    left_ = left;
    top_ = top;
    changed();
}

void Form::setSize(double width, double height) {
    width_ = width;
    height_ = height;
    resizeRaster();
    changed();
}

// ---------------------------------------------------------------- raster

QSize Form::rasterSize() const {
    // At least one pixel each way, so a form of zero size still gets a usable image.
    return QSize(std::max(1, toPixel(Width())), std::max(1, toPixel(Height())));
}

void Form::resizeRaster() {
    const QSize size = rasterSize();
    // The drawing layer keeps what it holds: the old image is painted at the top-left of a fresh
    // transparent one, so growing adds empty room and shrinking crops the right and bottom.
    if (!drawing_.isNull() && drawing_.size() != size) {
        const QImage before = drawing_;
        drawing_ = QImage();
        QPainter p(&drawingLayer());
        p.drawImage(0, 0, before);
    }
    if (raster_.size() == size) return;
    raster_ = QImage();  // made at the new size when next looked at
    markAllDirty();
}

// Made at the first drawing: most forms never draw on themselves.
QImage& Form::drawingLayer() {
    if (drawing_.isNull()) {
        // Premultiplied ARGB filled transparent, so only what was drawn covers the raster beneath.
        drawing_ = QImage(rasterSize(), QImage::Format_ARGB32_Premultiplied);
        drawing_.fill(Qt::transparent);
    }
    return drawing_;
}

void Form::markDirty(const QRect& r) {
    if (r.isEmpty()) return;
    // Damage is clipped to the form; dirty_ stays a single bounding rectangle, while screenDamage_
    // keeps the separate pieces.
    const QRect inside = r.intersected(QRect(QPoint(0, 0), rasterSize()));
    dirty_ = dirty_.united(inside);
    // a form nobody paints (or a long trail between two frames) keeps one box at most
    constexpr int kMostDamageRects = 64;
    screenDamage_ += inside;
    if (screenDamage_.rectCount() > kMostDamageRects) screenDamage_ = screenDamage_.boundingRect();
}

void Form::markAllDirty() {
    dirty_ = QRect(QPoint(0, 0), rasterSize());
    screenDamage_ = dirty_;
}

QRegion Form::takeScreenDamage() {
    // Swapping hands over the region and leaves screenDamage_ empty in one step.
    QRegion taken;
    taken.swap(screenDamage_);
    return taken;
}

const QImage& Form::raster() {
    // A dropped raster is rebuilt at the current size and then repainted in full.
    if (raster_.isNull()) {
        raster_ = QImage(rasterSize(), QImage::Format_RGB32);
        dirty_ = raster_.rect();
    }
    if (dirty_.isEmpty()) return raster_;
    QPainter p(&raster_);
    // Only the dirty rectangle is repainted, in layer order: background, picture, then the
    // drawings under the controls when AutoRedraw is on, or over them when it is off.
    p.setClipRect(dirty_);
    p.fillRect(dirty_, toQColor(backColor_));
    if (!picture_.isNull()) p.drawImage(0, 0, picture_.image());
    const bool drawn = !drawing_.isNull();
    if (autoRedraw_ && drawn) p.drawImage(dirty_.topLeft(), drawing_, dirty_);
    for (const Control* c : order_) {
        // Windowed controls are left out: the host shows them as windows of their own above the
        // raster.
        if (c->Visible() && !c->windowed()) c->paint(p);
    }
    if (!autoRedraw_ && drawn) p.drawImage(dirty_.topLeft(), drawing_, dirty_);
    dirty_ = QRect();
    return raster_;
}

Colour Form::Point(double x, double y) {
    // Windowed controls are checked before the raster is brought up to date, so a point over one
    // costs no repaint.
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return -1;
    for (const Control* w : windowedControls()) {
        if (w->Visible() && w->containsTwips(x, y)) return -1;
    }
    const QImage& img = raster();
    const int px = toPixel(x), py = toPixel(y);
    // A twip coordinate just under the form's edge can round to a pixel past the raster, hence
    // this second bound.
    if (px >= img.width() || py >= img.height()) return -1;
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(py));
    // The alpha byte is masked off before conversion.
    return fromQRgb(line[px] & 0xFFFFFF);
}

// ---------------------------------------------------------------- drawing

namespace {
QPoint pixelAt(double x, double y) { return QPoint(toPixel(x), toPixel(y)); }

// The pixels from one corner to the other, both included, whichever corner comes first.
QRect between(QPoint a, QPoint b) {
    // Example: a = (10, 5), b = (3, 8) gives the rectangle from (3, 5) to (10, 8), 8 x 4 pixels,
    // both corners included.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}
}  // namespace

void Form::Box(double x1, double y1, double x2, double y2, Colour colour) {
    const QRect rect = between(pixelAt(x1, y1), pixelAt(x2, y2));
    QPainter p(&drawingLayer());
    // A negative colour means ForeColor.
    p.fillRect(rect, toQColor(colour < 0 ? foreColor_ : colour));
    markDirty(rect);
    changed();
}

void Form::Line(double x1, double y1, double x2, double y2, Colour colour) {
    const QPoint a = pixelAt(x1, y1), b = pixelAt(x2, y2);
    QPainter p(&drawingLayer());
    p.setPen(QPen(toQColor(colour < 0 ? foreColor_ : colour), 1));
    p.drawLine(a, b);
    markDirty(between(a, b));  // both end pixels, whichever way the line runs
    changed();
}

void Form::Cls() {
    // Cls drops the layer outright; the next drawing makes a fresh transparent one.
    drawing_ = QImage();
    markAllDirty();
    changed();
}

void Form::Refresh() {
    // Without AutoRedraw the drawings do not survive a refresh; with it they stay under the
    // controls.
    if (!autoRedraw_) drawing_ = QImage();
    markAllDirty();
    rt_.host().repaintNow(*this);
}

// ---------------------------------------------------------------- controls

void Form::addControl(Control* c) {
    // the control is not fully built yet: whether it is a window is looked up later
    order_.push_back(c);
    // created_ keeps creation (tab) order, while order_ is reordered by moveInOrder.
    created_.push_back(c);
    windowedStale_ = true;
}

const std::vector<Control*>& Form::windowedControls() const {
    // Rebuilt lazily after any add, removal or reorder, since windowed() cannot be asked during
    // addControl.
    if (windowedStale_) {
        windowed_.clear();
        for (Control* c : order_) {
            if (c->windowed()) windowed_.push_back(c);
        }
        windowedStale_ = false;
    }
    return windowed_;
}

void Form::removeControl(Control* c) {
    // Every occurrence of the control is dropped from both lists.
    auto drop = [c](std::vector<Control*>& v) { v.erase(std::remove(v.begin(), v.end(), c), v.end()); };
    drop(order_);
    drop(created_);
    windowedStale_ = true;
    // Focus and capture forget the removed control; the next key or mouse event then picks a
    // target afresh.
    if (focus_ == c) focus_ = nullptr;
    if (captured_ == c) captured_ = nullptr;
}

void Form::moveInOrder(Control* c, bool toFront) {
    auto it = std::find(order_.begin(), order_.end(), c);
    if (it == order_.end()) return;
    order_.erase(it);
    // order_ runs back to front, so the front is its end.
    if (toFront) order_.push_back(c);
    else order_.insert(order_.begin(), c);
    windowedStale_ = true;
}

void Form::controlChanged(Control& c, const QRect& before) {
    // Timers draw nothing: only the host hears of them, and only once the form is loaded.
    if (auto* t = dynamic_cast<Timer*>(&c)) {
        if (loaded_) rt_.host().timerChanged(*t);
        return;
    }
    // Windowed controls and menus are the host's to redraw; a lightweight one dirties both its old
    // and its new rectangle, the new one empty when it is hidden.
    if (c.windowed() || dynamic_cast<Menu*>(&c)) {
        rt_.host().controlChanged(c);
    } else {
        const QRect after = c.Visible() ? c.pixelRect() : QRect();
        if (!autoRedraw_ && !drawing_.isNull()) {
            // a lightweight control repaints its area, which wipes the drawings there
            QPainter p(&drawing_);
            p.setCompositionMode(QPainter::CompositionMode_Clear);
            if (!before.isEmpty()) p.fillRect(before, Qt::transparent);
            if (!after.isEmpty()) p.fillRect(after, Qt::transparent);
        }
        markDirty(before);
        markDirty(after);
    }
    // The host is told only while the form is visible; Show repaints everything anyway.
    if (visible_) changed();
}

std::vector<Menu*> Form::topMenus() const {
    std::vector<Menu*> menus;
    for (Control* c : created_) {
        auto* m = dynamic_cast<Menu*>(c);
        // Top-level menus are those without a parent, in creation order.
        if (m && !m->parent()) menus.push_back(m);
    }
    return menus;
}

Control* Form::focusTarget() const {
    // The focused control while it can still take focus, else the first in tab order that can;
    // nullptr when none can.
    if (focus_ && focus_->focusable() && focus_->reachable()) return focus_;
    for (Control* c : created_) {
        if (c->focusable() && c->reachable()) return c;
    }
    return nullptr;
}

CommandButton* Form::defaultButton() const {
    for (Control* c : created_) {
        auto* b = dynamic_cast<CommandButton*>(c);
        if (b && b->Default()) return b;
    }
    return nullptr;
}

Control* Form::controlAt(double x, double y) const {
    const auto& windowed = windowedControls();
    // Windowed controls are searched front first; a disabled one still covers the point and
    // swallows the event (nullptr), whereas an unreachable lightweight control lets it through to
    // what lies beneath.
    for (auto it = windowed.rbegin(); it != windowed.rend(); ++it) {
        Control* c = *it;
        if (c->Visible() && c->containsTwips(x, y)) return c->Enabled() ? c : nullptr;
    }
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        Control* c = *it;
        if (!c->windowed() && c->reachable() && c->containsTwips(x, y)) return c;
    }
    return nullptr;
}

// ---------------------------------------------------------------- input

namespace {
enum { kDown, kUp, kMove };
}

void Form::mouseEvent(int kind, int button, int shift, double x, double y) {
    rt_.dispatch([&] {
        if (!enabled_ || !visible_) return;
        // While capturing, every event goes to the captured control (or the form when it is null),
        // even outside it.
        Control* target = capturing_ ? captured_ : controlAt(x, y);
        // Press is handled before the handler runs so capture and focus are set first; release
        // after, so Click follows MouseUp.
        if (kind == kDown) pressButton(target, button);
        sendMouse(kind, target, button, shift, x, y);
        if (kind == kUp) releaseButton(target, button, x, y);
    });
}

// The first button pressed gives the mouse to the control under it (or the form) until the
// last one is released.
void Form::pressButton(Control* target, int button) {
    // Buttons are OR'd into a mask: Left (1) then Right (2) gives 3; capture is taken on the first
    // only.
    buttonsDown_ |= button;
    if (!capturing_) {
        capturing_ = true;
        captured_ = target;
    }
    if (target && target->focusable()) focus_ = target;
}

void Form::releaseButton(Control* target, int button, double x, double y) {
    buttonsDown_ &= ~button;
    // Capture ends only when the mask is back to zero: in that example letting go of Left leaves 2
    // and nothing more happens.
    if (buttonsDown_ != 0 || !capturing_) return;
    capturing_ = false;
    captured_ = nullptr;
    // Click comes only from a Left release; a control gets it only if released over it, so
    // dragging off cancels, while the form always gets it.
    if (button != mouse::Left) return;
    if (!target) onClick();
    else if (target->containsTwips(x, y)) deliverClick(*target);
}

// A control's handler gets the point in its own twips; the form's, in the form's.
void Form::sendMouse(int kind, Control* target, int button, int shift, double x, double y) {
    if (!target) {
        if (kind == kDown) onMouseDown(button, shift, x, y);
        else if (kind == kUp) onMouseUp(button, shift, x, y);
        else onMouseMove(button, shift, x, y);
        return;
    }
    // Example: a control at Left 1200, Top 600 receives form point (1500, 900) as (300, 300).
    const double cx = x - target->Left(), cy = y - target->Top();
    const auto& handler = kind == kDown ? target->onMouseDown
                          : kind == kUp ? target->onMouseUp
                                        : target->onMouseMove;
    if (handler) handler(button, shift, cx, cy);
}

void Form::deliverMouseDown(int button, int shift, double x, double y) {
    mouseEvent(kDown, button, shift, x, y);
}
void Form::deliverMouseUp(int button, int shift, double x, double y) { mouseEvent(kUp, button, shift, x, y); }
void Form::deliverMouseMove(int buttons, int shift, double x, double y) {
    mouseEvent(kMove, buttons, shift, x, y);
}

void Form::deliverKeyDown(int keyCode, int shift) {
    rt_.dispatch([&] {
        if (!enabled_ || !visible_) return;
        // Return with a reachable default button clicks that button instead of going to KeyDown;
        // swallowPress_ then drops the KeyPress that follows.
        if (keyCode == key::Return) {
            CommandButton* b = defaultButton();
            if (b && b->reachable()) {
                swallowPress_ = true;
                deliverClick(*b);
                return;
            }
        }
        routeKey(&Form::onKeyDown, &Control::onKeyDown, keyCode, shift);
    });
}

void Form::deliverKeyUp(int keyCode, int shift) {
    rt_.dispatch([&] {
        if (enabled_ && visible_) routeKey(&Form::onKeyUp, &Control::onKeyUp, keyCode, shift);
    });
}

// A key goes to the control that has the focus, and to the form first when it previews the
// keys or no control can take them.
void Form::routeKey(void (Form::*formHandler)(int, int), KeyHandler Control::*controlHandler, int keyCode,
                    int shift) {
    Control* target = focusTarget();
    // The form's handler runs before the control's when KeyPreview is on, and alone when no
    // control can take focus.
    if (keyPreview_ || !target) (this->*formHandler)(keyCode, shift);
    if (target && target->*controlHandler) (target->*controlHandler)(keyCode, shift);
}

void Form::deliverKeyPress(int charCode) {
    rt_.dispatch([&] {
        if (swallowPress_) {
            swallowPress_ = false;
            // Any next key press clears the flag; only a Return is dropped, and that happens even
            // on a disabled or hidden form.
            if (charCode == key::Return) return;
        }
        if (!enabled_ || !visible_) return;
        Control* target = focusTarget();
        if (keyPreview_ || !target) onKeyPress(charCode);
        if (target && target->onKeyPress) target->onKeyPress(charCode);
    });
}

void Form::deliverClick(Control& c) {
    rt_.dispatch([&] {
        if (!enabled_ || !c.reachable()) return;
        if (c.focusable()) focus_ = &c;
        if (auto* box = dynamic_cast<CheckBox*>(&c))
            box->setValue(box->Value() == checkValue::Checked ? checkValue::Unchecked : checkValue::Checked);
        if (c.onClick) c.onClick();
    });
}

void Form::deliverPadStick(double x, double y) {
    rt_.dispatch([&] {
        if (enabled_ && visible_) onPadStick(x, y);
    });
}

void Form::deliverPadButton(unsigned button, bool down) {
    rt_.dispatch([&] {
        if (enabled_ && visible_) onPadButton(button, down);
    });
}

void Form::deliverTimer(Timer& t) {
    rt_.dispatch([&] {
        // A timer event is dropped if the timer stopped since it was queued or the form is not
        // loaded.
        if (loaded_ && t.running() && t.onTimer) t.onTimer();
    });
}

void Form::deliverClose() {
    rt_.dispatch([&] { onClose(); });
}

// By default closing ends the program; a form that overrides onClose keeps it running.
void Form::onClose() { rt_.End(); }

}  // namespace tk
