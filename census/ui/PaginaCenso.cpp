#include "census/ui/PaginaCenso.h"

PaginaCenso::PaginaCenso(QWidget* parent) : QWidget(parent) {}

void PaginaCenso::refrescaContador() {}
bool PaginaCenso::censoVacio() const { return true; }
void PaginaCenso::muestraVistaGeneral() {}
