// SPDX-License-Identifier: GPL-3.0-or-later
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
    const levelfile::Start start =
        levelfile::prepareDataDir(runtime.files().dataDir(), levelfile::Program::Editor);
    if (!start.problem.empty()) {  // nowhere to keep the levels, or an editor already on them
        runtime.MsgBox(start.problem, tk::msg::Critical, breaker::kContactTitle);
        return 1;
    }
    editor::GameTrial trial(editor::GameTrial::findGame(QCoreApplication::applicationDirPath()));
    editor::Form1 form(runtime);
    form.trial = &trial;
    return host.run(runtime, form);
}
