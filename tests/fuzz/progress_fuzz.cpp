// SPDX-License-Identifier: GPL-3.0-or-later
// The progress files as the game reads and writes them: the first line of the input is a user
// name, the rest the bytes of that player's chunk file and of droits. A file reads as a
// number or not at all, a number written reads back the same, and nothing lands outside the
// data directory.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "breaker/common/datafiles.h"
#include "tests/support/headlesshost.h"
#include "toolkit/errors.h"
#include "toolkit/runtime.h"

namespace {

QTemporaryDir& dir() {
    static QTemporaryDir d;
    return d;
}

void put(const QString& file, const std::string& bytes) {
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = input.find('\n');
    const std::string user = input.substr(0, std::min<std::size_t>(end, 40));
    const std::string bytes = end == std::string::npos ? std::string() : input.substr(end + 1);
    tktest::HeadlessHost host;
    tk::Runtime rt{host, "fuzz", tk::DataDir(dir().path())};
    const std::string chunk = "c:\\quazel\\chunk" + user;
    put(dir().filePath("droits"), bytes);
    try {
        put(rt.files().dataDir().map(chunk), bytes);
    } catch (const tk::Error&) {  // a name that cannot stand in the directory
    }
    for (const std::string& path : {std::string("c:\\quazel\\droits"), chunk}) {
        std::string line;
        std::int16_t value = 0;
        if (breaker::readNumberFile(rt, path, line, value)) {
            if (!breaker::writeNumberFile(rt, path, value)) std::abort();
            std::int16_t back = 0;
            if (!breaker::readNumberFile(rt, path, line, back) || back != value) std::abort();
        }
        if (rt.files().isOpen(breaker::kFile)) std::abort();
    }
    breaker::touchFile(rt, "c:\\quazel\\won" + user);
    breaker::fileExists(rt, "c:\\quazel\\won" + user);
    // only the directory's own files, directly inside it
    QDir d(dir().path());
    for (const QString& name :
         d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!QFileInfo(d.filePath(name)).isFile() || name.startsWith(QStringLiteral(".quazel~")))
            std::abort();
        d.remove(name);
    }
    return 0;
}
