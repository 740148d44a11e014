#include "census/CargaCenso.h"

#include "census/ElectoresRepetidos.h"
#include "census/HuellaCenso.h"
#include "census/Mesas.h"
#include "census/NoSorteables.h"
#include "census/RegistroCenso.h"
#include "store/BloqueoEscritura.h"
#include "store/CargaMasiva.h"
#include "store/Conexion.h"
#include "store/CopiaServidor.h"
#include "store/IndicesCenso.h"
#include "store/LecturaCompleta.h"
#include "util/ErrorConversion.h"
#include "util/Fechas.h"
#include "util/Mensajes.h"
#include "util/Reloj.h"
#include "util/Terminacion.h"
#include "util/Texto.h"

#include <QFile>
#include <QFileInfo>

#include <map>
#include <optional>
#include <string_view>
#include <QCoreApplication>

namespace census {

namespace {

QString kTituloCarga()
{
    return QCoreApplication::translate("CargaCenso", "Carga ficheros sorteo");
}
QString kTituloError()
{
    return QCoreApplication::translate("CargaCenso", "Error carga ficheros sorteo");
}

// The INSERT of one CINTA row: the record's text fields, then the fields with rules of their
// own, then the columns the load sets by itself.
QByteArray sentenciaInsercion()
{
    // The census table under the view CINTA: a fresh census has no draw marks (NUMSORTEO 0).
    QByteArray columnas = "ORDENCARGA";
    for (const CampoCenso& c : kCamposCenso)
        columnas += ", " + QByteArray(c.columna);
    columnas += ", MUNACI, FENACI, DESCGRADOESCOLARIDAD, CODNAC, NACIONALIDAD, INTENCIONVOTO, "
                "TIPOFICHERO, EXCLUIRSORTEO";
    const int n = 1 + kNumCamposTexto + 8;
    QByteArray valores;
    for (int i = 0; i < n; ++i)
        valores += i ? ", ?" : "?";
    return "INSERT INTO CENSO (" + columnas + ") VALUES (" + valores + ")";
}

template <typename Insercion>
void ponVista(Insercion& s, int i, QByteArrayView v)
{
    s.ponTexto(i, v.data(), int(v.size()));
}

// Electors per station among the rows stored by the load, written to MESAS in key order in
// the load's own transaction, so that the stations always match the census they come from.
class EstacionesCargadas
{
public:
    void cuenta(const RegistroCenso& r)
    {
        const QByteArray clave = r.textos[kIndiceDistrito].toByteArray() +
                                 r.textos[kIndiceSeccion].toByteArray() +
                                 r.textos[kIndiceMesa].toByteArray();
        ++m_electores[clave];
    }

