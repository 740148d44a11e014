#include "widgets/ServicioMensajesQt.h"
#include "widgets/TraduccionesQt.h"
#include "app/FinPorSenal.h"
#include "app/ReparacionIndices.h"
#include "app/TVMain.h"
#include "documents/LibreOffice.h"
#include "store/Conexion.h"
#include "store/PreparaCarpeta.h"
#include "util/CarpetaTemporal.h"
#include "util/Mensajes.h"
#include "util/Procesos.h"
#include "util/Terminacion.h"
#include "util/Traduccion.h"

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>
#include <QCoreApplication>

// Start-up order: the program folder, the connection to its database, then the main window,
// which asks for the access code before anything else happens.
int main(int argc, char* argv[])
{
    // Before anything holds personal data in memory: no core dump of it, ever.
    Procesos::sinVolcadosDeMemoria();
    Procesos::normalizaEntorno();
    QApplication app(argc, argv);
    QApplication::setApplicationName(Mensajes::tituloAplicacion());
    QApplication::setApplicationDisplayName(QStringLiteral("Quorvel"));
    Mensajes::instalar(std::make_unique<ServicioMensajesQt>());
    // The program's own texts in the user's language when there is a translation for it, then
    // Qt's in the same language.
    traduccion::instala(&app);
    instalaTraduccionesQt(&app);

    const QString carpeta = store::carpetaPrograma(app.arguments());
    // Letters and pieces of them that a killed run left in its private temporary folder.
    temporales::limpiaRestos();
    QString error;
    // A first start makes the office's folder: database, templates and manual.
    if (!store::preparaCarpeta(store::ConfigConexion::desdeEntorno(carpeta), &error)) {
        Mensajes::error(QCoreApplication::translate("main", "Base de datos"), error);
        return 1;
    }
    // Indexes left off by a killed load: rebuilt now, with a window that says so, rather than
    // inside the connection below with nothing on the screen for seconds.
    const ResultadoReparacion reparacion =
        reparaIndicesConAviso(store::ConfigConexion::desdeEntorno(carpeta));
    if (reparacion.indices > 0)
        qInfo("Índices reconstruidos: %d en %.1f s", reparacion.indices,
              double(reparacion.milisegundos) / 1000.0);
    if (!store::ConectaDBMESAS(store::ConfigConexion::desdeEntorno(carpeta), &error)) {
        Mensajes::error(QCoreApplication::translate("main", "Base de datos"), error);
        return 1;
    }
    // Qt ends the process with exit() when it loses the display; detaching here first lets the
    // embedded engine shut down without an attachment still open (one such exit was seen to
    // leave the engine spinning with its shared lock file held).
    std::atexit([] { store::CierraDBMESAS(); });
    // After the first connection: the engine has installed its own signal handlers by now.
    FinPorSenal finPorSenal;
    // LibreOffice's first start, which every letter's profile is copied from, is done while the
    // clerk logs in rather than when the first letter is asked for.
    std::optional<libreoffice::PreparacionPerfil> preparacionLibreOffice;
    preparacionLibreOffice.emplace();
    // The login dialog is the only window while it is open; closing it must not end the
    // program before the main window has decided what to do.
    app.setQuitOnLastWindowClosed(false);
    int salida = 0;
    {
        TVMain w(carpeta);
        // SIGTERM while the login dialog was open: nothing more to do.
        if (!Terminacion::pedida()) {
            app.setQuitOnLastWindowClosed(true);
            w.show();
            salida = app.exec();
            // Access refused (too many wrong codes, or the code could not be checked): a
            // failure for whoever started the program.
            if (!w.lPermitidoElAcceso() && salida == 0)
                salida = 1;
        }
    }
    // A preparation still running stops now, before the engine's detach below can end the
    // process: its LibreOffice would otherwise run on alone.
    preparacionLibreOffice.reset();
    // The letters of this run go now: the exit below may not run the exit handlers.
    temporales::borraCarpetaPrivada();
    if (Terminacion::pedida()) {
        // The embedded engine was seen to spin in the detach after a signal; every change is in
        // a transaction that is either committed or discarded at the next open, so the program
        // does not wait for it longer than a desktop session waits before killing it.
        std::thread([] {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            std::_Exit(0);
        }).detach();
    }
    // Detached here, while the engine is whole, rather than from exit().
    store::CierraDBMESAS();
    return Terminacion::pedida() ? 0 : salida;
}
