#include "draw/ui/PaginaResultados.h"

PaginaResultados::PaginaResultados(QWidget* parent) : QWidget(parent) {}

void PaginaResultados::abreSorteo(int) {}
int PaginaResultados::filas() const { return 0; }
void PaginaResultados::muestraBotonesSustitucion(bool) {}
