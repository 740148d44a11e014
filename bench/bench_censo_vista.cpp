// Census grid benchmark: bench_censo_vista [CARPETA] [REGISTROS]
//
// Opens the census page (grid model, frozen columns, detail tabs) on a census of REGISTROS
// electors (1,000,000 unless given) and prints the time to open it, the time to show the last
// row, the time of random jumps and of page-down scrolling, and the peak memory of the process.
// The database of CARPETA/base_carga is reused when it already holds that many rows
// (bench_carga_censo leaves one there); otherwise, or with --cargar, the census is loaded first
// through the page itself (its load button and progress window) and that load is timed too.
#include "GeneradorCenso.h"

#include "census/CargaCenso.h"
#include "census/ModeloCenso.h"
#include "census/ui/PaginaCenso.h"
#include "store/Conexion.h"
#include "store/CreaBase.h"
#include "util/Mensajes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTableView>
#include <QScrollBar>
#include <QPushButton>
#include <QToolButton>

#include <sys/resource.h>

#include <cstdio>
#include <random>

namespace {

long picoMemoriaMiB()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024;
}

// Lets the window paint what changed, as it would on screen.
void pinta(QWidget& w)
{
    QApplication::processEvents();
    w.repaint();
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Mensajes::instalar(std::make_unique<Mensajes::ServicioConsola>());
    QStringList a = app.arguments();
    a.removeFirst();
    const QString captura = [&a] {
        const int i = a.indexOf(QStringLiteral("--captura"));
        if (i < 0 || i + 1 >= a.size())
            return QString();
        const QString f = a.at(i + 1);
        a.remove(i, 2);
        return f;
    }();
    const bool forzarCarga = a.removeAll(QStringLiteral("--cargar")) > 0;
    const QString trabajo =
        a.isEmpty() ? QDir::temp().filePath(QStringLiteral("quorvel-bench")) : a.takeFirst();
    const qint64 n = a.isEmpty() ? 1000000 : a.takeFirst().toLongLong();
    const QString carpeta = QDir(trabajo).filePath(QStringLiteral("base_carga"));
    QDir().mkpath(carpeta);

    store::ConfigConexion config = store::ConfigConexion::desdeEntorno(carpeta);
    config.servidor = false;
    config.baseDatos = QDir(carpeta).filePath(QStringLiteral("MESAS.FDB"));
    QString error;
    if (!QFileInfo::exists(config.baseDatos) &&
        !store::creaBaseDatos(config, QStringLiteral("SORTEO"), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    if (!store::ConectaDBMESAS(config, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    census::ModeloCenso prueba;
    prueba.abre();
    const bool cargar = forzarCarga || prueba.rowCount() != n;
    prueba.cierra();
    const long picoAntes = picoMemoriaMiB();

    QElapsedTimer reloj;
    reloj.start();
    PaginaCenso pagina;
    pagina.resize(1280, 700);
    pagina.muestraVistaGeneral();
    pagina.show();
    pinta(pagina);
    const double abrir = reloj.nsecsElapsed() / 1e6;

    double segundosCarga = -1;
    long picoCarga = 0;
    if (cargar) {
        // The load as the clerk runs it: file chosen, "Iniciar carga", question answered Yes
        // (console message service), progress window, census view reopened.
        const QString fichero = QDir(trabajo).filePath(QStringLiteral("censo_%1.txt").arg(n));
        if (!QFileInfo::exists(fichero))
            bench::GeneradorCenso(20261214).escribe(fichero, n);
        pagina.ponFicheroCenso(fichero);
        reloj.restart();
        pagina.findChild<QPushButton*>(QStringLiteral("btIniciarCarga"))->click();
        segundosCarga = reloj.elapsed() / 1000.0;
        picoCarga = picoMemoriaMiB();
        pinta(pagina);
    }
    const int filas = pagina.modelo()->rowCount();

    reloj.restart();
    pagina.findChild<QToolButton*>(QStringLiteral("btUltimo"))->click();
    pinta(pagina);
    const double ultima = reloj.nsecsElapsed() / 1e6;
    auto* grid = pagina.findChild<QTableView*>(QStringLiteral("dgCargaCenso"));
    const QString apellido =
        pagina.modelo()->valor(filas - 1, QStringLiteral("APELLIDO1")).toString();

    // Jumps to random places, as dragging the scroll bar does.
    std::mt19937 azar(7);
    const int saltos = 200;
    reloj.restart();
    for (int i = 0; i < saltos; ++i) {
        const int fila = std::uniform_int_distribution<int>(0, filas - 1)(azar);
        const QModelIndex indice = pagina.modelo()->index(fila, 4);
        grid->setCurrentIndex(indice);
        grid->scrollTo(indice);
        pinta(pagina);
    }
    const double salto = reloj.nsecsElapsed() / 1e6 / saltos;

    // Scrolling down page by page from the top, as a clerk reading the census would.
    grid->scrollToTop();
    pinta(pagina);
    reloj.restart();
    const int paginasPantalla = 300;
    for (int i = 0; i < paginasPantalla; ++i) {
        grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        pinta(pagina);
    }
    const double avance = reloj.nsecsElapsed() / 1e6 / paginasPantalla;

    if (!captura.isEmpty()) {
        // A picture of the page after a jump to an excluded elector's neighbourhood, to look at.
        pagina.modelo()->ponExclusion(filas / 2 + 1, true);
        const QModelIndex medio = pagina.modelo()->index(filas / 2, 4);
        grid->setCurrentIndex(medio);
        grid->scrollTo(medio, QAbstractItemView::PositionAtCenter);
        pinta(pagina);
        pagina.grab().save(captura);
        grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum() / 3);
        pinta(pagina);
        pagina.grab().save(
            QString(captura).replace(QStringLiteral(".png"), QStringLiteral("_2.png")));
        pagina.modelo()->ponExclusion(filas / 2 + 1, false);
    }
    std::printf("Vista del censo sobre %d filas (ventana de %dx%d, %d filas por página de "
                "lectura, %d páginas en memoria como mucho)\n",
                filas, pagina.width(), pagina.height(), census::ModeloCenso::kFilasPorPagina,
                census::ModeloCenso::kPaginasEnCache);
    if (segundosCarga >= 0)
        std::printf("  carga desde la página (botón Iniciar carga, ventana de progreso): %.1f s, "
                    "%.0f registros/s, pico de memoria %ld MiB\n",
                    segundosCarga, filas / segundosCarga, picoCarga);
    std::printf("  abrir la página y mostrar las primeras filas: %.0f ms\n", abrir);
    std::printf("  ir a la última fila y mostrarla: %.0f ms (ORDENCARGA %d, %s)\n", ultima, filas,
                qPrintable(apellido));
    std::printf("  salto a una fila al azar y repintado: %.1f ms de media (%d saltos)\n", salto,
                saltos);
    std::printf("  avance de una pantalla (Av Pág): %.1f ms de media (%d pantallas)\n", avance,
                paginasPantalla);
    std::printf("  páginas leídas de la base: %lld\n",
                static_cast<long long>(pagina.modelo()->paginasLeidas()));
    std::printf("  pico de memoria del proceso: %ld MiB (antes de abrir la vista: %ld MiB)\n",
                picoMemoriaMiB(), picoAntes);
    return 0;
}