    bool guarda(store::CargaMasiva& carga, QString* error)
    {
        store::CargaMasiva::Sentencia* s = carga.prepara(
            "INSERT INTO MESAS (DT, SEC, MESA, PRESI, PRESI_S, VOCAL, VOCAL_S, NUMELECTORES) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            error);
        if (!s)
            return false;
        for (auto it = m_electores.cbegin(); it != m_electores.cend(); ++it) {
            const QByteArray& clave = it->first;
            s->ponTexto(0, clave.constData(), 2);
            s->ponTexto(1, clave.constData() + 2, 4);
            s->ponTexto(2, clave.constData() + 6, 1);
            s->ponEntero(3, kPresidentes);
            s->ponEntero(4, kSuplentesPresidente);
            s->ponEntero(5, kVocales);
            s->ponEntero(6, kSuplentesVocal);
            s->ponEntero(7, it->second);
            if (!s->ejecuta(error))
                return false;
        }
        return true;
    }

private:
    std::map<QByteArray, qint64> m_electores;
};

constexpr size_t kIndiceGrado = 27;
static_assert(std::string_view(kCamposCenso[kIndiceGrado].columna) == "GRADOESCOLARIDAD");
constexpr size_t kIndiceNie = 0;
constexpr size_t kIndiceIdentificador = 24;
static_assert(std::string_view(kCamposCenso[kIndiceNie].columna) == "NIE" &&
              std::string_view(kCamposCenso[kIndiceIdentificador].columna) == "IDENTIFICADOR");

// The electors the draw can never pick, counted by the rule the census page lists them with.
void clasifica(const RegistroCenso& r, const QDate& hoy, NoSorteables& n)
{
    n.cuenta(CausasNoSorteable(
        r.fecha == RegistroCenso::Fecha::Nula ? QDate() : r.fenaci, r.textos[kIndiceDistrito],
        r.textos[kIndiceSeccion], r.textos[kIndiceMesa], r.textos[kIndiceGrado], hoy));
}

// The check of one line: its length, then the codes that can stop a load.
bool compruebaLinea(QByteArrayView linea, RegistroCenso& registro, QString* detalle)
{
    if (!LongitudValida(linea.size())) {
        *detalle =
            QCoreApplication::translate("CargaCenso", "longitud %1 no válida").arg(linea.size());
        return false;
    }
    try {
        LeeRegistroCenso(linea, registro);
    } catch (const ErrorConversion& e) {
        *detalle = e.mensaje();
        return false;
    }
    return true;
}

ResultadoCarga fallo(ResultadoCarga r, EstadoCarga estado, const QString& detalle)
{
    r.estado = estado;
    r.detalle = detalle;
    return r;
}

// A row of the load names its line and the line's length (below 4096: a valid census line).
qint64 etiquetaLinea(qint64 numero, qsizetype longitud)
{
    return (numero << 12) | qint64(longitud & 4095);
}

// A row that the store refused, named by its line: the row of the batch that failed (on a
// server the rows of a batch go together), else the line read last.
ResultadoCarga falloInsercion(ResultadoCarga r, const store::InsercionPorLotes& ins,
                              const LectorLineas& lector, QByteArrayView linea,
                              const QString& error)
{
    const qint64 e = ins.etiquetaFallida();
    r.linea = e > 0 ? (e >> 12) : lector.numero();
    r.longitud = e > 0 ? (e & 4095) : linea.size();
    return fallo(r, EstadoCarga::ErrorCarga, error);
}

} // namespace

QString RutaCenso(const QString& texto)
{
    return CambiaCaracter(texto, QLatin1Char('"'), {});
}

Mensajes::ListaMensajes RechazoCarga(const QString& ruta)
{
    if (EsBlanco(ruta) || !QFileInfo(ruta).isFile())
        return {Mensajes::Mensaje::aviso(
            kTituloCarga(),
            QCoreApplication::translate("CargaCenso",
                                        "Debe indicar el fichero de carga de datos para la "
                                        "realización del sorteo.\r\nEl formato debe ser el "
                                        "denominado <841 CER / 867 CER+CERE>"))};
    return {};
}

ValidacionFichero ValidaFicheroCenso(const QString& ruta, const Progreso& progreso)
{
    RegistroCenso registro;
    // Every elector of the file, to find one named twice once every line is read: the draw
    // would otherwise be free to give one person two posts.
    ElectoresRepetidos repetidos;
    repetidos.reserva(QFileInfo(ruta).size() / (kLongitudCer + 2) + 1);
    std::vector<quint8> longitudes; // of each line, past the shortest valid one (for messages)
    ValidacionFichero v = ValidaFichero(
        ruta,
        [&](QByteArrayView linea, QString* detalle) {
            if (!compruebaLinea(linea, registro, detalle))
                return false;
            // Lines reach here in order and the pass stops at the first bad one: the count is
            // the line's number.
            longitudes.push_back(quint8(linea.size() - kLongitudCer));
            repetidos.anade(registro.textos[kIndiceNie], registro.textos[kIndiceIdentificador],
                            registro.fecha == RegistroCenso::Fecha::Nula ? QDate()
                                                                         : registro.fenaci,
                            quint32(longitudes.size()));
            return true;
        },
        progreso);
    if (v.estado != ValidacionFichero::Estado::Correcto)
        return v;
    if (const auto r = repetidos.primera()) {
        v.estado = ValidacionFichero::Estado::LineaErronea;
        v.linea = r->segunda;
        v.longitud = kLongitudCer + longitudes[r->segunda - 1];
        v.detalle = r->motivo == ElectoresRepetidos::Motivo::Nie
                        ? QCoreApplication::translate(
                              "CargaCenso", "repite el elector de la línea %1 (el mismo NIE)")
                              .arg(r->primera)
                        : QCoreApplication::translate(
                              "CargaCenso", "repite el elector de la línea %1 (el mismo documento "
                                            "de identidad y la misma fecha de nacimiento)")
                              .arg(r->primera);
    }
    return v;
}

namespace {

// The rows of the file into the census, in one transaction of its own attachment, detached
// when this returns: the old census goes with the new one's commit, and any failure, or a
// kill, before that commit leaves the old census and its draws as they were (destroying
// `carga` rolls back).
ResultadoCarga escribeCenso(ResultadoCarga r, const ValidacionFichero& v, const Progreso& progreso,
                            bool* habiaCenso)
{
    const QString& ruta = r.ruta;
    const qint64 total = v.lineas;
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly))
        return fallo(r, EstadoCarga::ErrorCarga, fichero.errorString());

