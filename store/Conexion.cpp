#include "store/Conexion.h"
#include "store/JuegoCaracteres.h"

#include "store/CargaMasiva.h"
#include "store/TablasTemporales.h"

#include "store/BloqueoEscritura.h"
#include "store/IndicesApagados.h"
#include "store/TablasActa.h"
#include "store/TablasSeguimiento.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QStandardPaths>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace store {

namespace {
ConfigConexion& ultimaConfig()
{
    static ConfigConexion c;
    return c;
}
} // namespace

ConfigConexion ConfigConexion::desdeEntorno(const QString& carpeta)
{
    ConfigConexion c;
    c.carpeta = QDir::cleanPath(carpeta);
    const QString servidor = qEnvironmentVariable("QUORVEL_DB").trimmed();
    if (!servidor.isEmpty()) {
        c.servidor = true;
        c.baseDatos = servidor;
        leeCredencialesServidor(QDir(c.carpeta).filePath(QLatin1String(kFicheroServidor)),
                                &c.usuario, &c.clave, &c.errorCredenciales, &c.carpetaCopias);
    } else {
        c.baseDatos = QDir(c.carpeta).filePath(QStringLiteral("MESAS.FDB"));
        // The embedded engine checks no password; a user name is still needed for ownership.
        c.usuario = QStringLiteral("SYSDBA");
    }
    return c;
}

bool leeCredencialesServidor(const QString& ruta, QString* usuario, QString* clave,
                             QString* error, QString* carpetaCopias)
{
    const auto falla = [&](const QString& causa) {
        if (error)
            *error = QCoreApplication::translate(
                         "Conexion", "No se puede leer el usuario y la contraseña del servidor de "
                                     "base de datos en %1: %2")
                         .arg(ruta, causa);
        return false;
    };
    QFile fichero(ruta);
    if (!fichero.exists())
        return falla(QCoreApplication::translate(
            "Conexion", "el fichero no existe. Créelo con las líneas "
                        "\"usuario=...\" y \"clave=...\", legible solo por usted "
                        "(chmod 600)."));
    struct stat datos;
    const QByteArray nativa = QFile::encodeName(ruta);
    if (::stat(nativa.constData(), &datos) != 0 || !S_ISREG(datos.st_mode))
        return falla(QCoreApplication::translate("Conexion", "no es un fichero."));
    if (datos.st_uid != ::getuid())
        return falla(QCoreApplication::translate("Conexion", "el fichero no es suyo."));
    if (datos.st_mode & (S_IRWXG | S_IRWXO))
        return falla(QCoreApplication::translate(
            "Conexion", "otros usuarios pueden leerlo o cambiarlo; quíteles el "
                        "permiso (chmod 600)."));
    if (!fichero.open(QIODevice::ReadOnly))
        return falla(fichero.errorString());
    QString u = QStringLiteral("SYSDBA"), c;
    bool hayClave = false;
    for (const QByteArray& linea : fichero.readAll().split('\n')) {
        const QString texto = QString::fromUtf8(linea).trimmed();
        if (texto.startsWith(QStringLiteral("usuario=")))
            u = texto.mid(8).trimmed();
        else if (texto.startsWith(QStringLiteral("copias=")) && carpetaCopias)
            *carpetaCopias = texto.mid(7).trimmed();
        else if (texto.startsWith(QStringLiteral("clave="))) {
            // The password is taken as written after the sign, without the line's end.
            c = QString::fromUtf8(linea).mid(6);
            if (c.endsWith(QLatin1Char('\r')))
                c.chop(1);
            hayClave = true;
        }
    }
    if (!hayClave || u.isEmpty())
        return falla(QCoreApplication::translate(
            "Conexion", "le falta la línea \"clave=...\" o \"usuario=...\"."));
    *usuario = u;
    *clave = c;
    return true;
}

QString ConfigConexion::descripcion() const
{
    return servidor ? QStringLiteral("servidor Firebird (%1)").arg(baseDatos)
                    : QStringLiteral("Firebird embebido");
}

QString carpetaPrograma(const QStringList& argumentos)
{
    QString carpeta;
    const int i = argumentos.indexOf(QStringLiteral("--carpeta"));
    if (i >= 0 && i + 1 < argumentos.size())
        carpeta = argumentos.at(i + 1);
    else {
        for (const QString& a : argumentos)
            if (a.startsWith(QStringLiteral("--carpeta=")))
                carpeta = a.mid(10);
    }
    if (carpeta.isEmpty())
        carpeta = qEnvironmentVariable("QUORVEL_CARPETA");
    if (carpeta.isEmpty())
        carpeta = QDir(QStandardPaths::writableLocation(QStandardPaths::HomeLocation))
                      .filePath(QStringLiteral("Quorvel"));
    return QDir::cleanPath(QDir(carpeta).absolutePath());
}

