/*
 * Turns the selection options of a command line into the filters of a document and turns a
 * document's outcome into messages and an exit status. The reader takes its options out of the
 * arguments first, then checks the values in a fixed order and stops at the first bad one with a
 * message. Filters are filled as the values are accepted, so after a false they may be half
 * written and must not be used.
 */
#include "cli/FiltrosAvisosCli.h"

#include "cli/Comando.h"
#include "util/Mensajes.h"
#include "util/Fechas.h"

#include <QRegularExpression>
#include <QCoreApplication>

namespace {

// "A-B" split in its two halves; false unless there is exactly one "-".
bool rango(const QString& texto, QString* desde, QString* hasta)
{
    const QStringList partes = texto.split(QLatin1Char('-'));
    // Empty halves count as parts: "10" gives one part and "1-2-3" three, both refused, while
    // "10-" gives "10" and an empty second half.
    if (partes.size() != 2)
        return false;
    *desde = partes.at(0);
    *hasta = partes.at(1);
    return true;
}

bool distrito(const QString& texto, int* valor)
{
    // One or two digits with optional spaces around them, so toInt() below cannot fail and the
    // result stays within 0 to 99: " 7 " gives 7, "100" does not match.
    static const QRegularExpression re(QStringLiteral("^\\s*\\d{1,2}\\s*$"));
    if (!re.match(texto).hasMatch())
        return false;
    *valor = texto.trimmed().toInt();
    return true;
}

} // namespace

bool cli::leeFiltrosAvisos(QStringList& args, FiltrosAvisos* f, bool conCargos)
{
    const QString sorteo = cli::tomaOpcion(args, QStringLiteral("--sorteo"));
    const QString distritos = cli::tomaOpcion(args, QStringLiteral("--distritos"));
    const QString secciones = cli::tomaOpcion(args, QStringLiteral("--secciones"));
    const QString cargos =
        conCargos ? cli::tomaOpcion(args, QStringLiteral("--cargos")) : QString();
    const QString sustituciones = cli::tomaOpcion(args, QStringLiteral("--sustituciones"));

    bool ok = false;
    // A missing --sorteo is an empty text, which toInt() refuses, so it gets the same message as a
    // bad number.
    f->numSorteo = sorteo.trimmed().toInt(&ok);
    if (!ok || f->numSorteo < 1) {
        cli::error(QCoreApplication::translate(
            "cli", "Indique el sorteo con --sorteo N (1 principal, 2 o 3 reserva)."));
        return false;
    }
    if (!distritos.isEmpty()) {
        QString d1, d2;
        if (!rango(distritos, &d1, &d2) || !distrito(d1, &f->distrito1) ||
            !distrito(d2, &f->distrito2)) {
            cli::error(QCoreApplication::translate(
                "cli", "--distritos: se espera D1-D2 con distritos de 0 a 99."));
            return false;
        }
    }
    if (!secciones.isEmpty()) {
        if (!rango(secciones, &f->seccion1, &f->seccion2) || f->seccion1.size() > 4 ||
            f->seccion2.size() > 4) {
            cli::error(QCoreApplication::translate(
                "cli", "--secciones: se espera S1-S2 con secciones de hasta 4 "
                       "caracteres."));
            return false;
        }
    }
    if (cargos.isEmpty() || cargos == QLatin1String("todos"))
        f->cargo = FiltroCargo::Todos;
    else if (cargos == QLatin1String("P"))
        f->cargo = FiltroCargo::Presidentes;
    else if (cargos == QLatin1String("V"))
        f->cargo = FiltroCargo::Vocales;
    else {
        cli::error(QCoreApplication::translate("cli", "--cargos: se espera todos, P o V."));
        return false;
    }
    if (!sustituciones.isEmpty()) {
        QString f1, f2;
        // The dash separates the two dates, so they need slashes inside: a date written with
        // dashes would split into more than two parts.
        if (rango(sustituciones, &f1, &f2)) {
            f->fechaSustitucion1 = TextoAFecha(f1);
            f->fechaSustitucion2 = TextoAFecha(f2);
        }
        if (!f->fechaSustitucion1.isValid() || !f->fechaSustitucion2.isValid()) {
            cli::error(QCoreApplication::translate(
                "cli", "--sustituciones: se espera dd/mm/aaaa-dd/mm/aaaa."));
            return false;
        }
        f->soloSustituciones = true;
    }
    return true;
}

int cli::muestraResultadoDocumento(const ResultadoDocumento& r)
{
    for (const QString& aviso : r.avisos)
        Mensajes::simple(aviso);
    switch (r.estado) {
    case ResultadoDocumento::Hecho:
        return Exito;
    case ResultadoDocumento::SinPlantilla:
        Mensajes::aviso(r.titulo, r.mensaje);
        return Rechazo;
    case ResultadoDocumento::SinPersonas:
        Mensajes::aviso(r.titulo, r.mensaje);
        return Fallo;
    case ResultadoDocumento::Fallo:
        // A failure without a title is printed as a plain command error; one with a title but no
        // message prints nothing here and shows only in the exit status.
        if (r.titulo.isEmpty())
            error(r.mensaje);
        else if (!r.mensaje.isEmpty())
            Mensajes::error(r.titulo, r.mensaje);
        return Fallo;
    }
    return Fallo;
}
