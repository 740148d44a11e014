#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

// The results of one draw as the results page shows and exports them: the query, the columns
// of the grid with their titles and widths, the text of every cell (post text and birth
// municipality included), the colours that mark posts and substituted members, and the
// spreadsheet export of a draw.
namespace resultados {

// One column of a results grid. `titulo` keeps "~" where the title breaks into two lines;
// `ancho` is the display width in characters.
struct Columna
{
    QString campo;
    QString titulo;
    int ancho = 10;
};

// The columns of the results page, in order; the first kColumnasFijasResultados stay in view
// while the grid scrolls sideways.
const QList<Columna>& columnasResultados();
inline constexpr int kColumnasFijasResultados = 7;

// The columns of the reserve and backup lists of the substitution and recovery dialogs; the
// first kColumnasFijasReserva stay in view.
const QList<Columna>& columnasReserva();
inline constexpr int kColumnasFijasReserva = 9;

// The birth municipality's name is cut to this width, as the view's field always was.
inline constexpr int kAnchoLookupCodnum = 60;

// Text of a title for showing: "~" becomes a line break. For a one-line rendering (the
// spreadsheet header) pass a blank.
QString tituloVisible(const QString& titulo, QChar salto = QLatin1Char('\n'));

// Text of one cell of a result row: CALC_CARGO and LOOKUP_CODNUM computed, dates as
// dd/MM/yyyy, numbers as whole numbers, null as the empty text.
QString textoCelda(const QSqlRecord& fila, const QString& campo);

// What a coloured cell needs; an invalid colour means "keep the grid's own".
struct EstiloCelda
{
    QColor fondo;
    QColor letra;
    bool negrita = false;

    bool operator==(const EstiloCelda& o) const
    {
        return fondo == o.fondo && letra == o.letra && negrita == o.negrita;
    }
};

// Colours of the results page: the post of the row painted on its station and post cells,
// the draw number in red, and the first surname of a member brought in by substitution in
// bold lime. `texto` is the cell's own text; pv, ts and sustituido describe the row.
EstiloCelda EstiloCeldaResultados(const QString& campo, const QString& texto, const QString& pv,
                                  const QString& ts, bool sustituido);
// Colours of the dialogs' lists: draw number, president/vocal and titular/substitute cells on
// their own value, and the names of the proposed row in bold lime.
EstiloCelda EstiloCeldaReserva(const QString& campo, const QString& texto, bool propuesta);

// The query of the results page: one draw, by station and then by post, with the birth
// municipality's name joined as LOOKUP_CODNUM.
bool leeSorteo(int numSorteo, QList<QSqlRecord>* filas, QString* error);

// Members of a draw ("SELECT COUNT(*) FROM result WHERE numsorteo=:numsorteo").
int cuentaMiembros(int numSorteo);

// True when draw `numSorteo` was made: an elector of the census carries it, or RESULT holds
// rows of it.
bool existeSorteo(int numSorteo);

// "Principal" for draw 1, "Reserva" otherwise.
QString nombreSorteo(int numSorteo);
// Title of the results page for a draw.
QString tituloPagina(int numSorteo);
// "<n> miembros".
QString textoMiembros(int numSorteo);

// SORTEO_NUM<n>_PRINCIPAL|RESERVA_Fechahoraexport_<ddMMyyhhmmss>.xls
QString nombreFicheroExportacion(int numSorteo, const QDateTime& momento);
// The same name inside `carpeta`.
QString rutaExportacion(const QString& carpeta, int numSorteo, const QDateTime& momento);

// Writes draw `numSorteo` to `ruta` as a SYLK spreadsheet: the grid's titles, then one row per
// member in the grid's order, every column of the grid as text. A draw without rows gives the
// header alone. False with a Spanish sentence in *error when the file cannot be written.
bool exportaSorteo(int numSorteo, const QString& ruta, QString* error);

} // namespace resultados
