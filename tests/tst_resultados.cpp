/*
 * Checks the results side of the draw end to end: post names, colour rules, the results page, the
 * spreadsheet export and the command line tool. The tests that need data build a BaseDatosPrueba
 * first, then insert RESULT rows through the datos helpers, which reach the database by
 * store::DBMESAS() and not through that object. Page tests open a draw and read the model, labels
 * and buttons; export tests read the written file back, either with leeSylk or by letting
 * LibreOffice convert it to CSV. Expected texts follow from the inserted order number, 100 times
 * the draw plus the post, so APE1_209 is the ninth post of draw 2.
 */
#include "BaseDatosPrueba.h"
#include "MensajesGuionados.h"
#include "tst_resultados_datos.h"

#include "draw/CalcCargo.h"
#include "draw/Resultados.h"
#include "draw/ResultadosModelo.h"
#include "draw/ui/PaginaResultados.h"
#include "draw/ui/RejillaResultados.h"
#include "util/Reloj.h"
#include "widgets/Dialogos.h"

#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QTemporaryDir>
#include "util/Texto.h"

#include <QtTest>

using resultados::EstiloCelda;

namespace {

// kNada is a default QColor, which is invalid and so equals none of the others. In the tables it
// means that the rule must leave that colour unset, which is different from setting black or
// white.
const QColor kRojo(255, 0, 0), kAmarillo(255, 255, 0), kVerde(0, 128, 0), kAgua(0, 255, 255),
    kLima(0, 255, 0), kBlanco(255, 255, 255), kNada;

// Cells of a SYLK file by (row, column), texts unquoted; enough for the C;Y;X;K records our
// writer emits.
QMap<QPair<int, int>, QString> leeSylk(const QString& ruta)
{
    // Keys are (Y, X) as written in the file, both counted from 1.
    QMap<QPair<int, int>, QString> celdas;
    QFile f(ruta);
    // An unreadable file gives an empty map, so the failure shows up in the caller's comparisons.
    if (!f.open(QIODevice::ReadOnly))
        return celdas;
    for (const QByteArray& bruta : f.readAll().split('\n')) {
        const QString linea = QString::fromUtf8(bruta).remove(QLatin1Char('\r'));
        if (!linea.startsWith(QLatin1String("C;")))
            continue;
        // The pattern wants Y before X and takes the rest of the line after K, semicolons
        // included. C;Y10;X8;K"APE1_209" gives key (10, 8) and the quoted text.
        static const QRegularExpression re(QStringLiteral("^C;Y(\\d+);X(\\d+);K(.*)$"));
        const QRegularExpressionMatch m = re.match(linea);
        if (!m.hasMatch())
            continue;
        // Numbers stay as their digits. Only quoted values are unwrapped, and only there is the
        // doubled semicolon turned back into one.
        QString k = m.captured(3);
        if (k.startsWith(QLatin1Char('"')) && k.endsWith(QLatin1Char('"')))
            k = k.mid(1, k.size() - 2).replace(QStringLiteral(";;"), QStringLiteral(";"));
        // Inserting replaces an earlier value, so the last record of a repeated cell wins.
        celdas.insert({m.captured(1).toInt(), m.captured(2).toInt()}, k);
    }
    return celdas;
}

// Calc's reading of a file, as CSV lines split on "," (our test texts hold no commas).
QList<QStringList> leidoPorCalc(const QString& ruta, QString* registro)
{
    // Holds both the LibreOffice profile and the CSV and is deleted on return. It is declared
    // before the process so that it is destroyed after it.
    QTemporaryDir dir;
    QProcess proceso;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // Overrides the locale of whoever runs the tests, so the conversion does not depend on it.
    entorno.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    proceso.setProcessEnvironment(entorno);
    proceso.setProcessChannelMode(QProcess::MergedChannels);
    // The private profile keeps this run apart from a LibreOffice the user may have open, which
    // would otherwise take over the request. In the filter options 44 and 34 are the character
    // codes of the comma and the double quote, which the parsing below relies on.
    proceso.start(QStandardPaths::findExecutable(QStringLiteral("soffice")),
                  {QStringLiteral("-env:UserInstallation=") +
                       QUrl::fromLocalFile(dir.filePath(QStringLiteral("perfil"))).toString(),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                   QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false"),
                   QStringLiteral("--outdir"), dir.filePath(QStringLiteral("csv")), ruta});
    // Allows 30 seconds to start and 180 to convert. On failure the process is killed and waited
    // for, so it is not still running when its object and the folder go away.
    if (!proceso.waitForStarted(30000) || !proceso.waitForFinished(180000)) {
        proceso.kill();
        proceso.waitForFinished(10000);
        *registro = QStringLiteral("soffice did not run to its end");
        return {};
    }
    *registro = QString::fromLocal8Bit(proceso.readAll());
    // The converter names its output after the input with the last suffix replaced, hence
    // completeBaseName: reserva.xls becomes reserva.csv.
    QFile csv(QDir(dir.filePath(QStringLiteral("csv")))
                  .filePath(QFileInfo(ruta).completeBaseName() + QStringLiteral(".csv")));
    if (!csv.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> filas;
    for (const QString& l : QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'))) {
        // Drops the empty piece after the final line break, which would otherwise count as a row
        // and upset the caller's row count.
        if (l.trimmed().isEmpty())
            continue;
        QStringList campos = l.split(QLatin1Char(','));
        // Quotes go only after the split. The size test keeps a field that is a single quote
        // character from being treated as a quoted pair.
        for (QString& c : campos)
            if (c.startsWith(QLatin1Char('"')) && c.endsWith(QLatin1Char('"')) && c.size() >= 2)
                c = c.mid(1, c.size() - 2);
        filas << campos;
    }
    return filas;
}

// Lets a test see how the delegate prepares a cell.
class DelegadoVisto : public DelegadoSinMarcasEnSeleccion
{
public:
    using DelegadoSinMarcasEnSeleccion::DelegadoSinMarcasEnSeleccion;
    using DelegadoSinMarcasEnSeleccion::initStyleOption;
};

} // namespace

// Qt Test runs the private slots one by one and feeds a slot from the one with the same name plus
// _data. The database tests build their own base as a local, so a row changed in one does not
// reach the next.
class TstResultados : public QObject
{
    Q_OBJECT

private slots:
    // The rows fix when a rank is spoken. A vocal always carries its number and a substitute
    // always carries its own, while a first president and a first titular carry none: P, S, 1, 2
    // gives "PRESIDENTE/A 2º SUPLENTE".
    void calcCargo_data()
    {
        // clang-format off
        QTest::addColumn<QString>("pv");
        QTest::addColumn<QString>("ts");
        QTest::addColumn<int>("orpv");
        QTest::addColumn<int>("orts");
        QTest::addColumn<QString>("texto");
        QTest::newRow("presidente titular") << "P" << "T" << 1 << 1 << "PRESIDENTE/A TITULAR";
        QTest::newRow("presidente 1º suplente") << "P" << "S" << 1 << 1 << "PRESIDENTE/A 1º SUPLENTE";
        QTest::newRow("presidente 2º suplente") << "P" << "S" << 1 << 2 << "PRESIDENTE/A 2º SUPLENTE";
        // Rank 2 of the post goes in front of the post name; the last row of the table has rank 2
        // on the titular side, where it goes before TITULAR.
        QTest::newRow("segundo presidente") << "P" << "T" << 2 << 1 << "2º PRESIDENTE/A TITULAR";
        QTest::newRow("vocal 1 titular") << "V" << "T" << 1 << 1 << "1º VOCAL TITULAR";
        QTest::newRow("vocal 2 titular") << "V" << "T" << 2 << 1 << "2º VOCAL TITULAR";
        QTest::newRow("vocal 1 suplente 1") << "V" << "S" << 1 << 1 << "1º VOCAL 1º SUPLENTE";
        QTest::newRow("vocal 2 suplente 3") << "V" << "S" << 2 << 3 << "2º VOCAL 3º SUPLENTE";
        QTest::newRow("titular con rango") << "P" << "T" << 1 << 2 << "PRESIDENTE/A 2º TITULAR";
        // clang-format on
    }
    void calcCargo()
    {
        QFETCH(QString, pv);
        QFETCH(QString, ts);
        QFETCH(int, orpv);
        QFETCH(int, orts);
        QFETCH(QString, texto);
        // The two ranks are both plain ints, so a swap compiles. Rows with 1 and 1 would still
        // pass; "vocal 2 titular", with 2 and 1, would not.
        QCOMPARE(CalcCargo(pv, ts, orpv, orts), texto);
    }

