#include "lists/ui/PaginaListas.h"

PaginaListas::PaginaListas(QWidget* parent) : QWidget(parent) {}

void PaginaListas::PonRegsListaE() {}
