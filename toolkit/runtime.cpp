// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime.h"

#include <algorithm>
#include <exception>

#include "errors.h"
#include "form.h"

namespace tk {

Runtime::Runtime(Host& host, std::string title, DataDir dataDir)
    : host_(host), title_(std::move(title)), files_(std::move(dataDir)) {}

// Erase-remove drops every copy of the pointer from the list, and the active form is cleared when
// it was this one. `f` is dereferenced for the host, so it must not be null.
void Runtime::removeForm(Form* f) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
    if (active_ == f) active_ = nullptr;
    host_.formGone(*f);
}

void Runtime::dispatch(const std::function<void()>& handler) {
    if (ended_) return;
    // Dispatches nest: a handler that calls DoEvents or opens a dialog can have another handler
    // dispatched inside it, and depth_ counts how many are running.
    ++depth_;
    try {
        handler();
    } catch (const EndProgram&) {
        ended_ = true;
    } catch (const Error& e) {
        fail(e.message());
    } catch (const std::exception& e) {
        fail(std::string("Erreur d'exécution : ") + e.what());
    }
    --depth_;
    // Only the outermost dispatch finishes the ending. Example: the outer handler (depth 1) calls
    // DoEvents, an inner handler (depth 2) calls End, the inner dispatch drops to 1 and rethrows,
    // and the outer dispatch catches that, drops to 0 and closes the files.
    if (ended_ && depth_ > 0) throw EndProgram{};  // unwind the handler that yielded
    if (ended_ && depth_ == 0) {
        try {
            files_.closeAll();
        } catch (const Error&) {}
        host_.endProgram();
    }
}

void Runtime::fail(const std::string& message) {
    ended_ = true;
    failed_ = true;
    try {
        files_.closeAll();
    } catch (const Error&) {}
    // The error box counts as a modal dialog while it is open, so modalDepth reports it.
    ++modal_;
    host_.msgBox(message, msg::Critical, title_);
    --modal_;
}

namespace {
// Counts a modal dialog while it is open, and once closed, and stops the handler when the program
// ended meanwhile.
template <typename F>
auto modal(int& depth, long& closed, const bool& ended, F&& ask) {
    ++depth;
    struct Leave {
        int& d;
        long& c;
        // The destructor runs even when `ask` or the ended check throws, so the depth is always
        // restored and the dialog counted as closed.
        ~Leave() { --d, ++c; }
    } leave{depth, closed};
    auto answer = ask();
    // A handler dispatched while the dialog was open may have ended the program, and this stops
    // the handler that asked.
    if (ended) throw EndProgram{};
    return answer;
}
}  // namespace

msg::Answer Runtime::MsgBox(const std::string& prompt, msg::Style style, const std::string& title) {
    return modal(modal_, closed_, ended_,
                 [&] { return host_.msgBox(prompt, style, title.empty() ? title_ : title); });
}

std::string Runtime::InputBox(const std::string& prompt, const std::string& title) {
    return modal(modal_, closed_, ended_,
                 [&] { return host_.inputBox(prompt, title.empty() ? title_ : title); });
}

bool Runtime::ShowColor(Colour& colour) {
    return modal(modal_, closed_, ended_, [&] { return host_.colorDialog(colour); });
}

void Runtime::Randomize() { host_.randomize(Timer()); }

void Runtime::DoEvents() {
    host_.doEvents();
    // Handlers run by doEvents may have ended the program.
    if (ended_) throw EndProgram{};
}

void Runtime::playSound(const std::string& path) {
    host_.playSound(files_.dataDir().map(path).toStdString());
}

void Runtime::stopSound(const std::string& path) {
    host_.stopSound(files_.dataDir().map(path).toStdString());
}

void Runtime::End() {
    ended_ = true;
    throw EndProgram{};
}

}  // namespace tk
