#pragma once

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <memory>

// A file written whole or not at all. An ordinary file is written under a temporary name in its
// folder and put in place only by confirma(), once every byte is on disk (QSaveFile): a failure
// or a full disk leaves no file, and an earlier file of that name untouched. A device or a pipe
// named as the destination (/dev/stdout, /dev/full) is written directly, never replaced by a
// file, and every write is checked.
class SalidaFichero
{
public:
    explicit SalidaFichero(const QString& ruta);
    bool abre();
    QFileDevice& dispositivo();
    // Puts the file in place; false (and no file) if any write or the final flush failed.
    bool confirma();
    // Gives up: no file is left.
    void descarta();
    QString errorString() const;

private:
    QString m_ruta;
    std::unique_ptr<QSaveFile> m_guardado;
    std::unique_ptr<QFile> m_directo;
};
