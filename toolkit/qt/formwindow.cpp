// SPDX-License-Identifier: GPL-3.0-or-later
#include "formwindow.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "frameclock.h"
#include "keys.h"
#include "pointertracker.h"
#include "toolkit/controls.h"
#include "toolkit/font.h"
#include "toolkit/form.h"
#include "toolkit/runtime.h"
#include "trace.h"
#include "x11window.h"

namespace tkqt {

namespace {
enum { kDown, kUp, kMove };

int buttonsOf(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

int shiftOf(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

QString text(const std::string& s) { return QString::fromStdString(s); }

QFont scaledFont(const tk::Font& f, Scale scale) {
    QFont q = tk::toQFont(f);
    if (q.pixelSize() > 0) q.setPixelSize(scale.rounded(q.pixelSize()));
    return q;
}

bool allTransparent(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) != 0) return false;
        }
    }
    return true;
}

// A button whose colour was chosen shows that colour, flat with a raised edge, enabled or not.
QString buttonStyle(tk::Colour c) {
    const QColor q = tk::toQColor(c);
    return QString(
               "QPushButton { background-color: %1; border: 1px solid black; "
               "border-top-color: %2; border-left-color: %2; }")
        .arg(q.name(), q.lighter(150).name());
}
// A button that stays down while checked looks plainly down: dark and sunk in, its caption
// white; up, it keeps the style's own look.
QString pressedStyle() {
    return QStringLiteral(
        "QPushButton:checked { background-color: #1c3a80; color: white; border: 2px solid #0a1430; "
        "border-bottom-color: #7f9ad8; border-right-color: #7f9ad8; }");
}
}  // namespace

// ---------------------------------------------------------------- the canvas

// A surface that hands the pointer's events to its form's window: the canvas, and the margins
// around it that the display paints.
class PointerSurface : public QWidget {
public:
    PointerSurface(FormWindow& w, QWidget* parent) : QWidget(parent), w_(w) {
        setMouseTracking(true);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override { w_.pointerButton(e, kDown); }
    void mouseReleaseEvent(QMouseEvent* e) override { w_.pointerButton(e, kUp); }
    void mouseMoveEvent(QMouseEvent* e) override { w_.pointerMoved(e); }
    void enterEvent(QEnterEvent* e) override { w_.pointerEntered(e->globalPosition().toPoint()); }
    void leaveEvent(QEvent*) override { w_.pointerLeft(); }

    FormWindow& w_;
};

class Canvas : public PointerSurface {
public:
    explicit Canvas(FormWindow& w) : PointerSurface(w, &w) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    // Only the asked region: each of its rectangles from the form pixels it shows, picture
    // boxes included; nothing of the form shows outside its area.
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        const CanvasMap map = w_.map();
        const QRect target = map.formArea();
        const QRegion around = e->region().subtracted(target);
        for (const QRect& r : around) p.fillRect(r, Qt::black);
        const QRect form(QPoint(0, 0), CanvasMap::formPixels(w_.form_));
        for (const QRect& r : e->region().intersected(target)) {
            const QRect source = map.toForm(r).intersected(form);
            if (source.isEmpty()) continue;
            const QRect piece = r.translated(-target.topLeft());
            paintAt(p, r.topLeft(), w_.composed(source), source.topLeft(), map.scale(), piece);
        }
        w_.noteShownBoxes(e->region());
        if (QRegion(rect()).subtracted(e->region()).isEmpty()) trace::firstFullScreen();
    }
    // The form's area moves with the canvas's size (a maximised form is centred): so do the
    // child windows.
    void resizeEvent(QResizeEvent*) override {
        for (auto& [control, widget] : w_.children_) {
            if (widget) w_.placeChild(*control, widget);
        }
    }
};

// ---------------------------------------------------------------- the margins

// The whole screen around a maximised form's area, under X11: a window of its own with the
// form's window inside it, which the display paints black. The program never paints it and
// keeps no image of it (a whole screen of pixels, twice the form's area at 1920 x 1080). To the
// window manager it is the form's window: it has the form's caption, takes the keyboard and
// is asked to close; what reaches it goes on to the form's window.
class Margins : public PointerSurface {
public:
    explicit Margins(FormWindow& w) : PointerSurface(w, nullptr) { setUpdatesEnabled(false); }
    FormWindow& formWindow() const { return w_; }
    using QWidget::destroy;  // its native window goes when the form's does

protected:
    void keyPressEvent(QKeyEvent* e) override { passOn(e); }
    void keyReleaseEvent(QKeyEvent* e) override { passOn(e); }
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        w_.close();
    }

