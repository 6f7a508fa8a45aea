// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every control kind a form may hold, and control arrays.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "colour.h"
#include "control.h"
#include "font.h"
#include "picture.h"

namespace tk {

// The Alignment of a label's or a text box's text.
enum class align { Left = 0, Right = 1, Centre = 2 };

// BackStyle of shapes and labels; FillStyle of shapes.
enum class backStyle { Transparent = 0, Opaque = 1 };
enum class fillStyle { Solid = 0, Transparent = 1 };

// Filled rectangle. Without a border its colour covers its rectangle less the rightmost pixel
// column and the bottom pixel row; with a border the border covers the whole rectangle.
class Shape : public Control {
public:
    using Control::Control;
    Colour FillColor() const { return fill_; }
    Colour BorderColor() const { return border_; }
    Colour BackColor() const { return back_; }
    fillStyle FillStyle() const { return fillStyle_; }
    border BorderStyle() const { return borderStyle_; }  // None, or FixedSingle: a solid frame
    backStyle BackStyle() const { return backStyle_; }
    void setFillColor(Colour c) {
        change([&] { fill_ = c; });
    }
    void setBorderColor(Colour c) {
        change([&] { border_ = c; });
    }
    void setBackColor(Colour c) {
        change([&] { back_ = c; });
    }
    void setFillStyle(fillStyle s) {
        change([&] { fillStyle_ = s; });
    }
    void setBorderStyle(border s) {
        change([&] { borderStyle_ = s; });
    }
    void setBackStyle(backStyle s) {
        change([&] { backStyle_ = s; });
    }
    void paint(QPainter& painter) const override;
    bool reachable() const override { return false; }  // shapes take no input

private:
    Colour fill_ = 0, border_ = 0, back_ = 0xFFFFFF;
    fillStyle fillStyle_ = fillStyle::Solid;
    border borderStyle_ = border::FixedSingle;
    backStyle backStyle_ = backStyle::Transparent;
};

// A bitmap in a window of its own. With AutoSize it takes its picture's size plus its frame.
class PictureBox : public Control {
public:
    using Control::Control;
    const Picture& picture() const { return picture_; }
    void setPicture(const Picture& p);
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool a);
    border BorderStyle() const { return borderStyle_; }  // None, or FixedSingle: a one-pixel frame
    void setBorderStyle(border s);
    Colour BackColor() const { return back_; }
    void setBackColor(Colour c) {
        back_ = c;
        windowChanged();
    }
    bool windowed() const override { return true; }
    // Draws the window (background, picture, frame) in form pixels; hosts call it.
    void paintWindow(QPainter& painter) const;

private:
    void fitToPicture();
    Picture picture_;
    bool autoSize_ = false;
    border borderStyle_ = border::None;
    Colour back_ = 0;
};

// A picture drawn on the form, stretched to its size or sizing itself to the picture.
class Image : public Control {
public:
    using Control::Control;
    const Picture& picture() const { return picture_; }
    void setPicture(const Picture& p);
    bool Stretch() const { return stretch_; }
    void setStretch(bool s) {
        change([&] { stretch_ = s; });
    }
    void paint(QPainter& painter) const override;

private:
    Picture picture_;
    bool stretch_ = false;
};

class Label : public Control {
public:
    using Control::Control;
    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& c);
    Colour ForeColor() const { return fore_; }
    Colour BackColor() const { return back_; }
    backStyle BackStyle() const { return backStyle_; }
    align Alignment() const { return alignment_; }
    const tk::Font& font() const { return font_; }
    void setForeColor(Colour c) {
        change([&] { fore_ = c; });
    }
    void setBackColor(Colour c) {
        change([&] { back_ = c; });
    }
    void setBackStyle(backStyle s) {
        change([&] { backStyle_ = s; });
    }
    void setAlignment(align a) {
        change([&] { alignment_ = a; });
    }
    void setFont(const tk::Font& f) {
        change([&] { font_ = f; });
    }
    // Grows or shrinks in height to hold its caption, word-wrapped at its width.
    void fitHeight();
    void paint(QPainter& painter) const override;

private:
    std::string caption_;
    Colour fore_ = 0, back_ = 0xC0C0C0;
    backStyle backStyle_ = backStyle::Opaque;
    align alignment_ = align::Left;
    tk::Font font_;
};

class CommandButton : public Control {
public:
    using Control::Control;
    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& c) {
        caption_ = c;
        windowChanged();
    }
    Colour BackColor() const { return back_; }
    void setBackColor(Colour c) {
        back_ = c;
        backGiven_ = true;
        windowChanged();
    }
    // False until a colour is given: the button then wears the desktop's own look.
    bool backColorGiven() const { return backGiven_; }
    bool Default() const { return default_; }
    void setDefault(bool d) { default_ = d; }
    const tk::Font& font() const { return font_; }
    void setFont(const tk::Font& f) {
        font_ = f;
        windowChanged();
    }
    bool windowed() const override { return true; }
    bool focusable() const override { return true; }

