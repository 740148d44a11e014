#include "BaseDatosPrueba.h"
#include "MensajesGuionados.h"

#include "documents/FicheroFusion.h"
#include "documents/LectorFicheroFusion.h"
#include "documents/SeleccionAvisos.h"
#include "documents/TablaFusion.h"
#include "store/Conexion.h"
#include "util/Azar.h"
#include "util/Reloj.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

// Every column of every merge row, for selections full of awkward values (nulls, accents, ñ,
// lower case, blanks around names, every post, substitutions, reserve draws, municipalities
// that are not in MUNICIPI, identifiers of every length), checked against tables of expected
// rows kept in tests/data/fusion. The clock is fixed and the masks of the identity documents
// come from a seeded source, so every value is reproducible.
//
// The tables were taken from the row builder as it stood when they were written, and their
// values were checked by hand against the rules of each column (see the comments of the
// fixture below); they pin down every rule at once, so that building the rows another way
// cannot change a single letter of a letter.

namespace {

using Valores = QList<QPair<QString, QVariant>>;

// Saturday 1 March 2025, 8:04:09.
const QDateTime kAhora(QDate(2025, 3, 1), QTime(8, 4, 9));

// `base` with the values of `cambios` put over it (a null QVariant of the right type stores
// NULL).
Valores con(Valores base, const Valores& cambios)
{
    for (const auto& c : cambios) {
        bool hecho = false;
        for (auto& b : base) {
            if (b.first == c.first) {
                b.second = c.second;
                hecho = true;
            }
        }
        if (!hecho)
            base << c;
    }
    return base;
}

const QVariant kNuloTexto = QVariant(QMetaType(QMetaType::QString));
const QVariant kNuloFecha = QVariant(QMetaType(QMetaType::QDate));
const QVariant kNuloEntero = QVariant(QMetaType(QMetaType::Int));

// A drawn member with a value in every column the letters read.
Valores miembroBase()
{
    return {{"NUMSORTEO", 1},
            {"DISTRITO", "01"},
            {"SECCION", "001"},
            {"MESA", "A"},
            {"PV", "P"},
            {"TS", "T"},
            {"AB", "A"},
            {"ORPV", 1},
            {"ORTS", 1},
            {"FECHASORTEO", "28/04/2025"},
            {"HORASORTEO", "10:30"},
            {"ORDENCARGA", 1},
            {"ORDENENLISTAS", "a12b"},
            {"APELLIDO1", "pérez"},
            {"APELLIDO2", "  de la fuente "},
            {"NOMBRE", " maría josé"},
            {"SEXO", "M"},
            {"GRADOESCOLARIDAD", "3"},
            {"FENACI", QDate(1980, 6, 15)},
            {"MUNACI", "442160"},
            {"CODNAC", "108"},
            {"NACIONALIDAD", "española"},
            {"NIE", "nie-1"},
            {"NIA", "nia 1"},
            {"INTENCIONVOTO", "s"},
            {"TIPOFICHERO", "CER"},
            {"PROVINCIA", "50"},
            {"MUNICIPIO", "la Almunia de Doña Godina"},
            {"IDENTIFICADOR", "12345678z"},
            {"DOMICILIOELECTOR1", "CALLE \"MAYOR\", 3, 2º izda."},
            {"DOMICILIOELECTOR2", "urbanización el ñandú"},
            {"DOMICILIOELECTOR3", " "},
            {"CODPOSTALELECTOR", "50100"},
            {"ENTIDAD1", "Entidad Única"},
            {"ENTIDAD2", ""},
            {"ENTIDAD3", kNuloTexto},
            {"LOCALELECTORAL1", "Colegio Público \"San José\""},
            {"LOCALELECTORAL2", "Avda. de España, 12"},
            {"INFOADICMESA", "entrada por la calle Añón"},
            {"DIRMESA1", "Aula 1"},
            {"DIRMESA2", "planta baja"},
            {"DIRMESA3", kNuloTexto},
            {"DIRMESA4", "  "},
            {"CODPOSTALMESA", "50100"}};
}

// The drawn members: every post of the draw table, reserve draws, substitutions and odd
// values in every column.
bool llenaResultados()
{
    const Valores b = miembroBase();
    const QList<Valores> filas = {
        // Titular president: no order and no titular words.
        b,
        // First substitute of the president; born on this very day (25 today); no birth
        // place, no identifier, no education level; a blank sex is addressed as a man.
        con(b, {{"TS", "S"},
                {"AB", "B"},
                {"APELLIDO1", "ñúñez"},
                {"APELLIDO2", "o'neil"},
                {"NOMBRE", "josé ángel"},
                {"SEXO", " "},
                {"FENACI", QDate(2000, 3, 1)},
                {"MUNACI", kNuloTexto},
                {"IDENTIFICADOR", kNuloTexto},
                {"GRADOESCOLARIDAD", kNuloTexto}}),
        // Second substitute of the president; birthday tomorrow (still 24); a birth place
        // missing from MUNICIPI; an empty identifier; level 0.
        con(b, {{"TS", "S"},
                {"AB", "B"},
                {"ORTS", 2},
                {"SEXO", "V"},
                {"FENACI", QDate(2000, 3, 2)},
                {"MUNACI", "999999"},
                {"IDENTIFICADOR", ""},
                {"GRADOESCOLARIDAD", "0"},
                {"APELLIDO1", "GARCÍA-LÓPEZ"},
                {"NOMBRE", "Ana"}}),
        // Titular first vocal; letters whose capital is outside Windows-1252 stay (ÿ has Ÿ); a lower-case v
        // for sex; no birth date; a foreign document.
        con(b, {{"PV", "V"},
                {"APELLIDO1", "müller ÿ µ ß æ ø"},
                {"APELLIDO2", "çà"},
                {"NOMBRE", "ëï"},
                {"SEXO", "v"},
                {"FENACI", kNuloFecha},
                {"IDENTIFICADOR", "x1234567l"},
                {"MUNACI", "050198"},
                {"GRADOESCOLARIDAD", "9"}}),
        // Titular second vocal with every nullable column null.
        con(b, {{"PV", "V"},
                {"ORPV", 2},
                {"FECHASORTEO", kNuloTexto},
                {"HORASORTEO", kNuloTexto},
                {"ORDENCARGA", kNuloEntero},
                {"ORDENENLISTAS", kNuloTexto},
                {"APELLIDO1", kNuloTexto},
                {"APELLIDO2", kNuloTexto},
                {"NOMBRE", kNuloTexto},
                {"SEXO", kNuloTexto},
                {"GRADOESCOLARIDAD", kNuloTexto},
                {"FENACI", kNuloFecha},
                {"MUNACI", kNuloTexto},
                {"CODNAC", kNuloTexto},
                {"NACIONALIDAD", kNuloTexto},
                {"NIE", kNuloTexto},
                {"NIA", kNuloTexto},
                {"INTENCIONVOTO", kNuloTexto},
                {"TIPOFICHERO", kNuloTexto},
                {"PROVINCIA", kNuloTexto},
                {"MUNICIPIO", kNuloTexto},
                {"IDENTIFICADOR", kNuloTexto},
                {"DOMICILIOELECTOR1", kNuloTexto},
                {"DOMICILIOELECTOR2", kNuloTexto},
                {"DOMICILIOELECTOR3", kNuloTexto},
                {"CODPOSTALELECTOR", kNuloTexto},
                {"ENTIDAD1", kNuloTexto},
                {"ENTIDAD2", kNuloTexto},
                {"LOCALELECTORAL1", kNuloTexto},
                {"LOCALELECTORAL2", kNuloTexto},
                {"INFOADICMESA", kNuloTexto},
                {"DIRMESA1", kNuloTexto},
                {"DIRMESA2", kNuloTexto},
                {"DIRMESA4", kNuloTexto},
                {"CODPOSTALMESA", kNuloTexto}}),
        // First substitute of the first vocal; a sex that is neither V nor M; born on 29
        // February; a letter for the education level.
        con(b, {{"PV", "V"},
                {"TS", "S"},
                {"AB", "B"},
                {"SEXO", "X"},
                {"FENACI", QDate(2004, 2, 29)},
                {"GRADOESCOLARIDAD", "A"},
                {"APELLIDO1", "  "},
                {"NOMBRE", ""}}),
        // Second substitute of the second vocal; names and addresses as wide as their columns.
        con(b, {{"PV", "V"},
                {"TS", "S"},
                {"AB", "B"},
                {"ORPV", 2},
                {"ORTS", 2},
                {"APELLIDO1", "áéíóúüñçàèìòùâêîôûäëïöüñ"},
                {"APELLIDO2", "zzzzzzzzzzzzzzzzzzzzzzzzz"},
                {"NOMBRE", "abcdefghijklmnñopqrs"},
                {"DOMICILIOELECTOR1", QString(56, u'ñ')},
                {"DOMICILIOELECTOR2", QString(55, u'a') + u'é'},
                {"FENACI", QDate(1907, 3, 1)},
                {"IDENTIFICADOR", "123456789"}}),
        // A titular whose order is not the first one keeps its titular words.
        con(b, {{"MESA", "B"},
                {"PV", "V"},
                {"ORPV", 3},
                {"ORTS", 2},
                {"APELLIDO1", "TITULAR2"},
                {"FENACI", QDate(2010, 3, 1)}}),
        // A president with a second order keeps it; odd post letters in lower case.
        con(b, {{"MESA", "B"}, {"ORPV", 2}, {"APELLIDO1", "PRES2"}}),
        con(b, {{"MESA", "B"},
                {"PV", "x"},
                {"TS", "t"},
                {"AB", "B"},
                {"APELLIDO1", "MINUSCULAS"}}),
        // Blank post letters: a line to fill in by hand, no substitute words.
        con(b, {{"MESA", "C"}, {"PV", " "}, {"TS", " "}, {"APELLIDO1", "SINCARGO"}}),
        // Another district and section.
        con(b, {{"DISTRITO", "02"},
                {"SECCION", "010B"},
                {"MESA", "U"},
                {"PV", "V"},
                {"TS", "S"},
                {"AB", "B"},
                {"ORPV", 3},
                {"ORTS", 1},
                {"APELLIDO1", "DISTRITO2"},
                {"IDENTIFICADOR", " 1234 "}}),
        // Reserve draws: substitutions made on two days, one member never substituted.
        con(b, {{"NUMSORTEO", 2},
                {"PV", "V"},
                {"APELLIDO1", "RESERVA2 SUSTITUTO"},
                {"FSUSTITUCION", QDate(2025, 2, 27)}}),
        con(b, {{"NUMSORTEO", 2},
                {"PV", "V"},
                {"TS", "S"},
                {"AB", "B"},
                {"ORTS", 2},
                {"APELLIDO1", "RESERVA2 OTRO DIA"},
                {"FSUSTITUCION", QDate(2025, 2, 20)}}),
        con(b, {{"NUMSORTEO", 2}, {"PV", "P"}, {"APELLIDO1", "RESERVA2 PRESIDENTE"}}),
        con(b, {{"NUMSORTEO", 3},
                {"PV", "V"},
                {"ORPV", 2},
                {"APELLIDO1", "RESERVA3"},
                {"FSUSTITUCION", QDate(2025, 2, 27)}}),
    };
    for (const Valores& f : filas)
        if (!insertaFila(QStringLiteral("RESULT"), f))
            return false;
    return true;
}

// Census electors, drawn or not.
bool llenaCenso()
{
    const Valores b = {{"ORDENCARGA", 1},
                       {"DISTRITO", "01"},
                       {"SECCION", "001 "},
                       {"MESA", "A"},
                       {"ORDENENLISTAS", "0001"},
                       {"APELLIDO1", "lópez"},
                       {"APELLIDO2", "peña"},
                       {"NOMBRE", "íñigo"},
                       {"IDENTIFICADOR", "x1234567abcdefghijkl"},
                       {"NIE", "Y7654321"},
                       {"NIA", "00012"},
                       {"SEXO", "V"},
                       {"FENACI", QDate(1990, 12, 31)},
                       {"MUNACI", "440131"},
                       {"CODNAC", "108"},
                       {"NACIONALIDAD", "ESPAÑOLA"},
                       {"GRADOESCOLARIDAD", "2"},
                       {"DESCGRADOESCOLARIDAD", "titulación inferior a graduado escolar"},
                       {"DOMICILIOELECTOR1", "CL ÁNGEL, 4"},
                       {"CODPOSTALELECTOR", "44600"},
                       {"DIRMESA1", "Casa de Cultura"},
                       {"PROVINCIA", "44"},
                       {"MUNICIPIO", "ALCAÑIZ"},
                       {"INTENCIONVOTO", "N"},
                       {"TIPOFICHERO", "CER"},
                       {"EXCLUIRSORTEO", "N"},
                       {"NUMSORTEO", 0}};
    const QList<Valores> filas = {
        // Never drawn: no post letters at all.
        b,
        // Marked as president with no order numbers (read as 0).
        con(b, {{"ORDENCARGA", 2},
                {"PV", "P"},
                {"TS", "T"},
                {"IDENTIFICADOR", "1234567890"},
                {"DESCGRADOESCOLARIDAD", kNuloTexto},
                {"SEXO", "M"}}),
        // Blank post with a substitute mark.
        con(b, {{"ORDENCARGA", 3},
                {"PV", " "},
                {"TS", "S"},
                {"ORTS", 2},
                {"IDENTIFICADOR", "12345678901"},
                {"FENACI", kNuloFecha},
                {"MUNACI", "44013"}}),
        // A titular first vocal of the census.
        con(b, {{"ORDENCARGA", 4},
                {"PV", "V"},
                {"TS", "T"},
                {"ORPV", 1},
                {"ORTS", 1},
                {"IDENTIFICADOR", "abc"},
                {"SEXO", kNuloTexto},
                {"APELLIDO1", "ÑANDÚ"}}),
        con(b, {{"ORDENCARGA", 5},
                {"PV", "P"},
                {"TS", "T"},
                {"ORPV", 1},
                {"ORTS", 1},
                {"APELLIDO1", "PRESIDENTA"},
                {"MUNACI", kNuloTexto},
                {"IDENTIFICADOR", kNuloTexto}}),
    };
    for (const Valores& f : filas)
        if (!insertaFila(QStringLiteral("CINTA"), f))
            return false;
    return true;
}

// Rows of the list-exposition file: municipality and nationality names from MUNICIPI.
bool llenaListas()
{
    const Valores b = {{"ORDENCARGA", 1},
                       {"PROVINCIA", "05"},
                       {"MUNI", "019"},
                       {"DISTRITO", "01"},
                       {"SECCION", "002"},
                       {"SUBSECCION", "a"},
                       {"MESA", "U"},
                       {"ORDENENLISTAS", "0007"},
                       {"APELLIDO1", "sanz"},
                       {"APELLIDO2", "de la peña"},
                       {"NOMBRE", "Ángela"},
                       {"TIPOIDENTIFICADOR", "1"},
                       {"IDENTIFICADOR", "00000001r"},
                       {"SEXO", "M"},
                       {"GRADOESCOLARIDAD", "41"},
                       {"FENACI", QDate(1970, 3, 1)},
                       {"MUNACI", "500251"},
                       {"CODNAC", "661103"},
                       {"DOMICILIO1", "Calle de la Cañada, 7, bajo"},
                       {"PSVIA", "barrio alto"},
                       {"ENT", "001"},
                       {"NENT", "Ávila ciudad"},
                       {"NUCL", "01"},
                       {"NNUCL", "centro"},
                       {"NIE", "nie"},
                       {"NIA", "nia"},
                       {"INTENCIONVOTO", "S"},
                       {"EXCLUIRSORTEO", "N"}};
    const QList<Valores> filas = {
        b,
        // Blank municipality code and nationality.
        con(b, {{"ORDENCARGA", 2}, {"MUNI", "   "}, {"CODNAC", ""}, {"SEXO", "V"}}),
        // Null ones.
        con(b, {{"ORDENCARGA", 3},
                {"MUNI", kNuloTexto},
                {"CODNAC", kNuloTexto},
                {"PROVINCIA", kNuloTexto},
                {"MUNACI", kNuloTexto},
                {"SUBSECCION", kNuloTexto},
                {"ENT", kNuloTexto},
                {"NENT", kNuloTexto},
                {"NUCL", kNuloTexto},
                {"NNUCL", kNuloTexto},
                {"PSVIA", kNuloTexto},
                {"DOMICILIO1", kNuloTexto},
                {"IDENTIFICADOR", kNuloTexto},
                {"FENACI", kNuloFecha}}),
        // Codes that MUNICIPI does not hold.
        con(b, {{"ORDENCARGA", 4}, {"MUNI", "999"}, {"CODNAC", "999999"}, {"MUNACI", "000000"}}),
        // A short municipality code filled with zeros for its control digit; no province.
        con(b, {{"ORDENCARGA", 5}, {"PROVINCIA", kNuloTexto}, {"MUNI", "19"}}),
        // Alcañiz, Marruecos; a long identifier.
        con(b, {{"ORDENCARGA", 6},
                {"PROVINCIA", "44"},
                {"MUNI", "013"},
                {"CODNAC", "662281"},
                {"IDENTIFICADOR", "x1234567lmnopq"},
                {"GRADOESCOLARIDAD", " "}}),
        // A municipality code with a blank after it.
        con(b, {{"ORDENCARGA", 7}, {"PROVINCIA", "50"}, {"MUNI", "25 "}}),
    };
    for (const Valores& f : filas)
        if (!insertaFila(QStringLiteral("CINTA1"), f))
            return false;
    return true;
}

// The general data, with accents, lower case, blanks and nulls.
bool llenaGenerales()
{
    QSqlQuery q(store::DBMESAS());
    q.prepare(QStringLiteral(
        "UPDATE MIEMBROS SET FECHAELECTORAL = ?, JUNTADE = ?, TIPOELECCIONES = ?, "
        "TIPOELECCIONES_LARGO = ?, CIRC = ?, NOMBREAYTO = ?, DOMICILIOAYTO = ?, "
        "MUNICIPIOAYTO = ?, PROVINCIAAYTO = ?, CPOSTAYTO = ?, TELEFONOAYTO = ?, "
        "NOMBREALCALDE = ?, NOMBRESECRETARIO = ?, SRJUEZ = ?, SRJUEZLUGAR = ?, "
        "DOMICILIOJUNTAE = ?, TELEFONOJUNTAE = ?, FAXJUNTAE = ?, HORARIOJUNTAE = ?, "
        "EMAILJUNTAE = ?, OTROUSO1 = ?, FECHASORTEO = ?, HORASORTEO = ?"));
    const QVariantList valores = {
        QDate(2025, 5, 25),
        QStringLiteral("Junta de Zona de La Almunia"),
        QStringLiteral("municipales"),
        kNuloTexto,
        QStringLiteral("ZARAGOZA"),
        QStringLiteral("Ayuntamiento de la Almunia de Doña Godina"),
        QStringLiteral("Plaza de España, 1"),
        QStringLiteral("la Almunia de Doña Godina"),
        QStringLiteral("zaragoza ñ"),
        QStringLiteral("50100"),
        QStringLiteral("976600076"),
        QStringLiteral("José Ñúñez"),
        kNuloTexto,
        QStringLiteral(""),
        QStringLiteral("Calatayud"),
        QStringLiteral("C/ \"Mayor\", 3"),
        kNuloTexto,
        QStringLiteral("976000000"),
        QString(169, u'h') + u'á',
        QStringLiteral("junta@ejemplo.es"),
        QStringLiteral("otro uso ç"),
        QDate(2025, 4, 28),
        QStringLiteral("10:30"),
    };
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec()) {
        qWarning("%s", qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

QString comoTexto(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("\\N") : v.toString();
}

// The rows of a merge table, one line each, the columns separated by tabs, NULL as \N.
QStringList lineasDe(const QString& tabla)
{
    QStringList lineas;
    QSqlQuery q(store::DBMESAS());
    if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(tabla))) {
        qWarning("%s", qPrintable(q.lastError().text()));
        return lineas;
    }
    while (q.next()) {
        QStringList valores;
        for (int c = 0; c < q.record().count(); ++c)
            valores << comoTexto(q.value(c));
        lineas << valores.join(u'\t');
    }
    return lineas;
}

QStringList esperadas(const QString& caso)
{
    QFile f(QStringLiteral(QUORVEL_TEST_DATA "/fusion/%1.tsv").arg(caso));
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("sin fichero %1").arg(f.fileName())};
    QStringList lineas = QString::fromUtf8(f.readAll()).split(u'\n');
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();
    return lineas;
}

} // namespace

