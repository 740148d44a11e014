#pragma once

#include <QList>
#include <QString>

#include <array>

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

// A station as the clerk left it on the stations page: the key it is stored under, and the
// values to store (the key may change too).
struct CambioMesa
{
    QString dt, sec, mesa; // key as stored
    QString nuevoDt, nuevoSec, nuevoMesa;
    int presi = 0, presiS = 0, vocal = 0, vocalS = 0;
};

// What is unusual in the counts of a changed station ("9 vocales"): the law gives each station
// one president and two vocales, each with two substitutes; other counts are possible (a
// typing error is more likely) and are saved only when the clerk confirms them. Empty when the
// counts are the usual ones or fewer.
QStringList CuentasInusuales(const CambioMesa& mesa);

// Stores the changes, all in one transaction: every station changed or none. False with the
// engine's message when a row could not be written, was no longer there (another clerk changed
// its key or a census load replaced the list) or the commit failed.
bool GuardaMesas(const QList<CambioMesa>& cambios, QString* error);

// Number of rows of MESAS (-1 on a database error).
int CuentaMesas();

// A column of the station list: its MESAS column, its two-line title ("~" marks the break) and
// its width in characters. The page's grid and the spreadsheet export share them.
struct ColumnaMesas
{
    const char* columna;
    const char* titulo;
    int ancho;
};
inline constexpr std::array<ColumnaMesas, 8> kColumnasMesas = {{
    {"DT", "DIS~TRITO", 7},
    {"SEC", "SECC~SUBS", 8},
    {"MESA", "ME~SA", 4},
    {"PRESI", "NUMERO~PRESIDENTES", 20},
    {"PRESI_S", "Nº PRESIDENTES~SUPLENTES", 20},
    {"VOCAL", "NUMERO~VOCALES", 20},
    {"VOCAL_S", "Nº  VOCALES~SUPLENTES", 20},
    {"NUMELECTORES", "NUMERO ELECTORES~EN LA MESA", 30},
}};

// The export file of the station list: MESAS.XLS in the program folder.
QString RutaExportacionMesas(const QString& carpeta);

// Writes the station list as a SYLK spreadsheet (whatever the ".XLS" says): the file name as a
// title in the first row, the column titles in the second, then every station in key order.
// An existing file is replaced. False with a message for the user on error.
bool ExportaMesas(const QString& ruta, QString* error);

} // namespace census
