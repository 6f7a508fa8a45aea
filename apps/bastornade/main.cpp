// The fight game.
#include <QApplication>

#include "fight/form1.h"
#include "toolkit/qt/qthost.h"
#include "toolkit/runtime.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tkqt::QtHost host(app);
    tk::Runtime runtime(host, "BASTORNADE");
    fight::Form1 form(runtime);
    return host.run(runtime, form);
}
