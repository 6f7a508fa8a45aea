// SPDX-License-Identifier: GPL-3.0-or-later
// The floor our programs' first picture is set against: a Qt full-screen window that paints a
// black screen with one white square, and nothing else (tools/measure.sh first-picture). Its
// geometry is set to the whole screen by hand, as the programs set theirs: without a window
// manager (a bare Xvfb) showFullScreen alone leaves it at its first 640 x 480, a sixth of the
// pixels to paint and send. `bare_window WIDTHxHEIGHT` is an ordinary window of that size
// instead, the floor of the small games' windows.
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {
class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        p.fillRect(width() / 2 - 50, height() / 2 - 50, 100, 100, Qt::white);
    }
};
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    BareWindow w;
    const QStringList size = argc > 1 ? QString(argv[1]).split('x') : QStringList();
    if (size.size() == 2) {
        w.resize(size[0].toInt(), size[1].toInt());
        w.show();
    } else {
        w.setGeometry(QGuiApplication::primaryScreen()->geometry());
        w.showFullScreen();
    }
    return app.exec();
}
