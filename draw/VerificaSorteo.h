#pragma once

#include <QString>
#include <QStringList>

// The check that a draw in the database is the draw of its act. The digests of draw n are
// worked out again from RESULT and compared with those its run recorded; the substitutions and
// recoveries recorded since are undone first, newest first, so the program's own changes do not
// count as alterations. Anything else (a row changed, added or removed by other means) is named.
namespace acta {

struct Verificacion
{
    enum class Estado
    {
        Coincide, // the draw is the one of its act (with its recorded changes)
        Difiere,  // the draw differs: `diferencias` names how
        NoExiste  // no draw n in the database and none recorded
    };
    Estado estado = Estado::NoExiste;
    int numSorteo = 0;
    QString huellaActa;   // the digest the run recorded
    QString huellaActual; // the digest of the rows now, with the recorded changes undone
    int cambios = 0;      // recorded substitutions and recoveries undone
    QStringList diferencias;

    // "El sorteo N coincide con su acta", or the differences, one per line.
    QString texto() const;
};

// Throws ErrorBaseDatos.
Verificacion VerificaSorteo(int numSorteo);

} // namespace acta