    store::CargaMasiva carga;
    QString error;
    if (!carga.abre(store::configActual(), &error))
        return fallo(r, EstadoCarga::ErrorCarga, error);
    if (!store::TieneFilas(carga, "CENSO", habiaCenso, &error))
        return fallo(r, EstadoCarga::ErrorCarga, error);
    for (const char* tabla : {"MARCAS", "CENSO", "RESULT", "RESULTBCK", "INC", "MESAS"}) {
        if (!carga.ejecuta(QByteArray("DELETE FROM ") + tabla, &error))
            return fallo(r, EstadoCarga::ErrorCarga, error);
    }
    HuellaCenso huella;
    if (!HuellaCenso::registraInicio(carga, QStringLiteral("CENSO"), ruta, fichero.size(), &error))
        return fallo(r, EstadoCarga::ErrorCarga, error);
    // One row per statement embedded, batches of rows on a server.
    store::InsercionPorLotes insercion;
    if (!insercion.prepara(carga, sentenciaInsercion(), &error))
        return fallo(r, EstadoCarga::ErrorCarga, error);

    EstacionesCargadas estaciones;
    const QDate hoy = Reloj::hoy();
    NoSorteables noSorteables;
    LectorLineas lector(fichero, v.deteccion);
    lector.alLeerBloque([&huella](const QByteArray& bloque) { huella.anade(bloque); });
    RegistroCenso registro;
    QByteArrayView linea;
    qint64 registros = 0;
    while (lector.siguiente(linea)) {
        // The file may have changed since it was checked: every line is checked again.
        QString detalle;
        if (!compruebaLinea(linea, registro, &detalle)) {
            carga.deshace();
            r.linea = lector.numero();
            r.longitud = linea.size();
            return fallo(r,
                         LongitudValida(linea.size()) ? EstadoCarga::ErrorCarga
                                                      : EstadoCarga::ErrorLongitud,
                         detalle);
        }
        int p = 0;
        store::InsercionPorLotes& ins = insercion;
        ins.ponEntero(p++, registros + 1);
        for (int i = 0; i < kNumCamposTexto; ++i)
            ponVista(ins, p++, registro.textos[size_t(i)]);
        ponVista(ins, p++, registro.munaci);
        if (registro.fecha == RegistroCenso::Fecha::Nula)
            ins.ponNulo(p++);
        else
            ins.ponFecha(p++, registro.fenaci.year(), registro.fenaci.month(),
                         registro.fenaci.day());
        ponVista(ins, p++, registro.descGrado);
        ponVista(ins, p++, QByteArrayView(""));
        ponVista(ins, p++, registro.nacionalidad);
        ponVista(ins, p++, registro.intencionVoto);
        ponVista(ins, p++, registro.cere ? QByteArrayView("CERE") : QByteArrayView("CER"));
        ponVista(ins, p++, QByteArrayView("N"));
        if (!ins.anade(etiquetaLinea(lector.numero(), linea.size()), &error)) {
            carga.deshace();
            return falloInsercion(r, ins, lector, linea, error);
        }
        ++registros;
        huella.cuentaRegistro(registro.cere);
        estaciones.cuenta(registro);
        clasifica(registro, hoy, noSorteables);
        if ((registros & 255) == 0) {
            if (progreso)
                // Never the whole count before the commit: that tells the load is stored.
                progreso(registros, qMax(total, registros + 1));
            if (Terminacion::pedida()) {
                carga.deshace();
                return fallo(r, EstadoCarga::ErrorCarga,
                             QCoreApplication::translate(
                                 "CargaCenso", "carga interrumpida al cerrar el programa"));
            }
            // Stopped while the disk still has room to undo it and rebuild the indexes.
            if ((registros & 4095) == 0 &&
                !store::HayEspacioParaCarga(store::configActual(), 0, &error)) {
                carga.deshace();
                return fallo(r, EstadoCarga::ErrorCarga, error);
            }
        }
    }
    if (lector.error()) {
        carga.deshace();
        return fallo(r, EstadoCarga::ErrorCarga, fichero.errorString());
    }
    // Shortened, grown or rewritten since it was checked: what was read is not that file.
    if (!lector.mismoFichero(v.deteccion)) {
        carga.deshace();
        return fallo(r, EstadoCarga::ErrorCarga, TextoFicheroCambiado());
    }
    fichero.close();
    if (registros == 0) {
        carga.deshace();
        return fallo(r, EstadoCarga::SinRegistros,
                     QCoreApplication::translate("CargaCenso", "el fichero no tiene registros"));
    }
    if (!insercion.termina(&error)) {
        carga.deshace();
        return falloInsercion(r, insercion, lector, linea, error);
    }
    if (!estaciones.guarda(carga, &error) ||
        !huella.registraFin(carga, QStringLiteral("CENSO"), &error)) {
        carga.deshace();
        return fallo(r, EstadoCarga::ErrorCarga, error);
    }
    if (!carga.cierra(&error))
        return fallo(r, EstadoCarga::ErrorCarga, error);
    r.estado = EstadoCarga::Correcta;
    r.registros = registros;
    r.noSorteables = noSorteables;
    return r;
}

} // namespace

