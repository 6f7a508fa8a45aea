// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped levels, compiled in as resources, and their first-start copy into the data
// directory.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "levelfile.h"
#include "toolkit/datadir.h"
#include "toolkit/dirlock.h"
#include "toolkit/errors.h"
#include "toolkit/runtime.h"
#include "toolkit/textfiles.h"

// A resource file in a static library must be registered by hand, outside any namespace.
static void registerShippedLevels() {
    static const bool done = [] {
        Q_INIT_RESOURCE(levels);
        return true;
    }();
    (void)done;
}

namespace levelfile {

namespace {

const QString kResourceDir = QStringLiteral(":/levels");

// "level12" -> 12; anything else sorts last.
long numberOf(const std::string& name) {
    const std::string digits = name.substr(std::min<std::size_t>(5, name.size()));
    if (name.rfind("level", 0) != 0 || digits.empty() ||
        digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 6) {
        return 1000000;
    }
    return std::stol(digits);
}

// Where a first start fills the levels in before the directory takes its name: beside it,
// hidden, so that an interrupted start leaves no data directory and the next one starts over.
QString installTemplate(const QFileInfo& root) {
    return root.absolutePath() + QStringLiteral("/.") + root.fileName() + QStringLiteral("-install-");
}

// Taken by a first start, beside the directory it makes: a game and an editor, or two games,
// started at once on a new directory install it once, each waiting for the other.
QString installLock(const QFileInfo& root) {
    return root.absolutePath() + QStringLiteral("/.") + root.fileName() + QStringLiteral("-install.lock");
}

// What an interrupted first start left behind (under the install lock: no other first start is
// filling its own work directory).
void removeUnfinishedInstalls(const QFileInfo& root) {
    QDir parent(root.absolutePath());
    const QString pattern = QStringLiteral(".") + root.fileName() + QStringLiteral("-install-*");
    for (const QString& name :
         parent.entryList({pattern}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QDir(parent.filePath(name)).removeRecursively();
    }
}

}  // namespace

std::vector<std::string> shippedLevelNames() {
    registerShippedLevels();
    std::vector<std::string> names;
    for (const QString& n : QDir(kResourceDir).entryList(QDir::Files)) names.push_back(n.toStdString());
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return numberOf(a) < numberOf(b); });
    return names;
}

int copyLevels(const tk::DataDir& dir) {
    return tk::copyMissingIntoDir(kResourceDir, shippedLevelNames(), dir);
}

bool installLevels(const tk::DataDir& dir) {
    if (!dir.usable() || dir.exists()) return false;
    const QFileInfo root(dir.root());
    if (!QDir().mkpath(root.absolutePath())) return false;
    const tk::ChangeLock installing(installLock(root));
    if (!installing.mayChange() || dir.exists()) return false;  // another start was first
    removeUnfinishedInstalls(root);
    QTemporaryDir fresh(installTemplate(root) + QStringLiteral("XXXXXX"));  // removed unless renamed
    if (!fresh.isValid()) return false;
    const std::vector<std::string> names = shippedLevelNames();
    if (tk::fillNewFolder(kResourceDir, names, fresh.path()) != static_cast<int>(names.size())) return false;
    return std::rename(QFile::encodeName(fresh.path()).constData(),
                       QFile::encodeName(root.absoluteFilePath()).constData()) == 0;
}

