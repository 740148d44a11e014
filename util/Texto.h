#pragma once

#include <QChar>
#include <QString>

#include <limits>
#include <string_view>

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

// ValorEntero on a text held in characters of any width: the bytes of a Latin-1 field read
// straight from the store, or UTF-16 units. Parsed by hand so that only an optional sign and
// ASCII digits are accepted: the library conversions also take inner white space or other
// scripts' digits, which a raw file field must not turn into a number.
template <typename C>
int ValorEnteroDe(std::basic_string_view<C> texto)
{
    size_t inicio = 0, fin = texto.size();
    while (inicio < fin && texto[inicio] == C(' '))
        ++inicio;
    while (fin > inicio && texto[fin - 1] == C(' '))
        --fin;
    size_t i = inicio;
    bool negativo = false;
    if (i < fin && (texto[i] == C('+') || texto[i] == C('-'))) {
        negativo = texto[i] == C('-');
        ++i;
    }
    if (i == fin)
        return 0;
    long long valor = 0;
    for (; i < fin; ++i) {
        if (texto[i] < C('0') || texto[i] > C('9'))
            return 0;
        valor = valor * 10 + (texto[i] - C('0'));
        if (valor > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return 0;
    }
    if (negativo)
        valor = -valor;
    if (valor > std::numeric_limits<int>::max() || valor < std::numeric_limits<int>::min())
        return 0;
    return static_cast<int>(valor);
}

// Upper-cases the first character of every word; words start at the beginning and after a
// space, "-" or ".". Accented letters are upper-cased too; nothing is lower-cased.
QString Capitaliza(const QString& texto);

// Upper-cases the letters a to z only: accented letters and ñ stay as they are. The printed
// documents and the address lines have always been written this way.
QString MayusculasAZ(const QString& texto);

// Upper-cases every letter, accented letters and ñ included ("miércoles" gives "MIÉRCOLES"),
// what a printed letter needs (š gives Š, ÿ gives Ÿ). Letters whose capital lies outside
// Windows-1252 (µ) are kept, so the result always fits the WIN1252 columns it is stored in.
QString Mayusculas(const QString& texto);

// A grid title of two lines ("~" between them) written on one line, for a spreadsheet header:
// a first line of one to three letters is a word cut in two ("DI~ST", "SEC~CION", "ME~SA") and
// is joined to the rest ("DIST", "SECCION", "MESA"); otherwise the lines are separate words and
// get a blank between them ("CARGO~EN LA MESA", "Nº~SORTEO", "SECC~SUBS").
QString TituloEnUnaLinea(const QString& titulo);