// The load itself; CargaCenso adds its closing message.
static ResultadoCarga cargaCenso(const QString& ruta, const Progreso& progreso)
{
    ResultadoCarga r;
    r.ruta = ruta;

    // Every line is checked before anything is deleted: a bad file costs the clerk nothing, and
    // the database does not fill with the rows of a load that is going to be undone.
    const ValidacionFichero v = ValidaFicheroCenso(ruta, progreso);
    r.codificacion = v.deteccion.codificacion;
    switch (v.estado) {
    case ValidacionFichero::Estado::Correcto:
        break;
    case ValidacionFichero::Estado::SinRegistros:
        return fallo(r, EstadoCarga::SinRegistros,
                     QCoreApplication::translate("CargaCenso", "el fichero no tiene registros"));
    case ValidacionFichero::Estado::LineaErronea:
        r.linea = v.linea;
        r.longitud = v.longitud;
        return fallo(r,
                     LongitudValida(v.longitud) ? EstadoCarga::ErrorCarga
                                                : EstadoCarga::ErrorLongitud,
                     v.detalle);
    case ValidacionFichero::Estado::ErrorLectura:
        return fallo(r, EstadoCarga::ErrorCarga, v.detalle);
    }
    // A census takes a little over half its file's size in the database, indexes included
    // (0.54 measured); a disk without three fifths of it fails before anything is changed.
    QString errorEspacio;
    if (!store::HayEspacioParaCarga(store::configActual(), v.deteccion.bytes * 3 / 5,
                                    &errorEspacio))
        return fallo(r, EstadoCarga::ErrorCarga, errorEspacio);
    // The census indexes are off while the rows go in and are rebuilt once, in one pass each,
    // after the commit: updated row by row they made the engine write many times the size of
    // the database. A load that fails rebuilds them over the census that stays; one killed in
    // between leaves them off, and the next opening of the database rebuilds them.
    // One writer at a time: held until the indexes are back, after the commit.
    store::BloqueoEscritura bloqueo;
    QString error;
    switch (bloqueo.toma(store::OperacionEscritura::CargaCenso, &error)) {
    case store::BloqueoEscritura::Resultado::Tomado:
        break;
    case store::BloqueoEscritura::Resultado::Ocupado:
        return fallo(r, EstadoCarga::Ocupada, error);
    case store::BloqueoEscritura::Resultado::Error:
        return fallo(r, EstadoCarga::ErrorCarga, error);
    }
    store::IndicesCensoApagados indices(store::DBMESAS());
    if (!indices.apaga(&error))
        return fallo(r, EstadoCarga::ErrorCarga, error);
    // The counter stays where the rows left it while the table is read again after them (the
    // window keeps painting; the figures never go back).
    ProgresoRetenido retenido(progreso);
    bool habiaCenso = true;
    r = escribeCenso(r, v, retenido.escritura(), &habiaCenso);
    // Committed: a request to end from now on lets the reading and the index rebuild finish,
    // and the whole count is told now.
    std::optional<Terminacion::TrasConfirmar> confirmada;
    if (r.estado == EstadoCarga::Correcta) {
        confirmada.emplace();
        retenido.escritura()(r.registros, r.registros);
    }
    // The rows the load deleted (or, when it failed, the ones it wrote) are read away now,
    // before the indexes come back (see store/LecturaCompleta.h), under the lock held on in a
    // transaction newer than the load's. Were it lost to another writer in that instant, the
    // read and the rebuild still run: they change no data.
    QString errorLectura;
    bloqueo.renueva(&errorLectura);
    errorLectura.clear();
    // The draw's tables the load emptied go the same way: the first draw reads them. A load
    // into an empty census deleted nothing (the draws live on a census), and the rows of a
    // load that failed are undone by the engine itself.
    bool leidas = true;
    if (habiaCenso) {
        // A server sweeps the database itself (see store/CopiaServidor.h); where it may not
        // (the user is not the database's owner), the tables are read as embedded.
        const Progreso esperando = retenido.espera();
        const bool barrida = store::configActual().servidor &&
                             store::BarridoPorServicio(
                                 store::configActual(), [&esperando] { esperando(0, 0); },
                                 &errorLectura);
        if (!barrida) {
            leidas = store::LeeTablaEntera(store::configActual(), "CENSO", r.registros, esperando,
                                           &errorLectura);
            for (const char* tabla : {"MARCAS", "RESULT", "RESULTBCK", "INC", "MESAS"})
                leidas = leidas &&
                         store::LeeTablaEntera(store::configActual(), tabla, 0, {}, &errorLectura);
        }
    }
    if (!leidas && r.estado == EstadoCarga::Correcta)
        r.avisoIndices = errorLectura;
    if (!indices.enciende(&error) && r.estado == EstadoCarga::Correcta)
        r.avisoIndices = error;
    return r;
}

