// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Run-time errors of the toolkit, with the classic error numbers, and the end of a program.
#include <stdexcept>
#include <string>

namespace tk {

enum ErrorCode {
    errInvalidCall = 5,
    errOverflow = 6,
    errTypeMismatch = 13,
    errBadFileNameOrNumber = 52,
    errFileNotFound = 53,
    errBadFileMode = 54,
    errFileAlreadyOpen = 55,
    errDiskFull = 61,
    errInputPastEnd = 62,
    errPathFileAccess = 75,
    errPathNotFound = 76,
};

// French text of an error number, as the error message shows it.
std::string errorText(int code);

class Error : public std::runtime_error {
public:
    explicit Error(int code, const std::string& detail = {});
    int code() const { return code_; }
    // "Erreur d'exécution '53' : Fichier introuvable"
    std::string message() const;

private:
    int code_;
};

// Thrown by Runtime::End(): unwinds the running handler; the dispatcher then ends the program.
struct EndProgram {};

}  // namespace tk