namespace {

// Why the private lock folder could not be used, for the message of the failed connection.
QString& errorCarpetaBloqueos()
{
    static QString e;
    return e;
}

} // namespace

bool carpetaPrivada(const QString& ruta, QString* error)
{
    const QByteArray r = QFile::encodeName(ruta);
    if (::mkdir(r.constData(), 0700) != 0 && errno != EEXIST) {
        *error = QCoreApplication::translate("Conexion", "no se puede crear %1: %2")
                     .arg(ruta, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat st;
    if (::lstat(r.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        *error = QCoreApplication::translate("Conexion", "%1 no es una carpeta").arg(ruta);
        return false;
    }
    if (st.st_uid != ::getuid()) {
        *error =
            QCoreApplication::translate("Conexion", "la carpeta %1 es de otro usuario").arg(ruta);
        return false;
    }
    if ((st.st_mode & 07777) != 0700 && ::chmod(r.constData(), 0700) != 0) {
        *error = QCoreApplication::translate("Conexion", "no se puede proteger %1: %2")
                     .arg(ruta, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

void preparaMotorEmbebido()
{
    // The engine's default lock folder is /tmp/firebird. Every process that opens a database
    // file must use the same lock folder, or two of them could open the file at once and damage
    // it; so the default is kept whenever this user can write there, and only otherwise (the
    // folder belongs to another user) a per-user folder is used. That folder has a fixed name,
    // not one under $XDG_RUNTIME_DIR: a job started by cron has no runtime folder, or another one,
    // and would then lock apart from the window of the same user. It is private to the user.
    const QFileInfo porDefecto(QStringLiteral("/tmp/firebird"));
    const bool defectoUtil = !porDefecto.exists() || (porDefecto.isDir() && porDefecto.isWritable());
    if (defectoUtil || (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK") &&
                        !qEnvironmentVariableIsEmpty("FIREBIRD_TMP")))
        return;
    const QString base = QDir::tempPath() + QStringLiteral("/quorvel-firebird-%1").arg(getuid());
    QString error;
    if (!carpetaPrivada(base, &error) || !carpetaPrivada(base + QStringLiteral("/lock"), &error) ||
        !carpetaPrivada(base + QStringLiteral("/tmp"), &error)) {
        errorCarpetaBloqueos() = error;
        return;
    }
    errorCarpetaBloqueos().clear();
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        qputenv("FIREBIRD_LOCK", QFile::encodeName(base + QStringLiteral("/lock")));
    if (qEnvironmentVariableIsEmpty("FIREBIRD_TMP"))
        qputenv("FIREBIRD_TMP", QFile::encodeName(base + QStringLiteral("/tmp")));
}

QString explicaErrorConexion(const QString& baseDatos, const QString& mensajeDriver)
{
    QString causa;
    const QString m = mensajeDriver;
    if (m.contains(QStringLiteral("already opened"), Qt::CaseInsensitive)
        || m.contains(QStringLiteral("incompatible with current"), Qt::CaseInsensitive))
        causa = QCoreApplication::translate(
            "Conexion", "la base de datos está abierta por otro programa. Cierre el otro "
                        "programa y vuelva a intentarlo.");
    else if (m.contains(QStringLiteral("No such file"), Qt::CaseInsensitive)
             || m.contains(QStringLiteral("I/O error"), Qt::CaseInsensitive))
        causa = QCoreApplication::translate(
            "Conexion", "el fichero de la base de datos no existe o no se puede leer.");
    else if (m.contains(QStringLiteral("password"), Qt::CaseInsensitive)
             || m.contains(QStringLiteral("login"), Qt::CaseInsensitive))
        causa = QCoreApplication::translate(
            "Conexion", "el usuario o la contraseña de la base de datos no son válidos.");
    else if (m.contains(QStringLiteral("network"), Qt::CaseInsensitive)
             || m.contains(QStringLiteral("connect"), Qt::CaseInsensitive))
        causa = QCoreApplication::translate(
            "Conexion", "no se puede contactar con el servidor de base de datos.");
    else if (!errorCarpetaBloqueos().isEmpty())
        causa = QCoreApplication::translate("Conexion",
                                            "la carpeta de bloqueos del motor no es segura: ") +
                errorCarpetaBloqueos() + u'.';
    else
        causa = QCoreApplication::translate("Conexion", "error de la base de datos.");
    return QCoreApplication::translate("Conexion",
                                       "No se puede abrir la base de datos %1: %2\r\rMensaje del "
                                       "controlador: %3")
        .arg(baseDatos, causa, m.trimmed());
}

namespace {

QString rutaReserva(const ConfigConexion& config)
{
    const QFileInfo base(config.baseDatos);
    return base.absoluteDir().filePath(QLatin1Char('.') + base.fileName() +
                                       QStringLiteral(".reserva"));
}

struct Reserva
{
    int fd = -1;
    QString ruta;
};

Reserva& reservaPropia()
{
    static Reserva r;
    return r;
}

// True when another process holds the reservation of the database: a backup is copying it.
bool reservadaPorOtro(const ConfigConexion& config)
{
    if (config.servidor || reservaPropia().fd >= 0)
        return false;
    const QByteArray ruta = QFile::encodeName(rutaReserva(config));
    const int fd = ::open(ruta.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool tomada = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return tomada;
}

QString mensajeReservada(const ConfigConexion& config)
{
    return QCoreApplication::translate(
               "Conexion", "No se puede abrir la base de datos %1: la base de datos está abierta "
                           "por otro programa (se está haciendo la copia de seguridad de un "
                           "sorteo). Espere a que termine y vuelva a intentarlo.")
        .arg(config.baseDatos);
}

// Indexes found off are rebuilt under the writers' lock: on a server they are off while another
// clerk's load runs, and rebuilding them then would fight that load. When the lock is taken the
// repair is left to that load, which rebuilds them itself, or to the next opening.
bool reparaIndicesSiLibre(QSqlDatabase& db, QString* error)
{
    bool hayApagados = false;
    for (const IndicesDeTabla& grupo : TablasConIndicesApagables()) {
        QString fallo;
        hayApagados = hayApagados || !IndicesInactivos(db, grupo, &fallo).isEmpty();
        if (!fallo.isEmpty()) {
            if (error)
                *error = fallo;
            return false;
        }
    }
    if (!hayApagados)
        return true;
    BloqueoEscritura bloqueo;
    QString mensaje;
    switch (bloqueo.toma(OperacionEscritura::ReparacionIndices, &mensaje)) {
    case BloqueoEscritura::Resultado::Ocupado:
        return true;
    case BloqueoEscritura::Resultado::Error:
        if (error)
            *error = mensaje;
        return false;
    case BloqueoEscritura::Resultado::Tomado:
        break;
    }
    return ReparaIndices(db, error);
}

} // namespace

bool ReservaBase(const ConfigConexion& config, QString* error)
{
    if (config.servidor || reservaPropia().fd >= 0)
        return true;
    const QString ruta = rutaReserva(config);
    const QByteArray nombre = QFile::encodeName(ruta);
    const auto falla = [&](int e) {
        if (error)
            *error = QCoreApplication::translate(
                         "Conexion", "No se puede reservar la base de datos %1 para la copia: %2")
                         .arg(config.baseDatos, QString::fromLocal8Bit(strerror(e)));
        return false;
    };
    for (int intento = 0;; ++intento) {
        const int fd = ::open(nombre.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return falla(errno);
        // Another program's opening holds a shared lock for a moment.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int e = errno;
            ::close(fd);
            if (e != EWOULDBLOCK || intento >= 100)
                return falla(e);
            ::usleep(50000);
            continue;
        }
        // Removed by the previous holder between our open and our lock: take the new file.
        struct stat abierto, actual;
        if (::fstat(fd, &abierto) != 0 || ::stat(nombre.constData(), &actual) != 0 ||
            abierto.st_ino != actual.st_ino || abierto.st_dev != actual.st_dev) {
            ::close(fd);
            continue;
        }
        reservaPropia().fd = fd;
        reservaPropia().ruta = ruta;
        return true;
    }
}

void QuitaReservaAbandonada(const ConfigConexion& config)
{
    if (config.servidor || reservaPropia().fd >= 0)
        return;
    const QByteArray nombre = QFile::encodeName(rutaReserva(config));
    const int fd = ::open(nombre.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    // Held, the lock says a backup is under way; taken, the file is nobody's and goes (a
    // reservation that opened it meanwhile sees it gone once it has the lock, and makes another).
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(nombre.constData());
    ::close(fd);
}

void LiberaReserva()
{
    Reserva& r = reservaPropia();
    if (r.fd < 0)
        return;
    ::unlink(QFile::encodeName(r.ruta).constData());
    ::close(r.fd);
    r.fd = -1;
    r.ruta.clear();
}

bool HayEspacioParaCarga(const ConfigConexion& config, qint64 necesario, QString* error)
{
    if (config.servidor)
        return true;
    const QString carpeta = QFileInfo(config.baseDatos).absolutePath();
    struct statvfs s;
    if (::statvfs(QFile::encodeName(carpeta).constData(), &s) != 0)
        return true;
    const qint64 libres = qint64(s.f_bavail) * qint64(s.f_frsize);
    const qint64 pedidos = qMax<qint64>(0, necesario) + kMargenEspacio;
    if (libres >= pedidos)
        return true;
    if (error)
        *error = QCoreApplication::translate(
                     "Conexion", "No queda espacio en el disco de la base de datos %1: quedan "
                                 "%2 MB libres y la carga necesita al menos %3 MB. Libere espacio "
                                 "y vuelva a intentarlo.")
                     .arg(QDir::toNativeSeparators(config.baseDatos))
                     .arg(libres >> 20)
                     .arg((pedidos + (1 << 20) - 1) >> 20);
    return false;
}

bool ConectaDBMESAS(const ConfigConexion& config, QString* error)
{
    CierraDBMESAS();
    if (config.servidor && !config.errorCredenciales.isEmpty()) {
        if (error)
            *error = config.errorCredenciales;
        return false;
    }
    if (!config.servidor) {
        preparaMotorEmbebido();
        if (!QFileInfo::exists(config.baseDatos)) {
            if (error)
                *error = explicaErrorConexion(config.baseDatos,
                                              QStringLiteral("No such file or directory"));
            return false;
        }
    }
    QSqlDatabase db =
        QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QLatin1String(kNombreConexion));
    if (!db.isValid()) {
        if (error)
            *error = QCoreApplication::translate(
                "Conexion", "No se puede abrir la base de datos: falta el controlador "
                            "de Firebird de Qt (paquete libqt6sql6-ibase).");
        QSqlDatabase::removeDatabase(QLatin1String(kNombreConexion));
        return false;
    }
    db.setDatabaseName(config.baseDatos);
    db.setUserName(config.usuario);
    db.setPassword(config.clave);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=WIN1252"));
    // A reserved database is refused before and after the attachment: a backup that started
    // in between gets its database back at once.
    bool reservada = reservadaPorOtro(config);
    bool abierta = false;
    if (!reservada) {
        const PoliticaLimpiezaEmbebida politica(config);
        abierta = db.open();
    }
    if (abierta && reservadaPorOtro(config)) {
        db.close();
        abierta = false;
        reservada = true;
    }
    if (!abierta) {
        if (error)
            *error = reservada ? mensajeReservada(config)
                               : explicaErrorConexion(config.baseDatos, db.lastError().text());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(kNombreConexion));
        return false;
    }
    // A database made by an earlier version in ISO8859_1 is brought to WIN1252 first, before
    // anything reads or writes a text (the tables made below included). Merge tables a killed
    // program left go before: they are not worth converting.
    QuitaTablasTemporales(db);
    if (!ActualizaJuegoCaracteres(db, error)) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(kNombreConexion));
        return false;
    }
    // A database made by an earlier version gets the tables of the draw's record now: every
    // run, substitution and recovery writes its record in its own transaction. The same for
    // the tables that follow the members after the draw, and the writers' lock.
    if (!aseguraTablasActa(db, error) || !aseguraTablasSeguimiento(db, error) ||
        !aseguraTablaBloqueo(db, error)) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(kNombreConexion));
        return false;
    }
    if (!AseguraIndicesCenso(db, error)) {
        if (error)
            *error = QCoreApplication::translate(
                         "Conexion", "No se pudieron crear los índices del censo en la base de "
                                     "datos %1: %2")
                         .arg(config.baseDatos, *error);
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(kNombreConexion));
        return false;
    }
    ultimaConfig() = config;
    // The census and list loads switch their table's indexes off while they write and rebuild
    // them after; one killed in between leaves them off, and the draw, the searches and the
    // list's sorts would then read the whole table. They are rebuilt here, before anything
    // else reads.
    QString errorIndices;
    if (!reparaIndicesSiLibre(db, &errorIndices)) {
        if (error)
            *error = QCoreApplication::translate(
                         "Conexion", "No se pudieron reconstruir los índices de la base de datos "
                                     "%1: %2")
                         .arg(config.baseDatos, errorIndices);
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(kNombreConexion));
        return false;
    }
    // Merge tables a killed program left, with the personal data of everybody merged: gone
    // before a backup can copy them.
    QuitaTablasTemporales(db);
    return true;
}

