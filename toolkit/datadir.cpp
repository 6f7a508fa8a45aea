#include "datadir.h"

#include <QDir>
#include <QStandardPaths>
#include <algorithm>
#include <cctype>

#include "errors.h"

namespace tk {

QString DataDir::defaultRoot() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:/quazel");
#else
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/quazel");
#endif
}

DataDir::DataDir(QString root) : root_(std::move(root)) {}

std::string DataDir::nameOf(const std::string& programPath) {
    static const std::string prefix = "c:\\quazel\\";
    if (programPath.size() < prefix.size()) throw Error(errPathNotFound, programPath);
    std::string head = programPath.substr(0, prefix.size());
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (head != prefix) throw Error(errPathNotFound, programPath);
    std::string name = programPath.substr(prefix.size());
    const bool bad = name.empty() || name == "." || name == ".." ||
                     name.find_first_of("/\\:") != std::string::npos ||
                     name.find('\0') != std::string::npos;
    if (bad) throw Error(errBadFileNameOrNumber, programPath);
    return name;
}

QString DataDir::map(const std::string& programPath) const {
    return root_ + QLatin1Char('/') + QString::fromStdString(nameOf(programPath));
}

bool DataDir::exists() const { return QDir(root_).exists(); }
bool DataDir::create() const { return QDir().mkpath(root_); }

}  // namespace tk
