#pragma once

#include <QString>
#include <QTemporaryDir>

// A small file system of its own (tmpfs) mounted in a temporary folder, for the tests of full
// disks: mounting needs the administrator, so ok() is false elsewhere and the test skips.
class DiscoPequeno
{
public:
    explicit DiscoPequeno(qint64 bytes);
    ~DiscoPequeno();
    DiscoPequeno(const DiscoPequeno&) = delete;
    DiscoPequeno& operator=(const DiscoPequeno&) = delete;

    bool ok() const { return m_montado; }
    QString carpeta() const { return m_dir.path(); }
    QString ruta(const QString& nombre) const { return m_dir.filePath(nombre); }
    // Fills the disk with a file of its own until only `libres` bytes are left.
    bool dejaLibres(qint64 libres);
    qint64 libres() const;

private:
    QTemporaryDir m_dir;
    bool m_montado = false;
};
