/*
 * Drives the census grid model and the census page with Qt Test against a scratch database. Apart
 * from the calculated-field cases, which need no data, each slot creates its own BaseDatosPrueba,
 * so nothing carries over from one slot to the next. CINTA is filled either with bare rows by SQL
 * or by writing a census file and running the loader on it; the model or page is opened next, and
 * results are read through cells, widgets or direct queries. Model rows count from 0 and
 * ORDENCARGA from 1, so unfiltered row r holds key r + 1, and column 4 is the first surname.
 */
#include "BaseDatosPrueba.h"
#include "FicheroCenso.h"
#include "MensajesGuionados.h"

#include "widgets/TablaColumnasFijas.h"
#include "census/CargaCenso.h"
#include "census/ModeloCenso.h"
#include "census/ui/PaginaCenso.h"
#include "store/ConsultaVista.h"
#include "store/Conexion.h"
#include "util/Reloj.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using census::ModeloCenso;

// The census view: calculated fields, the windowed model over CINTA, the colours of excluded
// electors, the exclusion switch and the census page.
class TestCensoVista : public QObject
{
    Q_OBJECT

private:
    // Rows 1..n of CINTA with only the key and a surname: enough for counting and paging.
    static bool llenaCinta(int n)
    {
        // Reports failure through its result because QVERIFY expands to a plain return, which a
        // function returning bool cannot use; callers wrap the call in QVERIFY instead. Clearing
        // the table first makes the final count exactly n.
        if (!BaseDatosPrueba::ejecuta(QStringLiteral("DELETE FROM CINTA")))
            return false;
        // With n = 0 the emptied table is already the wanted state, so no insert block is sent.
        if (n == 0)
            return true;
        // One EXECUTE BLOCK lets the server do the loop, so a thousand rows cost a single
        // statement. Row i gets key i and surname A followed by i, with no gaps: n = 3 gives A1,
        // A2 and A3. Tests rely on that link to tell which record a cell came from. EXCLUIRSORTEO
        // starts as 'N', meaning still in the draw.
        return BaseDatosPrueba::ejecuta(
            QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= %1) DO "
                           "BEGIN INSERT INTO CINTA (ORDENCARGA, APELLIDO1, EXCLUIRSORTEO) "
                           "VALUES (:i, 'A' || :i, 'N'); i = i + 1; END END")
                .arg(n));
    }

    // Loads a census file of `n` electors of one station through the real loader.
    static bool cargaElectores(const BaseDatosPrueba& base, const QList<QByteArray>& registros)
    {
        // The file goes into the scratch database's own folder under a fixed name, so a second
        // call within one test would reuse the same path.
        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("censo.txt"));
        FicheroCenso f;
        for (const QByteArray& r : registros)
            f.anade(r);
        // The loader runs only if the file was written, and any final state other than Correcta
        // counts as failure. Tests can therefore take a true result to mean that the electors are
        // in CINTA.
        return f.escribe(ruta) && census::CargaCenso(ruta).estado == census::EstadoCarga::Correcta;
    }

    // Starts from the template record and overwrites three fields, so whatever is not set here,
    // such as the birth date and the given name, keeps the template's value. Tests below rely on
    // those defaults.
    static QByteArray registro(const QString& munaci, const QString& sexo, const QString& apellido)
    {
        QByteArray r = FicheroCenso::registro();
        // Positions count from 1. Five characters of birthplace fill 794 to 798, the eight of the
        // birth date follow at 799 to 806, and the sex is at 807, so a longer birthplace code
        // would not fit its field.
        FicheroCenso::pon(r, 794, munaci);
        FicheroCenso::pon(r, 807, sexo);
        // Padding to 25 blanks wipes what is left of the template's surname when the new one is
        // shorter. leftJustified does not cut longer text, so surnames passed in must stay within
        // 25 characters.
        FicheroCenso::pon(r, 421, apellido.leftJustified(25));
        return r;
    }

