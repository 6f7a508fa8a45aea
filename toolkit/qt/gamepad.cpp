// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamepad.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMessageBox>
#include <QTimer>
#include <iterator>

#include "firstpicture.h"
#include "gamepaddevices.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/framepace.h"
#include "toolkit/runtime.h"

namespace tkqt {

namespace {
QStringList nodesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
}
}  // namespace

void Gamepad::startAfterFirstPicture(tk::Runtime& runtime) {
    afterFirstPicture([&runtime] {
        auto* gamepad = new Gamepad(
            runtime, [] { return openPadReader(); }, [] { return controllerPresent(); },
            QCoreApplication::instance());
        gamepad->poll();
    });
}

Gamepad::Gamepad(tk::Runtime& runtime, PadReaderOpener open, ControllerProbe present, QObject* parent,
                 const QString& devices)
    : QObject(parent),
      runtime_(runtime),
      open_(std::move(open)),
      present_(std::move(present)),
      timer_(new QTimer(this)),
      watcher_(new QFileSystemWatcher(this)),
      devicesDir_(devices) {
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { poll(); });
    watchDevices();
}

Gamepad::~Gamepad() = default;

// A new controller makes a new device node: the watch wakes the gamepad then, and only then. Where
// the devices' folder is not there yet, its parent is watched until it comes.
void Gamepad::watchDevices() {
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { devicesChanged(); });
    if (!watcher_->addPath(devicesDir_)) watcher_->addPath(QFileInfo(devicesDir_).path());
    devices_ = nodesIn(devicesDir_);
}

void Gamepad::devicesChanged() {
    if (!watcher_->directories().contains(devicesDir_) && watcher_->addPath(devicesDir_)) {
        watcher_->removePath(QFileInfo(devicesDir_).path());
    }
    const QStringList now = nodesIn(devicesDir_);
    if (now == devices_) return;  // a node's rights changed: no device came or went
    devices_ = now;
    if (controllers() > 0) return;  // read often enough already
    settle_ = 0;
    timer_->start(kSettleMs[0]);
}

void Gamepad::poll() {
    if (!reader_ && present_()) reader_ = open_();
    tk::PadState now = reader_ ? reader_->read() : tk::PadState{};
    // a controller in the hands of someone looking at another program moves nothing here
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) now = {};
    const unsigned pressed = now.buttons & ~last_.buttons;
    last_ = now;  // a telling still to come tells this reading, not an older one
    if (runtime_.modalDepth() > 0) {
        input_.update(runtime_, now);  // the dialog's, not the form's
        answerDialog(pressed);
    } else {
        hand();
    }
    plan();
}

int Gamepad::controllers() const { return reader_ ? reader_->controllers() : 0; }

void Gamepad::plan() {
    if (controllers() > 0) {
        settle_ = -1;
        const double frameMs = runtime_.host().displayFrameMs();
        timer_->start(framesRun() ? static_cast<int>(frameMs) : kIdleMs);
    } else if (settle_ >= 0 && ++settle_ < static_cast<int>(std::size(kSettleMs))) {
        timer_->start(kSettleMs[settle_]);
    } else {
        settle_ = -1;
        timer_->stop();
        // the last controller gone, and no other on the system: SDL leaves the program's memory
        if (reader_ && !present_()) reader_.reset();
    }
}

int Gamepad::nextReadingMs() const { return timer_->isActive() ? timer_->interval() : -1; }

// The frames run while the active form has a timer that ticks once a frame (a ball in play).
bool Gamepad::framesRun() const {
    const tk::Form* form = runtime_.activeForm();
    if (!form) return false;
    const double frameMs = runtime_.host().displayFrameMs();
    for (tk::Control* control : form->controls()) {
        const auto* timer = dynamic_cast<const tk::Timer*>(control);
        if (timer && timer->running() && tk::ticksOncePerFrame(timer->Interval(), frameMs)) return true;
    }
    return false;
}

// The forms are told from the event loop rather than from the timer: what they do may open a
// dialog (a pause), under which the controllers must go on being read.
void Gamepad::hand() {
    if (handing_) return;
    handing_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            handing_ = false;
            input_.update(runtime_, last_);
        },
        Qt::QueuedConnection);
}

// A or Start closes a message box that has nothing to ask (a pause): its one button.
bool Gamepad::answerDialog(unsigned pressed) {
    if (!(pressed & (tk::pad::A | tk::pad::Start))) return false;
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || box->buttons().size() != 1) return false;
    box->buttons().front()->click();
    return true;
}

}  // namespace tkqt