private:
    void passOn(QKeyEvent* e) {
        QWidget* focus = QApplication::focusWidget();
        QCoreApplication::sendEvent(focus && focus != this ? focus : &w_, e);
    }
};

// ---------------------------------------------------------------- the window

FormWindow::FormWindow(tk::Form& form, FrameClock& frames, PointerTracker& pointer, Scale scale,
                       bool windowMode)
    : QWidget(nullptr),
      form_(form),
      frames_(frames),
      pointer_(pointer),
      scale_(scale),
      windowMode_(windowMode) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    setWindowRole(text(form_.name()));  // which form a window is, where titles may all be alike
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (!form_.topMenus().empty()) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setCursor(Qt::ArrowCursor);  // whatever pointer the form shows
        menuBar_->setFont(scaledFont(tk::Font{}, scale_));
        layout->setMenuBar(menuBar_);
    }
    canvas_ = new Canvas(*this);
    layout->addWidget(canvas_);
    for (tk::Control* c : form_.controls()) {
        if (QWidget* child = createChild(*c)) children_[c] = child;
    }
    waylandPointer_ = WaylandPointer::forWindow(*this, [this] {
        const QRect area = map().formArea();
        return QRect(canvas_->mapTo(this, area.topLeft()), area.size());
    });
    // Qt takes a window inside another for no window of its own: the margins, or the form's
    // window inside them, taking the keyboard makes the form's window the active one
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        if (focus && inMargins() && (focus == windowHandle() || focus == margins_->windowHandle()))
            takeActivation();
    });
    syncAll();
}

FormWindow::~FormWindow() {
    // the form's native window goes before the margins', which would take it along
    if (!inMargins()) return;
    x11::forgetInner(winId());
    destroy();
}

void FormWindow::syncAll() {
    syncWindow();
    syncCursor();
    syncMenus();
    for (auto& [control, widget] : children_) syncControl(*control);
    repaintCanvas(false);
}

void FormWindow::scheduleSync() {
    syncPending_ = true;
    frames_.request();
}

// A form kept out of the task bar has a caption no player was meant to read ("Form8"): the
// window manager shows the program's name for it.
QString FormWindow::title() const {
    return form_.ShowInTaskbar() || unlistedTitle_.isEmpty() ? text(form_.Caption()) : unlistedTitle_;
}

void FormWindow::syncWindow() {
    if (windowTitle() != title()) {
        setWindowTitle(title());
        if (inMargins()) x11::unname(winId());
    }
    if (!form_.Icon().isNull() && form_.Icon() != iconShown_) {
        iconShown_ = form_.Icon();
        setWindowIcon(QIcon(QPixmap::fromImage(iconShown_.image())));
        if (margins_) margins_->setWindowIcon(windowIcon());
    }
    if (margins_) margins_->setWindowTitle(windowTitle());

    const bool maximised = form_.WindowState() == tk::windowState::Maximised,
               asWindow = maximised && windowMode_;
    Qt::WindowFlags flags = Qt::Window;
    if (form_.BorderStyle() == tk::border::None && !asWindow) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint;
        if (form_.MinButton()) flags |= Qt::WindowMinimizeButtonHint;
        if (form_.MaxButton() && form_.BorderStyle() == tk::border::Sizable)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    // New flags hide the window. A maximised form is shown again by showMaximisedForm alone,
    // straight in its new mode: shown first as it was, then switched while the window manager
    // is still mapping it, it may stay as it was (a window-sized piece of the full screen).
    const bool shown = isVisible(), reshow = shown && windowFlags() != flags;
    if (windowFlags() != flags) {
        leaveMargins();  // new flags are for a window of its own (Qt fails on a window inside another)
        setWindowFlags(flags);
    }

    const QSize pixels = scale_.span(CanvasMap::formPixels(form_));
    if (maximised && !asWindow) {
        canvas_->setMinimumSize(pixels);
        canvas_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);  // undoes the window mode's fixed size
    } else {
        canvas_->setFixedSize(pixels);
        if (form_.BorderStyle() != tk::border::Sizable || asWindow)
            layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
    if (maximised && shown && (reshow || showsWholeScreen() == asWindow)) showMaximisedForm();
    else if (reshow) show();
}

