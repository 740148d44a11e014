#include "draw/CopiaSeguridad.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Bytes copied between two writeback requests. The writeback of a stretch is started as soon as
// it is copied and waited for one stretch later, so the copy never has more than two stretches
// on their way to the disk: the disk writes while the copy goes on, the final flush has little
// left to do, and the run's own synchronous writes never queue behind much of it.
constexpr qint64 kTramo = 4 << 20;
// Bytes compared at a time when a copy made ahead is brought up to date.
constexpr qint64 kBloque = 1 << 20;
// Room the disk must keep for the run itself while a copy is made ahead of it.
constexpr qint64 kReservaMinima = qint64(256) << 20;

QString textoErrno(int e)
{
    return QString::fromLocal8Bit(std::strerror(e));
}

class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() { cierra(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return m_fd; }
    void toma(int fd)
    {
        cierra();
        m_fd = fd;
    }
    bool valido() const { return m_fd >= 0; }
    // close() can report a write error of its own.
    bool cierra()
    {
        if (m_fd < 0)
            return true;
        const int r = ::close(m_fd);
        m_fd = -1;
        return r == 0;
    }

private:
    int m_fd = -1;
};

qint64 espacioLibre(const QString& carpeta)
{
    struct statvfs s;
    if (::statvfs(QFile::encodeName(carpeta).constData(), &s) != 0)
        return -1;
    return qint64(s.f_bavail) * qint64(s.f_frsize);
}

bool escribeTodo(int fd, const char* p, qint64 n, qint64 desde)
{
    while (n > 0) {
        const ssize_t w = ::pwrite(fd, p, size_t(n), desde);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += w;
        n -= w;
        desde += w;
    }
    return true;
}

// Reads up to n bytes at `desde`; the bytes read (fewer only at the end of the file), or -1.
qint64 leeTodo(int fd, char* p, qint64 n, qint64 desde)
{
    qint64 total = 0;
    while (total < n) {
        const ssize_t r = ::pread(fd, p + total, size_t(n - total), desde + total);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (r == 0)
            break;
        total += r;
    }
    return total;
}

// Copies [desde, hasta) of `origen` to the same offsets of `destino`, inside the kernel when it
// can (no pass through this process's memory). Returns the offset reached (less than `hasta`
// when the source ended first), or -1 with errno set.
qint64 copiaTramo(int origen, int destino, qint64 desde, qint64 hasta, std::vector<char>& buf)
{
    loff_t a = desde, b = desde;
    while (a < hasta) {
        const ssize_t n = ::copy_file_range(origen, &a, destino, &b, size_t(hasta - a), 0);
        if (n > 0)
            continue;
        if (n == 0)
            return a;
        if (errno == EINTR)
            continue;
        if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)
            break;
        return -1;
    }
    // A file system without an in-kernel copy: through a buffer.
    qint64 p = a;
    while (p < hasta) {
        const qint64 r = leeTodo(origen, buf.data(), std::min<qint64>(qint64(buf.size()), hasta - p), p);
        if (r < 0)
            return -1;
        if (r == 0)
            return p;
        if (!escribeTodo(destino, buf.data(), r, p))
            return -1;
        p += r;
    }
    return p;
}

// The stretches of a copy with their writeback: started at once, waited for one stretch on.
class Volcado
{
public:
    explicit Volcado(int fd) : m_fd(fd) {}
    void escrito(qint64 desde, qint64 hasta)
    {
        ::sync_file_range(m_fd, desde, hasta - desde, SYNC_FILE_RANGE_WRITE);
        m_tramos.push_back({desde, hasta});
        if (m_tramos.size() > 1) {
            const auto [a, b] = m_tramos.front();
            m_tramos.erase(m_tramos.begin());
            ::sync_file_range(m_fd, a, b - a,
                              SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE |
                                  SYNC_FILE_RANGE_WAIT_AFTER);
        }
    }

private:
    int m_fd;
    std::vector<std::pair<qint64, qint64>> m_tramos;
};

} // namespace

struct CopiaSeguridad::Datos
{
    QString carpeta;
    QString mascara;

