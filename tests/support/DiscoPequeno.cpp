/*
 * Mounts a tmpfs of a chosen size over a temporary folder and pads it with a filler file, so that
 * a test can run out of space at a known point.
 */
#include "DiscoPequeno.h"

#include <QFile>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

DiscoPequeno::DiscoPequeno(qint64 bytes)
{
    if (!m_dir.isValid() || ::geteuid() != 0)
        return;
    const QByteArray opciones = "size=" + QByteArray::number(bytes) + ",mode=0755";
    m_montado = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                        opciones.constData()) == 0;
}

DiscoPequeno::~DiscoPequeno()
{
    // MNT_DETACH lets the unmount go ahead even with files still open, before m_dir removes the
    // folder.
    if (m_montado)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

qint64 DiscoPequeno::libres() const
{
    struct statvfs s;
    if (::statvfs(QFile::encodeName(m_dir.path()).constData(), &s) != 0)
        return -1;
    return qint64(s.f_bavail) * qint64(s.f_frsize);
}

bool DiscoPequeno::dejaLibres(qint64 bytes)
{
    QFile relleno(ruta(QStringLiteral(".relleno")));
    if (!relleno.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // With 1048576 bytes free and 65536 asked for, 983040 are appended; with less free than asked,
    // nothing is written and the result is true.
    const qint64 sobra = libres() - bytes;
    if (sobra > 0) {
        const QByteArray bloque(int(sobra), 'r');
        if (relleno.write(bloque) != bloque.size() || !relleno.flush())
            return false;
    }
    return true;
}
