#include "widgets/AbreHoja.h"

#include "util/Procesos.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

void abreHojaDeCalculo(const QString& ruta)
{
    // Without a screen (the tests' offscreen platform) there is nobody to show it to.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    // Calc may stay open long after we end; it must not hold the database's files.
    Procesos::noHeredarDescriptores();
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (!soffice.isEmpty() &&
        QProcess::startDetached(soffice, {QStringLiteral("--calc"), ruta}))
        return;
    // A desktop without the office suite: whatever the desktop associates, or nothing.
    QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
}