    struct Fichero
    {
        QString nombre;     // as in `carpeta`
        QString temporal;   // full path of the hidden copy
        qint64 copiado = 0; // bytes the copy ahead reached
        bool fallo = false; // the copy ahead failed: its file is gone
        int errorNumero = 0;
    };
    std::vector<Fichero> ficheros;
    std::thread hilo;
    std::atomic<bool> parar{false};
    qint64 reserva = kReservaMinima;
    std::function<bool()> interrumpir;

    bool interrumpida() const { return interrumpir && interrumpir(); }

    QStringList nombres() const
    {
        return QDir(carpeta).entryList({mascara}, QDir::Files | QDir::Hidden);
    }

    QString nombreTemporal(const QString& nombre) const
    {
        return QDir(carpeta).filePath(QStringLiteral(".%1.%2.%3.copia")
                                          .arg(nombre)
                                          .arg(QCoreApplication::applicationPid())
                                          .arg(QUuid::createUuid().toString(QUuid::Id128)));
    }

    // The copy holds what the database holds: it is made unreadable to others from its first
    // byte, then given the database file's own mode (read and write bits), whatever the umask.
    static int creaTemporal(const QString& ruta, const QString& original)
    {
        struct stat st;
        if (::stat(QFile::encodeName(original).constData(), &st) != 0)
            return -1;
        const int fd = ::open(QFile::encodeName(ruta).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 && ::fchmod(fd, st.st_mode & 0666) != 0) {
            const int e = errno;
            ::close(fd);
            ::unlink(QFile::encodeName(ruta).constData());
            errno = e;
            return -1;
        }
        return fd;
    }

    // The thread of the copy ahead: every file in turn, each stretch with its writeback, until
    // the end of the file or parar. Its processor and disk share goes after the run's: a lower
    // processor priority, and the idle class of disk requests, which the disk's scheduler serves
    // only when nothing else waits (the run's synchronous writes, another program's work).
    // Whatever is left when the run ends is copied by termina() at the ordinary priority.
    void copiaAdelantada()
    {
        const pid_t hilo = pid_t(::syscall(SYS_gettid));
        ::setpriority(PRIO_PROCESS, id_t(hilo), 10);
        constexpr int kQuienProceso = 1; // IOPRIO_WHO_PROCESS
        constexpr int kClaseOciosa = 3;  // IOPRIO_CLASS_IDLE
        constexpr int kDesplazamientoClase = 13;
        ::syscall(SYS_ioprio_set, kQuienProceso, hilo, kClaseOciosa << kDesplazamientoClase);
        std::vector<char> buf(static_cast<size_t>(kTramo));
        for (Fichero& f : ficheros) {
            if (parar)
                return;
            Descriptor origen(::open(QFile::encodeName(QDir(carpeta).filePath(f.nombre)).constData(),
                                     O_RDONLY | O_CLOEXEC));
            Descriptor destino(::open(QFile::encodeName(f.temporal).constData(),
                                      O_WRONLY | O_CLOEXEC));
            if (!origen.valido() || !destino.valido()) {
                f.errorNumero = errno;
                f.fallo = true;
                QFile::remove(f.temporal);
                continue;
            }
            ::posix_fadvise(origen.fd(), 0, 0, POSIX_FADV_SEQUENTIAL);
            Volcado volcado(destino.fd());
            qint64 p = 0;
            for (;;) {
                if (parar)
                    break;
                if (espacioLibre(carpeta) < reserva) {
                    f.errorNumero = ENOSPC;
                    f.fallo = true;
                    break;
                }
                const qint64 hasta = copiaTramo(origen.fd(), destino.fd(), p, p + kTramo, buf);
                if (hasta < 0) {
                    f.errorNumero = errno;
                    f.fallo = true;
                    break;
                }
                if (hasta > p)
                    volcado.escrito(p, hasta);
                const bool fin = hasta < p + kTramo;
                p = hasta;
                f.copiado = p;
                if (fin)
                    break;
            }
            if (!destino.cierra() && !f.fallo) {
                f.errorNumero = errno;
                f.fallo = true;
            }
            // A failed copy gives its space back at once: the run may need it.
            if (f.fallo)
                QFile::remove(f.temporal);
        }
    }

    void esperaHilo()
    {
        if (hilo.joinable())
            hilo.join();
    }

