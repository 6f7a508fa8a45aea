// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Other programs for the tests: bodies run in child processes of their own, as other copies of
// a program would, on the same files. The children do file work only and end with _exit (no
// destructor runs, as when a program is killed).
#include <functional>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace tktest {

// How a child ended: its body's result, or 128 + the signal that ended it.
inline int waitChild(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {}
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs each body in a child process, all released at the same moment; returns their results
// in order.
inline std::vector<int> runTogether(const std::vector<std::function<int()>>& bodies) {
    int gate[2];
    if (::pipe(gate) != 0) return {};
    std::vector<pid_t> children;
    for (const auto& body : bodies) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(gate[1]);
            char c;
            while (::read(gate[0], &c, 1) > 0) {}  // the gate opens when the parent closes it
            ::_exit(body());
        }
        children.push_back(pid);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    std::vector<int> results;
    for (pid_t pid : children) results.push_back(waitChild(pid));
    return results;
}

// A child that runs `before`, tells the parent, waits until the parent calls release() (or
// ends), runs `after` and ends: another program caught in the middle of its work.
class Paused {
public:
    Paused(const std::function<void()>& before, const std::function<int()>& after) {
        int ready[2], go[2];
        if (::pipe(ready) != 0 || ::pipe(go) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(go[1]);
            before();
            char c = 'r';
            if (::write(ready[1], &c, 1) != 1) ::_exit(100);
            while (::read(go[0], &c, 1) > 0) {}
            ::_exit(after());
        }
        ::close(ready[1]);
        ::close(go[0]);
        go_ = go[1];
        char c;
        if (::read(ready[0], &c, 1) != 1) pid_ = -1;  // the child died before it was ready
        ::close(ready[0]);
    }
    Paused(const Paused&) = delete;
    Paused& operator=(const Paused&) = delete;
    ~Paused() { result(); }
    bool ready() const { return pid_ > 0; }
    void release() {
        if (go_ >= 0) ::close(go_);
        go_ = -1;
    }
    // Releases the child and waits for its end; its result.
    int result() {
        release();
        if (pid_ > 0) result_ = waitChild(pid_);
        pid_ = -1;
        return result_;
    }

private:
    pid_t pid_ = -1;
    int go_ = -1;
    int result_ = -1;
};

}  // namespace tktest
