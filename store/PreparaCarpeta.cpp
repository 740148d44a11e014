#include "store/PreparaCarpeta.h"

#include "store/CreaBase.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace store {

namespace {
const QString kManual = QStringLiteral("Manual del usuario.pdf");
}

QString carpetaDatosInstalados()
{
    const QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quorvel"));
    return dir.exists() ? QDir::cleanPath(dir.absolutePath()) : QString();
}

bool preparaCarpeta(const ConfigConexion& config, QString* error)
{
    return preparaCarpeta(config, QString::fromLatin1(kClaveInicial), error);
}

bool preparaCarpeta(const ConfigConexion& config, const QString& claveInicial, QString* error)
{
    const bool carpetaNueva = !QFileInfo::exists(config.carpeta);
    if (!QDir().mkpath(config.carpeta)) {
        if (error)
            *error = QCoreApplication::translate("PreparaCarpeta",
                                                 "No se puede crear la carpeta de datos %1.")
                         .arg(QDir::toNativeSeparators(config.carpeta));
        return false;
    }
    // A creation killed at an earlier start left its hidden file behind.
    QuitaRestosCreacion(config);
    if (!config.servidor && !QFileInfo::exists(config.baseDatos) &&
        !creaBaseDatos(config, claveInicial, error)) {
        // Not an empty folder that every later start would take for a program folder.
        if (carpetaNueva)
            QDir().rmdir(config.carpeta);
        return false;
    }

    // Templates: only those missing. Failures to copy are not fatal: the clerk can still work
    // and the printing page tells of a missing template.
    const QString instalados = carpetaDatosInstalados();
    const QDir origen(instalados.isEmpty() || !QDir(instalados + QStringLiteral("/WTextos")).exists()
                          ? QStringLiteral(":/WTextos")
                          : instalados + QStringLiteral("/WTextos"));
    const QDir destino(config.carpeta + QStringLiteral("/WTextos"));
    destino.mkpath(QStringLiteral("."));
    QDirIterator it(origen.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString fichero = it.next();
        const QString relativo = origen.relativeFilePath(fichero);
        const QString copia = destino.filePath(relativo);
        if (!QFileInfo::exists(copia)) {
            QDir().mkpath(QFileInfo(copia).absolutePath());
            // A copy takes its source's permissions: the program's own (and an installed
            // read-only file) would give a template the office could not edit.
            if (QFile::copy(fichero, copia))
                QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner |
                                                 QFile::ReadGroup | QFile::ReadOther);
        }
    }
    if (instalados.isEmpty())
        return true;
    // The manual is ours: always the installed one.
    const QString manual = QDir(instalados).filePath(kManual);
    const QString copiaManual = QDir(config.carpeta).filePath(kManual);
    if (QFileInfo::exists(manual) &&
        QFileInfo(manual).lastModified() != QFileInfo(copiaManual).lastModified()) {
        QFile::remove(copiaManual);
        if (QFile::copy(manual, copiaManual)) {
            QFile f(copiaManual);
            if (f.open(QIODevice::ReadWrite))
                f.setFileTime(QFileInfo(manual).lastModified(), QFileDevice::FileModificationTime);
        }
    }
    return true;
}

} // namespace store