void FormWindow::showMaximisedForm() {
    const QScreen* on = screen() ? screen() : QGuiApplication::primaryScreen();
    if (windowMode_) {
        leaveMargins();
        showNormal();
        adjustSize();
        const QRect room = on->availableGeometry();
        // the native window's own frame: the widget's may still be the margins it came out of
        windowHandle()->setFramePosition(room.topLeft() +
                                         QPoint(room.width() - width(), room.height() - height()) / 2);
        return;
    }
    if (!menuBar_ && x11::available()) return showInMargins(on->geometry());
    // the geometry is set by hand too, for screens without a window manager
    setGeometry(on->geometry());
    showFullScreen();
}

// The margins take the whole screen, the form's window only the form's area in the middle of
// it, where it would lie in a canvas of the screen's size: the same pixels at the same places.
void FormWindow::showInMargins(const QRect& screen) {
    if (!margins_) {
        margins_ = std::make_unique<Margins>(*this);
        margins_->setWindowTitle(windowTitle());
        margins_->setWindowRole(windowRole());
        margins_->setWindowIcon(windowIcon());
        margins_->setCursor(canvas_->cursor());
    }
    if (margins_->windowFlags() != windowFlags()) margins_->setWindowFlags(windowFlags());
    margins_->setGeometry(screen);
    x11::paintBlack(margins_->winId());
    if (windowState() != Qt::WindowNoState) setWindowState(Qt::WindowNoState);
    if (!inMargins()) {
        // a window shown on its own (window mode) may still be the window manager's, which
        // could take it back out of the margins: a new one goes in
        if (windowHandle()) {
            hide();
            destroy();
        }
        winId();
        windowHandle()->setParent(margins_->windowHandle());
        x11::unname(winId());
        x11::keyboardToOuter(winId(), margins_->winId());
    }
    setGeometry(CanvasMap(scale_, CanvasMap::formPixels(form_), screen.size(), true).formArea());
    margins_->showFullScreen();
    show();
}

// Back to a window of its own (window mode): the margins go, and so does the native window
// inside them (Qt misplaces a window taken out of another); showing makes a new one.
void FormWindow::leaveMargins() {
    if (!margins_) return;
    if (inMargins()) {
        x11::forgetInner(winId());
        hide();
        destroy();
    }
    margins_->hide();
}

bool FormWindow::inMargins() const {
    return margins_ && windowHandle() && windowHandle()->parent() == margins_->windowHandle() &&
           margins_->windowHandle();
}

bool FormWindow::showsWholeScreen() const { return inMargins() ? margins_->isVisible() : isFullScreen(); }

QWidget* FormWindow::dialogParent() { return inMargins() ? static_cast<QWidget*>(margins_.get()) : this; }

void FormWindow::bringForward() {
    QWidget* top = dialogParent();  // the window the window manager knows as the form's
    top->raise();
    top->activateWindow();
}

void FormWindow::takeActivation() {
    if (isVisible() && QApplication::activeWindow() != this) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(this);
        QT_WARNING_POP
    }
}

void FormWindow::hideEvent(QHideEvent* e) {
    if (margins_ && !e->spontaneous()) margins_->hide();
}

void FormWindow::setMode(Scale scale, bool windowMode) {
    windowMode_ = windowMode;
    if (scale == scale_) return;
    scale_ = scale;
    if (menuBar_) menuBar_->setFont(scaledFont(tk::Font{}, scale_));
    pointerKind_.reset();  // the pointer's picture is drawn again at the new scale
    syncAll();
}

// The form's pointer shows over the canvas, and over the form's window and its margins too: Qt
// gives a window the pointer of the canvas's parent once the pointer has left the canvas, and a
// confined pointer put back on the playfield's edge would show the usual pointer there for a
// moment (enough for XWayland to let go of the pointer it was holding for the game).
void FormWindow::syncCursor() {
    if (form_.MousePointer() == pointerKind_ && form_.MouseIcon() == pointerShown_) return;
    pointerKind_ = form_.MousePointer();
    pointerShown_ = form_.MouseIcon();
    std::optional<QCursor> shown;  // none: the usual pointer
    if (form_.MousePointer() == tk::pointer::Custom && !form_.MouseIcon().isNull()) {
        const QImage& icon = form_.MouseIcon().image();
        shown = allTransparent(icon)
                    ? QCursor(Qt::BlankCursor)
                    : QCursor(QPixmap::fromImage(icon.scaled(scale_.span(icon.size()))), 0, 0);
    }
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(canvas_),
                       static_cast<QWidget*>(margins_.get())}) {
        if (w && shown) w->setCursor(*shown);
        else if (w) w->unsetCursor();
    }
}

