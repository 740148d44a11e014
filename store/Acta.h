#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The act of the draw: what it keeps, who writes it, and how it holds together.
//
// Tables (store/TablasActa.cpp makes them; rows are only ever added, except the one update
// that completes a census fingerprint; every record takes its number from GEN_ACTA, so the
// numbers give the order of the events):
//   ACTA_CENSO      the fingerprint of each census load (and of each list load, TIPO LISTAS):
//                   file, size, SHA-256, record counts, when, where, who, COMPLETA.
//   ACTA_EJECUCION  one row per draw run, valid or void: when, where, who, the settings of
//                   MIEMBROS it used, its generator, its outcome, its draws, its incidents.
//   ACTA_SORTEO     one row per draw a run made: picks, rows, stations, digest, index (a void
//                   run's index lists its picks, which nothing else keeps).
//   ACTA_PUBLICO    a run seeded from numbers drawn in public: everything needed to redo it.
//   ACTA_CAMBIO     one row per later change: substitution (S), recovery (R), deletion of
//                   every draw (B).
//   ACTA_CADENA     one link per record (store/CadenaActa.h), the chain that makes a changed,
//                   removed or inserted record show; the follow-up of the members adds links of
//                   its own (TIPO SEGUIM) whose content is its events.
//
// Writers, one per kind of record, each inside the transaction of the operation it records (a
// run, change or load that does not commit leaves no record; one that commits always does),
// all through the one interface below, TransaccionActa:
//   census fingerprint  RegistraInicioCarga / CompletaCarga (here), called by the census and
//                       list loads (census/HuellaCenso.h computes the digest);
//   run                 acta::RegistraEjecucion (draw/RegistroActa.h), called by the draw run,
//                       in the run's transaction: a valid run's on the engine's attachment
//                       (its rows are read back there), a void run's on Qt's connection;
//   change              acta::CambioPuesto (draw/RegistroActa.h), by the substitution and the
//                       recovery (and the follow-up's substitution of an excused member);
//   deletion            acta::RegistraBorrado (draw/RegistroActa.h), by the deletion of draws;
//   follow-up note      acta::RegistraSeguimiento (draw/RegistroActa.h), by the follow-up,
//                       which owns the format of its events' lines (draw/Seguimiento.h);
//   chain links         store::cadena::anadeEslabon, called by each writer above, and once
//                       at the first opening of a database older than the chain. A run's link
//                       content is made from the values it writes; a change's is read back
//                       from its row (store::cadena::encadenaCambio); both give the text the
//                       check rebuilds from the stored rows through Qt's driver.
//
// Readers: acta::LeeHistorial and the small readers beside it (draw/RegistroActa.h) read every
// record back for the act's documents, the verification, the reproduction and the windows;
// UltimaHuellaCenso (the draw with public numbers) and UltimaCargaCompleta (the list page's
// count) are here, where the lists can reach them. Nothing else queries these tables, except
// store::cadena's check, which reads them all raw.
//
// Who owns what: store/ owns the tables, this interface, the chain and its check, and the
// census fingerprint's rows; draw/RegistroActa owns what goes into a run's and a change's
// record (digests, index, settings, picks) and reads the act back; census/HuellaCenso computes
// the file's digest; draw/Seguimiento owns the lines of its own links, which the verification
// compares with its table.
namespace store {

class CargaMasiva;

// The open transaction a record of the act is written in: the operation's own, through Qt's
// driver (substitution, recovery, deletion, follow-up) or through the engine's own interface
// (the draw run, the loads). Statements take positional parameters (?); a value is bound by
// its type: null, integer, text, or bytes for a blob. The SQL is always the program's own.
class TransaccionActa
{
public:
    virtual ~TransaccionActa() = default;
    // Runs a statement that returns no rows. False with the store's message.
    virtual bool ejecuta(const QString& sql, const QVariantList& valores, QString* error) = 0;
    // Runs a query; each row comes back as its columns (null, qint64, QString or QDate).
    virtual bool consulta(const QString& sql, const QVariantList& valores,
                          QList<QVariantList>* filas, QString* error) = 0;

    // The next record number, from GEN_ACTA. 0 with *error set on failure.
    qint64 siguienteNumero(QString* error);
};

// On Qt's connection `db`, inside the transaction a store::Transaccion opened on it.
class TransaccionActaQt : public TransaccionActa
{
public:
    explicit TransaccionActaQt(QSqlDatabase db) : m_db(std::move(db)) {}
    bool ejecuta(const QString& sql, const QVariantList& valores, QString* error) override;
    bool consulta(const QString& sql, const QVariantList& valores, QList<QVariantList>* filas,
                  QString* error) override;

private:
    QSqlDatabase m_db;
};

// On the engine's attachment `conexion`, inside its transaction. `utf8` tells how the
// attachment was opened (texts go and come in its character set: UTF8, or the store's WIN1252).
class TransaccionActaMotor : public TransaccionActa
{
public:
    TransaccionActaMotor(CargaMasiva& conexion, bool utf8) : m_c(conexion), m_utf8(utf8) {}
    bool ejecuta(const QString& sql, const QVariantList& valores, QString* error) override;
    bool consulta(const QString& sql, const QVariantList& valores, QList<QVariantList>* filas,
                  QString* error) override;

private:
    CargaMasiva& m_c;
    bool m_utf8;
};

// ---------------------------------------------------------------------------------------------
// The census fingerprint. A load adds its row, marked incomplete, with the deletion of the old
// census, and completes it with its digest and counts at the last commit of a load that read
// the whole file; a load that stops early rolls its row back with everything else.

// `tipo` is "CENSO" or "LISTAS"; `fichero` the file's name without its folder.
bool RegistraInicioCarga(TransaccionActa& t, const QString& tipo, const QString& fichero,
                         qint64 tamano, QString* error);
// Completes the latest row of `tipo`.
bool CompletaCarga(TransaccionActa& t, const QString& tipo, const QByteArray& sha256,
                   qint64 cer, qint64 cere, QString* error);

// The SHA-256 (lower case) of the last census load that completed, or empty when the last load
// did not complete or there is none. Through `db`, outside any transaction of the caller.
bool UltimaHuellaCenso(QSqlDatabase& db, QString* huella, QString* error);
// The record count of the last completed load of `tipo`; -1 when there is none or it was not
// kept.
qint64 UltimaCargaCompleta(QSqlDatabase& db, const QString& tipo);

} // namespace store
