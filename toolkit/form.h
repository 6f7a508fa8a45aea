// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A form: a top-level window holding controls, with its events and its raster.
//
// The raster holds what is drawn on the form itself, in pixels: background colour and
// picture, what the drawing methods leave, shapes, images and labels in their drawing order.
// Point reads it; over a picture box, button or text box (windows of their own) it answers -1.
#include <QImage>
#include <QRect>
#include <QRegion>
#include <string>
#include <vector>

#include "colour.h"
#include "control.h"
#include "picture.h"

namespace tk {

class CommandButton;
class Menu;
class Runtime;
class Timer;

namespace key {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Escape = 27, Space = 32;
constexpr int Left = 37, Up = 38, Right = 39, Down = 40, F1 = 112, F2 = 113;
constexpr int Numpad0 = 96;  // Numpad0..Numpad9 = 96..105
}  // namespace key

namespace mouse {
constexpr int Left = 1, Right = 2, Middle = 4;
}

// A form's WindowState.
enum class windowState { Normal = 0, Maximised = 2 };

// A form's MousePointer: the usual arrow, or the picture MouseIcon (an all-transparent picture
// hides the pointer).
enum class pointer { Default = 0, Custom = 99 };

class Form {
public:
    Form(Runtime& runtime, std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Runtime& runtime() const { return rt_; }
    const std::string& name() const { return name_; }

    // ---- lifecycle: Load once at first show, Activate at each show.
    void Show();
    void Hide();
    void setVisible(bool v) { v ? Show() : Hide(); }
    bool Visible() const { return visible_; }
    bool loaded() const { return loaded_; }
    void ensureLoaded();

    // ---- properties
    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& c);
    border BorderStyle() const { return borderStyle_; }
    void setBorderStyle(border s) { borderStyle_ = s; }
    windowState WindowState() const { return windowState_; }
    void setWindowState(windowState s);
    bool MinButton() const { return minButton_; }
    bool MaxButton() const { return maxButton_; }
    void setMinButton(bool b) { minButton_ = b; }
    void setMaxButton(bool b) { maxButton_ = b; }
    bool ShowInTaskbar() const { return showInTaskbar_; }
    void setShowInTaskbar(bool b) { showInTaskbar_ = b; }
    Colour BackColor() const { return backColor_; }
    void setBackColor(Colour c);
    Colour ForeColor() const { return foreColor_; }
    void setForeColor(Colour c) { foreColor_ = c; }
    const tk::Picture& picture() const { return picture_; }
    void setPicture(const tk::Picture& p);
    const tk::Picture& Icon() const { return icon_; }
    void setIcon(const tk::Picture& p);
    // Drawing persists (kept under the controls) or lasts until the next repaint.
    bool AutoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool a) { autoRedraw_ = a; }
    pointer MousePointer() const { return mousePointer_; }
    const tk::Picture& MouseIcon() const { return mouseIcon_; }
    void setMousePointer(pointer p);
    void setMouseIcon(const tk::Picture& p);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool KeyPreview() const { return keyPreview_; }
    void setKeyPreview(bool k) { keyPreview_ = k; }

    // Place on the screen and size of the client area, in twips. A maximised form covers the
    // screen (640 x 400 pixels: 9600 x 6000 twips).
    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const;
    double Height() const;
    double ScaleWidth() const { return Width(); }
    double ScaleHeight() const { return Height(); }
    void Move(double left, double top);
    void setSize(double width, double height);
    void setHeight(double height) { setSize(width_, height); }

    // ---- drawing on the form
    // A filled box between two corners (both included), in ForeColor when colour is -1.
    void Box(double x1, double y1, double x2, double y2, Colour colour = -1);
    // A one-pixel line.
    void Line(double x1, double y1, double x2, double y2, Colour colour = -1);
    void Cls();
    // Redraw now. On a form without a persistent surface this also clears the drawings.
    void Refresh();
    // The colour at a point, or -1 outside the form or over a windowed control.
    Colour Point(double x, double y);

    // The raster, brought up to date.
    const QImage& raster();
    // The part of the raster that the next raster() will redraw (pixels; empty when current).
    const QRect& pendingRedraw() const { return dirty_; }
    // What changed on the form since the host last took it (pixels): the part of the window the
    // host still has to repaint. Probes that bring the raster up to date leave it alone; only
    // taking it clears it.
    QRegion takeScreenDamage();

