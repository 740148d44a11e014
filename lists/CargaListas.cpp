#include "lists/CargaListas.h"

#include "lists/LectorTexto.h"
#include "lists/NormalizaNombre.h"
#include "lists/TablaListas.h"
#include "lists/RegistroLista.h"
#include "store/CargaMasiva.h"
#include "store/Conexion.h"
#include "util/ErrorConversion.h"
#include "util/Fechas.h"
#include "util/Mensajes.h"
#include "util/Texto.h"

#include <QFile>
#include <QFileInfo>

namespace lists {

namespace {

const QString kTitulo = QStringLiteral("Carga EXPOSICION LISTAS");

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

void texto(store::CargaMasiva::Sentencia& s, int i, const QByteArray& v)
{
    s.ponTexto(i, v.constData(), int(v.size()));
}

} // namespace

QString RutaListas(const QString& texto)
{
    return CambiaCaracter(texto, QLatin1Char('"'), {});
}

bool ConfirmaCargaListas(const QString& ruta)
{
    if (!CompruebaFormatoFecha(QString::fromLatin1(FormatoFecha), true))
        return false;
    if (EsBlanco(ruta) || !QFileInfo(ruta).isFile()) {
        Mensajes::aviso(kTitulo,
                        QStringLiteral("EL FICHERO DE EXPOSICION LISTAS INDICADO NO EXISTE"));
        return false;
    }
    return Mensajes::pregunta(kTitulo,
                              QStringLiteral("¿ Desea cargar el fichero de EXPOSICION LISTAS ?"),
                              true);
}

ResultadoCargaListas CargaListas(const QString& ruta, const Progreso& progreso)
{
    ResultadoCargaListas r;
    r.ruta = ruta;
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly))
        return fallo(r, EstadoCargaListas::ErrorCarga, fichero.errorString());
    Codificacion codificacion = Codificacion::Ansi;
    QString error;
    if (!DetectaCodificacion(fichero, &codificacion, &error))
        return fallo(r, EstadoCargaListas::ErrorCarga, error);
    r.utf8 = codificacion == Codificacion::Utf8;

    if (!PreparaTablaListas(&error))
        return fallo(r, EstadoCargaListas::ErrorCarga, error);
    store::CargaMasiva carga;
    if (!carga.abre(store::configActual(), &error))
        return fallo(r, EstadoCargaListas::ErrorCarga, error);
    // The old list goes in the same transaction as the new rows: nothing is committed until
    // the last record is in, so any failure (or a kill) leaves the old list untouched.
    if (!carga.ejecuta("DELETE FROM CINTA1", &error))
        return fallo(r, EstadoCargaListas::ErrorCarga, error);
    store::CargaMasiva::Sentencia* ins = carga.prepara(kInsercion, &error);
    if (!ins)
        return fallo(r, EstadoCargaListas::ErrorCarga, error);

    const qint64 total = qMax<qint64>(1, fichero.size() / (kLongitudLista + 2));
    LectorTexto lector(fichero, codificacion);
    RegistroLista reg;
    QByteArrayView linea;
    qint64 numLinea = 0;
    // Blank lines are not records; they are allowed only at the very end of the file, so the
    // first one is remembered until a record shows up after it.
    qint64 primeraEnBlanco = 0;
    while (lector.siguiente(linea)) {
        ++numLinea;
        if (LineaEnBlanco(linea)) {
            if (primeraEnBlanco == 0)
                primeraEnBlanco = numLinea;
            continue;
        }
        if (primeraEnBlanco != 0) {
            r.linea = primeraEnBlanco;
            r.longitud = 0;
            return fallo(r, EstadoCargaListas::ErrorLongitud,
                         QStringLiteral("línea %1 en blanco seguida de registros")
                             .arg(primeraEnBlanco));
        }
        if (!LongitudValidaLista(linea.size())) {
            r.linea = numLinea;
            r.longitud = linea.size();
            return fallo(r, EstadoCargaListas::ErrorLongitud,
                         QStringLiteral("línea %1 de %2 caracteres").arg(numLinea).arg(linea.size()));
        }
        try {
            LeeRegistroLista(linea, reg);
        } catch (const ErrorConversion& e) {
            r.linea = numLinea;
            return fallo(r, EstadoCargaListas::ErrorCarga,
                         QStringLiteral("línea %1: %2").arg(numLinea).arg(e.mensaje()));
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
        if (!ins->ejecuta(&error)) {
            r.linea = numLinea;
            return fallo(r, EstadoCargaListas::ErrorCarga,
                         QStringLiteral("línea %1: %2").arg(numLinea).arg(error));
        }
        ++r.registros;
        if (progreso && (r.registros & 255) == 0)
            progreso(r.registros, qMax(total, r.registros));
    }
    if (lector.error())
        return fallo(r, EstadoCargaListas::ErrorCarga, fichero.errorString());
    if (r.registros == 0)
        return fallo(r, EstadoCargaListas::SinRegistros,
                     QStringLiteral("el fichero no contiene ningún registro"));
    if (!carga.cierra(&error))
        return fallo(r, EstadoCargaListas::ErrorCarga, error);
    if (progreso)
        progreso(r.registros, r.registros);
    r.estado = EstadoCargaListas::Correcta;
    return r;
}

void MuestraResultadoCargaListas(const ResultadoCargaListas& r)
{
    const QString nadaCambiado =
        QStringLiteral("\r\rNO SE HA CARGADO NINGÚN REGISTRO: LA LISTA QUE HABÍA CARGADA "
                       "SIGUE COMO ESTABA.");
    switch (r.estado) {
    case EstadoCargaListas::Correcta:
        Mensajes::informacion(kTitulo, QStringLiteral("EL PROCESO DE CARGA HA FINALIZADO"));
        break;
    case EstadoCargaListas::ErrorLongitud: {
        const QString donde =
            r.longitud == 0 && r.linea > 0
                ? QStringLiteral("\r\rLA LÍNEA %1 ESTÁ EN BLANCO Y LE SIGUEN REGISTROS.").arg(r.linea)
                : QStringLiteral("\r\rLA LÍNEA %1 TIENE %2 CARACTERES.").arg(r.linea).arg(r.longitud);
        Mensajes::error(QStringLiteral("Error carga"),
                        QStringLiteral("ATENCION, EL FICHERO NO PUEDE SER CARGADO POR\rNO TENER LA "
                                       "LONGITUD ESPERADA.\r\rCOMPRUEBE SI ESTA CARGANDO EL "
                                       "FICHERO CORRECTO.\rSI EL FICHERO ESTA COMPRIMIDO, ANTES "
                                       "DE CARGARLO\rDEBE DESCOMPRIMIRLO.") +
                            donde + nadaCambiado);
        break;
    }
    case EstadoCargaListas::SinRegistros:
        Mensajes::error(QStringLiteral("Error carga"),
                        QStringLiteral("ATENCION, EL FICHERO NO CONTIENE NINGÚN REGISTRO.\r\r"
                                       "COMPRUEBE SI ESTA CARGANDO EL FICHERO CORRECTO.") +
                            nadaCambiado);
        break;
    case EstadoCargaListas::ErrorCarga: {
        const QString donde =
            r.linea > 0 ? QStringLiteral("\r\rERROR EN LA LÍNEA %1.").arg(r.linea) : QString();
        Mensajes::error(kTitulo, QStringLiteral("ERROR DE CARGA EN EL FICHERO EXPOSICION LISTAS") +
                                     donde + nadaCambiado);
        break;
    }
    case EstadoCargaListas::NadaHecho:
        break;
    }
}

} // namespace lists
