#include "lists/CargaListas.h"

#include "census/HuellaCenso.h"
#include "lists/NormalizaNombre.h"
#include "lists/TablaListas.h"
#include "lists/RegistroLista.h"
#include "store/BloqueoEscritura.h"
#include "store/CargaMasiva.h"
#include "store/Conexion.h"
#include "store/CopiaServidor.h"
#include "store/IndicesApagados.h"
#include "store/LecturaCompleta.h"
#include "util/ErrorConversion.h"
#include "util/FicheroTexto.h"
#include "util/Fechas.h"
#include "util/Mensajes.h"
#include "util/Terminacion.h"
#include "util/Texto.h"

#include <QFile>
#include <QFileInfo>

#include <optional>
#include <QCoreApplication>

namespace lists {

namespace {

QString kTitulo()
{
    return QCoreApplication::translate("CargaListas", "Carga EXPOSICION LISTAS");
}
// The kind of file in the table of load fingerprints.
const QString kTipoHuella = QStringLiteral("LISTAS");

const char* const kInsercion =
    "INSERT INTO CINTA1 (ORDENCARGA, PROVINCIA, MUNI, DISTRITO, SECCION, ENT, NUCL, NENT, NNUCL, "
    "PSVIA, NIA, NIE, NOMBRE, APELLIDO1, APELLIDO2, SEXO, MUNACI, FENACI, TIPOIDENTIFICADOR, "
    "IDENTIFICADOR, GRADOESCOLARIDAD, CODNAC, SUBSECCION, MESA, ORDENENLISTAS, DOMICILIO1, "
    "BUSCA_APELLIDO1, BUSCA_APELLIDO2, BUSCA_NOMBRE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

ResultadoCargaListas fallo(ResultadoCargaListas r, EstadoCargaListas estado, const QString& detalle)
{
    r.estado = estado;
    r.detalle = detalle;
    r.registros = 0;
    return r;
}

void texto(store::InsercionPorLotes& s, int i, const QByteArray& v)
{
    s.ponTexto(i, v.constData(), int(v.size()));
}

} // namespace

QString RutaListas(const QString& texto)
{
    return CambiaCaracter(texto, QLatin1Char('"'), {});
}

Mensajes::ListaMensajes RechazoCargaListas(const QString& ruta)
{
    if (EsBlanco(ruta) || !QFileInfo(ruta).isFile())
        return {Mensajes::Mensaje::aviso(
            kTitulo(), QCoreApplication::translate(
                           "CargaListas", "EL FICHERO DE EXPOSICION LISTAS INDICADO NO EXISTE"))};
    return {};
}

namespace {

// A record line: not blank (a blank line reaches here only with records after it), of a valid
// length, and every code readable.
bool compruebaLinea(QByteArrayView linea, RegistroLista& reg, QString* detalle)
{
    if (EsLineaBlanca(linea)) {
        *detalle =
            QCoreApplication::translate("CargaListas", "línea en blanco seguida de registros");
        return false;
    }
    if (!LongitudValidaLista(linea.size())) {
        *detalle =
            QCoreApplication::translate("CargaListas", "línea de %1 caracteres").arg(linea.size());
        return false;
    }
    try {
        LeeRegistroLista(linea, reg);
    } catch (const ErrorConversion& e) {
        *detalle = e.mensaje();
        return false;
    }
    return true;
}

// A line that stopped the load: blank (told as such, length 0), of a wrong length, or with a
// code that cannot be read.
ResultadoCargaListas falloLinea(ResultadoCargaListas r, qint64 numero, qint64 longitud,
                                bool blanca, const QString& detalle)
{
    r.linea = numero;
    r.longitud = blanca ? 0 : longitud;
    const bool deLongitud = blanca || !LongitudValidaLista(longitud);
    return fallo(
        r, deLongitud ? EstadoCargaListas::ErrorLongitud : EstadoCargaListas::ErrorCarga,
        QCoreApplication::translate("CargaListas", "línea %1: %2").arg(numero).arg(detalle));
}

ResultadoCargaListas falloLinea(ResultadoCargaListas r, qint64 numero, QByteArrayView linea,
                                const QString& detalle)
{
    return falloLinea(r, numero, linea.size(), EsLineaBlanca(linea), detalle);
}

// A row of the load names its line and the line's length (a valid list line: below 4096).
qint64 etiquetaLinea(qint64 numero, qsizetype longitud)
{
    return (numero << 12) | qint64(longitud & 4095);
}

// A row the store refused, named by its line: the row of the batch that failed (on a server
// the rows of a batch go together), else the line read last.
ResultadoCargaListas falloInsercion(ResultadoCargaListas r, const store::InsercionPorLotes& ins,
                                    qint64 numero, QByteArrayView linea, const QString& error)
{
    const qint64 e = ins.etiquetaFallida();
    if (e <= 0)
        return falloLinea(r, numero, linea, error);
    r.linea = e >> 12;
    r.longitud = e & 4095;
    return fallo(
        r, EstadoCargaListas::ErrorCarga,
        QCoreApplication::translate("CargaListas", "línea %1: %2").arg(r.linea).arg(error));
}

} // namespace

ValidacionFichero ValidaFicheroListas(const QString& ruta, const Progreso& progreso)
{
    RegistroLista reg;
    return ValidaFichero(
        ruta,
        [&reg](QByteArrayView linea, QString* detalle) {
            return compruebaLinea(linea, reg, detalle);
        },
        progreso);
}

namespace {

ResultadoCargaListas escribeListas(const QString& ruta, const ValidacionFichero& v,
                                   const Progreso& progreso, bool* habiaLista);

} // namespace

// The load itself; CargaListas adds its closing message.
static ResultadoCargaListas cargaListas(const QString& ruta, const Progreso& progreso)
{
    QString error;
    // Every line is checked first, before the lock is taken and the indexes are switched off:
    // a bad file costs nothing, holds up no other clerk and leaves the list as it was.
    const ValidacionFichero v = ValidaFicheroListas(ruta, progreso);
    {
        ResultadoCargaListas r;
        r.ruta = ruta;
        r.utf8 = v.deteccion.codificacion == Codificacion::Utf8;
        switch (v.estado) {
        case ValidacionFichero::Estado::Correcto:
            break;
        case ValidacionFichero::Estado::SinRegistros:
            return fallo(r, EstadoCargaListas::SinRegistros,
                         QCoreApplication::translate("CargaListas",
                                                     "el fichero no contiene ningún registro"));
        case ValidacionFichero::Estado::LineaErronea:
            return falloLinea(r, v.linea, v.longitud, v.blanca, v.detalle);
        case ValidacionFichero::Estado::ErrorLectura:
            return fallo(r, EstadoCargaListas::ErrorCarga, v.detalle);
        }
    }
    // One writer at a time: held until the indexes are back, after the commit.
    store::BloqueoEscritura bloqueo;
    const store::BloqueoEscritura::Resultado toma =
        bloqueo.toma(store::OperacionEscritura::CargaListas, &error);
    if (toma != store::BloqueoEscritura::Resultado::Tomado) {
        ResultadoCargaListas r;
        r.ruta = ruta;
        return fallo(r,
                     toma == store::BloqueoEscritura::Resultado::Ocupado
                         ? EstadoCargaListas::Ocupada
                         : EstadoCargaListas::ErrorCarga,
                     error);
    }
    if (!PreparaTablaListas(&error)) {
        ResultadoCargaListas r;
        r.ruta = ruta;
        return fallo(r, EstadoCargaListas::ErrorCarga, error);
    }
    // The list's indexes are off while the rows go in and are rebuilt once, in one pass each,
    // after the commit (or the rollback): kept up row by row they cost more than the rows
    // themselves. One killed in between leaves them off, and the next opening of the database
    // rebuilds them.
    // The list takes about as much of the database as the census for its file's size; a disk
    // without three fifths of it fails before anything is changed.
    if (!store::HayEspacioParaCarga(store::configActual(), QFileInfo(ruta).size() * 3 / 5,
                                    &error)) {
        ResultadoCargaListas r;
        r.ruta = ruta;
        return fallo(r, EstadoCargaListas::ErrorCarga, error);
    }
    store::IndicesApagados indices(store::DBMESAS(), store::IndicesDeLasListas());
    if (!indices.apaga(&error)) {
        ResultadoCargaListas r;
        r.ruta = ruta;
        return fallo(r, EstadoCargaListas::ErrorCarga, error);
    }
    // The counter stays where the rows left it while the table is read again after them (the
    // window keeps painting; the figures never go back).
    ProgresoRetenido retenido(progreso);
    bool habiaLista = true;
    ResultadoCargaListas r = escribeListas(ruta, v, retenido.escritura(), &habiaLista);
    // Committed: a request to end from now on lets the reading and the index rebuild finish,
    // and the whole count is told now.
    std::optional<Terminacion::TrasConfirmar> confirmada;
    if (r.estado == EstadoCargaListas::Correcta) {
        confirmada.emplace();
        retenido.escritura()(r.registros, r.registros);
    }
    // The rows the load deleted (or, when it failed, the ones it wrote) are read away before
    // the indexes come back, so that the first browse of the list does not pay for them (see
    // store/LecturaCompleta.h), under the lock held on in a transaction newer than the load's.
    QString errorLectura;
    bloqueo.renueva(&errorLectura);
    errorLectura.clear();
    // A load into an empty list deleted nothing. A server sweeps the database itself (see
    // store/CopiaServidor.h); where it may not, the table is read as embedded.
    if (habiaLista) {
        const Progreso esperando = retenido.espera();
        const bool limpia =
            (store::configActual().servidor &&
             store::BarridoPorServicio(
                 store::configActual(), [&esperando] { esperando(0, 0); }, &errorLectura)) ||
            store::LeeTablaEntera(store::configActual(), "CINTA1", r.registros, esperando,
                                  &errorLectura);
        if (!limpia && r.estado == EstadoCargaListas::Correcta)
            r.avisoIndices = errorLectura;
    }
    if (!indices.enciende(&error) && r.estado == EstadoCargaListas::Correcta)
        r.avisoIndices = error;
    return r;
}

namespace {

ResultadoCargaListas escribeListas(const QString& ruta, const ValidacionFichero& v,
                                   const Progreso& progreso, bool* habiaLista)
{
    ResultadoCargaListas r;
    r.ruta = ruta;
    RegistroLista reg;

    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly))
        return fallo(r, EstadoCargaListas::ErrorCarga, fichero.errorString());
    // Read as the check read it; the file must still be the one checked (below, at its end).
    const DeteccionCodificacion& deteccion = v.deteccion;
    r.utf8 = deteccion.codificacion == Codificacion::Utf8;
    // Every line is checked again as it is loaded: the file may have changed since the first
    // pass, and the transaction below keeps whatever it holds from changing anything.
    const qint64 total = qMax<qint64>(1, v.lineas);

