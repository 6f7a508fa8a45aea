// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/qt/commandline.h"
#include "toolkit/qt/qthost.h"

namespace {

// Three programs for the cases: one that opens full screen, one that only ever runs in a window,
// and one with its own version text, which --version prints in brackets after the program's name.
const tkqt::Program kFullScreen{"quarzelle", "Le casse-briques.", true};
const tkqt::Program kWindowed{"tiraquille", "Le jeu des bâtonnets.", false};
const tkqt::Program kEditor{"quarzelle-editor", "L’éditeur.", true, "éditeur Quarzelle 1.024"};

// What one reading of the command line gave: the exit code readCommandLine returned (empty when
// the program goes on), the options it filled in, and everything written to standard output and
// error.
struct Outcome {
    std::optional<int> exit;
    tkqt::StartOptions options;
    std::string out, err;
};

// Builds argv as main would get it, with the program's name first, and reads it with both outputs
// captured.
Outcome read(const tkqt::Program& program, std::vector<std::string> args) {
    args.insert(args.begin(), program.name);
    std::vector<char*> argv;
    // Each pointer points into a string of `args`, which is neither resized nor freed before the
    // call returns, so argv stays valid throughout the read.
    for (std::string& a : args) argv.push_back(a.data());
    Outcome o;
    // Both captures begin before the call and are taken after it, so whatever readCommandLine
    // prints ends up in the Outcome and not on the test's own console.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    o.exit = tkqt::readCommandLine(int(argv.size()), argv.data(), program, o.options);
    o.out = testing::internal::GetCapturedStdout();
    o.err = testing::internal::GetCapturedStderr();
    return o;
}

// The table's out and err are parts to look for, so an empty one always matches; an empty exit
// means the program goes on with its options filled in.
TEST(CommandLine, WhatEachCommandLineDoes) {
    struct Case {
        const char* what;
        const tkqt::Program& program;
        std::vector<std::string> args;
        std::optional<int> exit;  // nothing: the program goes on
        bool windowed;
        const char* out;  // a part of the standard output
        const char* err;  // a part of the error output
    } cases[] = {
        {"nothing: full screen", kFullScreen, {}, std::nullopt, false, "", ""},
        {"--fenetre", kFullScreen, {"--fenetre"}, std::nullopt, true, "", ""},
        {"-fenetre, one dash", kFullScreen, {"-fenetre"}, std::nullopt, true, "", ""},
        {"--help",
         kFullScreen,
         {"--help"},
         0,
         false,
         "Utilisation : quarzelle [options]\nLe casse-briques.",
         ""},
        {"-h lists --fenetre", kFullScreen, {"-h"}, 0, false, "--fenetre", ""},
        {"--version", kFullScreen, {"--version"}, 0, false, "quarzelle ", ""},
        {"-v", kWindowed, {"-v"}, 0, false, "tiraquille ", ""},
        {"--version gives the game's own too",
         kEditor,
         {"--version"},
         0,
         false,
         " (éditeur Quarzelle 1.024)\n",
         ""},
        {"--help wins over --fenetre", kFullScreen, {"--fenetre", "--help"}, 0, false, "Options :", ""},
        {"an unknown option",
         kFullScreen,
         {"--plein"},
         2,
         false,
         "",
         "quarzelle : option inconnue « --plein »\n"},
        {"an unknown short option", kFullScreen, {"-x"}, 2, false, "", "option inconnue « -x »"},
        {"--fenetre where there is no full screen",
         kWindowed,
         {"--fenetre"},
         2,
         false,
         "",
         "tiraquille : option inconnue « --fenetre »"},
        {"a file name", kFullScreen, {"level3"}, 2, false, "", "argument inattendu « level3 »"},
        {"a value for an option",
         kFullScreen,
         {"--fenetre=oui"},
         2,
         false,
         "",
         "l’option « --fenetre » ne prend pas de valeur"},
        {"an unknown option after a good one", kFullScreen, {"--fenetre", "--x"}, 2, false, "", "« --x »"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = read(c.program, c.args);
        EXPECT_EQ(o.exit, c.exit);
        EXPECT_NE(o.out.find(c.out), std::string::npos) << o.out;
        EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
        // A reading that ends the program leaves options.name null. A success (0) writes nothing
        // to error, a failure writes nothing to standard output, and exit 2 adds a hint that
        // begins "Essayez « ".
        if (c.exit) {
            EXPECT_EQ(o.options.name, nullptr);  // nothing to start
            EXPECT_TRUE(*c.exit == 0 ? o.err.empty() : o.out.empty());
            if (*c.exit == 2) {
                EXPECT_NE(o.err.find("Essayez « "), std::string::npos);
            }
        } else {
            // Going on, the options carry the program's name and its full-screen flag; windowed is
            // set only in the cases that pass --fenetre or -fenetre.
            EXPECT_STREQ(o.options.name, c.program.name);
            EXPECT_EQ(o.options.fullScreen, c.program.fullScreen);
            EXPECT_EQ(o.options.windowed, c.windowed);
            EXPECT_TRUE(o.out.empty() && o.err.empty());
        }
    }
}

TEST(CommandLine, HelpListsEveryOptionOnceInAColumn) {
    const Outcome o = read(kFullScreen, {"--help"});
    EXPECT_NE(o.out.find("  --fenetre      s’ouvre dans une fenêtre"), std::string::npos) << o.out;
    // The editor's help leaves out "joue", and the program without full screen lists no fenetre
    // option at all.
    EXPECT_EQ(read(kEditor, {"--help"}).out.find("joue"), std::string::npos);  // the editor draws
    EXPECT_NE(o.out.find("  -h, --help     affiche cette aide"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("  -v, --version  affiche la version"), std::string::npos) << o.out;
    EXPECT_EQ(read(kWindowed, {"--help"}).out.find("fenetre"), std::string::npos);
}

// A program's own option with a value: "--essai FICHIER", the file's name taken as it stands.
TEST(CommandLine, AProgramsOwnOptionTakesItsValue) {
    // Static, so the pointer copied into `trying` points at an object that outlives every read
    // below.
    static const tkqt::ValueOption kTry{"essai", "FICHIER", "joue un seul fichier de niveau"};
    tkqt::Program trying = kFullScreen;
    trying.ownOption = &kTry;
    struct Case {
        std::vector<std::string> args;
        std::optional<int> exit;
        std::optional<std::string> value;
        const char* err;
    } cases[] = {
        {{"--essai", "/tmp/mon niveau"}, std::nullopt, "/tmp/mon niveau", ""},
        {{"--essai=level3", "--fenetre"}, std::nullopt, "level3", ""},
        {{"-essai", "-"}, std::nullopt, "-", ""},  // a name that looks like an option is the value
        {{"--essai", "éé"}, std::nullopt, "éé", ""},
        {{}, std::nullopt, std::nullopt, ""},
        {{"--essai"}, 2, std::nullopt, "quarzelle : l’option « --essai » attend FICHIER\n"},
        {{"--essai", "a", "b"}, 2, std::nullopt, "argument inattendu « b »"},
        {{"--fenetre=oui", "--essai", "a"}, 2, std::nullopt, "l’option « --fenetre » ne prend pas de valeur"},
    };
    // In these cases a value is taken as written, even one starting with a dash; a missing value
    // or an extra argument gives exit 2, and ownValue is set exactly when the line was accepted
    // with --essai.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Outcome o = read(trying, c.args);
        EXPECT_EQ(o.exit, c.exit);
        EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
        // ASSERT stops at the first mismatch, so the dereference below never reads an empty
        // optional.
        ASSERT_EQ(o.options.ownValue.has_value(), c.value.has_value());
        if (c.value) {
            EXPECT_EQ(o.options.ownValue->toStdString(), *c.value);
        }
    }
    const std::string help = read(trying, {"--help"}).out;
    EXPECT_NE(help.find("  --essai FICHIER  joue un seul fichier de niveau\n"), std::string::npos) << help;
    // A program whose ownOption is unset treats --essai as unknown.
    EXPECT_EQ(read(kFullScreen, {"--essai", "a"}).exit, 2);  // only where the program has it
}

// The available part of a screen (less its panels) must hold the window and its title bar.
TEST(WindowMode, TheWholeScaleThatFitsWithATitleBar) {
    // The available size of a screen maps to the largest whole scale that fits with a title bar:
    // 1920x1040 still gives 2, 1366x740 only 1, and 800x300, where nothing fits, still gives 1.
    struct Case {
        int width, height, scale;
    } cases[] = {
        {1920, 1080, 2}, {1920, 1040, 2}, {1280, 800, 1}, {1280, 1024, 2}, {2560, 1400, 3},
        {3840, 2112, 5}, {1366, 740, 1},  {640, 400, 1},  {800, 300, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tkqt::QtHost::windowScaleFor(QSize(c.width, c.height)), c.scale)
            << c.width << "x" << c.height;
    }
}

}  // namespace
