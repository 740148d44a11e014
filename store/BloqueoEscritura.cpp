/*
 * Lets one operation at a time change the data by keeping a Firebird row lock for as long as the
 * operation runs. Taking the lock opens an attachment, selects row 1 WITH LOCK and keeps that
 * transaction open; a second, short-lived attachment then writes the operation, the computer and
 * the transaction number in row 2. A refused caller pulls the holder's transaction number out of
 * the engine's message and looks for it in row 2 to build the text the clerk sees. The table and
 * both rows must exist before the lock is asked for, which aseguraTablaBloqueo sees to.
 */
#include "store/BloqueoEscritura.h"

#include "store/CargaMasiva.h"
#include "store/Conexion.h"
#include "store/Escritura.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QThread>
#include <QCoreApplication>

namespace store {

namespace {

// Columns other than ID may be null because aseguraTablaBloqueo inserts the rows with just their
// ID; row 2 stays that way until the first holder publishes itself.
const char* const kCreaTabla = "CREATE TABLE BLOQUEO (\n"
                               "    ID INTEGER NOT NULL,\n"
                               "    TRANSACCION BIGINT,\n"
                               "    OPERACION VARCHAR(60),\n"
                               "    EQUIPO VARCHAR(100),\n"
                               "    MOMENTO VARCHAR(19),\n"
                               "    CONSTRAINT PK_BLOQUEO PRIMARY KEY (ID))";

bool existeTabla(QSqlDatabase& db, bool* hay, QString* error)
{
    QSqlQuery q(db);
    // Firebird stores unquoted names in upper case, so the name is compared in capitals. A COUNT
    // gives one row even when nothing matches, so a missing row here is a failure and not an
    // absent table.
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                             "'BLOQUEO'"));
    if (!q.exec() || !q.next()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    *hay = q.value(0).toInt() > 0;
    return true;
}

// The refused clerk is told who holds the lock: the engine names the holder's transaction in
// its refusal, and the holder publishes its operation and computer under that number just
// after taking the lock. The two may cross by a few milliseconds, so the row is read again
// for a short while until it names that transaction.
QString quienLoTiene(CargaMasiva& conexion, const QString& errorMotor)
{
    static const QRegularExpression numero(QStringLiteral("concurrent transaction number is (\\d+)"));
    const QRegularExpressionMatch m = numero.match(errorMotor);
    // -1 means that the message named no transaction; the loop below then accepts whatever row 2
    // holds at the first reading.
    const qint64 transaccion = m.hasMatch() ? m.captured(1).toLongLong() : -1;
    // Ends the transaction in which the lock was refused, so that row 2 is read in a new one.
    conexion.deshace();
    QString error;
    CargaMasiva::Sentencia* q = conexion.prepara(
        "SELECT TRANSACCION, OPERACION, EQUIPO FROM BLOQUEO WHERE ID = 2", &error);
    QString operacion, equipo;
    // At most 100 readings 20 ms apart, so about two seconds of waiting before the general message
    // is used. A failed prepare leaves q null and skips the loop.
    for (int intento = 0; q && intento < 100; ++intento) {
        if (!q->abreCursor(&error) || !q->siguiente(&error))
            break;
        // A null TRANSACCION is a row that nobody has published yet. A different number belongs to
        // an earlier holder, whose operation and computer must not be shown as the present ones.
        const bool coincide = !q->esNulo(0) && q->entero(0) == transaccion;
        if (coincide || transaccion < 0) {
            operacion = QString::fromLatin1(q->texto(1));
            equipo = QString::fromLatin1(q->texto(2));
        }
        q->cierraCursor();
        if (coincide || transaccion < 0)
            break;
        conexion.deshace();
        QThread::msleep(20);
    }
    // Reached with no name when the reading failed, the row was empty or the number did not turn
    // up in time.
    if (operacion.isEmpty())
        return QCoreApplication::translate(
            "BloqueoEscritura", "Se está realizando otra operación que modifica los datos en "
                                "otro puesto.\rNo se ha cambiado nada: espere a que termine y "
                                "vuelva a intentarlo.");
    return mensajeOcupado(operacion, equipo);
}

bool esConflicto(const QString& errorMotor)
{
    // The engine's refusal is recognised by its English wording; another error, such as a lost
    // connection, must not be told to the clerk as a busy lock.
    return errorMotor.contains(QStringLiteral("lock conflict"), Qt::CaseInsensitive) ||
           errorMotor.contains(QStringLiteral("deadlock"), Qt::CaseInsensitive) ||
           errorMotor.contains(QStringLiteral("concurrent"), Qt::CaseInsensitive);
}

// Who holds it, committed at once on an attachment of its own so that others can read it.
bool publica(OperacionEscritura operacion, qint64 transaccion, QString* errorSalida)
{
    const ConfigConexion& config = configActual();
    QString error;
    CargaMasiva aviso;
    bool ok = aviso.abre(config, &error);
    CargaMasiva::Sentencia* u =
        ok ? aviso.prepara("UPDATE BLOQUEO SET TRANSACCION = ?, OPERACION = ?, EQUIPO = ?, "
                           "MOMENTO = ? WHERE ID = 2",
                           &error)
           : nullptr;
    if (u) {
        // Latin-1 here pairs with fromLatin1 in quienLoTiene, so the accents in names such as "una
        // sustitución" come back unchanged.
        const QByteArray nombre = nombreOperacion(operacion).toLatin1();
        const QByteArray equipo = QSysInfo::machineHostName().toLatin1();
        // This format gives exactly 19 characters, the width of MOMENTO.
        const QByteArray momento =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1();
        u->ponEntero(0, transaccion);
        u->ponTexto(1, nombre.constData(), int(nombre.size()));
        u->ponTexto(2, equipo.constData(), int(equipo.size()));
        u->ponTexto(3, momento.constData(), int(momento.size()));
        // Closing counts as part of the result: the row is of use to others once it is committed.
        ok = u->ejecuta(&error) && aviso.cierra(&error);
    } else {
        ok = false;
    }
    if (!ok && errorSalida)
        *errorSalida = error;
    return ok;
}

// One statement both locks the row and returns the number of the transaction that locked it, which
// is the number the engine quotes to whoever is refused.
const char* const kSentenciaBloqueo = "SELECT CURRENT_TRANSACTION FROM BLOQUEO WHERE ID = 1 WITH LOCK";

} // namespace