    // ---- controls, in drawing order (back to front)
    const std::vector<Control*>& controls() const { return order_; }
    // Those of them that are windows of their own (picture boxes, buttons, ...), same order.
    const std::vector<Control*>& windowedControls() const;
    std::vector<Menu*> topMenus() const;
    Control* focusTarget() const;
    CommandButton* defaultButton() const;

    // ---- input from the host (each runs through the runtime's dispatcher)
    void deliverMouseDown(int button, int shift, double x, double y);
    void deliverMouseUp(int button, int shift, double x, double y);
    void deliverMouseMove(int buttons, int shift, double x, double y);
    void deliverKeyDown(int keyCode, int shift);
    void deliverKeyUp(int keyCode, int shift);  // once, when the key is let go
    void deliverKeyPress(int charCode);
    void deliverClick(Control& control);
    // A game controller (see pad.h): its left stick moved, one of its buttons pressed or let go.
    void deliverPadStick(double x, double y);
    void deliverPadButton(unsigned button, bool down);
    void deliverTimer(Timer& timer);
    void deliverClose();  // the player closed the window: the program ends

    // ---- bookkeeping used by controls
    void addControl(Control* c);
    void removeControl(Control* c);
    void moveInOrder(Control* c, bool toFront);
    void controlChanged(Control& c, const QRect& before);

protected:
    // Events.
    virtual void onLoad() {}
    virtual void onActivate() {}
    virtual void onKeyDown(int /*keyCode*/, int /*shift*/) {}
    virtual void onKeyUp(int /*keyCode*/, int /*shift*/) {}
    virtual void onKeyPress(int /*charCode*/) {}
    virtual void onMouseDown(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {}
    virtual void onMouseUp(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {}
    virtual void onMouseMove(int /*buttons*/, int /*shift*/, double /*x*/, double /*y*/) {}
    virtual void onClick() {}
    virtual void onPadStick(double /*x*/, double /*y*/) {}
    virtual void onPadButton(unsigned /*button*/, bool /*down*/) {}
    // The player closed the window (a window manager's close button): the program ends,
    // unless the form leads the way out itself.
    virtual void onClose();

private:
    Control* controlAt(double x, double y) const;
    void markDirty(const QRect& r);
    void markAllDirty();
    QSize rasterSize() const;
    void resizeRaster();
    QImage& drawingLayer();
    void changed();
    void mouseEvent(int kind, int button, int shift, double x, double y);
    void pressButton(Control* target, int button);
    void releaseButton(Control* target, int button, double x, double y);
    void sendMouse(int kind, Control* target, int button, int shift, double x, double y);
    using KeyHandler = std::function<void(int keyCode, int shift)>;
    void routeKey(void (Form::*formHandler)(int, int), KeyHandler Control::*controlHandler, int keyCode,
                  int shift);

    Runtime& rt_;
    std::string name_;
    bool loaded_ = false, visible_ = false;
    std::string caption_;
    border borderStyle_ = border::Sizable;
    windowState windowState_ = windowState::Normal;
    bool minButton_ = true, maxButton_ = true, showInTaskbar_ = true;
    Colour backColor_ = 0xC0C0C0, foreColor_ = 0;
    tk::Picture picture_, icon_, mouseIcon_;
    bool autoRedraw_ = false;
    pointer mousePointer_ = pointer::Default;
    bool enabled_ = true, keyPreview_ = false;
    double left_ = 0, top_ = 0, width_ = 4800, height_ = 3600;

    std::vector<Control*> order_;
    mutable std::vector<Control*> windowed_;  // the windowed ones, front last
    mutable bool windowedStale_ = true;
    std::vector<Control*> created_;  // creation order: the tab order
    Control* focus_ = nullptr;
    Control* captured_ = nullptr;  // the control holding the mouse (none: the form)
    bool capturing_ = false;
    int buttonsDown_ = 0;
    bool swallowPress_ = false;  // Enter pressed the default button: no key press follows

    QImage raster_;   // what the player sees under the child windows
    QImage drawing_;  // what the drawing methods left (transparent elsewhere); none until then
    QRect dirty_;
    QRegion screenDamage_;
};

}  // namespace tk
