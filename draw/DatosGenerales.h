#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The general data of the election and the requirements of the draw: the single row of
// MIEMBROS. The draw reads the requirements, the documents print the rest. Reading and writing
// live here, without widgets, so the general-data page, the command line and the tests share
// them.
struct DatosGenerales
{
    QDate fechaElectoral;
    int numSorteosReserva = 0; // 0, 1 or 2 reserve draws after the main one
    QDate fechaSorteo;
    QString horaSorteo; // "hh:mm" exactly as typed under the mask
    QString juntaDe;
    QString circ;
    QString domicilioJuntaE;
    QString telefonoJuntaE;
    QString faxJuntaE;
    QString horarioJuntaE;
    QString emailJuntaE;
    QString tipoElecciones;
    QString tipoEleccionesLargo;
    QString srJuez;
    QString srJuezLugar;
    QString nombreAyto;
    QString domicilioAyto;
    QString telefonoAyto;
    QString cpostAyto;
    QString municipioAyto;
    QString provinciaAyto;
    QString nombreAlcalde;
    QString nombreSecretario;
    QString otroUso1;
    std::optional<int> edad1; // minimum age (inclusive)
    std::optional<int> edad2; // age limit (exclusive)
    int pTitulo1 = 0;         // education range of presidents, codes 1..4 (0: not set)
    int pTitulo2 = 0;
    int vTitulo1 = 0; // education range of vocales
    int vTitulo2 = 0;
    bool sortearCere = false; // SORTEARCERE "S": foreign residents (CERE) take part

    bool operator==(const DatosGenerales&) const = default;

    // Whether the wizard may leave the general-data page: election and draw dates, board and
    // kind of elections filled in, an hour that does not begin with "00", and a non-zero bound
    // in each education range.
    bool completos() const;
};

namespace datosgenerales {

// The warning shown when completos() is false.
QString mensajeFaltanDatos();

// Widths of the text columns, so that the form limits what the clerk types to what fits.
int anchoColumna(const char* columna);

// Reads the row of MIEMBROS from DBMESAS. False with the store's message when it cannot.
// A database without the row gives the empty data (and true).
bool lee(DatosGenerales* datos, QString* error);
// Stores the row (creating it when the table is empty). Empty texts are stored as NULL.
bool guarda(const DatosGenerales& datos, QString* error);

// Requirement defaults of a new database: when both president bounds are 0 they become 4 and
// 4, when both vocal bounds are 0 they become 3 and 4; the row is stored at once. Returns
// false only on a store error; *cambiados tells whether anything was written.
bool aplicaRequisitosPorDefecto(QString* error, bool* cambiados = nullptr);

// The four education levels of the requirement lists, in order: shown text and stored code.
struct NivelEstudios
{
    QString texto;
    int codigo;
};
const QList<NivelEstudios>& nivelesEstudios();

// The place of the zone electoral board as the documents print it after their own words
// "Junta Electoral de Zona de": JUNTADE holds the place ("Teruel"), but the field's caption on
// the general-data page, "Junta Electoral de", leads a clerk to type the board's whole name
// ("Zona de Teruel", "Junta Electoral de Zona de Teruel", "Junta de Zona de Teruel"). Those
// leading words are dropped, so
// that no document says "Zona de Zona de"; blanks around the value too.
QString lugarJunta(const QString& juntaDe);

} // namespace datosgenerales