private slots:
    // The expected values are written by hand, so they do not depend on the province table used by
    // the code under test. Between them the rows cover valid codes, both sides of the last
    // province (52 and 53), foreign births, blanks and codes too short to hold a province and a
    // municipality.
    void camposCalculados_data()
    {
        QTest::addColumn<QString>("sexo");
        QTest::addColumn<QString>("munaci");
        QTest::addColumn<QString>("calcSexo");
        QTest::addColumn<QString>("provincia");
        QTest::addColumn<QString>("codProv");
        QTest::newRow("varon barcelona") << "V"
                                         << "080193"
                                         << "VARON"
                                         << "BARCELONA"
                                         << "08";
        QTest::newRow("mujer a coruña") << "M"
                                        << "150303"
                                        << "MUJER"
                                        << "A CORUÑA"
                                        << "15";
        QTest::newRow("melilla") << "M"
                                 << "520019"
                                 << "MUJER"
                                 << "MELILLA"
                                 << "52";
        // Two rules meet here: a lower-case v is not accepted as a sex, and a code starting with
        // 66 gives an empty province code, not "66".
        QTest::newRow("extranjero 66") << "v"
                                       << "661087"
                                       << ""
                                       << ""
                                       << "";
        // Blanks are not trimmed from the province code: six spaces in give two spaces out, while
        // sex and province name come out empty.
        QTest::newRow("blancos") << " "
                                 << "      "
                                 << ""
                                 << ""
                                 << "  ";
        // Contrast with the 66 row: 53 has no province name, yet its two digits are still returned
        // as the code.
        QTest::newRow("53 no es provincia") << ""
                                            << "530001"
                                            << ""
                                            << ""
                                            << "53";
        QTest::newRow("00 no es provincia") << "X"
                                            << "00"
                                            << ""
                                            << ""
                                            << "00";
        // A code of one character is returned as it is, neither padded to "08" nor matched with
        // Barcelona.
        QTest::newRow("un digito") << "V"
                                   << "8"
                                   << "VARON"
                                   << ""
                                   << "8";
    }
    // Calls the three functions directly, with no model or database, so a failure here points at
    // the calculation itself and not at how the grid fetches its data.
    void camposCalculados()
    {
        QFETCH(QString, sexo);
        QFETCH(QString, munaci);
        QFETCH(QString, calcSexo);
        QFETCH(QString, provincia);
        QFETCH(QString, codProv);
        QCOMPARE(census::CalcSexo(sexo), calcSexo);
        QCOMPARE(census::CalcProvinciaNacimiento(munaci), provincia);
        QCOMPARE(census::CalcCodProvMunaci(munaci), codProv);
    }

    // Row counts found by probing the key, on both sides of the page size.
    void cuentaFilas_data()
    {
        QTest::addColumn<int>("n");
        // Besides 199, 200 and 201 around a page edge, the list has the empty table, the smallest
        // sizes and both 1024 and 1025, because a search for the last key is most likely to be off
        // by one at such limits.
        for (int n : {0, 1, 2, 3, 4, 5, 199, 200, 201, 401, 1024, 1025})
            QTest::newRow(qPrintable(QString::number(n))) << n;
    }
    // Runs once per row of the data slot, each time with a new database, so a count left by a
    // larger case cannot hide an error in a smaller one.
    void cuentaFilas()
    {
        QFETCH(int, n);
        // Declared before the model, as in the other slots, so it is destroyed after it: C++
        // destroys locals in reverse order, and the database outlives whatever reads from it.
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(llenaCinta(n));
        ModeloCenso m;
        QVERIFY(m.abre());
        QCOMPARE(m.rowCount(), n);
        // An empty table has no valid row to read; n - 1 would be -1. For small n, qMin brings the
        // boundary rows back to the last one: with n = 3 the rows read are 0, 2, 2 and 2, and with
        // n = 201 they are 0, 200, 199 and 200.
        if (n > 0) {
            // First and last rows and both sides of a page boundary read their own record.
            for (int r : {0, n - 1, qMin(n - 1, 199), qMin(n - 1, 200)})
                QCOMPARE(m.data(m.index(r, 4)).toString(), QStringLiteral("A%1").arg(r + 1));
        }
    }

    // Scrolling over a large census keeps only a bounded number of pages in memory, and a page
    // read again after being dropped is read from the database again.
    void memoriaAcotada()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        // Five pages more than the cache can hold, so a full pass must push some out. Both sizes
        // come from the model's constants, which keeps the test valid if they are changed.
        const int n = (ModeloCenso::kPaginasEnCache + 5) * ModeloCenso::kFilasPorPagina;
        QVERIFY(llenaCinta(n));
        ModeloCenso m;
        QVERIFY(m.abre());
        // Reads just the first row of each page, so each step needs one new page and the pass
        // should cost exactly kPaginasEnCache + 5 reads.
        for (int r = 0; r < n; r += ModeloCenso::kFilasPorPagina)
            QCOMPARE(m.data(m.index(r, 4)).toString(), QStringLiteral("A%1").arg(r + 1));
        // Saved before the next two lookups so that each can be judged by the difference: a cached
        // page adds 0 to the counter and a dropped page adds 1.
        const qint64 leidas = m.paginasLeidas();
        QCOMPARE(leidas, qint64(ModeloCenso::kPaginasEnCache + 5));
        QCOMPARE(m.data(m.index(n - 1, 4)).toString(), QStringLiteral("A%1").arg(n)); // cached
        QCOMPARE(m.paginasLeidas(), leidas);
        QCOMPARE(m.data(m.index(0, 4)).toString(), QStringLiteral("A1")); // dropped, read again
        QCOMPARE(m.paginasLeidas(), leidas + 1);
    }

    // Compares the values the model derives for a row with the catalogue in the database, then the
    // same row as the grid displays it.
    void valoresDeLaFila()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        // The four birthplaces are chosen by case: a Spanish town, a foreign code, a code with no
        // catalogue entry and all zeros. The third elector also has a sex that is neither V nor M.
        QVERIFY(cargaElectores(
            base, {registro("08019", "V", "PRIMERO"), registro("66108", "M", "SEGUNDO"),
                   registro("99999", "X", "TERCERO"), registro("00000", "M", "CUARTO")}));
        ModeloCenso m;
        QVERIFY(m.abre());
        QCOMPARE(m.rowCount(), 4);
        // The file carries five digits, 08019, while the catalogue key has six, 080193, so a match
        // shows that the stored code was completed on the way in.
        const QString barcelona =
            BaseDatosPrueba::valor(
                QStringLiteral("SELECT MNOMBRE FROM MUNICIPI WHERE CODNUM = '080193'"))
                .toString();
        // Without this check a catalogue with no such entry would give an empty name, and the
        // comparison further down could pass with both sides empty.
        QVERIFY(!barcelona.isEmpty());
        // The six-digit code is read back from the loaded row, so the test does not need to fix
        // the last digit for this country.
        const QString pais66 =
            BaseDatosPrueba::valor(
                QStringLiteral("SELECT MNOMBRE FROM MUNICIPI WHERE CODNUM = "
                               "(SELECT MUNACI FROM CINTA WHERE ORDENCARGA = 2)"))
                .toString();
        QVERIFY(!pais66.isEmpty());

        QCOMPARE(m.valor(0, QStringLiteral("LOOKUP_CODNUM")).toString(), barcelona);
        QCOMPARE(m.valor(0, QStringLiteral("CALC_PROVINCIANACIMIENTO")).toString(),
                 QStringLiteral("BARCELONA"));
        QCOMPARE(m.valor(0, QStringLiteral("CALC_SEXO")).toString(), QStringLiteral("VARON"));
        // The template record's birth date, which registro() leaves alone. valor() yields a real
        // date here, whereas the cell below shows it as 15/06/1980.
        QCOMPARE(m.valor(0, QStringLiteral("FENACI")).toDate(), QDate(1980, 6, 15));
        QCOMPARE(m.valor(1, QStringLiteral("LOOKUP_CODNUM")).toString(), pais66);
        QCOMPARE(m.valor(1, QStringLiteral("CALC_CODPROVMUNACI")).toString(), QString());
        QCOMPARE(m.valor(1, QStringLiteral("CALC_PROVINCIANACIMIENTO")).toString(), QString());
        QCOMPARE(m.valor(2, QStringLiteral("LOOKUP_CODNUM")).toString(), QString());
        QCOMPARE(m.valor(2, QStringLiteral("CALC_SEXO")).toString(), QString());
        QCOMPARE(m.valor(3, QStringLiteral("CALC_PROVINCIANACIMIENTO")).toString(), QString());

        // What the grid shows, column by column title.
        auto celda = [&](int fila, const char* campo) {
            // Finds the column by its field name, so the checks do not depend on column order. The
            // fallback text differs from an empty cell, which lets the MUNICIPIO check tell "no
            // such column" from "column with no value".
            for (int c = 0; c < census::kNumColumnasCenso; ++c)
                if (QLatin1String(census::kColumnasCenso[size_t(c)].campo) == QLatin1String(campo))
                    return m.data(m.index(fila, c)).toString();
            return QStringLiteral("<sin columna>");
        };
        QCOMPARE(celda(0, "FENACI"), QStringLiteral("15/06/1980"));
        QCOMPARE(celda(0, "MUNICIPIO"), QStringLiteral("<sin columna>"));
        QCOMPARE(celda(0, "LOOKUP_CODNUM"), barcelona);
        QCOMPARE(celda(1, "APELLIDO1"), QStringLiteral("SEGUNDO"));
        // Also from the template; the accented letters must survive the trip through the file, the
        // loader and the database.
        QCOMPARE(celda(1, "NOMBRE"), QStringLiteral("JOSÉ MARÍA"));
        QCOMPARE(celda(1, "CALC_SEXO"), QStringLiteral("MUJER"));
        QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("DI\nST"));
        QCOMPARE(m.headerData(4, Qt::Horizontal).toString(), QStringLiteral("APELLIDO 1º"));
        QCOMPARE(m.headerData(33, Qt::Horizontal).toString(),
                 QStringLiteral("EXCLUIR DEL\nSORTEO"));
    }

    // Checks the marks twice: first as roles given by the model for each cell, then as the style
    // the delegate hands to the painter.
    void coloresDeExcluidos()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        QVERIFY(llenaCinta(3));
        // Done before the model is opened, so its first read already sees the exclusion.
        // ORDENCARGA 2 is model row 1.
        QVERIFY(BaseDatosPrueba::ejecuta(
            QStringLiteral("UPDATE CINTA SET EXCLUIRSORTEO = 'S' WHERE ORDENCARGA = 2")));
        ModeloCenso m;
        QVERIFY(m.abre());
        for (int c = 0; c < census::kNumColumnasCenso; ++c) {
            const QString campo = QString::fromLatin1(census::kColumnasCenso[size_t(c)].campo);
            const bool nombre = campo == QLatin1String("APELLIDO1") ||
                                campo == QLatin1String("APELLIDO2") ||
                                campo == QLatin1String("NOMBRE");
            for (int fila = 0; fila < 3; ++fila) {
                const QModelIndex i = m.index(fila, c);
                // Only the three name cells of the excluded row are marked. The same columns in
                // rows 0 and 2, and the other columns of row 1, must give no foreground at all, so
                // the view falls back on its normal colours.
                const bool marcada = nombre && fila == 1;
                QCOMPARE(m.data(i, Qt::ForegroundRole).isValid(), marcada);
                if (!marcada)
                    continue;
                QCOMPARE(m.data(i, Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
                QCOMPARE(m.data(i, Qt::BackgroundRole).value<QBrush>().color(),
                         QColor(255, 255, 0));
                QVERIFY(m.data(i, Qt::FontRole).value<QFont>().strikeOut());
            }
        }
        // The selected row is painted as any selected row: no strike-out, no yellow.
        struct Delegado : DelegadoSinMarcasEnSeleccion
        {
            using DelegadoSinMarcasEnSeleccion::initStyleOption;
        } delegado;
        // Each case gets a fresh option, because initStyleOption writes into it and a font or
        // brush left from the first call would spoil the second.
        QStyleOptionViewItem opcion;
        opcion.state = QStyle::State_Selected;
        delegado.initStyleOption(&opcion, m.index(1, 4));
        QVERIFY(!opcion.font.strikeOut());
        QCOMPARE(opcion.backgroundBrush.style(), Qt::NoBrush);
        QStyleOptionViewItem normal;
        delegado.initStyleOption(&normal, m.index(1, 4));
        QVERIFY(normal.font.strikeOut());
        QCOMPARE(normal.backgroundBrush.color(), QColor(255, 255, 0));
    }

    // Follows one elector out of the draw and back in, checking after each click the database, the
    // button and, once excluded, the cell colour. The button shows what a click would do, not the
    // present state: "-" excludes and "+" includes.
    void exclusionIdaYVuelta()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        QVERIFY(llenaCinta(5));
        MensajesGuionados mensajes;
        PaginaCenso pagina;
        pagina.muestraVistaGeneral();
        auto* grid = pagina.findChild<TablaColumnasFijas*>(QStringLiteral("dgCargaCenso"));
        auto* boton = pagina.findChild<QPushButton*>(QStringLiteral("btIncExclElector"));
        QVERIFY(grid && boton);
        grid->setCurrentIndex(pagina.modelo()->index(2, 4));
        QCOMPARE(boton->text(), QStringLiteral("-"));
        QCOMPARE(boton->toolTip(), QStringLiteral("Excluir elector del sorteo"));
        // Joins the flags of the whole table into one string in key order, so NNSNN means that
        // only the third elector is excluded. One comparison thus also proves that no other row
        // was touched.
        auto excluir = [] {
            return BaseDatosPrueba::valor(
                       QStringLiteral(
                           "SELECT LIST(EXCLUIRSORTEO, '') FROM (SELECT EXCLUIRSORTEO FROM "
                           "CINTA ORDER BY ORDENCARGA)"))
                .toString();
        };

        // The scripted answer serves one question only; the second click below is answered Yes
        // without a new call.
        mensajes.responde(false); // No: nothing changes
        boton->click();
        QCOMPARE(excluir(), QStringLiteral("NNNNN"));
        QCOMPARE(boton->text(), QStringLiteral("-"));

        boton->click(); // Yes
        QCOMPARE(excluir(), QStringLiteral("NNSNN"));
        QCOMPARE(boton->text(), QStringLiteral("+"));
        QCOMPARE(boton->toolTip(), QStringLiteral("Incluir elector en el sorteo"));
        QCOMPARE(pagina.modelo()
                     ->data(pagina.modelo()->index(2, 4), Qt::ForegroundRole)
                     .value<QBrush>()
                     .color(),
                 QColor(255, 0, 0));

        // Moving to another row shows that row's action.
        grid->setCurrentIndex(pagina.modelo()->index(3, 4));
        QCOMPARE(boton->text(), QStringLiteral("-"));
        grid->setCurrentIndex(pagina.modelo()->index(2, 4));
        QCOMPARE(boton->text(), QStringLiteral("+"));

        boton->click(); // Yes: included again
        QCOMPARE(excluir(), QStringLiteral("NNNNN"));
        QCOMPARE(boton->text(), QStringLiteral("-"));

        // Three questions for three clicks: the refused one is recorded too, which is why the text
        // of the inclusion question is at index 2.
        QCOMPARE(mensajes.titulos(), (QStringList{QStringLiteral("Excluir elector del sorteo"),
                                                  QStringLiteral("Excluir elector del sorteo"),
                                                  QStringLiteral("Incluir elector en el sorteo")}));
        // The question names the elector it is about (the third row: A3).
        QCOMPARE(mensajes.textos().at(0),
                 QStringLiteral("¿¿ Está seguro que debe excluir a éste elector del sorteo "
                                "elctoral ??\r\rA3"));
        QCOMPARE(mensajes.textos().at(2),
                 QStringLiteral("¿¿ Está seguro que debe incluir a éste elector del sorteo "
                                "elctoral ??\r\rA3"));
    }

    // Starts from an empty census and follows the page through a load, checking which controls are
    // enabled before and after.
    void cargaDesdeLaPagina()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        PaginaCenso pagina;
        pagina.muestraVistaGeneral();
        auto* cargar = pagina.findChild<QPushButton*>(QStringLiteral("btIniciarCarga"));
        auto* contador = pagina.findChild<QLabel*>(QStringLiteral("lbRegsCenso"));
        auto* buscar = pagina.findChild<QPushButton*>(QStringLiteral("btBuscar"));
        auto* fichero = pagina.findChild<QLineEdit*>(QStringLiteral("cFi_CER"));
        QVERIFY(cargar && contador && buscar && fichero);
        // The path may be typed, as well as chosen with "...".
        QVERIFY(!fichero->isReadOnly());
        QVERIFY(!cargar->isEnabled());
        QCOMPARE(contador->text(), QStringLiteral("0 regs."));
        QVERIFY(!buscar->isEnabled());
        QVERIFY(pagina.censoVacio());

        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("censo.txt"));
        QVERIFY(FicheroCenso().anadeElectores(7, "01", "0001", "A").escribe(ruta));
        // Typed key by key, as a user would, and with quotes around the path. The field must keep
        // the quotes as typed, and the load must still find the file.
        QTest::keyClicks(fichero, QLatin1Char('"') + ruta + QLatin1Char('"'));
        QCOMPARE(fichero->text(), QLatin1Char('"') + ruta + QLatin1Char('"'));
        QVERIFY(cargar->isEnabled());
        // The spies must be attached before the click, since they record only signals emitted
        // after they are created.
        QSignalSpy cambiado(&pagina, &PaginaCenso::censoCambiado);
        QSignalSpy enCurso(&pagina, &PaginaCenso::operacionEnCurso);
        // The load is finished when click() returns: the checks that follow do not wait. The page
        // must have announced true at the start and false at the end, with a single census change.
        cargar->click();
        QCOMPARE(contador->text(), QStringLiteral("7 regs."));
        QVERIFY(buscar->isEnabled());
        QVERIFY(cargar->isEnabled());
        QVERIFY(!pagina.censoVacio());
        QCOMPARE(cambiado.size(), 1);
        QCOMPARE(enCurso.size(), 2);
        QCOMPARE(enCurso.at(0).at(0).toBool(), true);
        QCOMPARE(enCurso.at(1).at(0).toBool(), false);
        QCOMPARE(mensajes.textos().last(),
                 QStringLiteral("EL PROCESO DE CARGA DE FICHEROS DEL SORTEO HA FINALIZADO"));
        QCOMPARE(pagina.modelo()->rowCount(), 7);
    }

    // "No sorteables" shows in the grid only the electors the draw can never pick, each with its
    // cause beside the counter; "Mostrar todos" brings the whole census back.
    void listaDeNoSorteables()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        // Pins today to 3 May 2027. FUTURO is born on 04052027, just one day later, so it tests
        // the nearest future date and does not depend on the day the tests are run.
        const Reloj::Fijado hoy(QDateTime(QDate(2027, 5, 3), QTime(10, 0)));
        auto con = [](const QString& apellido, int desde, const QByteArray& valor) {
            QByteArray r = registro(QStringLiteral("08015"), QStringLiteral("V"), apellido);
            // Field positions count from 1 and byte arrays from 0, hence the - 1. The replaced
            // length equals the new value's, so the record keeps its size and later fields stay in
            // place.
            r.replace(desde - 1, valor.size(), valor);
            return r;
        };
        // Three of the five cannot be drawn: 31 February is no date, 4 May 2027 lies after the
        // pinned day, and the last has a control byte at position 837. The two good ones sit in
        // between, so the list must really filter and not just take a run of rows.
        QVERIFY(cargaElectores(base, {con(QStringLiteral("BIEN"), 799, "01011980"),
                                      con(QStringLiteral("SINFECHA"), 799, "31021980"),
                                      con(QStringLiteral("BIEN2"), 799, "02021970"),
                                      con(QStringLiteral("FUTURO"), 799, "04052027"),
                                      con(QStringLiteral("CONTROL"), 837, "\x01")}));
        PaginaCenso pagina;
        pagina.muestraVistaGeneral();
        auto* boton = pagina.findChild<QPushButton*>(QStringLiteral("btNoSorteables"));
        auto* todos = pagina.findChild<QPushButton*>(QStringLiteral("btMostrarTodos"));
        auto* contador = pagina.findChild<QLabel*>(QStringLiteral("lbRegsCenso"));
        auto* causa = pagina.findChild<QLabel*>(QStringLiteral("lbCausaNoSorteable"));
        auto* grid = pagina.findChild<TablaColumnasFijas*>(QStringLiteral("dgCargaCenso"));
        QVERIFY(boton && todos && contador && causa && grid);
        QVERIFY(boton->isEnabled());
        QVERIFY(!todos->isEnabled());
        QCOMPARE(causa->text(), QString());

        boton->click();
        census::ModeloCenso* m = pagina.modelo();
        QCOMPARE(m->rowCount(), 3);
        // The counter's wording changes with the view: "Regs: 3" for a filtered list, "5 regs."
        // for the whole census.
        QCOMPARE(contador->text(), QStringLiteral("Regs: 3"));
        QVERIFY(todos->isEnabled());
        QStringList apellidos;
        for (int f = 0; f < m->rowCount(); ++f)
            apellidos << m->valor(f, QStringLiteral("APELLIDO1")).toString();
        // The list keeps the census order, and the cause checks below depend on it: row 0 is
        // SINFECHA, 1 FUTURO and 2 CONTROL.
        QCOMPARE(apellidos, (QStringList{"SINFECHA", "FUTURO", "CONTROL"}));
        // Nothing was selected by the test, so the page itself must have made the first row
        // current; otherwise no cause would show.
        QCOMPARE(pagina.filaActual(), 0);
        QCOMPARE(causa->text(), QStringLiteral("No sorteable: SIN FECHA DE NACIMIENTO VÁLIDA"));
        grid->setCurrentIndex(m->index(1, 3));
        QCOMPARE(causa->text(),
                 QStringLiteral("No sorteable: CON FECHA DE NACIMIENTO POSTERIOR A HOY"));
        grid->setCurrentIndex(m->index(2, 3));
        QCOMPARE(causa->text(), QStringLiteral("No sorteable: CON CARACTERES DE CONTROL EN "
                                               "DISTRITO, SECCIÓN, MESA O GRADO DE ESCOLARIDAD"));
        QVERIFY(mensajes.textos().isEmpty());

        todos->click();
        QCOMPARE(m->rowCount(), 5);
        QCOMPARE(contador->text(), QStringLiteral("5 regs."));
        QVERIFY(!todos->isEnabled());
        QCOMPARE(causa->text(), QString());
    }

    // An elector the clerk has just excluded is listed among those who cannot be drawn, with
    // that cause; the clerk can take it back into the draw from the list.
    void excluidoEnNoSorteables()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        QVERIFY(cargaElectores(base, {registro(QStringLiteral("08015"), QStringLiteral("V"),
                                               QStringLiteral("UNO")),
                                      registro(QStringLiteral("08015"), QStringLiteral("M"),
                                               QStringLiteral("DOS"))}));
        PaginaCenso pagina;
        pagina.muestraVistaGeneral();
        auto* grid = pagina.findChild<TablaColumnasFijas*>(QStringLiteral("dgCargaCenso"));
        auto* excluir = pagina.findChild<QPushButton*>(QStringLiteral("btIncExclElector"));
        auto* causa = pagina.findChild<QLabel*>(QStringLiteral("lbCausaNoSorteable"));
        // The button acts on the current row, so the second elector has to be selected before the
        // click.
        grid->setCurrentIndex(pagina.modelo()->index(1, 3));
        excluir->click(); // Yes
        QVERIFY(pagina.modelo()->excluido(1));
        pagina.findChild<QPushButton*>(QStringLiteral("btNoSorteables"))->click();
        QCOMPARE(pagina.modelo()->rowCount(), 1);
        QCOMPARE(pagina.modelo()->valor(0, QStringLiteral("APELLIDO1")).toString(),
                 QStringLiteral("DOS"));
        // DOS was row 1 of the whole census and is row 0 of the list, so later checks use the new
        // position.
        QCOMPARE(pagina.filaActual(), 0);
        QCOMPARE(causa->text(), QStringLiteral("No sorteable: EXCLUIDO DEL SORTEO"));
        // No new selection is needed, as the list has made its first row current. The cause must
        // clear along with the exclusion, without listing again.
        excluir->click(); // Yes: included again
        QVERIFY(!pagina.modelo()->excluido(0));
        QCOMPARE(causa->text(), QString());
        QCOMPARE(mensajes.titulos(), (QStringList{QStringLiteral("Excluir elector del sorteo"),
                                                  QStringLiteral("Incluir elector en el sorteo")}));
    }

    // After a search the first match is the current row: its details show and the exclusion
    // button acts on it without a click; "Mostrar todos" does the same with the whole census.
    void busquedaDejaFilaActual()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        QVERIFY(llenaCinta(30));
        MensajesGuionados mensajes;
        PaginaCenso pagina;
        pagina.muestraVistaGeneral();
        auto* grid = pagina.findChild<TablaColumnasFijas*>(QStringLiteral("dgCargaCenso"));
        auto* excluir = pagina.findChild<QPushButton*>(QStringLiteral("btIncExclElector"));
        auto* apellido = pagina.findChild<QLineEdit*>(QStringLiteral("dt_APELLIDO1"));
        QVERIFY(grid && excluir && apellido);
        // Puts the current row at 25, beyond the end of the 11-row result, so a page that kept the
        // old position would be caught.
        grid->setCurrentIndex(pagina.modelo()->index(25, 2));
        ConsultaVista c;
        c.lineas << QStringLiteral("select * from CINTA where APELLIDO1 starting with :a");
        c.parametros.append({QStringLiteral(":a"), QStringLiteral("A2")});
        QString error;
        QVERIFY2(pagina.aplicaBusqueda(c, &error), qPrintable(error));
        QCOMPARE(pagina.modelo()->rowCount(), 11); // A2, A20..A29
        QCOMPARE(pagina.filaActual(), 0);
        // The query has no ORDER BY, so the first match is read from the model and not assumed to
        // be A2.
        const QString primero = pagina.modelo()->valor(0, QStringLiteral("APELLIDO1")).toString();
        QVERIFY(primero.startsWith(QStringLiteral("A2")));
        QCOMPARE(apellido->text(), primero);
        excluir->click(); // Yes
        // Surnames made by llenaCinta are unique, so this query finds the very elector on which
        // the button acted.
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral(
                     "SELECT EXCLUIRSORTEO FROM CINTA WHERE APELLIDO1 = '%1'").arg(primero))
                     .toString(),
                 QStringLiteral("S"));
        pagina.findChild<QPushButton*>(QStringLiteral("btMostrarTodos"))->click();
        QCOMPARE(pagina.modelo()->rowCount(), 30);
        QCOMPARE(pagina.filaActual(), 0);
        QCOMPARE(apellido->text(), pagina.modelo()->valor(0, QStringLiteral("APELLIDO1")).toString());
        // A search with no match leaves no row and an empty form.
        c.parametros = {{QStringLiteral(":a"), QStringLiteral("ZZ")}};
        // No match is a valid answer and not an error: the call still returns true, and -1 stands
        // for no current row.
        QVERIFY(pagina.aplicaBusqueda(c, &error));
        QCOMPARE(pagina.filaActual(), -1);
        QCOMPARE(apellido->text(), QString());
    }

    // With every elector drawable the grid stays as it is and the clerk is told so.
    void sinNoSorteables()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        QVERIFY(cargaElectores(base, {registro(QStringLiteral("08015"), QStringLiteral("V"),
                                               QStringLiteral("UNO")),
                                      registro(QStringLiteral("08015"), QStringLiteral("M"),
                                               QStringLiteral("DOS"))}));
        PaginaCenso pagina;
        pagina.muestraVistaGeneral();
        pagina.findChild<QPushButton*>(QStringLiteral("btNoSorteables"))->click();
        QCOMPARE(mensajes.titulos(), QStringList{QStringLiteral("Electores no sorteables")});
        QCOMPARE(mensajes.textos(),
                 QStringList{QStringLiteral("TODOS LOS ELECTORES DEL CENSO PUEDEN SER SORTEADOS.")});
        QCOMPARE(pagina.modelo()->rowCount(), 2);
        QVERIFY(!pagina.findChild<QPushButton*>(QStringLiteral("btMostrarTodos"))->isEnabled());
    }

    // Uses 25 rows so that jumps of ten can both fit and overrun: rows go from 0 to 24.
    void navegadorYFichas()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        QVERIFY(llenaCinta(25));
        PaginaCenso pagina;
        pagina.muestraVistaGeneral();
        // Looks for the button inside the navigator and not in the whole page, and gives null if
        // the navigator itself is not there.
        auto boton = [&](const char* nombre) {
            auto* nav = pagina.findChild<QWidget*>(QStringLiteral("dbNavCarga"));
            return nav ? nav->findChild<QToolButton*>(QString::fromLatin1(nombre)) : nullptr;
        };
        auto* ficha = pagina.findChild<QLineEdit*>(QStringLiteral("dt_APELLIDO1"));
        QVERIFY(ficha);
        QCOMPARE(boton("btRetrocede10")->toolTip(), QStringLiteral("Retroceder 10 registrtos"));
        QCOMPARE(boton("btUltimo")->toolTip(), QStringLiteral("Ir al último registro"));
        boton("btUltimo")->click();
        QCOMPARE(pagina.filaActual(), 24);
        QCOMPARE(ficha->text(), QStringLiteral("A25"));
        boton("btRetrocede10")->click();
        QCOMPARE(pagina.filaActual(), 14);
        boton("btPrevio")->click();
        QCOMPARE(pagina.filaActual(), 13);
        // From row 13 the first jump reaches 23 and the second would reach 33, so it must stop at
        // the last row, 24.
        boton("btAvanza10")->click();
        boton("btAvanza10")->click();
        QCOMPARE(pagina.filaActual(), 24);
        boton("btPrimero")->click();
        QCOMPARE(pagina.filaActual(), 0);
        boton("btSiguienteRegistro")->click();
        QCOMPARE(ficha->text(), QStringLiteral("A2"));

        // A double click moves to the next tab.
        auto* tabs = pagina.findChild<QTabWidget*>(QStringLiteral("TabCer"));
        auto* grid = pagina.findChild<TablaColumnasFijas*>(QStringLiteral("dgCargaCenso"));
        QCOMPARE(tabs->tabText(1), QStringLiteral(" Datos personales "));
        // Emits the view's signal directly, which tests the page's reaction without needing a
        // visible grid or mouse coordinates. The second one, sent with tab 1 showing, must go on
        // to tab 2.
        emit grid->doubleClicked(pagina.modelo()->index(1, 4));
        QCOMPARE(tabs->currentIndex(), 1);
        emit grid->doubleClicked(pagina.modelo()->index(1, 4));
        QCOMPARE(tabs->currentIndex(), 2);
        pagina.muestraVistaGeneral();
        QCOMPARE(tabs->currentIndex(), 0);
        // The fixed part shows exactly the first four columns.
        for (int c = 0; c < census::kNumColumnasCenso; ++c)
            QCOMPARE(grid->vistaFija()->isColumnHidden(c), c >= census::kColumnasFijasCenso);
    }
};

// Supplies main() with the application object that widgets need, and runs the private slots in
// order, pairing each one with its _data slot if it has one. The moc include after it is required
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestCensoVista)
#include "tst_censo_vista.moc"
