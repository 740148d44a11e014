#pragma once

#include "draw/SorteoPublico.h"

#include <QString>
#include <QStringList>

// Redoing a draw made with public numbers from the census file and what its act records, and
// comparing it post by post with the draw in the database (with the substitutions and
// recoveries recorded since undone, so that the draw is compared as it was made). The census
// file is read by the program's own reader; the stations, requirements, exclusions and numbers
// come from the run's record, never from the census or stations tables, so that a census or a
// station changed after the draw shows as a difference.
namespace publico {

struct Reproduccion
{
    enum class Estado
    {
        Coincide,  // every post of the draw is the one the method gives
        Difiere,   // `diferencia` names the first post that differs
        NoPublico, // no draw n, or draw n was not made with public numbers
    };
    Estado estado = Estado::NoPublico;
    QString mensaje;     // what to tell, in Spanish
    QString diferencia;  // the first post that differs
    QString huellaFichero;
    bool mismoCenso = false; // the file's SHA-256 is the act's H
    qint64 puestos = 0;      // posts of draw n worked out
    qint64 numerosUsados = 0;
};

// Throws ErrorBaseDatos for a store failure; a file that cannot be read is a Difiere with its
// reason.
Reproduccion ReproduceSorteo(int numSorteo, const QString& rutaCenso);

} // namespace publico
