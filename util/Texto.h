#pragma once

#include <QChar>
#include <QString>

// Text helpers for the fixed-width fields of the census and list files and for the texts the
// documents print. Every function is pure: it returns a new string and keeps no state.

// Removes leading and trailing blanks (the space character only: tabs and other white space
// are data in the fixed-width files and must survive).
QString QuitaBlancos(const QString& texto);

// True when the text is empty or made only of spaces.
bool EsBlanco(const QString& texto);

// Trims the text and fits it into exactly `ancho` characters with `relleno`: right-justified
// (numbers, codes) it is padded and cut on the left, left-justified it is padded and cut on
// the right. A negative width gives the empty text.
QString Rellena(const QString& texto, int ancho, QChar relleno, bool derecha);

// The character repeated `veces` times (empty for 0 or less).
QString Repite(QChar caracter, int veces);

// `veces` spaces.
QString Espacios(int veces);

// Replaces every occurrence of `caracter` by `reemplazo`; an empty replacement removes it.
QString CambiaCaracter(const QString& texto, QChar caracter, const QString& reemplazo);

// True when some character of `caracteres` occurs in `texto`.
bool ContieneAlguno(const QString& texto, const QString& caracteres);

// The ASCII digits of the trimmed text, in order.
QString SoloDigitos(const QString& texto);

// The trimmed text without its leading zeros ("0102" gives "102", "000" gives "").
QString QuitaCerosIzquierda(const QString& texto);

// The trimmed text as a signed decimal integer; anything that is not one (empty, letters,
// out of the 32-bit range) gives 0, because callers use it on raw file fields where 0 means
// "not given".
int ValorEntero(const QString& texto);

// Upper-cases the first character of every word; words start at the beginning and after a
// space, "-" or ".". Accented letters are upper-cased too; nothing is lower-cased.
QString Capitaliza(const QString& texto);

// Upper-cases the letters a to z only: accented letters and ñ stay as they are. The printed
// documents and the address lines have always been written this way.
QString MayusculasAZ(const QString& texto);

// Upper-cases every letter, accented letters and ñ included ("miércoles" gives "MIÉRCOLES"),
// what a printed letter needs. Letters whose capital lies outside Latin-1 (µ, ÿ) are kept, so
// the result always fits the ISO8859_1 columns it is stored in.
QString Mayusculas(const QString& texto);

// A grid title of two lines ("~" between them) written on one line, for a spreadsheet header:
// a first line of one to three letters is a word cut in two ("DI~ST", "SEC~CION", "ME~SA") and
// is joined to the rest ("DIST", "SECCION", "MESA"); otherwise the lines are separate words and
// get a blank between them ("CARGO~EN LA MESA", "Nº~SORTEO", "SECC~SUBS").
QString TituloEnUnaLinea(const QString& titulo);
