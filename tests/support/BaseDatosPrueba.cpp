/*
 * Gives each test object a database of its own by copying a template made once per process, and
 * opens the global connection on the copy. The SQL helpers go through that same connection, which
 * both the constructor and the destructor close, so two of these objects must not be in use at the
 * same time.
 */
#include "BaseDatosPrueba.h"

#include "store/CreaBase.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {
// The template database of this test program, created once.
QString plantilla(QString* error)
{
    // Static, so the folder lasts until the program ends and the template is there for every later
    // copy.
    static QTemporaryDir dir;
    static bool creada = false;
    static QString fallo;
    if (!creada) {
        // Set before the attempt, so a failed creation is not repeated: later calls report the
        // same stored error.
        creada = true;
        const auto config = store::ConfigConexion::desdeEntorno(dir.path());
        if (!store::creaBaseDatos(config, BaseDatosPrueba::clave(), &fallo))
            qWarning("No se pudo crear la base de datos de prueba: %s", qPrintable(fallo));
    }
    if (error)
        *error = fallo;
    return fallo.isEmpty() ? QDir(dir.path()).filePath(QStringLiteral("MESAS.FDB")) : QString();
}
} // namespace

BaseDatosPrueba::BaseDatosPrueba()
{
    store::CierraDBMESAS();
    const QString origen = plantilla(&m_error);
    // Leaves m_ok false, with m_error already filled in by plantilla.
    if (origen.isEmpty())
        return;
    const auto cfg = config();
    if (!QFile::copy(origen, cfg.baseDatos)) {
        m_error = QStringLiteral("no se pudo copiar la base de datos de prueba");
        return;
    }
    // QFile::copy carries over the permissions of its source; the owner must be able to write to
    // the copy.
    QFile::setPermissions(cfg.baseDatos, QFile::ReadOwner | QFile::WriteOwner);
    QDir(carpeta()).mkpath(QStringLiteral("WTextos"));
    m_ok = store::ConectaDBMESAS(cfg, &m_error);
}

// The body runs before m_dir is destroyed, so the connection is closed before the folder is
// removed.
BaseDatosPrueba::~BaseDatosPrueba() { store::CierraDBMESAS(); }

store::ConfigConexion BaseDatosPrueba::config() const
{
    return store::ConfigConexion::desdeEntorno(carpeta());
}

bool BaseDatosPrueba::ejecuta(const QString& sql)
{
    QSqlQuery q(store::DBMESAS());
    if (!q.exec(sql)) {
        qWarning("SQL fallido: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

// A query that succeeds without rows ends like a failed one: a warning, with no driver text, and
// an invalid QVariant.
QVariant BaseDatosPrueba::valor(const QString& sql)
{
    QSqlQuery q(store::DBMESAS());
    if (!q.exec(sql) || !q.next()) {
        qWarning("SQL sin valor: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return {};
    }
    return q.value(0);
}

// Names are pasted into the text and values are bound by position, so both loops must keep the
// same order. The columns ID and TIPO give "(ID,TIPO) VALUES (?,?)".
bool insertaFila(const QString& tabla, const QList<QPair<QString, QVariant>>& valores)
{
    QStringList columnas, marcas;
    for (const auto& v : valores) {
        columnas << v.first;
        marcas << QStringLiteral("?");
    }
    QSqlQuery q(store::DBMESAS());
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(tabla, columnas.join(u','), marcas.join(u',')));
    for (const auto& v : valores)
        q.addBindValue(v.second);
    if (!q.exec()) {
        qWarning("%s: %s", qPrintable(tabla), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}
