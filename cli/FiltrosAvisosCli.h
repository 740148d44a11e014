#pragma once

#include "documents/SeleccionAvisos.h"

#include <QStringList>

namespace cli {

// Takes the selection options of the document commands out of `args` (--sorteo N,
// --distritos D1-D2, --secciones S1-S2, --cargos todos|P|V, --sustituciones
// dd/mm/aaaa-dd/mm/aaaa) into `f`; on a bad value prints why and returns false.
bool leeFiltrosAvisos(QStringList& args, FiltrosAvisos* f);

} // namespace cli
