#pragma once

#include <QString>

// Opens an exported spreadsheet (MESAS.XLS, SORTEO_NUM…xls: SYLK whatever the extension says)
// with the spreadsheet program, without waiting for it. The desktop's file associations know
// SYLK as "application/x-sylk", which a fresh desktop sends to no program at all; so LibreOffice
// Calc, which the program depends on, is started directly when it is installed (with the
// program's own office profile, as Writer), and the desktop's association is used otherwise.
void abreHojaDeCalculo(const QString& ruta);
