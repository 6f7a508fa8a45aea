// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few choices a program keeps from one run to the next (full screen or a window), in
// $XDG_CONFIG_HOME/quarzelle/NAME.conf (usually ~/.config/quarzelle/NAME.conf): "key=value"
// lines under "[General]". The file is read as the data files are (a regular file of bounded
// size, never waiting on a pipe) and written through the same safe writer, with no lock to
// wait for: a choice that cannot be kept is lost, the program goes on. A file that is a
// symbolic link (settings kept in a dotfiles folder) is read and written through the link.
#include <QString>

namespace tkqt {

class KeptChoices {
public:
    // The file of the program NAME.
    static QString fileFor(const QString& program);

    explicit KeptChoices(QString file) : file_(std::move(file)) {}
    const QString& file() const { return file_; }

    // The key's value; `fallback` when the file or the key is missing, unreadable or damaged.
    bool flag(const QString& key, bool fallback) const;
    // Keeps the value, leaving the file's other lines as they were. False when it could not
    // be written (a read-only folder, a full disk, no regular file of that name).
    bool setFlag(const QString& key, bool value) const;

private:
    QString file_;
};

}  // namespace tkqt
