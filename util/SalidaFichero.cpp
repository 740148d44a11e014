/*
 * Writes an output file so that its final name changes only once everything has been written, and
 * explains any failure in words. Regular files go through a temporary file that is renamed at the
 * end, while devices and other special files are written directly. The order is `abre`, then
 * `escribe` or `flujo`, then `confirma` to keep the result or `descarta` to drop it. The first
 * failure is remembered: it blocks later writes, makes `confirma` fail and supplies the error
 * texts. The free functions judge disk space and choose or apply file modes.
 */
#include "util/SalidaFichero.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <QCoreApplication>

namespace {

// Only read and write bits are carried over; execute bits are dropped. ReadOwner, WriteOwner and
// ReadGroup together give 0640.
mode_t modoDe(QFileDevice::Permissions p)
{
    mode_t m = 0;
    if (p.testFlag(QFileDevice::ReadOwner))
        m |= S_IRUSR;
    if (p.testFlag(QFileDevice::WriteOwner))
        m |= S_IWUSR;
    if (p.testFlag(QFileDevice::ReadGroup))
        m |= S_IRGRP;
    if (p.testFlag(QFileDevice::WriteGroup))
        m |= S_IWGRP;
    if (p.testFlag(QFileDevice::ReadOther))
        m |= S_IROTH;
    if (p.testFlag(QFileDevice::WriteOther))
        m |= S_IWOTH;
    return m;
}

// Lets code that expects a QIODevice write through `escribe`, so its failures are recorded like
// the others. It keeps a reference to its SalidaFichero and must not outlive it.
class Flujo : public QIODevice
{
public:
    explicit Flujo(SalidaFichero& salida) : m_salida(salida) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* datos, qint64 n) override
    {
        // fromRawData makes no copy: the bytes are borrowed for the length of this call.
        return m_salida.escribe(QByteArray::fromRawData(datos, n)) ? n : -1;
    }

private:
    SalidaFichero& m_salida;
};

} // namespace

bool DiscoLleno(const QString& ruta)
{
    QFileInfo info(ruta);
    QString carpeta = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    // The path may not exist yet, and statvfs needs one that does, so this climbs to the nearest
    // existing folder.
    while (!QFileInfo(carpeta).isDir() && carpeta != QDir::rootPath())
        carpeta = QFileInfo(carpeta).absolutePath();
    struct statvfs s;
    // When the space cannot be read, the disk is not reported as full. Otherwise, with 4096-byte
    // blocks, one free block is still room and none is full; running out of inodes also counts,
    // except where the file system reports no inode total.
    if (::statvfs(QFile::encodeName(carpeta).constData(), &s) != 0)
        return false;
    // Less than a block left for this user: what a failed write on a full disk leaves.
    return qint64(s.f_bavail) * qint64(s.f_frsize) < qMax<qint64>(qint64(s.f_bsize), 4096) ||
           (s.f_files > 0 && s.f_favail == 0);
}

QString TextoErrorEscritura(const QString& ruta, const QString& motivo, bool sinEspacio)
{
    const QString nativa = QDir::toNativeSeparators(ruta);
    if (sinEspacio)
        return QCoreApplication::translate(
                   "SalidaFichero", "No queda espacio en el disco para escribir el fichero %1.")
            .arg(nativa);
    // Both values go in with one `arg` call, so a "%2" inside the path is not taken for the place
    // of the reason.
    return QCoreApplication::translate("SalidaFichero", "No se puede escribir el fichero %1: %2")
        .arg(nativa, motivo);
}

SalidaFichero::SalidaFichero(const QString& ruta) : m_ruta(ruta)
{
    const QFileInfo info(ruta);
    // QSaveFile would rename its temporary file over a device node when it may write in /dev.
    if (info.exists() && !info.isFile() && !info.isDir())
        m_directo = std::make_unique<QFile>(ruta);
    else
        m_guardado = std::make_unique<QSaveFile>(ruta);
}

