/*
 * Checks the post texts, the SQL that picks the drawn members to notify, and the conversion of one
 * database record into a merge row. initTestCase() makes the test database and loads the
 * municipality table that later tests share. Row tests take an empty record with a table's fields
 * from store::DBMESAS(), fill it in memory and pass it to FilaFusion with fixed general data and a
 * fixed clock. Selection tests insert rows in RESULT, run the selection and compare the marks kept
 * in APELLIDO1. QTest runs the private slots in the order written, and a slot ending in _data
 * supplies the rows for its namesake.
 */
#include "BaseDatosPrueba.h"

#include "documents/SeleccionAvisos.h"
#include "documents/TablaFusion.h"
#include "documents/TextosCargo.h"
#include "store/Conexion.h"
#include "util/ErrorConversion.h"
#include "util/Reloj.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

// QTest keeps the values of a data column through the meta-type system; seleccion_data() uses this
// to hand whole filter sets to seleccion().
Q_DECLARE_METATYPE(FiltrosAvisos)

// The data of the notices: post texts, the selection of persons and the merge row of one
// person, each checked against the values the letters must print.
class TestDocumentos : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaseDatosPrueba> m_base;
    // Loaded once in initTestCase() and read by fila(). A test that needs invented municipalities
    // builds its own table, as valoresCortadosAlAncho() does, so the shared one stays as loaded.
    TablaMunicipios m_municipios;

    // A RESULT row of a titular president, with values in every column the letters read.
    QSqlRecord filaResultado() const
    {
        // Field names and types come from the table in the open database, so the record follows
        // the schema. Fields not set below stay null, and the database has to be open before this
        // is called.
        QSqlRecord r = store::DBMESAS().record(QStringLiteral("RESULT"));
        // The lower-case letters and the stray blanks in the names matter: filaDeResultado()
        // expects capitals everywhere, blanks kept in the surname column and blanks trimmed in the
        // full name.
        const QList<QPair<QString, QVariant>> valores = {
            {"NUMSORTEO", 1},
            {"DISTRITO", "03"},
            {"SECCION", "012B"},
            {"MESA", "A"},
            {"PV", "P"},
            {"TS", "T"},
            {"AB", "A"},
            {"ORPV", 1},
            {"ORTS", 1},
            {"ORDENENLISTAS", "0123"},
            {"APELLIDO1", "pérez"},
            {"APELLIDO2", "  de la Fuente "},
            {"NOMBRE", " maría josé"},
            {"SEXO", "M"},
            {"GRADOESCOLARIDAD", "3"},
            {"FENACI", QDate(1980, 6, 15)},
            {"MUNACI", "442160"},
            {"NIE", "NIE1"},
            {"NIA", "NIA1"},
            {"INTENCIONVOTO", "S"},
            {"PROVINCIA", "44"},
            {"MUNICIPIO", "TERUEL"},
            {"IDENTIFICADOR", "12345678z"},
            {"NACIONALIDAD", ""},
            {"DOMICILIOELECTOR1", "CALLE MAYOR, 3"},
            {"CODPOSTALELECTOR", "44001"},
            {"DIRMESA1", "COLEGIO"},
            {"LOCALELECTORAL1", "ESCUELA"},
        };
        // QSqlRecord ignores a setValue() for a name it does not hold, so a misspelt column here
        // gives no error and shows up later as a null in the merge row.
        for (const auto& v : valores)
            r.setValue(v.first, v.second);
        return r;
    }

    // The fields not named here stay null on purpose of the checks: filaDeResultado() uses SRJUEZ
    // to see that missing general data reach the row as a non-null value.
    QSqlRecord generales() const
    {
        QSqlRecord g = store::DBMESAS().record(QStringLiteral("MIEMBROS"));
        g.setValue(QStringLiteral("MUNICIPIOAYTO"), QStringLiteral("Teruel"));
        g.setValue(QStringLiteral("PROVINCIAAYTO"), QStringLiteral("Teruel"));
        // Later than the clock in miercoles(). Someone born on 15/06/1980 is 43 on the clock's day
        // and 44 on this one, so the expected age of 43 tells which date the age is counted to.
        g.setValue(QStringLiteral("FECHAELECTORAL"), QDate(2024, 7, 23));
        g.setValue(QStringLiteral("FECHASORTEO"), QDate(2024, 6, 28));
        g.setValue(QStringLiteral("HORASORTEO"), QStringLiteral("10:30"));
        g.setValue(QStringLiteral("NOMBREALCALDE"), QStringLiteral("Ana Gil"));
        return g;
    }

    // A Wednesday in May 2024.
    static QDateTime miercoles() { return QDateTime(QDate(2024, 5, 8), QTime(9, 5, 7)); }

    // Supplies the inputs that stay the same between tests, so the result depends on the record
    // and its kind of origin. An exception from FilaFusion passes through, which
    // municipioConLetraDetieneLaFila() relies on.
    QVector<QVariant> fila(const QSqlRecord& origen, OrigenFusion tipo = OrigenFusion::QResult)
    {
        return FilaFusion(origen, tipo, generales(), m_municipios, miercoles());
    }

    // The tmpcert enumerators serve as positions in the row. QVector::at() needs c to be below the
    // row size, which filaDeResultado() compares with NumColumnas.
    static QVariant col(const QVector<QVariant>& f, int c) { return f.at(c); }

    // Inserts a drawn member; only the columns the selection filters on vary.
    static bool insertaResultado(int sorteo, const QString& dt, const QString& sec,
                                 const QString& pv, const QString& ts, int orpv, int orts,
                                 const QVariant& fsustitucion = {})
    {
        QSqlQuery q(store::DBMESAS());
        q.prepare(QStringLiteral(
            "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS, "
            "FSUSTITUCION, APELLIDO1) VALUES (?, ?, ?, 'A', ?, ?, ?, ?, ?, ?, ?)"));
        q.addBindValue(sorteo);
        q.addBindValue(dt);
        q.addBindValue(sec);
        q.addBindValue(pv);
        q.addBindValue(ts);
        // AB follows from TS: T gives A and the rest give B. The N.2 order sorts by AB after PV,
        // so within a post type titulars come before substitutes.
        q.addBindValue(ts == QLatin1String("T") ? QStringLiteral("A") : QStringLiteral("B"));
        q.addBindValue(orpv);
        q.addBindValue(orts);
        // A row without a substitution date is bound as a typed null. In SQL a null satisfies
        // neither >= nor <=, so such rows drop out when the selection asks for a range of
        // substitution dates.
        q.addBindValue(fsustitucion.isValid() ? fsustitucion
                                              : QVariant(QMetaType(QMetaType::QDate)));
        // Builds a mark that names the row in the expected lists: district 03, section "001 ", V,
        // S, orders 1 and 2 give "03-001 -VS12". The blank of the section is kept. Orders must be
        // single digits, since they are joined as orpv * 10 + orts.
        q.addBindValue(QStringLiteral("%1-%2-%3%4%5").arg(dt, sec, pv, ts).arg(orpv * 10 + orts));
        if (!q.exec()) {
            qWarning("%s", qPrintable(q.lastError().text()));
            return false;
        }
        return true;
    }

    // The APELLIDO1 marks of the rows a selection returns, in its order.
    static QStringList selecciona(const FiltrosAvisos& f)
    {
        // A selection that cannot be opened returns the single entry ERROR instead of an empty
        // list, so a test that expects no rows does not pass on a failed statement.
        QSqlQuery q(store::DBMESAS());
        QString error;
        if (!AbreSeleccionAvisos(q, f, &error)) {
            qWarning("%s", qPrintable(error));
            return {QStringLiteral("ERROR")};
        }
        QStringList l;
        while (q.next())
            l << q.value(QStringLiteral("APELLIDO1")).toString();
        return l;
    }

