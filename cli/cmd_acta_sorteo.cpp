/*
 * Writes the record of one draw to a PDF file. The arguments are checked before the database is
 * opened; then the content is prepared from the draw's number, written to the file, and the path
 * printed. Bad arguments, a database that does not open and a draw that does not exist end in
 * Rechazo, and what goes wrong while preparing or writing ends in Fallo. A static object at the
 * end registers the command with its usage line and help.
 */
#include "cli/Comando.h"

#include "draw/ActaSorteo.h"
#include "draw/Contabilidad.h"

#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>

namespace {

// The number of a draw among the arguments; 0 (after saying so) when it is not one.
int numeroSorteo(const QStringList& args, const QString& uso)
{
    if (args.size() != 1) {
        cli::error(QCoreApplication::translate("cli", "Uso: ") + uso);
        return 0;
    }
    bool esNumero = false;
    const int n = args.first().toInt(&esNumero);
    // Refusing zero and negative numbers is what leaves 0 free as the mark of an error for the
    // caller.
    if (!esNumero || n <= 0) {
        cli::error(
            QCoreApplication::translate("cli", "Número de sorteo no válido: %1").arg(args.first()));
        return 0;
    }
    return n;
}

int actaSorteo(cli::Contexto& ctx)
{
    const QString uso = QCoreApplication::translate("cli", "acta-sorteo N --salida FICHERO.pdf");
    // Has to come before the number is read: from "3 --salida acta.pdf" it leaves only "3", and
    // numeroSorteo() accepts exactly one argument.
    const QString salida = cli::tomaOpcion(ctx.argumentos, QStringLiteral("--salida"));
    const int n = numeroSorteo(ctx.argumentos, uso);
    if (n == 0)
        return cli::Rechazo;
    if (salida.isEmpty()) {
        cli::error(QCoreApplication::translate("cli", "Falta --salida FICHERO.pdf. Uso: ") + uso);
        return cli::Rechazo;
    }
    if (!cli::abreBase(ctx))
        return cli::Rechazo;
    acta::ContenidoActa contenido;
    // Remembers a void execution past the switch: its record is written like any other, and the
    // notice about it waits until the file exists.
    bool nula = false;
    try {
        switch (acta::PreparaActa(n, &contenido)) {
        case acta::EstadoActa::NoExiste:
            cli::error(QCoreApplication::translate("cli", "No existe el sorteo nº %1.").arg(n));
            return cli::Rechazo;
        case acta::EstadoActa::SinRegistro:
            cli::error(QCoreApplication::translate(
                           "cli", "El sorteo nº %1 no tiene registro de su ejecución (se hizo "
                                  "con una versión del programa que no lo guardaba): no se "
                                  "puede extender su acta.")
                           .arg(n));
            return cli::Fallo;
        case acta::EstadoActa::Nula:
            nula = true;
            break;
        case acta::EstadoActa::Hecha:
            break;
        }
    } catch (const ErrorBaseDatos& e) {
        cli::error(e.mensaje());
        return cli::Fallo;
    }
    // Made absolute so that the path printed at the end does not depend on the current directory.
    const QString ruta = QFileInfo(salida).absoluteFilePath();
    QString error;
    if (!acta::EscribeActaPdf(contenido, ruta, &error)) {
        cli::error(error);
        return cli::Fallo;
    }
    if (nula)
        cli::salida(QCoreApplication::translate(
                        "cli", "El sorteo nº %1 no existe: su última ejecución fue nula; "
                               "se ha escrito el acta de esa ejecución.")
                        .arg(n));
    cli::salida(QDir::toNativeSeparators(ruta));
    return cli::Exito;
}

const cli::Registro registro(
    {QStringLiteral("acta-sorteo"), QStringLiteral("N --salida FICHERO.pdf"),
     QT_TRANSLATE_NOOP("cli", "Escribe en PDF el acta de la ejecución que hizo el sorteo N (censo, "
                              "requisitos, resultado, huellas y firmas), o la de la ejecución nula "
                              "que lo intentó por última vez; sale con 2 si no existe el sorteo N "
                              "ni una ejecución nula de él."),
     actaSorteo});

} // namespace
