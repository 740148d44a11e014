#pragma once

#include "documents/Documentos.h"
#include "documents/SeleccionAvisos.h"

#include <QStringList>

namespace cli {

// Reads the selection options shared by the document commands (--sorteo N, --distritos D1-D2,
// --secciones S1-S2, --sustituciones dd/mm/aaaa-dd/mm/aaaa and, when conCargos, --cargos
// todos|P|V) into the filters, removing them from args. On a bad value prints why and returns
// false.
bool leeFiltrosAvisos(QStringList& args, FiltrosAvisos* filtros, bool conCargos);

// Shows a document's outcome the command line's way (its avisos first) and gives the exit
// status: Exito for a document made (the command then says what it wrote), Rechazo for a
// missing template, Fallo when nobody matches or it failed.
int muestraResultadoDocumento(const ResultadoDocumento& r);

} // namespace cli