    // The post columns take their background from PV and TS together: PT red, PS yellow, VT green,
    // VS aqua, with white letters on red and green. Of those columns only CALC_CARGO is bold.
    void coloresResultados_data()
    {
        // clang-format off
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("pv");
        QTest::addColumn<QString>("ts");
        QTest::addColumn<bool>("sustituido");
        QTest::addColumn<QColor>("fondo");
        QTest::addColumn<QColor>("letra");
        QTest::addColumn<bool>("negrita");
        // The draw number is red and bold for "1" but plain for "0", so the rule looks at the
        // cell's text.
        QTest::newRow("sorteo 1") << "NUMSORTEO" << "1" << "P" << "T" << false << kNada << kRojo << true;
        QTest::newRow("sorteo 0") << "NUMSORTEO" << "0" << "P" << "T" << false << kNada << kNada << false;
        QTest::newRow("cargo PT") << "CALC_CARGO" << "x" << "P" << "T" << false << kRojo << kBlanco << true;
        QTest::newRow("distrito PT") << "DISTRITO" << "01" << "P" << "T" << false << kRojo << kBlanco << false;
        QTest::newRow("seccion PS") << "SECCION" << "001A" << "P" << "S" << false << kAmarillo << kNada << false;
        QTest::newRow("cargo PS") << "CALC_CARGO" << "x" << "P" << "S" << false << kAmarillo << kNada << true;
        QTest::newRow("mesa VT") << "MESA" << "A" << "V" << "T" << false << kVerde << kBlanco << false;
        QTest::newRow("orden VS") << "ORDENENLISTAS" << "0012" << "V" << "S" << false << kAgua << kNada << false;
        // A substitution does not touch the colour of the post: this row has the flag set and
        // still gets the aqua of VS.
        QTest::newRow("cargo VS") << "CALC_CARGO" << "x" << "V" << "S" << true << kAgua << kNada << true;
        QTest::newRow("nombre PT") << "NOMBRE" << "ANA" << "P" << "T" << false << kNada << kNada << false;
        // With PV empty no post rule applies, not even the bold of CALC_CARGO.
        QTest::newRow("cargo sin PV") << "CALC_CARGO" << "x" << "" << "T" << false << kNada << kNada << false;
        // The substitution mark belongs to APELLIDO1 alone; the row for APELLIDO2 has the same
        // flag and expects nothing.
        QTest::newRow("apellido sustituido") << "APELLIDO1" << "ROS" << "V" << "S" << true << kLima << kNada << true;
        QTest::newRow("apellido sin sustituir") << "APELLIDO1" << "ROS" << "V" << "S" << false << kNada << kNada << false;
        QTest::newRow("apellido2 sustituido") << "APELLIDO2" << "ROS" << "V" << "S" << true << kNada << kNada << false;
        // clang-format on
    }
    void coloresResultados()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, pv);
        QFETCH(QString, ts);
        QFETCH(bool, sustituido);
        QFETCH(QColor, fondo);
        QFETCH(QColor, letra);
        QFETCH(bool, negrita);
        const EstiloCelda e = resultados::EstiloCeldaResultados(campo, texto, pv, ts, sustituido);
        QCOMPARE(e.fondo, fondo);
        QCOMPARE(e.letra, letra);
        QCOMPARE(e.negrita, negrita);
    }

    // Here PV and TS are coloured as separate columns, each from its own text. Yellow therefore
    // marks a titular, while in the results grid it marks a president's substitute.
    void coloresReserva_data()
    {
        // clang-format off
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("propuesta");
        QTest::addColumn<QColor>("fondo");
        QTest::addColumn<QColor>("letra");
        QTest::addColumn<bool>("negrita");
        QTest::newRow("sorteo 2") << "NUMSORTEO" << "2" << false << kNada << kRojo << true;
        QTest::newRow("presidente") << "PV" << "P" << false << kRojo << kBlanco << true;
        QTest::newRow("vocal") << "PV" << "V" << false << kVerde << kBlanco << true;
        QTest::newRow("titular") << "TS" << "T" << false << kAmarillo << kNada << true;
        QTest::newRow("suplente") << "TS" << "S" << false << kAgua << kNada << true;
        // The proposal flag colours NOMBRE only; the DISTRITO row with the flag set stays plain.
        QTest::newRow("nombre propuesto") << "NOMBRE" << "ANA" << true << kLima << kNada << true;
        QTest::newRow("nombre no propuesto") << "NOMBRE" << "ANA" << false << kNada << kNada << false;
        QTest::newRow("distrito propuesto") << "DISTRITO" << "01" << true << kNada << kNada << false;
        // clang-format on
    }
    void coloresReserva()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(bool, propuesta);
        QFETCH(QColor, fondo);
        QFETCH(QColor, letra);
        QFETCH(bool, negrita);
        const EstiloCelda e = resultados::EstiloCeldaReserva(campo, texto, propuesta);
        QCOMPARE(e.fondo, fondo);
        QCOMPARE(e.letra, letra);
        QCOMPARE(e.negrita, negrita);
    }

    // The page on the main draw and on a reserve draw.
    void pagina()
    {
        // The base comes before the page because the page reads its rows from the database when a
        // draw is opened.
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(2));
        // Order 102 is post 1 of draw 1, the president's first substitute, shown in grid row 1.
        // Row 0 keeps an empty date for contrast.
        QVERIFY(base.ejecuta(
            QStringLiteral("UPDATE result SET fsustitucion='2026-05-21' WHERE ordencarga=102")));
        PaginaResultados pagina;
        pagina.resize(1200, 500);
        pagina.show();
        pagina.abreSorteo(1);
        QCOMPARE(pagina.filas(), 9);
        QCOMPARE(pagina.titulo(), QStringLiteral("Resultados ** SORTEO Nº 1 - Principal **"));
        QCOMPARE(pagina.findChild<QLabel*>(QStringLiteral("lbElegidos"))->text(),
                 QStringLiteral("9 miembros"));
        auto boton = [&](const char* nombre) {
            return pagina.findChild<QPushButton*>(QString::fromLatin1(nombre));
        };
        // isHidden tells whether the button itself was hidden, whatever the state of its parents,
        // so it tests the page's decision for this kind of draw.
        QVERIFY(!boton("btSustituirElector")->isHidden());
        QVERIFY(!boton("btRecuperarElector")->isHidden());
        QVERIFY(boton("btImprimirResultados")->isEnabled());

        ModeloResultados* m = pagina.modelo();
        QCOMPARE(m->columnCount(), 36);
        // The grid title holds a line break that the export joins with a space. Model column 5 is
        // column 7 of the file, which counts from 1 and starts with a row number.
        QCOMPARE(m->headerData(5, Qt::Horizontal).toString(), QStringLiteral("CARGO\nEN LA MESA"));
        // Cells are looked up by field name, so these checks do not depend on the column order.
        auto texto = [&](int fila, const char* campo) {
            return m->data(m->index(fila, m->columnaDe(QString::fromLatin1(campo)))).toString();
        };
        QCOMPARE(texto(0, "CALC_CARGO"), QStringLiteral("PRESIDENTE/A TITULAR"));
        QCOMPARE(texto(8, "CALC_CARGO"), QStringLiteral("2º VOCAL 2º SUPLENTE"));
        // "Barcelona" is in none of the inserted texts, so it proves that the column resolves a
        // stored code.
        QCOMPARE(texto(0, "LOOKUP_CODNUM"), QStringLiteral("Barcelona"));
        // The birth date is 1 January 1980 plus the order number in days: 101 days later, in a
        // leap year, is 11 April.
        QCOMPARE(texto(0, "FENACI"), QStringLiteral("11/04/1980"));
        QCOMPARE(texto(0, "ORDENENLISTAS"), QStringLiteral("0101"));
        QCOMPARE(texto(1, "FSUSTITUCION"), QStringLiteral("21/05/2026"));
        QCOMPARE(texto(0, "FSUSTITUCION"), QString());

        // The fixed part shows exactly the first seven columns.
        QTableView* fija = pagina.rejilla()->vistaFija();
        for (int c = 0; c < m->columnCount(); ++c)
            QCOMPARE(fija->isColumnHidden(c), c >= 7);

        // The selected row is drawn without the colour rules.
        DelegadoVisto delegado;
        // Despite its name this index is the first surname of the substituted elector in row 1, so
        // lime and bold are expected.
        const QModelIndex cargo = m->index(1, m->columnaDe(QStringLiteral("APELLIDO1")));
        QStyleOptionViewItem opcion;
        opcion.widget = pagina.rejilla();
        opcion.font = pagina.rejilla()->font();
        delegado.initStyleOption(&opcion, cargo);
        QCOMPARE(opcion.backgroundBrush.color(), kLima);
        QVERIFY(opcion.font.bold());
        // A fresh option, so that nothing set for the unselected cell can carry over. The selected
        // state has to be in place before initStyleOption reads it.
        QStyleOptionViewItem seleccionada;
        seleccionada.widget = pagina.rejilla();
        seleccionada.font = pagina.rejilla()->font();
        seleccionada.state |= QStyle::State_Selected;
        delegado.initStyleOption(&seleccionada, cargo);
        QCOMPARE(seleccionada.backgroundBrush.style(), Qt::NoBrush);
        QVERIFY(!seleccionada.font.bold());

        // The same page is reused, so the buttons shown for the main draw must now be hidden. The
        // texto helper still reads through m, which relies on the page keeping the same model
        // object.
        pagina.abreSorteo(2);
        QCOMPARE(pagina.titulo(), QStringLiteral("Resultados ** SORTEO Nº 2 - Reserva **"));
        QVERIFY(boton("btSustituirElector")->isHidden());
        QVERIFY(boton("btRecuperarElector")->isHidden());
        QCOMPARE(texto(0, "NUMSORTEO"), QStringLiteral("2"));

        // Draw 3 has no rows: the page opens empty and disables printing.
        pagina.abreSorteo(3);
        QCOMPARE(pagina.filas(), 0);
        QCOMPARE(pagina.findChild<QLabel*>(QStringLiteral("lbElegidos"))->text(),
                 QStringLiteral("0 miembros"));
        QVERIFY(!boton("btImprimirResultados")->isEnabled());
    }

    void navegador()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(1));
        PaginaResultados pagina;
        pagina.abreSorteo(1);
        // The order matters, as each click starts from the row the last one left. Of rows 0 to 8,
        // ten forward stops at 8, one back gives 7 and ten back stops at 0. The first step reaches
        // 8 from any starting row.
        const QList<QPair<const char*, int>> pasos = {
            {"btNavAvanzar10", 8}, {"btNavPrevio", 7}, {"btNavRetroceder10", 0},
            {"btNavSiguiente", 1}, {"btNavUltimo", 8}, {"btNavPrimero", 0}};
        for (const auto& [nombre, fila] : pasos) {
            auto* b = pagina.findChild<QToolButton*>(QString::fromLatin1(nombre));
            QVERIFY2(b, nombre);
            b->click();
            QCOMPARE(pagina.filaActual(), fila);
        }
        QCOMPARE(pagina.findChild<QToolButton*>(QStringLiteral("btNavRetroceder10"))->toolTip(),
                 QStringLiteral("Retroceder 10 registrtos"));
    }

    void nombreExportacion_data()
    {
        // clang-format off
        QTest::addColumn<int>("sorteo");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("principal") << 1 << "SORTEO_NUM1_PRINCIPAL_Fechahoraexport_050326090703.xls";
        QTest::newRow("reserva 2") << 2 << "SORTEO_NUM2_RESERVA_Fechahoraexport_050326090703.xls";
        QTest::newRow("reserva 3") << 3 << "SORTEO_NUM3_RESERVA_Fechahoraexport_050326090703.xls";
        // clang-format on
    }
    void nombreExportacion()
    {
        QFETCH(int, sorteo);
        QFETCH(QString, nombre);
        // Day, month and hour parts of one digit show the zero padding: 5 March 2026 at 09:07:03
        // becomes 050326090703, with a two-digit year.
        const QDateTime momento(QDate(2026, 3, 5), QTime(9, 7, 3));
        QCOMPARE(resultados::nombreFicheroExportacion(sorteo, momento), nombre);
        QCOMPARE(resultados::rutaExportacion(QStringLiteral("/carpeta"), sorteo, momento),
                 QStringLiteral("/carpeta/") + nombre);
    }

    // The button writes the shown draw into the program folder under the name rule, hands
    // the file to the desktop and says where it is.
    void exportaDesdeLaPagina()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(2));
        // The export takes its file name from the clock, so the clock must stay fixed until the
        // click has been handled. This moment gives 200526180459.
        Reloj::Fijado reloj(QDateTime(QDate(2026, 5, 20), QTime(18, 4, 59)));
        QStringList abiertos;
        MensajesGuionados cajas;
        // The box is shown before the spreadsheet opens (after it, it would stay behind).
        int cajasAlAbrir = -1;
        // Replaces the step that opens files and keeps the former handler. The count starts at -1,
        // so a handler that is never called cannot pass for one called before any box.
        auto anterior = dialogos::respondeApertura([&](const QString& ruta, QWidget*) {
            abiertos << ruta;
            cajasAlAbrir = int(cajas.cajas().size());
            return false;
        });
        PaginaResultados pagina;
        pagina.abreSorteo(2);
        pagina.findChild<QPushButton*>(QStringLiteral("btExportarExcelSorteo"))->click();
        // Restored before the checks, because a failing QCOMPARE leaves the slot at once and the
        // handler refers to locals that would be gone.
        dialogos::respondeApertura(anterior);

        const QString ruta =
            QDir(base.carpeta())
                .filePath(QStringLiteral("SORTEO_NUM2_RESERVA_Fechahoraexport_200526180459.xls"));
        QCOMPARE(abiertos, QStringList{ruta});
        QCOMPARE(cajasAlAbrir, 1);
        QCOMPARE(cajas.cajas().size(), 1);
        QCOMPARE(cajas.cajas()[0].icono, Mensajes::Icono::Informacion);
        QCOMPARE(cajas.cajas()[0].titulo, QStringLiteral("Exportar sorteo"));
        QCOMPARE(cajas.cajas()[0].texto,
                 QStringLiteral("Archivo excel generado: \r\r") + QDir::toNativeSeparators(ruta));
        // Row 1 holds the titles and rows 2 to 10 the nine posts, numbered 1 to 9 in column 1. A
        // record in row 11 would mean that rows of draw 1 had leaked in.
        const auto celdas = leeSylk(ruta);
        QCOMPARE(celdas.value({1, 2}), QStringLiteral("Nº SORTEO"));
        QCOMPARE(celdas.value({10, 7}), QStringLiteral("2º VOCAL 2º SUPLENTE"));
        QCOMPARE(celdas.value({10, 8}), QStringLiteral("APE1_209"));
        QCOMPARE(celdas.value({10, 1}), QStringLiteral("9"));
        QVERIFY(!celdas.contains({11, 1}));
        QVERIFY(
            pagina.findChild<QPushButton*>(QStringLiteral("btExportarExcelSorteo"))->isEnabled());
    }

    // A file that cannot be written gets the error box, no "generado" box, nothing opened,
    // and the button back.
    void exportaFallida()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(1));
        // The same fixed moment makes the name predictable, so that it can be taken beforehand by
        // a folder.
        Reloj::Fijado reloj(QDateTime(QDate(2026, 5, 20), QTime(18, 4, 59)));
        // A folder already holding the export's name.
        QVERIFY(
            QDir(base.carpeta())
                .mkpath(QStringLiteral("SORTEO_NUM1_PRINCIPAL_Fechahoraexport_200526180459.xls")));
        QStringList abiertos;
        auto anterior =
            dialogos::respondeApertura([&](const QString& ruta, QWidget*) {
                abiertos << ruta;
                return false;
            });
        MensajesGuionados cajas;
        PaginaResultados pagina;
        pagina.abreSorteo(1);
        auto* boton = pagina.findChild<QPushButton*>(QStringLiteral("btExportarExcelSorteo"));
        boton->click();
        // As in the successful case, the handler goes back before any check can leave the slot.
        dialogos::respondeApertura(anterior);
        QVERIFY(abiertos.isEmpty());
        // Exactly one box: the error must not be followed by the success message.
        QCOMPARE(cajas.cajas().size(), 1);
        QCOMPARE(cajas.cajas()[0].icono, Mensajes::Icono::Error);
        QVERIFY(!cajas.cajas()[0].texto.contains(QStringLiteral("Archivo excel generado")));
        QVERIFY(boton->isEnabled());
    }

    void exportaSorteoVacio()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(1));
        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("vacio.xls"));
        QString error;
        // Draw 2 was not created, and exporting it still succeeds with a file of titles only.
        QVERIFY2(resultados::exportaSorteo(2, ruta, &error), qPrintable(error));
        const auto celdas = leeSylk(ruta);
        // The 36 titles fill columns 2 to 37 of row 1. Column 1, the row number, has no title, so
        // the last one is at 37.
        QCOMPARE(celdas.size(), 36);
        for (auto it = celdas.cbegin(); it != celdas.cend(); ++it)
            QCOMPARE(it.key().first, 1);
        QCOMPARE(celdas.value({1, 37}), QStringLiteral("FECHA SUSTITUCION"));
    }

    void exportaEnCarpetaImposible()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(1));
        // The parent folders do not exist and the export must not create them; it returns false
        // and leaves a reason in error.
        QString error;
        QVERIFY(!resultados::exportaSorteo(
            1, QDir(base.carpeta()).filePath(QStringLiteral("no/existe/x.xls")), &error));
        QVERIFY(!error.isEmpty());
    }

    // Calc opens the export with its titles, post texts and accents intact.
    void calcLeeLaExportacion()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            QSKIP("soffice (LibreOffice) is not installed");
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        // The two rows carry accented surnames, two different municipality codes and the orders 1
        // and 2. Post 7 of kPuestos is the first substitute of the second vocal.
        QVERIFY(datos::insertaResultado(1, datos::kPuestos[0], 1, QStringLiteral("A"),
                                        QStringLiteral("010112"), QStringLiteral("PEÑA MUÑOZ")));
        QVERIFY(datos::insertaResultado(1, datos::kPuestos[7], 2, QStringLiteral("A"),
                                        QStringLiteral("080193"), QStringLiteral("ÁLVAREZ")));
        const QString ruta =
            QDir(base.carpeta())
                .filePath(QStringLiteral("SORTEO_NUM1_PRINCIPAL_Fechahoraexport_050326090703.xls"));
        QString error;
        QVERIFY2(resultados::exportaSorteo(1, ruta, &error), qPrintable(error));
        // Names, documents and addresses: never readable by other users.
        QVERIFY(!(QFileInfo(ruta).permissions() & QFileDevice::ReadOther));

        QString registro;
        const QList<QStringList> filas = leidoPorCalc(ruta, &registro);
        // One title row and two posts. This must come before filas is indexed, since a failed
        // conversion returns an empty list; the converter's output is the message.
        QVERIFY2(filas.size() == 3, qPrintable(registro));
        QStringList titulos;
        // Both sides of this comparison go through the program's own titles, so the literal texts
        // checked after it catch a mistake made in joining the lines.
        for (const resultados::Columna& c : resultados::columnasResultados())
            titulos << TituloEnUnaLinea(c.titulo);
        QCOMPARE(filas[0].mid(1), titulos);
        // Words the grid cuts over two lines read whole in the spreadsheet.
        QCOMPARE(filas[0].value(1), QStringLiteral("Nº SORTEO"));
        QCOMPARE(filas[0].value(2), QStringLiteral("DIST"));
        QCOMPARE(filas[0].value(3), QStringLiteral("SECCION"));
        QCOMPARE(filas[0].value(4), QStringLiteral("MESA"));
        QCOMPARE(filas[0].value(6), QStringLiteral("CARGO EN LA MESA"));
        QCOMPARE(filas[0].value(11), QStringLiteral("SX"));
        // value() gives an empty string for a missing field, so a short row fails the comparison
        // instead of breaking the access.
        QCOMPARE(filas[1].value(0), QStringLiteral("1"));
        QCOMPARE(filas[1].value(6), QStringLiteral("PRESIDENTE/A TITULAR"));
        QCOMPARE(filas[1].value(7), QStringLiteral("PEÑA MUÑOZ"));
        // The leading zeros survive only if the cell is written as text; Calc would show a number
        // as 1.
        QCOMPARE(filas[1].value(5), QStringLiteral("0001"));
        QCOMPARE(filas[1].value(19), QStringLiteral("Baños de Ebro/Mañueta"));
        QCOMPARE(filas[2].value(6), QStringLiteral("2º VOCAL 1º SUPLENTE"));
        QCOMPARE(filas[2].value(7), QStringLiteral("ÁLVAREZ"));
    }

    void lineaDeOrdenes()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(2));
        // The embedded engine lets one process at a time open the database.
        store::CierraDBMESAS();
        // Returns the exit code, or -1 when the tool does not start or finish within two minutes,
        // which cannot be mistaken for the 0 and 2 expected below.
        auto ejecuta = [&](const QStringList& args, QString* salida) {
            QProcess p;
            QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
            p.setProcessEnvironment(entorno);
            // The path of the tool is a string literal defined by the build. The data folder goes
            // before the command and its arguments.
            p.start(QStringLiteral(QUORVEL_CLI_PATH),
                    QStringList{QStringLiteral("--carpeta"), base.carpeta()} + args);
            if (!p.waitForFinished(120000))
                return -1;
            *salida = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
            return p.exitCode();
        };
        QString salida;
        const QString destino = QDir(base.carpeta()).filePath(QStringLiteral("reserva.xls"));
        QCOMPARE(ejecuta({QStringLiteral("exportar-sorteo"), QStringLiteral("2"),
                          QStringLiteral("--salida"), destino},
                         &salida),
                 0);
        // The tool prints the path of the file it wrote; the helper trims the line end, so the
        // text can be compared directly.
        QCOMPARE(salida, destino);
        QCOMPARE(leeSylk(destino).value({2, 8}), QStringLiteral("APE1_201"));

        // Without --salida the name comes from the clock of the other process, which Reloj::Fijado
        // here could not fix. Only the prefix and the folder are compared.
        QCOMPARE(ejecuta({QStringLiteral("exportar-sorteo"), QStringLiteral("1")}, &salida), 0);
        QVERIFY2(QFileInfo(salida).fileName().startsWith(
                     QStringLiteral("SORTEO_NUM1_PRINCIPAL_Fechahoraexport_")),
                 qPrintable(salida));
        QCOMPARE(QFileInfo(salida).absolutePath(), QFileInfo(base.carpeta()).absoluteFilePath());
        QVERIFY(QFileInfo::exists(salida));

        // A draw without rows ends with code 2, the same as a draw that is not a number. This is
        // stricter than exportaSorteo, which writes a titles-only file for it.
        QCOMPARE(ejecuta({QStringLiteral("exportar-sorteo"), QStringLiteral("3")}, &salida), 2);
        QCOMPARE(ejecuta({QStringLiteral("exportar-sorteo"), QStringLiteral("x")}, &salida), 2);
    }
};

// Provides main with the application object that the widgets need. The moc file is included after
// it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstResultados)
#include "tst_resultados.moc"
