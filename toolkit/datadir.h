#pragma once
// The games' data directory "c:\quazel\" and where it lies on this machine.
#include <QString>
#include <string>

namespace tk {

class DataDir {
public:
    // The per-user place: $XDG_DATA_HOME/quazel (usually ~/.local/share/quazel) on Linux,
    // C:\quazel on Windows.
    static QString defaultRoot();

    explicit DataDir(QString root = defaultRoot());
    const QString& root() const { return root_; }

    // Maps a program path such as "c:\quazel\level3" to the file on this machine. Only names
    // directly inside the data directory are allowed: anything else (another directory, a
    // separator or ".." in the name) raises "Bad file name" rather than reaching elsewhere.
    QString map(const std::string& programPath) const;
    // The name part of a program path, checked as above ("level3").
    static std::string nameOf(const std::string& programPath);

    bool exists() const;
    bool create() const;

private:
    QString root_;
};

}  // namespace tk
