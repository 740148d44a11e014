#include "lists/CargaListas.h"

#include "util/Fechas.h"
#include "util/Mensajes.h"

#include <QCoreApplication>

// What the clerk sees around a list load: the checks and the question before it, the message
// that closes it. The load itself (CargaListas.cpp) shows nothing.
namespace lists {

bool ConfirmaCargaListas(const QString& ruta)
{
    if (!CompruebaFormatoFecha(QString::fromLatin1(FormatoFecha), true))
        return false;
    const Mensajes::ListaMensajes rechazo = RechazoCargaListas(ruta);
    if (!rechazo.isEmpty()) {
        Mensajes::muestra(rechazo);
        return false;
    }
    return Mensajes::pregunta(
        QCoreApplication::translate("CargaListas", "Carga EXPOSICION LISTAS"),
        QCoreApplication::translate("CargaListas",
                                    "¿ Desea cargar el fichero de EXPOSICION LISTAS ?"),
        true);
}

void MuestraResultadoCargaListas(const ResultadoCargaListas& r)
{
    Mensajes::muestra(r.mensajes);
}

} // namespace lists
