#include "documents/ui/PaginaImpresos.h"

PaginaImpresos::PaginaImpresos(QWidget* parent) : QWidget(parent) {}

void PaginaImpresos::setSorteo(int) {}
