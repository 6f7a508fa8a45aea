// SPDX-License-Identifier: GPL-3.0-or-later
// Program paths to the data directory: a name is accepted only when it stays directly inside
// the directory; anything else raises the toolkit's error.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "toolkit/datadir.h"
#include "toolkit/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path(reinterpret_cast<const char*>(data), size);
    const tk::DataDir dir(QStringLiteral("/data/quazel"));
    std::string name;
    QString onDisk;
    try {
        name = tk::DataDir::nameOf(path);
        onDisk = dir.map(path);
    } catch (const tk::Error& e) {
        if (e.code() != tk::errPathNotFound && e.code() != tk::errBadFileNameOrNumber) std::abort();
        return 0;
    }
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\:") != std::string::npos ||
        name.find('\0') != std::string::npos) {
        std::abort();
    }
    const QString prefix = QStringLiteral("/data/quazel/");
    if (!onDisk.startsWith(prefix) || onDisk.mid(prefix.size()).contains(QLatin1Char('/'))) std::abort();
    if (onDisk.mid(prefix.size()) == QStringLiteral("..") || onDisk.mid(prefix.size()) == QStringLiteral("."))
        std::abort();
    return 0;
}
