/*
 * Lets a test follow a running load through its standard error and, once the program's own
 * connection is closed, count a table's inactive indexes through a separate connection.
 */
#include "CargaInterrumpida.h"

#include "store/CargaMasiva.h"

#include <QRegularExpression>

qint64 esperaProgreso(QProcess& proceso, qint64 filas, QByteArray* salida)
{
    // The command line's progress: "quorvel-cli: cargar-censo: 33 % (20000 de 60000 registros)"
    // on standard error.
    static const QRegularExpression cifra(QStringLiteral("\\((\\d+) de \\d+ registros\\)"));
    // canReadLine, readLine and waitForReadyRead act on the current channel, which is standard
    // output unless changed here.
    proceso.setReadChannel(QProcess::StandardError);
    qint64 visto = 0;
    while (visto < filas && proceso.state() == QProcess::Running) {
        // Lines already buffered are taken without waiting. Two minutes of silence, or the end of
        // the process, ends the loop, so the result can be below `filas`.
        if (!proceso.canReadLine() && !proceso.waitForReadyRead(120000))
            break;
        while (proceso.canReadLine()) {
            const QByteArray linea = proceso.readLine();
            if (salida)
                *salida += linea;
            const QRegularExpressionMatch m = cifra.match(QString::fromUtf8(linea));
            if (m.hasMatch())
                visto = qMax(visto, m.captured(1).toLongLong());
        }
    }
    return visto;
}

qint64 indicesInactivosEnFichero(const store::ConfigConexion& config, const char* tabla,
                                 QString* error)
{
    store::CargaMasiva directa;
    if (!directa.abre(config, error))
        return -1;
    // `tabla` goes into the text as it stands and must match the catalogue's spelling, upper case
    // for unquoted names.
    store::CargaMasiva::Sentencia* q = directa.prepara(
        QByteArray("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME = '") + tabla +
            "' AND COALESCE(RDB$INDEX_INACTIVE, 0) <> 0",
        error);
    if (!q || !q->abreCursor(error) || !q->siguiente(error))
        return -1;
    const qint64 n = q->entero(0);
    q->cierraCursor();
    directa.cierra(error);
    return n;
}
