#pragma once

#include "util/Progreso.h"

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <stdexcept>
#include <utility>

// The merge rows of the letters: one row per person of a selection in a table of the layout
// TMP_CERT, with the person's data, the general data of the election and the texts composed
// for the letters (post, forms of address, age and year in words, today's date). The data
// file the word processor merges is this table written out column for column, so the column
// order below is the order of the merge fields.
namespace tmpcert {

// The columns in table order.
enum Columna
{
    ID,
    ALCALDE,
    ANO,
    APELLIDO1,
    APELLIDO2,
    CIRCUNSCRIPCION,
    CODIGOMUNICIPIOELECTOR,
    CODIGOPOSTALAYTO,
    CODIGOPROVINCIAELECTOR,
    CODMUNACI,
    CODNACIONALIDAD,
    CODPOSTALELECTOR,
    CODPOSTALMESA,
    DCCODIGOMUNICIPIOELECTOR,
    DESCGRADOESCOLARIDAD,
    DIA,
    DIRMESA1,
    DIRMESA2,
    DIRMESA3,
    DIRMESA4,
    DISTRITO,
    DNI,
    DNI_4DIGITOS,
    DOMICILIOAYTO,
    DOMICILIOELECTOR1,
    DOMICILIOELECTOR2,
    DOMICILIOELECTOR3,
    DON,
    DONABR,
    EDAD,
    EDADL,
    ENT,
    ENTIDAD1,
    ENTIDAD2,
    ENTIDAD3,
    FECHACOMPLETA,
    FECHAELECTORAL,
    FECHANACIMIENTO,
    FECHASORTEO,
    GENERO,
    GRADOESCOLARIDAD,
    HORACOMPLETA,
    HORAS,
    HORASORTEO,
    INTENCIONVOTO,
    JUNTAELECTORALDEZONA,
    DOMICILIOJUNTAE,
    TELEFONOJUNTAE,
    FAXJUNTAE,
    HORARIOJUNTAE,
    EMAILJUNTAE,
    LOCALELECTORAL1,
    LOCALELECTORAL2,
    INFOADICMESA,
    MES,
    MESA,
    MINUTOS,
    MUNICIPIOAYTO,
    MUNICIPIOELECTOR,
    MUNICIPIONACIMIENTO,
    NACIONALIDAD,
    NENT,
    NIA,
    NIE,
    NNUCL,
    NOMBRE,
    NOMBREAYTO,
    NOMBREYAPELLIDOS,
    NUCL,
    NUMANO,
    NUMDIA,
    NUMMES,
    ORDENLISTAS,
    ORPV,
    ORTS,
    PROVINCIAAYTO,
    PROVINCIAELECTOR,
    PROVINCIANACIMIENTO,
    PSVIA,
    PV,
    SECCION,
    SECRETARIO,
    SEGUNDOS,
    SEXO,
    SRJUEZ,
    SRJUEZLUGAR,
    SUBSECCION,
    TELEFONOAYTO,
    TIPOELECCIONES,
    TIPOELECCIONES_LARGO,
    TS,
    OTROUSO1,
    NumColumnas
};

// Name of a column, upper case.
QString nombre(int columna);
// Width in characters of a text column (0 for ID, which is an integer).
int ancho(int columna);
// The 92 names in table order.
QStringList nombres();

} // namespace tmpcert

// Where the rows of a merge come from: drawn members (RESULT), the census of the draw (CINTA)
// or the list-exposition file (CINTA1). The callers name it with these texts.
enum class OrigenFusion
{
    QResult,
    QCinta,
    QCinta1
};
// "QRESULT", "QCINTA" or "QCINTA1" (any case); false for anything else.
bool OrigenFusionDesdeTexto(const QString& sQCarga, OrigenFusion* origen);

// The municipality and country names of MUNICIPI, read once per run: a run of thousands of
// rows looks up two or three codes per row.
class TablaMunicipios
{
public:
    struct Fila
    {
        QString nombre;    // MNOMBRE
        QString provincia; // MPROVINCIA
    };
    // Reads every row of MUNICIPI; false with the driver's message on failure.
    bool carga(const QSqlDatabase& db, QString* error);
    void anade(const QString& codnum, const Fila& fila);
    // The row of the code, or null. Trailing blanks of the code are not significant, as in the
    // database's own comparison.
    const Fila* busca(const QString& codnum) const;

private:
    QHash<QString, Fila> m_filas;
};

