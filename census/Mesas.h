#pragma once

#include <QString>

// The polling stations (MESAS): derived from the census and exported to a spreadsheet file.
namespace census {

// Members given to every derived station: 1 president, 2 substitutes per president, 2 vocales,
// 2 substitutes per vocal.
inline constexpr int kPresidentes = 1;
inline constexpr int kSuplentesPresidente = 2;
inline constexpr int kVocales = 2;
inline constexpr int kSuplentesVocal = 2;

// Replaces MESAS by one row per (DISTRITO, SECCION, MESA) of CINTA, with its number of electors
// (excluded ones count) and the default members. One transaction: on error MESAS is as before.
bool DerivaMesas(QString* error);

// Number of rows of MESAS (-1 on a database error).
int CuentaMesas();

} // namespace census
