/*
 * Runs the database upgrade on a worker thread while the calling thread turns an event loop that
 * keeps the progress panel alive. The worker posts closures to contexto, which belongs to the
 * calling thread: one for each notice, which creates or updates the panel, and a last one that
 * fills in the outcome and ends the loop. The function returns only after the worker has been
 * joined, since both threads share its local variables by reference.
 */
#include "app/ActualizacionConAviso.h"

#include "store/JuegoCaracteres.h"
#include "widgets/TVGC.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <memory>
#include <thread>

namespace {

QString segundos(qint64 ms)
{
    // Integer division drops the fraction: 2999 ms still reads "2 s".
    return QStringLiteral("%1 s").arg(ms / 1000);
}

QString titulo(int paso, const QString& que)
{
    return QCoreApplication::translate("ActualizacionConAviso",
                                       "Actualizando la base de datos…\n%1…")
        .arg(store::TextoAvisoActualizacion(paso, que));
}

} // namespace

ResultadoActualizacion actualizaConAviso(const store::ConfigConexion& config,
                                         const std::function<void()>& alMostrar,
                                         const std::function<void(int)>& alAvisar)
{
    ResultadoActualizacion resultado;
    QEventLoop bucle;
    QObject contexto; // lives in this thread: the worker's calls run here
    std::unique_ptr<TVGC> ventana;
    QElapsedTimer reloj;
    QTimer segundero;
    segundero.setInterval(1000);
    QObject::connect(&segundero, &QTimer::timeout, &contexto, [&] {
        if (ventana)
            ventana->setContador(segundos(reloj.elapsed()));
    });
    bool terminado = false;

    std::thread trabajo([&] {
        QString error;
        bool avisado = false;
        const bool ok = store::ActualizaAntesDeConectar(
            config,
            [&](int paso, const QString& que) {
                avisado = true;
                const QString texto = titulo(paso, que);
                // The caption is captured by value because the worker's own string may be gone
                // when the queued closure runs; the other captures refer to locals of the outer
                // function.
                QMetaObject::invokeMethod(
                    &contexto,
                    [&, texto] {
                        resultado.textos << texto;
                        const auto centra = [&] {
                            if (const QScreen* pantalla = QGuiApplication::primaryScreen())
                                ventana->move(pantalla->availableGeometry().center() -
                                              ventana->rect().center());
                        };
                        if (ventana) {
                            // A longer caption widens the panel: centred again.
                            ventana->setTexto(texto);
                            centra();
                            return;
                        }
                        // The clock starts with the first notice, so the measured time leaves out
                        // whatever the worker did before it.
                        reloj.start();
                        ventana = std::make_unique<TVGC>(texto);
                        ventana->setObjectName(QStringLiteral("TVActualizaBase"));
                        ventana->setWindowTitle(QCoreApplication::translate(
                            "ActualizacionConAviso", "Actualizando la base de datos"));
                        ventana->setAvisoCierre(QCoreApplication::translate(
                            "ActualizacionConAviso",
                            "Espere a que termine la actualización de la base de datos"));
                        centra();
                        ventana->setContador(segundos(0));
                        ventana->show();
                        segundero.start();
                        if (alMostrar)
                            alMostrar();
                    },
                    Qt::QueuedConnection);
                if (alAvisar)
                    alAvisar(paso);
            },
            &error);
        // Queued after the notices to the same object, so it runs once every caption has been
        // handled.
        QMetaObject::invokeMethod(
            &contexto,
            [&, ok, avisado, error] {
                // Success without a notice means there was nothing to upgrade, so both flags stay
                // false. A failure counts as one only if it brings an error text.
                resultado.hecha = ok && avisado;
                resultado.fallida = !ok && !error.isEmpty();
                resultado.error = error;
                terminado = true;
                bucle.quit();
            },
            Qt::QueuedConnection);
    });
    // A request to end the program (FinPorSenal, once installed) ends every event loop; this one
    // is run again until the upgrade's thread has told its outcome or the program is ended
    // (FinPorSenal's time limit): the step under way is then either committed or discarded by
    // the engine at the next opening.
    while (!terminado) {
        bucle.exec();
        // Should exec return at once, this waits for events instead of spinning, and still runs
        // the worker's queued closures.
        if (!terminado)
            QCoreApplication::processEvents(QEventLoop::AllEvents |
                                            QEventLoop::WaitForMoreEvents);
    }
    trabajo.join();
    segundero.stop();
    // The clock is valid only if the panel was created; otherwise the time stays 0.
    if (reloj.isValid())
        resultado.milisegundos = reloj.elapsed();
    return resultado;
}
