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
        true, "éditeur Quarzelle 1.024"};
    tkqt::StartOptions options;
    if (auto end = tkqt::readCommandLine(argc, argv, program, options)) return *end;
    const std::unique_ptr<QApplication> app = tkqt::openDisplay(argc, argv, program.name);
    tkqt::QtHost host(*app, options);
    tk::Runtime runtime(host, program.ownVersion);
    const std::string problem = levelfile::prepareDataDir(runtime.files().dataDir());
    if (!problem.empty()) {  // nowhere to keep the levels: say so rather than draw for nothing
        runtime.MsgBox(problem, tk::msg::Critical, breaker::kContactTitle);
        return 1;
    }
    editor::Form1 form(runtime);
    return host.run(runtime, form);
}
