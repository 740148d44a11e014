/*
 * Runs the index repair on a worker thread while a local event loop keeps the calling thread free
 * to paint a progress window. The worker reaches the window and the result through calls queued to
 * contexto, so both are handled in the caller's thread and need no lock. The last queued call ends
 * the loop; the caller then joins the worker and returns the result.
 */
#include "app/ReparacionIndices.h"

#include "widgets/TVGC.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <memory>
#include <thread>
#include <QCoreApplication>

namespace {

// Whole seconds, rounded down: 1999 ms gives "1 s".
QString segundos(qint64 ms)
{
    return QStringLiteral("%1 s").arg(ms / 1000);
}

} // namespace

ResultadoReparacion reparaIndicesConAviso(const store::ConfigConexion& config,
                                          const std::function<void()>& antesDeReconstruir)
{
    ResultadoReparacion resultado;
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

    std::thread trabajo([&] {
        int reparados = 0;
        const bool ok = store::ReparaIndicesAntesDeConectar(
            config,
            [&](int apagados, const QString& tablas) {
                // Queued, so the worker does not wait for the window; apagados and tablas are
                // captured by value because the callback may have returned by the time this runs.
                QMetaObject::invokeMethod(
                    &contexto,
                    [&, apagados, tablas] {
                        resultado.indices = apagados;
                        reloj.start();
                        ventana = std::make_unique<TVGC>(
                            QCoreApplication::translate("ReparacionIndices",
                                                        "Reparando los índices %1…")
                                .arg(tablas));
                        ventana->setObjectName(QStringLiteral("TVReparaIndices"));
                        if (const QScreen* pantalla = QGuiApplication::primaryScreen())
                            ventana->move(pantalla->availableGeometry().center() -
                                          ventana->rect().center());
                        ventana->setContador(segundos(0));
                        ventana->show();
                        segundero.start();
                    },
                    Qt::QueuedConnection);
                if (antesDeReconstruir)
                    antesDeReconstruir();
            },
            nullptr, &reparados);
        // Posted after the window's call and so delivered after it; being queued, it also works if
        // it is posted before bucle.exec() starts.
        QMetaObject::invokeMethod(
            &contexto,
            [&, ok] {
                resultado.hecha = ok && resultado.indices > 0;
                bucle.quit();
            },
            Qt::QueuedConnection);
    });
    bucle.exec();
    // The worker holds references to these locals, so it must end before they go out of scope.
    trabajo.join();
    segundero.stop();
    if (resultado.indices > 0)
        resultado.milisegundos = reloj.elapsed();
    return resultado;
}
