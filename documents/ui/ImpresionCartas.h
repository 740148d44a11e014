#pragma once

#include "documents/SeleccionAvisos.h"

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

// The letters of the printing page (models 1, 2 and 3) with everything the clerk sees: the
// template rule and its message, the printer dialog, the progress window with "Interrumpir"
// and the messages when nobody matches. `modelo` is 1 (N1a_N1b), 2 (N1c_N1d) or 3 (the
// template typed or chosen, `plantillaElegida`).
void ImprimeModeloCartas(QWidget* parent, const QString& carpeta, int modelo,
                         const QString& plantillaElegida, const FiltrosAvisos& filtros,
                         bool vistaPrevia);

// What the clerk is told once the letters were printed to a file: how many letters, how many
// pages the file has (read back from it) and where it is.
QString TextoCartasEnFichero(const QString& cuantas, const QString& fichero);

// The printer dialog of the letters (Qt's), replaceable by tests: it fills the printer and says
// whether the clerk accepted. An empty function restores Qt's dialog.
using DialogoImpresoraCartas = std::function<bool(QPrinter& impresora, QWidget* padre)>;
void fijaDialogoImpresoraCartas(DialogoImpresoraCartas dialogo);
