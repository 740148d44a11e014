#include "widgets/AbreHoja.h"

#include "documents/LibreOffice.h"
#include "util/Procesos.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QUrl>

void abreHojaDeCalculo(const QString& ruta)
{
    // Without a screen (the tests' offscreen platform) there is nobody to show it to.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    // Calc may stay open long after we end; it must not hold the database's files.
    Procesos::noHeredarDescriptores();
    // With the program's own office profile: Spanish and with no first-start dialogs, whatever
    // the desktop's language.
    const QString soffice = libreoffice::programa();
    if (!soffice.isEmpty() &&
        QProcess::startDetached(soffice, {libreoffice::argumentoPerfilInteractivo(),
                                          QStringLiteral("--calc"), QStringLiteral("--norestore"),
                                          ruta}))
        return;
    // A desktop without the office suite: whatever the desktop associates, or nothing.
    QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
}
