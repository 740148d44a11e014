#pragma once

#include "store/Conexion.h"
#include "store/CreaBase.h"

#include "draw/Sorteo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <sys/resource.h>

#include <cstdio>

// Pieces every benchmark of the store needs.
namespace bench {

// Peak resident memory of this process so far.
inline long picoMemoriaMiB()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024;
}

// An empty embedded database in `carpeta` (whatever was there is removed first), with the
// program's schema; `config` gets its connection settings.
inline bool baseNueva(const QString& carpeta, store::ConfigConexion* config)
{
    QDir(carpeta).removeRecursively();
    QDir().mkpath(carpeta);
    *config = store::ConfigConexion::desdeEntorno(carpeta);
    config->servidor = false;
    config->baseDatos = QDir(carpeta).filePath(QStringLiteral("MESAS.FDB"));
    QString error;
    if (!store::creaBaseDatos(*config, QStringLiteral("SORTEO"), &error)) {
        std::fprintf(stderr, "no se pudo crear la base: %s\n", qPrintable(error));
        return false;
    }
    return true;
}

// Draw settings that make every station of a synthetic census drawable (ages 18 to 70,
// education 3 to 4 for both posts, two reserve draws), written in a transaction of their own.
inline bool requisitosSorteo()
{
    QSqlDatabase db = store::DBMESAS();
    if (!db.transaction())
        return false;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral(
            "UPDATE MIEMBROS SET FECHAELECTORAL='2027-05-23', JUNTADE='BADALONA', "
            "TIPOELECCIONES='MUNICIPALES', P_TITULO_1=3, P_TITULO_2=4, V_TITULO_1=3, "
            "V_TITULO_2=4, EDAD1=18, EDAD2=70, FECHASORTEO='2027-04-28', HORASORTEO='10:30', "
            "NUMSORTEOSRESERVA=2, SORTEARCERE='N'"))) {
        std::fprintf(stderr, "requisitos: %s\n", qPrintable(q.lastError().text()));
        db.rollback();
        return false;
    }
    q.finish();
    return db.commit();
}

// The draw run with its reserve draws, without the backup copy, as the clerk starts it:
// milliseconds from the press to the end of the run, or -1 when it was not made.
inline double sorteoCompleto(qint64* miembros = nullptr)
{
    OpcionesSorteo o;
    o.copiaSeguridad = false;
    QElapsedTimer t;
    t.start();
    const ResultadoSorteo r = RealizaSorteo(o);
    const double ms = t.nsecsElapsed() / 1e6;
    if (r.estado != ResultadoSorteo::Estado::Realizado) {
        std::fprintf(stderr, "el sorteo no se ha realizado: %s\n", qPrintable(r.error));
        return -1;
    }
    if (miembros)
        *miembros = r.miembros;
    return ms;
}

} // namespace bench

