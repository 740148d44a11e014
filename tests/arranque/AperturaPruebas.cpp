// Linked into every test program (tests/CMakeLists.txt): from the start of the application,
// the documents the program shows go to its own PDF viewer as on a desktop, and anything it
// would hand to a program outside goes only to QDesktopServices, whose handlers the tests set
// (the offscreen platform opens nothing). So no test starts LibreOffice Calc or the desktop's
// viewer. A test that wants to see what is opened installs its own answer with
// dialogos::respondeApertura.

#include "widgets/Dialogos.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

namespace {

void sinProgramasExternos()
{
    dialogos::respondeApertura([](const QString& ruta, QWidget* padre) {
        if (ruta.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) &&
            dialogos::muestraEnVisor(ruta, padre))
            return true;
        QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
        return false;
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(sinProgramasExternos)
