#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <utility>

// Writes SYLK spreadsheet files, the plain-text sheet format every spreadsheet program opens
// whatever its file name says. We use it for the polling-station list (MESAS.XLS) and the draw
// results export, so the office opens them straight in its own spreadsheet program.
//
// The file holds an ID record first, a B record with the sheet's size, F records with column
// widths, one C record per non-empty cell and an E record last. Lines end in CR LF.
//
// Texts are written as UTF-8. Calc has no code-page field to honour in SYLK and reads the file
// in the desktop's character set, which is UTF-8 on any current Linux desktop; Latin-1 bytes
// would come out there as replacement characters, and Calc ignores the ESC N accent sequences
// other programs use. A ";" inside a text is doubled (the record separator), and line breaks
// and other control characters become spaces because a record is one line.
//
// Cells: integers and finite doubles are numbers (unquoted); QDate is written "dd/MM/yyyy" as
// text, like every date the program shows; everything else is its text, quoted. A null
// QVariant or an empty text leaves the cell empty.
class EscritorSylk
{
public:
    // Header text of column `col` (1-based) in row 1; data therefore goes from row 2 on.
    void titulo(int col, const QString& texto);

    // The value of the cell at sheet row `fila`, column `col` (both 1-based; row 1 is the
    // titles' row). Writing the same cell again replaces it. Out-of-range positions are ignored.
    void celda(int fila, int col, const QVariant& valor);

    // Width of column `col` in characters (Calc fits the columns to the contents on opening;
    // other programs use this width).
    void anchoColumna(int col, int ancho);

    // The whole file, as it goes to disk.
    QByteArray bytes() const;

    // Writes the file to `ruta`, atomically (an old file stays intact on failure). On failure
    // returns false and puts a message for the user in `error` (if given).
    bool guarda(const QString& ruta, QString* error) const;

    // Largest row and column accepted (the limits of current spreadsheet programs).
    static constexpr int MaxFilas = 1048576;
    static constexpr int MaxColumnas = 16384;

private:
    // Ordered by row, then column: the order in which the C records are written.
    std::map<std::pair<int, int>, QVariant> m_celdas;
    QMap<int, int> m_anchos;
};

// Writes a table as a SYLK file: `titulos` in row 1 (none if empty), then one sheet row per
// entry of `filas`. Columns are sized to their longest text (between 8 and 60 characters).
// Same result contract as EscritorSylk::guarda. `permisos`, when given, is the file's mode from
// its first byte (a sheet of electors: see PermisosDatosPersonales).
bool escribeSylk(const QString& ruta, const QStringList& titulos, const QList<QVariantList>& filas,
                 QString* error, QFileDevice::Permissions permisos = {});

// The rows of a table handed over one at a time: the source calls `fila` once per row, in
// order, and returns false (with a message in *error) when it could not read them all.
using FilaSylk = std::function<void(const QVariantList& valores)>;
using FuenteFilasSylk = std::function<bool(const FilaSylk& fila, QString* error)>;

// The same file as escribeSylk above, for tables too large to hold: each row is turned into its
// cell records as it arrives and parked in a temporary file, and the sheet is put together
// once the sizes and widths are known. Memory stays the same whatever the number of rows.
bool escribeSylkPorFilas(const QString& ruta, const QStringList& titulos,
                         const FuenteFilasSylk& fuente, QString* error,
                         QFileDevice::Permissions permisos = {});
