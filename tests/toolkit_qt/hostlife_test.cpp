// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt host around the forms' lives: what a text box hands on, what a form or a timer leaves
// behind when it goes, the exit code after a run-time error, and the choices kept between runs
// (read and written without waiting on a pipe or a lock).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <stdexcept>

#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/qt/formwindow.h"
#include "toolkit/qt/qthost.h"
#include "toolkit/runtime.h"

#include <sys/stat.h>

namespace {

void runEvents(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

int formWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) n += dynamic_cast<tkqt::FormWindow*>(w) != nullptr;
    return n;
}

// A form with a text box and a timer; the box counts the Return keys it hears.
class Entry : public tk::Form {
public:
    explicit Entry(tk::Runtime& rt) : tk::Form(rt, "Entry"), box(*this, "Text1"), tick(*this, "Timer1") {
        setSize(4800, 3000);
        box.Move(300, 300, 3000, 400);
        tick.setInterval(500);
        box.onKeyDown = [this](int keyCode, int) { returns += keyCode == tk::key::Return; };
    }
    tk::TextBox box;
    tk::Timer tick;
    int returns = 0;
};

class HostLife : public ::testing::Test {
protected:
    tkqt::QtHost host{*qApp};
    tk::Runtime rt{host, "t"};
};

TEST_F(HostLife, ReturnTypedInATextBoxReachesTheFormOnce) {
    Entry form(rt);
    rt.dispatch([&] { form.Show(); });
    runEvents(50);
    QLineEdit* edit = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* fw = dynamic_cast<tkqt::FormWindow*>(w);
        if (fw && &fw->form() == &form) edit = fw->findChild<QLineEdit*>();
    }
    ASSERT_NE(edit, nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(edit, &press);
    EXPECT_EQ(form.returns, 1);
}

TEST_F(HostLife, AFormThatGoesTakesItsWindowAndTimersWithIt) {
    const int windows = formWindows();
    const auto clocks = host.findChildren<QTimer*>().size();
    auto form = std::make_unique<Entry>(rt);
    rt.dispatch([&] {
        form->Show();
        form->tick.setEnabled(true);
    });
    runEvents(50);
    EXPECT_EQ(formWindows(), windows + 1);
    EXPECT_EQ(host.findChildren<QTimer*>().size(), clocks + 1);
    form.reset();
    EXPECT_EQ(formWindows(), windows);
    EXPECT_EQ(host.findChildren<QTimer*>().size(), clocks);
    runEvents(600);  // the timer's tick would have come now
}

// A form whose activation raises an error that nothing catches.
class Broken : public tk::Form {
public:
    explicit Broken(tk::Runtime& rt) : tk::Form(rt, "Broken") {}
    void onActivate() override { throw std::runtime_error("boom"); }
};

TEST_F(HostLife, ARunTimeErrorEndsTheProgramWithExitCodeOne) {
    Broken form(rt);
    // the error's message box, closed as a player would
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    closer.start(50);
    EXPECT_EQ(host.run(rt, form), 1);
    EXPECT_TRUE(rt.failed());
}

// A program's kept choices in a folder of the test's own.
class KeptChoices : public ::testing::Test {
protected:
    void SetUp() override {
        before_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        ASSERT_TRUE(QDir().mkpath(folder()));
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", before_); }
    QString folder() const { return home.path() + "/quarzelle"; }
    QString file() const { return folder() + "/essai.conf"; }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static tkqt::StartOptions options() {
        tkqt::StartOptions o;
        o.name = "essai";
        o.fullScreen = true;
        return o;
    }
    QTemporaryDir home;

private:
    QByteArray before_;
};

TEST_F(KeptChoices, TheWindowModeOfTheLastRunComesBack) {
    write(file(), "[General]\nfenetre=true\n");
    tkqt::QtHost host(*qApp, options());
    EXPECT_TRUE(host.windowMode());
    host.setWindowMode(false);
    EXPECT_EQ(read(file()), "[General]\nfenetre=false\n");
    EXPECT_FALSE(tkqt::QtHost(*qApp, options()).windowMode());
}

TEST_F(KeptChoices, APipeInTheFilesPlaceIsNeitherWaitedOnNorReplaced) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(file()).constData(), 0600), 0);
    tkqt::QtHost host(*qApp, options());
    EXPECT_FALSE(host.windowMode());
    host.setWindowMode(true);  // not kept, and the game goes on
    EXPECT_TRUE(host.windowMode());
    QFileInfo info(file());
    EXPECT_FALSE(info.isFile());
}

// Qt's own settings waited for ever on a lock they could not take; the folder's change lock
// waited ten seconds for a folder in its place, then kept nothing.
TEST_F(KeptChoices, ALockLeftBehindIsNoReasonToWait) {
    write(file(), "[General]\nfenetre=false\n");
    const QString lock = folder() + "/.quazel-change.lock";
    ASSERT_TRUE(QDir().mkpath(lock));
    write(lock + "/x", "");
    QElapsedTimer took;
    took.start();
    tkqt::QtHost host(*qApp, options());
    host.setWindowMode(true);
    EXPECT_LT(took.elapsed(), 5000) << "waited for a folder in the lock's place";
    EXPECT_EQ(read(file()), "[General]\nfenetre=true\n");
    EXPECT_TRUE(QFileInfo::exists(lock + "/x"));
}

TEST_F(KeptChoices, AFileThatIsALinkIsWrittenThroughTheLinkAndKeepsItsOtherLines) {
    const QString dotfiles = home.path() + "/dotfiles";
    ASSERT_TRUE(QDir().mkpath(dotfiles));
    write(dotfiles + "/essai.conf",
          "# mes réglages\n[General]\nautre=1\nfenetre=false\n\n[Suite]\nfenetre=x\n");
    ASSERT_TRUE(QFile::link(dotfiles + "/essai.conf", file()));
    tkqt::QtHost host(*qApp, options());
    host.setWindowMode(true);
    EXPECT_TRUE(QFileInfo(file()).isSymLink());
    EXPECT_EQ(read(dotfiles + "/essai.conf"),
              "# mes réglages\n[General]\nautre=1\nfenetre=true\n\n[Suite]\nfenetre=x\n");
    EXPECT_TRUE(tkqt::QtHost(*qApp, options()).windowMode());
}

}  // namespace
