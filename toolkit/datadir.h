// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The games' data directory "c:\quazel\" and where it lies on this machine.
#include <QString>
#include <string>

namespace tk {

class DataDir {
public:
    // The per-user place: $XDG_DATA_HOME/quazel (usually ~/.local/share/quazel) on Linux,
    // C:\quazel on Windows. A relative XDG_DATA_HOME is ignored, as the XDG rules say; with
    // no usable home either (HOME unset, empty or relative) the answer is empty: there is no
    // data directory, rather than one at the root of the disk.
    static QString defaultRoot();

    explicit DataDir(QString root = defaultRoot());
    const QString& root() const { return root_; }

    // False when there is no data directory at all (no usable home): every file operation then
    // raises "Path not found".
    bool usable() const { return !root_.isEmpty(); }

    // Maps a program path such as "c:\quazel\level3" to the file on this machine. Only names
    // directly inside the data directory are allowed: anything else (another directory, a
    // separator or ".." in the name) raises "Bad file name" rather than reaching elsewhere.
    QString map(const std::string& programPath) const;
    // The name part of a program path, checked as above ("level3").
    static std::string nameOf(const std::string& programPath);

    bool exists() const;
    bool create() const;

    // Where a file is written before it is renamed to `name`. No data file's name begins with a
    // dot, so a stray one that a kill left behind is known for ours and never for a player's.
    QString stagingPath(const QString& name) const;
    // Removes the stray staged files of an earlier run; returns how many. Run at start-up, under
    // the directory's change lock: another program's file staged for a save is no stray.
    int removeStrays() const;
    // A lock file of the directory (see dirlock.h): hidden, and named like no data file and no
    // staged file. Empty when there is no data directory.
    QString lockPath(const QString& name) const;

private:
    QString root_;
};

}  // namespace tk