void FormWindow::showAtDesignedPlace() {
    QScreen* screen = QGuiApplication::primaryScreen();
    move(designedPlace(form_.Left(), form_.Top(), scale_, screen->geometry()));
    keepOnScreen();
    show();
    // a window manager adds its frame once the window is shown
    QTimer::singleShot(0, this, [this] { keepOnScreen(); });
}

void FormWindow::hideAndRelease() {
    hide();
    QTimer::singleShot(0, this, [this] {
        if (isVisible() || !testAttribute(Qt::WA_WState_Created)) return;
        if (inMargins()) x11::forgetInner(winId());
        destroy();  // before the margins', which would take it along
        if (margins_) margins_->destroy();
#if defined(__GLIBC__)
        // a screen left behind gave back its pictures: the free pages inside the heap go back
        // to the system too (about half a megabyte at each change of screen)
        malloc_trim(0);
#endif
    });
}

void FormWindow::keepOnScreen() {
    // before its first show a window's size is only its layout's wish
    const QRect frame(frameGeometry().topLeft(), isVisible() ? frameGeometry().size() : sizeHint());
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint place = placeOnScreen(frame, screen->availableGeometry());
    if (place != frame.topLeft()) move(place);
}

CanvasMap FormWindow::map() const { return CanvasMap::of(form_, scale_, canvas_->size()); }

// The form pixels `source` as they show: the raster with the picture boxes over it. The whole
// raster with no box over it (a screen's first paint, often) is the raster itself, not a copy.
QImage FormWindow::composed(const QRect& source) const {
    const QImage& raster = form_.raster();
    QImage picture = source == raster.rect() ? raster : raster.copy(source);
    std::optional<QPainter> p;
    for (tk::Control* c : form_.windowedControls()) {
        auto* box = dynamic_cast<tk::PictureBox*>(c);
        if (!box || !box->Visible() || !box->pixelRect().intersects(source)) continue;
        if (!p) {
            p.emplace(&picture);
            p->translate(-source.topLeft());
        }
        box->paintWindow(*p);
    }
    return picture;
}

bool FormWindow::paintFrame() {
    if (!syncPending_ && boxesChanged_.empty()) return false;
    if (syncPending_) {
        syncPending_ = false;
        syncWindow();
        syncCursor();
        syncMenus();
    }
    const CanvasMap mapping = map();
    QRegion region;
    region.swap(boxesPaintedEarly_);
    // a box painted early may show at its new place: what the display shows of it is unsure
    const bool shownAsNoted = region.isEmpty() && isVisible();
    for (const QRect& r : form_.takeScreenDamage()) region += mapping.toCanvas(r);
    // a changed picture box: where it was painted and where it is now, unless it looks the
    // same in the same place (moved where it was); a short move is one rectangle, less what
    // the display could move itself
    for (tk::Control* c : boxesChanged_) {
        const std::optional<BoxLook> now = lookOf(c, mapping);
        const auto shown = boxesShown_.find(c);
        const std::optional<BoxLook> before =
            shown != boxesShown_.end() ? std::optional<BoxLook>(shown->second) : std::nullopt;
        if (now == before) continue;
        if (now && before && now->place.intersects(before->place)) {
            const QRegion moved = shownAsNoted ? moveOnDisplay(c, *before, *now, mapping) : QRegion();
            region += QRegion(now->place.united(before->place)).subtracted(moved);
        } else {
            if (before) region += before->place;
            if (now) region += now->place;
        }
    }
    boxesChanged_.clear();
    // around the form's area the window stays black: a box reaching past it repaints no more
    region &= mapping.formArea();
    if (region.isEmpty() || !isVisible()) return !region.isEmpty();
    canvas_->repaint(region);
    traceFrame();
    return true;
}

