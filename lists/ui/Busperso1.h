/*
 * Ties the shared person search dialog to the list table: it hands the Listas choice and the
 * caller's two callbacks to DialogoBusqueda, adding only a name and a title.
 */
#pragma once

#include "lists/ui/DialogoBusqueda.h"

#include <QCoreApplication>

// Person search on the list grid (CINTA1).
class TVBusperso1 : public DialogoBusqueda
{
public:
    TVBusperso1(Aplica aplica, Filas filas, QWidget* parent = nullptr)
        : DialogoBusqueda(lists::TablaBusqueda::Listas, std::move(aplica), std::move(filas), parent)
    {
        setObjectName(QStringLiteral("TVBusperso1"));
        setWindowTitle(QCoreApplication::translate(
            "Busperso1", "Búsqueda de Electores en el fichero de exposicón de listas"));
    }
};
