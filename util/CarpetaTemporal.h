#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// The private temporary folder of one run of the program. Letters on their way to Writer, the
// pieces LibreOffice turns into PDF and its throw-away profiles hold names, identity documents
// and addresses: they are written only under this folder, made new for every run with mode
// 0700 under the user's temporary location, and removed when the program ends. A run killed
// before its end leaves its folder behind; the next start removes it.
namespace temporales {

// <temporary location>/quorvel-run-<pid>-XXXXXX, made at first use (mode 0700); empty when it
// cannot be made.
QString carpetaPrivada();

// A new folder for one task inside the private folder, removed with the returned object. Check
// isValid(): it is not when the private folder cannot be made.
std::unique_ptr<QTemporaryDir> nuevaCarpeta(const QString& prefijo);

// Removes the private folder of this run now (the program is ending). Called from the
// program's exit path; a later carpetaPrivada() makes a new one.
void borraCarpetaPrivada();

// Removes what killed runs of this user left in the temporary location: private folders of
// runs that no longer exist, and the fixed-name letters folder older versions used. Never
// follows a link and never touches another user's files. Returns how many were removed.
int limpiaRestos();

} // namespace temporales
