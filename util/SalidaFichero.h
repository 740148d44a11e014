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
    // Files that hold personal data are opened with `permisos` instead of the usual mode (a
    // device keeps its own).
    bool abre(QFileDevice::Permissions permisos = {});
    QFileDevice& dispositivo();
    // A device for writers that do not look at what a write returns (QPdfWriter): every write
    // goes through escribe(), and a failed one is remembered for confirma(). Open once abre()
    // has succeeded.
    QIODevice& flujo();
    // Writes every byte of `datos`: a write the disk cuts short is continued, so a full disk
    // ends as an error rather than as a short count that looks like progress.
    bool escribe(const QByteArray& datos);
    // Puts the file in place; false (and no file) if any write or the final flush failed.
    bool confirma();
    // Gives up: no file is left.
    void descarta();
    // Why the file could not be written, as the system said it (kept from the first failure).
    QString errorString() const;
    // True when the writing failed because the disk (or the user's quota) was full.
    bool sinEspacio() const { return m_sinEspacio; }
    // The clerk's message: "No queda espacio en el disco …" with the file when it was full,
    // "No se puede escribir el fichero …" with the reason otherwise.
    QString mensajeError() const;
    // The cause alone, for a message that names the file itself: "No queda espacio en el
    // disco." or the system's reason.
    QString causaError() const;

private:
    void anotaFallo();

    QString m_ruta;
    std::unique_ptr<QSaveFile> m_guardado;
    std::unique_ptr<QFile> m_directo;
    std::unique_ptr<QIODevice> m_flujo;
    QString m_error;
    bool m_fallo = false;
    bool m_sinEspacio = false;
};

// True when the file system holding `ruta` (or its nearest existing folder) has no room left
// for an ordinary write.
bool DiscoLleno(const QString& ruta);

// "No queda espacio en el disco para escribir el fichero <ruta>." when `sinEspacio`, otherwise
// "No se puede escribir el fichero <ruta>: <motivo>".
QString TextoErrorEscritura(const QString& ruta, const QString& motivo, bool sinEspacio);

// The mode for a file that holds personal data in the program folder `carpeta`: the live
// database's read and write bits for its owner and group, never for others; owner only when
// there is no database to take them from.
QFileDevice::Permissions PermisosDatosPersonales(const QString& carpeta);

// Before the print dialog's "print to file" writes `ruta` (the printer writes it itself, with
// the default mode every user can read): a regular file there, existing or made now empty,
// gets `permisos`, which the printer's rewrite keeps. Nothing is done for an empty name or a
// device. False when the mode cannot be set.
bool PreparaFicheroImpresion(const QString& ruta, QFileDevice::Permissions permisos);