class TestFusionReglas : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaseDatosPrueba> m_base;

    // Builds the rows of `seleccion` and compares them, column by column, with the table of
    // the case: the rows of the merge table, and the rows of the data file written in the same
    // pass (where a null and an empty value are both "" and double quotes are left out).
    void compara(QSqlQuery& seleccion, OrigenFusion origen, const QString& caso)
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("datos.txt"));
        FicheroDatosFusion fichero(ruta);
        QString error;
        QVERIFY2(fichero.abre(tmpcert::nombres(), &error), qPrintable(error));
        // The same masks every run, whatever ran before.
        auto anterior = Azar::instalar(std::make_unique<FuenteAzarSemilla>(20250301));
        const ResultadoFusion r = PreparaFicheroCircular(seleccion, origen, {}, &fichero);
        Azar::instalar(std::move(anterior));
        QVERIFY2(r.ok, qPrintable(r.error));
        GuardaTablaFusion guarda(store::DBMESAS(), r.tabla);
        QVERIFY2(fichero.confirma(&error), qPrintable(error));
        QCOMPARE(r.fallidas, 0);
        const QStringList obtenidas = lineasDe(r.tabla);
        const QStringList previstas = esperadas(caso);
        QVERIFY(!previstas.isEmpty());
        QCOMPARE(previstas.first(), tmpcert::nombres().join(u'\t'));
        QCOMPARE(obtenidas.size(), previstas.size() - 1);
        QCOMPARE(r.filas, int(obtenidas.size()));
        for (int i = 0; i < obtenidas.size(); ++i) {
            const QStringList o = obtenidas.at(i).split(u'\t');
            const QStringList p = previstas.at(i + 1).split(u'\t');
            QCOMPARE(o.size(), int(tmpcert::NumColumnas));
            QCOMPARE(p.size(), int(tmpcert::NumColumnas));
            for (int c = 0; c < tmpcert::NumColumnas; ++c) {
                if (o.at(c) != p.at(c))
                    QFAIL(qPrintable(QStringLiteral("fila %1, columna %2: «%3», se esperaba «%4»")
                                         .arg(i + 1)
                                         .arg(tmpcert::nombre(c), o.at(c), p.at(c))));
            }
        }

        LectorFicheroFusion lector;
        QVERIFY2(lector.abre(ruta, u',', &error), qPrintable(error));
        QCOMPARE(lector.cabecera(), tmpcert::nombres());
        QStringList valores;
        int leidas = 0;
        while (lector.siguiente(&valores)) {
            QVERIFY(leidas + 1 < previstas.size());
            QStringList p = previstas.at(leidas + 1).split(u'\t');
            for (QString& v : p)
                v = v == QLatin1String("\\N") ? QString() : v.remove(u'"');
            QCOMPARE(valores.size(), int(tmpcert::NumColumnas));
            for (int c = 0; c < tmpcert::NumColumnas; ++c) {
                if (valores.at(c) != p.at(c))
                    QFAIL(qPrintable(
                        QStringLiteral("fichero, fila %1, columna %2: «%3», se esperaba «%4»")
                            .arg(leidas + 1)
                            .arg(tmpcert::nombre(c), valores.at(c), p.at(c))));
            }
            ++leidas;
        }
        QCOMPARE(leidas, int(previstas.size()) - 1);
    }

