#pragma once

#include "draw/Seguimiento.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// What the follow-up of the notifications gives on paper and to the spreadsheet: the members of
// a filter as a SYLK sheet, a PDF list per station for the agents who deliver the letters (with
// a column for the member's signature), and a summary per district for the board.
namespace seguimiento {

// The titles of the sheet and the row of one member, in the same order.
QStringList titulosHoja();
QVariantList filaHoja(const Miembro& m);

// The members of `miembros` that pass `filtro`, in their order, as a SYLK sheet at `ruta`
// (written whole or not at all). False with a Spanish sentence in *error.
bool exportaHoja(const QList<Miembro>& miembros, const Filtro& filtro, const QString& ruta,
                 QString* error);

// The members that pass `filtro` as a PDF at `ruta`: one list per station, each starting on a
// page of its own, with the station's place, the post, name, document, address and state of
// every member, and an empty column for the signature. `numSorteo` and `hoy` go into the heads.
bool exportaListaPdf(const QList<Miembro>& miembros, const Filtro& filtro, int numSorteo,
                     const QDate& hoy, const QString& ruta, QString* error);

// One district's figures for the board.
struct ResumenDistrito
{
    QString distrito;
    int mesas = 0;
    int mesasCompletas = 0;     // every member of the station is complete
    int mesasSinPresidente = 0; // no president row of the station can serve
    int miembros = 0;
    QMap<Estado, int> porEstado;
    int fueraDePlazo = 0; // members with a deadline passed
};
// Every district of `miembros` in order, then the totals as a last entry with distrito "Total".
QList<ResumenDistrito> resumenPorDistrito(const QList<Miembro>& miembros);

// The summary per district as a one-page PDF at `ruta` (more pages only when the districts do
// not fit on one).
bool exportaResumenPdf(const QList<Miembro>& miembros, int numSorteo, const QDate& hoy,
                       const QString& ruta, QString* error);

} // namespace seguimiento
