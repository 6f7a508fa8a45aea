// SPDX-License-Identifier: GPL-3.0-or-later
#include "trial.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "toolkit/datadir.h"
#include "toolkit/errors.h"
#include "toolkit/textfiles.h"

namespace editor {

namespace {
constexpr const char* kLevel = "essai";  // the file's number: "levelessai"
constexpr int kStartMs = 10000;          // how long the game may take to start before it counts as failed

// Paths are wrapped in French guillemets and shown with the platform's separators.
std::string quoted(const QString& text) { return "« " + QDir::toNativeSeparators(text).toStdString() + " »"; }
}  // namespace

GameTrial::GameTrial(QString game) : game_(std::move(game)) {}

GameTrial::~GameTrial() {
    for (auto& [process, dir] : running_) {
        // Disconnecting first stops the finished handler from erasing from running_ while this
        // loop walks it; the map's folders go when the map is destroyed.
        process->disconnect();
        process->kill();
        process->waitForFinished(kStartMs);
        delete process;
    }
}

QString GameTrial::findGame(const QString& editorDir) {
    const QString beside = editorDir + "/quarzelle";
    const QString buildTree = QDir::cleanPath(editorDir + "/../quarzelle/quarzelle");
    // The installed place wins whenever it is executable; when neither is, it is still returned,
    // so the error message names the installed place.
    return QFileInfo(beside).isExecutable() || !QFileInfo(buildTree).isExecutable() ? beside : buildTree;
}

std::string GameTrial::start(const levelfile::Wall& wall) {
    const std::string failed = "Le niveau ne peut pas être essayé : ";
    // QTemporaryDir replaces the XXXXXX with a unique suffix.
    auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/quarzelle-editeur-XXXXXX");
    if (!dir->isValid())
        return failed + "aucun dossier temporaire n'a pu être créé dans " + quoted(QDir::tempPath()) + ".";
    tk::TextFiles files{tk::DataDir(dir->path())};
    try {
        levelfile::write(files, kLevel, wall);
    } catch (const tk::Error& e) {
        return failed + "le fichier d'essai n'a pas pu être écrit dans " + quoted(dir->path()) + " (" +
               tk::errorText(e.code()) + ").";
    }
    auto process = std::make_unique<QProcess>();
    process->setProgram(game_);
    // The single argument is the level file's full path inside the temporary folder.
    process->setArguments({QStringLiteral("--essai"), files.dataDir().map(levelfile::path(kLevel))});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // the game's own temporary folder inside this one: a game ended with the editor leaves nothing
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), dir->path());
    process->setProcessEnvironment(environment);
    process->start();
    // On failure both the process and the folder are destroyed as this function returns.
    if (!process->waitForStarted(kStartMs)) {
        return failed + "le jeu " + quoted(game_) + " n'a pas pu être lancé (introuvable ou pas exécutable).";
    }
    // From here on the raw process is the map key; it is freed by the finished handler or by the
    // destructor.
    QProcess* game = process.release();
    running_[game] = std::move(dir);
    // The handler captures this; the destructor disconnects every running process, so it never
    // runs after the trial is gone.
    QObject::connect(game, &QProcess::finished, [this, game] {
        // Erasing destroys the QTemporaryDir, which removes the folder and the level file in it.
        running_.erase(game);  // the folder goes with its file
        game->deleteLater();
    });
    return {};
}

}  // namespace editor
