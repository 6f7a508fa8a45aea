#pragma once
// Sequential text files addressed by a small file number, in the data directory.
//
// - open for input fails with "File not found" when the file does not exist;
// - open for output creates or empties the file; what is printed is written when the file
//   is closed, through a temporary file renamed into place, so a crash or a full disk keeps
//   the old file;
// - a line ends at CR (a following LF is skipped) or at a lone LF;
// - text is single-byte Western European in the file and UTF-8 in the program.
#include <map>
#include <string>

#include "datadir.h"

namespace tk {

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
    // Deletes every file of the data directory matching a pattern with '*' (and '?');
    // raises "File not found" when nothing matches.
    void kill(const std::string& pattern);
    bool isOpen(int fileNumber) const { return open_.count(fileNumber) != 0; }

private:
    struct OpenFile {
        Mode mode;
        QString path;
        std::string bytes;  // input: the whole file; output: what is printed so far
        std::size_t pos = 0;
    };
    OpenFile& get(int fileNumber, Mode mode);
    void commit(OpenFile& file);

    DataDir dir_;
    std::map<int, OpenFile> open_;
};

}  // namespace tk
