#include "app/ServicioMensajesQt.h"
#include "app/TVMain.h"
#include "store/Conexion.h"
#include "util/Mensajes.h"

#include <QApplication>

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
    // The login dialog is the only window while it is open; closing it must not end the
    // program before the main window has decided what to do.
    app.setQuitOnLastWindowClosed(false);
    TVMain w(carpeta);
    app.setQuitOnLastWindowClosed(true);
    w.show();
    return app.exec();
}
