// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Trying the wall being edited in the game at once (F5): the wall goes to a temporary level file
// and the game plays that one file; the level files and the players' progress stay as they are.
#include <QString>
#include <map>
#include <memory>
#include <string>

#include "breaker/levelfile/levelfile.h"

class QProcess;
class QTemporaryDir;

namespace editor {

// What the editor's form asks of the program around it.
class Trial {
public:
    virtual ~Trial() = default;
    // Starts the game on `wall`. Returns what the designer must be told, in French, when it
    // could not start; empty when the game is on its way.
    virtual std::string start(const levelfile::Wall& wall) = 0;
};

// The real one: the game started with --essai on a file of a temporary folder, through the
// safe writer; the folder goes when that game ends. No shell: the game and its arguments are
// given as they are.
class GameTrial : public Trial {
public:
    explicit GameTrial(QString game);
    ~GameTrial() override;  // the trials still running end with the editor
    GameTrial(const GameTrial&) = delete;
    GameTrial& operator=(const GameTrial&) = delete;

    std::string start(const levelfile::Wall& wall) override;
    int running() const { return static_cast<int>(running_.size()); }

    // The game beside the editor: in the same folder once installed, else in its own folder of
    // the build tree (apps/quarzelle/ beside apps/quarzelle-editor/).
    static QString findGame(const QString& editorDir);

private:
    QString game_;
    std::map<QProcess*, std::unique_ptr<QTemporaryDir>> running_;  // each game and its folder
};

}  // namespace editor
