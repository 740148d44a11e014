// Times report N.2 of a city-sized draw (3,500 stations of 9 members, or --mesas N) in a
// temporary database made for the run:
//   - the bound: reading the same selection from the store, then QPdfWriter drawing the same
//     strings at fixed positions, one page per station and copy, with no layout at all; and
//     the same bound compressing its pages at the report's level, for information;
//   - the report to PDF: selection, pagination, every page painted;
//   - the preview: from the selection to the first page on screen, the rest of the
//     generation, and paging to page 6,000; with the process's peak memory.
//
//   bench_informe [--mesas N] [--rondas R] [--conservar]
#include "UtilBench.h"
#include "documents/CompresionPdf.h"
#include "documents/InformeMesas.h"
#include "documents/SeleccionAvisos.h"
#include "documents/ui/TVRBPrev.h"
#include "documents/ui/VisorInforme.h"
#include "store/Conexion.h"
#include "store/CreaBase.h"
#include "util/Mensajes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <sys/resource.h>

namespace {

using bench::picoMemoriaMiB;

QTextStream out(stdout);

double segundos(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

// Reads the second field of statm, the resident set in pages, and takes a page as 4096 bytes:
// 25,600 pages give 100 MiB. The division is between integers, so the figure is cut to whole MiB.
// Gives -1 if the file cannot be opened or has fewer than two fields.
long memoriaActualMiB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> campos = f.readAll().split(' ');
    return campos.size() > 1 ? campos.at(1).toLong() * 4096 / (1024 * 1024) : -1;
}

// The label fills 52 columns, aligned left, so the times line up. It must arrive already
// formatted: a %1 or %2 left in it would be taken by the chained arg calls that follow. Qt::endl
// flushes, so each step shows as soon as it ends.
void linea(const QString& paso, double s, const QString& extra = {})
{
    out << QStringLiteral("%1 %2 s  %3").arg(paso, -52).arg(s, 8, 'f', 3).arg(extra) << Qt::endl;
}

// Fills the store in two parts: the election's general data go into the existing rows of MIEMBROS,
// then nine members per station into RESULT, built from the row number alone so that every run
// with the same count has the same data. Returns false with *error at the first failure.
bool llenaResultados(int mesas, QString* error)
{
    QSqlDatabase db = store::DBMESAS();
    QSqlQuery m(db);
    // An UPDATE adds no row, so these values are stored only if the new database already has one
    // in MIEMBROS. It runs before the transaction below, whose rollback therefore does not undo
    // it.
    if (!m.exec(QStringLiteral(
            "UPDATE MIEMBROS SET FECHAELECTORAL = '2027-05-23', JUNTADE = 'MADRID', "
            "TIPOELECCIONES = 'LOCALES', TIPOELECCIONES_LARGO = 'ELECCIONES LOCALES Y "
            "AUTONÓMICAS 2027', CIRC = 'Madrid', MUNICIPIOAYTO = 'Madrid', PROVINCIAAYTO = "
            "'Madrid', FECHASORTEO = '2027-04-30', HORASORTEO = '10:00'"))) {
        *error = m.lastError().text();
        return false;
    }
    // One transaction for all the rows: the default 3,500 stations mean 31,500 inserts, and a
    // commit for each would make the preparation far slower.
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    // Prepared once and executed per row. NUMSORTEO, APELLIDO2 and NOMBRE are literals, so the
    // fourteen bound positions do not match the column numbers: position 10 is APELLIDO1 and 11 is
    // IDENTIFICADOR.
    q.prepare(QStringLiteral(
        "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS, "
        "ORDENCARGA, ORDENENLISTAS, APELLIDO1, APELLIDO2, NOMBRE, IDENTIFICADOR, "
        "DOMICILIOELECTOR1, DOMICILIOELECTOR2) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "'MUÑOZ', 'MARÍA JOSÉ', ?, ?, ?)"));
    struct Puesto
    {
        const char* pv;
        const char* ts;
        int orpv, orts;
    };
    // The nine places of a station, in the order they are inserted. The loop indexes this table
    // with i % 9 and counts mesas * 9 rows, so its size and those nines must change together. No
    // two entries with the same pv and ts share both orders.
    static const Puesto puestos[] = {{"P", "T", 1, 1}, {"P", "S", 1, 2}, {"P", "S", 1, 3},
                                     {"V", "T", 1, 1}, {"V", "T", 2, 1}, {"V", "S", 1, 2},
                                     {"V", "S", 1, 3}, {"V", "S", 2, 2}, {"V", "S", 2, 3}};
    const int filas = mesas * 9;
    for (int i = 0; i < filas; ++i) {
        const int mesa = i / 9;
        const Puesto& p = puestos[i % 9];
        // Each district takes 200 stations: 100 sections of two, A and B. Station 201 (counting
        // from 0) gets district 02, section "001 " and B. The three values together identify a
        // station, which cotaPdf needs to tell where one ends. The padding is a minimum width:
        // from station 19,800 on the district has three digits.
        q.bindValue(0, QStringLiteral("%1").arg(mesa / 200 + 1, 2, 10, QLatin1Char('0')));
        q.bindValue(1, QStringLiteral("%1 ").arg((mesa / 2) % 100 + 1, 3, 10, QLatin1Char('0')));
        // The section carries a trailing blank, making four characters for three digits.
        q.bindValue(2, mesa % 2 ? QStringLiteral("B") : QStringLiteral("A"));
        q.bindValue(3, QString::fromLatin1(p.pv));
        q.bindValue(4, QString::fromLatin1(p.ts));
        q.bindValue(5, QString::fromLatin1(*p.ts == 'T' ? "A" : "B"));
        q.bindValue(6, p.orpv);
        q.bindValue(7, p.orts);
        q.bindValue(8, i + 1);
        // Repeats after 10,000 rows, unlike the surname and the identifier below, which take the
        // whole row number and so differ in every row.
        q.bindValue(9, QStringLiteral("%1").arg(i % 10000, 4, 10, QLatin1Char('0')));
        q.bindValue(10, QStringLiteral("FERNÁNDEZ-%1").arg(i));
        q.bindValue(11, QStringLiteral("%1Z").arg(10000000 + i));
        q.bindValue(12, QStringLiteral("CALLE DE ALCALÁ, %1").arg(i % 500));
        q.bindValue(13, QStringLiteral("28%1 MADRID").arg(i % 100, 3, 10, QLatin1Char('0')));
        if (!q.exec()) {
            *error = q.lastError().text();
            db.rollback();
            return false;
        }
    }
    // Releases the statement before the commit, so that it is not still active when its
    // transaction ends.
    q.finish();
    if (!db.commit()) {
        *error = db.lastError().text();
        return false;
    }
    return true;
}

// Returns the query already standing on its first row, which the caller must use before calling
// next() again. An empty selection counts as a failure: the message is printed here and the result
// is null, so callers only have to stop.
std::unique_ptr<QSqlQuery> abreSeleccion()
{
    FiltrosAvisos f;
    f.modeloN2 = true;
    auto q = std::make_unique<QSqlQuery>(store::DBMESAS());
    // Rows are read once and in order, so the driver need not keep those already passed. This has
    // to be set before the query is executed.
    q->setForwardOnly(true);
    QString error;
    if (!AbreSeleccionAvisos(*q, f, &error) || !q->next()) {
        out << "Selección vacía o fallida: " << error << Qt::endl;
        return nullptr;
    }
    return q;
}

// The bound: the same rows read the same way, then their strings and the heading's drawn at
// fixed places on one page per station for the board and one for the judge; no measuring,
// no frames, no pagination.
int cotaPdf(const QString& ruta, const DatosGenerales& g)
{
    // The selection is opened and read inside this function so that the bound's time includes the
    // reading, as the report's does.
    auto q = abreSeleccion();
    if (!q)
        return -1;
    FuenteConsultaInforme fuente(std::move(q));
    // The rows are kept in memory because they are drawn twice, once per copy, and a forward-only
    // query cannot go back to the start.
    QVector<FilaInforme> filas;
    FilaInforme f;
    while (fuente.siguiente(&f))
        filas << f;
    QPdfWriter pdf(ruta);
    // Layout and resolution are set before the painter starts, so they already hold for the first
    // page. The layout is the report's own, which keeps both PDFs on the same page format.
    pdf.setPageLayout(InformeMesas(ModeloInforme::N2, g).disenoPagina());
    pdf.setResolution(600);
    QPainter p(&pdf);
    // Device units per millimetre at the 600 dpi set above: about 23.62, so 13.5 mm is about 319
    // units. Both 600s must agree or every position shifts.
    const double k = 600 / 25.4;
    const QFont titulo = InformeMesas::fuente(18, true);
    const QFont normal = InformeMesas::fuente(9);
    const QFont fila = InformeMesas::fuente(7, true);
    int paginas = 0;
    const QStringList cabecera{
        QStringLiteral("COMUNICACIÓN DE LA COMPOSICIÓN DE LAS MESAS"),
        QStringLiteral("Circunscripción Electoral"), QStringLiteral("Municipio"),
        QStringLiteral("Distrito Censal"), QStringLiteral("Sección"), QStringLiteral("Mesa"),
        QStringLiteral("Junta Electoral de Zona de"), g.circ.toUpper(), g.municipioAyto.toUpper(),
        g.juntaDe,
        QStringLiteral("De conformidad con lo previsto en el art. 26 de la Ley Orgánica del "
                       "Régimen Electoral General y a los efectos de lo establecido en los "
                       "artículos 27.5 y 101.2 de dicha Ley, han sido"),
        QStringLiteral("nombrados para los cargos que se indican de los/las electores/as que a "
                       "continuación se detallan:"),
        QStringLiteral("CARGO EN LA MESA"), QStringLiteral("1º APELLIDO"),
        QStringLiteral("2º APELLIDO"), QStringLiteral("NOMBRE"), QStringLiteral("D.N.I."),
        QStringLiteral("NºELECTOR"), QStringLiteral("D I R E C C I Ó N")};
    // The whole set of stations is drawn for one copy and then again for the other, so 3,500
    // stations give 7,000 pages.
    for (int copia = 0; copia < 2; ++copia) {
        int i = 0;
        while (i < filas.size()) {
            // The writer opens with its first page ready; calling newPage() for it as well would
            // leave a blank sheet at the front.
            if (paginas++ > 0)
                pdf.newPage();
            p.setFont(titulo);
            p.drawText(QPointF(13.5 * k, 15 * k), g.tipoEleccionesLargo);
            p.setFont(normal);
            double y = 30;
            // Nineteen strings, 2 mm apart from 30 mm: the last falls at 66 mm, above the rows
            // that start at 75.
            for (const QString& t : cabecera) {
                p.drawText(QPointF(13.5 * k, y * k), t);
                y += 2;
            }
            p.setFont(fila);
            const FilaInforme& primera = filas.at(i);
            y = 75;
            // Advances the outer loop's index while the station stays the same; the first row
            // always matches itself, so each page uses at least one row. Rows of a station must
            // come together, or it would be split over several pages. With nine rows, y goes from
            // 75 to 158.34 mm, and the closing texts are placed from there.
            for (; i < filas.size() && filas.at(i).distrito == primera.distrito &&
                   filas.at(i).seccion == primera.seccion && filas.at(i).mesa == primera.mesa;
                 ++i) {
                const FilaInforme& r = filas.at(i);
                const QString textos[] = {r.pv + r.ts, r.apellido1, r.apellido2, r.nombre,
                                          r.identificador, r.mesa + r.ordenEnListas,
                                          r.domicilio1, r.domicilio2};
                double x = 14;
                for (const QString& t : textos) {
                    p.drawText(QPointF(x * k, y * k), t);
                    x += 33;
                }
                y += 9.26;
            }
            p.setFont(normal);
            p.drawText(QPointF(174.6 * k, (y + 2) * k), QStringLiteral("FIRMA"));
            p.drawText(QPointF(13.5 * k, (y + 20) * k),
                       copia ? QStringLiteral("SR./A. JUEZ")
                             : QStringLiteral("SR/A PRESIDENTE/A DE LA JUNTA ELECTORAL DE ZONA DE"));
            p.drawText(QPointF(13.5 * k, (y + 28) * k), QStringLiteral("N.2"));
        }
    }
    p.end();
    return paginas;
}

} // namespace

int main(int argc, char* argv[])
{
    // Must come before QApplication, which loads the platform plugin when constructed. The preview
    // is then painted in memory and no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Mensajes::instalar(std::make_unique<Mensajes::ServicioConsola>());
    QStringList args = app.arguments().mid(1);
    // Gives the default when the option is missing or is the last argument. Text that is not a
    // number becomes 0.
    auto opcion = [&](const char* nombre, int valor) {
        const int i = int(args.indexOf(QLatin1String(nombre)));
        return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : valor;
    };
    const int mesas = opcion("--mesas", 3500);
    const int rondas = opcion("--rondas", 1);
    const bool conservar = args.contains(QStringLiteral("--conservar"));

    QTemporaryDir dir;
    dir.setAutoRemove(!conservar);
    QString error;
    const store::ConfigConexion config = store::ConfigConexion::desdeEntorno(dir.path());
    QElapsedTimer t;
    t.start();
    if (!store::creaBaseDatos(config, QStringLiteral("SORTEO"), &error) ||
        !store::ConectaDBMESAS(config, &error)) {
        out << "No se pudo crear la base de datos: " << error << Qt::endl;
        return 1;
    }
    if (!llenaResultados(mesas, &error)) {
        out << "No se pudieron guardar los miembros: " << error << Qt::endl;
        return 1;
    }
    linea(QStringLiteral("base temporal y %1 miembros en %2 mesas").arg(mesas * 9).arg(mesas),
          segundos(t));
    DatosGenerales g;
    if (!datosgenerales::lee(&g, &error)) {
        out << error << Qt::endl;
        return 1;
    }
    out << "memoria antes de empezar: " << memoriaActualMiB() << " MiB" << Qt::endl;

    // Every round works on the same database and overwrites the same two PDFs, so the sizes are
    // printed before the next file is written.
    for (int ronda = 1; ronda <= rondas; ++ronda) {
        out << "--- ronda " << ronda << Qt::endl;
        t.restart();
        const QString cota = dir.filePath(QStringLiteral("cota.pdf"));
        const int paginasCota = cotaPdf(cota, g);
        const double sCota = segundos(t);
        linea(QStringLiteral("cota: leer la selección + textos fijos en PDF"), sCota,
              QStringLiteral("%1 páginas, %2 MiB")
                  .arg(paginasCota)
                  .arg(QFileInfo(cota).size() / 1048576.0, 0, 'f', 1));

        t.restart();
        const QString ruta = dir.filePath(QStringLiteral("n2.pdf"));
        int paginas = 0;
        {
            auto q = abreSeleccion();
            if (!q)
                return 1;
            FuenteConsultaInforme fuente(std::move(q));
            InformeMesas informe(ModeloInforme::N2, g);
            if (!informe.generaDesde(fuente)) {
                out << fuente.error() << Qt::endl;
                return 1;
            }
            // The clock is not restarted here: this is a part of sInforme, not an addition to it.
            // With 2 s here and 9 s in total, 7 s went into painting and saving the pages.
            const double sPaginado = segundos(t);
            if (!GuardaInformePdf(informe, ruta, &error)) {
                out << error << Qt::endl;
                return 1;
            }
            paginas = informe.paginas();
            linea(QStringLiteral("  de ello: selección + paginación"), sPaginado);
        }
        const double sInforme = segundos(t);
        linea(QStringLiteral("N.2 a PDF: selección + paginación + páginas"), sInforme,
              QStringLiteral("%1 páginas, %2 MiB")
                  .arg(paginas)
                  .arg(QFileInfo(ruta).size() / 1048576.0, 0, 'f', 1));
        out << QStringLiteral("N.2 / cota = %1 (objetivo <= 1.5)").arg(sInforme / sCota, 0, 'f', 2)
            << Qt::endl;
        // The report compresses its pages at a quicker level than QPdfWriter's default; the
        // same bound at that level shows what is left of the rest of its work.
        t.restart();
        {
            // Nothing refers to this object again; cotaPdf can only feel its effect while it is
            // alive, so it must be declared before the call and in the same block.
            const CompresionRapidaPdf compresion;
            cotaPdf(cota, g);
        }
        const double sCotaRapida = segundos(t);
        linea(QStringLiteral("cota con la compresión del informe (nivel %1)")
                  .arg(CompresionRapidaPdf::kNivel),
              sCotaRapida,
              QStringLiteral("%1 MiB").arg(QFileInfo(cota).size() / 1048576.0, 0, 'f', 1));
        out << QStringLiteral("N.2 / cota al mismo nivel = %1").arg(sInforme / sCotaRapida, 0, 'f', 2)
            << Qt::endl;

        // The preview, as the printing page opens it.
        t.restart();
        auto q = abreSeleccion();
        if (!q)
            return 1;
        auto* vista = new TVRBPrev;
        // The view is handed the report and the row source with their ownership, since it goes on
        // using them from the event loop after this call.
        vista->muestraInforme(std::make_shared<InformeMesas>(ModeloInforme::N2, g),
                              std::make_unique<FuenteConsultaInforme>(std::move(q)),
                              QStringLiteral("N2_SORTEO_1"));
        // There is no exec() in this program, so the preview advances only while events are
        // processed here. Page numbers start at 1; abreSeleccion has already made sure there is a
        // row to show.
        while (vista->visor()->pagina() < 1)
            QCoreApplication::processEvents();
        // repaint() paints at once, where update() would only queue it, so the time taken next
        // includes the drawing of the page.
        vista->visor()->viewport()->repaint();
        const double sPrimera = segundos(t);
        linea(QStringLiteral("vista previa: primera página en pantalla"), sPrimera,
              QStringLiteral("memoria %1 MiB").arg(memoriaActualMiB()));
        while (vista->generando())
            QCoreApplication::processEvents();
        // Still counted from the opening of the selection, so it includes sPrimera; the rest of
        // the generation is the difference.
        linea(QStringLiteral("vista previa: generación completa"), segundos(t),
              QStringLiteral("%1 páginas, memoria %2 MiB")
                  .arg(vista->visor()->paginas())
                  .arg(memoriaActualMiB()));
        t.restart();
        // The page is fixed and does not follow --mesas: at one page per station and copy, it
        // takes at least 3,000 stations to reach it.
        vista->visor()->irAPagina(6000);
        vista->visor()->viewport()->repaint();
        linea(QStringLiteral("vista previa: ir a la página 6000 y pintarla"), segundos(t),
              QStringLiteral("páginas pintadas en total: %1").arg(vista->visor()->paginasPintadas()));
        vista->close();
        // processEvents() leaves deferred deletions pending when no event loop is running, so any
        // queued by close() are carried out here. Otherwise the view could last into the next
        // round and swell its memory figures.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The highest point of the whole process, with the filling of the store, the bounds and all
    // the rounds, not of the preview alone.
    out << "pico de memoria del proceso: " << picoMemoriaMiB() << " MiB" << Qt::endl;
    return 0;
}
