#pragma once

#include <QChar>
#include <QString>

// A whole number as Spanish cardinal words in lower case, for the ages and years that the
// letters to polling-station members print in words. `genero` 'M' gives the masculine forms
// (uno, veintiuno, doscientos); any other character the feminine ones (una, veintiuna,
// doscientas). The sign is dropped. Numbers of ten or more digits (and INT_MIN) give
// "Demasiado grande".
//
// The text keeps the layout the printed models were designed around: joining blanks are
// written even when the group after them is zero, so 1000 gives "mil " and 300 "trescientos "
// with a trailing blank, 0 gives the empty text, and 21 000 gives "veintiuno mil ".
QString NumeroEnLetras(int numero, QChar genero);
