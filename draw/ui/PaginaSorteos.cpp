#include "draw/ui/PaginaSorteos.h"

PaginaSorteos::PaginaSorteos(QWidget* parent) : QWidget(parent) {}

void PaginaSorteos::PreparaPaginaSorteos() {}
bool PaginaSorteos::eligeSorteoRealizado() const { return false; }
int PaginaSorteos::sorteoElegido() const { return 0; }
