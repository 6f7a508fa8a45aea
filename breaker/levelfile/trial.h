// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A trial of one level file, as the editor asks for it: the game plays the file given on its
// command line from a data directory of the trial's own, a fresh temporary one, so that the
// player's levels and progress files are neither read nor written, and any number of trials
// may run beside the game and the editor.
#include <QString>
#include <memory>
#include <string>

class QTemporaryDir;

namespace levelfile {

// The name of the trial's level in its directory: the game's first level.
constexpr const char* kTrialLevel = "0";

// Copies `file` (a path as the user gave it) into the empty directory `dir` as its first level
// and reads it through once. The file's kind and size are looked at before anything is copied:
// only a plain file the level reader would take (tk::kLargestFile bytes at most) is. Returns
// what the user must be told, in French, when the file is missing, not a plain file, too large,
// unreadable or damaged, or the copy fails; empty when all is well.
std::string prepareTrial(const QString& file, const QString& dir);

// The folder a trial plays from: a new one in `parent` (the temporary folder), held for as long
// as the trial runs by a lock inside it, which the system lets go however the program ends, and
// removed at the end. A trial that is killed cannot remove its folder: before making its own,
// each trial removes those of trials whose program is gone (removeDeadTrials).
class TrialFolder {
public:
    explicit TrialFolder(const QString& parent);
    ~TrialFolder();
    TrialFolder(const TrialFolder&) = delete;
    TrialFolder& operator=(const TrialFolder&) = delete;
    // False when no folder could be made (or held) there.
    bool isValid() const { return lock_ >= 0; }
    QString path() const;

private:
    std::unique_ptr<QTemporaryDir> dir_;
    int lock_ = -1;  // the open lock file, held until the end
};

// Removes from `parent` what trials of this user left when their program was killed: folders
// named as a trial's, owned by this user, whose lock no running program holds (a folder without
// its lock only once it is a minute old: a trial that starts makes its lock at once). Returns
// how many it removed.
int removeDeadTrials(const QString& parent);

}  // namespace levelfile
