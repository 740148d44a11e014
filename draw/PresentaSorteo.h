#pragma once

#include "draw/Sorteo.h"

// What the clerk sees at the end of a draw run: the run's messages, in the order the run
// recorded them, through the message service (a box each in the window, a line each on the
// command line's standard error, a recorded box in the tests).
void muestraResultado(const ResultadoSorteo& resultado);