// One merge row (without its ID) from one source row, the general-data row of MIEMBROS and
// the instant of building. Columns that stay null are invalid QVariants; every other value is
// a text cut to its column's width (an empty text, never null, when it is set empty). Throws
// ErrorConversion when a list row's municipality code holds a letter, and ErrorFilaFusion when
// the source lacks a column it must have.
QVector<QVariant> FilaFusion(const QSqlRecord& origen, OrigenFusion tipo,
                             const QSqlRecord& generales, const TablaMunicipios& municipios,
                             const QDateTime& ahora);

struct ErrorFilaFusion : std::runtime_error
{
    explicit ErrorFilaFusion(const QString& texto)
        : std::runtime_error(texto.toStdString()), mensaje(texto)
    {
    }
    QString mensaje;
};

// The two statements that create a merge table named `nombre`: the table with its 92 columns
// and the primary key on ID.
QStringList SentenciasTMP_CERT(const QString& nombre);

// Creates a new, empty merge table under a fresh NombreTemporal name on `db` and returns the
// name; on failure returns the empty text with the driver's message in *error, leaving no
// table behind. Must not be called inside an open transaction: the table has to be committed
// before rows can be stored in it.
QString CrearTMP_CERT(QSqlDatabase db, QString* error);

// Drops a merge table. Only names made by NombreTemporal are accepted, since the name is
// pasted into the statement.
bool BorraTablaFusion(QSqlDatabase db, const QString& nombre, QString* error = nullptr);

// Outcome of building the merge rows.
struct ResultadoFusion
{
    bool ok = false;
    QString tabla;    // the merge table (empty when the run failed: it has been dropped)
    int filas = 0;    // rows stored
    int fallidas = 0; // rows that could not be stored (each reported with code A002)
    QString error;    // why the run stopped, when !ok
    // What the clerk is to be shown, in order, by whoever shows the outcome: the message of
    // code A002 once for every row left out (also when the run stopped afterwards).
    QStringList avisos;
};

class FicheroDatosFusion;

// Builds the merge rows (PreparaFicheroCircular): creates a merge table and stores one row
// per row of `QRptResult`, in source order, numbered 1, 2, 3, ..., in batches, all in one
// transaction. `QRptResult` must be active on the selection; when it already stands on a row,
// building starts there, otherwise at its first row. The general data come from the single row
// of MIEMBROS, the municipality names from MUNICIPI, today's date and time from Reloj for every
// row. When `fichero` is given (opened, its header written), every row stored is written to it
// in the same pass; the caller confirms it once the run has succeeded.
//
// A row whose values the table cannot hold is left out and the run goes on without it (its
// number is not reused); "** COD. A002 - SE HA PRODUCIDO UN ERROR. SORTEO NO VALIDO **" goes to
// the result's avisos for it. Nothing is shown here. Any other
// error stops the run: the table is dropped, the file discarded and the error returned. On
// success the caller owns the table and drops it when it is done with it (see
// GuardaTablaFusion).
ResultadoFusion PreparaFicheroCircular(QSqlQuery& QRptResult, OrigenFusion sQCarga,
                                       const Progreso& progreso = {},
                                       FicheroDatosFusion* fichero = nullptr);

// Drops a merge table when it goes out of scope, also on early returns and exceptions.
class GuardaTablaFusion
{
public:
    GuardaTablaFusion(QSqlDatabase db, QString tabla) : m_db(db), m_tabla(std::move(tabla)) {}
    ~GuardaTablaFusion();
    GuardaTablaFusion(const GuardaTablaFusion&) = delete;
    GuardaTablaFusion& operator=(const GuardaTablaFusion&) = delete;
    // Drops the table now; false (and the message) when the database refuses.
    bool borra(QString* error = nullptr);
    // Keeps the table: the guard forgets it and returns its name.
    QString suelta() { return std::exchange(m_tabla, QString()); }

private:
    QSqlDatabase m_db;
    QString m_tabla;
};
