#include "store/LecturaCompleta.h"

#include "store/CargaMasiva.h"

namespace store {

bool LeeTablaEntera(const ConfigConexion& config, const QByteArray& tabla, qint64 total,
                    const Progreso& progreso, QString* error)
{
    CargaMasiva lectura;
    if (!lectura.abre(config, error))
        return false;
    // One constant column: the engine still visits every record, and every old version on its
    // way, while almost nothing crosses to us (or over the network, on a server).
    CargaMasiva::Sentencia* q = lectura.prepara("SELECT 1 FROM " + tabla, error);
    if (!q || !q->abreCursor(error))
        return false;
    qint64 filas = 0;
    QString fallo;
    while (q->siguiente(&fallo)) {
        if ((++filas & 16383) == 0 && progreso)
            progreso(filas, qMax(total, filas));
    }
    if (!fallo.isEmpty()) {
        if (error)
            *error = fallo;
        return false;
    }
    if (progreso)
        progreso(filas, qMax(total, filas));
    // Nothing was written: the transaction only ends.
    lectura.deshace();
    return lectura.cierra(error);
}

bool TieneFilas(CargaMasiva& carga, const QByteArray& tabla, bool* hay, QString* error)
{
    CargaMasiva::Sentencia* q = carga.prepara("SELECT FIRST 1 1 FROM " + tabla, error);
    if (!q || !q->abreCursor(error))
        return false;
    QString fallo;
    *hay = q->siguiente(&fallo);
    q->cierraCursor();
    if (!fallo.isEmpty()) {
        if (error)
            *error = fallo;
        return false;
    }
    return true;
}

} // namespace store