// `permisos` applies only to the temporary file; a device keeps its own mode. An empty value
// leaves the mode QSaveFile chose.
bool SalidaFichero::abre(QFileDevice::Permissions permisos)
{
    if (m_directo) {
        if (m_directo->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return true;
        anotaFallo();
        return false;
    }
    if (!m_guardado->open(QIODevice::WriteOnly)) {
        anotaFallo();
        return false;
    }
    // The temporary file takes the mode before any byte is written; the rename keeps it.
    if (permisos != QFileDevice::Permissions() && ::fchmod(m_guardado->handle(), modoDe(permisos)) != 0) {
        // The cause is in errno, not in the QSaveFile, so it is stored here directly; with
        // `m_fallo` set, `anotaFallo` will not overwrite it.
        m_error = QString::fromLocal8Bit(strerror(errno));
        m_fallo = true;
        m_guardado->cancelWriting();
        return false;
    }
    return true;
}

// The constructor fills exactly one of the two pointers, so one of these is there to return.
QFileDevice& SalidaFichero::dispositivo()
{
    if (m_directo)
        return *m_directo;
    return *m_guardado;
}

QIODevice& SalidaFichero::flujo()
{
    if (!m_flujo)
        m_flujo = std::make_unique<Flujo>(*this);
    return *m_flujo;
}

bool SalidaFichero::escribe(const QByteArray& datos)
{
    if (m_fallo)
        return false;
    QFileDevice& f = dispositivo();
    qint64 hecho = 0;
    while (hecho < datos.size()) {
        const qint64 n = f.write(datos.constData() + hecho, datos.size() - hecho);
        // A write may take fewer bytes than asked: if 6 of 10 go, the next pass sends 4 from
        // offset 6. Zero counts as a failure, or the loop would never end.
        if (n <= 0) {
            anotaFallo();
            return false;
        }
        hecho += n;
    }
    return true;
}

void SalidaFichero::anotaFallo()
{
    // Later errors are often consequences of the first, so only the first is kept.
    if (m_fallo)
        return;
    m_fallo = true;
    const QFileDevice& f = m_directo ? static_cast<const QFileDevice&>(*m_directo)
                                     : static_cast<const QFileDevice&>(*m_guardado);
    m_error = f.error() == QFileDevice::NoError
                  ? QCoreApplication::translate("SalidaFichero", "escritura incompleta")
                  : f.errorString();
    // Qt marks a write refused for lack of room as a resource error; a flush cut short says
    // nothing at all, so the disk is looked at while the unfinished file still holds its room.
    m_sinEspacio = f.error() == QFileDevice::ResourceError || DiscoLleno(m_ruta);
}

bool SalidaFichero::confirma()
{
    if (m_directo) {
        // The error is checked again after the flush, and recorded before close(), which can clear
        // it.
        const bool ok = !m_fallo && m_directo->error() == QFileDevice::NoError &&
                        m_directo->flush() && m_directo->error() == QFileDevice::NoError;
        if (!ok)
            anotaFallo();
        m_directo->close();
        return ok;
    }
    if (m_fallo || m_guardado->error() != QFileDevice::NoError || !m_guardado->flush() ||
        m_guardado->error() != QFileDevice::NoError) {
        // The failure is recorded before the temporary file is removed, because its removal would
        // free the room that the disk check looks at. The file under the final name keeps its
        // earlier content.
        anotaFallo();
        m_guardado->cancelWriting();
        m_guardado->commit();
        return false;
    }
    if (!m_guardado->commit()) {
        anotaFallo();
        return false;
    }
    return true;
}

// For a device this only closes it: bytes already sent cannot be taken back. Otherwise the object
// is left marked as failed, so later `escribe` calls return false.
void SalidaFichero::descarta()
{
    if (m_directo) {
        m_directo->close();
        return;
    }
    anotaFallo();
    m_guardado->cancelWriting();
    // commit() after cancelWriting() removes the temporary file at once, not at destruction.
    if (m_guardado->isOpen())
        m_guardado->commit();
}

QString SalidaFichero::errorString() const
{
    if (m_fallo && !m_error.isEmpty())
        return m_error;
    return m_directo ? m_directo->errorString() : m_guardado->errorString();
}

QString SalidaFichero::mensajeError() const
{
    return TextoErrorEscritura(m_ruta, errorString(), m_sinEspacio);
}

// Follows the owner and group access of the MESAS.FDB in the folder, never gives access to others,
// and ensures the owner can read and write: 0664 gives 0660, and 0444 gives 0640. Without that
// file the result is 0600.
QFileDevice::Permissions PermisosDatosPersonales(const QString& carpeta)
{
    const QFileInfo base(QDir(carpeta).filePath(QStringLiteral("MESAS.FDB")));
    const QFileDevice::Permissions propietario = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!base.isFile())
        return propietario;
    const QFileDevice::Permissions p = base.permissions() & (propietario | QFileDevice::ReadGroup |
                                                             QFileDevice::WriteGroup);
    return p | propietario;
}

// True also when there is nothing to prepare: an empty path, or an existing name that is not a
// regular file. An existing file keeps its content, as it is opened without truncating.
bool PreparaFicheroImpresion(const QString& ruta, QFileDevice::Permissions permisos)
{
    if (ruta.isEmpty())
        return true;
    const QFileInfo info(ruta);
    if (info.exists() && !info.isFile())
        return true;
    const QByteArray nombre = QFile::encodeName(ruta);
    // O_NOFOLLOW: a link planted at the name is not followed to change another file's mode.
    const int fd = ::open(nombre.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                          modoDe(permisos));
    if (fd < 0)
        return false;
    // The mode given to open() is cut by the umask and ignored for an existing file: 0660 under
    // umask 022 would create 0640. This sets it exactly in both cases.
    const bool ok = ::fchmod(fd, modoDe(permisos)) == 0;
    ::close(fd);
    return ok;
}

// The cause alone, without the path that `mensajeError` includes.
QString SalidaFichero::causaError() const
{
    return m_sinEspacio
               ? QCoreApplication::translate("SalidaFichero", "No queda espacio en el disco.")
               : errorString();
}
