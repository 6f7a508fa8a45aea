// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real window of one form: the form's raster with its picture boxes over it, painted at
// the scale it is given and clipped to the form's area; buttons, check boxes and text boxes as
// native child widgets, and the form's menus as a menu bar.
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "canvasmap.h"
#include "waylandpointer.h"
#include "toolkit/colour.h"
#include "toolkit/form.h"
#include "toolkit/picture.h"

namespace tk {
class Control;
class Form;
class Menu;
}  // namespace tk

class QAction;
class QMenu;
class QMenuBar;

namespace tkqt {

class Canvas;
class FrameClock;
class Margins;
class PointerSurface;
class PointerTracker;

class FormWindow : public QWidget {
public:
    // Shown at `scale`, in window mode or not; what changes waits for a frame of `frames`, and
    // the pointer's motion over the window goes to `pointer`.
    FormWindow(tk::Form& form, FrameClock& frames, PointerTracker& pointer, Scale scale, bool windowMode);
    ~FormWindow() override;

    tk::Form& form() const { return form_; }
    // Brings the window in line with the form (caption, size, border, pointer, menus, children).
    void syncAll();
    // A property or the drawing changed: repaint, and bring the window in line soon.
    void scheduleSync();
    void syncControl(tk::Control& control);
    void repaintCanvas(bool now);
    // The form point under a global screen position, in twips; false outside the form.
    bool toTwips(const QPoint& global, double& x, double& y) const;
    void setConfined(bool confined);
    // A maximised form takes the whole screen, black around its scaled 640 x 400 area; in
    // window mode it is an ordinary window of that area's size, centred. Under X11 the black
    // around is a window of its own that the display paints, the form's window inside it.
    void showMaximisedForm();
    // The window that a dialog over the form belongs to, and that the window manager knows as
    // the form's: the margins around a maximised form, or the form's window itself.
    QWidget* dialogParent();
    // Raises the form's window (with its margins) and gives it the keyboard.
    void bringForward();
    // Any other form at its designed place on the screen, moved only as far as it takes to lie
    // wholly on it.
    void showAtDesignedPlace();
    // Shows the form at another scale, or in the other mode, from now on (the mode shows at the
    // next bringing in line).
    void setMode(Scale scale, bool windowMode);
    // What the window manager calls the window of a form kept out of the task bar, from the next
    // bringing in line; empty: the form's caption, as for every other form.
    void setUnlistedTitle(const QString& title) { unlistedTitle_ = title; }
    // A confined pointer that left the form's area is put back on its edge; the one-argument
    // form takes the pointer's place from a pointer event and tells the tracker where it is.
    void keepPointerInside();
    void keepPointerInside(QPoint pointer);
    // Hides the window and, once the event that hid it is over, gives back its native window
    // and backing store (a whole screen of pixels for a maximised form); showing it again makes
    // new ones.
    void hideAndRelease();
    // Closes the window as the program ends: the form is not asked.
    void closeForGood();
    // A frame: brings the window in line and repaints what changed since the last
    // frame. False when there was nothing to do.
    bool paintFrame();
    // Something changed that the next frame has to show.
    bool framePending() const { return syncPending_ || !boxesChanged_.empty(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    friend class Canvas;
    friend class PointerSurface;
    void syncWindow();
    QString title() const;  // the window's title as the window manager has it
    void syncCursor();
    void syncMenus();
    void buildMenus();
    void addMenu(QMenu* parent, tk::Menu& item);
    QWidget* createChild(tk::Control& control);
    void placeChild(tk::Control& control, QWidget* widget);
    CanvasMap map() const;  // where the form's pixels lie in the canvas now
    QImage composed(const QRect& source) const;
    void keepOnScreen();
    void mouse(QMouseEvent* event, int kind);
    // the pointer over the canvas or the margins
    void pointerButton(QMouseEvent* event, int kind);
    void pointerMoved(QMouseEvent* event);
    void pointerEntered(QPoint global);
    void pointerLeft();
    static FormWindow* shownAt(QPoint global);  // the form shown under a screen point, if any
    void showInMargins(const QRect& screen);
    void leaveMargins();
    bool inMargins() const;  // shown inside margins the display paints
    bool showsWholeScreen() const;
    void takeActivation();
    void traceFrame() const;
    bool confining() const;

    tk::Form& form_;
    FrameClock& frames_;
    PointerTracker& pointer_;
    Scale scale_;
    bool windowMode_;
    QString unlistedTitle_;
    bool closingForGood_ = false;
    Canvas* canvas_ = nullptr;
    std::unique_ptr<Margins> margins_;  // around a maximised form under X11, once shown so
    QMenuBar* menuBar_ = nullptr;
    std::map<tk::Control*, QPointer<QWidget>> children_;
    std::map<tk::Menu*, QAction*> actions_;
    bool confined_ = false;
    std::unique_ptr<WaylandPointer> waylandPointer_;  // under Wayland the compositor keeps the pointer in
    bool menusBuilt_ = false;
    bool syncPending_ = false;
    tk::Picture iconShown_, pointerShown_;  // what the window shows now, to skip repeats
    std::optional<tk::pointer> pointerKind_;  // none: no pointer set yet
    // A picture box as the window shows it: where (canvas pixels) and what.
    struct BoxLook {
        QRect place;
        tk::Picture picture;
        tk::Colour back = 0;
        tk::border border = tk::border::None;
        bool operator==(const BoxLook& o) const {
            return place == o.place && picture == o.picture && back == o.back && border == o.border;
        }
    };
    std::optional<BoxLook> lookOf(tk::Control* box, const CanvasMap& mapping) const;  // none: hidden
    QRegion moveOnDisplay(tk::Control* box, const BoxLook& before, const BoxLook& now,
                          const CanvasMap& mapping);
    void noteShownBoxes(const QRegion& painted);
    std::map<tk::Control*, BoxLook> boxesShown_;  // visible picture boxes as last painted
    std::set<tk::Control*> boxesChanged_;         // picture boxes changed since the last frame
    QRegion boxesPaintedEarly_;                   // where changed boxes were painted before their frame
};

}  // namespace tkqt
