#include "util/Codigos.h"
#include "util/Fechas.h"
#include "util/Mensajes.h"

// The validation helpers that tell the clerk at once: the check, then its box shown through the
// message service. The checks and the texts are in Fechas.cpp and Codigos.cpp, which show
// nothing.

bool CompruebaFormatoFecha(const QString& formatoSistema, bool mostrarMensaje)
{
    if (FormatoFechaValido(formatoSistema))
        return true;
    if (mostrarMensaje)
        Mensajes::muestra(MensajeFormatoFecha());
    return false;
}

void MuestraErrorValidacion(const QString& titulo, const QString& codigo)
{
    Mensajes::muestra(MensajeErrorValidacion(titulo, codigo));
}
