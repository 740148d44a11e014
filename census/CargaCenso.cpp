#include "census/CargaCenso.h"

#include "census/HuellaCenso.h"
#include "census/Mesas.h"
#include "census/RegistroCenso.h"
#include "store/CargaMasiva.h"
#include "store/Conexion.h"
#include "util/ErrorConversion.h"
#include "util/Fechas.h"
#include "util/Mensajes.h"
#include "util/Texto.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace census {

namespace {

const QString kTituloCarga = QStringLiteral("Carga ficheros sorteo");
const QString kTituloError = QStringLiteral("Error carga ficheros sorteo");

// Lines of a text file ended by CR LF or by a lone LF (a file may mix them), read in large
// blocks. The last line needs no line end; a line end at the very end of the file does not
// start another line.
class LectorLineas
{
public:
    LectorLineas(QFile& fichero, HuellaCenso* huella) : m_fichero(fichero), m_huella(huella) {}

    bool siguiente(QByteArrayView& linea)
    {
        for (;;) {
            const qsizetype fin = m_datos.indexOf('\n', m_pos);
            if (fin >= 0) {
                linea = QByteArrayView(m_datos).sliced(m_pos, fin - m_pos);
                m_pos = fin + 1;
                if (!linea.isEmpty() && linea.back() == '\r')
                    linea.chop(1);
                return true;
            }
            if (m_finFichero) {
                if (m_pos >= m_datos.size())
                    return false;
                linea = QByteArrayView(m_datos).sliced(m_pos);
                m_pos = m_datos.size();
                if (!linea.isEmpty() && linea.back() == '\r')
                    linea.chop(1);
                return true;
            }
            m_datos.remove(0, m_pos);
            m_pos = 0;
            if (m_datos.size() > kLineaMaxima) {
                // Far longer than any record: not a census file. Hand back a piece of it as an
                // (invalid) line rather than reading the whole file into memory looking for
                // its end.
                linea = QByteArrayView(m_datos).first(kLineaMaxima);
                m_pos = m_datos.size();
                m_finFichero = true;
                return true;
            }
            const QByteArray bloque = m_fichero.read(kBloque);
            m_huella->anade(bloque);
            if (bloque.isEmpty())
                m_finFichero = true;
            m_datos.append(bloque);
        }
    }

    bool error() const { return m_fichero.error() != QFileDevice::NoError; }

private:
    static constexpr qint64 kBloque = 1 << 20;
    static constexpr qsizetype kLineaMaxima = 4 << 20;
    QFile& m_fichero;
    HuellaCenso* m_huella;
    QByteArray m_datos;
    qsizetype m_pos = 0;
    bool m_finFichero = false;
};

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

void ponVista(store::CargaMasiva::Sentencia& s, int i, QByteArrayView v)
{
    s.ponTexto(i, v.data(), int(v.size()));
}

// Electors per station among the rows stored by the load, written to MESAS in the load's own
// transaction (only the stations that changed since the last time).
class EstacionesCargadas
{
public:
    bool prepara(store::CargaMasiva& carga, QString* error)
    {
        m_sentencia = carga.prepara(
            "UPDATE OR INSERT INTO MESAS (DT, SEC, MESA, PRESI, PRESI_S, VOCAL, VOCAL_S, "
            "NUMELECTORES) VALUES (?, ?, ?, ?, ?, ?, ?, ?) MATCHING (DT, SEC, MESA)",
            error);
        return m_sentencia != nullptr;
    }

    void cuenta(const RegistroCenso& r)
    {
        const QByteArray clave = r.textos[kIndiceDistrito].toByteArray() +
                                 r.textos[kIndiceSeccion].toByteArray() +
                                 r.textos[kIndiceMesa].toByteArray();
        ++m_electores[clave];
        m_cambiadas.insert(clave);
    }