private slots:
    void initTestCase()
    {
        m_base = std::make_unique<BaseDatosPrueba>();
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        QVERIFY(llenaGenerales());
        QVERIFY(llenaResultados());
        QVERIFY(llenaCenso());
        QVERIFY(llenaListas());
        Reloj::fijar(kAhora);
    }
    void cleanupTestCase()
    {
        Reloj::liberar();
        m_base.reset();
    }

    // The letters of the main draw: every post, every odd value; rows in the table's order.
    void sorteoPrincipal()
    {
        QSqlQuery q(store::DBMESAS());
        q.setForwardOnly(true);
        QVERIFY(AbreSeleccionAvisos(q, FiltrosAvisos{}));
        compara(q, OrigenFusion::QResult, QStringLiteral("sorteo_principal"));
    }

    // The same rows when a column comes in another type than the rules read (here the vocal's
    // order as a text).
    void sorteoPrincipalLeidoPorQt()
    {
        QSqlQuery q(store::DBMESAS());
        q.setForwardOnly(true);
        QVERIFY(q.exec(QStringLiteral(
            "SELECT r.*, CAST(r.ORPV AS VARCHAR(5)) AS ORPV FROM RESULT r WHERE r.NUMSORTEO = 1")));
        compara(q, OrigenFusion::QResult, QStringLiteral("sorteo_principal"));
    }

    // Report order, and the selection already standing on its first row, as the command line
    // leaves it after checking that somebody matches.
    void sorteoPrincipalOrdenadoYaEnLaPrimeraFila()
    {
        FiltrosAvisos f;
        f.modeloN2 = true;
        QSqlQuery q(store::DBMESAS());
        q.setForwardOnly(true);
        QVERIFY(AbreSeleccionAvisos(q, f));
        QVERIFY(q.next());
        compara(q, OrigenFusion::QResult, QStringLiteral("sorteo_principal_n2"));
    }

    // The vocales of the first reserve draw who came in by substitution on 27 February.
    void reservaSustituciones()
    {
        FiltrosAvisos f;
        f.numSorteo = 2;
        f.cargo = FiltroCargo::Vocales;
        f.soloSustituciones = true;
        f.fechaSustitucion1 = QDate(2025, 2, 21);
        f.fechaSustitucion2 = QDate(2025, 2, 28);
        QSqlQuery q(store::DBMESAS());
        q.setForwardOnly(true);
        QVERIFY(AbreSeleccionAvisos(q, f));
        compara(q, OrigenFusion::QResult, QStringLiteral("reserva_sustituciones"));
    }

    // Census electors; the selection stands on its second row, where building starts.
    void censoDesdeLaSegundaFila()
    {
        QSqlQuery q(store::DBMESAS());
        QVERIFY(q.exec(QStringLiteral("SELECT * FROM CINTA ORDER BY ORDENCARGA")));
        QVERIFY(q.next());
        QVERIFY(q.next());
        compara(q, OrigenFusion::QCinta, QStringLiteral("censo"));
    }

    void listaDeExposicion()
    {
        QSqlQuery q(store::DBMESAS());
        q.setForwardOnly(true);
        QVERIFY(q.exec(QStringLiteral("SELECT * FROM CINTA1 ORDER BY ORDENCARGA")));
        compara(q, OrigenFusion::QCinta1, QStringLiteral("listas"));
    }

    void listaDeExposicionLeidaPorQt()
    {
        QSqlQuery q(store::DBMESAS());
        q.setForwardOnly(true);
        QVERIFY(q.exec(QStringLiteral("SELECT l.*, CAST(l.FENACI AS VARCHAR(10)) AS FENACI FROM "
                                      "CINTA1 l ORDER BY l.ORDENCARGA")));
        compara(q, OrigenFusion::QCinta1, QStringLiteral("listas"));
    }

    void censoLeidoPorQt()
    {
        QSqlQuery q(store::DBMESAS());
        QVERIFY(q.exec(QStringLiteral("SELECT c.*, CAST(c.ORTS AS VARCHAR(5)) AS ORTS FROM CINTA c "
                                      "ORDER BY c.ORDENCARGA")));
        QVERIFY(q.next());
        QVERIFY(q.next());
        compara(q, OrigenFusion::QCinta, QStringLiteral("censo"));
    }
};

QTEST_MAIN(TestFusionReglas)
#include "tst_fusion_reglas.moc"
