#pragma once
// Small reads and tests of the data files the screens share, always with file number 1.
#include <cstdint>
#include <string>

namespace tk {
class Runtime;
}

namespace breaker {

constexpr int kFile = 1;

// Reads the first line of a data file and converts it to a 16-bit whole number. False when
// the file is missing or empty or the line is not such a number; `line` then keeps what was
// read, if anything. The file is closed in every case.
bool readNumberFile(tk::Runtime& rt, const std::string& path, std::string& line, std::int16_t& value);
// Whether a data file can be opened for reading (the games' test that a file exists).
bool fileExists(tk::Runtime& rt, const std::string& path);
// Creates or empties a data file. False when it cannot be written.
bool touchFile(tk::Runtime& rt, const std::string& path);
// Replaces a data file with one number, printed as the files print numbers (" 5 ").
// False when it cannot be written; the old file then stays as it was.
bool writeNumberFile(tk::Runtime& rt, const std::string& path, double value);

}  // namespace breaker
