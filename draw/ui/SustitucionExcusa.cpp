#include "draw/ui/SustitucionExcusa.h"

#include "draw/Seguimiento.h"
#include "draw/Sustitucion.h"
#include "draw/ui/AccionesActa.h"

#include <QCoreApplication>

SustitucionExcusa::SustitucionExcusa(const QSqlRecord& principal, QWidget* parent)
    : TVSustituciones(principal, parent)
{
    setObjectName(QStringLiteral("SustitucionExcusa"));
}

void SustitucionExcusa::elige()
{
    if (!confirmaOtroQueElPropuesto())
        return;
    if (sustitucion::EligeFila(
            m_principal, elegida(),
            QCoreApplication::translate("SustitucionExcusa", "Trasladar elector"),
            QCoreApplication::translate("SustitucionExcusa",
                                        "NO PUEDE TRASLADAR DE SORTEO A ESTE ELECTOR "
                                        "PORQUE YA EXISTE EN EL SORTEO PRINCIPAL."),
            seguimiento::sustituyeExcusado) == sustitucion::Resultado::Hecho) {
        // The same signed paper as a substitution of the results page: every recorded change
        // of a post is offered its Diligencia.
        accionesacta::OfreceDiligencia();
        accept();
    }
}
