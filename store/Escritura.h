#pragma once

#include "store/Conexion.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <functional>

// The one way every change (rows or schema) reaches the database through Qt's driver.
//
// Qt's Firebird driver runs a statement outside db.transaction() in a transaction of its own
// that it commits without looking at the outcome: a DROP TABLE whose commit failed is told as
// done, and the transaction left behind keeps its rows locked until the connection closes.
// Its db.commit() loses the transaction when the commit fails (it forgets the handle, so the
// transaction can no longer be rolled back and keeps its locks), and a query prepared in one
// transaction keeps that transaction's handle for ever ("invalid transaction handle" at the
// next exec). So every write goes through a Transaccion:
//
//   - it starts the transaction itself on the connection (DBMESAS by default), or joins the one
//     a caller opened before on the same connection (a Transaccion of its own, or, from code
//     that still calls db.transaction() itself, the driver's): the outermost one commits;
//   - queries are made fresh by consulta() for the transaction they run in;
//   - confirma() commits with the statement COMMIT, whose failure leaves the transaction alive
//     and in the driver's hands, and then rolls it back: a failed commit keeps nothing and
//     holds no lock;
//   - statements without parameters outside an open transaction (the schema's: tables, indexes,
//     the merge tables) run in a transaction of the engine's own on the same attachment, which
//     waits for another attachment's lock at most EsperaMaximaBloqueo() seconds (Qt's would
//     wait for ever), and whose failed commit is rolled back as well;
//   - every failure comes back as false with the engine's own message, never an empty text.
namespace store {

class Transaccion
{
public:
    explicit Transaccion(QSqlDatabase db = DBMESAS());
    // Rolls back what was not committed (when this object started the transaction).
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

    // Starts the transaction, or joins the one already open on the connection.
    bool abre(QString* error);
    bool abierta() const { return m_estado == Estado::Abierta; }
    // True when this object started the transaction (and so commits it).
    bool propia() const { return m_propia; }

    // A query of the transaction: prepare and bind it after abre(), run it before confirma().
    QSqlQuery consulta() const;
    // Runs a statement without parameters, or a query from consulta() already prepared and
    // bound. A failed statement changes nothing (the engine undoes a statement whole) and leaves
    // the transaction open: the caller decides whether to go on or to give up with deshace().
    bool ejecuta(const QString& sql, QString* error);
    bool ejecuta(QSqlQuery& q, QString* error);

    // Commits and checks the commit. When it fails, everything done in the transaction is
    // rolled back and *error gets the engine's message. A joined transaction is committed by
    // the one that opened it: here confirma() only says whether it may still be.
    bool confirma(QString* error);
    // Rolls back (a joined transaction is marked so that its opener's commit refuses).
    void deshace();

private:
    enum class Estado
    {
        Cerrada,
        Abierta,
        Fallida
    };
    QSqlDatabase m_db;
    QString m_nombre;
    Estado m_estado = Estado::Cerrada;
    bool m_propia = false;
    Transaccion* m_externa = nullptr; // the Transaccion this one joined
};

// Statements without parameters, outside any open transaction, wait for a lock held by another
// attachment (a table another clerk reads while this one drops or re-indexes it) at most this
// many seconds, and then fail with the engine's "lock time-out"; Qt's own transactions would
// wait for ever. Changeable for tests.
inline constexpr int kEsperaMaximaBloqueo = 30;
int EsperaMaximaBloqueo();
void PonEsperaMaximaBloqueo(int segundos);

// One statement in a transaction of its own (or the caller's), committed and checked.
bool Escribe(const QString& sql, QString* error, QSqlDatabase db = DBMESAS());
// Several statements, all or none.
bool Escribe(const QStringList& sentencias, QString* error, QSqlDatabase db = DBMESAS());
// Whatever `trabajo` does through the Transaccion it gets, committed when it returns true, rolled
// back when it returns false (its *error then says why).
bool Escribe(const std::function<bool(Transaccion&, QString*)>& trabajo, QString* error,
             QSqlDatabase db = DBMESAS());

// The engine's message of an error, or, when the driver gave none, a sentence saying what failed.
QString TextoError(const QSqlError& e, const QString& queFallo = QString());

} // namespace store
