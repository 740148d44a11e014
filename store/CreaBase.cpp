#include "store/CreaBase.h"

#include "store/Clave.h"
#include "store/Esquema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <ibase.h>

// The reference data is compiled into the core library, which is static: its resources must be
// registered by hand.
static void registraRecursos() { Q_INIT_RESOURCE(data); }

namespace store {

namespace {

QString citaSql(const QString& texto)
{
    QString t = texto;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString mensajeEstado(const ISC_STATUS* estado)
{
    QString texto;
    char buffer[1024];
    const ISC_STATUS* p = estado;
    while (fb_interpret(buffer, sizeof buffer, &p) > 0) {
        if (!texto.isEmpty())
            texto += QLatin1Char(' ');
        texto += QString::fromLocal8Bit(buffer);
    }
    return texto;
}

// Firebird has no SQL to create a database through an attachment, so the file itself is made
// with the client library; the tables are then created through the ordinary connection.
bool creaFichero(const ConfigConexion& config, QString* error)
{
    ISC_STATUS_ARRAY estado = {};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    QString sql = QStringLiteral("CREATE DATABASE %1 USER %2")
                      .arg(citaSql(config.baseDatos), citaSql(config.usuario));
    if (!config.clave.isEmpty())
        sql += QStringLiteral(" PASSWORD %1").arg(citaSql(config.clave));
    sql += QStringLiteral(" PAGE_SIZE 16384 DEFAULT CHARACTER SET ISO8859_1");
    const QByteArray texto = sql.toUtf8();
    if (isc_dsql_execute_immediate(estado, &db, &tr, 0, texto.constData(), 3, nullptr)) {
        if (error)
            *error = QStringLiteral("No se puede crear la base de datos %1: %2")
                         .arg(config.baseDatos, mensajeEstado(estado));
        return false;
    }
    isc_detach_database(estado, &db);
    return true;
}

bool ejecuta(QSqlDatabase& db, const QString& sql, QString* error)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        if (error)
            *error = QStringLiteral("Error al crear la base de datos: %1\r%2")
                         .arg(q.lastError().text(), sql.left(200));
        return false;
    }
    return true;
}

} // namespace

int cargaMunicipios(QSqlDatabase& db, QString* error)
{
    registraRecursos();
    QFile f(QStringLiteral(":/data/municipi.csv"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error)
            *error = QStringLiteral("Falta la lista de municipios del programa.");
        return -1;
    }
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO MUNICIPI (CODNUM, MNOMBRE, MPROVINCIA) "
                             "VALUES (:codnum, :nombre, :provincia)"));
    int n = 0;
    while (!in.atEnd()) {
        const QStringList c = in.readLine().split(QLatin1Char(';'));
        if (c.size() != 3)
            continue;
        q.bindValue(QStringLiteral(":codnum"), c.at(0));
        q.bindValue(QStringLiteral(":nombre"), c.at(1));
        q.bindValue(QStringLiteral(":provincia"), c.at(2));
        if (!q.exec()) {
            if (error)
                *error = q.lastError().text();
            db.rollback();
            return -1;
        }
        ++n;
    }
    q.finish();
    db.commit();
    return n;
}

bool creaBaseDatos(const ConfigConexion& config, const QString& claveInicial, QString* error)
{
    if (!config.servidor) {
        if (QFileInfo::exists(config.baseDatos)) {
            if (error)
                *error = QStringLiteral("La base de datos %1 ya existe; no se ha modificado.")
                             .arg(config.baseDatos);
            return false;
        }
        if (!QDir().mkpath(config.carpeta)) {
            if (error)
                *error = QStringLiteral("No se puede crear la carpeta %1.").arg(config.carpeta);
            return false;
        }
        preparaMotorEmbebido();
    }
    if (!creaFichero(config, error))
        return false;

    bool ok = ConectaDBMESAS(config, error);
    if (ok) {
        QSqlDatabase db = DBMESAS();
        for (const QString& s : sentenciasEsquema())
            if (!(ok = ejecuta(db, s, error)))
                break;
        if (ok)
            ok = cargaMunicipios(db, error) > 0;
        if (ok) {
            // Education ranges start at 0: the program writes its defaults at its first start.
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral(
                "INSERT INTO MIEMBROS (P_TITULO_1, P_TITULO_2, V_TITULO_1, V_TITULO_2, EDAD1, "
                "EDAD2, NUMSORTEOSRESERVA, SORTEARCERE, HORASORTEO) "
                "VALUES (0, 0, 0, 0, 18, 70, 2, 'N', '00:00')"));
            if (ok) {
                q.prepare(QStringLiteral("INSERT INTO USUARIO (CLAVE, NOMBRE) VALUES (:clave, :nombre)"));
                q.bindValue(QStringLiteral(":clave"), hashClave(claveInicial));
                q.bindValue(QStringLiteral(":nombre"), QStringLiteral("USUARIO"));
                ok = q.exec();
            }
            if (!ok && error)
                *error = q.lastError().text();
        }
    }
    CierraDBMESAS();
    if (!ok && !config.servidor)
        QFile::remove(config.baseDatos);
    if (ok && !config.servidor)
        QDir(config.carpeta).mkpath(QStringLiteral("WTextos"));
    return ok;
}

} // namespace store
