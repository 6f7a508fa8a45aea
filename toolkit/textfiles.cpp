// SPDX-License-Identifier: GPL-3.0-or-later
#include "textfiles.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#else
#include <QFileInfo>
#endif

#include "dirlock.h"
#include "errors.h"
#include "numbers.h"

namespace tk {

namespace {
// Each character becomes one byte of the file.
std::string toFileBytes(const std::string& utf8) {
    return QString::fromStdString(utf8).toLatin1().toStdString();
}
// Each byte is read as one Latin-1 character: the byte 0xE9 becomes "é", two bytes in UTF-8.
std::string fromFileBytes(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<int>(bytes.size())).toStdString();
}
void checkNumber(int fileNumber) {
    // Numbers 1 to 511 are accepted; 0 or 512 raise "Bad file name or number".
    if (fileNumber < 1 || fileNumber > 511) throw Error(errBadFileNameOrNumber);
}
}  // namespace

#ifdef Q_OS_UNIX
std::string readRegularFile(const QString& path, const std::string& programPath) {
    // not blocking: opening a pipe with no writer must not wait for one
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw Error(errno == ENOENT || errno == ENOTDIR ? errFileNotFound : errPathFileAccess, programPath);
    struct Closer {
        int fd;
        // The descriptor is closed on every way out, thrown errors included.
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // The type and size are checked on the open descriptor, so the file checked is the one read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kLargestFile) {
        throw Error(errInputPastEnd, programPath);
    }
    std::string bytes;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw Error(errInputPastEnd, programPath);
        if (n == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(n));
        // The size is checked again while reading, since the file can grow after fstat.
        if (static_cast<long long>(bytes.size()) > kLargestFile) throw Error(errInputPastEnd, programPath);
    }
}
#else
std::string readRegularFile(const QString& path, const std::string& programPath) {
    const QFileInfo info(path);
    if (!info.exists()) throw Error(errFileNotFound, programPath);
    if (!info.isFile() || info.size() > kLargestFile) throw Error(errInputPastEnd, programPath);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw Error(errPathFileAccess, programPath);
    // One byte more than the limit is asked for, so a file over kLargestFile shows as too long.
    const QByteArray bytes = f.read(kLargestFile + 1);
    if (bytes.size() > kLargestFile) throw Error(errInputPastEnd, programPath);
    return bytes.toStdString();
}
#endif

void replaceFile(const DataDir& dir, const QString& name, const std::string& bytes) {
    const ChangeLock lock(dir);
    // Nothing is written when the lock cannot be had.
    if (!lock.mayChange()) throw Error(errPathFileAccess, name.toStdString());
    const QString staged = dir.stagingPath(name);
    QFile::remove(staged);  // a stray of a killed run, or a link: never written through
    QSaveFile out(staged);
    if (!out.open(QIODevice::WriteOnly)) throw Error(errPathFileAccess, name.toStdString());
    // What is written is buffered: a full disk shows at the flush, and a commit after a failed
    // flush would keep the truncated file.
    const auto size = static_cast<qint64>(bytes.size());
    // A short write, a failed flush or a pending error cancels the staging file rather than
    // committing a partial one.
    if (out.write(bytes.data(), size) != size || !out.flush() || out.error() != QFileDevice::NoError) {
        out.cancelWriting();
        throw Error(errDiskFull, name.toStdString());
    }
    if (!out.commit()) throw Error(errDiskFull, name.toStdString());
    // rename replaces whatever has the name, a link included, and never follows it
    const QString target = dir.root() + QLatin1Char('/') + name;
    // When the rename fails, the staging file is removed and the old file stays.
    if (std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(staged);
        throw Error(errPathFileAccess, name.toStdString());
    }
}

namespace {
// An unreadable source or any Error of replaceFile gives false, so one failing name does not stop
// the others.
bool copyIntoDir(const QString& from, const DataDir& dir, const QString& name) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return false;
    try {
        replaceFile(dir, name, in.readAll().toStdString());
        return true;
    } catch (const Error&) {
        return false;
    }
}
}  // namespace

int copyMissingIntoDir(const QString& from, const std::vector<std::string>& names, const DataDir& dir) {
    const ChangeLock lock(dir);  // one lock for the whole copy
    if (!lock.mayChange()) return 0;
    int written = 0;
    for (const std::string& name : names) {
        const QString file = QString::fromStdString(name);
        const QFileInfo target(dir.root() + QLatin1Char('/') + file);
        // exists() follows a link, so a dangling link reports no file; isSymLink catches it, and
        // any link of the name is kept.
        if (target.exists() || target.isSymLink()) continue;
        if (copyIntoDir(from + QLatin1Char('/') + file, dir, file)) ++written;
    }
    return written;
}

