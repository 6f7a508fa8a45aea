// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One running program: its host, title, files, forms, and the dispatcher through which every
// event reaches the program's handlers.
#include <functional>
#include <string>
#include <vector>

#include "colour.h"
#include "host.h"
#include "textfiles.h"

namespace tk {

class Form;

class Runtime {
public:
    Runtime(Host& host, std::string title, DataDir dataDir = DataDir());
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Host& host() const { return host_; }
    // The program's own title, shown by a message box given no title.
    const std::string& title() const { return title_; }
    TextFiles& files() { return files_; }

    // Runs a handler. A run-time error that no procedure caught shows the error message and
    // ends the program cleanly; End() ends it at once.
    void dispatch(const std::function<void()>& handler);
    bool ended() const { return ended_; }
    // The program ended on a run-time error that no procedure caught.
    bool failed() const { return failed_; }

    // ---- dialogs
    msg::Answer MsgBox(const std::string& prompt, msg::Style style = msg::OkOnly,
                       const std::string& title = {});
    std::string InputBox(const std::string& prompt, const std::string& title = {});
    bool ShowColor(Colour& colour);
    int modalDepth() const { return modal_; }
    long dialogsClosed() const { return closed_; }  // modal dialogs closed so far

    // ---- time and chance
    double Timer() const { return host_.secondsSinceMidnight(); }  // seconds since midnight
    void Randomize();                                              // seed from the clock
    double Rnd() { return host_.rnd(); }                           // uniform in [0, 1)
    void DoEvents();

    // ---- sound
    // A wave file named by its program path ("c:\\quazel\\bri.wav").
    void playSound(const std::string& path);
    void stopSound(const std::string& path);

    // Ends the program: every form closes, the running handler stops here.
    [[noreturn]] void End();

    // ---- screen and forms
    static constexpr double kScreenWidth = 9600;  // 640 x 400 pixels
    static constexpr double kScreenHeight = 6000;
    Form* activeForm() const { return active_; }
    void setActiveForm(Form* f) { active_ = f; }
    const std::vector<Form*>& forms() const { return forms_; }
    void addForm(Form* f) { forms_.push_back(f); }
    void removeForm(Form* f);

private:
    void fail(const std::string& message);

    Host& host_;
    std::string title_;
    TextFiles files_;
    std::vector<Form*> forms_;
    Form* active_ = nullptr;
    bool ended_ = false;
    bool failed_ = false;
    int modal_ = 0;
    long closed_ = 0;
    int depth_ = 0;
};

}  // namespace tk
