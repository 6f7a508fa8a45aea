// SPDX-License-Identifier: GPL-3.0-or-later
// The bare window of bench/window/bare_window.cpp as the full-screen forms are now shown under
// X11: a screen-sized top-level window that never paints, whose black the display paints
// itself (its X background), with a window of the 640 x 400 area's size at the whole scale
// (1280 x 800 at 1920 x 1080) inside it, which alone has a backing store; it paints black with
// one white square in its middle, the pixels bare_window paints there. Set against bare_window
// (tools/firstlight.py, /proc/PID/status) it shows what the arrangement saves by itself.
// `margins_window events` prints what it hears (keys, with the active window; the pointer, with
// its place in the area; focus), opens a message box over the margins on M and keeps the
// pointer in the area after C: a check by hand of focus, pointer and boxes, with or without a
// window manager.
#include <xcb/xcb.h>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>

namespace {
bool gEvents = false;

void say(const char* format, const QString& a = {}, int x = 0, int y = 0, int u = 0, int v = 0) {
    if (!gEvents) return;
    std::printf(format, qPrintable(a), x, y, u, v);
    std::fflush(stdout);
}

class Area : public QWidget {
public:
    QWidget* margins = nullptr;
    bool confined = false;

    Area() {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        p.fillRect(width() / 2 - 50, height() / 2 - 50, 100, 100, Qt::white);
    }
    void keyPressEvent(QKeyEvent* e) override {
        say("key %s, active %d\n", e->text(), isActiveWindow());
        if (e->key() == Qt::Key_C) confined = !confined;
        if (e->key() == Qt::Key_M) {
            QMessageBox box(margins);
            box.setWindowTitle("Essai");
            box.setText("Une boîte de message");
            box.exec();
            say("box closed\n");
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPoint g = e->globalPosition().toPoint();
        keepIn(g);
        say("move%s global %d,%d local %d,%d\n", QString(), g.x(), g.y(), int(e->position().x()),
            int(e->position().y()));
    }
    void mousePressEvent(QMouseEvent* e) override {
        say("press%s local %d,%d\n", QString(), int(e->position().x()), int(e->position().y()));
    }
    void leaveEvent(QEvent*) override { keepIn(QCursor::pos()); }
    void focusInEvent(QFocusEvent*) override { say("focus in%s\n"); }

private:
    void keepIn(QPoint g) {
        if (!confined) return;
        const QRect r(mapToGlobal(QPoint(0, 0)), size());
        const QPoint kept(std::clamp(g.x(), r.left(), r.right()), std::clamp(g.y(), r.top(), r.bottom()));
        if (kept != g) QCursor::setPos(kept);
    }
};

// The whole screen, black by the display: updates off, so it never paints nor gets an image.
class Margins : public QWidget {
public:
    Margins() {
        setUpdatesEnabled(false);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        say("margins pass on %s\n", e->text());
        if (QWidget* f = QApplication::focusWidget(); f && f != this) QCoreApplication::sendEvent(f, e);
    }
};
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_XCB_NO_MITSHM", "1");  // as the programs send their pictures
    QApplication app(argc, argv);
    auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        std::fprintf(stderr, "margins_window: an X11 display is needed\n");
        return 1;
    }
    gEvents = argc > 1 && QString(argv[1]) == "events";
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    Margins margins;
    margins.setGeometry(screen);
    const uint32_t black = 0;
    xcb_change_window_attributes(x11->connection(), margins.winId(), XCB_CW_BACK_PIXEL, &black);

    Area area;
    area.margins = &margins;
    if (gEvents) {
        auto* edit = new QLineEdit(&area);
        edit->setGeometry(10, 10, 200, 30);
        QObject::connect(edit, &QLineEdit::textEdited, [](const QString& t) { say("typed %s\n", t); });
    }
    const QSize size(1280, 800);
    area.winId();
    area.windowHandle()->setParent(margins.windowHandle());
    area.setGeometry(QRect(QPoint(screen.width() - size.width(), screen.height() - size.height()) / 2, size));
    QObject::connect(&app, &QGuiApplication::focusWindowChanged, [&](QWindow* w) {
        if (w && (w == margins.windowHandle() || w == area.windowHandle()))
            QApplication::setActiveWindow(&area);
    });
    margins.showFullScreen();
    area.show();
    margins.activateWindow();
    return app.exec();
}
