// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's buttons that touch the disk or end the program: save, load, quit.
#include <algorithm>
#include <cmath>
#include <string>

#include "breaker/common/contact.h"
#include "breaker/common/datafiles.h"
#include "breaker/levelfile/levelfile.h"
#include "form1.h"
#include "toolkit/errors.h"
#include "toolkit/runtime.h"

namespace editor {

namespace {
constexpr tk::Colour kSaving = 0x00004040;  // the cells' borders while a save is under way

long whole(double twips) { return std::lround(twips); }

// A level number that would take the file name out of the data directory, or cannot name a
// file: a separator, "..", a control character.
bool unsafeName(const std::string& text) {
    const bool control = std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
    return control || text.find_first_of("/\\:") != std::string::npos || text.find("..") != std::string::npos;
}

// A number the game plays: bare digits, no leading zero but "0" itself, at most Form1::kLastLevel.
bool playableNumber(const std::string& text) {
    const std::string longest = std::to_string(Form1::kLastLevel);
    if (text.empty() || text.size() > longest.size()) return false;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    if (text.size() > 1 && text[0] == '0') return false;
    return std::stol(text) <= Form1::kLastLevel;
}

bool breakable(const tk::Shape& cell) {
    return cell.FillColor() != levelfile::kEmpty && cell.FillColor() != levelfile::kUnbreakable;
}
}  // namespace

// A file that is there but will not open (no right to read it, a pipe, a folder) is not a
// missing one: its number is taken.
bool Form1::levelIsFree(const std::string& number) {
    return breaker::fileState(runtime(), levelfile::path(number)) == breaker::FileState::Missing;
}

bool Form1::levelNameRefused() {
    if (!unsafeName(Text1.Text())) return false;
    message("Le numéro de niveau « " + Text1.Text() +
                " » ne peut pas servir de nom de fichier : il ne doit contenir ni « / », ni « \\ », "
                "ni « : », ni « .. », ni caractère de contrôle.",
            tk::msg::Exclamation);
    return true;
}

// ---------------------------------------------------------------- Enregistrer niveau

void Form1::Command2_Click() {
    if (Text1.Text().empty()) {
        message("Enregistrement impossible, aucun numéro de niveau n'a été entré.", tk::msg::Information);
        return;
    }
    if (numberRefused()) return;
    if (wallEmpty()) {
        message("Enregistrement impossible, toutes les cases sont vides.", tk::msg::Information);
        return;
    }
    if (std::none_of(h.begin(), h.end(), breakable) &&
        !askYes("Ce niveau n'a aucune brique cassable : il ne pourra sans doute pas être terminé, car ses "
                "briques incassables ne deviennent cassables que si la balle reste longtemps sans toucher "
                "la raquette. L'enregistrer quand même ?")) {
        return;
    }
    if (gapRefused()) return;
    enr();
}

// The game goes from one level to the next and ends at the first number with no file: a level
// after a gap is never played.
bool Form1::gapRefused() {
    const int number = std::stoi(Text1.Text()), next = firstFreeLevel();
    if (number <= next) return false;
    const std::string missing = number == next + 1 ? "le niveau " + std::to_string(next) + " n'existera pas"
                                                   : "les niveaux " + std::to_string(next) + " à " +
                                                         std::to_string(number - 1) + " n'existeront pas";
    return !askYes("Le jeu ne jouera pas le niveau " + Text1.Text() + " tant que " + missing +
                   " : une partie s'arrête au premier niveau qui manque. Le premier numéro libre est " +
                   std::to_string(next) + ". L'enregistrer quand même sous le numéro " + Text1.Text() + " ?");
}

// Only a number the game will play gets a file: any other would add a life to droits and
// clear the won files for a level nobody ever sees.
bool Form1::numberRefused() {
    if (playableNumber(Text1.Text())) return false;
    message("Numéro de niveau refusé : le jeu ne joue que les niveaux numérotés de 0 à " +
                std::to_string(kLastLevel) + ", écrits en chiffres sans zéro devant (7 et non 007).",
            tk::msg::Exclamation);
    return true;
}

// The level file is written first: droits and the won files change only once the new level
// is on the disk, so a failed write leaves every file as it was.
void Form1::enr() {
    const std::string number = Text1.Text();
    bool nouveau = true;
    if (!levelIsFree(number)) {
        nouveau = false;
        if (!askYes("le niveau " + number + " existe déjà, continuer ?")) return;
    }
    setBorders(kSaving);
    if (!writeLevel()) {
        setBorders(tk::colours::White);
        return;
    }
    markSaved();
    bool counted = true;
    if (nouveau) {
        counted = breaker::addOneToDroits(runtime());
        breaker::kille(runtime());
    }
    message("niveau " + number + " sauvegardé.", tk::msg::Information);
    setBorders(tk::colours::White);
    if (!counted) {
        message(
            "Le fichier droits n'a pas pu être mis à jour : les parties ne commenceront pas avec une vie "
            "de plus pour ce nouveau niveau.",
            tk::msg::Exclamation);
    }
}

// The 913 lines through the game's own writer; false, after saying so, when the file could
// not be written (the old one, if any, is then left whole).
bool Form1::writeLevel() {
    try {
        levelfile::write(runtime(), Text1.Text(), cells());
        return true;
    } catch (const tk::Error& e) {
        message("Le niveau " + Text1.Text() + " n'a pas pu être enregistré : " + tk::errorText(e.code()) +
                    ". Aucun fichier n'a été modifié.",
                tk::msg::Critical);
        return false;
    }
}

levelfile::Wall Form1::cells() const {
    levelfile::Wall cells;
    for (int i = 0; i < levelfile::kCells; ++i) {
        cells[i] = {whole(h[i].Top()), whole(h[i].Left()), h[i].FillColor()};
    }
    return cells;
}

// ---------------------------------------------------------------- F5: trying the wall

void Form1::essai() {
    if (!trial) return;
    if (wallEmpty()) {
        message("Essai impossible, toutes les cases sont vides.", tk::msg::Information);
        return;
    }
    const std::string problem = trial->start(cells());
    if (!problem.empty()) message(problem, tk::msg::Critical);
}

// ---------------------------------------------------------------- Charger

void Form1::Command3_Click() {
    if (levelNameRefused()) return;
    if (!wallEmpty() &&
        !askYes("êtes-vous certain de vouloir effectuer cette opération ? Si vous charger un niveau, vos "
                "travaux seront effacés.")) {
        return;
    }
    asOneStep([this] { charger(); });
}

// Once the file is open the cells are hidden; a file that fails half-way leaves them hidden,
// those already read holding what they read, until a later load succeeds.
void Form1::charger() {
    try {
        const breaker::FileState file = breaker::fileState(runtime(), levelfile::path(Text1.Text()));
        if (file == breaker::FileState::Unreadable) {
            message("Le niveau " + Text1.Text() + " existe mais ne peut pas être lu.", tk::msg::Exclamation);
            return;
        }
        if (file == breaker::FileState::Missing) throw tk::Error(tk::errFileNotFound);
        for (tk::Shape& cell : h) cell.setVisible(false);
        readLevel();
        for (tk::Shape& cell : h) {
            cell.setBorderColor(tk::colours::White);
            cell.setVisible(true);
        }
        markSaved();
    } catch (const levelfile::Damaged& e) {
        message(missing() + "\r\nSon fichier est endommagé, " + e.where() + ".", tk::msg::Information);
    } catch (const tk::Error&) {
        message(missing(), tk::msg::Information);
    }
}

std::string Form1::missing() const { return "Le niveau " + Text1.Text() + " n'existe pas."; }

void Form1::readLevel() {
    levelfile::read(
        runtime(), Text1.Text(),
        [this](int i, const levelfile::Cell& c) {
            tk::Shape& cell = h[i];
            cell.Move(static_cast<double>(c.left), static_cast<double>(c.top));
            cell.setBackColor(tk::colours::Black);
            cell.setBorderColor(tk::colours::Black);
            cell.setFillColor(static_cast<tk::Colour>(c.colour));
        },
        false);
}

// ---------------------------------------------------------------- Quitter

void Form1::Command1_Click() {
    if (askYes("Certain de vouloir quitter ?")) finito();
}

// Closing the window is one more way to press "Quitter": the same question first.
void Form1::onClose() { Command1_Click(); }

// The display was never switched: the program ends at once.
void Form1::finito() { runtime().End(); }

}  // namespace editor
