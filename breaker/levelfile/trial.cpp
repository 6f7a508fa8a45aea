// SPDX-License-Identifier: GPL-3.0-or-later
#include "trial.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "levelfile.h"
#include "toolkit/datadir.h"
#include "toolkit/errors.h"
#include "toolkit/textfiles.h"

namespace levelfile {

namespace {

std::string quoted(const QString& file) { return "« " + file.toStdString() + " »"; }

// Why the file cannot be copied, or nothing.
std::string unusable(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists()) return "le fichier de niveau " + quoted(file) + " est introuvable.";
    if (info.isDir()) return quoted(file) + " est un dossier, pas un fichier de niveau.";
    if (!info.isFile())
        return quoted(file) + " n'est pas un fichier ordinaire : ce n'est pas un fichier de niveau.";
    QFile probe(file);
    if (!probe.open(QIODevice::ReadOnly)) {
        return "le fichier de niveau " + quoted(file) + " ne peut pas être lu (droits insuffisants).";
    }
    return {};
}

}  // namespace

std::string prepareTrial(const QString& file, const QString& dir) {
    if (std::string why = unusable(file); !why.empty()) return why;
    tk::TextFiles files{tk::DataDir(dir)};
    const QString copy = files.dataDir().map(path(kTrialLevel));
    if (!QFile::copy(file, copy)) {
        return "le fichier de niveau " + quoted(file) + " n'a pas pu être copié dans " +
               quoted(QDir::toNativeSeparators(dir)) + " pour l'essai.";
    }
    QFile(copy).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    try {
        read(files, kTrialLevel, [](int, const Cell&) {});
    } catch (const Damaged& e) {
        return "le fichier de niveau " + quoted(file) + " est endommagé, " + e.where() +
               ". Un niveau a 913 lignes, chacune un nombre entier.";
    } catch (const tk::Error& e) {
        return "le fichier de niveau " + quoted(file) + " ne peut pas être lu (" + tk::errorText(e.code()) +
               ").";
    }
    return {};
}

}  // namespace levelfile
