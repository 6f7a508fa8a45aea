// SPDX-License-Identifier: GPL-3.0-or-later
#include "firstpicture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <utility>

namespace tkqt {

namespace {

// Watches every object's events until the first paint: the picture goes to the display as
// that event's handling ends, so the work is queued behind it.
class FirstPicture : public QObject {
public:
    FirstPicture(std::function<void()> work, int latestMs) : work_(std::move(work)) {
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(latestMs, this, [this] { run(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !queued_) {
            queued_ = true;
            QTimer::singleShot(0, this, [this] { run(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void run() {
        if (!work_) return;
        QCoreApplication::instance()->removeEventFilter(this);
        const std::function<void()> work = std::exchange(work_, nullptr);
        deleteLater();
        work();
    }

    std::function<void()> work_;
    bool queued_ = false;
};

}  // namespace

void afterFirstPicture(std::function<void()> work, int latestMs) {
    new FirstPicture(std::move(work), latestMs);  // deletes itself once the work is done
}

}  // namespace tkqt