namespace {

const QString kNadaCambia = QCoreApplication::translate(
    "CargaCenso", "NO SE HA CAMBIADO NADA: EL CENSO Y LOS SORTEOS ANTERIORES SE CONSERVAN.");

QString lineasNoSorteables(const NoSorteables& n)
{
    if (n.ninguno())
        return {};
    QString t =
        QCoreApplication::translate("CargaCenso", "\r\rELECTORES QUE NO PODRÁN SER SORTEADOS:");
    if (n.sinFecha)
        t += QCoreApplication::translate("CargaCenso", "\r%1 SIN FECHA DE NACIMIENTO VÁLIDA")
                 .arg(n.sinFecha);
    if (n.fechaFutura)
        t += QCoreApplication::translate("CargaCenso",
                                         "\r%1 CON FECHA DE NACIMIENTO POSTERIOR A HOY")
                 .arg(n.fechaFutura);
    if (n.controlEnClave)
        t += QCoreApplication::translate(
                 "CargaCenso", "\r%1 CON CARACTERES DE CONTROL EN DISTRITO, SECCIÓN, MESA O GRADO "
                               "DE ESCOLARIDAD")
                 .arg(n.controlEnClave);
    return t;
}

// The census is loaded and right; only the search structures are missing, and the next opening
// of the database tries again before anything reads.
QString avisoIndices(const QString& error)
{
    if (error.isEmpty())
        return {};
    return QCoreApplication::translate(
               "CargaCenso", "\r\rATENCIÓN: NO SE PUDIERON RECONSTRUIR LOS ÍNDICES DEL CENSO (%1). "
                             "CIERRE EL PROGRAMA Y VUELVA A ABRIRLO PARA QUE SE RECONSTRUYAN ANTES "
                             "DE SORTEAR.")
        .arg(error);
}

} // namespace

