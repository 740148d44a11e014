#pragma once

#include "store/ConsultaVista.h"

#include <QDate>
#include <QString>

// The query texts of the person search, on the census (CINTA) or on the lists (CINTA1). One
// search is one tab of the dialog: its fields make the condition, the list view adds an
// ordering line, and every typed value is a bound parameter.
namespace lists {

enum class TablaBusqueda
{
    Censo, // CINTA, no ordering line
    Listas // CINTA1, with the ordering line
};

enum class PestanaBusqueda
{
    Nombre,
    Documento,
    Fecha,
    Nie,
    Nia,
    Exclusiones // census only
};

// "Iniciales" (begins with), "Contenido" (contains), "Exacto".
enum class TipoCoincidencia
{
    Iniciales,
    Contenido,
    Exacto
};

struct CriterioBusqueda
{
    PestanaBusqueda pestana = PestanaBusqueda::Nombre;
    QString apellido1, apellido2, nombre;
    TipoCoincidencia tipoNombre = TipoCoincidencia::Iniciales;
    QString documento;
    TipoCoincidencia tipoDocumento = TipoCoincidencia::Exacto; // Exacto or Contenido
    QDate fecha1, fecha2;
    QString nie;
    TipoCoincidencia tipoNie = TipoCoincidencia::Exacto;
    QString nia;
    TipoCoincidencia tipoNia = TipoCoincidencia::Exacto;
};

// The query for a search. A tab whose fields are all blank gives the query that finds no row
// (nia = "--xyz"). Names are compared without case or accents (MUNOZ finds MUÑOZ).
ConsultaVista ConsultaBusqueda(const CriterioBusqueda& criterio, TablaBusqueda tabla);

// The whole table again: the list view's first text, or every census row.
ConsultaVista ConsultaTodos(TablaBusqueda tabla);

} // namespace lists
