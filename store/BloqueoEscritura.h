#pragma once

#include <QSqlDatabase>
#include <QString>

#include <memory>

// One writer at a time on the draw and the census.
//
// Several clerks may share one database through a Firebird server. Its versions keep readers
// apart, but nothing in them stops two clerks from starting a draw at once, or a census load
// under a draw: both would run, each on its own snapshot, and the tables would end up holding
// parts of both. Every operation that changes the draw or the census (the draw, the deletion of
// all draws, the census load, the list load, a substitution, a recovery) therefore takes this
// lock before it reads what it will change, and holds it until its changes are committed.
//
// The lock is the row ID = 1 of the one-table BLOQUEO, locked by a transaction of an
// attachment of its own that never waits: a second writer finds the row locked and is refused
// at once, while readers, which never touch the row, never wait. It is not taken inside the
// operation's own transaction because Qt's driver starts every transaction in wait mode (a
// second draw would hang until the first ended), and because a load's work (its indexes'
// rebuild) goes on after its transaction's commit. The holder's attachment goes with its
// process: a crash or a kill releases the lock.
//
// Who holds it (the operation, the computer) is written, committed, in the row ID = 2 with the
// holder's transaction number, so that the refused clerk is told what runs and where.
namespace store {

class CargaMasiva;

// The operations that take the lock, in the words of the refusal ("Se está realizando ...").
enum class OperacionEscritura
{
    Sorteo,
    BorradoSorteos,
    CargaCenso,
    CargaListas,
    Sustitucion,
    Recuperacion,
    ReparacionIndices,
    Seguimiento
};
QString nombreOperacion(OperacionEscritura operacion);

// Creates BLOQUEO with its two rows when the database has none (a database of an earlier
// version); two programs opening a new database at once both succeed.
bool aseguraTablaBloqueo(QSqlDatabase& db, QString* error);

class BloqueoEscritura
{
public:
    BloqueoEscritura();
    ~BloqueoEscritura();
    BloqueoEscritura(const BloqueoEscritura&) = delete;
    BloqueoEscritura& operator=(const BloqueoEscritura&) = delete;

    enum class Resultado
    {
        Tomado,
        Ocupado, // another operation holds it: *mensaje names it and its computer
        Error    // the store failed: *mensaje holds its message
    };
    // Takes the lock for `operacion` on the database of the last ConectaDBMESAS.
    Resultado toma(OperacionEscritura operacion, QString* mensaje);
    bool tomado() const;
    // Lets it go (also done by the destructor): call it only after the operation's commit.
    void libera();
    // Holds it on in a new transaction of the same attachment, locked again at once. An
    // operation that goes on after its commit calls it right after that commit: the engine
    // removes no row version that a transaction still open could see, and the lock's own
    // transaction, older than the commit, would keep every row the operation deleted on disk
    // until the lock is let go. False (and the lock let go) when it could not be locked again;
    // *mensaje says why.
    bool renueva(QString* mensaje);

private:
    std::unique_ptr<CargaMasiva> m_conexion;
    OperacionEscritura m_operacion = OperacionEscritura::Sorteo;
};

// The refusal shown when another operation holds the lock.
QString mensajeOcupado(const QString& operacion, const QString& equipo);

} // namespace store
