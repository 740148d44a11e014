#include "app/ServicioMensajesQt.h"
#include "app/TVMain.h"
#include "store/Conexion.h"
#include "util/Mensajes.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(Mensajes::tituloAplicacion());
    Mensajes::instalar(std::make_unique<ServicioMensajesQt>());

    const QString carpeta = store::carpetaPrograma(app.arguments());
    QString error;
    if (!store::ConectaDBMESAS(store::ConfigConexion::desdeEntorno(carpeta), &error)) {
        Mensajes::error(QStringLiteral("Base de datos"), error);
        return 1;
    }
    TVMain w(carpeta);
    w.show();
    return app.exec();
}