    void quitaTemporales()
    {
        for (const Fichero& f : ficheros)
            QFile::remove(f.temporal);
        ficheros.clear();
    }
};

CopiaSeguridad::CopiaSeguridad(const QString& carpeta, const QString& mascara)
    : d(std::make_unique<Datos>())
{
    d->carpeta = carpeta;
    d->mascara = mascara;
}

CopiaSeguridad::~CopiaSeguridad()
{
    d->parar = true;
    d->esperaHilo();
    d->quitaTemporales();
}

bool CopiaSeguridad::adelanta()
{
    if (d->hilo.joinable() || !d->ficheros.empty())
        return false;
    qint64 total = 0;
    for (const QString& nombre : d->nombres()) {
        Datos::Fichero f;
        f.nombre = nombre;
        f.temporal = d->nombreTemporal(nombre);
        total += QFileInfo(QDir(d->carpeta).filePath(nombre)).size();
        d->ficheros.push_back(f);
    }
    d->reserva = std::max(kReservaMinima, total / 4);
    if (d->ficheros.empty() || espacioLibre(d->carpeta) < total + d->reserva) {
        d->ficheros.clear();
        return false;
    }
    for (const Datos::Fichero& f : d->ficheros) {
        Descriptor fd(Datos::creaTemporal(f.temporal, QDir(d->carpeta).filePath(f.nombre)));
        if (!fd.valido()) {
            d->quitaTemporales();
            return false;
        }
    }
    d->hilo = std::thread([this] { d->copiaAdelantada(); });
    return true;
}

void CopiaSeguridad::esperaAdelanto()
{
    d->esperaHilo();
}

void CopiaSeguridad::setInterrupcion(std::function<bool()> interrumpir)
{
    d->interrumpir = std::move(interrumpir);
}

