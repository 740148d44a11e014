#pragma once

#include "lists/ui/DialogoBusqueda.h"

#include <QCoreApplication>

// Person search on the census grid (CINTA), with the tab of electors excluded from the draw.
class TVBusperso : public DialogoBusqueda
{
public:
    TVBusperso(Aplica aplica, Filas filas, QWidget* parent = nullptr)
        : DialogoBusqueda(lists::TablaBusqueda::Censo, std::move(aplica), std::move(filas), parent)
    {
        setObjectName(QStringLiteral("TVBusperso"));
        setWindowTitle(
            QCoreApplication::translate("Busperso", "Búsqueda de personas en el fichero Sorteo"));
    }
};