private slots:
    void initTestCase()
    {
        // Must come first: the municipality load below and the record() calls in the tests go
        // through store::DBMESAS(). A failed check in initTestCase() makes QTest skip the test
        // functions.
        m_base = std::make_unique<BaseDatosPrueba>();
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        QString error;
        QVERIFY2(m_municipios.carga(store::DBMESAS(), &error), qPrintable(error));
    }
    void cleanupTestCase() { m_base.reset(); }

    // --- Post texts ---------------------------------------------------------------------

    void textosCargo_data()
    {
        QTest::addColumn<QString>("pv");
        QTest::addColumn<QString>("ts");
        QTest::addColumn<int>("orpv");
        QTest::addColumn<int>("orts");
        // The last three columns are the expected results of TextoCargoN2, TextoCargoC73 and
        // TextoCargoResultados, in that order. The comparison is exact, so blanks count.
        QTest::addColumn<QString>("n2");
        QTest::addColumn<QString>("c73");
        QTest::addColumn<QString>("rejilla");
        QTest::newRow("presidente titular") << "P"
                                            << "T" << 1 << 1 << "TITULAR DE PRESIDENTE/A: D/Dª"
                                            << "PRESIDENTE/A: D/Dª."
                                            << "PRESIDENTE/A TITULAR";
        // The N.2 text puts a blank before an ordinal, hence the leading space here and the double
        // space in "DE  1º VOCAL" below. The results text has no such blank.
        QTest::newRow("2º suplente del presidente")
            << "P"
            << "S" << 1 << 2 << " 2º SUPLENTE DE PRESIDENTE/A: D/Dª"
            << "DE PRESIDENTE/A: D/Dª."
            << "PRESIDENTE/A 2º SUPLENTE";
        QTest::newRow("1er vocal titular") << "V"
                                           << "T" << 1 << 1 << "TITULAR DE  1º VOCAL: D/Dª"
                                           << "1º VOCAL:        D/Dª."
                                           << "1º VOCAL TITULAR";
        // TextoCargoC73 is not given the substitute's order, so a third substitute reads just "DE
        // 2º VOCAL", with the post's own number.
        QTest::newRow("3er suplente del 2º vocal")
            << "V"
            << "S" << 2 << 3 << " 3º SUPLENTE DE  2º VOCAL: D/Dª"
            << "DE 2º VOCAL:        D/Dª."
            << "2º VOCAL 3º SUPLENTE";
        // A second president post is numbered like a vocal.
        QTest::newRow("2º presidente titular")
            << "P"
            << "T" << 2 << 1 << "TITULAR DE  2º PRESIDENTE/A: D/Dª"
            << "PRESIDENTE/A: D/Dª."
            << "2º PRESIDENTE/A TITULAR";
    }
    void textosCargo()
    {
        QFETCH(QString, pv);
        QFETCH(QString, ts);
        QFETCH(int, orpv);
        QFETCH(int, orts);
        QFETCH(QString, n2);
        QFETCH(QString, c73);
        QFETCH(QString, rejilla);
        QCOMPARE(TextoCargoN2(pv, ts, orpv, orts), n2);
        QCOMPARE(TextoCargoC73(pv, ts, orpv), c73);
        QCOMPARE(TextoCargoResultados(pv, ts, orpv, orts), rejilla);
    }

    void textoCargoC73SinCargo()
    {
        // With no post type the result is empty even though TS and the order are filled. QString
        // treats null and empty as equal, so either one passes.
        QCOMPARE(TextoCargoC73(QString(), QStringLiteral("T"), 1), QString());
    }

    // --- The notice selection ---------------------------------------------------------------

    void seleccion_data()
    {
        QTest::addColumn<FiltrosAvisos>("filtros");
        QTest::addColumn<QStringList>("esperado");

        // Untouched filters return seven of the eight rows that seleccion() inserts; the one left
        // out belongs to draw 2. The row of section 999Z lies exactly on the default upper section
        // limit and is included.
        FiltrosAvisos todos;
        QTest::newRow("valores iniciales: todo el sorteo 1")
            << todos << QStringList{"03-001 -PT11", "03-001 -VS12", "03-002A-PT11", "03-002A-VT21",
                                    "07-001 -PT11", "11-999Z-VT11", "3 -001 -PT11"};
        // Limits are compared as text: 3 becomes "03", and "3 " sorts above it because the
        // character 3 follows 0.
        FiltrosAvisos dt3;
        dt3.distrito1 = 3;
        dt3.distrito2 = 3;
        // District 3 is kept as "03"; a row written "3 " is another district.
        QTest::newRow("distritos 3 a 3")
            << dt3 << QStringList{"03-001 -PT11", "03-001 -VS12", "03-002A-PT11", "03-002A-VT21"};
        // Equal limits pick a single section, since both ends of the range are included; the two
        // posts of 002A come back.
        FiltrosAvisos sec;
        sec.seccion1 = QStringLiteral("002A");
        sec.seccion2 = QStringLiteral("002A");
        QTest::newRow("sección 002A") << sec << QStringList{"03-002A-PT11", "03-002A-VT21"};
        // The filter looks at PV alone, so it does not separate titulars from substitutes; the
        // vocal case below returns the substitute VS12 along with the titulars.
        FiltrosAvisos pres;
        pres.cargo = FiltroCargo::Presidentes;
        QTest::newRow("presidentes y suplentes")
            << pres << QStringList{"03-001 -PT11", "03-002A-PT11", "07-001 -PT11", "3 -001 -PT11"};
        FiltrosAvisos voc;
        voc.cargo = FiltroCargo::Vocales;
        QTest::newRow("vocales y suplentes")
            << voc << QStringList{"03-001 -VS12", "03-002A-VT21", "11-999Z-VT11"};
        FiltrosAvisos n2;
        n2.modeloN2 = true;
        n2.cargo = FiltroCargo::Vocales; // N.2 lists every post whatever the filter says
        // The range becomes "03" to "07". The row with district "3 " stays out because as text it
        // sorts above "07", although its number would fit.
        n2.distrito1 = 3;
        n2.distrito2 = 7;
        QTest::newRow("N.2 ordenado y sin filtro de cargo")
            << n2
            << QStringList{"03-001 -PT11", "03-001 -VS12", "03-002A-PT11", "03-002A-VT21",
                           "07-001 -PT11"};
        // The dated rows of draw 1 fall on 1, 2, 3 and 4 May. The range keeps those of the 2nd and
        // the 3rd, one on each limit, and leaves out the undated rows too.
        FiltrosAvisos sust;
        sust.soloSustituciones = true;
        sust.fechaSustitucion1 = QDate(2024, 5, 2);
        sust.fechaSustitucion2 = QDate(2024, 5, 3);
        QTest::newRow("sustituciones entre dos días, ambos incluidos")
            << sust << QStringList{"03-001 -VS12", "07-001 -PT11"};
        // This mark also belongs to a row of draw 1, so the mark alone cannot tell the draws
        // apart; the single entry in the list does.
        FiltrosAvisos reserva;
        reserva.numSorteo = 2;
        QTest::newRow("sorteo de reserva") << reserva << QStringList{"03-001 -PT11"};
    }
    void seleccion()
    {
        QFETCH(FiltrosAvisos, filtros);
        QFETCH(QStringList, esperado);
        // The function runs once for each data row against the same database, so the table is
        // emptied first; otherwise the rows would pile up and the lists would hold repeats.
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral("DELETE FROM RESULT")));
        // The rows go in out of order, district 07 first, so that the N.2 case cannot pass merely
        // by getting back the insertion order.
        QVERIFY(insertaResultado(1, "07", "001 ", "P", "T", 1, 1, QDate(2024, 5, 3)));
        QVERIFY(insertaResultado(1, "03", "002A", "V", "T", 2, 1));
        QVERIFY(insertaResultado(1, "03", "001 ", "V", "S", 1, 2, QDate(2024, 5, 2)));
        QVERIFY(insertaResultado(1, "03", "001 ", "P", "T", 1, 1, QDate(2024, 5, 1)));
        QVERIFY(insertaResultado(1, "03", "002A", "P", "T", 1, 1, QDate(2024, 5, 4)));
        QVERIFY(insertaResultado(1, "11", "999Z", "V", "T", 1, 1));
        QVERIFY(insertaResultado(1, "3 ", "001 ", "P", "T", 1, 1));
        QVERIFY(insertaResultado(2, "03", "001 ", "P", "T", 1, 1));
        QStringList obtenido = selecciona(filtros);
        // Only N.2 fixes the order; the letters take the rows as the database gives them.
        if (!filtros.modeloN2) {
            obtenido.sort();
            esperado.sort();
        }
        QCOMPARE(obtenido, esperado);
    }

    void lineasDeLaSentencia()
    {
        // The filters are set away from their defaults, except the sections, so that each optional
        // line of the statement appears and the default section limits can be read from the
        // parameters.
        FiltrosAvisos f;
        f.numSorteo = 2;
        f.distrito1 = 7;
        f.distrito2 = 12;
        f.cargo = FiltroCargo::Vocales;
        f.soloSustituciones = true;
        f.fechaSustitucion1 = QDate(2024, 5, 1);
        f.fechaSustitucion2 = QDate(2024, 5, 3);
        SentenciaAvisos s = ComponeSeleccionAvisos(f);
        QCOMPARE(
            s.lineas,
            (QStringList{"SELECT * FROM result",
                         "WHERE numsorteo=:numsorteo and distrito>=:dt1 and distrito<=:dt2 "
                         "and seccion>=:sec1 and seccion<=:sec2",
                         "and pv=:pv",
                         "and (fsustitucion>=:fsustitucion1 and fsustitucion<=:fsustitucion2)"}));
        // A map leaves the order of the parameters free. A missing name gives an invalid QVariant,
        // which fails the comparison below.
        QMap<QString, QVariant> p;
        for (const auto& v : s.parametros)
            p.insert(v.first, v.second);
        QCOMPARE(p.value(":numsorteo"), QVariant(2));
        // District numbers are padded to two digits, 7 to "07", because the column holds text;
        // without the zero, "7" would sort above "12" and the range would be empty.
        QCOMPARE(p.value(":dt1"), QVariant("07"));
        QCOMPARE(p.value(":dt2"), QVariant("12"));
        QCOMPARE(p.value(":sec1"), QVariant("    "));
        QCOMPARE(p.value(":sec2"), QVariant("999Z"));
        QCOMPARE(p.value(":pv"), QVariant("V"));
        QCOMPARE(p.value(":fsustitucion1"), QVariant(QDate(2024, 5, 1)));
        QCOMPARE(p.value(":fsustitucion2"), QVariant(QDate(2024, 5, 3)));

        // N.2 drops the post filter although cargo is still Vocales, and the date line goes with
        // soloSustituciones. What remains is SELECT, WHERE and ORDER BY, three lines.
        f.modeloN2 = true;
        f.soloSustituciones = false;
        s = ComponeSeleccionAvisos(f);
        QCOMPARE(s.lineas.size(), 3);
        QCOMPARE(s.lineas.last(),
                 QStringLiteral("ORDER BY NUMSORTEO,DISTRITO,SECCION,MESA,PV,AB,ORPV,ORTS"));
    }

    void sentenciaConParametros()
    {
        FiltrosAvisos f;
        // A value with a quote and SQL words must travel as a bound parameter, so that its text
        // does not appear in the statement.
        f.seccion1 = QStringLiteral("' OR 1=1 --");
        f.cargo = FiltroCargo::Presidentes;
        const SentenciaAvisos s = ComponeSeleccionAvisos(f);
        QCOMPARE(s.lineas.first(), QStringLiteral("SELECT * FROM result"));
        QVERIFY(!s.texto().contains(QStringLiteral("OR 1=1")));
        QVERIFY(s.lineas.contains(QStringLiteral("and pv=:pv")));
        QVERIFY(!s.texto().contains(QStringLiteral("ORDER BY")));
        // An empty list, as opposed to the ERROR entry of selecciona(), shows that the statement
        // still ran with this value bound.
        QCOMPARE(selecciona(f), QStringList());
    }

    // --- One merge row ----------------------------------------------------------------------

    void filaDeResultado()
    {
        const QVector<QVariant> f = fila(filaResultado());
        // The cast is needed because QCOMPARE wants both sides of one type and the row size is not
        // an int in Qt 6.
        QCOMPARE(f.size(), int(tmpcert::NumColumnas));
        using namespace tmpcert;
        QCOMPARE(col(f, APELLIDO1).toString(), QStringLiteral("PÉREZ"));
        // The surname column is put in capitals but keeps its blanks. The full name trims each
        // part before joining: " maría josé", "pérez" and "  de la Fuente " end up with one blank
        // between them.
        QCOMPARE(col(f, APELLIDO2).toString(), QStringLiteral("  DE LA FUENTE "));
        QCOMPARE(col(f, NOMBREYAPELLIDOS).toString(),
                 QStringLiteral("MARÍA JOSÉ PÉREZ DE LA FUENTE"));
        QCOMPARE(col(f, DNI).toString(), QStringLiteral("12345678Z"));
        QCOMPARE(col(f, FECHANACIMIENTO).toString(), QStringLiteral("15/06/1980"));
        // Counted to the day in miercoles(): on 8 May 2024 the birthday of 15 June has not come
        // yet, so 2024 - 1980 = 44 becomes 43.
        QCOMPARE(col(f, EDAD).toString(), QStringLiteral("43"));
        QCOMPARE(col(f, EDADL).toString(), QStringLiteral("CUARENTA Y TRES"));
        QCOMPARE(col(f, CODMUNACI).toString(), QStringLiteral("442160"));
        // The record holds just the code 442160 for the birthplace; the town and the province are
        // looked up in the municipality table.
        QCOMPARE(col(f, MUNICIPIONACIMIENTO).toString(), QStringLiteral("TERUEL"));
        QCOMPARE(col(f, PROVINCIANACIMIENTO).toString(), QStringLiteral("TERUEL"));
        QCOMPARE(col(f, MUNICIPIOELECTOR).toString(), QStringLiteral("TERUEL"));
        // For a drawn member the text is derived from the code 3. Census and list rows are treated
        // differently, see cargoDelCenso() and filaDeListas().
        QCOMPARE(col(f, DESCGRADOESCOLARIDAD).toString(),
                 QStringLiteral("GRADUADO ESCOLAR O EQUIVALENTE"));
        QCOMPARE(col(f, ORDENLISTAS).toString(), QStringLiteral("0123"));
        QCOMPARE(col(f, DOMICILIOELECTOR1).toString(), QStringLiteral("CALLE MAYOR, 3"));
        QCOMPARE(col(f, FECHAELECTORAL).toString(), QStringLiteral("23/07/2024"));
        QCOMPARE(col(f, FECHASORTEO).toString(), QStringLiteral("28/06/2024"));
        // The mayor's name keeps its case, while the town and province of the council, stored as
        // "Teruel", are printed in capitals.
        QCOMPARE(col(f, ALCALDE).toString(), QStringLiteral("Ana Gil"));
        QCOMPARE(col(f, MUNICIPIOAYTO).toString(), QStringLiteral("TERUEL"));
        QCOMPARE(col(f, PROVINCIAELECTOR).toString(), QStringLiteral("TERUEL"));
        // Draw rows carry no list-file columns and empty municipality codes.
        QVERIFY(col(f, PSVIA).isNull());
        QVERIFY(col(f, SUBSECCION).isNull());
        QCOMPARE(col(f, CODIGOMUNICIPIOELECTOR), QVariant(QStringLiteral("")));
        // The comparison above cannot tell a null string from an empty one, since QString holds
        // them equal, so this line checks that the stored string is not null.
        QVERIFY(!col(f, CODIGOMUNICIPIOELECTOR).toString().isNull());
        // Empty general data are set empty, not left null.
        QVERIFY(!col(f, SRJUEZ).isNull());
        QVERIFY(col(f, ID).isNull());
    }

    void relojFijo()
    {
        // The expected texts all follow from the fixed time 09:05:07 on 8 May 2024, so the test
        // does not depend on the day it runs.
        const QVector<QVariant> f = fila(filaResultado());
        using namespace tmpcert;
        QCOMPARE(col(f, DIA).toString(), QStringLiteral("MIÉRCOLES"));
        QCOMPARE(col(f, MES).toString(), QStringLiteral("MAYO"));
        QCOMPARE(col(f, NUMDIA).toString(), QStringLiteral("08"));
        QCOMPARE(col(f, NUMMES).toString(), QStringLiteral("05"));
        QCOMPARE(col(f, NUMANO).toString(), QStringLiteral("2024"));
        QCOMPARE(col(f, ANO).toString(), QStringLiteral("DOS MIL VEINTICUATRO"));
        // The town keeps the case of the general data and the day has no leading zero, unlike
        // NUMDIA, which is padded to "08".
        QCOMPARE(col(f, FECHACOMPLETA).toString(),
                 QStringLiteral("En Teruel, a 8 de MAYO de 2024"));
        QCOMPARE(col(f, HORAS).toString(), QStringLiteral("9"));
        QCOMPARE(col(f, MINUTOS).toString(), QStringLiteral("5"));
        QCOMPARE(col(f, SEGUNDOS).toString(), QStringLiteral("7"));
        // Minutes and seconds are padded here but the hour is not, whereas the separate MINUTOS
        // and SEGUNDOS columns give plain 5 and 7.
        QCOMPARE(col(f, HORACOMPLETA).toString(), QStringLiteral("9:05:07"));
    }

    void edadEnLetras_data()
    {
        QTest::addColumn<QDate>("nacimiento");
        QTest::addColumn<QString>("edad");
        QTest::addColumn<QString>("edadl");
        // The clock stands at 8 May 2024, so a birthday on that very day already counts: 16. Born
        // one day later, the person is still 15.
        QTest::newRow("16 cumplidos hoy") << QDate(2008, 5, 8) << "16"
                                          << "DIECISÉIS";
        QTest::newRow("cumple mañana") << QDate(2008, 5, 9) << "15"
                                       << "QUINCE";
        QTest::newRow("21") << QDate(2003, 1, 1) << "21"
                            << "VEINTIUNO";
        QTest::newRow("sin fecha") << QDate() << ""
                                   << "";
    }
    void edadEnLetras()
    {
        QFETCH(QDate, nacimiento);
        QFETCH(QString, edad);
        QFETCH(QString, edadl);
        QSqlRecord r = filaResultado();
        // An invalid QDate marks the case without a date; it is stored as a null value, and both
        // age columns must then read as empty.
        r.setValue(QStringLiteral("FENACI"),
                   nacimiento.isValid() ? QVariant(nacimiento) : QVariant());
        const QVector<QVariant> f = fila(r);
        QCOMPARE(col(f, tmpcert::EDAD).toString(), edad);
        QCOMPARE(col(f, tmpcert::EDADL).toString(), edadl);
    }

    void sexo_data()
    {
        QTest::addColumn<QVariant>("sexo");
        QTest::addColumn<QString>("don");
        QTest::addColumn<QString>("donabr");
        QTest::addColumn<QString>("genero");
        QTest::addColumn<QVariant>("columnaSexo");
        // The form of address and the SEXO column follow separate rules. M, empty and null give
        // the feminine form and the other values tried give the masculine one, even a blank or a
        // lower-case v.
        QTest::newRow("M") << QVariant("M") << "DOÑA"
                           << "Dª"
                           << "A" << QVariant("MUJER");
        QTest::newRow("V") << QVariant("V") << "DON"
                           << "D."
                           << "O" << QVariant("VARON");
        QTest::newRow("vacío") << QVariant("") << "DOÑA"
                               << "Dª"
                               << "A" << QVariant();
        QTest::newRow("nulo") << QVariant() << "DOÑA"
                              << "Dª"
                              << "A" << QVariant();
        QTest::newRow("blanco") << QVariant(" ") << "DON"
                                << "D."
                                << "O" << QVariant("");
        // The SEXO column is case-sensitive: V gives VARON, but v gives null. A single blank gives
        // an empty string that is not null.
        QTest::newRow("v minúscula") << QVariant("v") << "DON"
                                     << "D."
                                     << "O" << QVariant();
    }
    void sexo()
    {
        QFETCH(QVariant, sexo);
        QFETCH(QString, don);
        QFETCH(QString, donabr);
        QFETCH(QString, genero);
        QFETCH(QVariant, columnaSexo);
        QSqlRecord r = filaResultado();
        r.setValue(QStringLiteral("SEXO"), sexo);
        const QVector<QVariant> f = fila(r);
        QCOMPARE(col(f, tmpcert::DON).toString(), don);
        QCOMPARE(col(f, tmpcert::DONABR).toString(), donabr);
        QCOMPARE(col(f, tmpcert::GENERO).toString(), genero);
        // toString() turns a null into an empty string, which would make the blank case and the
        // null cases look alike, so nullness is compared separately.
        QCOMPARE(col(f, tmpcert::SEXO).isNull(), columnaSexo.isNull());
        QCOMPARE(col(f, tmpcert::SEXO).toString(), columnaSexo.toString());
    }

    void documentoEnmascarado_data()
    {
        QTest::addColumn<QString>("identificador");
        QTest::addColumn<QString>("dni");
        QTest::addColumn<QString>("visibles"); // characters that may show through
        // The masked DNI has eight characters because the check letter is left out. The longer
        // document is masked over its full twelve characters.
        QTest::newRow("DNI con letra") << "12345678z"
                                       << "12345678Z"
                                       << "12345678";
        QTest::newRow("documento largo") << "x1234567abcd"
                                         << "X1234567ABCD"
                                         << "X1234567ABCD";
    }
    void documentoEnmascarado()
    {
        QFETCH(QString, identificador);
        QFETCH(QString, dni);
        QFETCH(QString, visibles);
        // The census keeps identifiers of up to 20 characters; the drawn members' table 9.
        QSqlRecord r = store::DBMESAS().record(QStringLiteral("CINTA"));
        const QSqlRecord base = filaResultado();
        // Copies by name the fields that both tables have; the others stay null. The identifier is
        // set after this loop because the copy would otherwise overwrite it.
        for (int i = 0; i < r.count(); ++i)
            if (base.contains(r.fieldName(i)))
                r.setValue(i, base.value(r.fieldName(i)));
        r.setValue(QStringLiteral("IDENTIFICADOR"), identificador);
        // The mask is built 20 times and may differ between calls: the test fixes how many
        // characters show and that each stands in its own place, not which ones. For 12345678,
        // both "12**56**" and "1234****" would pass.
        for (int vuelta = 0; vuelta < 20; ++vuelta) {
            const QVector<QVariant> f = fila(r, OrigenFusion::QCinta);
            QCOMPARE(col(f, tmpcert::DNI).toString(), dni);
            const QString m = col(f, tmpcert::DNI_4DIGITOS).toString();
            QCOMPARE(m.size(), visibles.size());
            int mostrados = 0;
            for (int i = 0; i < m.size(); ++i) {
                if (m.at(i) == u'*')
                    continue;
                // The index is within range because the two sizes were compared above, and a
                // failed QCOMPARE leaves the function.
                QCOMPARE(m.at(i), visibles.at(i));
                ++mostrados;
            }
            QCOMPARE(mostrados, 4);
        }
    }

    void cargoDelCenso()
    {
        // A census elector who was never drawn holds no post: a line to fill in by hand.
        QSqlRecord r = store::DBMESAS().record(QStringLiteral("CINTA"));
        r.setValue(QStringLiteral("APELLIDO1"), QStringLiteral("LOPEZ"));
        // The text and the code disagree on purpose of the last check: code 3 gives another text
        // in filaDeResultado(), so the result shows which field is used.
        r.setValue(QStringLiteral("DESCGRADOESCOLARIDAD"), QStringLiteral("SIN ESTUDIOS"));
        r.setValue(QStringLiteral("GRADOESCOLARIDAD"), QStringLiteral("3"));
        const QVector<QVariant> f = fila(r, OrigenFusion::QCinta);
        // The post is replaced by 15 underscores rather than left null, so that the printed line
        // can be filled in.
        QCOMPARE(col(f, tmpcert::PV).toString(), QString(15, u'_'));
        QVERIFY(col(f, tmpcert::TS).isNull());
        QVERIFY(col(f, tmpcert::ORPV).isNull());
        QVERIFY(col(f, tmpcert::ORTS).isNull());
        // The census row's own education text is printed as stored.
        QCOMPARE(col(f, tmpcert::DESCGRADOESCOLARIDAD).toString(), QStringLiteral("SIN ESTUDIOS"));
    }

    void filaDeListas_data()
    {
        QTest::addColumn<QString>("provincia");
        QTest::addColumn<QString>("muni");
        QTest::addColumn<QString>("codnac");
        // The expected values are QVariant so that a data row can ask for a null column, which a
        // QString column could not tell from an empty one.
        QTest::addColumn<QVariant>("codigo");
        QTest::addColumn<QVariant>("dc");
        QTest::addColumn<QVariant>("municipio");
        QTest::addColumn<QVariant>("nacionalidad");
        QTest::newRow("Alcañiz, Marruecos") << "44"
                                            << "013"
                                            << "662281" << QVariant("013") << QVariant("1")
                                            << QVariant("ALCAÑIZ") << QVariant("MARRUECOS");
        QTest::newRow("municipio en blanco")
            << "44"
            << "   "
            << "" << QVariant() << QVariant() << QVariant() << QVariant();
        // A code missing from the table still keeps its digits and gets a check digit, since
        // neither needs the lookup; the municipality and nationality names stay null.
        QTest::newRow("municipio inexistente")
            << "44"
            << "999"
            << "999999" << QVariant("999") << QVariant("1") << QVariant() << QVariant();
    }
    void filaDeListas()
    {
        QFETCH(QString, provincia);
        QFETCH(QString, muni);
        QFETCH(QString, codnac);
        QFETCH(QVariant, codigo);
        QFETCH(QVariant, dc);
        QFETCH(QVariant, municipio);
        QFETCH(QVariant, nacionalidad);
        QSqlRecord r = store::DBMESAS().record(QStringLiteral("CINTA1"));
        r.setValue(QStringLiteral("PROVINCIA"), provincia);
        r.setValue(QStringLiteral("MUNI"), muni);
        r.setValue(QStringLiteral("CODNAC"), codnac);
        r.setValue(QStringLiteral("GRADOESCOLARIDAD"), QStringLiteral("3"));
        r.setValue(QStringLiteral("PSVIA"), QStringLiteral("BARRIO ALTO"));
        r.setValue(QStringLiteral("DOMICILIO1"), QStringLiteral("CALLE MAYOR Nº 12"));
        const QVector<QVariant> f = fila(r, OrigenFusion::QCinta1);
        QCOMPARE(col(f, tmpcert::CODIGOMUNICIPIOELECTOR), codigo);
        QCOMPARE(col(f, tmpcert::DCCODIGOMUNICIPIOELECTOR), dc);
        QCOMPARE(col(f, tmpcert::MUNICIPIOELECTOR), municipio);
        QCOMPARE(col(f, tmpcert::NACIONALIDAD), nacionalidad);
        // The nationality code is passed on as stored even when no name is found for it, as with
        // 999999.
        QCOMPARE(col(f, tmpcert::CODNACIONALIDAD).toString(), codnac);
        QCOMPARE(col(f, tmpcert::PSVIA).toString(), QStringLiteral("BARRIO ALTO"));
        QCOMPARE(col(f, tmpcert::DOMICILIOELECTOR1).toString(),
                 QStringLiteral("CALLE MAYOR Nº 12"));
        // List rows hold no post and no polling-place address.
        QVERIFY(col(f, tmpcert::PV).isNull());
        QVERIFY(col(f, tmpcert::DIRMESA1).isNull());
        QVERIFY(col(f, tmpcert::DOMICILIOELECTOR2).isNull());
        // The list file gives no education texts: the column is empty, not guessed from the
        // code.
        QCOMPARE(col(f, tmpcert::DESCGRADOESCOLARIDAD), QVariant(QStringLiteral("")));
    }

    void municipioConLetraDetieneLaFila()
    {
        QSqlRecord r = store::DBMESAS().record(QStringLiteral("CINTA1"));
        r.setValue(QStringLiteral("PROVINCIA"), QStringLiteral("44"));
        // A blank code gives null columns, but a letter among the digits must raise
        // ErrorConversion, so no row with a doubtful code is returned.
        r.setValue(QStringLiteral("MUNI"), QStringLiteral("0A3"));
        QVERIFY_THROWS_EXCEPTION(ErrorConversion, fila(r, OrigenFusion::QCinta1));
    }

    void valoresCortadosAlAncho()
    {
        QSqlRecord r = store::DBMESAS().record(QStringLiteral("CINTA"));
        // QSqlRecord does not enforce column lengths, so these values reach FilaFusion uncut. The
        // 56 and 170 characters fit their merge columns exactly and must come through whole.
        r.setValue(QStringLiteral("DOMICILIOELECTOR2"), QString(56, u'x'));
        r.setValue(QStringLiteral("APELLIDO1"), QString(40, u'a'));
        r.setValue(QStringLiteral("MUNACI"), QStringLiteral("999990"));
        QSqlRecord g = generales();
        g.setValue(QStringLiteral("HORARIOJUNTAE"), QString(170, u'h'));
        // A local table gives the invented code 999990 names of 80 and 40 characters, which must
        // be cut to 50 and 30 and put in capitals.
        TablaMunicipios municipios;
        municipios.anade(QStringLiteral("999990"), {QString(80, u'n'), QString(40, u'p')});
        const QVector<QVariant> f = FilaFusion(r, OrigenFusion::QCinta, g, municipios, miercoles());
        QCOMPARE(col(f, tmpcert::DOMICILIOELECTOR2).toString(), QString(56, u'x'));
        QCOMPARE(col(f, tmpcert::HORARIOJUNTAE).toString(), QString(170, u'h'));
        QCOMPARE(col(f, tmpcert::APELLIDO1).toString(), QString(25, u'A'));
        QCOMPARE(col(f, tmpcert::MUNICIPIONACIMIENTO).toString(), QString(50, u'N'));
        QCOMPARE(col(f, tmpcert::PROVINCIANACIMIENTO).toString(), QString(30, u'P'));
        // Repeats the width rule for the columns from 1 on, naming the column that fails, so that
        // columns without a check of their own are covered too.
        for (int c = 1; c < tmpcert::NumColumnas; ++c)
            QVERIFY2(col(f, c).toString().size() <= tmpcert::ancho(c),
                     qPrintable(tmpcert::nombre(c)));
    }
};

// Defines main(). The class with Q_OBJECT lives in a source file, so the moc output has to be
// included after it; without it the meta-object would be undefined at link time.
QTEST_MAIN(TestDocumentos)
#include "tst_documentos.moc"
