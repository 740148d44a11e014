#include "documents/FicheroFusion.h"

#include "store/Conexion.h"
#include "util/Fechas.h"
#include "util/SalidaFichero.h"
#include "util/Terminacion.h"

#include <QSqlError>
#include <QSqlRecord>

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

QString entreComillas(QString texto)
{
    texto.remove(u'"');
    return u'"' + texto + u'"';
}

// Lines are gathered and written in blocks: thousands of small writes would cost more than
// the formatting.
class Salida
{
public:
    explicit Salida(SalidaFichero& f) : m_f(f) {}
    bool linea(const QString& texto)
    {
        m_buffer += texto.toUtf8();
        m_buffer += "\r\n";
        return m_buffer.size() < (1 << 16) || vacia();
    }
    bool vacia()
    {
        const bool ok = m_f.escribe(m_buffer);
        m_buffer.clear();
        return ok;
    }

private:
    SalidaFichero& m_f;
    QByteArray m_buffer;
};

} // namespace

bool WriteWordFields(QSqlQuery& datos, const QString& fichero, Delimitador delimitador,
                     QString* error, qint64* filas, QFileDevice::Permissions permisos)
{
    const QChar sep = delimitador == Delimitador::Coma ? u',' : u'\t';
    qint64 n = 0;
    if (filas)
        *filas = 0;
    // Written under a temporary name and put in place only when every byte reached the disk: a
    // full disk never leaves a short file that looks complete. It holds the personal data of
    // every person merged: the database's own mode unless the caller asks for another.
    SalidaFichero f(fichero);
    if (permisos == QFileDevice::Permissions())
        permisos = PermisosDatosPersonales(store::configActual().carpeta);
    if (!f.abre(permisos)) {
        if (error)
            *error = f.mensajeError();
        return false;
    }
    Salida salida(f);
    bool ok = f.escribe(QByteArrayLiteral("\xEF\xBB\xBF"));

    const QSqlRecord campos = datos.record();
    QStringList nombres;
    for (int i = 0; i < campos.count(); ++i)
        nombres << entreComillas(campos.fieldName(i));
    QString cabecera = nombres.join(sep);
    cabecera.remove(u'.');
    cabecera.replace(u' ', u'_');
    ok = ok && salida.linea(cabecera);

    QString fallo;
    bool hay = datos.isValid() || datos.next();
    QStringList valores;
    while (ok && hay) {
        valores.clear();
        for (int i = 0; i < campos.count(); ++i)
            valores << entreComillas(textoVisible(datos.value(i)));
        ok = salida.linea(valores.join(sep));
        if (ok)
            ++n;
        if (ok && (n & 1023) == 0 && Terminacion::pedida()) {
            fallo = QStringLiteral("Escritura del fichero de datos interrumpida al cerrar el "
                                   "programa.");
            break;
        }
        hay = datos.next();
    }
    if (ok && fallo.isEmpty() && datos.lastError().isValid())
        fallo = datos.lastError().text();
    // Whole or nothing: a file cut short by a read error, a request to end or a failed write
    // would look like a complete one, so none is left.
    if (!ok || !fallo.isEmpty() || !salida.vacia()) {
        f.descarta();
        if (fallo.isEmpty())
            fallo = f.mensajeError();
    } else if (!f.confirma()) {
        fallo = f.mensajeError();
    }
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
    const ResultadoFusion fusion = PreparaFicheroCircular(QRptResult, sQCarga, progreso);
    r.fallidas = fusion.fallidas;
    if (!fusion.ok) {
        r.error = fusion.error;
        return r;
    }
    QSqlDatabase db = store::DBMESAS();
    GuardaTablaFusion guarda(db, fusion.tabla);
    if (fusion.filas == 0) {
        r.estado = ResultadoFicheroFusion::SinPersonas;
        return r;
    }
    bool escrito;
    qint64 filas = 0;
    {
        QSqlQuery datos(db);
        datos.setForwardOnly(true);
        if (!datos.exec(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(fusion.tabla))) {
            r.error = datos.lastError().text();
            return r;
        }
        escrito = WriteWordFields(datos, fichero, delimitador, &r.error, &filas);
    }
    r.filas = int(filas);
    // The table is dropped now rather than by the guard so that a refusal is reported.
    QString errorBorrado;
    if (!guarda.borra(&errorBorrado) && escrito) {
        r.error = QStringLiteral("No se pudo borrar la tabla temporal %1: %2")
                      .arg(fusion.tabla, errorBorrado);
        return r;
    }
    if (escrito)
        r.estado = ResultadoFicheroFusion::Escrito;
    return r;
}
