// Census grid benchmark: bench_censo_vista [CARPETA] [REGISTROS] [--cargar] [--comparar N]
//
// Opens the census page (grid model, frozen columns, detail tabs) on a census of REGISTROS
// electors (1,000,000 unless given) and prints the time to open it, the time to show the last
// row, the time of random jumps and of page-down scrolling, and the peak memory of the process.
// The database of CARPETA/base_carga is reused when it already holds that many rows
// (bench_carga_censo leaves one there); otherwise, or with --cargar, the census is loaded first
// through the page itself (its load button and progress window) and that load is timed too.
// The opening is paired with the opening of the same page on a census of N electors (10,000
// unless --comparar says otherwise; 0 leaves it out), kept in CARPETA/base_carga_N: opening a
// city's census should cost about what opening a village's does.
#include "UtilBench.h"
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
#include <memory>
#include <random>

namespace {

using bench::picoMemoriaMiB;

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
    const qint64 comparar = [&a] {
        const int i = a.indexOf(QStringLiteral("--comparar"));
        if (i < 0 || i + 1 >= a.size())
            return qint64(10000);
        const qint64 v = a.at(i + 1).toLongLong();
        a.remove(i, 2);
        return v;
    }();
    const QString trabajo =
        a.isEmpty() ? QDir::temp().filePath(QStringLiteral("quorvel-bench")) : a.takeFirst();
    const qint64 n = a.isEmpty() ? 1000000 : a.takeFirst().toLongLong();

    // Connects to the database of CARPETA/<nombre>, creating it when missing, and loads a census
    // of `registros` electors through the page (as the clerk does) when it holds another number
    // of rows or --cargar was given. Returns the load's seconds (-1 when nothing was loaded).
    long picoCarga = 0;
    const auto preparaBase = [&](const QString& nombre, qint64 registros, bool forzar,
                                 double* segundos) {
        *segundos = -1;
        store::CierraDBMESAS();
        const QString carpeta = QDir(trabajo).filePath(nombre);
        QDir().mkpath(carpeta);
        store::ConfigConexion config = store::ConfigConexion::desdeEntorno(carpeta);
        config.servidor = false;
        config.baseDatos = QDir(carpeta).filePath(QStringLiteral("MESAS.FDB"));
        QString error;
        if (!QFileInfo::exists(config.baseDatos) &&
            !store::creaBaseDatos(config, QStringLiteral("SORTEO"), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return false;
        }
        if (!store::ConectaDBMESAS(config, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return false;
        }
        census::ModeloCenso prueba;
        prueba.abre();
        const bool cargar = forzar || prueba.rowCount() != registros;
        prueba.cierra();
        if (!cargar)
            return true;
        // The load as the clerk runs it: file chosen, "Iniciar carga", question answered Yes
        // (console message service), progress window, census view reopened.
        PaginaCenso carga;
        carga.resize(1280, 700);
        carga.show();
        pinta(carga);
        const QString fichero =
            QDir(trabajo).filePath(QStringLiteral("censo_%1.txt").arg(registros));
        if (!QFileInfo::exists(fichero))
            bench::GeneradorCenso(20261214).escribe(fichero, registros);
        carga.ponFicheroCenso(fichero);
        QElapsedTimer reloj;
        reloj.start();
        carga.findChild<QPushButton*>(QStringLiteral("btIniciarCarga"))->click();
        *segundos = reloj.elapsed() / 1000.0;
        picoCarga = picoMemoriaMiB();
        return true;
    };
    // Opening the page: construction, the census view opened on CINTA, the first rows painted.
    const auto abrePagina = [](std::unique_ptr<PaginaCenso>* destino) {
        QElapsedTimer reloj;
        reloj.start();
        auto p = std::make_unique<PaginaCenso>();
        p->resize(1280, 700);
        p->muestraVistaGeneral();
        p->show();
        pinta(*p);
        const double ms = reloj.nsecsElapsed() / 1e6;
        if (destino)
            *destino = std::move(p);
        return ms;
    };

    // The small census first: its opening is the yardstick of the large one, both measured
    // with the program already warm (fonts, styles and the engine loaded by an opening before).
    double abrirPequeno = -1;
    qint64 filasPequeno = 0;
    double segundosCargaPequeno = -1;
    const QString nombrePequeno = QStringLiteral("base_carga_%1").arg(comparar);
    if (comparar > 0 && comparar != n) {
        if (!preparaBase(nombrePequeno, comparar, false, &segundosCargaPequeno))
            return 1;
        abrePagina(nullptr);
        std::unique_ptr<PaginaCenso> p;
        abrirPequeno = abrePagina(&p);
        filasPequeno = p->modelo()->rowCount();
    }
    double segundosCarga = -1;
    if (!preparaBase(QStringLiteral("base_carga"), n, forzarCarga, &segundosCarga))
        return 1;
    const long picoAntes = picoMemoriaMiB();
    abrePagina(nullptr);
    std::unique_ptr<PaginaCenso> paginaAbierta;
    const double abrir = abrePagina(&paginaAbierta);
    PaginaCenso& pagina = *paginaAbierta;
    QElapsedTimer reloj;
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
    if (abrirPequeno >= 0)
        std::printf("  abrir la página y mostrar las primeras filas sobre %lld filas: %.0f ms "
                    "(%s)\n  abrir %d filas / abrir %lld filas: %.2f\n",
                    static_cast<long long>(filasPequeno), abrirPequeno, qPrintable(nombrePequeno),
                    filas, static_cast<long long>(filasPequeno),
                    abrirPequeno > 0 ? abrir / abrirPequeno : 0.0);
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
