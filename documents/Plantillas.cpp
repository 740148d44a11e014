/*
 * Locates letter templates inside the WTextos folder, builds the file dialog filter for them and
 * opens one in Writer for editing. Lookups by bare name go through PlantillaModelo, which tries
 * the extensions in the order ExtensionesPlantilla gives, so that order decides which file wins
 * when a model exists in several formats. An empty string means no file was found.
 */
#include "documents/Plantillas.h"

#include "documents/LibreOffice.h"

#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>

QString CarpetaWTextos(const QString& carpeta)
{
    return QDir(carpeta).filePath(QStringLiteral("WTextos"));
}

QStringList ExtensionesPlantilla()
{
    return {QStringLiteral("dot"),  QStringLiteral("doc"), QStringLiteral("dotx"),
            QStringLiteral("docx"), QStringLiteral("ott"), QStringLiteral("odt"),
            QStringLiteral("fott"), QStringLiteral("fodt")};
}

QString FiltroDialogoPlantillas()
{
    // The dialog matches without regard to case: an office's "N1A_N1B.DOT" is listed too.
    const QList<QPair<QString, QString>> formas{
        {QCoreApplication::translate("Plantillas", "Documento OpenDocument plano"),
         QStringLiteral("fodt")},
        {QCoreApplication::translate("Plantillas", "Plantilla OpenDocument plana"),
         QStringLiteral("fott")},
        {QCoreApplication::translate("Plantillas", "Documento OpenDocument"),
         QStringLiteral("odt")},
        {QCoreApplication::translate("Plantillas", "Plantilla OpenDocument"),
         QStringLiteral("ott")},
        {QCoreApplication::translate("Plantillas", "Documento de Word"), QStringLiteral("docx")},
        {QCoreApplication::translate("Plantillas", "Plantilla de Word"), QStringLiteral("dotx")},
        {QCoreApplication::translate("Plantillas", "Documento de MS-Word"), QStringLiteral("doc")},
        {QCoreApplication::translate("Plantillas", "Plantilla de MS-Word"), QStringLiteral("dot")}};
    QStringList todas;
    QStringList filtros;
    for (const auto& [nombre, ext] : formas) {
        todas << QStringLiteral("*.") + ext;
        filtros << QStringLiteral("%1 (*.%2)").arg(nombre, ext);
    }
    // Put in front once the loop has gathered every pattern, because the dialog preselects the
    // first filter. Qt separates filters with ";;".
    filtros.prepend(
        QCoreApplication::translate("Plantillas", "Plantillas (%1)").arg(todas.join(u' ')));
    return filtros.join(QStringLiteral(";;"));
}

QString PlantillaModelo(const QString& carpeta, const QString& nombre)
{
    const QDir dir(CarpetaWTextos(carpeta));
    // Word's names are not case sensitive: an office's "N1A_N1B.DOT" is the same model.
    const QStringList ficheros = dir.entryList(QDir::Files);
    // Extensions form the outer loop so that preference beats directory order: with both N1a.docx
    // and N1a.dot present, N1a.dot is returned.
    for (const QString& ext : ExtensionesPlantilla()) {
        const QString buscado = nombre + u'.' + ext;
        for (const QString& f : ficheros) {
            if (f.compare(buscado, Qt::CaseInsensitive) == 0)
                return dir.filePath(f);
        }
    }
    return {};
}

QString RutaPlantillaElegida(const QString& carpeta, const QString& texto)
{
    QString limpio = texto;
    limpio.remove(u'"');
    // Backslashes become slashes so that fileName() also cuts Windows paths: "C:\x\N1a.dot" leaves
    // N1a.dot.
    limpio.replace(u'\\', u'/');
    const QString nombre = QFileInfo(limpio.trimmed()).fileName();
    // Text that is blank or ends in a slash has no file name, and would otherwise resolve to the
    // folder itself.
    if (nombre.isEmpty())
        return {};
    const QString ruta = QDir(CarpetaWTextos(carpeta)).filePath(nombre);
    if (QFileInfo(ruta).isFile())
        return ruta;
    // Only an unknown suffix leads to the search by extension: "N1.2" may find N1.2.dot, while a
    // missing "N1a.doc" is not replaced by N1a.dot.
    if (!ExtensionesPlantilla().contains(QFileInfo(nombre).suffix().toLower()))
        return PlantillaModelo(carpeta, nombre);
    return {};
}

QString DocumentoCampos(const QString& carpeta)
{
    return PlantillaModelo(carpeta, QStringLiteral("Campos de combinación"));
}

bool AbrePlantillaParaDiseno(const QString& carpeta, const QString& plantilla, QString* error)
{
    QStringList ficheros{plantilla};
    const QString campos = DocumentoCampos(carpeta);
    // The field list is optional: without it the template opens alone.
    if (!campos.isEmpty())
        ficheros << campos;
    return libreoffice::abreEnWriter({QStringLiteral("-o")}, ficheros, error);
}
