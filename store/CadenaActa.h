#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace store {
class TransaccionActa;

// The chain of the draw's record (the act as a whole: store/Acta.h). Every record of the draw (each run, valid or void, each
// substitution, recovery and deletion of every draw) gets one link in ACTA_CADENA, written in
// the transaction of the operation it records. A link keeps the record's canonical content (a
// text made of every stored value of the record, see below), that text's SHA-256, the chain's
// digest before it and the chain's digest after it:
//
//   after = SHA-256("ESLABON\nID=<id>\nTIPO=<kind>\nENLAZADO=<S|N>\nANTERIOR=<before>\n"
//                   "CONTENIDO=<SHA-256 of the content>\n")
//
// so a record changed, inserted, removed or moved anywhere breaks the chain from there on. The
// first link follows 64 zeros. Links follow the order of the record numbers (GEN_ACTA).
//
// Whoever can write the database can also rebuild the chain; what tells a rebuilt chain apart
// is paper: the act of each run and the record of each change print the chain's digest after
// them, and the verification prints the same digests for comparison.
namespace cadena {

// The chain's digest before the first link.
QString huellaInicial();

// Kinds of link for the records the program keeps.
inline const QString kEjecucion = QStringLiteral("EJECUCION"); // ACTA_EJECUCION + its draws
inline const QString kCambio = QStringLiteral("CAMBIO");       // ACTA_CAMBIO
// The follow-up's own kind: its events are in SEGUIMIENTO, their lines in the link's content.
inline const QString kSeguimiento = QStringLiteral("SEGUIM");

// One stored value per column name, as Qt's driver reads it: null and empty are the same; a
// blob is its UTF-8 text.
using Valores = QList<QPair<QString, QVariant>>;

// The canonical content of a run: every column of its ACTA_EJECUCION row, every column of the
// census record it names (ACTA_CENSO), and every column of each of its ACTA_SORTEO rows (the
// per-row index as its SHA-256), one "NAME=value" line each, values escaped.
// A run made with numbers drawn in public adds every column of its ACTA_PUBLICO row (the
// numbers, the census digest, the first draw, the exclusions and the stations it used), so the
// chain covers what a verifier reproduces the draw from; a run without that row reads as before.
QByteArray contenidoEjecucion(const Valores& ejecucion, const Valores& censo,
                              const QList<Valores>& sorteos, const Valores& publico = {});
// The canonical content of a change: every column of its ACTA_CAMBIO row.
QByteArray contenidoCambio(const Valores& cambio);

// The columns each kind of record reads into its content, in their order.
const QStringList& columnasEjecucion();
const QStringList& columnasCenso();
const QStringList& columnasSorteo();
const QStringList& columnasCambio();
const QStringList& columnasPublico();

// ---------------------------------------------------------------------------------------------
// Appending. Each call runs inside the caller's open transaction, reads the chain's last link
// there and adds the new one after it; the new link's id must be above every id in the chain.
// Two writers that both read the same last link cannot both commit (ANTERIOR is unique). All
// return the chain's digest after the new link, or an empty text with *error set.

// The one way in, for every kind of record: `id` is a number taken from GEN_ACTA in the same
// transaction, `tipo` a short name of the kind (at most 10 characters), `contenido` the
// record's canonical text (contenidoEjecucion, contenidoCambio, or a kind's own such as the
// follow-up's). The verification checks that the link follows the chain and that its digest is
// that of `contenido`; a kind it does not know is not compared with a table of its own.
QString anadeEslabon(TransaccionActa& t, qint64 id, const QString& tipo,
                     const QByteArray& contenido, QString* error);

// The link of change `id` (its ACTA_CAMBIO row already written in the same transaction of
// `db`), its content read back from the row as stored.
QString encadenaCambio(QSqlDatabase& db, qint64 id, QString* error);

// The census record `id` as a run's content reads it (empty when there is none), read through
// `db` outside any transaction of the caller.
bool leeCenso(QSqlDatabase& db, qint64 id, Valores* censo, QString* error);

// ---------------------------------------------------------------------------------------------
// Checking

struct Eslabon
{
    qint64 id = 0;
    QString tipo, momento;
    bool enlazado = false; // linked when a database older than the chain was first opened
    QByteArray contenido;
    QString huellaContenido, anterior, huella;
};

struct EstadoCadena
{
    bool integra = true;
    qint64 registroRoto = 0; // the first record that does not follow (0: none)
    QString motivo;          // what is wrong with it, in Spanish
    int eslabones = 0;
    qint64 primero = 0;         // the first record of the chain
    qint64 ultimoEnlazado = 0;  // the last record linked at the first opening (0: none)
    QString momentoEnlace;      // when those were linked
    QHash<qint64, QString> huellas; // the chain's digest after each record, by record number
};

// Reads every link and every record of the draw and checks that each record has its link, that
// each link follows the one before it, and that each content is the record's as stored now.
bool compruebaCadena(QSqlDatabase& db, EstadoCadena* estado, QString* error);

// A database whose records were made before the chain existed: links them once, in order,
// from their content as it is now, in one transaction. Nothing is done when the chain already
// has a link or there is no record. The links are marked as made at opening, so the act can
// say from which record the chain holds from the start.
bool enlazaRegistrosAnteriores(QSqlDatabase& db, QString* error);

} // namespace cadena
} // namespace store
