#include "census/ModeloCenso.h"

namespace census {

// The exclusion switch as the clerk sees it: the change (with its question), then its message.
bool CambiaExclusion(ModeloCenso& modelo, int fila)
{
    const ResultadoExclusion r = EjecutaCambioExclusion(modelo, fila);
    Mensajes::muestra(r.mensajes);
    return r.hecho;
}

} // namespace census