bool CopiaSeguridad::termina(const QString& destino, QString* error)
{
    // The copy ahead stops where it is; the rest is done here, at the ordinary priority.
    d->parar = true;
    d->esperaHilo();
    const auto falla = [&](const QString& texto) {
        if (error)
            *error = texto;
        d->quitaTemporales();
        return false;
    };
    // Copies ahead of files that are no longer there go; files that appeared are copied whole.
    std::vector<Datos::Fichero> ficheros;
    for (const QString& nombre : d->nombres()) {
        auto it = std::find_if(d->ficheros.begin(), d->ficheros.end(),
                               [&](const Datos::Fichero& f) { return f.nombre == nombre; });
        if (it != d->ficheros.end()) {
            ficheros.push_back(*it);
        } else {
            Datos::Fichero f;
            f.nombre = nombre;
            f.temporal = d->nombreTemporal(nombre);
            f.fallo = true; // nothing copied ahead
            ficheros.push_back(f);
        }
    }
    for (const Datos::Fichero& f : d->ficheros) {
        if (std::none_of(ficheros.begin(), ficheros.end(),
                         [&](const Datos::Fichero& g) { return g.temporal == f.temporal; }))
            QFile::remove(f.temporal);
    }
    d->ficheros = ficheros;

    std::vector<char> a(static_cast<size_t>(kBloque)), b(static_cast<size_t>(kBloque)),
        buf(static_cast<size_t>(kTramo));
    for (Datos::Fichero& f : d->ficheros) {
        const QString ruta = QDir(d->carpeta).filePath(f.nombre);
        Descriptor origen(::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC));
        if (!origen.valido())
            return falla(QCoreApplication::translate("CopiaSeguridad", "No se puede leer %1: %2")
                             .arg(ruta, textoErrno(errno)));
        struct stat st;
        if (::fstat(origen.fd(), &st) != 0)
            return falla(QCoreApplication::translate("CopiaSeguridad", "No se puede leer %1: %2")
                             .arg(ruta, textoErrno(errno)));
        const qint64 tamano = st.st_size;
        ::posix_fadvise(origen.fd(), 0, 0, POSIX_FADV_SEQUENTIAL);

        Descriptor copia;
        qint64 hecho = 0;
        if (!f.fallo) {
            copia.toma(::open(QFile::encodeName(f.temporal).constData(), O_RDWR | O_CLOEXEC));
            hecho = std::min(f.copiado, tamano);
        }
        if (!copia.valido()) {
            QFile::remove(f.temporal);
            copia.toma(Datos::creaTemporal(f.temporal, ruta));
            if (!copia.valido())
                return falla(QCoreApplication::translate("CopiaSeguridad",
                                                         "No se puede crear la copia de %1: %2")
                                 .arg(ruta, textoErrno(errno)));
            hecho = 0;
        }
        const auto fallaEscritura = [&](int e) {
            if (e == ENOSPC || e == EDQUOT)
                return falla(QCoreApplication::translate(
                                 "CopiaSeguridad",
                                 "No queda espacio en el disco para escribir la copia "
                                 "de %1.")
                                 .arg(ruta));
            return falla(QCoreApplication::translate("CopiaSeguridad",
                                                     "No se puede escribir la copia de %1: %2")
                             .arg(ruta, textoErrno(e)));
        };
        const auto fallaInterrumpida = [&] {
            return falla(
                QCoreApplication::translate("CopiaSeguridad",
                                            "Copia de %1 interrumpida: el programa ha recibido la "
                                            "orden de terminar.")
                    .arg(ruta));
        };
        // What was copied ahead: the blocks that differ now are written again.
        for (qint64 p = 0; p < hecho; p += kBloque) {
            if (d->interrumpida())
                return fallaInterrumpida();
            const qint64 n = std::min(kBloque, hecho - p);
            const qint64 ra = leeTodo(origen.fd(), a.data(), n, p);
            const qint64 rb = leeTodo(copia.fd(), b.data(), n, p);
            if (ra != n)
                return falla(
                    QCoreApplication::translate("CopiaSeguridad", "No se puede leer %1: %2")
                        .arg(ruta, textoErrno(errno)));
            if (rb == n && std::memcmp(a.data(), b.data(), size_t(n)) == 0)
                continue;
            if (!escribeTodo(copia.fd(), a.data(), n, p))
                return fallaEscritura(errno);
        }
        // The rest, with its writeback started as it goes.
        Volcado volcado(copia.fd());
        for (qint64 p = hecho; p < tamano;) {
            if (d->interrumpida())
                return fallaInterrumpida();
            const qint64 hasta =
                copiaTramo(origen.fd(), copia.fd(), p, std::min(tamano, p + kTramo), buf);
            if (hasta < 0)
                return fallaEscritura(errno);
            if (hasta == p)
                return falla(QCoreApplication::translate("CopiaSeguridad",
                                                         "%1 ha cambiado durante la copia.")
                                 .arg(ruta));
            volcado.escrito(p, hasta);
            p = hasta;
        }
        if (::ftruncate(copia.fd(), tamano) != 0 || ::fsync(copia.fd()) != 0)
            return fallaEscritura(errno);
        if (!copia.cierra())
            return fallaEscritura(errno);
    }

    // Every copy is whole and on disk: they take their names in the backup folder, and the
    // folders' entries are flushed too.
    QStringList puestos;
    for (const Datos::Fichero& f : d->ficheros) {
        const QString final = QDir(destino).filePath(f.nombre);
        if (::rename(QFile::encodeName(f.temporal).constData(),
                     QFile::encodeName(final).constData()) != 0) {
            const int e = errno;
            for (const QString& p : puestos)
                QFile::remove(p);
            return falla(QCoreApplication::translate("CopiaSeguridad",
                                                     "No se puede poner la copia en %1: %2")
                             .arg(destino, textoErrno(e)));
        }
        puestos << final;
    }
    d->ficheros.clear();
    QStringList carpetas{destino, d->carpeta, QFileInfo(destino).absolutePath()};
    carpetas.removeDuplicates();
    for (const QString& c : carpetas) {
        Descriptor dir(::open(QFile::encodeName(c).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!dir.valido() || ::fsync(dir.fd()) != 0) {
            const int e = errno;
            for (const QString& p : puestos)
                QFile::remove(p);
            if (error)
                *error = QCoreApplication::translate("CopiaSeguridad",
                                                     "No se puede asegurar la copia en %1: %2")
                             .arg(destino, textoErrno(e));
            return false;
        }
    }
    return true;
}