// A box that only slid by whole screen pixels keeps most of its pixels: where it showed and
// shows again with nothing else over it, the display copies them across itself (a glide of the
// banner then sends a sliver of new pixels instead of the whole strip). Returns the part so
// moved, in its new place; empty when the display cannot move it (the scale splits pixels, the
// box changed its look or size) or when too little would move to be worth a copy of its own.
QRegion FormWindow::moveOnDisplay(tk::Control* box, const BoxLook& before, const BoxLook& now,
                                  const CanvasMap& mapping) {
    constexpr long kWorthMoving = 64 * 64;  // screen pixels; a ball or a racket is sent afresh
    if (!mapping.scale().whole() || before.place.size() != now.place.size()) return QRegion();
    BoxLook slid = before;
    slid.place = now.place;
    if (!(slid == now)) return QRegion();
    const QPoint by = now.place.topLeft() - before.place.topLeft();
    const QRect area = mapping.formArea();
    // other windows, where they are and where they were shown: nothing is copied from or to there
    QRegion others;
    for (tk::Control* other : form_.windowedControls()) {
        if (other == box) continue;
        if (other->Visible()) others += mapping.toCanvas(other->pixelRect());
        if (const auto it = boxesShown_.find(other); it != boxesShown_.end()) others += it->second.place;
    }
    const QRect landing = before.place.intersected(area).translated(by).intersected(now.place);
    const QRegion kept = QRegion(landing.intersected(area)) - others - others.translated(by);
    long pixels = 0;
    for (const QRect& r : kept) pixels += long(r.width()) * r.height();
    if (pixels < kWorthMoving) return QRegion();
    for (const QRect& r : kept) canvas_->scroll(by.x(), by.y(), r.translated(-by).united(r));
    return kept;
}

std::optional<FormWindow::BoxLook> FormWindow::lookOf(tk::Control* c, const CanvasMap& mapping) const {
    auto* box = dynamic_cast<tk::PictureBox*>(c);
    if (!box || !box->Visible()) return std::nullopt;
    return BoxLook{mapping.toCanvas(box->pixelRect()), box->picture(), box->BackColor(), box->BorderStyle()};
}

// After a paint the boxes not waiting for a frame show as they are now. Those waiting show as
// they were outside the painted part and as they are now inside it: their frame repaints where
// they were, where they are then, and where this paint put them, which they may have left.
void FormWindow::noteShownBoxes(const QRegion& painted) {
    const CanvasMap mapping = map();
    for (tk::Control* c : form_.windowedControls()) {
        const std::optional<BoxLook> look = lookOf(c, mapping);
        if (boxesChanged_.count(c)) {
            if (look && painted.intersects(look->place)) boxesPaintedEarly_ += look->place;
        } else if (look) {
            boxesShown_[c] = *look;
        } else {
            boxesShown_.erase(c);
        }
    }
}

void FormWindow::traceFrame() const {
    if (!trace::on()) return;
    for (tk::Control* c : form_.controls()) {
        if (c->name() == trace::boxName() && c->Visible())
            return trace::frame(c->pixelRect().left(), c->pixelRect().top());
    }
    trace::frame(-1, -1);
}

void FormWindow::repaintCanvas(bool now) {
    form_.takeScreenDamage();  // all of it is painted here
    if (now && isVisible()) {
        canvas_->repaint();
    } else {
        canvas_->update();
    }
}

bool FormWindow::toTwips(const QPoint& global, double& x, double& y) const {
    return map().toTwips(canvas_->mapFromGlobal(global), x, y);
}

// ---------------------------------------------------------------- input

// A hidden form hears nothing. Qt may still send it the pointer's motion when it hid itself
// under a held button (a click that changes screens): that motion belongs to the form shown
// under the pointer, or the racket of the screen just shown would not follow the hand.
void FormWindow::pointerButton(QMouseEvent* e, int kind) {
    if (isVisible()) mouse(e, kind);
}

void FormWindow::pointerMoved(QMouseEvent* e) {
    FormWindow* target = isVisible() ? this : shownAt(e->globalPosition().toPoint());
    if (!target) return;
    target->keepPointerInside(e->globalPosition().toPoint());
    target->mouse(e, kMove);
}

// While the pointer is over the canvas or its margins its motion tells where it is; elsewhere
// the display is asked.
void FormWindow::pointerEntered(QPoint global) {
    if (isVisible()) keepPointerInside(global);
}

