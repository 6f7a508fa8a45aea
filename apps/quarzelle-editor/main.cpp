// SPDX-License-Identifier: GPL-3.0-or-later
// The brick-breaker's level editor.
#include "apps/start/program.h"
#include "breaker/common/contact.h"
#include "breaker/levelfile/levelfile.h"
#include "editor/form1.h"

int main(int argc, char** argv) {
    const tkqt::Program program{
        "quarzelle-editor",
        "L’éditeur de niveaux du casse-briques : peignez un mur de briques et enregistrez-le comme niveau.",
        true, "éditeur Quarzelle 1.024"};
    quarzelle::ProgramStart start;
    // The program's own version is also its message boxes' title, and open returns an exit code
    // when the program must end at once.
    if (auto end = start.open(argc, argv, program, program.ownVersion)) return *end;
    tk::Runtime& runtime = start.runtime();
    // The data directory is prepared for the editor's role, with a way to ask questions through
    // the runtime.
    const levelfile::Start levels =
        levelfile::prepareDataDir(runtime.files().dataDir(), levelfile::Program::Editor,
                                  levelfile::askThrough(runtime, breaker::kContactTitle));
    if (!levels.problem.empty()) {  // nowhere to keep the levels, or an editor already on them
        runtime.MsgBox(levels.problem, tk::msg::Critical, breaker::kContactTitle);
    }
    // Having a problem to show is not fatal in itself: the editor stops with exit code 1 only when
    // levels.ok() is false.
    if (!levels.ok()) return 1;
    // The form keeps a pointer to this trial, so trial is declared first and outlives the form.
    editor::GameTrial trial(editor::GameTrial::findGame(QCoreApplication::applicationDirPath()));
    editor::Form1 form(runtime);
    form.trial = &trial;
    return start.run(form);
}