namespace {

std::string noHome() {
    return "Quarzelle ne trouve pas votre dossier personnel : ni HOME ni XDG_DATA_HOME ne donnent "
           "un chemin absolu. Les niveaux et les progrès des joueurs ne peuvent être rangés nulle part ; "
           "le jeu s'arrête.";
}

std::string quoted(const QString& text) { return "« " + text.toStdString() + " »"; }

// Why the data directory could not be made, as far as can be seen afterwards.
std::string whyNotMade(const QFileInfo& root) {
    const QString parent = root.absolutePath();
    if (root.isSymLink() && !root.exists()) {
        return "Un lien symbolique qui ne mène nulle part porte ce nom (vers " +
               quoted(root.symLinkTarget()) + ") : retirez-le, ou créez le dossier où il mène.";
    }
    if (root.exists() && !root.isDir()) return "Un fichier porte déjà ce nom : renommez-le ou déplacez-le.";
    if (!QFileInfo(parent).isDir())
        return "Le dossier " + quoted(parent) + " qui doit le contenir ne peut pas être créé.";
    if (!QFileInfo(parent).isWritable()) return "Vous ne pouvez pas écrire dans " + quoted(parent) + ".";
    return "La copie des niveaux dans " + quoted(parent) + " a échoué : le disque est peut-être plein.";
}

std::string cannotMake(const QFileInfo& root) {
    return "Le dossier de données " + quoted(root.absoluteFilePath()) +
           " n'existe pas et ne peut pas être créé avec les niveaux du jeu. " + whyNotMade(root) +
           " Le jeu s'arrête.";
}

// The words of a program of the family: "une partie de Quarzelle", "un éditeur de niveaux".
std::string aCopyOf(Program program) {
    return program == Program::Editor ? "un éditeur de niveaux" : "une partie de Quarzelle";
}

std::string alreadyRunning(const QFileInfo& root, Program program, const tk::LockOwner& owner) {
    const std::string where = " sur le dossier de données " + quoted(root.absoluteFilePath()) +
                              " (processus " + std::to_string(owner.pid) + "). ";
    if (program == Program::Editor) {
        return "L'éditeur de niveaux est déjà ouvert" + where +
               "Un seul éditeur à la fois : retrouvez la fenêtre de celui qui est ouvert.";
    }
    return "Quarzelle est déjà lancé" + where +
           "Une seule partie à la fois : retrouvez la fenêtre du jeu en cours.";
}

std::string when(const tk::LockOwner& owner) {
    return owner.since.toString(QString::fromUtf8("'le' dd/MM/yyyy 'à' HH:mm")).toStdString();
}

// Who left the lock, as far as it says: its program, process and machine, and since when.
std::string holder(const tk::LockOwner& owner) {
    using Kind = tk::LockOwner::Kind;
    if (owner.kind == Kind::Unreadable) {
        return "a été posé " + when(owner) + " ; il appartient à l'utilisateur " + quoted(owner.user) +
               " et ne peut pas être lu : la machine et le processus qui l'ont posé sont inconnus";
    }
    if (owner.kind == Kind::Unnamed) {
        return "a été posé " + when(owner) + " par l'utilisateur " + quoted(owner.user) +
               " mais ne dit pas quel programme l'a posé, ni sur quelle machine";
    }
    return "a été posé " + when(owner) + " par le programme " + quoted(owner.program) + " (processus " +
           std::to_string(owner.pid) + ") sur " +
           (owner.kind == Kind::Elsewhere ? "une autre machine, " + quoted(owner.machine) : "cette machine");
}

// The question about a lock whose holder cannot be checked.
std::string mayGoOn(const QFileInfo& root, Program program, const tk::LockOwner& owner) {
    const std::string copy = aCopyOf(program);
    std::string text = "Le dossier de données " + quoted(root.absoluteFilePath()) + " semble occupé par " +
                       copy + " : son verrou " + quoted(owner.file) + " " + holder(owner) + ". ";
    text += owner.kind == tk::LockOwner::Kind::Elsewhere
                ? "D'ici, rien ne dit si ce programme y tourne encore.\n\n"
                : "Rien ne dit si ce programme tourne encore.\n\n";
    if (owner.removable) {
        text += "S'il ne tourne plus, vous pouvez continuer : ce verrou sera repris.";
    } else {
        text += "Si vous continuez, ce sera sans verrou (il ne peut pas être retiré) : si " + copy +
                " tourne vraiment sur ce dossier, vos sauvegardes et les siennes pourraient se mêler.";
    }
    return text + "\n\nContinuer ?";
}

std::string withoutIt(Program program) {
    return "Le programme continue sans ce verrou : si " + aCopyOf(program) +
           " tourne vraiment sur ce dossier, vos sauvegardes et les siennes pourraient se mêler.";
}

// What a lock keeps from happening: "verrou qui empêche ...", to follow an article.
enum class Guard { Instance, Change, Install };
std::string guardOf(Guard guard, Program program) {
    switch (guard) {
        case Guard::Instance:
            return program == Program::Editor
                       ? "verrou qui empêche d'ouvrir deux éditeurs de niveaux sur le même dossier de données"
                       : "verrou qui empêche de lancer deux parties de Quarzelle sur le même dossier de "
                         "données";
        case Guard::Change:
            return "verrou qui empêche deux programmes d'enregistrer au même moment dans le dossier de "
                   "données";
        case Guard::Install: return "verrou de la première installation des niveaux";
    }
    return {};
}

// What stands in a lock's way and cannot be taken over, what to do, and that the program goes
// on without that lock; empty when nothing does.
std::string inTheWay(const tk::LockOwner& owner, Guard guard, Program program) {
    using Kind = tk::LockOwner::Kind;
    const std::string file = quoted(owner.file), guarded = guardOf(guard, program);
    if (owner.kind == Kind::NotALock) {
        return file + " porte le nom du " + guarded + ", mais c'est " + owner.what.toStdString() +
               ", pas un verrou. Il est laissé tel quel et le programme continue sans ce verrou. "
               "Renommez-le ou retirez-le pour que le verrou serve de nouveau.";
    }
    if (owner.kind == Kind::None || owner.kind == Kind::LiveHere || owner.removable) return {};
    const std::string remove =
        "Pour le retirer, supprimez ce fichier en tant qu'utilisateur " + quoted(owner.user) + ".";
    if (owner.kind == Kind::DeadHere) {
        return file + " est le " + guarded + ", laissé par le programme " + quoted(owner.program) +
               " (processus " + std::to_string(owner.pid) + ", qui ne tourne plus) " + when(owner) +
               ". Il appartient à l'utilisateur " + quoted(owner.user) +
               " et vous ne pouvez pas le retirer : le programme continue sans ce verrou. " + remove;
    }
    return file + " est le " + guarded + " ; il " + holder(owner) +
           ", et vous ne pouvez pas le retirer : le programme continue sans ce verrou. " + remove;
}

// The game's or the editor's own lock: taken, or asked or told about; sets the problem, or
// refused, when the program must not go on.
void claim(Start& start, const tk::DataDir& dir, Program program, const Ask& ask) {
    const QFileInfo root(dir.root());
    const QString name =
        program == Program::Editor ? QStringLiteral("quarzelle-editor") : QStringLiteral("quarzelle");
    start.running = std::make_unique<tk::InstanceLock>(dir, name);
    using State = tk::InstanceLock::State;
    const State state = start.running->take();
    const tk::LockOwner& owner = start.running->owner();
    if (state == State::Busy || (state == State::Unknown && !ask)) {  // touches nothing more
        start.problem = alreadyRunning(root, program, owner);
    } else if (state == State::Unknown) {
        const bool goOn =
            ask(mayGoOn(root, program, owner), tk::msg::YesNo | tk::msg::Question) == tk::msg::Yes;
        start.refused = !goOn;
        // the question said so where the lock cannot be taken over; here it could, but no longer
        if (goOn && owner.removable && !start.running->takeOver())
            ask(withoutIt(program), tk::msg::Exclamation);
    } else if (state == State::InTheWay && ask) {
        ask(inTheWay(owner, Guard::Instance, program), tk::msg::Exclamation);
    }
    if (!start.ok()) start.running.reset();
}

}  // namespace

Ask askThrough(tk::Runtime& rt, const std::string& title) {
    return [&rt, title](const std::string& prompt, tk::msg::Style style) {
        return rt.MsgBox(prompt, style, title);
    };
}

Start prepareDataDir(const tk::DataDir& dir, Program program, const Ask& ask) {
    Start start;
    if (!dir.usable()) {
        start.problem = noHome();
        return start;
    }
    const QFileInfo root(dir.root());
    const bool first = !dir.exists();
    const tk::LockOwner installing = first ? tk::inspectLock(installLock(root)) : tk::LockOwner{};
    if (first && !installLevels(dir) && !dir.exists()) {
        start.problem = cannotMake(root);
        return start;
    }
    claim(start, dir, program, ask);
    if (!start.ok()) return start;
    std::string told =
        inTheWay(tk::inspectLock(dir.lockPath(QStringLiteral("change"))), Guard::Change, program);
    if (first) {
        const std::string install = inTheWay(installing, Guard::Install, program);
        told += (told.empty() || install.empty() ? "" : "\n\n") + install;
    }
    if (!told.empty() && ask) ask(told, tk::msg::Exclamation);
    dir.removeStrays();
    return start;
}

}  // namespace levelfile
