#pragma once

#include "store/Conexion.h"

#include <functional>

// A census or list load killed while its indexes were off leaves them off, and their rebuild at
// the next start takes seconds on a large census (about 10 s at 2.4 M electors). The start
// therefore rebuilds them before it connects, on a thread of its own, while the progress window
// says so ("Reparando los índices del censo…") and counts the seconds; a start with nothing to
// repair shows nothing.
struct ResultadoReparacion
{
    int indices = 0;          // indexes found off (0: nothing was to be done)
    bool hecha = false;       // all of them rebuilt
    qint64 milisegundos = 0;  // time the rebuild took
};

// `antesDeReconstruir`, if given, runs in the repair's thread after the window has been asked
// for and before the first index is rebuilt (tests hold the rebuild there to look at the window).
ResultadoReparacion reparaIndicesConAviso(const store::ConfigConexion& config,
                                          const std::function<void()>& antesDeReconstruir = {});
