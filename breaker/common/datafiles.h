// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small reads and tests of the data files the screens (and the editor) share, with file
// number 1 unless said otherwise.
#include <cstdint>
#include <string>

namespace tk {
class Runtime;
}

namespace breaker {

constexpr int kFile = 1;

// The data files by their program paths: the one place that names them.
inline std::string dataFile(const std::string& name) { return "c:\\quazel\\" + name; }
inline const std::string kDroits = dataFile("droits");          // lives of a game from level 1
inline const std::string kWonFiles = dataFile("won*");          // the finished players' markers
inline const std::string kNewLevelsMarker = dataFile("niv++");  // levels were added: clear the won files
inline std::string chunkFile(const std::string& player) { return dataFile("chunk" + player); }  // best level
inline std::string wonFile(const std::string& player) { return dataFile("won" + player); }  // has finished

// Reads the first line of a data file and converts it to a 16-bit whole number. False when
// the file is missing or empty or the line is not such a number; `line` then keeps what was
// read, if anything. The file is closed in every case.
bool readNumberFile(tk::Runtime& rt, const std::string& path, std::string& line, std::int16_t& value);
// Whether a data file can be opened for reading (the games' test that a file exists).
bool fileExists(tk::Runtime& rt, const std::string& path);
// What stands under a data file's name: no file at all (or a name no file can have), something
// that cannot be read (no permission, not a regular file, too large), or a file that reads. A name taken by a file that
// cannot be read is not free: nothing may be written over it on the guess that it is missing.
enum class FileState { Missing, Unreadable, Readable };
FileState fileState(tk::Runtime& rt, const std::string& path);
// Creates or empties a data file. False when it cannot be written.
bool touchFile(tk::Runtime& rt, const std::string& path);
// Replaces a data file with one number, printed as the files print numbers (" 5 ").
// False when it cannot be written; the old file then stays as it was.
bool writeNumberFile(tk::Runtime& rt, const std::string& path, double value);
// Writes `value` into a data file that holds a best figure, never lowering it: under the data
// directory's change lock the file is read again, and written when it is missing, holds no such
// number, or holds one not above `value`. Kept: it holds more. Unreadable: it is there but cannot
// be read, and is left alone. Failed: it cannot be written, and stays as it was.
enum class Raised { Written, Kept, Unreadable, Failed };
Raised raiseNumberFile(tk::Runtime& rt, const std::string& path, int value);

// A level was added: droits holds one more. Reads droits' first line with file 15 as the game
// reads it (a 16-bit number; 51 when droits is missing or its line is not such a number) and
// writes that number plus one with file 16; at 32767, the most the game reads, it stays. False
// when droits is there but cannot be read, or cannot be written; it then stays as it was.
bool addOneToDroits(tk::Runtime& rt);
// kille: deletes every won file, so that the players who had finished the game must reach its
// new end. Any error is ignored (no won file, one that will not go).
void kille(tk::Runtime& rt);

}  // namespace breaker
