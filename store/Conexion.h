#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

// The connection DBMESAS to the program's database: by default the file MESAS.FDB of the
// program folder opened by Firebird's embedded engine (no server to install or start); a
// Firebird server when QUORVEL_DB names one ("host:path" or "host/port:path"), with the user and
// password of the connection file of the program folder (kFicheroServidor), which only its
// owner may read: an environment variable or an argument is visible to other users.
namespace store {

inline const char* const kNombreConexion = "DBMESAS";
// Lines "usuario=NAME" and "clave=PASSWORD"; mode 600.
inline const char* const kFicheroServidor = "servidor.conf";

struct ConfigConexion
{
    QString carpeta;   // program folder, without a trailing separator
    QString baseDatos; // what the client library opens: a local path or host:path
    QString usuario;
    QString clave;
    bool servidor = false; // true when baseDatos names a server database
    // Why the server's user and password could not be read (the connection is then refused
    // with it); empty when they were, and always for the embedded engine.
    QString errorCredenciales;
    // The folder of the server where the draw's backups go (line "copias=" of the connection
    // file); empty: beside the database.
    QString carpetaCopias;

    // The settings for a program folder, read from the environment.
    static ConfigConexion desdeEntorno(const QString& carpeta);
    // Text for the welcome page and messages: "embebida" or the server's name.
    QString descripcion() const;
};

// Reads the server's user and password from `ruta`. False with a Spanish sentence in *error
// when the file is missing, unreadable, not the user's own, readable by other users or lacks
// the password.
bool leeCredencialesServidor(const QString& ruta, QString* usuario, QString* clave,
                             QString* error, QString* carpetaCopias = nullptr);

// The program folder: --carpeta DIR among the arguments, else QUORVEL_CARPETA, else the folder
// Quorvel in the user's home (an installed program's folder is not the user's to write).
// Returned without the trailing separator.
QString carpetaPrograma(const QStringList& argumentos);

// Prepares the process for the embedded engine: lock and temporary files go to folders the
// current user may write (by default the engine uses /tmp/firebird, which another user may own).
// Called before the first attachment; does nothing for variables the user already set.
void preparaMotorEmbebido();
// `ruta` as a folder only this user can enter: made with mode 0700, or, when it is there
// already, accepted only as a real folder (not a link) that belongs to this user, whose mode
// is then set to 0700. A folder whose name can be guessed may have been made first by another
// user to read or replace what goes in it: such a folder is refused (false, *error says why).
bool carpetaPrivada(const QString& ruta, QString* error);

// While a draw's backup copies the database files, the database is closed; no other program
// may take it in that gap. The copying process reserves it (an exclusive lock on a hidden file
// beside it, ".<name>.reserva", there only while the reservation lasts), and ConectaDBMESAS in
// any other process refuses a reserved database as one open by another program. Local
// databases only. ReservaBase waits a few seconds for another program's opening under way and
// returns false if the reservation could not be taken.
bool ReservaBase(const ConfigConexion& config, QString* error = nullptr);
void LiberaReserva();
// Removes the reservation's file left by a process that was killed (nobody holds its lock).
void QuitaReservaAbandonada(const ConfigConexion& config);

// Room on the disk of a local database for a load. A load that fills the disk ends in the
// engine's own failures (a rollback that cannot be written, an index rebuild that waits for
// ever, a consistency check that refuses every opening until space is freed): loads check the
// room they need before they change anything, and stop while some room is left.
// `necesario` is the bytes the load is expected to add; false, with "No queda espacio en el
// disco …" in *error, when the disk has less than that plus kMargenEspacio. Always true for a
// server database (its disk is not ours to see).
inline constexpr qint64 kMargenEspacio = qint64(32) << 20;
bool HayEspacioParaCarga(const ConfigConexion& config, qint64 necesario, QString* error);

// The indexes a killed load left off are rebuilt at the next opening, which takes seconds on a
// large census. This does that rebuild on an attachment of its own, so that it can run in a
// thread other than the window's, before ConectaDBMESAS (whose own repair then finds nothing
// left). `alEmpezar(n, tablas)`, if given, is called in the calling thread once n indexes have
// been found off, before the first is rebuilt; `tablas` names what they index, as the clerk
// reads it ("del censo", "de las listas", "del censo y de las listas"). Any failure (the database cannot be opened, is
// reserved, or an index cannot be rebuilt) is left to ConectaDBMESAS, which meets it again and
// explains it: false here only says that the repair was not done, with the store's message.
bool ReparaIndicesAntesDeConectar(const ConfigConexion& config,
                                  const std::function<void(int, const QString&)>& alEmpezar,
                                  QString* error,
                                  int* reparados = nullptr);

// A database of an earlier version is brought to the WIN1252 character set at its first
// opening (store/JuegoCaracteres), which takes tens of seconds on the largest census. This
// does that upgrade on an attachment of its own, so that it can run in a thread other than
// the window's while the window shows its progress panel, before ConectaDBMESAS (which then
// finds nothing left to do). `aviso` is told each step as it starts (see AvisoActualizacion),
// in the calling thread; it is not called when there is nothing to upgrade. True when there
// was nothing to do or it was done. False with the store's sentence in *error when the upgrade
// ran and failed (the step's rollback has then left the database as it was before that step);
// false with *error empty when the database could not be opened here (ConectaDBMESAS meets
// that again and explains it).
bool ActualizaAntesDeConectar(const ConfigConexion& config,
                              const std::function<void(int, const QString&)>& aviso,
                              QString* error);

// (Re)opens DBMESAS. On failure returns false and a clear Spanish sentence in *error, with the
// driver's own message appended. `aviso`, when given, is told the steps of a character-set
// upgrade the opening has to do first (see ActualizaAntesDeConectar).
bool ConectaDBMESAS(const ConfigConexion& config, QString* error,
                    const std::function<void(int, const QString&)>& aviso = {});
// The open connection (invalid when ConectaDBMESAS has not succeeded).
QSqlDatabase DBMESAS();
// Closes DBMESAS (the draw closes it to copy the database file, then reopens it). Background
// reads on attachments of their own (LecturaEnSegundoPlano) are asked to stop first, and it
// returns once they have let go of the database.
void CierraDBMESAS();

// Held by work that reads the database on an attachment of its own in another thread (the list
// grid's background read of its keys) for as long as that attachment is open. Closing DBMESAS
// asks every one of them to stop (detenida() becomes true) and waits until each has been
// destroyed, its attachment closed first: the draw copies the database file right after
// closing the connection, and no attachment may then be reading it, or collecting its garbage.
class LecturaEnSegundoPlano
{
public:
    LecturaEnSegundoPlano();
    ~LecturaEnSegundoPlano();
    LecturaEnSegundoPlano(const LecturaEnSegundoPlano&) = delete;
    LecturaEnSegundoPlano& operator=(const LecturaEnSegundoPlano&) = delete;
    // True once DBMESAS has been closed since this was made: stop and let go of the database.
    bool detenida() const;

private:
    quint64 m_cierre;
};
// The settings of the last successful ConectaDBMESAS.
const ConfigConexion& configActual();

// Turns a driver error into the Spanish sentence shown to the clerk.
QString explicaErrorConexion(const QString& baseDatos, const QString& mensajeDriver);

} // namespace store
