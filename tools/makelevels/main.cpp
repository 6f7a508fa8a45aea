// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the shipped level files, level0 to levelN, into the directory given, through the
// same writer the editor uses.
//   makelevels assets/breaker/levels
#include <QDir>
#include <cstdio>
#include <exception>

#include "designs.h"
#include "toolkit/errors.h"
#include "toolkit/textfiles.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    tk::TextFiles files{tk::DataDir(out)};
    try {
        const auto& all = leveldesigns::designs();
        for (std::size_t n = 0; n < all.size(); ++n) {
            const long unbreakable = levelfile::write(files, std::to_string(n), leveldesigns::wallOf(all[n]));
            std::printf("level%-3zu %-16s %ld unbreakable\n", n, all[n].title.c_str(), unbreakable);
        }
    } catch (const tk::Error& e) {
        std::fprintf(stderr, "%s\n", e.message().c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