    bool guarda(QString* error)
    {
        for (const QByteArray& clave : std::as_const(m_cambiadas)) {
            store::CargaMasiva::Sentencia& s = *m_sentencia;
            s.ponTexto(0, clave.constData(), 2);
            s.ponTexto(1, clave.constData() + 2, 4);
            s.ponTexto(2, clave.constData() + 6, 1);
            s.ponEntero(3, kPresidentes);
            s.ponEntero(4, kSuplentesPresidente);
            s.ponEntero(5, kVocales);
            s.ponEntero(6, kSuplentesVocal);
            s.ponEntero(7, m_electores.value(clave));
            if (!s.ejecuta(error))
                return false;
        }
        m_cambiadas.clear();
        return true;
    }

private:
    store::CargaMasiva::Sentencia* m_sentencia = nullptr;
    QHash<QByteArray, qint64> m_electores;
    QSet<QByteArray> m_cambiadas;
};

ResultadoCarga fallo(ResultadoCarga r, EstadoCarga estado, const QString& detalle)
{
    r.estado = estado;
    r.detalle = detalle;
    return r;
}

} // namespace

QString RutaCenso(const QString& texto)
{
    return CambiaCaracter(texto, QLatin1Char('"'), {});
}

bool ConfirmaCarga(const QString& ruta)
{
    if (!CompruebaFormatoFecha(QString::fromLatin1(FormatoFecha), true))
        return false;
    if (EsBlanco(ruta) || !QFileInfo(ruta).isFile()) {
        Mensajes::aviso(kTituloCarga,
                        QStringLiteral("Debe indicar el fichero de carga de datos para la "
                                       "realización del sorteo.\r\nEl formato debe ser el "
                                       "denominado <841 CER / 867 CER+CERE>"));
        return false;
    }
    return Mensajes::pregunta(
        QStringLiteral("Cargar fichero realización sorteo"),
        QStringLiteral("ATENCIÓN, tenga en cuenta que los sorteos que pueda haber ya realizado en "
                       "cargas anteriores\r*** SERÁN ELIMINADOS ***\r\rSI TODAVÍA NO HA HECHO LA "
                       "CARGA DEL FICHERO NECESARIO PARA LA REALIZACIÓN DEL SORTEO.\r\r¿ DESEA "
                       "HACER AHORA LA CARGA DEL FICHERO ?"),
        true);
}

