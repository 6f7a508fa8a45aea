// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The base of every control: a place in twips, visibility, enabling, a tag, and the events
// a program may handle. Lightweight controls (shapes, images, labels) are drawn into their
// form's raster; windowed controls (picture boxes, buttons, check boxes, text boxes) are
// windows of their own over it.
#include <QRect>
#include <functional>

class QPainter;
#include <string>

namespace tk {

class Form;

// A BorderStyle: a form's (None, FixedSingle or Sizable), or a picture box's, shape's or text
// box's (None, or FixedSingle: a one-pixel frame).
enum class border { None = 0, FixedSingle = 1, Sizable = 2 };

// Where ZOrder puts a control in its form's drawing order.
enum class zOrder { Front = 0, Back = 1 };

class Control {
public:
    Control(Form& form, std::string name, int index = -1);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Form& form() const { return form_; }
    const std::string& name() const { return name_; }
    int index() const { return index_; }  // -1 when not in a control array

    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    void Move(double left, double top);
    void Move(double left, double top, double width, double height);

    bool Visible() const { return visible_; }
    void setVisible(bool v);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool v);
    const std::string& Tag() const { return tag_; }
    void setTag(const std::string& t) { tag_ = t; }
    const std::string& ToolTipText() const { return toolTip_; }
    void setToolTipText(const std::string& t);

    void ZOrder(zOrder position = zOrder::Front);

    // Pixel rectangle on the form's raster.
    QRect pixelRect() const;
    bool containsTwips(double x, double y) const;

    virtual bool windowed() const { return false; }
    // Lightweight controls draw themselves into the raster, in pixels.
    virtual void paint(QPainter& painter) const;
    // Whether a click or key can reach it (visible, enabled, and for menus the parents too).
    virtual bool reachable() const { return visible_ && enabled_; }
    // Takes the keyboard focus when clicked (buttons, check boxes, text boxes).
    virtual bool focusable() const { return false; }

    // Events a program may handle.
    std::function<void()> onClick;
    std::function<void(int button, int shift, double x, double y)> onMouseDown;
    std::function<void(int button, int shift, double x, double y)> onMouseUp;
    std::function<void(int buttons, int shift, double x, double y)> onMouseMove;
    std::function<void(int keyCode, int shift)> onKeyDown;
    std::function<void(int keyCode, int shift)> onKeyUp;
    std::function<void(int charCode)> onKeyPress;

protected:
    // Runs a change and tells the form what it covered before and after.
    template <typename F>
    void change(F&& f) {
        const QRect before = visible_ ? pixelRect() : QRect();
        f();
        changed(before);
    }
    void changed(const QRect& before);
    // A change that only a child window shows (caption, colour of a button...).
    void windowChanged();

private:
    Form& form_;
    std::string name_;
    int index_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    std::string tag_;
    std::string toolTip_;
};

}  // namespace tk
