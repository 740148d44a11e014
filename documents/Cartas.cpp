/*
 * Turns an open selection into finished letters, and prepares the query that finds a single person
 * for individual printing. EmiteCartas streams the merge rows into a temporary data file, puts
 * that file in place, and only then hands its path, the template and the output options to
 * TmsWordMerge. Its result starts as Fallo, so an early return means failure unless another state
 * was set first. AbreAvisoIndividual leaves its query executed but before the first row, so the
 * caller still has to call next().
 */
#include "documents/Cartas.h"

#include "documents/FicheroFusion.h"

#include "store/Conexion.h"
#include "util/Codigos.h"
#include "util/SalidaFichero.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QCoreApplication>

ResultadoCartas EmiteCartas(QSqlQuery& QRptResult, OrigenFusion origen,
                            const PeticionCartas& peticion)
{
    ResultadoCartas r;
    // The data file is written as the rows are built, under a fresh name in the program
    // folder, with the mode of files that hold personal data.
    const QString fichero = QDir(peticion.carpeta).filePath(NombreTemporal() + QStringLiteral(".TXT"));
    // Until confirma() succeeds, a return from this function destroys this object, and its
    // destructor discards the file. The early exits therefore need no cleanup of their own.
    FicheroDatosFusion datos(fichero, Delimitador::Coma, PermisosDatosPersonales(peticion.carpeta));
    QString error;
    if (!datos.abre(tmpcert::nombres(), &error)) {
        r.mensaje = QCoreApplication::translate(
                        "Cartas", "No se pudo escribir el fichero de datos de la combinación.\r%1")
                        .arg(error);
        return r;
    }
    const ResultadoFusion fusion = PreparaFicheroCircular(QRptResult, origen, {}, &datos);
    r.fallidas = fusion.fallidas;
    r.avisos = fusion.avisos;
    if (!fusion.ok) {
        r.mensaje = QCoreApplication::translate(
                        "Cartas", "No se pudieron preparar los datos de las cartas.\r%1")
                        .arg(fusion.error);
        return r;
    }
    GuardaTablaFusion guarda(store::DBMESAS(), fusion.tabla);
    // `fallidas` and `avisos` are already copied, so the caller can tell a selection whose rows
    // were all refused from one that had none.
    if (fusion.filas == 0) {
        r.estado = ResultadoCartas::SinPersonas;
        return r;
    }
    // Must come before the merge: the last lines may still be in the memory buffer, and until now
    // the file does not exist under the name given to setOutputFile().
    if (!datos.confirma(&error)) {
        r.mensaje = QCoreApplication::translate(
                        "Cartas", "No se pudo escribir el fichero de datos de la combinación.\r%1")
                        .arg(error);
        return r;
    }
    TmsWordMerge combinacion;
    combinacion.setCloseWord(false);
    combinacion.setPromptSave(false);
    combinacion.setOutputFile(fichero);
    combinacion.setWordMergeDocument(peticion.plantilla);
    combinacion.setMergeOption(peticion.opcion);
    combinacion.setMergedFileName(peticion.destino);
    combinacion.setPermisos(PermisosDatosPersonales(peticion.carpeta));
    combinacion.setImpresora(peticion.impresora, peticion.copias);
    combinacion.setProgreso(peticion.progreso);
    combinacion.setMuestraErrores(false);
    const bool ok = combinacion.ExecuteFichero();
    // The data file is ours alone: removed whatever happened (one left by a crash goes at the
    // next start).
    QFile::remove(fichero);
    if (!ok) {
        r.mensaje = combinacion.error();
        return r;
    }
    r.estado = ResultadoCartas::Hechas;
    r.cartas = combinacion.cartas();
    return r;
}

bool AbreAvisoIndividual(QSqlQuery& QRptResult, OrigenFusion origen, int ordenCarga,
                         int numSorteo, QString* error)
{
    QRptResult.finish();
    QStringList lineas;
    switch (origen) {
    case OrigenFusion::QResult:
        lineas << QStringLiteral("Select * from result");
        break;
    case OrigenFusion::QCinta:
        lineas << QStringLiteral("Select * from cinta");
        break;
    case OrigenFusion::QCinta1:
        lineas << QStringLiteral("Select * from cinta1");
        break;
    }
    // The draw condition and its bound value depend on the same test and must change together. For
    // QCinta the text has one placeholder and one value is bound; for QResult there are two of
    // each.
    lineas << QStringLiteral("WHERE ordencarga=:ordencarga");
    if (origen == OrigenFusion::QResult)
        lineas << QStringLiteral("AND numsorteo=:numsorteo");
    if (!QRptResult.prepare(lineas.join(u'\n'))) {
        if (error)
            *error = QRptResult.lastError().text();
        return false;
    }
    QRptResult.bindValue(QStringLiteral(":ordencarga"), ordenCarga);
    if (origen == OrigenFusion::QResult)
        QRptResult.bindValue(QStringLiteral(":numsorteo"), numSorteo);
    if (!QRptResult.exec()) {
        if (error)
            *error = QRptResult.lastError().text();
        return false;
    }
    return true;
}
