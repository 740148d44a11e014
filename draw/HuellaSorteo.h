#pragma once

#include <QByteArray>
#include <QSqlRecord>
#include <QString>
#include <vector>

namespace store {
class CargaMasiva;
}

// The digests of a draw. Every RESULT row is written out in one canonical text (each column by
// name, in a fixed order, whatever the store's column order), and that text's SHA-256 is the
// row's digest. The draw's digest is the SHA-256 of one line per row, in the canonical order of
// the rows (draw, station, post, rank, ORDENCARGA, identifier):
//
//   <post key>|<ORDENCARGA, 10 digits>|<identifier>|<row digest>\n
//
// So the same rows give the same digest whatever order the store returns them in, and one
// changed surname, one row more or less, or one elector moved to another post gives another.
namespace acta {

// The columns of a result row, in the order of the canonical text.
const QStringList& ColumnasCanonicas();

// The canonical text of a row: "COLUMN=value\n" for every column of ColumnasCanonicas(), a
// null as "\N", dates as yyyy-MM-dd, backslashes and line ends escaped; UTF-8.
QByteArray TextoCanonico(const QSqlRecord& fila);

// The post of a row as a fixed-width key that sorts in the draw's listing order:
// draw (4 digits) | district | section | station | PV | AB | TS | ORPV (6) | ORTS (6).
QString ClavePuesto(const QSqlRecord& fila);
// The same key for a post given by its parts (AB follows from TS).
QString ClavePuesto(int numSorteo, const QString& distrito, const QString& seccion,
                    const QString& mesa, char pv, char ts, int orpv, int orts);

// One row of a draw as the digest sees it.
struct EntradaFila
{
    QString clave; // ClavePuesto
    qint32 ordenCarga = 0;
    QString identificador;
    QString huella; // SHA-256 of TextoCanonico, 64 hexadecimal digits
    QString nombre; // "APELLIDO1 APELLIDO2, NOMBRE": for messages, not digested

    bool operator<(const EntradaFila& o) const;
};

EntradaFila EntradaDe(const QSqlRecord& fila);

// The line of an entry in the draw's digest (with its line end).
QByteArray LineaHuella(const EntradaFila& e);

// The draw's digest, 64 hexadecimal digits. Sorts the entries first.
QString HuellaSorteo(std::vector<EntradaFila> filas);

// The rows of draw `numSorteo` in RESULT, sorted. Throws ErrorBaseDatos.
std::vector<EntradaFila> LeeFilasSorteo(int numSorteo);
// The same entries, read through the engine's own interface inside the transaction of
// `conexion` (which must be attached as UTF8, as Qt's driver is, so that every text arrives in
// the same bytes): the draw run reads back the rows it has just written, which no other
// transaction can see yet. Byte for byte the same canonical texts, so the same digests.
// Throws ErrorBaseDatos.
std::vector<EntradaFila> LeeFilasSorteo(int numSorteo, store::CargaMasiva& conexion);

// A compact index of a draw kept with its record, to name which rows differ when a digest does
// not match: one line per row with the key, ORDENCARGA, identifier and the first 16 digits of
// the row's digest.
QString TextoIndice(const std::vector<EntradaFila>& filas);
std::vector<EntradaFila> LeeTextoIndice(const QString& texto);

// "distrito 01, sección 001A, mesa A, vocal 2, suplente 1" for a post key.
QString DescribePuesto(const QString& clave);
// The draw number of a post key.
int SorteoDeClave(const QString& clave);

} // namespace acta