    QString error;
    store::CargaMasiva carga;
    if (!carga.abre(store::configActual(), &error))
        return fallo(r, EstadoCargaListas::ErrorCarga, error);
    // The old list goes in the same transaction as the new rows and the new file's
    // fingerprint: nothing is committed until the last record is in, so any failure (or a
    // kill) leaves the old list, and the fingerprint of the file it came from, untouched.
    if (!store::TieneFilas(carga, "CINTA1", habiaLista, &error))
        return fallo(r, EstadoCargaListas::ErrorCarga, error);
    if (!carga.ejecuta("DELETE FROM CINTA1", &error))
        return fallo(r, EstadoCargaListas::ErrorCarga, error);
    census::HuellaCenso huella;
    if (!census::HuellaCenso::registraInicio(carga, kTipoHuella, ruta, fichero.size(), &error))
        return fallo(r, EstadoCargaListas::ErrorCarga, error);
    // One row per statement embedded, batches of rows on a server.
    store::InsercionPorLotes insercion;
    store::InsercionPorLotes* ins = &insercion;
    if (!insercion.prepara(carga, kInsercion, &error))
        return fallo(r, EstadoCargaListas::ErrorCarga, error);

    LectorLineas lector(fichero, deteccion);
    lector.alLeerBloque([&huella](const QByteArray& bloque) { huella.anade(bloque); });
    QByteArrayView linea;
    while (lector.siguiente(linea)) {
        QString detalle;
        if (!CompruebaCaracteres(lector, deteccion, &detalle) ||
            !compruebaLinea(linea, reg, &detalle)) {
            carga.deshace();
            return falloLinea(r, lector.numero(), linea, detalle);
        }
        int p = 0;
        ins->ponEntero(p++, r.registros + 1);
        for (const QByteArray* v : {&reg.provincia, &reg.muni, &reg.distrito, &reg.seccion,
                                    &reg.ent, &reg.nucl, &reg.nent, &reg.nnucl, &reg.psvia,
                                    &reg.nia, &reg.nie, &reg.nombre, &reg.apellido1,
                                    &reg.apellido2, &reg.sexo, &reg.munaci})
            texto(*ins, p++, *v);
        if (reg.fenaciNula)
            ins->ponNulo(p++);
        else
            ins->ponFecha(p++, reg.fenaci.year(), reg.fenaci.month(), reg.fenaci.day());
        if (reg.documentoNulo) {
            ins->ponNulo(p++);
            ins->ponNulo(p++);
        } else {
            texto(*ins, p++, reg.tipoIdentificador);
            texto(*ins, p++, reg.identificador);
        }
        for (const QByteArray* v : {&reg.gradoEscolaridad, &reg.codnac, &reg.subseccion,
                                    &reg.mesa, &reg.ordenEnListas, &reg.domicilio1})
            texto(*ins, p++, *v);
        for (const QByteArray* v : {&reg.apellido1, &reg.apellido2, &reg.nombre})
            texto(*ins, p++, NormalizaNombre(QByteArrayView(*v)));
        if (!ins->anade(etiquetaLinea(lector.numero(), linea.size()), &error)) {
            carga.deshace();
            return falloInsercion(r, insercion, lector.numero(), linea, error);
        }
        ++r.registros;
        huella.cuentaRegistro(false);
        if ((r.registros & 255) == 0) {
            if (progreso)
                // Never the whole count before the commit: that tells the load is stored.
                progreso(r.registros, qMax(total, r.registros + 1));
            if (Terminacion::pedida()) {
                carga.deshace();
                return fallo(r, EstadoCargaListas::ErrorCarga,
                             QCoreApplication::translate(
                                 "CargaListas", "carga interrumpida al cerrar el programa"));
            }
            // Stopped while the disk still has room to undo it and rebuild the indexes.
            if ((r.registros & 4095) == 0 &&
                !store::HayEspacioParaCarga(store::configActual(), 0, &error)) {
                carga.deshace();
                return fallo(r, EstadoCargaListas::ErrorCarga, error);
            }
        }
    }
    if (lector.error()) {
        carga.deshace();
        return fallo(r, EstadoCargaListas::ErrorCarga, fichero.errorString());
    }
    // Shortened, grown or rewritten since its encoding was read: not one file.
    if (!lector.mismoFichero(deteccion)) {
        carga.deshace();
        return fallo(r, EstadoCargaListas::ErrorCarga, TextoFicheroCambiado());
    }
    fichero.close();
    if (r.registros == 0) {
        carga.deshace();
        return fallo(
            r, EstadoCargaListas::SinRegistros,
            QCoreApplication::translate("CargaListas", "el fichero no contiene ningún registro"));
    }
    if (!insercion.termina(&error)) {
        carga.deshace();
        return falloInsercion(r, insercion, lector.numero(), linea, error);
    }
    if (!huella.registraFin(carga, kTipoHuella, &error)) {
        carga.deshace();
        return fallo(r, EstadoCargaListas::ErrorCarga, error);
    }
    if (!carga.cierra(&error))
        return fallo(r, EstadoCargaListas::ErrorCarga, error);
    r.estado = EstadoCargaListas::Correcta;
    return r;
}

} // namespace

