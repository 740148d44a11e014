/*
 * Writes an invented census file of the size asked for; no database is opened. The options are
 * taken out of the argument list first, so the one word that remains is the output path. Missing
 * values get defaults and unreadable ones become -1, and a single range check then refuses bad
 * combinations before the generator is built. The object at the end registers the function under
 * its command name.
 */
#include "cli/Comando.h"

#include "census/GeneradorCenso.h"

#include <QDir>
#include <QCoreApplication>

namespace {

// A positive whole number from an option, or -1 when the text is not one.
qint64 entero(const QString& texto)
{
    bool ok = false;
    const qint64 v = texto.toLongLong(&ok);
    // Zero, negatives, text such as "12a" and numbers beyond 64 bits all give -1, so the caller
    // needs only a test for < 0.
    return ok && v > 0 ? v : -1;
}

int censoEjemplo(cli::Contexto& ctx)
{
    const QString electores = cli::tomaOpcion(ctx.argumentos, QStringLiteral("--electores"));
    const QString mesas = cli::tomaOpcion(ctx.argumentos, QStringLiteral("--mesas"));
    const QString semilla = cli::tomaOpcion(ctx.argumentos, QStringLiteral("--semilla"));
    if (ctx.argumentos.size() != 1) {
        cli::error(ctx.argumentos.isEmpty()
                       ? QCoreApplication::translate(
                             "cli", "Falta el nombre del fichero que se va a escribir.")
                       : QCoreApplication::translate("cli", "Argumento no válido: %1")
                             .arg(ctx.argumentos.at(1)));
        return cli::Rechazo;
    }
    // The default number of stations below is n / 750 rounded to the nearest: 3000 gives 3374 /
    // 750 = 4, 1126 gives 2, and 100 gives 0, which max raises to 1.
    const qint64 n = electores.isEmpty() ? 3000 : entero(electores);
    // About 750 electors a station unless told otherwise, as in a real town.
    const qint64 m = mesas.isEmpty() ? (n > 0 ? std::max<qint64>(1, (n + 374) / 750) : 1)
                                     : entero(mesas);
    const qint64 s = semilla.isEmpty() ? qint64(census::GeneradorCenso::kSemillaPorDefecto)
                                       : entero(semilla);
    // A bad n leaves the default m at 1, so it is n < 0 that refuses it. The limit of 100000 also
    // keeps m within an int for the cast below.
    if (n < 0 || m < 0 || s < 0 || m > n || m > 100000) {
        cli::error(QCoreApplication::translate(
            "cli", "Los valores de --electores, --mesas y --semilla deben ser "
                   "números enteros positivos, y no puede haber más mesas que "
                   "electores."));
        return cli::Rechazo;
    }
    const QString ruta = QDir::cleanPath(QDir::current().absoluteFilePath(ctx.argumentos.first()));
    census::GeneradorCenso g(static_cast<quint64>(s));
    QString error;
    if (!g.escribe(ruta, n, static_cast<int>(m), false, &error)) {
        cli::error(QCoreApplication::translate("cli", "Censo de ejemplo: %1").arg(error));
        return cli::Fallo;
    }
    // The station count comes from the generator after writing, not from m.
    cli::salida(QCoreApplication::translate("cli", "%1 electores en %2 mesas: %3")
                    .arg(n)
                    .arg(g.mesasEscritas())
                    .arg(QDir::toNativeSeparators(ruta)));
    return cli::Exito;
}

const cli::Registro registro(
    {QStringLiteral("censo-ejemplo"),
     QStringLiteral("FICHERO [--electores N] [--mesas M] [--semilla S]"),
     QT_TRANSLATE_NOOP("cli",
                       "Escribe un fichero de censo inventado, en el formato real, para probar el "
                       "programa (por defecto 3000 electores, unos 750 por mesa)."),
     censoEjemplo});

} // namespace
