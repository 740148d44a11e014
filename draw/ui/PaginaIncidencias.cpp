#include "draw/ui/PaginaIncidencias.h"

PaginaIncidencias::PaginaIncidencias(QWidget* parent) : QWidget(parent) {}

void PaginaIncidencias::PonEstadoIncidencias() {}
