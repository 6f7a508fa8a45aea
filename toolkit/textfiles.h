// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sequential text files addressed by a small file number, in the data directory.
//
// - open for input fails with "File not found" when the file does not exist; it reads only a
//   regular file of at most kLargestFile bytes: a pipe, a device, a directory or a larger
//   file raises "Input past end", as a damaged file does when its reader runs out of lines;
// - open for output creates or empties the file; what is printed is written when the file
//   is closed, through a temporary file renamed into place, so a crash or a full disk keeps
//   the old file and the failed write raises "Disk full" at the close;
// - a line ends at CR (a following LF is skipped) or at a lone LF;
// - text is single-byte Western European in the file and UTF-8 in the program.
#include <map>
#include <string>
#include <vector>

#include "datadir.h"

namespace tk {

// Larger than any file of ours (a level file is under 7 KB, a progress file a few bytes).
constexpr long long kLargestFile = 1 << 20;

// Reads a whole file as open for input does (see above); `programPath` names it in errors.
std::string readRegularFile(const QString& path, const std::string& programPath);
// Replaces the file `name` of the directory with `bytes`, or creates it: written beside under a
// staging name, then renamed into place, under the directory's change lock. A write that fails
// (a full disk) raises "Disk full" and leaves the old file as it was; a symbolic link of that
// name is replaced, never written through; a lock kept by another program past the wait raises
// "Path/File access error" before anything is written.
void replaceFile(const DataDir& dir, const QString& name, const std::string& bytes);
// Copies each of NAMES from the folder FROM (resources, say) into the directory, as replaceFile
// writes, when the directory has nothing of that name (no file, no link: a player's own file
// stays). A file that fails to be read or written leaves nothing under its name, so a later
// call tries again. Returns how many were written.
int copyMissingIntoDir(const QString& from, const std::vector<std::string>& names, const DataDir& dir);
// Copies each of NAMES from the folder FROM into FOLDER, a new folder no other program knows of
// yet (a first start fills it, then renames it into place): the files are written plainly, then
// the whole file system is flushed once, instead of each file through its own staging and
// flush. Returns how many were written and flushed; when the flush fails, none count.
int fillNewFolder(const QString& from, const std::vector<std::string>& names, const QString& folder);

class TextFiles {
public:
    enum class Mode { Input, Output };

    explicit TextFiles(DataDir dir);
    const DataDir& dataDir() const { return dir_; }
    void setDataDir(DataDir dir) { dir_ = std::move(dir); }

    void open(const std::string& path, Mode mode, int fileNumber);
    std::string lineInput(int fileNumber);
    bool eof(int fileNumber) const;
    void print(int fileNumber, const std::string& text);
    void print(int fileNumber, double number);  // " 52 " then CR LF
    void close(int fileNumber);                 // closing a number not open does nothing
    void closeAll();
    // Deletes every file of the data directory matching a pattern with '*' (and '?'), letter
    // case as written, under the directory's change lock; raises "File not found" when nothing
    // matches.
    void kill(const std::string& pattern);
    bool isOpen(int fileNumber) const { return open_.count(fileNumber) != 0; }

private:
    struct OpenFile {
        Mode mode;
        QString name;       // inside the data directory
        std::string bytes;  // input: the whole file; output: what is printed so far
        std::size_t pos = 0;
    };
    OpenFile& get(int fileNumber, Mode mode);
    void commit(OpenFile& file);

    DataDir dir_;
    std::map<int, OpenFile> open_;
};

}  // namespace tk
