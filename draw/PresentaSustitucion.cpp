#include "draw/Recuperacion.h"
#include "draw/Sustitucion.h"

// A substitution or a recovery as the clerk sees it: the choice (with its question), then its
// messages. The logic in Sustitucion.cpp and Recuperacion.cpp shows nothing itself.
namespace {
sustitucion::Resultado muestra(const sustitucion::Eleccion& e)
{
    Mensajes::muestra(e.mensajes);
    return e.resultado;
}
} // namespace

namespace sustitucion {

Resultado EligeFila(const QSqlRecord& principal, const QSqlRecord* fila, const QString& titulo,
                    const QString& yaEnPrincipal, const AccionPuesto& accion)
{
    return muestra(EjecutaEleccionFila(principal, fila, titulo, yaEnPrincipal, accion));
}

Resultado Elige(const QSqlRecord& principal, const QSqlRecord* reserva)
{
    return muestra(EjecutaEleccion(principal, reserva));
}

} // namespace sustitucion

namespace recuperacion {

Resultado Elige(const QSqlRecord& principal, const QSqlRecord* copia)
{
    return muestra(EjecutaEleccion(principal, copia));
}

} // namespace recuperacion
