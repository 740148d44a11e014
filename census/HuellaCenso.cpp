#include "census/HuellaCenso.h"

#include "store/Acta.h"

#include <QFileInfo>

namespace census {

// The load's attachment writes the database's own character set: texts go as Windows-1252.
bool HuellaCenso::registraInicio(store::CargaMasiva& carga, const QString& tipo,
                                 const QString& ruta, qint64 tamano, QString* error)
{
    store::TransaccionActaMotor t(carga, false);
    return store::RegistraInicioCarga(t, tipo, QFileInfo(ruta).fileName(), tamano, error);
}

bool HuellaCenso::registraFin(store::CargaMasiva& carga, const QString& tipo, QString* error) const
{
    store::TransaccionActaMotor t(carga, false);
    return store::CompletaCarga(t, tipo, sha256(), m_cer, m_cere, error);
}

} // namespace census