ResultadoCarga CargaCenso(const QString& ruta, const Progreso& progreso, int filasPorConfirmacion)
{
    const int porConfirmacion = qMax(1, filasPorConfirmacion);
    ResultadoCarga r;
    r.ruta = ruta;

    // The file is opened before anything is deleted: a file that cannot be read must not cost
    // the clerk the census already loaded.
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly))
        return fallo(r, EstadoCarga::ErrorCarga, fichero.errorString());

    store::CargaMasiva carga;
    QString error;
    if (!carga.abre(store::configActual(), &error))
        return fallo(r, EstadoCarga::ErrorCarga, error);
    // The old census goes in the same transaction as the first rows of the new one: if the
    // load dies before its first commit, the database still holds the old census untouched.
    for (const char* tabla : {"MARCAS", "CENSO", "RESULT", "RESULTBCK", "INC", "MESAS"}) {
        if (!carga.ejecuta(QByteArray("DELETE FROM ") + tabla, &error))
            return fallo(r, EstadoCarga::ErrorCarga, error);
    }
    HuellaCenso huella;
    if (!HuellaCenso::registraInicio(carga, QStringLiteral("CENSO"), ruta, fichero.size(), &error))
        return fallo(r, EstadoCarga::ErrorCarga, error);
    store::CargaMasiva::Sentencia* insercion = carga.prepara(sentenciaInsercion(), &error);
    if (!insercion)
        return fallo(r, EstadoCarga::ErrorCarga, error);
    // The stations of the rows stored so far go with every commit, so that a load cut short
    // leaves CINTA and MESAS in step; the derivation at the end redoes them from CINTA.
    EstacionesCargadas estaciones;
    if (!estaciones.prepara(carga, &error))
        return fallo(r, EstadoCarga::ErrorCarga, error);

    // The total for the progress bar is estimated from the length of the first line.
    qint64 total = 0;
    LectorLineas lector(fichero, &huella);
    RegistroCenso registro;
    QByteArrayView linea;
    qint64 numLinea = 0;
    bool confirmar = true;
    r.estado = EstadoCarga::Correcta;
    while (lector.siguiente(linea)) {
        ++numLinea;
        if (total == 0)
            total = qMax<qint64>(1, fichero.size() / (linea.size() + 2));
        if (!LongitudValida(linea.size())) {
            r.estado = EstadoCarga::ErrorLongitud;
            r.linea = numLinea;
            r.detalle = QStringLiteral("línea %1 de %2 caracteres").arg(numLinea).arg(linea.size());
            break;
        }
        try {
            LeeRegistroCenso(linea, registro);
        } catch (const ErrorConversion& e) {
            r.estado = EstadoCarga::ErrorCarga;
            r.linea = numLinea;
            r.detalle = QStringLiteral("línea %1: %2").arg(numLinea).arg(e.mensaje());
            break;
        }
        int p = 0;
        store::CargaMasiva::Sentencia& ins = *insercion;
        ins.ponEntero(p++, r.registros + 1);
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
        if (!ins.ejecuta(&error)) {
            r.estado = EstadoCarga::ErrorCarga;
            r.linea = numLinea;
            r.detalle = QStringLiteral("línea %1: %2").arg(numLinea).arg(error);
            break;
        }
        ++r.registros;
        huella.cuentaRegistro(registro.cere);
        estaciones.cuenta(registro);
        if (r.registros % porConfirmacion == 0 &&
            !(estaciones.guarda(&error) && carga.confirma(&error))) {
            // The rows of this chunk go with the failed commit; what stays is what was
            // committed before it.
            r.estado = EstadoCarga::ErrorCarga;
            r.detalle = error;
            r.registros -= porConfirmacion;
            confirmar = false;
            break;
        }
        if (progreso && (r.registros & 255) == 0)
            progreso(r.registros, qMax(total, r.registros));
    }
    if (r.estado == EstadoCarga::Correcta && lector.error()) {
        r.estado = EstadoCarga::ErrorCarga;
        r.detalle = fichero.errorString();
    }
    fichero.close();

    // The rows stored before an error stay, as they would if each had been stored on its own.
    if (!confirmar) {
        carga.deshace();
    } else if (!estaciones.guarda(&error) ||
               (r.estado == EstadoCarga::Correcta &&
                !huella.registraFin(carga, QStringLiteral("CENSO"), &error)) ||
               !carga.cierra(&error)) {
        r.estado = EstadoCarga::ErrorCarga;
        r.detalle = error;
        r.registros -= r.registros % porConfirmacion;
    }
    if (progreso)
        progreso(r.registros, qMax(total, r.registros));

    QString errorMesas;
    if (!DerivaMesas(&errorMesas) && r.estado == EstadoCarga::Correcta) {
        r.estado = EstadoCarga::ErrorCarga;
        r.detalle = errorMesas;
    }
    return r;
}

void MuestraResultadoCarga(const ResultadoCarga& r)
{
    switch (r.estado) {
    case EstadoCarga::Correcta:
        Mensajes::informacion(kTituloCarga, QStringLiteral("EL PROCESO DE CARGA DE FICHEROS DEL "
                                                           "SORTEO HA FINALIZADO"));
        break;
    case EstadoCarga::ErrorLongitud:
        Mensajes::error(kTituloError,
                        QStringLiteral("ATENCION, EL FICHERO ") + r.ruta +
                            QStringLiteral(" NO PUEDE SER CARGADO POR NO TENER LA LONGITUD "
                                           "ESPERADA.") +
                            QStringLiteral("\r\r") +
                            QStringLiteral("COMPRUEBE SI ESTA CARGANDO EL FICHERO CORRECTO.") +
                            QStringLiteral("\r") +
                            QStringLiteral("SI EL FICHERO ESTA COMPRIMIDO, ANTES DE CARGARLO") +
                            QStringLiteral("\r") + QStringLiteral("DEBE DESCOMPRIMIRLO."));
        break;
    case EstadoCarga::ErrorCarga:
        Mensajes::error(kTituloError, QStringLiteral("ERROR DE CARGA EN EL FICHERO ") + r.ruta +
                                          QStringLiteral(" DEL SORTEO"));
        break;
    case EstadoCarga::NadaHecho:
        break;
    }
}

} // namespace census
