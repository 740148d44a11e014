#include "cli/Comando.h"

#include "draw/Contabilidad.h"
#include "draw/Sorteo.h"
#include "draw/SorteoPublico.h"

#include <QDir>
#include <QCoreApplication>

namespace {

// One press of "INICIAR SORTEO" with the confirmation answered Yes (the command line's message
// service answers every question Yes and prints every message to standard error).
int sortear(cli::Contexto& ctx)
{
    // "--publico TEXTO", once per source of the numbers drawn in the public session.
    QStringList publicos;
    for (;;) {
        const int antes = int(ctx.argumentos.size());
        const QString linea = cli::tomaOpcion(ctx.argumentos, QStringLiteral("--publico"));
        if (int(ctx.argumentos.size()) == antes)
            break;
        publicos << linea;
    }
    if (!ctx.argumentos.isEmpty()) {
        cli::error(QCoreApplication::translate("cli", "Argumento no válido: %1")
                       .arg(ctx.argumentos.first()));
        return cli::Rechazo;
    }
    if (!cli::abreBase(ctx))
        return cli::Rechazo;
    // SIGTERM, SIGINT or SIGHUP: a draw not yet saved is discarded whole; once saved, its backup
    // copy stops and the command ends with the draw kept and the copy not made (status 3).
    OpcionesSorteo o;
    o.numerosPublicos = publicos;
    if (!publicos.isEmpty()) {
        // Refused before the database is touched, as the window refuses before drawing.
        const QString motivo = publico::CompruebaNumeros(publicos);
        if (!motivo.isEmpty()) {
            cli::error(motivo);
            return cli::Rechazo;
        }
        cli::salida(QCoreApplication::translate("cli", "Números del sorteo público (%1): %2")
                        .arg(publico::kMetodo, publico::Canonico(publicos)));
    }
    const ResultadoSorteo r = RealizaSorteo(o);
    switch (r.estado) {
    case ResultadoSorteo::Estado::Rechazado:
    case ResultadoSorteo::Estado::Cancelado:
        return cli::Rechazo;
    case ResultadoSorteo::Estado::Fallido:
        return cli::Fallo;
    case ResultadoSorteo::Estado::Nulo:
        cli::salida(QCoreApplication::translate("cli", "SORTEO NO VALIDO: %1 incidencias.")
                        .arg(r.incidencias.size()));
        for (const QString& inc : r.incidencias)
            cli::salida(QString(inc).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        return cli::Fallo;
    case ResultadoSorteo::Estado::Realizado:
        break;
    }
    // From the run's own figures: the database may be gone by now (a server that stopped during
    // the backup), and the draw is saved all the same.
    for (int i = 0; i < r.sorteos.size(); ++i) {
        const qint64 miembros = i < r.miembrosPorSorteo.size() ? r.miembrosPorSorteo.at(i) : 0;
        cli::salida(QCoreApplication::translate("cli", "SORTEO Nº %1 - %2: %3 miembros")
                        .arg(r.sorteos.at(i))
                        .arg(TipoSorteo(r.sorteos.at(i)))
                        .arg(miembros));
    }
    if (r.copiaHecha)
        cli::salida(
            QCoreApplication::translate("cli", "Copia de seguridad: %1").arg(r.carpetaCopia));
    else {
        cli::error(
            QCoreApplication::translate("cli", "No se pudo hacer la copia de seguridad en %1%2")
                .arg(r.carpetaCopia, r.errorCopia.isEmpty() ? QStringLiteral(".")
                                                            : QStringLiteral(": ") + r.errorCopia));
        // The draw is saved; the distinct status tells a script that the copy must be made.
        return cli::CopiaFallida;
    }
    return cli::Exito;
}

const cli::Registro registro({QStringLiteral("sortear"), QStringLiteral("[--publico TEXTO]..."),
                              QT_TRANSLATE_NOOP("cli",
                                                "Realiza el sorteo principal y los de reserva "
                                                "pendientes, con su copia de seguridad; con "
                                                "--publico, con los números sacados en la sesión "
                                                "pública (una vez por cada origen)."),
                              sortear});

} // namespace
