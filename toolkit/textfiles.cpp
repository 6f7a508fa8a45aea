#include "textfiles.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "errors.h"
#include "numbers.h"

namespace tk {

namespace {
std::string toFileBytes(const std::string& utf8) {
    return QString::fromStdString(utf8).toLatin1().toStdString();
}
std::string fromFileBytes(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<int>(bytes.size())).toStdString();
}
void checkNumber(int fileNumber) {
    if (fileNumber < 1 || fileNumber > 511) throw Error(errBadFileNameOrNumber);
}
}  // namespace

TextFiles::TextFiles(DataDir dir) : dir_(std::move(dir)) {}

void TextFiles::open(const std::string& path, Mode mode, int fileNumber) {
    checkNumber(fileNumber);
    if (isOpen(fileNumber)) throw Error(errFileAlreadyOpen);
    OpenFile file{mode, dir_.map(path), {}, 0};
    if (mode == Mode::Input) {
        QFile f(file.path);
        if (!f.open(QIODevice::ReadOnly)) throw Error(errFileNotFound, path);
        file.bytes = f.readAll().toStdString();
    } else if (!QDir(dir_.root()).exists()) {
        throw Error(errPathNotFound, path);
    }
    open_.emplace(fileNumber, std::move(file));
}

TextFiles::OpenFile& TextFiles::get(int fileNumber, Mode mode) {
    auto it = open_.find(fileNumber);
    if (it == open_.end()) throw Error(errBadFileNameOrNumber);
    if (it->second.mode != mode) throw Error(errBadFileMode);
    return it->second;
}

std::string TextFiles::lineInput(int fileNumber) {
    OpenFile& f = get(fileNumber, Mode::Input);
    if (f.pos >= f.bytes.size()) throw Error(errInputPastEnd);
    std::size_t end = f.bytes.find_first_of("\r\n", f.pos);
    if (end == std::string::npos) end = f.bytes.size();
    std::string line = f.bytes.substr(f.pos, end - f.pos);
    f.pos = end;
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

void TextFiles::commit(OpenFile& file) {
    QSaveFile out(file.path);
    if (!out.open(QIODevice::WriteOnly)) throw Error(errPathFileAccess);
    const auto written = out.write(file.bytes.data(), static_cast<qint64>(file.bytes.size()));
    if (written != static_cast<qint64>(file.bytes.size())) {
        out.cancelWriting();
        throw Error(errDiskFull);
    }
    if (!out.commit()) throw Error(errDiskFull);
}

void TextFiles::close(int fileNumber) {
    auto it = open_.find(fileNumber);
    if (it == open_.end()) return;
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
    const QStringList matches = dir.entryList({name}, QDir::Files | QDir::Hidden | QDir::System);
    if (matches.isEmpty()) throw Error(errFileNotFound, pattern);
    for (const QString& m : matches) {
        if (!dir.remove(m)) throw Error(errPathFileAccess, m.toStdString());
    }
}

}  // namespace tk
