// SPDX-License-Identifier: GPL-3.0-or-later
// A maximise asked for a window that has a largest size is taken back at once: Qt has written the
// request to the compositor but not yet sent it, and the taking back goes out with it, so the
// compositor never tells the window to take the screen's size.
#include "waylandwindows.h"

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWidget>
#include <QWindow>

#include "xdg-shell-client.h"

namespace tkqt::wayland {

namespace {

// a window that cannot grow past some size (a fixed size, or a box as tall as its text) cannot
// take the screen's
bool hasLargestSize(const QWindow& window) {
    return window.maximumWidth() < QWIDGETSIZE_MAX || window.maximumHeight() < QWIDGETSIZE_MAX;
}

class FixedWindows : public QObject {
public:
    explicit FixedWindows(QObject* parent) : QObject(parent) { setObjectName(kName); }
    static constexpr const char* kName = "keeps fixed windows unmaximised";

protected:
    // every window the program makes has its state watched, once it has a native window
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::PlatformSurface && watched->isWindowType() &&
            static_cast<QPlatformSurfaceEvent*>(e)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceCreated) {
            connect(static_cast<QWindow*>(watched), &QWindow::windowStateChanged, this,
                    &FixedWindows::stateChanged, Qt::UniqueConnection);
        }
        return QObject::eventFilter(watched, e);
    }

private:
    void stateChanged(Qt::WindowState state) {
        auto* window = qobject_cast<QWindow*>(sender());
        if (!window || state != Qt::WindowMaximized || !hasLargestSize(*window)) return;
        QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
        auto* toplevel = static_cast<xdg_toplevel*>(native->nativeResourceForWindow("xdg_toplevel", window));
        auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
        if (!toplevel || !display) return;
        xdg_toplevel_unset_maximized(toplevel);
        wl_display_flush(display);
        // the window goes on as it was (Qt sends nothing more: the compositor never said it
        // was maximised)
        window->setWindowStates(window->windowStates() & ~Qt::WindowMaximized);
    }
};

}  // namespace

void keepFixedWindowsUnmaximised() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
        qApp->findChild<QObject*>(FixedWindows::kName, Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new FixedWindows(qApp));  // goes with the application
}

}  // namespace tkqt::wayland