bool ReparaIndicesAntesDeConectar(const ConfigConexion& config,
                                  const std::function<void(int, const QString&)>& alEmpezar,
                                  QString* error,
                                  int* reparados)
{
    if (reparados)
        *reparados = 0;
    // On a server, indexes found off may belong to another clerk's load still running: the
    // repair is left to ConectaDBMESAS, which does it only under the writers' lock.
    if (config.servidor)
        return false;
    preparaMotorEmbebido();
    if (!QFileInfo::exists(config.baseDatos))
        return false;
    if (reservadaPorOtro(config))
        return false;
    // One name per thread: two of these never share a connection.
    const QString nombre = QStringLiteral("DBMESAS_reparacion_%1")
                               .arg(quintptr(QThread::currentThreadId()));
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nombre);
        db.setDatabaseName(config.baseDatos);
        db.setUserName(config.usuario);
        db.setPassword(config.clave);
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=WIN1252"));
        bool abierta = false;
        if (db.isValid()) {
            const PoliticaLimpiezaEmbebida politica(config);
            abierta = db.open();
        }
        if (abierta) {
            int apagados = 0;
            QString fallo;
            bool censo = false, listas = false;
            for (const IndicesDeTabla& grupo : TablasConIndicesApagables()) {
                const int n = int(IndicesInactivos(db, grupo, &fallo).size());
                apagados += n;
                if (n > 0 && grupo.tabla == IndicesDelCenso().tabla)
                    censo = true;
                else if (n > 0)
                    listas = true;
            }
            if (!fallo.isEmpty()) {
                if (error)
                    *error = fallo;
            } else if (apagados == 0) {
                ok = true;
            } else {
                if (alEmpezar)
                    alEmpezar(apagados,
                              censo && listas ? QCoreApplication::translate(
                                                    "Conexion", "del censo y de las listas")
                              : censo ? QCoreApplication::translate("Conexion", "del censo")
                                      : QCoreApplication::translate("Conexion", "de las listas"));
                ok = ReparaIndices(db, error, reparados);
            }
            db.close();
        } else if (error) {
            *error = db.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(nombre);
    return ok;
}

