#include "widgets/ServicioMensajesQt.h"
#include "app/FinPorSenal.h"
#include "app/TVMain.h"
#include "store/Conexion.h"
#include "util/Mensajes.h"
#include "util/Terminacion.h"

#include <QApplication>
#include <cstdlib>

// Start-up order: the program folder, the connection to its database, then the main window,
// which asks for the access code before anything else happens.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(Mensajes::tituloAplicacion());
    QApplication::setApplicationDisplayName(QStringLiteral("Quorvel"));
    Mensajes::instalar(std::make_unique<ServicioMensajesQt>());

    const QString carpeta = store::carpetaPrograma(app.arguments());
    QString error;
    if (!store::ConectaDBMESAS(store::ConfigConexion::desdeEntorno(carpeta), &error)) {
        Mensajes::error(QStringLiteral("Base de datos"), error);
        return 1;
    }
    // Qt ends the process with exit() when it loses the display; detaching here first lets the
    // embedded engine shut down without an attachment still open (one such exit was seen to
    // leave the engine spinning with its shared lock file held).
    std::atexit([] { store::CierraDBMESAS(); });
    // After the first connection: the engine has installed its own signal handlers by now.
    FinPorSenal finPorSenal;
    // The login dialog is the only window while it is open; closing it must not end the
    // program before the main window has decided what to do.
    app.setQuitOnLastWindowClosed(false);
    TVMain w(carpeta);
    // SIGTERM while the login dialog was open: nothing more to do.
    if (Terminacion::pedida())
        return 0;
    app.setQuitOnLastWindowClosed(true);
    w.show();
    const int salida = app.exec();
    return Terminacion::pedida() ? 0 : salida;
}
