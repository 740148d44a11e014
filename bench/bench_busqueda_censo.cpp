// Person search on the census page: bench_busqueda_censo CARPETA
//
// On the census already loaded in CARPETA/MESAS.FDB (bench_carga_censo leaves one in
// CARPETA/base_carga), prints for each kind of name search of the census dialog (names
// compared without case or accents) the time from the search to the first screen of rows
// (40) of the census grid, with the rows found, and, beside it, the same search on the stored
// names as typed (an exact-case LIKE on the column, what a search costs without the
// accent-free comparison), and the peak memory.
#include "UtilBench.h"
#include "census/ModeloCenso.h"
#include "lists/BusquedaPersonas.h"
#include "store/ConsultaVista.h"
#include "store/Conexion.h"
#include "util/Mensajes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <sys/resource.h>

#include <cstdio>

namespace {

using bench::picoMemoriaMiB;

double primerasFilas(census::ModeloCenso& modelo, const ConsultaVista& consulta, int* filas)
{
    QElapsedTimer reloj;
    reloj.start();
    QString error;
    if (!modelo.ponFiltro(consulta, &error)) {
        std::fprintf(stderr, "búsqueda: %s\n", qPrintable(error));
        *filas = -1;
        return 0;
    }
    for (int f = 0; f < qMin(40, modelo.rowCount()); ++f)
        modelo.valor(f, QStringLiteral("APELLIDO1"));
    *filas = modelo.rowCount();
    return reloj.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Mensajes::instalar(std::make_unique<Mensajes::ServicioConsola>());
    const QStringList a = app.arguments();
    if (a.size() != 2) {
        std::fprintf(stderr, "uso: bench_busqueda_censo CARPETA\n");
        return 2;
    }
    store::ConfigConexion config = store::ConfigConexion::desdeEntorno(a.at(1));
    config.servidor = false;
    config.baseDatos = QDir(a.at(1)).filePath(QStringLiteral("MESAS.FDB"));
    QString error;
    if (!store::ConectaDBMESAS(config, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    census::ModeloCenso modelo;
    QElapsedTimer reloj;
    reloj.start();
    if (!modelo.abre(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("Búsqueda de personas en el censo de %s: %d electores (abrir la vista %.0f ms)\n",
                qPrintable(a.at(1)), modelo.rowCount(), reloj.nsecsElapsed() / 1e6);

    // Real names of the loaded census, so that every search finds someone.
    QSqlQuery q(store::DBMESAS());
    q.exec(QStringLiteral("SELECT APELLIDO1, APELLIDO2, NOMBRE FROM CINTA WHERE ORDENCARGA = "
                          "(SELECT MAX(ORDENCARGA) / 2 FROM CINTA)"));
    q.next();
    const QString ape1 = q.value(0).toString().trimmed();
    const QString ape2 = q.value(1).toString().trimmed();
    const QString nombre = q.value(2).toString().trimmed();
    q.finish();
    std::printf("  elector de muestra: %s %s, %s\n", qPrintable(ape1), qPrintable(ape2),
                qPrintable(nombre));

    struct Caso
    {
        QString que;
        lists::CriterioBusqueda c;
        QString columna; // the same search on the stored column, for the comparison
        QString patron;
    };
    QList<Caso> casos;
    lists::CriterioBusqueda c;
    c.apellido1 = ape1.left(3).toLower();
    casos << Caso{QStringLiteral("apellido por iniciales (%1)").arg(c.apellido1), c,
                  QStringLiteral("apellido1"), ape1.left(3) + QLatin1Char('%')};
    c.apellido2 = ape2.left(3).toLower();
    casos << Caso{QStringLiteral("dos apellidos por iniciales (%1 %2)").arg(c.apellido1, c.apellido2),
                  c, QStringLiteral("apellido1"), ape1.left(3) + QLatin1Char('%')};
    c = {};
    c.apellido1 = ape1;
    c.nombre = nombre;
    c.tipoNombre = lists::TipoCoincidencia::Exacto;
    casos << Caso{QStringLiteral("apellido y nombre exactos (%1, %2)").arg(ape1, nombre), c,
                  QStringLiteral("apellido1"), ape1};
    c = {};
    c.nombre = nombre.left(3);
    casos << Caso{QStringLiteral("solo nombre por iniciales (%1)").arg(c.nombre), c,
                  QStringLiteral("nombre"), nombre.left(3) + QLatin1Char('%')};
    c = {};
    c.apellido1 = ape1.mid(1, 3);
    c.tipoNombre = lists::TipoCoincidencia::Contenido;
    casos << Caso{QStringLiteral("apellido por contenido (%1)").arg(c.apellido1), c,
                  QStringLiteral("apellido1"), QLatin1Char('%') + ape1.mid(1, 3) + QLatin1Char('%')};

    double peor = 0;
    for (const Caso& k : casos) {
        int filas = 0;
        const double ms =
            primerasFilas(modelo, lists::ConsultaBusqueda(k.c, lists::TablaBusqueda::Censo), &filas);
        peor = qMax(peor, ms);
        ConsultaVista directa{{QStringLiteral("Select * from cinta where %1 like :v").arg(k.columna)},
                              {{QStringLiteral(":v"), k.patron}}};
        int filasDirecta = 0;
        const double msDirecta = primerasFilas(modelo, directa, &filasDirecta);
        std::printf("  %s: %.0f ms (%d filas); la columna tal cual (%s): %.0f ms (%d filas)\n",
                    qPrintable(k.que), ms, filas, qPrintable(k.patron), msDirecta, filasDirecta);
        std::fflush(stdout);
    }
    std::printf("  búsqueda más lenta: %.0f ms; pico de memoria %ld MiB\n", peor, picoMemoriaMiB());
    modelo.cierra();
    store::CierraDBMESAS();
    return 0;
}
