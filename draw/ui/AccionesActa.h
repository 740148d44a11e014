#pragma once

#include <QString>

// What the draw page's buttons "Acta del sorteo" and "Verificar sorteo" do, with their
// messages through the message service.
namespace accionesacta {

// Writes the act of draw n as ACTA_SORTEO_<n>_<date and time>.pdf in the program folder,
// opens it and tells the clerk where it is. Returns the path, or empty (after saying why).
QString GeneraActa(int numSorteo);

// Writes the record of change `idCambio` ("Diligencia de sustitución" / "de recuperación") as
// DILIGENCIA_<n>_<date and time>.pdf in the program folder, opens it and tells the clerk where
// it is. Returns the path, or empty (after saying why).
QString GeneraDiligencia(qint64 idCambio);

// Right after a substitution or a recovery: offers the record of the latest change for
// printing and signature.
void OfreceDiligencia();

// Checks draw n against its act and shows the outcome.
void VerificaSorteo(int numSorteo);

} // namespace accionesacta
