/*
 * Runs a draw, shows its messages and returns the result unchanged.
 */
#include "draw/PresentaSorteo.h"

void muestraResultado(const ResultadoSorteo& r)
{
    Mensajes::muestra(r.mensajes);
}

ResultadoSorteo RealizaSorteo(const OpcionesSorteo& opciones)
{
    ResultadoSorteo r = EjecutaSorteo(opciones);
    muestraResultado(r);
    return r;
}
