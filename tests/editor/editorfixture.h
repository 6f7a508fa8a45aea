// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor on the headless host, its data directory a fresh temporary directory.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "editor/form1.h"
#include "tests/support/headlesshost.h"
#include "toolkit/runtime.h"

namespace edtest {

constexpr tk::Colour kRed = 0x0000FF;
constexpr tk::Colour kUnbreakable = 0x0080C0FF;
constexpr tk::Colour kReserved = 0x00004000;
constexpr tk::Colour kSaving = 0x00004040;
constexpr tk::Colour kWhite = 0xFFFFFF;
const std::string kContact = "Quarzelle - Contact";

// Runs `watch` as each dialog opens, to see the form as the designer sees it then.
class WatchingHost : public tktest::HeadlessHost {
public:
    std::function<void()> watch;
    tk::msg::Answer msgBox(const std::string& prompt, tk::msg::Style style,
                           const std::string& title) override {
        if (watch) watch();
        return HeadlessHost::msgBox(prompt, style, title);
    }
    bool colorDialog(tk::Colour& colour) override {
        if (watch) watch();
        return HeadlessHost::colorDialog(colour);
    }
};

class Editor : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    WatchingHost host;
    std::unique_ptr<tk::Runtime> rt;
    std::unique_ptr<editor::Form1> form;

    // Starts the editor with these files already in the data directory.
    void start() {
        form.reset();  // the form of an earlier start goes before its runtime
        rt = std::make_unique<tk::Runtime>(host, "éditeur Quarzelle 1.024", tk::DataDir(tmp.path()));
        form = std::make_unique<editor::Form1>(*rt);
        form->Show();
    }
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }

    QString path(const std::string& name) const { return tmp.path() + "/" + QString::fromStdString(name); }
    bool exists(const std::string& name) const { return QFile::exists(path(name)); }
    std::string bytes(const std::string& name) const {
        QFile f(path(name));
        if (!f.open(QIODevice::ReadOnly)) return "<none>";
        return f.readAll().toStdString();
    }
    void setBytes(const std::string& name, const std::string& content) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content.data(), static_cast<qint64>(content.size()));
    }
    // Puts at `name` something that is there but cannot be read: "no read right" (a file
    // without permissions; false for a user who reads every file all the same), "pipe" or
    // "folder".
    bool makeUnreadable(const std::string& name, const std::string& kind) const {
        const QByteArray where = QFile::encodeName(path(name));
        if (kind == "pipe") return ::mkfifo(where.constData(), 0644) == 0;
        if (kind == "folder") return QDir(tmp.path()).mkdir(QString::fromStdString(name));
        setBytes(name, "secret\r\n");
        QFile::setPermissions(path(name), QFileDevice::Permissions());
        const int fd = ::open(where.constData(), O_RDONLY);
        if (fd >= 0) ::close(fd);
        return fd < 0;
    }
    // What kind of file stands at `name`, with its permissions: unchanged when nothing wrote it.
    std::string kindOf(const std::string& name) const {
        const QFileInfo info(path(name));
        const char* kind = !info.exists()  ? "none"
                           : info.isDir()  ? "folder"
                           : info.isFile() ? "file"
                                           : "other";
        return kind + std::to_string(static_cast<int>(info.permissions())) + "/" +
               std::to_string(info.size());
    }
    // A level file of 913 lines whose cell i has colour colours(i), at its grid place.
    static std::string level(const std::function<long(int)>& colour, const std::string& eol = "\r\n") {
        std::string s;
        long count = 0;
        for (int i = 0; i < 304; ++i) {
            const long c = colour(i);
            if (c == kUnbreakable) ++count;
            s += std::to_string(255 * (i / 19)) + eol + std::to_string(100 + 495 * (i % 19)) + eol +
                 std::to_string(c) + eol;
        }
        return s + std::to_string(count) + eol;
    }

    // The pointer moves with these buttons down over a point, in twips.
    void move(int buttons, double x, double y) { form->deliverMouseMove(buttons, 0, x, y); }

public:
    // The middle of cell i on the screen.
    static double cx(int i) { return 100 + 495 * (i % 19) + 240; }
    static double cy(int i) { return 255 * (i / 19) + 120; }

protected:
    void paint(int buttons, int i) { move(buttons, cx(i), cy(i)); }
    void click(tk::Control& c) { form->deliverClick(c); }

    tk::Colour fill(int i) const { return form->h[i].FillColor(); }
    int messages(const std::string& prompt) const {
        int n = 0;
        for (const auto& d : host.dialogs) n += d.prompt == prompt;
        return n;
    }
};

}  // namespace edtest