// Each name carries its article because mensajeOcupado puts it straight after "Se está
// realizando". It must also fit the 60 characters of OPERACION; the longest, for CargaListas, has
// 35.
QString nombreOperacion(OperacionEscritura operacion)
{
    switch (operacion) {
    case OperacionEscritura::Sorteo:
        return QStringLiteral("el sorteo");
    case OperacionEscritura::BorradoSorteos:
        return QStringLiteral("el borrado de los sorteos");
    case OperacionEscritura::CargaCenso:
        return QStringLiteral("la carga del censo");
    case OperacionEscritura::CargaListas:
        return QStringLiteral("la carga de la exposición de listas");
    case OperacionEscritura::Sustitucion:
        return QStringLiteral("una sustitución");
    case OperacionEscritura::Recuperacion:
        return QStringLiteral("una recuperación");
    case OperacionEscritura::ReparacionIndices:
        return QStringLiteral("la reparación de los índices");
    case OperacionEscritura::Seguimiento:
        return QStringLiteral("la anotación de notificaciones");
    }
    return QString();
}

QString mensajeOcupado(const QString& operacion, const QString& equipo)
{
    // Both texts go in through a single arg call, so a percent sign with a digit inside a
    // computer's name is not taken for a placeholder.
    return QCoreApplication::translate(
               "BloqueoEscritura",
               "Se está realizando %1 en %2.\rNo se ha cambiado nada: espere a que "
               "termine y vuelva a intentarlo.")
        .arg(operacion, equipo.isEmpty()
                            ? QCoreApplication::translate("BloqueoEscritura", "otro puesto")
                            : equipo);
}

bool aseguraTablaBloqueo(QSqlDatabase& db, QString* error)
{
    bool hay = false;
    if (!existeTabla(db, &hay, error))
        return false;
    if (!hay) {
        QString fallo;
        // Another program opening the same new database may create it first.
        if (!Escribe(QString::fromLatin1(kCreaTabla), &fallo, db) &&
            (!existeTabla(db, &hay, error) || !hay)) {
            if (error)
                *error = QCoreApplication::translate("BloqueoEscritura",
                                                     "No se puede crear la tabla de bloqueo: %1")
                             .arg(fallo);
            return false;
        }
    }
    // The rows are only read and inserted here, never updated: a row locked by a running
    // operation must not hold up the opening of the database.
    const auto hayFila = [&db](int id) {
        // A failed count also reads as "no row". The insert is then tried, and if that fails too
        // the second call decides whether to report an error.
        QSqlQuery cuenta(db);
        cuenta.prepare(QStringLiteral("SELECT COUNT(*) FROM BLOQUEO WHERE ID = :id"));
        cuenta.bindValue(QStringLiteral(":id"), id);
        return cuenta.exec() && cuenta.next() && cuenta.value(0).toInt() > 0;
    };
    for (int id : {1, 2}) {
        if (hayFila(id))
            continue;
        QString fallo;
        const bool insertada = Escribe(
            [id](Transaccion& t, QString* e) {
                QSqlQuery q = t.consulta();
                q.prepare(QStringLiteral("INSERT INTO BLOQUEO (ID) VALUES (:id)"));
                q.bindValue(QStringLiteral(":id"), id);
                return t.ejecuta(q, e);
            },
            &fallo, db);
        // A row inserted meanwhile by another program is as good as ours.
        if (!insertada && !hayFila(id)) {
            if (error)
                *error = QCoreApplication::translate("BloqueoEscritura",
                                                     "No se puede preparar la tabla de bloqueo: %1")
                             .arg(fallo);
            return false;
        }
    }
    return true;
}

