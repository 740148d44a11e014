#pragma once

#include "store/Conexion.h"
#include "store/CreaBase.h"

#include <QDir>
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

} // namespace bench