QString LineaErronea(const ResultadoCarga& r)
{
    return QCoreApplication::translate("CargaCenso", "LÍNEA %1 (%2 CARACTERES)")
        .arg(r.linea)
        .arg(r.longitud);
}

namespace {

Mensajes::ListaMensajes mensajesCarga(const ResultadoCarga& r)
{
    Mensajes::ListaMensajes m;
    switch (r.estado) {
    case EstadoCarga::Correcta:
        m << Mensajes::Mensaje::informacion(
            kTituloCarga(),
            QCoreApplication::translate("CargaCenso", "EL PROCESO DE CARGA DE FICHEROS DEL "
                                                      "SORTEO HA FINALIZADO") +
                lineasNoSorteables(r.noSorteables) + avisoIndices(r.avisoIndices));
        break;
    case EstadoCarga::ErrorLongitud:
        m << Mensajes::Mensaje::error(
            kTituloError(),
            QCoreApplication::translate("CargaCenso", "ATENCION, EL FICHERO ") + r.ruta +
                QCoreApplication::translate("CargaCenso",
                                            " NO PUEDE SER CARGADO POR NO TENER LA LONGITUD "
                                            "ESPERADA.") +
                QStringLiteral("\r\r") +
                QCoreApplication::translate("CargaCenso",
                                            "COMPRUEBE SI ESTA CARGANDO EL FICHERO CORRECTO.") +
                QStringLiteral("\r") +
                QCoreApplication::translate("CargaCenso",
                                            "SI EL FICHERO ESTA COMPRIMIDO, ANTES DE CARGARLO") +
                QStringLiteral("\r") +
                QCoreApplication::translate("CargaCenso", "DEBE DESCOMPRIMIRLO.") +
                QStringLiteral("\r\r") + LineaErronea(r) + QStringLiteral(".\r") + kNadaCambia);
        break;
    case EstadoCarga::ErrorCarga:
    case EstadoCarga::SinRegistros: {
        QString causa;
        if (r.estado == EstadoCarga::SinRegistros)
            causa = QCoreApplication::translate("CargaCenso", "EL FICHERO NO CONTIENE REGISTROS.");
        else if (r.linea > 0)
            causa = LineaErronea(r) + QStringLiteral(": ") + r.detalle;
        else
            causa = r.detalle;
        m << Mensajes::Mensaje::error(kTituloError(),
                        QCoreApplication::translate("CargaCenso", "ERROR DE CARGA EN EL FICHERO ") +
                            r.ruta + QCoreApplication::translate("CargaCenso", " DEL SORTEO") +
                            QStringLiteral("\r\r") + causa + QStringLiteral("\r") + kNadaCambia);
        break;
    }
    case EstadoCarga::Ocupada:
        m << Mensajes::Mensaje::error(kTituloError(), r.detalle);
        break;
    case EstadoCarga::NadaHecho:
        break;
    }
    return m;
}

} // namespace

ResultadoCarga CargaCenso(const QString& ruta, const Progreso& progreso)
{
    ResultadoCarga r = cargaCenso(ruta, progreso);
    r.mensajes = mensajesCarga(r);
    return r;
}

} // namespace census
