#pragma once

#include "documents/TablaFusion.h"
#include "documents/TmsWordMerge.h"

#include <QSqlQuery>
#include <QString>
#include <functional>

// The letters of a selection, the way every caller makes them (the printing page, individual
// printing, the command line): the merge rows are built from the selection, written to a data
// file under a fresh temporary name in the program folder, merged with the template, and then
// the data file and the merge table are removed again.
struct PeticionCartas
{
    QString carpeta;   // program folder
    QString plantilla; // full path of the template
    TfmsMergeOptions opcion = fmsPreview;
    QString destino;   // fmsPdf: the file to write
    QString impresora; // fmsPrint: CUPS queue (empty: the default one)
    int copias = 1;
    std::function<bool(qint64, qint64)> progreso; // letters done, in all; false interrupts
};

struct ResultadoCartas
{
    enum Estado
    {
        Hechas,      // the letters were shown, printed or written
        SinPersonas, // no merge row could be stored: nothing to merge (the caller says so)
        Fallo        // `mensaje` says why (empty when the clerk interrupted)
    };
    Estado estado = Fallo;
    qint64 cartas = 0;
    int fallidas = 0;   // rows that could not be stored (each reported with code A002)
    QStringList avisos; // for the clerk, shown by the caller (see ResultadoFusion)
    QString mensaje;
};

// `QRptResult` must be active on the selection (see PreparaFicheroCircular). Shows nothing:
// the caller shows the result (see EmiteDocumento, which every caller goes through).
ResultadoCartas EmiteCartas(QSqlQuery& QRptResult, OrigenFusion origen,
                            const PeticionCartas& peticion);

// Points `QRptResult` at the one person individual printing is for: the row of RESULT (draw
// `numSorteo`), CINTA or CINTA1 whose load order is `ordenCarga`, and runs it. False with the
// driver's message when the statement fails; an active query with no row when there is none.
bool AbreAvisoIndividual(QSqlQuery& QRptResult, OrigenFusion origen, int ordenCarga,
                         int numSorteo, QString* error);
