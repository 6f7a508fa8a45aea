// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program's command line: --help and --version for every program, --fenetre for the
// full-screen ones, French messages. It is read before any window opens, so that --help and
// --version work without a screen, and a wrong option never starts a game.
#include <QString>
#include <optional>

namespace tkqt {

// An option of one program's own that takes a value: "--essai FICHIER".
struct ValueOption {
    const char* name;         // "essai"
    const char* valueName;    // "FICHIER", as --help shows it
    const char* description;  // one French line for --help
};

// What a program says of itself on its command line.
struct Program {
    const char* name;     // the installed program's name: "tiraquille"
    const char* summary;  // one French sentence saying what it is
    bool fullScreen;      // offers --fenetre, and F11 switches between full screen and a window
    // The game's own name and version, as its windows show it ("Quarzelle V0.24"), which
    // --version gives beside the collection's; none where the game has no version of its own.
    const char* ownVersion = nullptr;
    const ValueOption* ownOption = nullptr;  // an option of its own, if any
};

// What the command line chose for a program that goes on.
struct StartOptions {
    const char* name = nullptr;       // the program (its icon, its kept settings); none in tests
    bool fullScreen = false;          // the program's full-screen forms may run in a window
    bool windowed = false;            // --fenetre: in a window this time, whatever was kept
    std::optional<QString> ownValue;  // the value given to the program's own option
};

// Reads argv. When the program must end at once, returns its exit code: 0 after --help or
// --version (printed on the standard output), 2 after a wrong option or argument, or the
// program's own option without its value (a message
// on the error output). Otherwise fills `options` and returns nothing.
std::optional<int> readCommandLine(int argc, char** argv, const Program& program, StartOptions& options);

}  // namespace tkqt
