// SPDX-License-Identifier: GPL-3.0-or-later
// The floor our programs' first picture is set against: a Qt full-screen window that paints a
// black screen with one white square, and nothing else (tools/measure.sh first-picture).
#include <QApplication>
#include <QPainter>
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
    w.showFullScreen();
    return app.exec();
}
