// SPDX-License-Identifier: GPL-3.0-or-later
#include "keptchoices.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include "toolkit/errors.h"
#include "toolkit/textfiles.h"

namespace tkqt {

namespace {

// Each lookup and edit concerns only the lines between this header and the next line that starts
// with '['.
const QString kSection = QStringLiteral("[General]");

// The whole file as text; empty when it cannot be read.
QString contents(const QString& file) {
    try {
        return QString::fromStdString(tk::readRegularFile(file, file.toStdString()));
    } catch (const tk::Error&) {
        return {};
    }
}

// Where the key's line is in the [General] section, or -1; `end` is where the section ends.
int lineOf(const QStringList& lines, const QString& key, int& end) {
    // `end` stays -1 when no "[General]" header is found; `setFlag` then adds the section itself.
    bool inside = false;
    int found = -1;
    end = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.startsWith('[')) {
            // A second header ends the search, so a later repeat of "[General]" is never read.
            if (inside) break;
            inside = line == kSection;
            if (inside) end = i + 1;
            continue;
        }
        if (!inside) continue;
        // `end` goes one past the last non-empty line of the section, so a new key lands after the
        // last value and before any blank lines. For "[General]", "a=true", "", "[Other]", `end`
        // is 2.
        if (!line.isEmpty()) end = i + 1;
        // When a key appears twice, the later line wins for both reading and writing.
        if (line.section('=', 0, 0).trimmed() == key) found = i;
    }
    return found;
}

// The file that is written: a link's target, wherever the link leads.
QString target(const QString& file) {
    const QFileInfo info(file);
    // A dangling link does not "exist", so its target is written and the link is kept.
    if (info.exists()) return info.canonicalFilePath();
    return info.isSymLink() ? info.symLinkTarget() : file;
}

}  // namespace

QString KeptChoices::fileFor(const QString& program) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/quarzelle/") + program + QStringLiteral(".conf");
}

bool KeptChoices::flag(const QString& key, bool fallback) const {
    // An unreadable file reads as empty text, which has no section and gives `fallback`.
    const QStringList lines = contents(file_).split('\n');
    int end = 0;
    const int at = lineOf(lines, key, end);
    if (at < 0) return fallback;
    const QString value = lines[at].section('=', 1).trimmed();
    // The match is exact: "True", "1" or "yes" give `fallback`.
    if (value == QLatin1String("true")) return true;
    if (value == QLatin1String("false")) return false;
    return fallback;
}

bool KeptChoices::setFlag(const QString& key, bool value) const {
    const QString written = target(file_);
    const QFileInfo info(written);
    if (info.exists() && !info.isFile()) return false;  // a pipe, a folder: not ours to replace
    QString text = contents(written);
    // Dropping the final newline keeps the split from adding an empty last line that would be
    // written back as a blank one.
    if (text.endsWith('\n')) text.chop(1);
    QStringList lines = text.isEmpty() ? QStringList() : text.split('\n');
    const QString line = key + '=' + (value ? "true" : "false");
    int end = 0;
    const int at = lineOf(lines, key, end);
    if (at >= 0) {
        lines[at] = line;
    } else if (end >= 0) {
        lines.insert(end, line);
    } else {
        // With no section, the header, the line and a blank line go before the existing lines.
        lines = QStringList{kSection, line, QString()} + lines;
    }
    if (!QDir().mkpath(info.absolutePath())) return false;
    try {
        tk::replaceFile(tk::DataDir(info.absolutePath()), info.fileName(),
                        (lines.join('\n') + '\n').toStdString());
        return true;
    } catch (const tk::Error&) {
        return false;
    }
}

}  // namespace tkqt