QSqlDatabase DBMESAS() { return QSqlDatabase::database(QLatin1String(kNombreConexion), false); }

namespace {

// The background reads alive, by the number of closings of DBMESAS before they began.
struct LecturasVivas
{
    std::mutex mutex;
    std::condition_variable fin;
    std::atomic<quint64> cierres{0};
    std::map<quint64, int> porCierre;
};

LecturasVivas& lecturasVivas()
{
    static LecturasVivas l;
    return l;
}

// Asks every background read to stop and waits until they have all ended. A read stops between
// two rows; the longest wait is the engine's sort before a read's first row (seconds on a
// loaded machine at a million rows), so the wait is bounded and the closing goes on after it.
void detieneLecturas()
{
    LecturasVivas& l = lecturasVivas();
    std::unique_lock<std::mutex> bloqueo(l.mutex);
    const quint64 cierre = ++l.cierres;
    l.fin.wait_for(bloqueo, std::chrono::seconds(60), [&l, cierre] {
        return l.porCierre.empty() || l.porCierre.begin()->first >= cierre;
    });
}

} // namespace

LecturaEnSegundoPlano::LecturaEnSegundoPlano()
{
    LecturasVivas& l = lecturasVivas();
    std::lock_guard<std::mutex> bloqueo(l.mutex);
    m_cierre = l.cierres;
    ++l.porCierre[m_cierre];
}

LecturaEnSegundoPlano::~LecturaEnSegundoPlano()
{
    LecturasVivas& l = lecturasVivas();
    {
        std::lock_guard<std::mutex> bloqueo(l.mutex);
        auto it = l.porCierre.find(m_cierre);
        if (it != l.porCierre.end() && --it->second == 0)
            l.porCierre.erase(it);
    }
    l.fin.notify_all();
}

bool LecturaEnSegundoPlano::detenida() const
{
    return lecturasVivas().cierres.load() != m_cierre;
}

void CierraDBMESAS()
{
    detieneLecturas();
    if (!QSqlDatabase::contains(QLatin1String(kNombreConexion)))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(QLatin1String(kNombreConexion), false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(kNombreConexion));
}

const ConfigConexion& configActual() { return ultimaConfig(); }

} // namespace store
