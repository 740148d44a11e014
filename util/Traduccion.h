#pragma once

#include <QLocale>
#include <QStringList>

class QCoreApplication;

// The program's own texts are written in Spanish in the sources and go through Qt's
// translation system (tr(), QCoreApplication::translate), so that an office can have them in
// one of the co-official languages: translations/quorvel_<language>.ts, turned into
// quorvel_<language>.qm by the build and installed in <prefix>/share/quorvel/translations.
//
// The language is the user's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, in that order). With no
// file for it the Spanish of the sources stays: Spanish itself needs no file, and a missing
// one is not an error.
namespace traduccion {

// The user's language as the environment named it when the process started (LANGUAGE's
// first entry, else LC_ALL, LC_MESSAGES, LANG), read before Procesos::normalizaEntorno may
// put C.UTF-8 in LC_ALL for a locale the machine has not generated: the language of the
// texts does not need the locale to be installed. C when none is named.
void anotaIdiomaDelUsuario();
QLocale idiomaDelUsuario();

// Where the .qm files are looked for, in order: beside an installed program
// (<prefix>/share/quorvel/translations) and in the build tree (<build>/translations).
QStringList carpetas();

// Installs the program's translation for `lugar` from the first folder that has one; returns
// the file loaded, or an empty string when the Spanish of the sources stays. `lugar` is the
// user's language, not QLocale() (which the program sets to Spanish for its dates and
// numbers).
QString instala(QCoreApplication* aplicacion, const QLocale& lugar = idiomaDelUsuario(),
                const QStringList& donde = carpetas());

// The language of the translation instala() put in place when it translates something
// ("ca"), or an empty string: an empty file (a language nobody has translated yet) counts as
// none, so that Qt's own texts stay in Spanish with the program's.
QString idiomaTraducido();

// Removes the translation instala() put in place, if any: the manual page and the shell
// completion made at build time are always the sources' Spanish.
void quita();

} // namespace traduccion
