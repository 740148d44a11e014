#pragma once

#include "draw/RegistroActa.h"

#include <QHash>
#include <QString>
#include <QStringList>

// The check that a draw in the database is the draw of its act. The digests of draw n are
// worked out again from RESULT and compared with those its run recorded; the substitutions and
// recoveries recorded since are undone first, newest first, so the program's own changes do not
// count as alterations. Anything else (a row changed, added or removed by other means) is named.
// The chain of the record is checked first (a change record forged or removed breaks it), and
// the census marks of the draw and the per-row index kept with the record are checked against
// the rows.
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

    // The run whose act the draw is checked against (0: none) and the chain's digest after it.
    qint64 idEjecucion = 0;
    QString inicioEjecucion;
    QString huellaCadenaEjecucion;
    // The changes undone, oldest first, each with the chain's digest after it (empty when the
    // chain is broken before it).
    struct CambioTenido
    {
        RegistroCambio cambio;
        QString huellaCadena;
    };
    QList<CambioTenido> cambiosTenidos;

    // The chain of the record (CadenaActa.h).
    bool cadenaIntegra = true;
    QString cadenaRota;       // names the first record that does not follow
    int eslabones = 0;
    qint64 primerEslabon = 0;
    qint64 ultimoEnlazado = 0; // records linked when an older database was first opened
    QString momentoEnlace;
    QHash<qint64, QString> huellasCadena; // the chain's digest after each record

    // How the run drew: the public numbers and what they were combined with (`hay` false for
    // the system's generator), as its record keeps them under the chain.
    publico::DatosPublicos publico;

    // "El sorteo N coincide con su acta", or the differences, one per line.
    QString texto() const;
    // What the check took into account, for comparison with the signed papers: the chain, each
    // change undone with its digest, the run's digests, and what they must match.
    QString informe() const;
};

// "Sustitución" or "Recuperación" and the post, who left and who came in, in one line.
QString DescribeCambio(const RegistroCambio& c);

// Throws ErrorBaseDatos.
Verificacion VerificaSorteo(int numSorteo);

} // namespace acta
