// The brick-breaker's level editor.
#include <QApplication>

#include "breaker/common/contact.h"
#include "breaker/levelfile/levelfile.h"
#include "editor/form1.h"
#include "toolkit/qt/qthost.h"
#include "toolkit/runtime.h"

int main(int argc, char** argv) {
    const tkqt::Program program{
        "quarzelle-editor",
        "L’éditeur de niveaux du casse-briques : peignez un mur de briques et enregistrez-le comme niveau.",
        true};
    tkqt::StartOptions options;
    if (auto end = tkqt::readCommandLine(argc, argv, program, options)) return *end;
    tkqt::prepareDisplay();
    QApplication app(argc, argv);
    tkqt::QtHost host(app, options);
    tk::Runtime runtime(host, "éditeur Quarzelle 1.024");
    const levelfile::Start start =
        levelfile::prepareDataDir(runtime.files().dataDir(), levelfile::Program::Editor);
    if (!start.problem.empty()) {  // nowhere to keep the levels, or an editor already on them
        runtime.MsgBox(start.problem, tk::msg::Critical, breaker::kContactTitle);
        return 1;
    }
    editor::Form1 form(runtime);
    return host.run(runtime, form);
}
