/*
 * Writes the PDF record of one substitution or recovery, chosen by its number. The arguments are
 * checked before the database is opened; the contents are then read into memory and only
 * afterwards written to the file. An unknown number is a refusal, while a database error or a
 * failed write is a failure, and the exit status keeps the two apart.
 */
#include "cli/Comando.h"

#include "draw/ActaSorteo.h"
#include "draw/Contabilidad.h"

#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>

namespace {

int diligencia(cli::Contexto& ctx)
{
    const QString uso = QCoreApplication::translate("cli", "diligencia N --salida FICHERO.pdf");
    const QString salida = cli::tomaOpcion(ctx.argumentos, QStringLiteral("--salida"));
    // With --salida already taken out, exactly one word must remain, the number. This test also
    // guards the first() calls below, which need a list that is not empty.
    if (ctx.argumentos.size() != 1) {
        cli::error(QCoreApplication::translate("cli", "Uso: ") + uso);
        return cli::Rechazo;
    }
    bool esNumero = false;
    const qint64 n = ctx.argumentos.first().toLongLong(&esNumero);
    // The flag is needed as well as the range: text such as "12a" converts to 0 with the flag
    // false, while "-3" converts well and is caught by n <= 0.
    if (!esNumero || n <= 0) {
        cli::error(QCoreApplication::translate("cli", "Número de cambio no válido: %1")
                       .arg(ctx.argumentos.first()));
        return cli::Rechazo;
    }
    if (salida.isEmpty()) {
        cli::error(QCoreApplication::translate("cli", "Falta --salida FICHERO.pdf. Uso: ") + uso);
        return cli::Rechazo;
    }
    if (!cli::abreBase(ctx))
        return cli::Rechazo;
    acta::ContenidoActa contenido;
    // Two outcomes are told apart here: false means that no change has this number, and an
    // exception means that the database could not answer.
    try {
        if (!acta::PreparaDiligencia(n, &contenido)) {
            cli::error(QCoreApplication::translate(
                           "cli", "No existe la sustitución ni la recuperación nº %1 (los "
                                  "números son los que lista «verificar-sorteo»).")
                           .arg(n));
            return cli::Rechazo;
        }
    } catch (const ErrorBaseDatos& e) {
        cli::error(e.mensaje());
        return cli::Fallo;
    }
    const QString ruta = QFileInfo(salida).absoluteFilePath();
    QString error;
    if (!acta::EscribeActaPdf(contenido, ruta, &error)) {
        cli::error(error);
        return cli::Fallo;
    }
    cli::salida(QDir::toNativeSeparators(ruta));
    return cli::Exito;
}

const cli::Registro registro(
    {QStringLiteral("diligencia"), QStringLiteral("N --salida FICHERO.pdf"),
     QT_TRANSLATE_NOOP("cli", "Escribe en PDF la diligencia de la sustitución o recuperación nº N "
                              "(el número que lista verificar-sorteo): mesa, puesto, quién sale y "
                              "quién entra, fecha y hora, huella de la cadena y firmas; sale con 2 "
                              "si no existe."),
     diligencia});

} // namespace