void FormWindow::pointerLeft() {
    pointer_.left();
    keepPointerInside();
}

FormWindow* FormWindow::shownAt(QPoint global) {
    QWidget* top = QApplication::topLevelAt(global);
    auto* w = dynamic_cast<FormWindow*>(top);
    if (auto* margins = dynamic_cast<Margins*>(top)) w = &margins->formWindow();
    return w && w->isVisible() ? w : nullptr;
}

void FormWindow::mouse(QMouseEvent* e, int kind) {
    double x = 0, y = 0;
    toTwips(e->globalPosition().toPoint(), x, y);
    const int shift = shiftOf(e->modifiers());
    switch (kind) {
        case kDown: form_.deliverMouseDown(buttonsOf(e->button()), shift, x, y); break;
        case kUp: form_.deliverMouseUp(buttonsOf(e->button()), shift, x, y); break;
        default: form_.deliverMouseMove(buttonsOf(e->buttons()), shift, x, y); break;
    }
}

void FormWindow::keyPressEvent(QKeyEvent* e) {
    const FormKey k = translateKey(*e);
    if (k.keyCode) form_.deliverKeyDown(k.keyCode, k.shift);
    if (k.charCode && !form_.runtime().ended()) form_.deliverKeyPress(k.charCode);
}

// A held key repeats its presses, not its release: the form hears it let go once.
void FormWindow::keyReleaseEvent(QKeyEvent* e) {
    if (e->isAutoRepeat()) return;
    const FormKey k = translateKey(*e);
    if (k.keyCode) form_.deliverKeyUp(k.keyCode, k.shift);
}

void FormWindow::closeForGood() {
    closingForGood_ = true;
    close();
}

void FormWindow::closeEvent(QCloseEvent* e) {
    if (closingForGood_) {
        e->accept();
        return;
    }
    e->ignore();
    form_.deliverClose();
}

void FormWindow::setConfined(bool confined) {
    confined_ = confined;
    if (waylandPointer_) waylandPointer_->keepInside(confined);
    keepPointerInside();
}

// Only while the window is active: switching to another window gives the pointer back.
bool FormWindow::confining() const { return confined_ && isActiveWindow() && isVisible(); }

void FormWindow::keepPointerInside() {
    if (confining()) keepPointerInside(QCursor::pos());
}

void FormWindow::keepPointerInside(QPoint pointer) {
    if (confining()) {
        const QRect r = map().formArea();
        const QRect global(canvas_->mapToGlobal(r.topLeft()), r.size());
        const QPoint kept(std::clamp(pointer.x(), global.left(), global.right()),
                          std::clamp(pointer.y(), global.top(), global.bottom()));
        if (kept != pointer && !waylandPointer_) QCursor::setPos(kept);
        pointer = kept;
    }
    pointer_.seen(pointer);
}

// ---------------------------------------------------------------- child windows

QWidget* FormWindow::createChild(tk::Control& c) {
    QWidget* w = nullptr;
    if (auto* b = dynamic_cast<tk::CommandButton*>(&c)) {
        auto* button = new QPushButton(canvas_);
        QObject::connect(button, &QPushButton::clicked, this, [this, b] { form_.deliverClick(*b); });
        w = button;
    } else if (auto* check = dynamic_cast<tk::CheckBox*>(&c)) {
        // a box, or a button that stays down while checked
        QAbstractButton* box = check->Style() == tk::checkStyle::Graphical
                                   ? static_cast<QAbstractButton*>(new QPushButton(canvas_))
                                   : new QCheckBox(canvas_);
        box->setCheckable(true);
        if (check->Style() == tk::checkStyle::Graphical) box->setStyleSheet(pressedStyle());
        // the form toggles the value; the widget only shows it
        QObject::connect(box, &QAbstractButton::clicked, this, [this, check] {
            form_.deliverClick(*check);
            syncControl(*check);
        });
        w = box;
    } else if (auto* t = dynamic_cast<tk::TextBox*>(&c)) {
        auto* edit = new QLineEdit(canvas_);
        QObject::connect(edit, &QLineEdit::textEdited, this, [this, t](const QString& s) {
            form_.runtime().dispatch([&] { t->setText(s.toStdString()); });
        });
        // Return is not taken by the box: it goes on to the window, which hands it to the form
        return edit;
    }
    if (w) w->setFocusPolicy(Qt::NoFocus);
    return w;
}

