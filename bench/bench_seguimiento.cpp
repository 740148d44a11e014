// Times the follow-up of notifications on a city-sized draw (3,500 stations of 9 members:
// 31,500 members, or --mesas N) in a temporary database made for the run:
//   - reading the members with their events and states (what the window reads on opening and
//     after every marking), with no event and with one event per member;
//   - opening the window "Seguimiento de notificaciones" until its grid is filled;
//   - marking 1,000 selected members at once (one transaction), as the window does it, and
//     1,000 receipts from a list of documents, as `quorvel-cli notificar` does it;
//   - finding one member by its document, as the scanner does it;
//   - the peak memory of this process and of `quorvel-cli notificaciones` and `notificar` run on
//     the same database, against 150 MiB.
// The reading of the members is printed beside its bound: the engine's own read of the same
// rows and columns and of the events, fetched through Firebird's interface with nothing built
// from them; the window's opening beside the same bound.
//
//   bench_seguimiento [--mesas N] [--rondas R]
#include "ResultadosSinteticos.h"
#include "UtilBench.h"
#include "draw/ModeloSeguimiento.h"
#include "draw/Seguimiento.h"
#include "draw/ui/VentanaSeguimiento.h"
#include "store/CargaMasiva.h"
#include "util/Mensajes.h"
#include "util/Reloj.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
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

// The bound of reading the members: the same columns of the same RESULT rows in the same
// order, and every event of the draw, fetched by the engine's own interface.
double cotaLectura(qint64* filas)
{
    QElapsedTimer t;
    t.start();
    store::CargaMasiva c;
    QString error;
    *filas = 0;
    if (!c.abre(store::configActual(), &error)) {
        out << "error: " << error << Qt::endl;
        return -1;
    }
    const QByteArray columnas = seguimiento::DatosMiembro::columnas().join(QLatin1Char(',')).toLatin1();
    for (const QByteArray& sql :
         {"SELECT " + columnas + " FROM RESULT WHERE NUMSORTEO = 1 ORDER BY "
                                 "NUMSORTEO,DISTRITO,SECCION,MESA,PV,AB,ORPV,ORTS",
          QByteArray("SELECT * FROM SEGUIMIENTO WHERE NUMSORTEO = 1 ORDER BY ID")}) {
        store::CargaMasiva::Sentencia* q = c.prepara(sql, &error);
        if (!q || !q->abreCursor(&error)) {
            out << "error: " << error << Qt::endl;
            return -1;
        }
        while (q->siguiente(&error))
            ++*filas;
    }
    c.deshace();
    c.cierra(&error);
    return segundos(t);
}

// Peak memory of a command of quorvel-cli on the bench's database (closed here meanwhile: the
// embedded engine lets one process open it), in MiB; -1 when it failed. Measured by
// /usr/bin/time, the command's parent: a child forked from this process would count this
// process's own memory, which it holds until its exec, as its peak.
long memoriaOrden(const store::ConfigConexion& config, const QStringList& orden)
{
    store::CierraDBMESAS();
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("QUORVEL_DB"), QString());
    p.setProcessEnvironment(e);
    p.start(QStringLiteral("/usr/bin/time"),
            QStringList{QStringLiteral("-f"), QStringLiteral("PICO %M"),
                        QStringLiteral(QUORVEL_CLI_PATH), QStringLiteral("--carpeta"),
                        config.carpeta} +
                orden);
    const bool bien = p.waitForFinished(600000) && p.exitCode() == 0;
    const QString err = QString::fromUtf8(p.readAllStandardError());
    if (!bien)
        out << "error: " << err << Qt::endl;
    long kib = -1;
    for (const QString& l : err.split(QLatin1Char('\n')))
        if (l.startsWith(QLatin1String("PICO ")))
            kib = l.mid(5).trimmed().toLong();
    QString error;
    store::ConectaDBMESAS(config, &error);
    return bien && kib > 0 ? kib / 1024 : -1;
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
    qint64 filasCota = 0;
    double cota = 1e9;
    for (int r = 0; r < rondas; ++r)
        cota = qMin(cota, cotaLectura(&filasCota));
    out << QStringLiteral("  leer miembros y estados, sin eventos:        %1 s (%2 miembros); "
                          "cota (el motor lee las mismas filas y columnas): %3 s; "
                          "lectura / cota: %4")
               .arg(lectura, 0, 'f', 3)
               .arg(n)
               .arg(cota, 0, 'f', 3)
               .arg(lectura / cota, 0, 'f', 2)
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
    cota = 1e9;
    for (int r = 0; r < rondas; ++r)
        cota = qMin(cota, cotaLectura(&filasCota));
    out << QStringLiteral("  leer miembros y estados, %1 con eventos:  %2 s; cota: %3 s; "
                          "lectura / cota: %4")
               .arg(rondas * marcados)
               .arg(lectura, 0, 'f', 3)
               .arg(cota, 0, 'f', 3)
               .arg(lectura / cota, 0, 'f', 2)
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
    out << QStringLiteral("  abrir la ventana hasta ver la rejilla:       %1 s (cota, la lectura "
                          "del motor: %2 s; apertura / cota: %3)")
               .arg(apertura, 0, 'f', 3)
               .arg(cota, 0, 'f', 3)
               .arg(apertura / cota, 0, 'f', 2)
        << Qt::endl;
    out << QStringLiteral("  buscar un miembro por su documento:          %1 ms")
               .arg(busqueda * 1000, 0, 'f', 2)
        << Qt::endl;
    out << QStringLiteral("  memoria máxima del proceso (con la ventana):  %1 MiB (cota 150 MiB)")
               .arg(bench::picoMemoriaMiB())
        << Qt::endl;

    // The command line's follow-up on the same draw: the list to a spreadsheet, and receipts
    // from a list of documents.
    const QString hoja = dir.filePath(QStringLiteral("seguimiento.xls"));
    const QString lista = dir.filePath(QStringLiteral("acuses.txt"));
    {
        QFile f(lista);
        f.open(QIODevice::WriteOnly);
        for (int i = rondas * marcados; i < qMin(miembros, (rondas + 1) * marcados); ++i)
            f.write(QStringLiteral("%1Z\n").arg(10000000 + i).toLatin1());
    }
    const long mNotificaciones = memoriaOrden(
        config, {QStringLiteral("notificaciones"), QStringLiteral("--sorteo"), QStringLiteral("1"),
                 QStringLiteral("--salida"), hoja});
    const long mNotificar = memoriaOrden(
        config, {QStringLiteral("notificar"), QStringLiteral("--sorteo"), QStringLiteral("1"),
                 QStringLiteral("--fichero"), lista, QStringLiteral("--fecha"),
                 QStringLiteral("01/07/2024")});
    out << QStringLiteral("  memoria máxima de quorvel-cli notificaciones: %1 MiB (cota 150 MiB)")
               .arg(mNotificaciones)
        << Qt::endl;
    out << QStringLiteral("  memoria máxima de quorvel-cli notificar:      %1 MiB (cota 150 MiB)")
               .arg(mNotificar)
        << Qt::endl;
    store::CierraDBMESAS();
    return 0;
}
