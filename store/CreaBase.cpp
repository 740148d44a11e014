#include "store/CreaBase.h"

#include "store/Clave.h"
#include "store/Escritura.h"
#include "store/Esquema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QStorageInfo>
#include <QUuid>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTextStream>

#include <ibase.h>

#include <cerrno>
#include <cstring>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

// The reference data is compiled into the core library, which is static: its resources must be
// registered by hand.
static void registraRecursos() { Q_INIT_RESOURCE(data); }

namespace store {

namespace {

// A new database takes about 10 MB; below this much free space a failed creation is put down to
// the disk.
constexpr qint64 kEspacioMinimo = 32 << 20;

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
    sql += QStringLiteral(" PAGE_SIZE 16384 DEFAULT CHARACTER SET WIN1252");
    const QByteArray texto = sql.toUtf8();
    if (isc_dsql_execute_immediate(estado, &db, &tr, 0, texto.constData(), 3, nullptr)) {
        if (error)
            *error =
                QCoreApplication::translate("CreaBase", "No se puede crear la base de datos %1: %2")
                    .arg(config.baseDatos, mensajeEstado(estado));
        return false;
    }
    isc_detach_database(estado, &db);
    return true;
}

// The whole schema in one transaction: on a server, where the database is not built under a
// name of its own, a failure leaves no table without the others.
bool creaEsquema(QSqlDatabase& db, QString* error)
{
    return Escribe(
        [](Transaccion& t, QString* e) {
            for (const QString& s : sentenciasEsquema()) {
                if (!t.ejecuta(s, e)) {
                    *e = QCoreApplication::translate("CreaBase",
                                                     "Error al crear la base de datos: %1\r%2")
                             .arg(*e, s.left(200));
                    return false;
                }
            }
            return true;
        },
        error, db);
}

// A creation that failed on a full disk says so first: the engine's own message then is often
// about something else ("Unknown columns in index").
bool explicaFalta(const ConfigConexion& config, QString* error)
{
    if (config.servidor || !error)
        return false;
    const QStorageInfo disco(config.carpeta);
    if (disco.isValid() && disco.bytesAvailable() < kEspacioMinimo)
        *error =
            QCoreApplication::translate(
                "CreaBase", "No hay espacio suficiente en el disco para crear la base de datos "
                            "en %1 (quedan %2 KB libres). Libere espacio y vuelva a "
                            "intentarlo.\r\r")
                .arg(QDir::toNativeSeparators(config.carpeta))
                .arg(disco.bytesAvailable() / 1024) +
            *error;
    return false;
}

} // namespace

int cargaMunicipios(QSqlDatabase& db, QString* error)
{
    registraRecursos();
    QFile f(QStringLiteral(":/data/municipi.csv"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error)
            *error = QCoreApplication::translate("CreaBase",
                                                 "Falta la lista de municipios del programa.");
        return -1;
    }
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    int n = 0;
    const bool ok = Escribe(
        [&](Transaccion& t, QString* e) {
            QSqlQuery q = t.consulta();
            if (!q.prepare(QStringLiteral("INSERT INTO MUNICIPI (CODNUM, MNOMBRE, MPROVINCIA) "
                                          "VALUES (:codnum, :nombre, :provincia)"))) {
                *e = TextoError(q.lastError());
                return false;
            }
            while (!in.atEnd()) {
                const QStringList c = in.readLine().split(QLatin1Char(';'));
                if (c.size() != 3)
                    continue;
                q.bindValue(QStringLiteral(":codnum"), c.at(0));
                q.bindValue(QStringLiteral(":nombre"), c.at(1));
                q.bindValue(QStringLiteral(":provincia"), c.at(2));
                if (!t.ejecuta(q, e))
                    return false;
                ++n;
            }
            return true;
        },
        error, db);
    return ok ? n : -1;
}

int QuitaRestosCreacion(const ConfigConexion& config)
{
    if (config.servidor)
        return 0;
    // ".<name>.<pid>.<id>.creando": the file of a creation under way, or of one that was killed
    // (a kill gives no chance to remove it). Only the second kind is removed: a creation whose
    // process still runs, in another program or command, keeps its file. The backup copy of a
    // draw is made under ".<name>.<pid>.<id>.copia" beside the database, and goes the same way.
    // The backup copies every file of the database's name (MESAS.FDB and its companions), each
    // under such a name.
    const QFileInfo destino(config.baseDatos);
    QDir carpeta = destino.absoluteDir();
    const QString prefijo = QLatin1Char('.') + destino.fileName() + QLatin1Char('.');
    const QString prefijoCopias = QLatin1Char('.') + destino.completeBaseName() + QLatin1Char('.');
    int quitados = 0;
    const QStringList restos = carpeta.entryList(
        {prefijo + QStringLiteral("*.creando"), prefijoCopias + QStringLiteral("*.copia")},
        QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nombre : restos) {
        // Read from the end: the name itself may hold dots.
        const QStringList partes = nombre.split(QLatin1Char('.'));
        bool esPid = false;
        const qint64 pid = partes.size() >= 5 ? partes.at(partes.size() - 3).toLongLong(&esPid) : 0;
        if (esPid && pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM))
            continue;
        if (carpeta.remove(nombre))
            ++quitados;
    }
    // A draw's backup is gathered in a hidden folder ".<backup name>.<pid>.<id>.copia" that
    // takes its name when complete: a killed copy leaves that folder, with copies of the
    // database in it.
    const QStringList carpetas = carpeta.entryList({QStringLiteral(".COPIA_*.copia")},
                                                   QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& nombre : carpetas) {
        const QStringList partes = nombre.split(QLatin1Char('.'));
        bool esPid = false;
        const qint64 pid = partes.size() >= 5 ? partes.at(partes.size() - 3).toLongLong(&esPid) : 0;
        if (!esPid || pid <= 0 || ::kill(pid_t(pid), 0) == 0 || errno == EPERM)
            continue;
        if (QDir(carpeta.filePath(nombre)).removeRecursively())
            ++quitados;
    }
    QuitaReservaAbandonada(config);
    return quitados;
}