namespace {

Mensajes::ListaMensajes mensajesCarga(const ResultadoCargaListas& r)
{
    Mensajes::ListaMensajes m;
    const QString nadaCambiado = QCoreApplication::translate(
        "CargaListas", "\r\rNO SE HA CARGADO NINGÚN REGISTRO: LA LISTA QUE HABÍA CARGADA "
                       "SIGUE COMO ESTABA.");
    switch (r.estado) {
    case EstadoCargaListas::Correcta:
        // The list is loaded and right; only its search structures are missing, and the next
        // opening of the database tries again before anything reads.
        m << Mensajes::Mensaje::informacion(
            kTitulo(),
            QCoreApplication::translate("CargaListas", "EL PROCESO DE CARGA HA FINALIZADO") +
                (r.avisoIndices.isEmpty()
                     ? QString()
                     : QCoreApplication::translate(
                           "CargaListas",
                           "\r\rATENCIÓN: NO SE PUDIERON RECONSTRUIR LOS ÍNDICES DE LA "
                           "LISTA (%1). CIERRE EL PROGRAMA Y VUELVA A ABRIRLO PARA QUE "
                           "SE RECONSTRUYAN.")
                           .arg(r.avisoIndices)));
        break;
    case EstadoCargaListas::ErrorLongitud: {
        const QString donde =
            r.longitud == 0 && r.linea > 0
                ? QCoreApplication::translate(
                      "CargaListas", "\r\rLA LÍNEA %1 ESTÁ EN BLANCO Y LE SIGUEN REGISTROS.")
                      .arg(r.linea)
                : QCoreApplication::translate("CargaListas", "\r\rLA LÍNEA %1 TIENE %2 CARACTERES.")
                      .arg(r.linea)
                      .arg(r.longitud);
        m << Mensajes::Mensaje::error(QCoreApplication::translate("CargaListas", "Error carga"),
                        QCoreApplication::translate(
                            "CargaListas",
                            "ATENCION, EL FICHERO NO PUEDE SER CARGADO POR\rNO TENER LA "
                            "LONGITUD ESPERADA.\r\rCOMPRUEBE SI ESTA CARGANDO EL "
                            "FICHERO CORRECTO.\rSI EL FICHERO ESTA COMPRIMIDO, ANTES "
                            "DE CARGARLO\rDEBE DESCOMPRIMIRLO.") +
                            donde + nadaCambiado);
        break;
    }
    case EstadoCargaListas::SinRegistros:
        m << Mensajes::Mensaje::error(QCoreApplication::translate("CargaListas", "Error carga"),
                        QCoreApplication::translate(
                            "CargaListas", "ATENCION, EL FICHERO NO CONTIENE NINGÚN REGISTRO.\r\r"
                                           "COMPRUEBE SI ESTA CARGANDO EL FICHERO CORRECTO.") +
                            nadaCambiado);
        break;
    case EstadoCargaListas::ErrorCarga: {
        const QString donde =
            r.linea > 0 ? QCoreApplication::translate("CargaListas", "\r\rERROR EN LA LÍNEA %1.")
                              .arg(r.linea)
                        : QString();
        m << Mensajes::Mensaje::error(kTitulo(),
                        QCoreApplication::translate(
                            "CargaListas", "ERROR DE CARGA EN EL FICHERO EXPOSICION LISTAS") +
                            donde + nadaCambiado);
        break;
    }
    case EstadoCargaListas::Ocupada:
        m << Mensajes::Mensaje::error(kTitulo(), r.detalle);
        break;
    case EstadoCargaListas::NadaHecho:
        break;
    }
    return m;
}

} // namespace

ResultadoCargaListas CargaListas(const QString& ruta, const Progreso& progreso)
{
    ResultadoCargaListas r = cargaListas(ruta, progreso);
    r.mensajes = mensajesCarga(r);
    return r;
}

} // namespace lists