BloqueoEscritura::BloqueoEscritura() = default;

BloqueoEscritura::~BloqueoEscritura() { libera(); }

bool BloqueoEscritura::tomado() const { return m_conexion != nullptr; }

void BloqueoEscritura::libera()
{
    // Makes a second call harmless: toma, renueva and the destructor call this without knowing
    // whether the lock is held.
    if (!m_conexion)
        return;
    // The lock row was only locked, never changed: rolling back lets it go.
    m_conexion->deshace();
    QString error;
    m_conexion->cierra(&error);
    m_conexion.reset();
}

BloqueoEscritura::Resultado BloqueoEscritura::toma(OperacionEscritura operacion, QString* mensaje)
{
    // A lock still held by this same object would refuse the new attempt, since that comes from
    // another attachment.
    libera();
    const ConfigConexion& config = configActual();
    auto conexion = std::make_unique<CargaMasiva>();
    QString error;
    // The attachment's transaction is read committed and never waits: a lock held by another
    // transaction is refused at once.
    if (!conexion->abre(config, &error)) {
        if (mensaje)
            *mensaje = error;
        return Resultado::Error;
    }
    CargaMasiva::Sentencia* q =
        conexion->prepara(kSentenciaBloqueo, &error);
    qint64 transaccion = -1;
    if (q && q->abreCursor(&error) && q->siguiente(&error))
        transaccion = q->entero(0);
    // Closing the cursor does not release the row: the lock lasts until the transaction ends.
    if (q)
        q->cierraCursor();
    // No number means no lock. A conflict text gives Ocupado, another error gives Error, and an
    // empty error means that the select ran but found no row 1.
    if (transaccion < 0) {
        if (!error.isEmpty() && esConflicto(error)) {
            if (mensaje)
                *mensaje = quienLoTiene(*conexion, error);
            return Resultado::Ocupado;
        }
        if (mensaje)
            *mensaje = error.isEmpty()
                           ? QCoreApplication::translate("BloqueoEscritura",
                                                         "La tabla de bloqueo no tiene su fila.")
                           : error;
        return Resultado::Error;
    }

    // A lock whose holder cannot be published is not kept: the attachment stays in the local
    // pointer and tomado() remains false.
    if (!publica(operacion, transaccion, &error)) {
        if (mensaje)
            *mensaje = error;
        return Resultado::Error;
    }
    m_conexion = std::move(conexion);
    m_operacion = operacion;
    return Resultado::Tomado;
}

bool BloqueoEscritura::renueva(QString* mensaje)
{
    if (!m_conexion) {
        if (mensaje)
            *mensaje = QCoreApplication::translate("BloqueoEscritura",
                                                   "No se tiene el bloqueo de escritura.");
        return false;
    }
    // The same attachment ends its transaction and locks the row again in the next one, with
    // nothing in between but the engine's own calls.
    m_conexion->deshace();
    QString error;
    CargaMasiva::Sentencia* q = m_conexion->prepara(kSentenciaBloqueo, &error);
    qint64 transaccion = -1;
    if (q && q->abreCursor(&error) && q->siguiente(&error))
        transaccion = q->entero(0);
    if (q)
        q->cierraCursor();
    if (transaccion < 0) {
        // The message is built before libera because quienLoTiene reads row 2 through m_conexion.
        if (mensaje)
            *mensaje = !error.isEmpty() && esConflicto(error) ? quienLoTiene(*m_conexion, error)
                                                              : error;
        libera();
        return false;
    }
    // The new transaction has a new number. With the old one left in row 2, quienLoTiene would
    // find no match and could not name this operation.
    if (!publica(m_operacion, transaccion, &error)) {
        if (mensaje)
            *mensaje = error;
        return false;
    }
    return true;
}

} // namespace store
