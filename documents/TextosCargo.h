#pragma once

#include "draw/CalcCargo.h"

#include <QString>

// The texts that name a member's post in a polling station, as each document prints it. The
// arguments are the post columns of a RESULT row: `pv` "P" president / "V" vocal, `ts` "T"
// titular / "S" substitute, `orpv` the number of the post, `orts` 1 for a titular and the rank
// of a substitute otherwise. Leading and doubled blanks are part of the texts: the printed
// models were laid out around them.

// The post column of report N.2 (and of the judge's copy):
// " 3º SUPLENTE DE  2º VOCAL: D/Dª".
QString TextoCargoN2(const QString& pv, const QString& ts, int orpv, int orts);

// The post column of the constitution record C-7.3: "DE 2º VOCAL:        D/Dª.". A `pv`
// other than "P" or "V" gives the empty text.
QString TextoCargoC73(const QString& pv, const QString& ts, int orpv);

// The post column of the results grid (50 characters at most): "2º VOCAL 3º SUPLENTE". The
// grid's own function, so that documents and grid always show the same words.
inline QString TextoCargoResultados(const QString& pv, const QString& ts, int orpv, int orts)
{
    return CalcCargo(pv, ts, orpv, orts);
}
