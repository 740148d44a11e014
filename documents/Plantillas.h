#pragma once

#include <QString>
#include <QStringList>

// The template folder "WTextos" of the program folder and how a template is found in it.

// <carpeta>/WTextos
QString CarpetaWTextos(const QString& carpeta);

// Extensions a template may have, in order of preference: an office's own Word templates
// first, then Word documents, then ours (ODF).
QStringList ExtensionesPlantilla();

// The filter of the template choosers: first one "Plantillas" entry with every form the
// letters accept, then one entry per form.
QString FiltroDialogoPlantillas();

// A template named by the clerk (typed, or chosen in a file dialog, perhaps in another folder):
// double quotes removed, only the file-name part kept, looked for in WTextos. A name without a
// known extension is also looked for with each extension, in order of preference. Empty when
// there is no such file.
QString RutaPlantillaElegida(const QString& carpeta, const QString& texto);

// A model by its name ("N1a_N1b"): the file of that name in WTextos with the first extension
// of ExtensionesPlantilla that exists, or empty.
QString PlantillaModelo(const QString& carpeta, const QString& nombre);

// The document of WTextos that lists every merge field ready to be copied into a template.
QString DocumentoCampos(const QString& carpeta);

// Opens a template in Writer for design (to be edited, not as a new document), together with
// the list of merge fields to copy from. False with the reason when Writer cannot be started.
bool AbrePlantillaParaDiseno(const QString& carpeta, const QString& plantilla, QString* error);
