// SPDX-License-Identifier: GPL-3.0-or-later
#include "levelfile.h"

#include <QString>
#include <string>

#include "toolkit/numbers.h"
#include "toolkit/runtime.h"
#include "toolkit/textfiles.h"

namespace levelfile {

namespace {

// How many characters of a wrong line a message quotes before cutting it with "…".
constexpr int kShownChars = 20;  // of a wrong line, in a message

// What line `line` (counted from 1) of a level file holds, in French.
std::string valueOf(int line) {
    if (line > 3 * kCells) return "le nombre de briques incassables";
    static const char* const kValues[] = {"le haut", "la gauche", "la couleur"};
    const int i = (line - 1) / 3;
    return std::string(kValues[(line - 1) % 3]) + " de la case " + std::to_string(i);
}

// A line as a message may show it: its first characters, those that do not print as "?".
std::string shown(const std::string& text) {
    QString s = QString::fromStdString(text);
    const bool cut = s.size() > kShownChars;
    // The cut counts QString units, not bytes. Any unit that does not print becomes "?", so
    // control characters never reach the message box.
    s.truncate(kShownChars);
    for (QChar& c : s) {
        if (!c.isPrint()) c = u'?';
    }
    return s.toStdString() + (cut ? "…" : "");
}

// These are the only three codes that mean the file's content is wrong. Any other tk::Error passes
// through Lines::number unchanged.
bool damage(int code) {
    return code == tk::errInputPastEnd || code == tk::errTypeMismatch || code == tk::errOverflow;
}

// Why the line was not the number expected, after "mais".
std::string problem(int code, int line, const std::string& read) {
    if (code == tk::errInputPastEnd) {
        return line == 1 ? "le fichier est vide"
                         : "le fichier s'arrête à la ligne " + std::to_string(line - 1);
    }
    // A line of blanks only is told as empty, before the overflow check, so it is never quoted as
    // « ».
    if (read.find_first_not_of(" \t") == std::string::npos) return "la ligne est vide";
    if (code == tk::errOverflow) return "« " + shown(read) + " » sort des limites (-2147483648 à 2147483647)";
    return "« " + shown(read) + " » a été lu";
}

// Counts the lines as it reads them: a line that fails names itself.
class Lines {
public:
    Lines(tk::TextFiles& files, int fileNumber) : files_(files), fileNumber_(fileNumber) {}
    long number() {
        // Incremented before the read, so a failure names the line being read, counted from 1.
        ++line_;
        // Declared outside the try so that the catch can quote whatever lineInput returned before
        // CLng failed.
        std::string text;
        try {
            text = files_.lineInput(fileNumber_);
            return tk::CLng(text);
        } catch (const tk::Error& e) {
            if (!damage(e.code())) throw;
            throw Damaged(e.code(), line_, text);
        }
    }

private:
    tk::TextFiles& files_;
    int fileNumber_;
    int line_ = 0;
};

long readLines(tk::TextFiles& files, int fileNumber, const std::function<void(int, const Cell&)>& cell,
               bool readCount) {
    Lines lines(files, fileNumber);
    for (int i = 0; i < kCells; ++i) {
        Cell c;
        c.top = lines.number();
        c.left = lines.number();
        c.colour = lines.number();
        // Each cell is handed over as soon as its three lines are read. Cells before a damaged
        // line have therefore already reached the caller.
        cell(i, c);
    }
    return readCount ? lines.number() : 0;
}

// Bare digits: no blank before or after, unlike a number printed directly.
void printNumber(tk::TextFiles& files, int fileNumber, long value) {
    // Digits only, so the file matches byte for byte what read expects.
    files.print(fileNumber, std::to_string(value));
}

}  // namespace

// The base error carries only "ligne N". The full French sentence is kept in where_.
Damaged::Damaged(int code, int line, const std::string& read)
    : tk::Error(code, "ligne " + std::to_string(line)),
      line_(line),
      where_("ligne " + std::to_string(line) + " : un nombre entier était attendu (" + valueOf(line) +
             "), mais " + problem(code, line, read)) {}

Cell gridCell(int i, long colour) {
    Cell c;
    c.top = kCellHeight * (i / kColumns);
    // Example: i = 20 gives row 20 / 19 = 1 and column 20 % 19 = 1, so top 255 and left 100 + 495
    // = 595.
    c.left = kGridLeft + kCellWidth * (i % kColumns);
    c.colour = colour;
    return c;
}

Wall emptyWall() {
    Wall cells;
    for (int i = 0; i < kCells; ++i) cells[i] = gridCell(i);
    return cells;
}

long countUnbreakable(const Wall& cells) {
    long count = 0;
    for (const Cell& c : cells) {
        if (c.colour == kUnbreakable) ++count;
    }
    return count;
}

std::string path(const std::string& number) { return "c:\\quazel\\level" + number; }

long read(tk::TextFiles& files, const std::string& number, const std::function<void(int, const Cell&)>& cell,
          bool readCount, int fileNumber) {
    // Opened outside the try, so a failed open (a missing file, or a file number in use) closes
    // nothing.
    files.open(path(number), tk::TextFiles::Mode::Input, fileNumber);
    try {
        const long count = readLines(files, fileNumber, cell, readCount);
        files.close(fileNumber);
        return count;
    } catch (...) {
        // The file is closed before the error is rethrown, so a damaged file never keeps its file
        // number busy.
        files.close(fileNumber);
        throw;
    }
}

long read(tk::Runtime& rt, const std::string& number, const std::function<void(int, const Cell&)>& cell,
          bool readCount, int fileNumber) {
    return read(rt.files(), number, cell, readCount, fileNumber);
}

long write(tk::TextFiles& files, const std::string& number, const Wall& cells, int fileNumber) {
    files.open(path(number), tk::TextFiles::Mode::Output, fileNumber);
    for (const Cell& c : cells) {
        printNumber(files, fileNumber, c.top);
        printNumber(files, fileNumber, c.left);
        printNumber(files, fileNumber, c.colour);
    }
    const long count = countUnbreakable(cells);
    printNumber(files, fileNumber, count);
    files.close(fileNumber);
    return count;
}

long write(tk::Runtime& rt, const std::string& number, const Wall& cells, int fileNumber) {
    return write(rt.files(), number, cells, fileNumber);
}

}  // namespace levelfile
