/*
 * Writes rows as quoted, separated text for a mail merge. In FicheroDatosFusion, abre() writes the
 * header, fila() adds rows and confirma() puts the file in place; lines gather in a buffer that
 * vacia() passes to SalidaFichero. A failed write clears `m_ok`, and from then on rows are refused
 * until abre() is called again. WriteWordFields feeds the writer from an arbitrary query, while
 * FicheroFusionDeSeleccion lends it to PreparaFicheroCircular, which fills it as it builds the
 * merge rows.
 */
#include "documents/FicheroFusion.h"

#include "store/Conexion.h"
#include "util/Fechas.h"
#include "util/SalidaFichero.h"
#include "util/Terminacion.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QCoreApplication>

namespace {

// What a user of the merged document sees for a value.
QString textoVisible(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return FechaATexto(v.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // Midnight is taken to mean a date without a time, so only the date is shown. A value at
        // five past nine gives the date, a blank and "9:05:00", the hour without a leading zero.
        if (dt.time() == QTime(0, 0))
            return FechaATexto(dt.date());
        return FechaATexto(dt.date()) + u' ' + dt.time().toString(QStringLiteral("H:mm:ss"));
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

// Quotes are dropped, not doubled: Bar "Sol", 3 becomes "Bar Sol, 3". Line breaks inside a value
// are kept, so one row can span several lines of the file.
QString entreComillas(QString texto)
{
    texto.remove(u'"');
    return u'"' + texto + u'"';
}

} // namespace

FicheroDatosFusion::FicheroDatosFusion(const QString& fichero, Delimitador delimitador,
                                       QFileDevice::Permissions permisos)
    : m_ruta(fichero), m_separador(delimitador == Delimitador::Coma ? u',' : u'\t'),
      m_permisos(permisos)
{
    // It holds the personal data of every person merged: the database's own mode unless the
    // caller asks for another.
    if (m_permisos == QFileDevice::Permissions())
        m_permisos = PermisosDatosPersonales(store::configActual().carpeta);
}

FicheroDatosFusion::~FicheroDatosFusion()
{
    // After confirma() `m_salida` is already null, so this does not touch a file that was put in
    // place.
    descarta();
}

bool FicheroDatosFusion::abre(const QStringList& campos, QString* error)
{
    m_salida = std::make_unique<SalidaFichero>(m_ruta);
    m_buffer.clear();
    m_ok = m_salida->abre(m_permisos);
    if (!m_ok) {
        if (error)
            *error = m_salida->mensajeError();
        m_salida.reset();
        return false;
    }
    m_ok = m_salida->escribe(QByteArrayLiteral("\xEF\xBB\xBF"));
    QStringList nombres;
    for (const QString& c : campos)
        nombres << entreComillas(c);
    // The clean-up works on the joined line because neither separator is a dot or a blank. The
    // fields "D.N.I." and "Primer apellido" give "DNI","Primer_apellido".
    QString cabecera = nombres.join(m_separador);
    cabecera.remove(u'.');
    cabecera.replace(u' ', u'_');
    // Also catches a failed write of the byte-order mark, since linea() refuses once `m_ok` is
    // false. A short header only reaches the buffer here, so success does not mean it is on disk.
    if (linea(cabecera))
        return true;
    if (error)
        *error = m_salida->mensajeError();
    descarta();
    return false;
}

// The number of values is not checked against the header; the caller must pass them in the order
// of the names given to abre().
bool FicheroDatosFusion::fila(const QVector<QVariant>& valores)
{
    QString texto;
    for (qsizetype i = 0; i < valores.size(); ++i) {
        if (i > 0)
            texto += m_separador;
        texto += entreComillas(textoVisible(valores.at(i)));
    }
    return linea(texto);
}

// Lines are gathered and written in blocks: thousands of small writes would cost more than
// the formatting.
bool FicheroDatosFusion::linea(const QString& texto)
{
    if (!m_ok || !m_salida)
        return false;
    m_buffer += texto.toUtf8();
    m_buffer += "\r\n";
    // The block size is 65536 bytes. From an empty buffer, lines of 200 bytes with their CR LF
    // trigger a write at the 328th, so a write error can surface many rows after the line it
    // affects.
    if (m_buffer.size() >= (1 << 16))
        m_ok = vacia();
    return m_ok;
}

bool FicheroDatosFusion::vacia()
{
    const bool ok = m_salida->escribe(m_buffer);
    // Emptied even when the write failed, so those lines are lost and the callers must treat false
    // as final.
    m_buffer.clear();
    return ok;
}

bool FicheroDatosFusion::confirma(QString* error)
{
    if (!m_salida) {
        if (error)
            *error = QCoreApplication::translate("FicheroFusion",
                                                 "El fichero de datos %1 no está abierto.")
                         .arg(m_ruta);
        return false;
    }
    // The order matters: an earlier failure skips the rest, and the buffer must be emptied before
    // the file is put in place or its last lines would be missing.
    const bool ok = m_ok && vacia() && m_salida->confirma();
    if (!ok) {
        // The reason is read before `m_salida` is released. Whatever the outcome, the object ends
        // closed, and a second confirma() reports that the file is not open.
        if (error)
            *error = m_salida->mensajeError();
        m_salida->descarta();
    }
    m_salida.reset();
    m_ok = false;
    return ok;
}

QString FicheroDatosFusion::mensajeError() const
{
    return m_salida ? m_salida->mensajeError() : QString();
}

void FicheroDatosFusion::descarta()
{
    if (m_salida)
        m_salida->descarta();
    m_salida.reset();
    m_buffer.clear();
    m_ok = false;
}

bool WriteWordFields(QSqlQuery& datos, const QString& fichero, Delimitador delimitador,
                     QString* error, qint64* filas, QFileDevice::Permissions permisos)
{
    qint64 n = 0;
    if (filas)
        *filas = 0;
    FicheroDatosFusion f(fichero, delimitador, permisos);
    const QSqlRecord campos = datos.record();
    QStringList nombres;
    for (int i = 0; i < campos.count(); ++i)
        nombres << campos.fieldName(i);
    if (!f.abre(nombres, error))
        return false;

    bool ok = true;
    // A query already standing on a row keeps it as the first one written; one just executed is
    // moved to its first row.
    bool hay = datos.isValid() || datos.next();
    QVector<QVariant> valores(campos.count());
    QString fallo;
    while (ok && hay) {
        for (int i = 0; i < campos.count(); ++i)
            valores[i] = datos.value(i);
        ok = f.fila(valores);
        if (ok)
            ++n;
        // Looks for a request to end only every 1024 rows written: at 1024, 2048 and so on.
        if (ok && (n & 1023) == 0 && Terminacion::pedida()) {
            fallo = QCoreApplication::translate(
                "FicheroFusion", "Escritura del fichero de datos interrumpida al cerrar el "
                                 "programa.");
            break;
        }
        hay = datos.next();
    }
    // next() also returns false on a read error, so the end of the loop alone does not prove that
    // all rows were read.
    if (ok && fallo.isEmpty() && datos.lastError().isValid())
        fallo = datos.lastError().text();
    // Whole or nothing: a file cut short by a read error, a request to end or a failed write
    // would look like a complete one, so none is left.
    QString errorFichero;
    // When a row could not be written `fallo` is still empty, so confirma() is called: it sees the
    // failed write, leaves no file and supplies the reason.
    if (!fallo.isEmpty())
        f.descarta();
    else if (!f.confirma(&errorFichero))
        fallo = errorFichero;
    if (filas)
        *filas = n;
    if (!fallo.isEmpty()) {
        if (error)
            *error = fallo;
        return false;
    }
    return true;
}

ResultadoFicheroFusion FicheroFusionDeSeleccion(QSqlQuery& QRptResult, OrigenFusion sQCarga,
                                                const QString& fichero, Delimitador delimitador,
                                                const Progreso& progreso)
{
    ResultadoFicheroFusion r;
    FicheroDatosFusion datos(fichero, delimitador);
    if (!datos.abre(tmpcert::nombres(), &r.error))
        return r;
    const ResultadoFusion fusion = PreparaFicheroCircular(QRptResult, sQCarga, progreso, &datos);
    r.fallidas = fusion.fallidas;
    r.avisos = fusion.avisos;
    if (!fusion.ok) {
        r.error = fusion.error;
        return r;
    }
    GuardaTablaFusion guarda(store::DBMESAS(), fusion.tabla);
    // Returning without confirma() lets the destructor of `datos` discard the file.
    if (fusion.filas == 0) {
        r.estado = ResultadoFicheroFusion::SinPersonas;
        return r;
    }
    const bool escrito = datos.confirma(&r.error);
    if (escrito)
        r.filas = fusion.filas;
    // The table is dropped now rather than by the guard so that a refusal is reported.
    QString errorBorrado;
    // borra() stands first in the condition so that the table is dropped even when the writing
    // failed. In that case `r.error` already holds the writing failure, and a refusal to drop the
    // table does not replace it.
    if (!guarda.borra(&errorBorrado) && escrito) {
        r.error = QCoreApplication::translate("FicheroFusion",
                                              "No se pudo borrar la tabla temporal %1: %2")
                      .arg(fusion.tabla, errorBorrado);
        return r;
    }
    if (escrito)
        r.estado = ResultadoFicheroFusion::Escrito;
    return r;
}
