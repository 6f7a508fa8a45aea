// SPDX-License-Identifier: GPL-3.0-or-later
#include "errors.h"

namespace tk {

// Any number not listed (zero, a negative one, or one outside the enumeration) falls to the
// application-defined text, so every code has a message.
std::string errorText(int code) {
    switch (code) {
        case errInvalidCall: return "Appel de procédure ou argument incorrect";
        case errOverflow: return "Dépassement de capacité";
        case errTypeMismatch: return "Incompatibilité de type";
        case errBadFileNameOrNumber: return "Nom ou numéro de fichier incorrect";
        case errFileNotFound: return "Fichier introuvable";
        case errBadFileMode: return "Mode d'accès au fichier incorrect";
        case errFileAlreadyOpen: return "Fichier déjà ouvert";
        case errDiskFull: return "Disque plein";
        case errInputPastEnd: return "Entrée au-delà de la fin de fichier";
        case errPathFileAccess: return "Erreur d'accès au chemin ou au fichier";
        case errPathNotFound: return "Chemin d'accès introuvable";
        default: return "Erreur définie par l'application";
    }
}

// The detail follows the standard text in parentheses: Error(53, "a.txt") gives "Fichier
// introuvable (a.txt)"; an empty detail leaves the text bare.
Error::Error(int code, const std::string& detail)
    : std::runtime_error(detail.empty() ? errorText(code) : errorText(code) + " (" + detail + ")"),
      code_(code) {}

// The number and the text are separated by two carriage returns; what() already carries any detail
// given at construction.
std::string Error::message() const {
    return "Erreur d'exécution '" + std::to_string(code_) + "' :\r\r" + what();
}

}  // namespace tk
