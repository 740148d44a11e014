/*
 * Puts an elector kept in RESULTBCK back into a post of the main draw, using the steps of a
 * substitution with RESULTBCK as the source table. EjecutaEleccion hands Recupera over as the
 * action of the choice, and Recupera does all its work in one transaction.
 */
#include "draw/Recuperacion.h"

#include "draw/RegistroActa.h"
#include "draw/Sustitucion.h"

#include <QDate>
#include <QCoreApplication>

namespace recuperacion {

namespace {
QString kTitulo()
{
    return QCoreApplication::translate("Recuperacion", "Recuperar elector");
}
}

bool LeeCopias(const QSqlRecord& principal, QList<QSqlRecord>* filas, QString* error)
{
    return sustitucion::LeeFilasDelPuesto(principal, QStringLiteral("RESULTBCK"), 0, filas, error);
}

sustitucion::Eleccion EjecutaEleccion(const QSqlRecord& principal, const QSqlRecord* copia)
{
    return sustitucion::EjecutaEleccionFila(
        principal, copia, kTitulo(),
        QCoreApplication::translate("Recuperacion", "NO PUEDE RECUPERAR A ESTE ELECTOR PORQUE YA "
                                                    "EXISTE EN EL SORTEO PRINCIPAL."),
        Recupera);
}

store::Desenlace Recupera(const QSqlRecord& principal, const QSqlRecord& copia, QString* error)
{
    return sustitucion::EnTransaccion(
        store::OperacionEscritura::Recuperacion,
        [&](QString* mensaje) -> store::Desenlace {
            acta::CambioPuesto registro('R');
            QSqlRecord saliente;
            // This check comes before the chain below because its refusal must come back with its
            // own kind, which a plain false would lose.
            if (const store::Desenlace igual = sustitucion::SigueComoSeMostro(
                    principal, QStringLiteral("RESULTBCK"), copia, mensaje);
                !igual)
                return igual;
            // The chain stops at the first step that fails. The record and the outgoing row are
            // read before OcupaPuesto overwrites the post, and registra comes last because it
            // compares the station after all the moves with what lee saw.
            return registro.lee(principal, copia, QStringLiteral("RESULTBCK"), mensaje) &&
                   sustitucion::LeePuesto(principal, &saliente, mensaje) &&
                   sustitucion::OcupaPuesto(principal, QStringLiteral("RESULTBCK"), copia,
                                            QVariant(QMetaType::fromType<QDate>()), mensaje) &&
                   sustitucion::GuardaSaliente(saliente, mensaje) &&
                   sustitucion::QuitaCopiasSobrantes(
                       {copia.value(QStringLiteral("ORDENCARGA")).toInt(),
                        saliente.value(QStringLiteral("ORDENCARGA")).toInt()},
                       mensaje) &&
                   registro.registra(mensaje);
        },
        error);
}

} // namespace recuperacion
