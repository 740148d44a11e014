#pragma once

#include "documents/InformeMesas.h"

#include <QString>

class QWidget;

// The window side of the station reports: reading the rows with the progress window, the
// print dialog and the printing with its progress, saving as PDF with a file dialog.

// Name of the report's document, from its model and draw: "N2_SORTEO_1", "C73_SORTEO_2".
QString NombreDocumentoInforme(ModeloInforme modelo, int numSorteo);

// Reads every row of the source into the report, with the progress window; `cuantas`, when
// given, says on it how many people the report covers ("3.600 personas: ..."). False (after
// telling the clerk) when reading failed.
bool GeneraInformeConProgreso(QWidget* padre, InformeMesas& informe, FuenteFilasInforme& fuente,
                              const QString& cuantas = QString());

// Qt's print dialog (printer, pages, copies), then the chosen pages sent to the printer with
// a progress window that can interrupt them. Returns the pages sent (0 when cancelled).
int ImprimeInformeConDialogo(QWidget* padre, const InformeMesas& informe, const QString& nombre);

// Asks where to save (default: `carpeta`/<nombre>.pdf) and writes the PDF. True when saved.
bool GuardaInformePdfConDialogo(QWidget* padre, const InformeMesas& informe,
                                const QString& carpeta, const QString& nombre);
