#include "draw/Contabilidad.h"

// The deletion of every draw as the clerk sees it: the run (with its two questions), then its
// messages. EjecutaBorradoSorteos shows nothing itself.
bool BorraTodosLosSorteos()
{
    const ResultadoBorradoSorteos r = EjecutaBorradoSorteos();
    Mensajes::muestra(r.mensajes);
    return r.hecho;
}
