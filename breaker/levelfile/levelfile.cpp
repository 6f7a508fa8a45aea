// SPDX-License-Identifier: GPL-3.0-or-later
#include "levelfile.h"

#include "toolkit/numbers.h"
#include "toolkit/runtime.h"
#include "toolkit/textfiles.h"

namespace levelfile {

namespace {

long readNumber(tk::TextFiles& files, int fileNumber) { return tk::CLng(files.lineInput(fileNumber)); }

long readLines(tk::TextFiles& files, int fileNumber, const std::function<void(int, const Cell&)>& cell,
               bool readCount) {
    for (int i = 0; i < kCells; ++i) {
        Cell c;
        c.top = readNumber(files, fileNumber);
        c.left = readNumber(files, fileNumber);
        c.colour = readNumber(files, fileNumber);
        cell(i, c);
    }
    return readCount ? readNumber(files, fileNumber) : 0;
}

// Bare digits: no blank before or after, unlike a number printed directly.
void printNumber(tk::TextFiles& files, int fileNumber, long value) {
    files.print(fileNumber, std::to_string(value));
}

}  // namespace

Cell gridCell(int i, long colour) {
    Cell c;
    c.top = kCellHeight * (i / kColumns);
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
    files.open(path(number), tk::TextFiles::Mode::Input, fileNumber);
    try {
        const long count = readLines(files, fileNumber, cell, readCount);
        files.close(fileNumber);
        return count;
    } catch (...) {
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
