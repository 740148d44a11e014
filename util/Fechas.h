#pragma once

#include "util/Mensajes.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// Date helpers. The program writes and reads dates in one fixed format, whatever the desktop's
// regional settings say, so that files, documents and the database agree.

// "dd/MM/yyyy": the program's own date format.
inline constexpr const char* FormatoFecha = "dd/MM/yyyy";

// A date as dd/MM/yyyy; an invalid (null) date gives the empty text.
QString FechaATexto(const QDate& fecha);
// Reads dd/MM/yyyy (two-digit day and month, four-digit year; blanks around are ignored).
// Anything else, including impossible dates such as 31/02/2024, gives an invalid QDate.
QDate TextoAFecha(const QString& texto);

// Parts of a date-time value; an invalid value gives 0 (hour, minute and second of a valid
// date without a time are 0 too).
int Dia(const QDateTime& momento);
int Mes(const QDateTime& momento);
int Ano(const QDateTime& momento);
int Hora(const QDateTime& momento);
int Minuto(const QDateTime& momento);
int Segundo(const QDateTime& momento);
int Dia(const QDate& fecha);
int Mes(const QDate& fecha);
int Ano(const QDate& fecha);

// Month name in upper case without accents ("ENERO" ... "DICIEMBRE"); empty for an invalid
// date. This is how the notices print the month.
QString NombreMes(const QDate& fecha);
QString NombreMes(const QDateTime& momento);
// Weekday name with its accents ("Domingo", "Lunes", ... "Sábado"); empty for an invalid date.
QString NombreDia(const QDate& fecha);
QString NombreDia(const QDateTime& momento);

// Whole years from `nacimiento` to `referencia` (the elector's age on that day): the
// birthday counts from its own day on. Someone born on 29 February turns a year older on
// 1 March in common years. A reference before the birth gives 0 or a negative number;
// an invalid date gives 0. Callers pass census birth dates and today's date (Reloj::hoy()).
int EdadEnAnos(const QDate& nacimiento, const QDate& referencia);

// Twelve digits ddMMyyhhmmss (24-hour clock) for the names of exported files.
QString SelloFechaHora(const QDateTime& momento);

// True when characters 7 to 10 of the date format `formatoSistema` are a four-digit year
// ("yyyy" or "aaaa", any case): the file loaders rely on four-digit years.
bool FormatoFechaValido(const QString& formatoSistema);
// The error box that tells the clerk the date format is wrong.
Mensajes::Mensaje MensajeFormatoFecha();
// FormatoFechaValido, and when it is not and `mostrarMensaje` is set, MensajeFormatoFecha shown
// through the message service (presentation: util/PresentaValidacion.cpp). Never throws.
bool CompruebaFormatoFecha(const QString& formatoSistema, bool mostrarMensaje);