private:
    std::string caption_;
    Colour back_ = 0xC0C0C0;
    bool backGiven_ = false;
    bool default_ = false;
    tk::Font font_;
};

// A check box's Style: a box beside its caption, or a button that stays down while checked.
enum class checkStyle { Standard = 0, Graphical = 1 };

// A check box's Value.
enum class checkValue { Unchecked = 0, Checked = 1 };

class CheckBox : public Control {
public:
    using Control::Control;
    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& c) {
        caption_ = c;
        windowChanged();
    }
    checkValue Value() const { return value_; }
    void setValue(checkValue v) {
        value_ = v;
        windowChanged();
    }
    checkStyle Style() const { return style_; }
    void setStyle(checkStyle s) {
        style_ = s;
        windowChanged();
    }
    const tk::Font& font() const { return font_; }
    void setFont(const tk::Font& f) {
        font_ = f;
        windowChanged();
    }
    bool windowed() const override { return true; }
    bool focusable() const override { return true; }

private:
    std::string caption_;
    checkValue value_ = checkValue::Unchecked;
    checkStyle style_ = checkStyle::Standard;
    tk::Font font_;
};

class TextBox : public Control {
public:
    using Control::Control;
    const std::string& Text() const { return text_; }
    void setText(const std::string& t);
    align Alignment() const { return alignment_; }
    void setAlignment(align a) {
        alignment_ = a;
        windowChanged();
    }
    border BorderStyle() const { return borderStyle_; }  // None, or FixedSingle: a frame
    void setBorderStyle(border s) {
        borderStyle_ = s;
        windowChanged();
    }
    const tk::Font& font() const { return font_; }
    void setFont(const tk::Font& f) {
        font_ = f;
        windowChanged();
    }
    bool windowed() const override { return true; }
    bool focusable() const override { return true; }
    std::function<void()> onChange;

private:
    std::string text_;
    align alignment_ = align::Left;
    border borderStyle_ = border::FixedSingle;
    tk::Font font_;
};

// The modal colour-choice dialog, never drawn: ShowColor opens it with Color preselected; OK
// stores the choice in Color, Cancel leaves Color as it was. Color keeps its value between uses.
class CommonDialog : public Control {
public:
    CommonDialog(Form& form, std::string name);
    Colour Color() const { return color_; }
    void setColor(Colour c) { color_ = c; }
    // False after Cancel.
    bool ShowColor();

private:
    Colour color_ = 0;
};

// A menu item; a top menu has no parent. A separator has the caption "-".
class Menu : public Control {
public:
    Menu(Form& form, std::string name, std::string caption, Menu* parent = nullptr, int index = -1);
    Menu(Form& form, std::string name, int index, Menu* parent);  // for control arrays
    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& c) {
        caption_ = c;
        windowChanged();
    }
    bool Checked() const { return checked_; }
    void setChecked(bool c) {
        checked_ = c;
        windowChanged();
    }
    Menu* parent() const { return parent_; }
    const std::vector<Menu*>& items() const { return items_; }
    bool isSeparator() const { return caption_ == "-"; }
    // Enabled and visible, and so are all its parents.
    bool reachable() const override;

private:
    Menu* parent_;
    std::vector<Menu*> items_;
    std::string caption_;
    bool checked_ = false;
};

// Calls onTimer every Interval milliseconds while Enabled. Interval 0 stops it; setting a
// positive interval restarts its countdown.
class Timer : public Control {
public:
    using Control::Control;
    ~Timer() override;
    int Interval() const { return interval_; }
    void setInterval(int ms);
    bool running() const { return Enabled() && interval_ > 0; }
    std::function<void()> onTimer;

private:
    int interval_ = 0;
};

// Like controls under one name, addressed by index from `first` to `last`.
template <typename T>
class ControlArray {
public:
    template <typename... Args>
    ControlArray(Form& form, const std::string& name, int first, int last, Args&&... args) : first_(first) {
        for (int i = first; i <= last; ++i) items_.emplace_back(form, name, i, args...);
    }
    T& operator[](int i) { return items_.at(static_cast<std::size_t>(i - first_)); }
    const T& operator[](int i) const { return items_.at(static_cast<std::size_t>(i - first_)); }
    int LBound() const { return first_; }
    int UBound() const { return first_ + static_cast<int>(items_.size()) - 1; }
    int count() const { return static_cast<int>(items_.size()); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    // One handler for every member, given the member's index.
    void onClick(const std::function<void(int)>& handler) {
        for (T& c : items_) c.onClick = [handler, i = c.index()] { handler(i); };
    }

private:
    int first_;
    std::deque<T> items_;
};

}  // namespace tk