namespace {
bool writeNew(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = in.readAll();
    QFile out(to);
    // NewOnly fails when the name already exists, so no file is overwritten.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    const bool whole = out.write(bytes) == bytes.size();
    // The file is closed before the error is checked, so a failure of the final write at close is
    // seen.
    out.close();
    return whole && out.error() == QFileDevice::NoError;
}

// Everything written to the file system of `folder` reaches the disk.
bool flushFileSystemOf(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // syncfs flushes the whole file system holding the folder, not just this folder.
    const bool flushed = ::syncfs(fd) == 0;
    ::close(fd);
    return flushed;
}
}  // namespace

int fillNewFolder(const QString& from, const std::vector<std::string>& names, const QString& folder) {
    int written = 0;
    for (const std::string& name : names) {
        const QString file = QString::fromStdString(name);
        if (writeNew(from + QLatin1Char('/') + file, folder + QLatin1Char('/') + file)) ++written;
    }
    // One failed flush makes the count 0 even though the files were written.
    return flushFileSystemOf(folder) ? written : 0;
}

TextFiles::TextFiles(DataDir dir) : dir_(std::move(dir)) {}

void TextFiles::open(const std::string& path, Mode mode, int fileNumber) {
    checkNumber(fileNumber);
    if (isOpen(fileNumber)) throw Error(errFileAlreadyOpen);
    const QString onDisk = dir_.map(path);
    // Only the last name of the path is kept; the file is always in the data directory.
    OpenFile file{mode, QString::fromStdString(DataDir::nameOf(path)), {}, 0};
    if (mode == Mode::Input) {
        file.bytes = readRegularFile(onDisk, path);
    } else if (!QDir(dir_.root()).exists()) {
        throw Error(errPathNotFound, path);
    }
    open_.emplace(fileNumber, std::move(file));
}

TextFiles::OpenFile& TextFiles::get(int fileNumber, Mode mode) {
    auto it = open_.find(fileNumber);
    if (it == open_.end()) throw Error(errBadFileNameOrNumber);
    // An unknown number raises "Bad file name or number" before the mode is checked; a wrong mode
    // raises "Bad file mode".
    if (it->second.mode != mode) throw Error(errBadFileMode);
    return it->second;
}

std::string TextFiles::lineInput(int fileNumber) {
    OpenFile& f = get(fileNumber, Mode::Input);
    if (f.pos >= f.bytes.size()) throw Error(errInputPastEnd);
    // Example: for "AB\r\nCD", the first call returns "AB" and skips to position 4, the second
    // returns "CD" and reaches 6, and a third raises "Input past end".
    std::size_t end = f.bytes.find_first_of("\r\n", f.pos);
    if (end == std::string::npos) end = f.bytes.size();
    std::string line = f.bytes.substr(f.pos, end - f.pos);
    f.pos = end;
    // CR then LF are each skipped once, so "\r\n" ends one line while "\n\r" ends two.
    if (f.pos < f.bytes.size() && f.bytes[f.pos] == '\r') ++f.pos;
    if (f.pos < f.bytes.size() && f.bytes[f.pos] == '\n') ++f.pos;
    return fromFileBytes(line);
}

bool TextFiles::eof(int fileNumber) const {
    auto it = open_.find(fileNumber);
    if (it == open_.end()) throw Error(errBadFileNameOrNumber);
    return it->second.pos >= it->second.bytes.size();
}

void TextFiles::print(int fileNumber, const std::string& text) {
    get(fileNumber, Mode::Output).bytes += toFileBytes(text) + "\r\n";
}

void TextFiles::print(int fileNumber, double number) { print(fileNumber, printForm(number)); }

void TextFiles::commit(OpenFile& file) { replaceFile(dir_, file.name, file.bytes); }

void TextFiles::close(int fileNumber) {
    auto it = open_.find(fileNumber);
    if (it == open_.end()) return;
    // The entry is removed before the commit, so a commit that raises "Disk full" still leaves the
    // number free.
    OpenFile file = std::move(it->second);
    open_.erase(it);
    if (file.mode == Mode::Output) commit(file);
}

void TextFiles::closeAll() {
    while (!open_.empty()) close(open_.begin()->first);
}

void TextFiles::kill(const std::string& pattern) {
    const QString name = QString::fromStdString(DataDir::nameOf(pattern));
    QDir dir(dir_.root());
    // the names as written: "won*" is no pattern for "WONDERS.txt"
    const auto filters = QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive;
    const ChangeLock lock(dir_);
    if (!lock.mayChange()) throw Error(errPathFileAccess, pattern);
    // Listing happens under the lock, so the names removed are those present when it was taken.
    const QStringList matches = dir.entryList({name}, filters);
    if (matches.isEmpty()) throw Error(errFileNotFound, pattern);
    for (const QString& m : matches) {
        // Each match is removed in turn; a failure raises at once and stops the loop.
        if (!dir.remove(m)) throw Error(errPathFileAccess, m.toStdString());
    }
}

}  // namespace tk
