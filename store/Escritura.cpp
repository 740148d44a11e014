#include "store/Escritura.h"

#include <QHash>
#include <QSqlDriver>

#include <ibase.h>

#include <atomic>
#include <QCoreApplication>

namespace store {

namespace {

// The Transaccion open on each connection of this thread (Qt connections belong to one thread).
QHash<QString, Transaccion*>& abiertas()
{
    thread_local QHash<QString, Transaccion*> t;
    return t;
}

// Code that calls db.transaction() itself leaves the driver with a transaction that no
// Transaccion knows about; the driver then refuses a second one without saying why. Two queries
// run apart each get a transaction of their own, unless the driver has one open, which both
// then share.
bool hayTransaccionDelDriver(QSqlDatabase& db)
{
    const QString sql = QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE");
    QSqlQuery a(db), b(db);
    a.setForwardOnly(true);
    b.setForwardOnly(true);
    if (!a.exec(sql) || !a.next() || !b.exec(sql) || !b.next())
        return false;
    return a.value(0) == b.value(0);
}

void pon(QString* destino, const QString& texto)
{
    if (destino)
        *destino = texto;
}

std::atomic<int> g_esperaMaxima{kEsperaMaximaBloqueo};

QString textoEstado(const ISC_STATUS* estado)
{
    QString texto;
    char buffer[1024];
    const ISC_STATUS* p = estado;
    while (fb_interpret(buffer, sizeof buffer, &p) > 0) {
        if (!texto.isEmpty())
            texto += QLatin1String(" - ");
        texto += QString::fromUtf8(buffer);
    }
    return texto.isEmpty()
               ? QCoreApplication::translate("Escritura",
                                             "La base de datos ha rechazado la operación sin dar "
                                             "el motivo.")
               : texto;
}

// The attachment under Qt's connection (0 when it is not a Firebird one or is closed).
isc_db_handle conexionDelMotor(QSqlDatabase& db)
{
    if (!db.isOpen() || !db.driver())
        return 0;
    // Qt 6 gives it as the handle's own type (an unsigned int), Qt 5 under the name
    // "isc_db_handle".
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || (v.metaType() != QMetaType::fromType<isc_db_handle>() &&
                         qstrcmp(v.typeName(), "isc_db_handle") != 0))
        return 0;
    return *static_cast<const isc_db_handle*>(v.constData());
}

// Statements without parameters (the schema's, and the few fixed ones) run in a transaction of
// the engine's own on the same attachment, so that its manner can be chosen: Qt's driver starts
// its transactions to wait for a lock for ever, and a DROP TABLE of a table another attachment
// still reads, or an index switched while another clerk reads its table, would then hang the
// program. Here a lock is waited for at most EsperaMaximaBloqueo() seconds; then the engine
// refuses with its "lock time-out" and the statement's object. A failed commit is rolled back.
bool ejecutaEnTransaccionDelMotor(isc_db_handle conexion, const QStringList& sentencias,
                                  QString* error)
{
    const quint32 espera = quint32(qMax(1, g_esperaMaxima.load()));
    const char tpb[] = {isc_tpb_version3,
                        isc_tpb_write,
                        isc_tpb_read_committed,
                        isc_tpb_rec_version,
                        isc_tpb_wait,
                        isc_tpb_lock_timeout,
                        4,
                        char(espera & 0xff),
                        char((espera >> 8) & 0xff),
                        char((espera >> 16) & 0xff),
                        char((espera >> 24) & 0xff)};
    ISC_STATUS_ARRAY estado = {};
    isc_tr_handle tr = 0;
    if (isc_start_transaction(estado, &tr, 1, &conexion, short(sizeof tpb), tpb)) {
        pon(error, textoEstado(estado));
        return false;
    }
    for (const QString& s : sentencias) {
        const QByteArray texto = s.toUtf8();
        if (isc_dsql_execute_immediate(estado, &conexion, &tr, 0, texto.constData(),
                                       SQL_DIALECT_V6, nullptr)) {
            pon(error, textoEstado(estado));
            ISC_STATUS_ARRAY otro = {};
            isc_rollback_transaction(otro, &tr);
            return false;
        }
    }
    if (isc_commit_transaction(estado, &tr)) {
        QString motivo = textoEstado(estado);
        // A failed commit leaves the transaction alive: undone here, it keeps nothing and
        // frees what it locked.
        ISC_STATUS_ARRAY otro = {};
        if (isc_rollback_transaction(otro, &tr))
            motivo += QCoreApplication::translate("Escritura", "\r(Tampoco se pudo deshacer: %1)")
                          .arg(textoEstado(otro));
        pon(error, motivo);
        return false;
    }
    return true;
}

} // namespace

int EsperaMaximaBloqueo()
{
    return g_esperaMaxima.load();
}

void PonEsperaMaximaBloqueo(int segundos)
{
    g_esperaMaxima = segundos;
}

QString TextoError(const QSqlError& e, const QString& queFallo)
{
    const QString t = e.text().trimmed();
    if (!t.isEmpty())
        return t;
    return queFallo.isEmpty()
               ? QCoreApplication::translate(
                     "Escritura", "La base de datos ha rechazado la operación sin dar el motivo.")
               : QCoreApplication::translate("Escritura",
                                             "%1: la base de datos no ha dado el motivo.")
                     .arg(queFallo);
}

Transaccion::Transaccion(QSqlDatabase db) : m_db(db), m_nombre(db.connectionName()) {}

Transaccion::~Transaccion()
{
    if (m_estado != Estado::Cerrada)
        deshace();
}