void FormWindow::placeChild(tk::Control& c, QWidget* w) {
    const CanvasMap mapping = map();
    const QRect place = mapping.toCanvas(c.pixelRect());
    w->setGeometry(place);
    // only the part inside the form shows
    if (mapping.formArea().contains(place)) w->clearMask();
    else w->setMask(QRegion(mapping.formArea().intersected(place).translated(-place.topLeft())));
    w->setVisible(c.Visible());
    w->setEnabled(c.Enabled());
    const QString tip = text(c.ToolTipText());
    if (w->toolTip() != tip) w->setToolTip(tip);
}

void FormWindow::syncControl(tk::Control& c) {
    if (dynamic_cast<tk::Menu*>(&c)) {
        syncMenus();
        return;
    }
    auto it = children_.find(&c);
    if (it == children_.end()) {
        if (c.windowed()) {  // a picture box is painted on the canvas
            boxesChanged_.insert(&c);
            frames_.request();
        }
        return;
    }
    QWidget* w = it->second;
    if (!w) return;
    placeChild(c, w);
    if (auto* b = dynamic_cast<tk::CommandButton*>(&c)) {
        auto* button = static_cast<QPushButton*>(w);
        button->setText(text(b->Caption()));
        button->setFont(scaledFont(b->font(), scale_));
        // set again, the same style would be worked out again for the button
        const QString style = b->backColorGiven() ? buttonStyle(b->BackColor()) : QString();
        if (button->styleSheet() != style) button->setStyleSheet(style);
        button->setDefault(b->Default());
    } else if (auto* check = dynamic_cast<tk::CheckBox*>(&c)) {
        auto* box = static_cast<QAbstractButton*>(w);
        box->setText(text(check->Caption()));
        box->setFont(scaledFont(check->font(), scale_));
        box->setChecked(check->Value() == tk::checkValue::Checked);
    } else if (auto* t = dynamic_cast<tk::TextBox*>(&c)) {
        auto* edit = static_cast<QLineEdit*>(w);
        if (edit->text() != text(t->Text())) edit->setText(text(t->Text()));
        edit->setFont(scaledFont(t->font(), scale_));
        edit->setFrame(t->BorderStyle() != tk::border::None);
        edit->setAlignment(t->Alignment() == tk::align::Centre  ? Qt::AlignCenter
                           : t->Alignment() == tk::align::Right ? (Qt::AlignRight | Qt::AlignVCenter)
                                                                : (Qt::AlignLeft | Qt::AlignVCenter));
    }
}

// ---------------------------------------------------------------- menus

void FormWindow::buildMenus() {
    menusBuilt_ = true;
    if (!menuBar_) return;
    for (tk::Menu* top : form_.topMenus()) {
        if (top->items().empty()) {
            QAction* a = menuBar_->addAction(text(top->Caption()));
            QObject::connect(a, &QAction::triggered, this, [this, top] { form_.deliverClick(*top); });
            actions_[top] = a;
            continue;
        }
        QMenu* menu = menuBar_->addMenu(text(top->Caption()));
        menu->setFont(menuBar_->font());  // pop-up menus do not take their bar's font
        actions_[top] = menu->menuAction();
        for (tk::Menu* item : top->items()) addMenu(menu, *item);
    }
}

void FormWindow::addMenu(QMenu* parent, tk::Menu& item) {
    if (item.isSeparator()) {
        actions_[&item] = parent->addSeparator();
        return;
    }
    if (!item.items().empty()) {
        QMenu* sub = parent->addMenu(text(item.Caption()));
        sub->setFont(parent->font());
        actions_[&item] = sub->menuAction();
        for (tk::Menu* child : item.items()) addMenu(sub, *child);
        return;
    }
    QAction* a = parent->addAction(text(item.Caption()));
    QObject::connect(a, &QAction::triggered, this, [this, m = &item] { form_.deliverClick(*m); });
    actions_[&item] = a;
}

void FormWindow::syncMenus() {
    if (!menusBuilt_) buildMenus();
    for (auto& [menu, action] : actions_) {
        if (!menu->isSeparator()) action->setText(text(menu->Caption()));
        action->setCheckable(menu->Checked());
        action->setChecked(menu->Checked());
        action->setEnabled(menu->Enabled());
        action->setVisible(menu->Visible());
    }
}

}  // namespace tkqt
