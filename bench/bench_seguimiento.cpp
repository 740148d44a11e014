// Times the follow-up of notifications on a city-sized draw (3,500 stations of 9 members:
// 31,500 members, or --mesas N) in a temporary database made for the run:
//   - reading the members with their events and states (what the window reads on opening and
//     after every marking), with no event and with one event per member;
//   - opening the window "Seguimiento de notificaciones" until its grid is filled;
//   - marking 1,000 selected members at once (one transaction), as the window does it, and
//     1,000 receipts from a list of documents, as `quorvel-cli notificar` does it;
//   - finding one member by its document, as the scanner does it.
//
//   bench_seguimiento [--mesas N] [--rondas R]
#include "ResultadosSinteticos.h"
#include "UtilBench.h"
#include "draw/ModeloSeguimiento.h"
#include "draw/Seguimiento.h"
#include "draw/ui/VentanaSeguimiento.h"
#include "util/Mensajes.h"
#include "util/Reloj.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QTextStream out(stdout);

double segundos(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e9;
}

int valor(QStringList& args, const QString& opcion, int porOmision)
{
    const int i = args.indexOf(opcion);
    if (i < 0 || i + 1 >= args.size())
        return porOmision;
    const int v = args.at(i + 1).toInt();
    args.remove(i, 2);
    return v > 0 ? v : porOmision;
}

double leeMiembros(int* n)
{
    QElapsedTimer t;
    t.start();
    QList<seguimiento::Miembro> l;
    QString error;
    if (!seguimiento::leeMiembros(1, Reloj::hoy(), &l, &error))
        out << "error: " << error << Qt::endl;
    *n = int(l.size());
    return segundos(t);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Mensajes::instalar(std::make_unique<Mensajes::ServicioConsola>());
    QStringList args = app.arguments().mid(1);
    const int mesas = valor(args, QStringLiteral("--mesas"), 3500);
    const int rondas = valor(args, QStringLiteral("--rondas"), 3);
    const int miembros = mesas * 9;
    const int marcados = qMin(1000, miembros / 3);

    QTemporaryDir dir;
    store::ConfigConexion config;
    if (!bench::baseNueva(dir.filePath(QStringLiteral("base")), &config))
        return 1;
    QString error;
    if (!store::ConectaDBMESAS(config, &error) || !llenaResultados(miembros, &error)) {
        out << "error: " << error << Qt::endl;
        return 1;
    }
    // The draw was on 28/06/2024: a week later every deadline mark is being computed.
    Reloj::Fijado reloj(QDateTime(QDate(2024, 7, 5), QTime(10, 0)));
    out << "Seguimiento de notificaciones: " << miembros << " miembros (" << mesas
        << " mesas), " << rondas << " rondas" << Qt::endl;

    int n = 0;
    double lectura = 1e9;
    for (int r = 0; r < rondas; ++r)
        lectura = qMin(lectura, leeMiembros(&n));
    out << QStringLiteral("  leer miembros y estados, sin eventos:        %1 s (%2 miembros)")
               .arg(lectura, 0, 'f', 3)
               .arg(n)
        << Qt::endl;

    // Rounds of marking: notices for 1,000 selected members, then their receipts from a list
    // of documents.
    double marcaMejor = 1e9, marcaPeor = 0, listaMejor = 1e9, listaPeor = 0;
    for (int r = 0; r < rondas; ++r) {
        QList<int> ordenes;
        QString documentos;
        for (int i = 0; i < marcados; ++i) {
            const int oc = r * marcados + i + 1;
            ordenes << oc;
            documentos += QStringLiteral("%1Z\n").arg(10000000 + oc - 1);
        }
        seguimiento::Anotacion a;
        a.tipo = seguimiento::Tipo::Notificado;
        a.fecha = QDate(2024, 7, 1);
        a.forma = seguimiento::Forma::PorAgente;
        a.agente = QStringLiteral("AGENTE DE PRUEBA");
        QElapsedTimer t;
        t.start();
        if (!seguimiento::anota(1, ordenes, a, &error)) {
            out << "error: " << error << Qt::endl;
            return 1;
        }
        const double s = segundos(t);
        marcaMejor = qMin(marcaMejor, s);
        marcaPeor = qMax(marcaPeor, s);

        t.restart();
        QList<seguimiento::Miembro> l;
        QList<int> nombrados;
        QStringList errores;
        if (!seguimiento::leeMiembros(1, Reloj::hoy(), &l, &error) ||
            !seguimiento::miembrosDeLista(documentos, l, &nombrados, &errores)) {
            out << "error: " << error << errores.join(QLatin1Char('\n')) << Qt::endl;
            return 1;
        }
        a.tipo = seguimiento::Tipo::Acuse;
        if (!seguimiento::anota(1, nombrados, a, &error)) {
            out << "error: " << error << Qt::endl;
            return 1;
        }
        const double s2 = segundos(t);
        listaMejor = qMin(listaMejor, s2);
        listaPeor = qMax(listaPeor, s2);
    }
    out << QStringLiteral("  marcar %1 miembros a la vez (notificados):   %2 s mejor, %3 s peor")
               .arg(marcados)
               .arg(marcaMejor, 0, 'f', 3)
               .arg(marcaPeor, 0, 'f', 3)
        << Qt::endl;
    out << QStringLiteral("  %1 acuses de una lista (leer, buscar, anotar): %2 s mejor, %3 s "
                          "peor")
               .arg(marcados)
               .arg(listaMejor, 0, 'f', 3)
               .arg(listaPeor, 0, 'f', 3)
        << Qt::endl;

    lectura = 1e9;
    for (int r = 0; r < rondas; ++r)
        lectura = qMin(lectura, leeMiembros(&n));
    out << QStringLiteral("  leer miembros y estados, %1 con eventos:  %2 s")
               .arg(rondas * marcados)
               .arg(lectura, 0, 'f', 3)
        << Qt::endl;

    double apertura = 1e9;
    double busqueda = 0;
    for (int r = 0; r < rondas; ++r) {
        QElapsedTimer t;
        t.start();
        VentanaSeguimiento v(1);
        v.show();
        QApplication::processEvents();
        apertura = qMin(apertura, segundos(t));
        if (v.modelo()->rowCount() != miembros)
            out << "error: la ventana muestra " << v.modelo()->rowCount() << " filas" << Qt::endl;
        t.restart();
        const QList<int> f = v.modelo()->busca(QStringLiteral("%1Z").arg(10000000 + miembros - 1));
        busqueda = segundos(t);
        if (f.size() != 1)
            out << "error: búsqueda sin resultado" << Qt::endl;
    }
    out << QStringLiteral("  abrir la ventana hasta ver la rejilla:       %1 s")
               .arg(apertura, 0, 'f', 3)
        << Qt::endl;
    out << QStringLiteral("  buscar un miembro por su documento:          %1 ms")
               .arg(busqueda * 1000, 0, 'f', 2)
        << Qt::endl;
    out << QStringLiteral("  memoria máxima del proceso:                   %1 MiB")
               .arg(bench::picoMemoriaMiB())
        << Qt::endl;
    store::CierraDBMESAS();
    return 0;
}