bool Transaccion::abre(QString* error)
{
    if (m_estado != Estado::Cerrada) {
        pon(error, QCoreApplication::translate("Escritura", "La transacción ya está abierta."));
        return false;
    }
    if (!m_db.isValid() || !m_db.isOpen()) {
        pon(error, QCoreApplication::translate(
                       "Escritura", "La conexión con la base de datos no está abierta."));
        return false;
    }
    if (Transaccion* externa = abiertas().value(m_nombre)) {
        if (externa->m_estado != Estado::Abierta) {
            pon(error, QCoreApplication::translate(
                           "Escritura", "La operación en curso ya ha fallado y se va a deshacer."));
            return false;
        }
        m_externa = externa;
        m_propia = false;
        m_estado = Estado::Abierta;
        return true;
    }
    if (m_db.transaction()) {
        m_propia = true;
        m_estado = Estado::Abierta;
        abiertas().insert(m_nombre, this);
        return true;
    }
    const QSqlError fallo = m_db.lastError();
    if (hayTransaccionDelDriver(m_db)) {
        // Opened by the caller with db.transaction(): it commits it.
        m_propia = false;
        m_estado = Estado::Abierta;
        return true;
    }
    pon(error, TextoError(fallo, QCoreApplication::translate(
                                     "Escritura", "No se puede empezar la transacción")));
    return false;
}

QSqlQuery Transaccion::consulta() const
{
    return QSqlQuery(m_db);
}

bool Transaccion::ejecuta(const QString& sql, QString* error)
{
    QSqlQuery q(m_db);
    if (q.exec(sql))
        return true;
    pon(error, TextoError(q.lastError(), QCoreApplication::translate(
                                             "Escritura", "No se pudo ejecutar la sentencia")));
    return false;
}

bool Transaccion::ejecuta(QSqlQuery& q, QString* error)
{
    if (m_estado != Estado::Abierta) {
        pon(error, QCoreApplication::translate(
                       "Escritura", "La operación se ha intentado fuera de su transacción."));
        return false;
    }
    if (q.exec())
        return true;
    pon(error, TextoError(q.lastError(), QCoreApplication::translate(
                                             "Escritura", "No se pudo ejecutar la sentencia")));
    return false;
}

bool Transaccion::confirma(QString* error)
{
    if (m_estado != Estado::Abierta) {
        const bool fallida = m_estado == Estado::Fallida;
        if (fallida)
            deshace();
        pon(error,
            fallida
                ? QCoreApplication::translate(
                      "Escritura", "Una parte de la operación ha fallado: no se ha guardado "
                                   "nada.")
                : QCoreApplication::translate("Escritura", "No hay transacción que confirmar."));
        return false;
    }
    if (!m_propia) {
        if (m_externa && m_externa->m_estado != Estado::Abierta) {
            m_estado = Estado::Fallida;
            pon(error, QCoreApplication::translate(
                           "Escritura", "Una parte de la operación ha fallado: no se ha guardado "
                                        "nada."));
            return false;
        }
        m_estado = Estado::Cerrada;
        m_externa = nullptr;
        return true;
    }
    abiertas().remove(m_nombre);
    m_estado = Estado::Cerrada;
    QString motivo;
    bool ok = false;
    {
        QSqlQuery commit(m_db);
        ok = commit.exec(QStringLiteral("COMMIT"));
        if (!ok)
            motivo = TextoError(
                commit.lastError(),
                QCoreApplication::translate("Escritura", "No se pudo confirmar la transacción"));
    }
    // The driver still holds the transaction's handle. After the commit the handle names
    // nothing and rollback() only lets go of it; after a failed commit the transaction is still
    // alive, and rollback() undoes it and frees what it locked.
    const bool deshecha = m_db.rollback();
    if (ok)
        return true;
    if (!deshecha)
        motivo += QCoreApplication::translate("Escritura", "\r(Tampoco se pudo deshacer: %1)")
                      .arg(TextoError(m_db.lastError()));
    pon(error, motivo);
    return false;
}

void Transaccion::deshace()
{
    if (m_estado == Estado::Cerrada)
        return;
    if (m_propia) {
        abiertas().remove(m_nombre);
        m_db.rollback();
        m_estado = Estado::Cerrada;
        return;
    }
    // The opener rolls back: its commit is refused from now on.
    if (m_externa)
        m_externa->m_estado = Estado::Fallida;
    m_externa = nullptr;
    m_estado = Estado::Cerrada;
}

bool Escribe(const std::function<bool(Transaccion&, QString*)>& trabajo, QString* error,
             QSqlDatabase db)
{
    Transaccion t(db);
    if (!t.abre(error))
        return false;
    QString motivo;
    if (!trabajo(t, &motivo)) {
        t.deshace();
        pon(error, motivo.isEmpty() ? QCoreApplication::translate(
                                          "Escritura", "La operación no se ha podido completar; "
                                                       "no se ha guardado nada.")
                                    : motivo);
        return false;
    }
    return t.confirma(error);
}

bool Escribe(const QStringList& sentencias, QString* error, QSqlDatabase db)
{
    // Inside a transaction already open (a Transaccion's, or one that code opened with
    // db.transaction(), which the driver then refuses to open again), the statements join it
    // through Qt's driver.
    if (!abiertas().contains(db.connectionName()))
        if (const isc_db_handle conexion = conexionDelMotor(db); conexion && db.transaction()) {
            db.rollback();
            return ejecutaEnTransaccionDelMotor(conexion, sentencias, error);
        }
    return Escribe(
        [&sentencias](Transaccion& t, QString* e) {
            for (const QString& s : sentencias)
                if (!t.ejecuta(s, e))
                    return false;
            return true;
        },
        error, db);
}

bool Escribe(const QString& sql, QString* error, QSqlDatabase db)
{
    return Escribe(QStringList{sql}, error, db);
}

} // namespace store
