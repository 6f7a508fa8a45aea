// SPDX-License-Identifier: GPL-3.0-or-later
// The level reader on any bytes: it reads them or raises the toolkit's error, never more (a
// damaged file names a line it holds, or the one after its last); and a wall it read is written
// and read back unchanged.
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "breaker/levelfile/levelfile.h"
#include "toolkit/errors.h"
#include "toolkit/textfiles.h"

namespace {

QTemporaryDir& dir() {
    static QTemporaryDir d;
    return d;
}

void put(const std::string& bytes) {
    QFile f(dir().filePath("level0"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Reads level 0; false when the reader raised its error.
bool readWall(tk::TextFiles& files, bool readCount, levelfile::Wall& wall, long& count) {
    int next = 0;
    try {
        count = levelfile::read(
            files, "0",
            [&](int i, const levelfile::Cell& c) {
                if (i != next++ || i >= levelfile::kCells) std::abort();
                wall[static_cast<std::size_t>(i)] = c;
            },
            readCount);
    } catch (const levelfile::Damaged& e) {
        // the wrong line is one of the file's, or the one after its last, and is named first
        const int last = readCount ? levelfile::kLines : levelfile::kLines - 1;
        if (e.line() < 1 || e.line() > last || e.line() != 3 * next + 1 + (e.line() - 1) % 3) std::abort();
        if (e.where().rfind("ligne " + std::to_string(e.line()) + " : ", 0) != 0) std::abort();
        if (QString::fromStdString(e.where()).toStdString() != e.where() || files.isOpen(1)) std::abort();
        return false;
    } catch (const tk::Error& e) {
        if (files.isOpen(1)) std::abort();  // the file is closed in every case
        return false;
    }
    if (next != levelfile::kCells || files.isOpen(1)) std::abort();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool readCount = (data[0] & 1) == 0;  // the game reads line 913, the editor does not
    put(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    tk::TextFiles files{tk::DataDir(dir().path())};
    levelfile::Wall wall{};
    long count = 0;
    if (!readWall(files, readCount, wall, count)) return 0;
    levelfile::write(files, "0", wall);
    levelfile::Wall again{};
    long recount = 0;
    if (!readWall(files, true, again, recount)) std::abort();
    for (int i = 0; i < levelfile::kCells; ++i) {
        const auto& a = wall[static_cast<std::size_t>(i)];
        const auto& b = again[static_cast<std::size_t>(i)];
        if (a.top != b.top || a.left != b.left || a.colour != b.colour) std::abort();
    }
    if (recount != levelfile::countUnbreakable(wall)) std::abort();
    return 0;
}
