#pragma once

#include "documents/Documentos.h"
#include "documents/SeleccionAvisos.h"

#include <QString>

class QWidget;

// The letters of the printing page (the models N1a_N1b, N1c_N1d and Personalizado, with the
// template typed or chosen, `plantillaElegida`) through EmiteDocumento, with everything the
// clerk sees: the printer dialog, the progress window with "Interrumpir" and the result.
void ImprimeModeloCartas(QWidget* parent, const QString& carpeta, Modelo modelo,
                         const QString& plantillaElegida, const FiltrosAvisos& filtros,
                         bool vistaPrevia);

// Shows the outcome of a document as the window does: its avisos, then a warning when nobody
// matches or the template is missing and an error when it failed (under `tituloFallo` when
// the result gives no title). Nothing more for a document made.
void MuestraResultadoDocumento(const ResultadoDocumento& r, const QString& tituloFallo);

// What the clerk is told once the letters were printed to a file: how many letters, how many
// pages the file has (read back from it) and where it is.
QString TextoCartasEnFichero(const QString& cuantas, const QString& fichero);
