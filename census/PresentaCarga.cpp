#include "census/CargaCenso.h"

#include "util/Fechas.h"
#include "util/Mensajes.h"

#include <QCoreApplication>

// What the clerk sees around a census load: the checks and the question before it, the message
// that closes it. The load itself (CargaCenso.cpp) shows nothing.
namespace census {

bool ConfirmaCarga(const QString& ruta)
{
    if (!CompruebaFormatoFecha(QString::fromLatin1(FormatoFecha), true))
        return false;
    const Mensajes::ListaMensajes rechazo = RechazoCarga(ruta);
    if (!rechazo.isEmpty()) {
        Mensajes::muestra(rechazo);
        return false;
    }
    return Mensajes::pregunta(
        QCoreApplication::translate("CargaCenso", "Cargar fichero realización sorteo"),
        QCoreApplication::translate(
            "CargaCenso",
            "ATENCIÓN, tenga en cuenta que los sorteos que pueda haber ya realizado en "
            "cargas anteriores\r*** SERÁN ELIMINADOS ***\r\rSI TODAVÍA NO HA HECHO LA "
            "CARGA DEL FICHERO NECESARIO PARA LA REALIZACIÓN DEL SORTEO.\r\r¿ DESEA "
            "HACER AHORA LA CARGA DEL FICHERO ?"),
        true);
}

void MuestraResultadoCarga(const ResultadoCarga& r)
{
    Mensajes::muestra(r.mensajes);
}

} // namespace census
