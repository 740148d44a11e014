#include "census/ui/PaginaMesas.h"

PaginaMesas::PaginaMesas(QWidget* parent) : QWidget(parent) {}

void PaginaMesas::refrescaContador() {}
void PaginaMesas::recarga() {}
bool PaginaMesas::hayCambios() const { return false; }
void PaginaMesas::guardaCambios() {}
void PaginaMesas::descartaCambios() {}
