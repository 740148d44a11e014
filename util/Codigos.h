#pragma once

#include "util/Mensajes.h"

#include "util/ErrorConversion.h"

#include <QString>

// Codes, checks and small services shared by the loaders and the documents.

// Control digit (0 to 9) of a five-digit INE municipality code; the census and the table
// MUNICIPI keep the code as these five digits followed by this digit. Only the first five
// characters are read; when there are fewer, or one of them is not an ASCII digit, throws
// ErrorConversion so that a corrupt record stops the load instead of being stored with a
// wrong code.
int DigitoControlMunicipio(const QString& codigo);

// Masks an identity document for printing: `mostrar` characters chosen at random keep their
// place and every other character becomes "*". The text is trimmed first; when `tipo`
// contains "D" or "T" (national identity card) only its digits are kept, so the check letter
// is never shown. The positions come from Azar::fuente() (a fresh, unpredictable choice on
// every call); only the first 255 characters can be shown.
QString EnmascaraDocumento(const QString& tipo, const QString& documento, int mostrar);

// A fresh unique name "T_" + 24 upper-case hexadecimal characters (26 in all) for temporary
// tables and merge data files; it is a valid unquoted SQL identifier.
QString NombreTemporal();

// Removes from `carpeta` the merge data files named with NombreTemporal() (".TXT"), and the
// unfinished copies of them a kill leaves while one is written: each holds the personal data
// of every member merged. A file that a running program holds with UsoFicheroTemporal stays.
// Returns how many files went.
int QuitaFicherosTemporales(const QString& carpeta);

// While alive, marks the file as in use by this process (a shared lock on it), so that another
// program starting in the same folder does not remove it under the merge that reads it. The
// mark goes with the process, however it ends.
class UsoFicheroTemporal
{
public:
    explicit UsoFicheroTemporal(const QString& ruta);
    ~UsoFicheroTemporal();
    UsoFicheroTemporal(const UsoFicheroTemporal&) = delete;
    UsoFicheroTemporal& operator=(const UsoFicheroTemporal&) = delete;

private:
    int m_fd = -1;
};

// Copies `origen` onto `destino`, replacing it. True when the copy was made and the
// destination exists afterwards. A missing or unreadable source leaves an existing
// destination untouched and gives false; so does a copy that cannot be written whole (a full
// disk): the destination is replaced only by a complete copy. Copying a file onto itself does
// nothing and gives true.
bool CopiaFichero(const QString& origen, const QString& destino);

// Text of a validation message code ("0100", "0105", ...); an unknown code is returned as it
// is.
QString TextoErrorValidacion(const QString& codigo);

// The error box of the validation message `codigo`, titled `titulo` ("Error" when the title is
// empty); none for a blank code.
Mensajes::ListaMensajes MensajeErrorValidacion(const QString& titulo, const QString& codigo);
// Shows MensajeErrorValidacion through the message service (presentation:
// util/PresentaValidacion.cpp). A blank code shows nothing.
void MuestraErrorValidacion(const QString& titulo, const QString& codigo);
