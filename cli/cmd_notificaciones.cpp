/*
 * Two commands follow up the notices sent to a draw's members: one exports their state as a
 * spreadsheet or PDF, the other records receipts from a file of elector numbers or documents. Both
 * take the draw number and load the members through the same two helpers, which print their own
 * errors so that callers just return. The recording command reads and checks the whole file before
 * it opens the database. It then matches the lines against the loaded members and makes a single
 * call to store the receipts, which is why one bad line leaves nothing recorded.
 */
#include "cli/Comando.h"

#include "draw/ListadosSeguimiento.h"
#include "draw/Resultados.h"
#include "draw/Seguimiento.h"
#include "draw/Sustitucion.h"
#include "util/Reloj.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>

namespace {

// "--sorteo N": the draw's number, or 0 (with the message printed) when it is missing or bad.
int tomaSorteo(QStringList& args, const QString& uso)
{
    const QString texto = cli::tomaOpcion(args, QStringLiteral("--sorteo"));
    bool esNumero = false;
    const int n = texto.toInt(&esNumero);
    // Missing is told apart from wrong: no number at all prints the usage, while "abc" or "-1" is
    // named in the message. Zero can stand for failure because valid numbers start at 1.
    if (texto.isEmpty()) {
        cli::error(uso);
        return 0;
    }
    if (!esNumero || n <= 0) {
        cli::error(QCoreApplication::translate("cli", "Número de sorteo no válido: %1").arg(texto));
        return 0;
    }
    return n;
}

// Fills *miembros with the members of a draw as they stand today; the database must already be
// open. On false the reason has been printed, so a caller that adds its own message would report
// the failure twice.
bool leeMiembros(int numSorteo, QList<seguimiento::Miembro>* miembros)
{
    if (!resultados::existeSorteo(numSorteo)) {
        cli::error(QCoreApplication::translate("cli", "No existe el sorteo nº %1.").arg(numSorteo));
        return false;
    }
    QString error;
    if (!seguimiento::leeMiembros(numSorteo, Reloj::hoy(), miembros, &error)) {
        cli::error(
            QCoreApplication::translate("cli", "No se han podido leer los miembros del sorteo: %1")
                .arg(error));
        return false;
    }
    return true;
}

int notificaciones(cli::Contexto& ctx)
{
    const QString uso = QCoreApplication::translate(
        "cli",
        "Uso: notificaciones --sorteo N [--estado E] [--distrito D] [--seccion S] [--mesa M] "
        "[--resumen] --salida FICHERO");
    QStringList& args = ctx.argumentos;
    const bool resumen = args.removeAll(QStringLiteral("--resumen")) > 0;
    const int numSorteo = tomaSorteo(args, uso);
    const QString estado = cli::tomaOpcion(args, QStringLiteral("--estado"));
    seguimiento::Filtro filtro;
    filtro.distrito = cli::tomaOpcion(args, QStringLiteral("--distrito"));
    filtro.seccion = cli::tomaOpcion(args, QStringLiteral("--seccion"));
    filtro.mesa = cli::tomaOpcion(args, QStringLiteral("--mesa"));
    const QString salida = cli::tomaOpcion(args, QStringLiteral("--salida"));
    // Checked only after the other options have been taken, but before the usage test below:
    // tomaSorteo has already printed its message, and a second one must not follow.
    if (numSorteo == 0)
        return cli::Rechazo;
    if (salida.isEmpty() || !args.isEmpty()) {
        cli::error(uso);
        return cli::Rechazo;
    }
    if (!estado.isEmpty()) {
        filtro.estado = seguimiento::estadoDeTexto(estado);
        // Text that matches no state gives an empty value, which has to be tested before it is
        // dereferenced. Sustituido is a real state but is not accepted as a filter here, so it
        // gets the same message with the list of valid ones.
        if (!filtro.estado || *filtro.estado == seguimiento::Estado::Sustituido) {
            QStringList validos;
            for (seguimiento::Estado e : seguimiento::estadosDeFiltro())
                validos << QStringLiteral("\"%1\"").arg(seguimiento::textoEstado(e));
            // Both values go in one arg call, so a "%2" typed by the user is shown as it is and
            // not replaced by the list.
            cli::error(
                QCoreApplication::translate("cli", "Estado no válido: %1. Los estados son %2.")
                    .arg(estado, validos.join(QStringLiteral(", "))));
            return cli::Rechazo;
        }
    }
    const QString ruta = QFileInfo(salida).absoluteFilePath();
    // The extension alone picks the format: .pdf in any case gives the PDF list, and other names
    // give the spreadsheet.
    const bool pdf = ruta.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
    if (resumen && !pdf) {
        cli::error(QCoreApplication::translate(
            "cli", "El resumen por distrito se escribe en PDF: dé un fichero "
                   ".pdf en --salida."));
        return cli::Rechazo;
    }
    if (!cli::abreBase(ctx))
        return cli::Rechazo;
    QList<seguimiento::Miembro> miembros;
    if (!leeMiembros(numSorteo, &miembros))
        return cli::Rechazo;
    QString error;
    bool ok;
    // The summary takes the full member list and no filter, so --estado, --distrito, --seccion and
    // --mesa do not narrow it. The other two exports receive the filter and apply it themselves.
    if (resumen)
        ok = seguimiento::exportaResumenPdf(miembros, numSorteo, Reloj::hoy(), ruta, &error);
    else if (pdf)
        ok = seguimiento::exportaListaPdf(miembros, filtro, numSorteo, Reloj::hoy(), ruta, &error);
    else
        ok = seguimiento::exportaHoja(miembros, filtro, ruta, &error);
    if (!ok) {
        cli::error(error);
        return cli::Fallo;
    }
    // The exports return no count, so the same filter is run again here. With 50 members of whom 7
    // pass, a list reports 7 and a summary 50.
    int n = 0;
    for (const seguimiento::Miembro& m : miembros)
        n += filtro.pasa(m) ? 1 : 0;
    cli::salida(QCoreApplication::translate("cli", "%1 (%2 miembros)")
                    .arg(QDir::toNativeSeparators(ruta))
                    .arg(resumen ? miembros.size() : n));
    return cli::Exito;
}

// The file of elector numbers or documents, one per line, read whole into *texto. Only a
// regular file is read (a device or a pipe could give bytes without end, or none, for ever),
// of a sensible size and with lines no longer than a number or a document could be; otherwise
// the command is refused with the reason.
bool leeListaDeMiembros(const QString& fichero, QString* texto)
{
    // Far more than any draw's members, each on a line of its own.
    constexpr qint64 kMaximoBytes = 16 << 20;
    constexpr qsizetype kMaximoLinea = 256;
    const QByteArray nombre = QFile::encodeName(fichero);
    // Opened without waiting (a pipe with nobody writing would block the open itself), and
    // checked on the descriptor: what was opened is what is read.
    const int fd = ::open(nombre.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (fd < 0) {
        cli::error(QCoreApplication::translate("cli", "No se puede leer el fichero %1: %2")
                       .arg(fichero, QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    // Directories, devices and pipes stop here. No QFile owns the descriptor yet, so each return
    // up to the open below has to close it by hand.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        cli::error(QCoreApplication::translate(
                       "cli", "%1 no es un fichero normal: indique el fichero con los "
                              "números de elector.")
                       .arg(fichero));
        return false;
    }
    // Refuses by the recorded size before anything is read. The shift turns bytes into whole
    // megabytes for the message: 41943040 gives 40.
    if (st.st_size > kMaximoBytes) {
        ::close(fd);
        cli::error(QCoreApplication::translate(
                       "cli", "El fichero %1 es demasiado grande (%2 MB) para una lista de "
                              "números de elector.")
                       .arg(fichero)
                       .arg(st.st_size >> 20));
        return false;
    }
    QFile f;
    // AutoCloseHandle passes the descriptor to f, which closes it when it goes out of scope. From
    // here on the returns must not close it again; only a failed open still does so by hand.
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        cli::error(QCoreApplication::translate("cli", "No se puede leer el fichero %1: %2")
                       .arg(fichero, f.errorString()));
        return false;
    }
    // One byte more than the limit is requested, because the file may have grown since its size
    // was taken. Getting that extra byte shows that the file is too big, where reading just the
    // limit would cut the list short unnoticed.
    const QByteArray bytes = f.read(kMaximoBytes + 1);
    if (f.error() != QFileDevice::NoError || bytes.size() > kMaximoBytes) {
        cli::error(QCoreApplication::translate("cli", "No se puede leer el fichero %1: %2")
                       .arg(fichero, f.errorString()));
        return false;
    }
    // Walks the lines only to measure them; *texto is untouched until all have passed. For
    // "12\n345" the first line ends at 2 and the next starts at 3; no further newline is found, so
    // fin becomes the size, 6, and inicio ends at 7. A final newline adds no extra line, and an
    // empty file skips the loop.
    qsizetype inicio = 0;
    for (qint64 linea = 1; inicio < bytes.size(); ++linea) {
        qsizetype fin = bytes.indexOf('\n', inicio);
        if (fin < 0)
            fin = bytes.size();
        // A line of 256 bytes passes and one of 257 does not. A carriage return before the newline
        // counts too, as it is removed only afterwards.
        if (fin - inicio > kMaximoLinea) {
            cli::error(QCoreApplication::translate(
                           "cli", "Línea %1 del fichero %2: tiene más de %3 caracteres; cada "
                                  "línea es un número de elector o un documento.")
                           .arg(linea)
                           .arg(fichero)
                           .arg(kMaximoLinea));
            return false;
        }
        inicio = fin + 1;
    }
    // Elector numbers and documents are plain ASCII; Latin-1 reads any byte without loss.
    *texto = QString::fromLatin1(bytes).remove(QLatin1Char('\r'));
    return true;
}

int notificar(cli::Contexto& ctx)
{
    const QString uso = QCoreApplication::translate(
        "cli", "Uso: notificar --sorteo N --fichero FICHERO [--fecha dd/mm/aaaa]");
    QStringList& args = ctx.argumentos;
    const int numSorteo = tomaSorteo(args, uso);
    const QString fichero = cli::tomaOpcion(args, QStringLiteral("--fichero"));
    const QString textoFecha = cli::tomaOpcion(args, QStringLiteral("--fecha"));
    if (numSorteo == 0)
        return cli::Rechazo;
    if (fichero.isEmpty() || !args.isEmpty()) {
        cli::error(uso);
        return cli::Rechazo;
    }
    // Today is the default; a date given by the user replaces it only if it exists in the
    // calendar, so 31/02/2024 is refused.
    QDate fecha = Reloj::hoy();
    if (!textoFecha.isEmpty()) {
        fecha = QDate::fromString(textoFecha.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!fecha.isValid()) {
            cli::error(
                QCoreApplication::translate("cli", "Fecha no válida: %1 (escríbala dd/mm/aaaa).")
                    .arg(textoFecha));
            return cli::Rechazo;
        }
    }
    // The file is read before the database is opened, so an unreadable list is refused without a
    // connection.
    QString texto;
    if (!leeListaDeMiembros(fichero, &texto))
        return cli::Rechazo;
    if (!cli::abreBase(ctx))
        return cli::Rechazo;
    QList<seguimiento::Miembro> miembros;
    if (!leeMiembros(numSorteo, &miembros))
        return cli::Rechazo;
    QList<int> ordenes;
    QStringList errores;
    // One bad line makes the whole list fail. Nothing has been stored at this point, so the user
    // can correct the reported lines and run the same file again.
    if (!seguimiento::miembrosDeLista(texto, miembros, &ordenes, &errores)) {
        cli::error(QCoreApplication::translate(
                       "cli", "No se ha anotado ningún acuse: el fichero tiene %1 línea(s) "
                              "no válida(s).")
                       .arg(errores.size()));
        for (const QString& e : errores)
            cli::error(e);
        return cli::Fallo;
    }
    // A list can have no errors and still name nobody, for instance an empty file. It is reported
    // as a failure so that it is not taken for a run that recorded something.
    if (ordenes.isEmpty()) {
        cli::error(QCoreApplication::translate("cli", "El fichero %1 no nombra a ningún miembro.")
                       .arg(fichero));
        return cli::Fallo;
    }
    // One note serves the whole list: each member named in the file gets the same type and date.
    seguimiento::Anotacion a;
    a.tipo = seguimiento::Tipo::Acuse;
    a.fecha = fecha;
    QString error;
    // All the members go in a single call, so one outcome covers the whole list. The outcome tests
    // as false for both a refusal and a failure, and rechazo() tells them apart for the exit
    // status.
    if (const store::Desenlace hecho = seguimiento::anota(numSorteo, ordenes, a, &error); !hecho) {
        cli::error(error);
        // Another clerk's operation holds the lock: refused, nothing changed, as elsewhere.
        return hecho.rechazo() ? cli::Rechazo : cli::Fallo;
    }
    cli::salida(QCoreApplication::translate("cli", "%1 acuses de recibo anotados con fecha %2.")
                    .arg(ordenes.size())
                    .arg(fecha.toString(QStringLiteral("dd/MM/yyyy"))));
    return cli::Exito;
}

// Two registrations share this namespace, so each needs a name of its own. They are built during
// static initialisation, before a translator can be installed, which is why the help text is only
// marked for translation here.
const cli::Registro registroNotificaciones(
    {QStringLiteral("notificaciones"),
     QStringLiteral("--sorteo N [--estado E] [--distrito D] [--seccion S] [--mesa M] [--resumen] "
                    "--salida FICHERO"),
     QT_TRANSLATE_NOOP(
         "cli", "El seguimiento de las notificaciones del sorteo N: a una hoja SYLK, o a PDF "
                "(.pdf: una lista por mesa con columna para la firma; con --resumen, el "
                "resumen por distrito). E: \"sin notificar\", \"notificado sin acuse\", "
                "\"excusa pendiente\", \"excusa aceptada sin sustituir\", \"completo\"."),
     notificaciones});

const cli::Registro registroNotificar(
    {QStringLiteral("notificar"),
     QStringLiteral("--sorteo N --fichero FICHERO [--fecha dd/mm/aaaa]"),
     QT_TRANSLATE_NOOP("cli",
                       "Anota los acuses de recibo de los miembros del sorteo N cuyos números de "
                       "elector (o documentos) tiene el fichero, uno por línea; fecha por omisión "
                       "hoy. Todo o nada: una línea no válida no anota ninguno."),
     notificar});

} // namespace