bool creaBaseDatos(const ConfigConexion& config, const QString& claveInicial, QString* error)
{
    // A local database is built under a temporary name in its own folder and takes its name
    // only when complete: a creation killed or failing halfway never leaves a MESAS.FDB without
    // its access code or its municipalities.
    ConfigConexion enObra = config;
    // A folder made for a creation that then fails goes with it (if nothing else is in it): an
    // empty folder would be refused by every later command.
    bool carpetaNueva = false;
    const auto sinCarpetaVacia = qScopeGuard([&] {
        if (carpetaNueva && !QFileInfo::exists(config.baseDatos))
            QDir().rmdir(config.carpeta);
    });
    if (!config.servidor) {
        if (QFileInfo::exists(config.baseDatos)) {
            if (error)
                *error = QCoreApplication::translate(
                             "CreaBase", "La base de datos %1 ya existe; no se ha modificado.")
                             .arg(config.baseDatos);
            return false;
        }
        carpetaNueva = !QFileInfo::exists(config.carpeta);
        if (!QDir().mkpath(config.carpeta)) {
            if (error)
                *error = QCoreApplication::translate("CreaBase", "No se puede crear la carpeta %1.")
                             .arg(config.carpeta);
            return false;
        }
        preparaMotorEmbebido();
        const QFileInfo destino(config.baseDatos);
        QuitaRestosCreacion(config);
        enObra.baseDatos = destino.absoluteDir().filePath(
            QStringLiteral(".%1.%2.%3.creando")
                .arg(destino.fileName())
                .arg(QCoreApplication::applicationPid())
                .arg(QUuid::createUuid().toString(QUuid::Id128)));
    }
    if (!creaFichero(enObra, error)) {
        if (!config.servidor)
            QFile::remove(enObra.baseDatos);
        return explicaFalta(config, error);
    }

    bool ok = ConectaDBMESAS(enObra, error);
    if (ok) {
        QSqlDatabase db = DBMESAS();
        ok = creaEsquema(db, error);
        const QString hash = ok ? hashClave(claveInicial) : QString();
        if (ok && hash.isEmpty()) {
            ok = false;
            if (error)
                *error = QCoreApplication::translate("CreaBase",
                                                     "No se puede calcular la clave de acceso.");
        }
        // The reference data, the general data and the access code: together or not at all.
        if (ok)
            ok = Escribe(
                [&](Transaccion& t, QString* e) {
                    if (cargaMunicipios(db, e) <= 0)
                        return false;
                    // Education ranges start at 0: the program writes its defaults at its
                    // first start.
                    if (!t.ejecuta(QStringLiteral(
                                       "INSERT INTO MIEMBROS (P_TITULO_1, P_TITULO_2, V_TITULO_1, "
                                       "V_TITULO_2, EDAD1, EDAD2, NUMSORTEOSRESERVA, SORTEARCERE, "
                                       "HORASORTEO) VALUES (0, 0, 0, 0, 18, 70, 2, 'N', '00:00')"),
                                   e))
                        return false;
                    QSqlQuery q = t.consulta();
                    q.prepare(QStringLiteral(
                        "INSERT INTO USUARIO (CLAVE, NOMBRE) VALUES (:clave, :nombre)"));
                    q.bindValue(QStringLiteral(":clave"), hash);
                    q.bindValue(QStringLiteral(":nombre"), QStringLiteral("USUARIO"));
                    return t.ejecuta(q, e);
                },
                error, db);
    }
    CierraDBMESAS();
    if (config.servidor)
        return ok;
    if (ok) {
        // link() refuses to replace an existing file: a database that appeared meanwhile under
        // the final name is never overwritten.
        const QByteArray desde = QFile::encodeName(enObra.baseDatos);
        const QByteArray hasta = QFile::encodeName(config.baseDatos);
        if (::link(desde.constData(), hasta.constData()) != 0) {
            ok = false;
            if (error)
                *error =
                    errno == EEXIST
                        ? QCoreApplication::translate(
                              "CreaBase", "La base de datos %1 ya existe; no se ha modificado.")
                              .arg(config.baseDatos)
                        : QCoreApplication::translate(
                              "CreaBase", "No se puede dar nombre a la base de datos %1: %2")
                              .arg(config.baseDatos, QString::fromLocal8Bit(strerror(errno)));
        }
    }
    QFile::remove(enObra.baseDatos);
    if (!ok)
        return explicaFalta(config, error);
    QDir(config.carpeta).mkpath(QStringLiteral("WTextos"));
    return true;
}

} // namespace store
