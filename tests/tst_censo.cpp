/*
 * Loads fixed-width census files into a test database and checks the rows, station counts,
 * messages and failure states that come out. Many tests write a file with FicheroCenso and run it
 * through cargaCompleta; others call census::CargaCenso directly to pass a progress callback or
 * keep boxes out, and some start the command line program as a child process. Failure tests dump
 * the tables first and compare afterwards. The database connection, the clock and the request to
 * end are shared by the whole process, so the connection is closed before a child opens the file
 * and the request is withdrawn after use.
 */
#include "BaseDatosPrueba.h"
#include "CargaInterrumpida.h"
#include "FicheroCenso.h"
#include "MensajesGuionados.h"
#include "VersionesViejas.h"
#include "VolcadoTablas.h"

#include "census/CargaCenso.h"
#include "census/NoSorteables.h"
#include "census/RegistroCenso.h"
#include "store/CargaMasiva.h"
#include "store/Conexion.h"
#include "store/IndicesCenso.h"
#include "util/Reloj.h"
#include "util/Terminacion.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

#include <signal.h>

using census::EstadoCarga;
using namespace census;

// The census load: how each record becomes a CINTA row, and what every failure leaves behind.
class TestCenso : public QObject
{
    Q_OBJECT

private:
    // The load as the window runs it: checks and question, load, closing message.
    static census::ResultadoCarga cargaCompleta(const QString& texto)
    {
        // The path is normalised first, so the check, the load and the messages all name the same
        // file. When ConfirmaCarga returns false, for a refused file or a negative answer, the
        // default result goes back, which nadaCambiaSinFicheroOSinConfirmar reads as NadaHecho,
        // and no closing message is shown.
        const QString ruta = census::RutaCenso(texto);
        if (!census::ConfirmaCarga(ruta))
            return {};
        const census::ResultadoCarga r = census::CargaCenso(ruta);
        census::MuestraResultadoCarga(r);
        return r;
    }

    static int filas(const QString& tabla)
    {
        // The name is joined into the statement because a table name cannot be a bound parameter.
        // Callers pass fixed names such as CINTA, MESAS or RESULT.
        return BaseDatosPrueba::valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt();
    }

    static QString textoLongitud(const QString& ruta, int linea, int longitud)
    {
        return QStringLiteral("ATENCION, EL FICHERO ") + ruta +
               QStringLiteral(" NO PUEDE SER CARGADO POR NO TENER LA LONGITUD ESPERADA.\r\r"
                              "COMPRUEBE SI ESTA CARGANDO EL FICHERO CORRECTO.\rSI EL FICHERO "
                              "ESTA COMPRIMIDO, ANTES DE CARGARLO\rDEBE DESCOMPRIMIRLO.\r\r") +
               QStringLiteral("LÍNEA %1 (%2 CARACTERES).\r").arg(linea).arg(longitud) + kNadaCambia;
    }
    static QString textoErrorCarga(const QString& ruta, const QString& causa)
    {
        // The cause sits between the heading and the closing sentence. Callers build it from the
        // line number, its length and the reason, or pass the sentence for a file without records,
        // which has no line to name.
        return QStringLiteral("ERROR DE CARGA EN EL FICHERO ") + ruta +
               QStringLiteral(" DEL SORTEO\r\r") + causa + QStringLiteral("\r") + kNadaCambia;
    }
    // The value is given after the class, as with kExito and kPregunta. The two text builders
    // above append it, so a change in its wording reaches every expected failure text at once.
    static const QString kNadaCambia;

    // A census of five electors with a draw made on it, a substitution backed up and an
    // incident: what a failed load must leave exactly as it was.
    static bool censoConSorteo(const QString& carpeta)
    {
        // The first census goes in through cargaCompleta, so the caller needs its
        // MensajesGuionados in place, and the question and closing message stay recorded there. A
        // test that compares message texts afterwards must call limpia() first, or it would find
        // these two in front of its own.
        const QString previo = QDir(carpeta).filePath(QStringLiteral("previo.txt"));
        if (!FicheroCenso().anadeElectores(5, "01", "0001", "A").escribe(previo) ||
            cargaCompleta(previo).estado != EstadoCarga::Correcta)
            return false;
        // Electors 2 and 4 get draw number 1 in CINTA and a row each in RESULT, elector 5 goes to
        // RESULTBCK, and INC gets one row. The chain stops at the first statement that fails and
        // returns false, so a test cannot go on with half a draw.
        return BaseDatosPrueba::ejecuta(QStringLiteral(
                   "UPDATE CINTA SET NUMSORTEO = 1, FECHASORTEO = '2027-05-03', "
                   "HORASORTEO = '10:00' WHERE ORDENCARGA IN (2, 4)")) &&
               BaseDatosPrueba::ejecuta(QStringLiteral(
                   "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, "
                   "ORTS, ORDENCARGA) VALUES (1, '01', '0001', 'A', 'P', 'T', 'A', 1, 1, 2)")) &&
               BaseDatosPrueba::ejecuta(QStringLiteral(
                   "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, "
                   "ORTS, ORDENCARGA) VALUES (1, '01', '0001', 'A', 'V', 'T', 'A', 1, 1, 4)")) &&
               BaseDatosPrueba::ejecuta(QStringLiteral(
                   "INSERT INTO RESULTBCK (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, "
                   "ORTS, ORDENCARGA) VALUES (2, '01', '0001', 'A', 'V', 'S', 'A', 1, 1, 5)")) &&
               BaseDatosPrueba::ejecuta(
                   QStringLiteral("INSERT INTO INC (ID, INC) VALUES (1, 'MESA 01 0001 A')"));
    }

    // The whole closing text when there is nothing to add. electoresQueNoSePuedenSortear expects
    // further lines after it, so checks on the command line's output look for it with contains()
    // and not for equality.
    static const QString kExito;
    static const QString kPregunta;

    // The record of another elector: `registro` with an NIE and a document of its own.
    static QByteArray& otroElector(QByteArray& registro, int i)
    {
        // The number is padded to fill each field exactly: for i = 7 the NIE is Z0000000007 (11
        // characters from position 1) and the document is 000000007 (9 characters from position
        // 808). Both must differ between lines, because a repeated NIE, or a repeated document
        // with the same birth date, makes the load refuse the file. The record is changed in place
        // and returned by reference, so a caller writes it out before asking for the next.
        FicheroCenso::pon(registro, 1, QStringLiteral("Z%1").arg(i, 10, 10, QLatin1Char('0')));
        FicheroCenso::pon(registro, 808, QStringLiteral("%1").arg(i, 9, 10, QLatin1Char('0')));
        return registro;
    }

    // Station keys and counts of MESAS, in the page's order.
    static QStringList mesas()
    {
        // The query runs on the shared connection, so DBMESAS must be open. The ORDER BY makes the
        // list comparable with a fixed one whatever the order in which the stations were stored.
        QSqlQuery q(store::DBMESAS());
        q.exec(QStringLiteral("SELECT DT, SEC, MESA, PRESI, PRESI_S, VOCAL, VOCAL_S, NUMELECTORES "
                              "FROM MESAS ORDER BY DT, SEC, MESA"));
        QStringList l;
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < 8; ++i)
                c << q.value(i).toString();
            // One text per station, its eight columns joined: a station with three electors gives
            // 01|0001|A|1|2|2|2|3, where the last figure is NUMELECTORES.
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }

private slots:
    // Qt Test calls this slot first and then runs reglasDelRegistro once for each row. A row names
    // the record length, the position counted from 1, the text put there, and the column with the
    // value expected in it; the rest of the record stays valid.
    void reglasDelRegistro_data()
    {
        QTest::addColumn<int>("longitud");
        QTest::addColumn<int>("posicion");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("columna");
        // The kind of value picks the comparison: an invalid QVariant means the column must be
        // NULL, a QDate is compared as a date, and anything else as text that must not be NULL.
        QTest::addColumn<QVariant>("esperado");

        const QString grado4 = QStringLiteral(
            "BACHILLER, FORMACION PROFESIONAL DE 2º GRADO O TITULOS EQUIVALENTES O SUPERIORES");
        // Birth municipality: control digit added, 00000 unknown, a blank keeps the raw code.
        QTest::newRow("munaci 08019") << 841 << 794 << "08019"
                                      << "MUNACI" << QVariant("080193");
        QTest::newRow("munaci 28079") << 841 << 794 << "28079"
                                      << "MUNACI" << QVariant("280796");
        // The unknown code turns into six blanks, as long as a code with its control digit. A code
        // of five blanks, two rows below, is not that case and stays at five.
        QTest::newRow("munaci 00000") << 841 << 794 << "00000"
                                      << "MUNACI" << QVariant("      ");
        QTest::newRow("munaci con blanco") << 841 << 794 << "080 9"
                                           << "MUNACI" << QVariant("080 9");
        QTest::newRow("munaci en blanco") << 841 << 794 << "     "
                                          << "MUNACI" << QVariant("     ");
        // Date of birth: day 00 is unknown, an impossible date is day zero of the date type.
        QTest::newRow("fecha dia 00") << 841 << 799 << "00061980"
                                      << "FENACI" << QVariant();
        // An impossible date is not NULL: it is stored as 1899-12-30, which keeps it apart from
        // day 00 in the row above. The same holds for a date with letters. Both kinds are counted
        // as having no valid date in electoresQueNoSePuedenSortear.
        QTest::newRow("fecha 31/02") << 841 << 799 << "31021980"
                                     << "FENACI" << QVariant(QDate(1899, 12, 30));
        QTest::newRow("fecha 29/02 bisiesto") << 841 << 799 << "29022000"
                                              << "FENACI" << QVariant(QDate(2000, 2, 29));
        QTest::newRow("fecha con letras") << 841 << 799 << "01AB1980"
                                          << "FENACI" << QVariant(QDate(1899, 12, 30));
        // Education level description, stored with the row.
        QTest::newRow("grado 1") << 841 << 837 << "1"
                                 << "DESCGRADOESCOLARIDAD" << QVariant("NO SABE LEER NI ESCRIBIR");
        QTest::newRow("grado 2") << 841 << 837 << "2"
                                 << "DESCGRADOESCOLARIDAD"
                                 << QVariant("TITULACION INFERIOR A GRADUADO ESCOLAR");
        QTest::newRow("grado 4") << 841 << 837 << "4"
                                 << "DESCGRADOESCOLARIDAD" << QVariant(grado4);
        // A level without a description gives an empty text and not NULL, which the test checks
        // apart because both read as "" through toString().
        QTest::newRow("grado 5") << 841 << 837 << "5"
                                 << "DESCGRADOESCOLARIDAD" << QVariant("");
        QTest::newRow("grado blanco") << 841 << 837 << " "
                                      << "GRADOESCOLARIDAD" << QVariant(" ");
        // CER or CERE: only a record of exactly 867 characters with a nationality is CERE.
        QTest::newRow("cere") << 867 << 842 << "PORTUGAL"
                              << "TIPOFICHERO" << QVariant("CERE");
        // The nationality takes 25 characters, positions 842 to 866, and is stored with its
        // padding. Position 867, the last of the record, is INTENCIONVOTO.
        QTest::newRow("cere nacionalidad tal cual")
            << 867 << 842 << "PORTUGAL"
            << "NACIONALIDAD" << QVariant(QStringLiteral("PORTUGAL").leftJustified(25));
        QTest::newRow("cere intencion") << 867 << 867 << "N"
                                        << "INTENCIONVOTO" << QVariant("N");
        // Length alone does not decide the type: 25 blanks put over the nationality turn a record
        // of 867 characters into a CER.
        QTest::newRow("867 sin nacionalidad")
            << 867 << 842 << QString(25, QLatin1Char(' ')) << "TIPOFICHERO" << QVariant("CER");
        QTest::newRow("867 sin nacionalidad, vacia")
            << 867 << 842 << QString(25, QLatin1Char(' ')) << "NACIONALIDAD" << QVariant("");
        // One character more than 867 makes the record a CER even though a nationality is there,
        // and the next row checks that the nationality is then dropped and not stored.
        QTest::newRow("868 con nacionalidad") << 868 << 842 << "FRANCIA"
                                              << "TIPOFICHERO" << QVariant("CER");
        QTest::newRow("868 pierde nacionalidad") << 868 << 842 << "FRANCIA"
                                                 << "NACIONALIDAD" << QVariant("");
        // A record may exceed 841 by two characters and still load as a CER. The limit lies
        // further on: ficheroMaloNoCambiaNada expects 846 characters to be refused.
        QTest::newRow("843 es CER") << 843 << 842 << "XX"
                                    << "TIPOFICHERO" << QVariant("CER");
        // Trimmed fields lose their blanks at both ends; fields stored as read keep them.
        QTest::newRow("nombre recortado") << 841 << 401 << "  ÁNGEL  ÑU "
                                          << "NOMBRE" << QVariant("ÁNGEL  ÑU");
        // The accented letter checks the conversion of text as well as the field: a byte above 127
        // in the file must come back from the database as the same letter.
        QTest::newRow("apellido acentos") << 841 << 421 << "GÜELL"
                                          << "APELLIDO1" << QVariant("GÜELL");
        // The trailing blank is part of the station key. Trimming it here would turn "1 " into
        // another key than the one in the file.
        QTest::newRow("distrito tal cual") << 841 << 64 << "1 "
                                           << "DISTRITO" << QVariant("1 ");
        QTest::newRow("municipio tal cual")
            << 841 << 14 << QStringLiteral("  SANT BOI").leftJustified(50) << "MUNICIPIO"
            << QVariant(QStringLiteral("  SANT BOI").leftJustified(50));
        QTest::newRow("nie recortado") << 841 << 1 << " X12       "
                                       << "NIE" << QVariant("X12");
        QTest::newRow("identificador 9") << 841 << 808 << "123456789"
                                         << "IDENTIFICADOR" << QVariant("123456789");
        // The 15 characters fill positions 822 to 836, up to the education level at 837. The outer
        // blanks go, while the ten between 77 and 9 stay.
        QTest::newRow("nia") << 841 << 822 << "  77          9"
                             << "NIA" << QVariant("77          9");
        QTest::newRow("orden listas") << 841 << 838 << "0042"
                                      << "ORDENENLISTAS" << QVariant("0042");
        QTest::newRow("cp mesa") << 841 << 817 << "08 02"
                                 << "CODPOSTALMESA" << QVariant("08 02");
        QTest::newRow("sexo") << 841 << 807 << "M"
                              << "SEXO" << QVariant("M");
        QTest::newRow("entidad 3") << 841 << 739 << "LA FLORIDA"
                                   << "ENTIDAD3" << QVariant("LA FLORIDA");
        QTest::newRow("dirmesa 4") << 841 << 351 << "PLANTA 2"
                                   << "DIRMESA4" << QVariant("PLANTA 2");
        // Columns the load sets by itself.
        QTest::newRow("codnac") << 841 << 1 << "X1"
                                << "CODNAC" << QVariant("");
        QTest::newRow("excluir") << 841 << 1 << "X1"
                                 << "EXCLUIRSORTEO" << QVariant("N");
        QTest::newRow("numsorteo") << 841 << 1 << "X1"
                                   << "NUMSORTEO" << QVariant(0);
    }
    // Writes a file with a single record that differs from a valid one in the field under test,
    // loads it, and reads one column of the one row stored. A fresh database for each row of data
    // lets the SELECT do without a WHERE.
    void reglasDelRegistro()
    {
        QFETCH(int, longitud);
        QFETCH(int, posicion);
        QFETCH(QString, valor);
        QFETCH(QString, columna);
        QFETCH(QVariant, esperado);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;

        QByteArray r = FicheroCenso::registro(QStringLiteral("01"), QStringLiteral("001A"),
                                              QStringLiteral("A"), longitud);
        FicheroCenso::pon(r, posicion, valor);
        // Guards the test's own data: a value that ran past the end would lengthen the record, and
        // the length is what tells a CER from a CERE.
        QCOMPARE(r.size(), longitud);
        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("censo.txt"));
        QVERIFY(FicheroCenso().anade(r).escribe(ruta));

        const auto res = cargaCompleta(ruta);
        QCOMPARE(res.estado, EstadoCarga::Correcta);
        QCOMPARE(filas(QStringLiteral("CINTA")), 1);
        const QVariant v = BaseDatosPrueba::valor(QStringLiteral("SELECT ") + columna +
                                                  QStringLiteral(" FROM CINTA"));
        // An invalid expected value stands for NULL. Comparing texts here would not do, since
        // toString() gives "" both for NULL and for an empty column.
        if (!esperado.isValid()) {
            QVERIFY2(v.isNull(), qPrintable(v.toString()));
        } else if (esperado.typeId() == QMetaType::QDate) {
            QCOMPARE(v.toDate(), esperado.toDate());
        } else {
            // Without this check a NULL would pass for the rows that expect an empty text, such as
            // grade 5 or CODNAC.
            QVERIFY(!v.isNull());
            QCOMPARE(v.toString(), esperado.toString());
        }
    }

    // Two stations, of three and two electors, show that the load order follows the file across
    // stations and that MESAS is filled with one row per station and its own count.
    void ordenDeCargaYEstaciones()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("censo.txt"));
        FicheroCenso f;
        f.anadeElectores(3, QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("A"));
        f.anadeElectores(2, QStringLiteral("01"), QStringLiteral("0002"), QStringLiteral("B"));
        QVERIFY(f.escribe(ruta));
        const auto res = cargaCompleta(ruta);
        QCOMPARE(res.estado, EstadoCarga::Correcta);
        QCOMPARE(res.registros, 5);
        // Exactly two boxes, in this order: the question, then the closing message. The index 0
        // and 1 used in the next lines rely on it.
        QCOMPARE(mensajes.textos(), (QStringList{kPregunta, kExito}));
        // The question warns that earlier draws are deleted, so its default button must be No.
        QCOMPARE(mensajes.cajas().at(0).defaultNo, true);
        QCOMPARE(mensajes.titulos().at(1), QStringLiteral("Carga ficheros sorteo"));
        QCOMPARE(mensajes.cajas().at(1).icono, Mensajes::Icono::Informacion);
        // ORDENCARGA is the file order, 1 to n.
        QSqlQuery q(store::DBMESAS());
        QVERIFY(q.exec(QStringLiteral("SELECT ORDENCARGA, APELLIDO1 FROM CINTA ORDER BY 1")));
        // The surnames run on across the two calls to anadeElectores, so row 4 must hold
        // APELLIDO000004 although it is the first elector of station 0002.
        for (int i = 1; i <= 5; ++i) {
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), i);
            QCOMPARE(q.value(1).toString(),
                     QStringLiteral("APELLIDO%1").arg(i, 6, 10, QLatin1Char('0')));
        }
        QCOMPARE(mesas(), (QStringList{QStringLiteral("01|0001|A|1|2|2|2|3"),
                                       QStringLiteral("01|0002|B|1|2|2|2|2")}));
    }

    // The load and its check show nothing: the boxes come back in their results, and the
    // presentation shows exactly those. Each row: the file, the state, the boxes ("icon|title|
    // start of the text") the result carries.
    void cargaSinCajas_data()
    {
        // The case is a word that the test turns into a file: "bien" has two good records, "corta"
        // adds one of 840 characters, "vacio" has none, and "no existe" is not written at all.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QStringList>("esperadas");
        // The test splits each expected box at the bars into icon, title and start of text, so
        // none of those parts may contain a bar.
        const QString error = QStringLiteral("Error|Error carga ficheros sorteo|");
        QTest::newRow("loaded") << "bien" << int(EstadoCarga::Correcta)
                                << QStringList{"Informacion|Carga ficheros sorteo|EL PROCESO DE "
                                               "CARGA DE FICHEROS DEL SORTEO HA FINALIZADO"};
        QTest::newRow("short line") << "corta" << int(EstadoCarga::ErrorLongitud)
                                    << QStringList{error + "ATENCION, EL FICHERO "};
        QTest::newRow("no record") << "vacio" << int(EstadoCarga::SinRegistros)
                                   << QStringList{error + "ERROR DE CARGA EN EL FICHERO "};
        QTest::newRow("no such file")
            << "no existe" << int(EstadoCarga::NadaHecho)
            << QStringList{"Aviso|Carga ficheros sorteo|Debe indicar el fichero de carga"};
    }
    // Works in two halves: first the check and the load are called alone and must leave the
    // recorder of boxes empty, then their results are handed to the functions that show them and
    // the boxes recorded must match one by one.
    void cargaSinCajas()
    {
        QFETCH(QString, caso);
        QFETCH(int, estado);
        QFETCH(QStringList, esperadas);
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("censo.txt"));
        FicheroCenso f;
        if (caso != "vacio")
            f.anadeElectores(2, QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("A"));
        if (caso == "corta")
            f.anade(FicheroCenso::registro().left(840));
        if (caso != "no existe")
            QVERIFY(f.escribe(ruta));

        ResultadoCarga r;
        // No load runs in this case, so the state keeps the value of a default result, which the
        // row expects to be NadaHecho. The messages come from the check alone.
        if (caso == "no existe") {
            // The check before the question: its refusal is a result too.
            r.mensajes = census::RechazoCarga(ruta);
        } else {
            // For a file that exists, even an empty one or one with a short line, the earlier
            // check has nothing to say. Those faults are found by the load.
            QVERIFY(census::RechazoCarga(ruta).isEmpty());
            r = census::CargaCenso(ruta);
        }
        QCOMPARE(int(r.estado), estado);
        // Nothing may have been shown up to here. The check has to come before ConfirmaCarga and
        // MuestraResultadoCarga are called below, because those do show boxes.
        QVERIFY(mensajes.cajas().isEmpty());
        QCOMPARE(r.mensajes.size(), esperadas.size());
        // Indexed by the numeric value of the icon, so the names must follow the order of
        // Mensajes::Icono. An enumerator inserted in the middle would shift the names after it.
        static const char* const iconos[] = {"Ninguno", "Aviso", "Pregunta", "Error",
                                             "Informacion"};
        for (int i = 0; i < esperadas.size(); ++i) {
            const QStringList e = esperadas[i].split('|');
            QCOMPARE(QString::fromLatin1(iconos[int(r.mensajes[i].icono)]), e[0]);
            QCOMPARE(r.mensajes[i].titulo, e[1]);
            QVERIFY2(r.mensajes[i].texto.startsWith(e[2]), qPrintable(r.mensajes[i].texto));
        }
        if (caso == "corta")
            QCOMPARE(r.mensajes.first().texto, textoLongitud(ruta, 3, 840));

        // What the window and the command line show: the check's refusal through ConfirmaCarga,
        // the load's message through MuestraResultadoCarga.
        if (caso == "no existe")
            QVERIFY(!census::ConfirmaCarga(ruta));
        else
            census::MuestraResultadoCarga(r);
        // The number and order of the boxes must agree with the result. None of them may be a
        // question: for the missing file this shows that ConfirmaCarga stops at the refusal and
        // does not go on to ask.
        QCOMPARE(mensajes.cajas().size(), r.mensajes.size());
        for (int i = 0; i < r.mensajes.size(); ++i) {
            const MensajesGuionados::Caja& c = mensajes.cajas()[i];
            QVERIFY(!c.pregunta);
            QCOMPARE(c.icono, r.mensajes[i].icono);
            QCOMPARE(c.titulo, r.mensajes[i].titulo);
            QCOMPARE(c.texto, r.mensajes[i].texto);
        }
    }

    // The short line has good records on both sides. The two before it must not stay stored, and
    // the one after it must not be reached as if the bad line had been skipped.
    void terceraLineaCorta()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("corto.txt"));
        FicheroCenso f;
        f.anadeElectores(2, QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("A"));
        f.anade(FicheroCenso::registro().left(840));
        f.anadeElectores(1, QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("A"));
        QVERIFY(f.escribe(ruta));
        const auto res = cargaCompleta(ruta);
        QCOMPARE(res.estado, EstadoCarga::ErrorLongitud);
        QCOMPARE(res.linea, 3);
        QCOMPARE(res.longitud, 840);
        // The result reports no records although two valid ones came before the short line: the
        // figure tells what is stored after the failure, not what was read.
        QCOMPARE(res.registros, 0);
        // All or nothing: the records before the bad line are not stored either.
        QCOMPARE(filas(QStringLiteral("CINTA")), 0);
        QCOMPARE(mensajes.textos(), (QStringList{kPregunta, textoLongitud(ruta, 3, 840)}));
        QCOMPARE(mensajes.titulos().last(), QStringLiteral("Error carga ficheros sorteo"));
        QCOMPARE(mensajes.cajas().last().icono, Mensajes::Icono::Error);
        QCOMPARE(mesas(), QStringList());
    }

    void letraEnMunicipioDeNacimiento()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("letra.txt"));
        FicheroCenso f;
        f.anadeElectores(2, QStringLiteral("02"), QStringLiteral("0003"), QStringLiteral("U"));
        // The length is right and the fault lies inside the field: 08O19 has the letter O where a
        // digit belongs, so no control digit can be worked out. The result is ErrorCarga and not
        // ErrorLongitud.
        QByteArray malo = FicheroCenso::registro();
        FicheroCenso::pon(malo, 794, QStringLiteral("08O19"));
        f.anade(malo);
        f.anadeElectores(1, QStringLiteral("02"), QStringLiteral("0003"), QStringLiteral("U"));
        QVERIFY(f.escribe(ruta));
        const auto res = cargaCompleta(ruta);
        QCOMPARE(res.estado, EstadoCarga::ErrorCarga);
        QCOMPARE(res.linea, 3);
        QCOMPARE(filas(QStringLiteral("CINTA")), 0);
        // The expected text is built with res.detalle itself, which proves that the detail reaches
        // the user but would hold for any wording.
        QCOMPARE(mensajes.textos(),
                 (QStringList{kPregunta,
                              textoErrorCarga(ruta, QStringLiteral("LÍNEA 3 (841 CARACTERES): ") +
                                                        res.detalle)}));
        // This is what ties the detail to the fault: it must quote the code as it stands in the
        // file.
        QVERIFY2(res.detalle.contains(QStringLiteral("08O19")), qPrintable(res.detalle));
        QCOMPARE(mesas(), QStringList());
    }

    // A file that names one elector twice (the same NIE, or the same document and birth date)
    // is refused, naming both lines, and changes nothing; what only looks alike loads.
    void electorRepetido_data()
    {
        QTest::addColumn<QList<QByteArray>>("lineas");
        QTest::addColumn<int>("linea");   // the line refused, 0 when the file loads
        QTest::addColumn<int>("primera"); // the line it repeats
        QTest::addColumn<QString>("motivo");
        const auto reg = [] { return FicheroCenso::registro(); };
        // Each call to registro() gives an elector with a NIE and a document of its own, while the
        // birth date is shared. That is why the rows below have to copy a NIE or a document on
        // purpose, and why copying the document alone is enough for a match.
        const QByteArray a = reg(), b = reg(), c = reg();
        // The record is taken by value, so a, b and c keep their contents from row to row, and
        // calls can be nested to change two fields of one copy.
        const auto con = [](QByteArray r, int desde, const QString& valor) {
            FicheroCenso::pon(r, desde, valor);
            return r;
        };
        const QString nie = QStringLiteral("el mismo NIE");
        const QString documento = QStringLiteral("el mismo documento de identidad y la misma "
                                                 "fecha de nacimiento");
        QTest::newRow("un registro repetido") << QList<QByteArray>{a, b, a} << 3 << 1 << nie;
        QTest::newRow("el fichero dos veces")
            << QList<QByteArray>{a, b, c, a, b, c} << 4 << 1 << nie;
        QTest::newRow("mismo NIE con otros datos")
            << QList<QByteArray>{a, b, con(c, 1, QString::fromLatin1(b.left(11)))} << 3 << 2
            << nie;
        // Both fields are 11 characters wide and differ in where the blanks are. The NIE is
        // compared without them, in keeping with the way it is stored.
        QTest::newRow("mismo NIE con blancos distintos")
            << QList<QByteArray>{con(a, 1, QStringLiteral("  X77L     ")),
                                 con(b, 1, QStringLiteral("X77L       "))}
            << 2 << 1 << nie;
        // mid() counts from 0 and pon() from 1, so mid(807, 9) reads the document that is written
        // at position 808.
        QTest::newRow("mismo documento y fecha, otro NIE")
            << QList<QByteArray>{a, b, con(c, 808, QString::fromLatin1(a.mid(807, 9)))} << 3 << 1
            << documento;
        // Two electors without a birth date still match by document: the missing date counts as
        // equal on both sides and does not switch the rule off.
        QTest::newRow("sin fecha los dos, mismo documento")
            << QList<QByteArray>{con(a, 799, QStringLiteral("00000000")),
                                 con(con(b, 808, QString::fromLatin1(a.mid(807, 9))), 799,
                                     QStringLiteral("00000000"))}
            << 2 << 1 << documento;
        // The other half of the document rule: with a different birth date, the same document may
        // belong to two electors and the file loads.
        QTest::newRow("mismo documento, otra fecha: se carga")
            << QList<QByteArray>{a, con(con(b, 808, QString::fromLatin1(a.mid(807, 9))), 799,
                                        QStringLiteral("16061980"))}
            << 0 << 0 << QString();
        // Empty fields are not compared. Otherwise two electors with neither NIE nor document, but
        // with the same birth date, would be taken for one.
        QTest::newRow("sin NIE ni documento los dos: se carga")
            << QList<QByteArray>{con(con(a, 1, QString(11, u' ')), 808, QString(9, u' ')),
                                 con(con(b, 1, QString(11, u' ')), 808, QString(9, u' '))}
            << 0 << 0 << QString();
    }
    void electorRepetido()
    {
        QFETCH(QList<QByteArray>, lineas);
        QFETCH(int, linea);
        QFETCH(int, primera);
        QFETCH(QString, motivo);
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        QVERIFY(censoConSorteo(base.carpeta()));
        const QString antes = VolcadoTablas(kTablasCenso);
        // Drops the question and closing message recorded while the first census was loaded, so
        // that the texts compared below belong to the second load alone.
        mensajes.limpia();
        FicheroCenso f;
        for (const QByteArray& l : lineas)
            f.anade(l);
        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("repetido.txt"));
        QVERIFY(f.escribe(ruta));
        const auto res = cargaCompleta(ruta);
        if (linea == 0) {
            QCOMPARE(res.estado, EstadoCarga::Correcta);
            QCOMPARE(filas(QStringLiteral("CINTA")), int(lineas.size()));
            return;
        }
        QCOMPARE(res.estado, EstadoCarga::ErrorCarga);
        QCOMPARE(res.linea, linea);
        QCOMPARE(VolcadoTablas(kTablasCenso), antes);
        // The message names both lines: the one refused, with its length, and the one it repeats.
        // Lines count from 1 and the list from 0, hence linea - 1 when the length is looked up.
        QCOMPARE(mensajes.textos(),
                 (QStringList{kPregunta,
                              textoErrorCarga(ruta, QStringLiteral("LÍNEA %1 (%2 CARACTERES): "
                                                                   "repite el elector de la "
                                                                   "línea %3 (%4)")
                                                        .arg(linea)
                                                        .arg(lineas.at(linea - 1).size())
                                                        .arg(primera)
                                                        .arg(motivo))}));
    }

    void ficheroVacio()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("vacio.txt"));
        // A FicheroCenso without records writes a file that exists but is empty. The path check
        // therefore lets it through, the question is asked, and the load is what refuses it.
        QVERIFY(FicheroCenso().escribe(ruta));
        const auto res = cargaCompleta(ruta);
        // A file with nothing in it is a failure, never a census of nobody.
        QCOMPARE(res.estado, EstadoCarga::SinRegistros);
        QCOMPARE(filas(QStringLiteral("CINTA")), 0);
        QCOMPARE(filas(QStringLiteral("MESAS")), 0);
        QCOMPARE(mensajes.textos(),
                 (QStringList{kPregunta, textoErrorCarga(ruta, QStringLiteral(
                                                                   "EL FICHERO NO CONTIENE "
                                                                   "REGISTROS."))}));
        QCOMPARE(mensajes.cajas().last().icono, Mensajes::Icono::Error);
    }

    // Blank lines after the last record are not records; a blank line with records after it
    // is a line of the wrong length.
    void lineasBlancas_data()
    {
        QTest::addColumn<QByteArray>("cola");
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("linea");
        QTest::addColumn<int>("longitud");
        const QByteArray r = FicheroCenso::registro();
        QTest::newRow("una al final") << QByteArray("\r\n") << int(EstadoCarga::Correcta) << 0 << 0;
        QTest::newRow("varias al final")
            << QByteArray("\r\n\r\n\n\r\n") << int(EstadoCarga::Correcta) << 0 << 0;
        QTest::newRow("blancos y tabuladores al final")
            << QByteArray("   \r\n\t\r\n") << int(EstadoCarga::Correcta) << 0 << 0;
        // The last line has two blanks and no line break after it, and still counts as trailing
        // blank space.
        QTest::newRow("al final sin salto") << QByteArray("\r\n  ") << int(EstadoCarga::Correcta)
                                            << 0 << 0;
        QTest::newRow("en medio") << QByteArray("\r\n") + r + "\r\n"
                                  << int(EstadoCarga::ErrorLongitud) << 4 << 0;
        // Two blank lines come before the record, the second with two blanks in it. The first is
        // the one reported, so the length is 0 and not 2.
        QTest::newRow("dos en medio") << QByteArray("\r\n  \r\n") + r + "\r\n\r\n"
                                      << int(EstadoCarga::ErrorLongitud) << 4 << 0;
    }
    // Writes a good file of three records and appends the raw bytes of the row. The same three
    // records must be stored in full when the tail is blank and not at all when a record follows a
    // blank line.
    void lineasBlancas()
    {
        QFETCH(QByteArray, cola);
        QFETCH(int, estado);
        QFETCH(int, linea);
        QFETCH(int, longitud);
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("final.txt"));
        FicheroCenso f;
        f.anadeElectores(3, QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("A"));
        QVERIFY(f.escribe(ruta));
        QFile fichero(ruta);
        // Opened without the text flag, so that CR and LF reach the file just as the row has them.
        QVERIFY(fichero.open(QIODevice::Append));
        fichero.write(cola);
        fichero.close();
        const auto res = cargaCompleta(ruta);
        QCOMPARE(int(res.estado), estado);
        QCOMPARE(res.linea, linea);
        // The expected state has been checked above, so this branch chooses between the two
        // complete outcomes: three rows with the closing message, or no rows with the message for
        // the line.
        if (res.estado == EstadoCarga::Correcta) {
            QCOMPARE(filas(QStringLiteral("CINTA")), 3);
            QCOMPARE(mensajes.textos(), (QStringList{kPregunta, kExito}));
        } else {
            QCOMPARE(filas(QStringLiteral("CINTA")), 0);
            QCOMPARE(mensajes.textos(),
                     (QStringList{kPregunta, textoLongitud(ruta, linea, longitud)}));
        }
    }

    // CR LF, lone LF, a mix of both and no line end after the last record read the same.
    void finesDeLinea_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        const QByteArray a = FicheroCenso::registro();
        // The record in the middle has exactly 867 characters and is the sensitive one: a CR left
        // at its end would make 868, which loads as a CER without nationality, and the test would
        // see CER where it expects CERE.
        const QByteArray b = FicheroCenso::registro(QStringLiteral("01"), QStringLiteral("0002"),
                                                    QStringLiteral("B"), 867);
        const QByteArray c = FicheroCenso::registro();
        QTest::newRow("CR LF") << a + "\r\n" + b + "\r\n" + c + "\r\n";
        QTest::newRow("LF") << a + "\n" + b + "\n" + c + "\n";
        QTest::newRow("mezcla") << a + "\n" + b + "\r\n" + c + "\n";
        QTest::newRow("sin salto final") << a + "\r\n" + b + "\n" + c;
    }
    void finesDeLinea()
    {
        QFETCH(QByteArray, contenido);
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("fines.txt"));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        f.close();
        const auto res = cargaCompleta(ruta);
        QCOMPARE(res.estado, EstadoCarga::Correcta);
        // LIST joins the types into one text; the inner query sorts them by load order so that the
        // middle record is the second. The result CER,CERE,CER also shows that three lines were
        // read and none was joined to another.
        QCOMPARE(
            BaseDatosPrueba::valor(
                QStringLiteral("SELECT LIST(TIPOFICHERO, ',') FROM (SELECT TIPOFICHERO FROM CINTA "
                               "ORDER BY ORDENCARGA)"))
                .toString(),
            QStringLiteral("CER,CERE,CER"));
        // INTENCIONVOTO is the last character of the record of 867, right before the line end, so
        // it is the first value to go wrong if the end of the line is cut in the wrong place.
        QCOMPARE(BaseDatosPrueba::valor(
                     QStringLiteral("SELECT INTENCIONVOTO FROM CINTA WHERE ORDENCARGA = 2"))
                     .toString(),
                 QStringLiteral("S"));
    }

    void rutaEntreComillas()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("con espacio.txt"));
        QVERIFY(FicheroCenso().anadeElectores(2, "01", "0001", "A").escribe(ruta));
        // RutaCenso is checked by itself first, then through a load. The blank inside the name
        // must survive: just the quotes around the path are removed.
        QCOMPARE(census::RutaCenso(QLatin1Char('"') + ruta + QLatin1Char('"')), ruta);
        const auto res = cargaCompleta(QLatin1Char('"') + ruta + QLatin1Char('"'));
        QCOMPARE(res.estado, EstadoCarga::Correcta);
        QCOMPARE(filas(QStringLiteral("CINTA")), 2);
    }

    // The window keeps queries on the census open (the grid, the draw and results pages) while
    // the clerk loads a new census: the indexes the load switches off are in use by them.
    void cargaConConsultasAbiertas()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        const QString uno = QDir(base.carpeta()).filePath(QStringLiteral("uno.txt"));
        const QString dos = QDir(base.carpeta()).filePath(QStringLiteral("dos.txt"));
        QVERIFY(FicheroCenso().anadeElectores(40, "01", "0001", "A").escribe(uno));
        QVERIFY(FicheroCenso().anadeElectores(30, "02", "0002", "B").escribe(dos));
        QCOMPARE(cargaCompleta(uno).estado, EstadoCarga::Correcta);
        // Asks for rows by station key and in that order. Read forward only, with one of its 40
        // rows fetched, it keeps its cursor open during the load that follows.
        QSqlQuery porMesa(store::DBMESAS());
        porMesa.setForwardOnly(true);
        QVERIFY(porMesa.exec(QStringLiteral(
            "SELECT ORDENCARGA FROM CINTA WHERE DISTRITO = '01' AND SECCION = '0001' AND MESA = "
            "'A' ORDER BY DISTRITO, SECCION, MESA")));
        QVERIFY(porMesa.next());
        QSqlQuery porNombre(store::DBMESAS());
        // The second open query goes by surname, so a second access path to the census is busy. It
        // stays executed, with its parameter bound and no row fetched.
        QVERIFY(porNombre.prepare(QStringLiteral(
            "SELECT ORDENCARGA FROM CINTA WHERE APELLIDO1 STARTING WITH :a ORDER BY APELLIDO1")));
        porNombre.bindValue(QStringLiteral(":a"), QStringLiteral("A"));
        QVERIFY(porNombre.exec());

        // Both queries are still active here, which is the point of the test: calling finish()
        // before this line would leave nothing to disturb the load.
        const auto r = cargaCompleta(dos);
        QVERIFY2(r.estado == EstadoCarga::Correcta, qPrintable(r.detalle));
        QCOMPARE(r.registros, 30);
        // The open queries are closed before the indexes are looked at, so the checks that follow
        // see the census without them.
        porMesa.finish();
        porNombre.finish();
        QCOMPARE(store::IndicesCensoInactivos(store::DBMESAS()), QStringList{});
        // The station key of the second file must find its 30 rows, so the indexes are not merely
        // marked as active but usable over the new census.
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral(
                     "SELECT COUNT(*) FROM CINTA WHERE DISTRITO = '02' AND SECCION = '0002' AND "
                     "MESA = 'B'")).toInt(),
                 30);
    }

    // The first census has four electors and the second two, in another station. With different
    // counts and keys, a row left over from the first would show in any of the checks below.
    void cargaDosVeces()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        const QString uno = QDir(base.carpeta()).filePath(QStringLiteral("uno.txt"));
        const QString dos = QDir(base.carpeta()).filePath(QStringLiteral("dos.txt"));
        QVERIFY(FicheroCenso().anadeElectores(4, "01", "0001", "A").escribe(uno));
        FicheroCenso f2;
        f2.anadeElectores(2, "03", "0007", "C");
        QVERIFY(f2.escribe(dos));
        QCOMPARE(cargaCompleta(uno).estado, EstadoCarga::Correcta);
        // A draw and an incident on the first census are discarded by the second load.
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "UPDATE CINTA SET NUMSORTEO = 1, EXCLUIRSORTEO = 'S' WHERE ORDENCARGA = 2")));
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS, "
            "ORDENCARGA) VALUES (1, '01', '0001', 'A', 'P', 'T', 'A', 1, 1, 2)")));
        QVERIFY(
            BaseDatosPrueba::ejecuta(QStringLiteral("INSERT INTO INC (ID, INC) VALUES (1, 'x')")));
        // The second load runs over a census with a draw, an exclusion and an incident on it.
        QCOMPARE(cargaCompleta(dos).estado, EstadoCarga::Correcta);
        // Each row is joined into one text: load order 1, district 03, draw 0 and exclusion N give
        // 1030N. The order starts again at 1, and row 2 has neither the draw number nor the S that
        // elector 2 had in the first census.
        QCOMPARE(BaseDatosPrueba::valor(
                     QStringLiteral(
                         "SELECT LIST(ORDENCARGA || DISTRITO || NUMSORTEO || EXCLUIRSORTEO, ',') "
                         "FROM (SELECT * FROM CINTA ORDER BY ORDENCARGA)"))
                     .toString(),
                 QStringLiteral("1030N,2030N"));
        QCOMPARE(filas(QStringLiteral("RESULT")), 0);
        QCOMPARE(filas(QStringLiteral("INC")), 0);
        QCOMPARE(mesas(), QStringList{QStringLiteral("03|0007|C|1|2|2|2|2")});
        // The load switches the census indexes off while it writes: they are back on, and hold
        // the new rows, not the old ones.
        QCOMPARE(store::IndicesCensoInactivos(store::DBMESAS()), QStringList{});
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral(
                     "SELECT COUNT(*) FROM CENSO WHERE DISTRITO = '03' AND SECCION = '0007' AND "
                     "MESA = 'C'")).toInt(),
                 2);
        // The old station must be gone when looked up by its key, not just absent from the total
        // count.
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral(
                     "SELECT COUNT(*) FROM CENSO WHERE DISTRITO = '01' AND SECCION = '0001'"))
                     .toInt(),
                 0);
    }

    static qint64 basuraQueEncuentraUnLector(QString* error)
    {
        // Gives the number of old row versions that a reader comes across in CENSO, or a negative
        // number with the text in error if it could not be found out. Callers check the sign
        // before they compare with 0.
        return VersionesQueEncuentraUnLector({QStringLiteral("CENSO")}, error);
    }

    // A census loaded over another one (and a load that failed after writing rows) leaves no
    // old versions behind for the next reader (the draw) to collect: the load has read them
    // away itself, inside its own work, and its indexes are back on.
    void recargaSinVersionesViejas_data()
    {
        QTest::addColumn<bool>("falla");
        QTest::newRow("segunda carga") << false;
        QTest::newRow("carga fallida al final") << true;
    }
    // The load runs through CargaCenso alone, with no boxes around it, and the first thing done to
    // the census afterwards is to count the old versions.
    void recargaSinVersionesViejas()
    {
        QFETCH(bool, falla);
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        const QString uno = QDir(base.carpeta()).filePath(QStringLiteral("uno.txt"));
        const QString dos = QDir(base.carpeta()).filePath(QStringLiteral("dos.txt"));
        QVERIFY(FicheroCenso().anadeElectores(3000, "01", "0001", "A").escribe(uno));
        FicheroCenso f2;
        f2.anadeElectores(2500, "02", "0002", "B");
        QVERIFY(f2.escribe(dos));
        QCOMPARE(census::CargaCenso(uno).estado, EstadoCarga::Correcta);
        qint64 vistos = 0;
        // Left empty when the load is meant to succeed, so that the same call serves both rows.
        Progreso progreso;
        if (falla) {
            // Asked to end after its last row is in: the rows written are rolled back.
            progreso = [&vistos](qint64 hecho, qint64) {
                vistos = qMax(vistos, hecho);
                // The condition is "at or past", since the load decides at which counts it
                // reports. The threshold is below the 2,500 records of the file, so there is a
                // report to act on before the load is over.
                if (hecho >= 2304)
                    Terminacion::pide();
            };
        }
        const auto r = census::CargaCenso(dos, progreso);
        // The request to end belongs to the process and not to this load. It is withdrawn before
        // the first check, because a check that fails leaves the test at once and the next load
        // would then be told to end.
        Terminacion::olvida();
        QCOMPARE(r.estado, falla ? EstadoCarga::ErrorCarga : EstadoCarga::Correcta);
        // The first reader after the load, before anything else reads the table.
        QString error;
        const qint64 basura = basuraQueEncuentraUnLector(&error);
        QVERIFY2(basura >= 0, qPrintable(error));
        QCOMPARE(basura, 0);
        // The count comes after the search for old versions, since counting reads the whole table.
        // A failed load leaves the 3,000 electors of the first census and a good one the 2,500 of
        // the second.
        QCOMPARE(filas(QStringLiteral("CINTA")), falla ? 3000 : 2500);
        QCOMPARE(store::IndicesCensoInactivos(store::DBMESAS()), QStringList{});
    }

    // A load killed after its commit, before its indexes were back: the census is the new
    // one, the old rows still lie on disk and the indexes are off. The next opening of the
    // database rebuilds the indexes and reads the old rows away before, so that the draw
    // finds neither missing.
    void cargaMuertaTrasConfirmarSeReparaAlAbrir()
    {
        // The state left by the killed load is built by hand: the indexes are switched off, most
        // of the census is deleted and confirmed through a separate writer, and the connection is
        // closed with no repair in between.
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        const QString uno = QDir(base.carpeta()).filePath(QStringLiteral("uno.txt"));
        QVERIFY(FicheroCenso().anadeElectores(3000, "01", "0001", "A").escribe(uno));
        QCOMPARE(census::CargaCenso(uno).estado, EstadoCarga::Correcta);
        QString error;
        QVERIFY2(store::DesactivaIndicesCenso(store::DBMESAS(), &error), qPrintable(error));
        {
            // The block ends the writer's life before the database is closed and opened again. It
            // deletes the rows above 500, so 2,500 of the 3,000 are left as old versions.
            store::CargaMasiva escritura;
            QVERIFY2(escritura.abre(store::configActual(), &error), qPrintable(error));
            QVERIFY2(escritura.ejecuta("DELETE FROM CENSO WHERE ORDENCARGA > 500", &error),
                     qPrintable(error));
            QVERIFY2(escritura.cierra(&error), qPrintable(error));
        }
        // Closing and connecting again stands for the next start of the program. The repair
        // belongs to ConectaDBMESAS, so the checks after it call nothing else to put things right.
        store::CierraDBMESAS();
        QVERIFY2(store::ConectaDBMESAS(base.config(), &error), qPrintable(error));
        // As in recargaSinVersionesViejas, this must be the first read after opening: the count of
        // CINTA further down would itself come across the old versions.
        const qint64 basura = basuraQueEncuentraUnLector(&error);
        QVERIFY2(basura >= 0, qPrintable(error));
        QCOMPARE(basura, 0);
        QCOMPARE(store::IndicesCensoInactivos(store::DBMESAS()), QStringList{});
        // The rows were deleted from CENSO and are counted here through CINTA, which shows the
        // same electors: 500 remain.
        QCOMPARE(filas(QStringLiteral("CINTA")), 500);
    }

    void nadaCambiaSinFicheroOSinConfirmar_data()
    {
        QTest::addColumn<bool>("existe");
        QTest::addColumn<bool>("respuesta");
        QTest::addColumn<QString>("texto");
        // The answer would be yes, but it is not used: the refusal is the single box expected, so
        // the question does not appear.
        QTest::newRow("fichero inexistente")
            << false << true
            << QStringLiteral("Debe indicar el fichero de carga de datos para la realización "
                              "del sorteo.\r\nEl formato debe ser el denominado <841 CER / 867 "
                              "CER+CERE>");
        QTest::newRow("respuesta no") << true << false << kPregunta;
    }
    void nadaCambiaSinFicheroOSinConfirmar()
    {
        QFETCH(bool, existe);
        QFETCH(bool, respuesta);
        QFETCH(QString, texto);
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        const QString previo = QDir(base.carpeta()).filePath(QStringLiteral("previo.txt"));
        QVERIFY(FicheroCenso().anadeElectores(3, "01", "0001", "A").escribe(previo));
        QCOMPARE(cargaCompleta(previo).estado, EstadoCarga::Correcta);
        // The texts compared below must be those of the second attempt alone.
        mensajes.limpia();

        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("nuevo.txt"));
        if (existe)
            QVERIFY(FicheroCenso().anadeElectores(1, "09", "0009", "Z").escribe(ruta));
        // Sets the answer to the question for the load that follows. The census loaded before
        // needed a positive one.
        mensajes.responde(respuesta);
        const auto res = cargaCompleta(ruta);
        QCOMPARE(res.estado, EstadoCarga::NadaHecho);
        // One box and no more: the refusal for a missing file, or the question that was answered
        // no. Nothing is announced afterwards, because nothing was done.
        QCOMPARE(mensajes.textos(), QStringList{texto});
        QCOMPARE(filas(QStringLiteral("CINTA")), 3);
        QCOMPARE(mesas(), QStringList{QStringLiteral("01|0001|A|1|2|2|2|3")});
    }

    // The command line runs the same load; its exit status tells success, failure and refusal.
    void lineaDeOrdenes_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("salida");
        QTest::addColumn<int>("filasCinta");
        // The exit status tells a load that failed (1) from one that was not started (2). In both
        // cases the five electors loaded beforehand must still be there, against the three of the
        // new file when it succeeds.
        QTest::newRow("correcta") << "correcta" << 0 << 3;
        QTest::newRow("longitud") << "longitud" << 1 << 5;
        QTest::newRow("no existe") << "noexiste" << 2 << 5;
    }
    void lineaDeOrdenes()
    {
        QFETCH(QString, caso);
        QFETCH(int, salida);
        QFETCH(int, filasCinta);
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        const QString previo = QDir(base.carpeta()).filePath(QStringLiteral("previo.txt"));
        QVERIFY(FicheroCenso().anadeElectores(5, "01", "0001", "A").escribe(previo));
        QCOMPARE(cargaCompleta(previo).estado, EstadoCarga::Correcta);

        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("censo.txt"));
        FicheroCenso f;
        f.anadeElectores(caso == QLatin1String("correcta") ? 3 : 1, "04", "0004", "D");
        if (caso == QLatin1String("longitud"))
            f.anade(QByteArray(900, 'x'));
        if (caso != QLatin1String("noexiste"))
            QVERIFY(f.escribe(ruta));
        store::CierraDBMESAS(); // the embedded engine lets one process at a time open the file

        QProcess p;
        // The arguments go as a list, with no shell between, so the quotes around the path reach
        // the program as they are and it has to remove them itself, as the window does.
        p.start(QStringLiteral(QUORVEL_CLI_PATH),
                {QStringLiteral("--carpeta"), base.carpeta(), QStringLiteral("--si"), QStringLiteral("cargar-censo"),
                 QLatin1Char('"') + ruta + QLatin1Char('"')});
        QVERIFY(p.waitForFinished(120000));
        // The messages are looked for in the error output, read as UTF-8. The accent in LÍNEA
        // needs that conversion to match.
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), salida);
        if (salida == 0)
            QVERIFY2(err.contains(kExito), qPrintable(err));
        else
            QVERIFY2(!err.contains(kExito), qPrintable(err));
        if (salida == 1)
            QVERIFY2(err.contains(QStringLiteral("NO PUEDE SER CARGADO")), qPrintable(err));

        QString e;
        // The database is opened again here because the process has ended and released the file.
        // The row counts then come from what is stored on disk.
        QVERIFY(store::ConectaDBMESAS(base.config(), &e));
        QCOMPARE(filas(QStringLiteral("CINTA")), filasCinta);
        // One station in every case, although not the same one: 04 after a good load, 01 when the
        // old census stays.
        QCOMPARE(filas(QStringLiteral("MESAS")), 1);
        if (salida == 1)
            QVERIFY2(err.contains(QStringLiteral("LÍNEA 2 (900 CARACTERES)")), qPrintable(err));
    }

    // A load killed after it has stored tens of thousands of rows leaves the old census, its
    // stations, draws and incidents exactly as they were, in a database that opens normally.
    void cargaInterrumpida()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        // A census with a draw is needed here: with an empty database, a load that lost everything
        // would leave the same dump as one that lost nothing.
        QVERIFY(censoConSorteo(base.carpeta()));
        const QString antes = VolcadoTablas(kTablasCenso);

        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("grande.txt"));
        // Three times the count at which the process is killed, so there is still a good part of
        // the work ahead when the kill arrives.
        const int n = 60000;
        {
            // The block closes the file, and so writes out what is still in memory, before the
            // other process reads it.
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QByteArray r = FicheroCenso::registro(QStringLiteral("02"), QStringLiteral("0002"),
                                                  QStringLiteral("B"));
            for (int i = 0; i < n; ++i)
                f.write(otroElector(r, i) + "\r\n");
        }
        // The dump above was taken through this connection. From here on the file must be free for
        // the command.
        store::CierraDBMESAS();
        // Killed as soon as it reports 20,000 rows stored (or when it ends by itself).
        QProcess p;
        p.start(QStringLiteral(QUORVEL_CLI_PATH),
                {QStringLiteral("--carpeta"), base.carpeta(), QStringLiteral("--si"), QStringLiteral("cargar-censo"),
                 QStringLiteral("--progreso"), ruta});
        QVERIFY(p.waitForStarted(30000));
        // Waits until the reported count reaches 20,000 or the process ends, and returns what it
        // saw, so a smaller number means that the load did not get that far.
        const qint64 visto = esperaProgreso(p, 20000);
        // On Unix this is SIGKILL, which a process cannot handle: no code of the load runs after
        // it, neither a rollback nor the rebuilding of the indexes.
        p.kill();
        QVERIFY(p.waitForFinished(60000));
        // The file has 60,000 lines of 841 characters plus a line end, some 50 million bytes, and
        // it is not needed any more.
        QFile::remove(ruta);
        QVERIFY2(visto >= 20000, "the load ended before it could be killed mid-way");

        // The kill came while the census indexes were off for the load...
        {
            QString e;
            // Looked up in the file without ConectaDBMESAS, since opening the database in the
            // normal way repairs the indexes and would hide the state to be checked. The number
            // must match the full list of secondary indexes, not just be above zero.
            const qint64 apagados = indicesInactivosEnFichero(base.config(), "CENSO", &e);
            QVERIFY2(apagados >= 0, qPrintable(e));
            QCOMPARE(apagados, qint64(store::IndicesSecundariosCenso().size()));
        }
        // ...and opening the database rebuilds them before anything reads.
        QString e;
        QVERIFY2(store::ConectaDBMESAS(base.config(), &e), qPrintable(e));
        QCOMPARE(store::IndicesCensoInactivos(store::DBMESAS()), QStringList{});
        // The comparison comes after the repair, so it covers both what the killed load left
        // behind and what the opening did to it.
        QCOMPARE(VolcadoTablas(kTablasCenso), antes);
    }

    // The command line's load ended by a signal half-way: it rolls back and ends within seconds,
    // telling that the load failed (status 1, never success) and leaving the old census, its
    // stations and draws exactly as they were.
    void cargaDeLineaDeOrdenesConSenal_data()
    {
        QTest::addColumn<int>("senal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    // Unlike the kill in cargaInterrumpida, these signals let the program act, so the test asks
    // for more: an orderly exit, its status and a message, besides the unchanged tables.
    void cargaDeLineaDeOrdenesConSenal()
    {
        QFETCH(int, senal);
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        QVERIFY(censoConSorteo(base.carpeta()));
        const QString antes = VolcadoTablas(kTablasCenso);
        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("grande.txt"));
        {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QByteArray r = FicheroCenso::registro(QStringLiteral("02"), QStringLiteral("0002"),
                                                  QStringLiteral("B"));
            for (int i = 0; i < 60000; ++i)
                f.write(otroElector(r, i) + "\r\n");
        }
        store::CierraDBMESAS();
        QProcess p;
        p.start(QStringLiteral(QUORVEL_CLI_PATH),
                {QStringLiteral("--carpeta"), base.carpeta(), QStringLiteral("--si"), QStringLiteral("cargar-censo"),
                 QStringLiteral("--progreso"), ruta});
        QVERIFY(p.waitForStarted(30000));
        // Collects the output that esperaProgreso reads while it waits. That part is gone from the
        // process's buffer, so without it the final check would miss the beginning.
        QByteArray salida;
        const qint64 visto = esperaProgreso(p, 20000, &salida);
        QVERIFY2(visto >= 20000, "the load ended before the signal could be sent");
        // Measures the time from the signal to the end for the log. The limit itself is the wait
        // of 5,000 ms below.
        QElapsedTimer reloj;
        reloj.start();
        ::kill(pid_t(p.processId()), senal);
        QVERIFY2(p.waitForFinished(5000), "the command did not end within 5 s of the signal");
        qInfo("terminada en %lld ms", reloj.elapsed());
        QFile::remove(ruta);
        salida += p.readAllStandardOutput();
        const QString err = QString::fromUtf8(p.readAllStandardError());
        // A process ended by the signal itself would be reported as a crash. NormalExit shows that
        // the program took the signal and left on its own, and only then does the exit code mean
        // anything.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        // Told as a failure: the load's own message when its rollback ended in time, else the
        // command's when it had to end before the rollback did.
        QVERIFY2(err.contains(QStringLiteral("carga interrumpida")) ||
                     err.contains(QStringLiteral("Orden interrumpida por una señal")),
                 qPrintable(err));
        // Success must be absent from both outputs: the closing message from the error output and
        // the final count of 60,000 from the standard one.
        QVERIFY2(!err.contains(kExito), qPrintable(err));
        QVERIFY2(!salida.contains("60000 registros cargados"), salida.constData());

        // Opened after the process has gone. The dump must match the one taken before the command
        // was run.
        QString e;
        QVERIFY2(store::ConectaDBMESAS(base.config(), &e), qPrintable(e));
        QCOMPARE(VolcadoTablas(kTablasCenso), antes);
    }

    // The program asked to end (SIGTERM at logout) in the middle of a load: the load gives up
    // and rolls back; the old census and its draws are as they were.
    void cargaAbandonadaAlCerrar()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        QVERIFY(censoConSorteo(base.carpeta()));
        const QString antes = VolcadoTablas(kTablasCenso);
        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("nuevo.txt"));
        // With 2,000 records and the request made at 512, the load is asked to end with about
        // three quarters of the file still to go.
        QVERIFY(FicheroCenso().anadeElectores(2000, "03", "0003", "C").escribe(ruta));
        qint64 visto = 0;
        // The callback runs inside the load, in this same process, and so stands for a signal that
        // arrives at a known point. The highest count is kept to show that the point was reached.
        const auto r = census::CargaCenso(ruta, [&visto](qint64 hecho, qint64) {
            visto = qMax(visto, hecho);
            if (hecho >= 512)
                Terminacion::pide();
        });
        // Comes before any check, since a QVERIFY that fails returns at once and the request would
        // stay set for the loads of the tests that follow.
        Terminacion::olvida();
        QVERIFY(visto >= 512);
        QCOMPARE(r.estado, EstadoCarga::ErrorCarga);
        // The rows written before the request do not count: after the rollback none of them is
        // stored.
        QCOMPARE(r.registros, 0);
        QCOMPARE(VolcadoTablas(kTablasCenso), antes);
        // The indexes switched off for the load are rebuilt over the census that stays.
        QCOMPARE(store::IndicesCensoInactivos(store::DBMESAS()), QStringList{});
    }

    // The file shortened at a line end while it loads (after the check, during the load's own
    // reading): every line read is valid, but the file is not the one checked. Nothing loads.
    void ficheroAcortadoDuranteLaCarga()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        QVERIFY(censoConSorteo(base.carpeta()));
        const QString antes = VolcadoTablas(kTablasCenso);
        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("nuevo.txt"));
        FicheroCenso nuevo;
        nuevo.anadeElectores(4000, "03", "0003", "C");
        QVERIFY(nuevo.escribe(ruta));
        // The length of one line in the file, with 2 more for CR LF. The records are of equal
        // length, so a multiple of it falls on a line end.
        const qint64 lineaBytes = nuevo.lineas().first().size() + 2;
        bool acortado = false;
        const auto r = census::CargaCenso(ruta, [&](qint64 hecho, qint64) {
            // Acts at the first report above 0, when the load is already past its check, and cuts
            // the file to 3,000 of its 4,000 lines. resize() gives true when it works, so it is
            // done once and is tried again at the next report if it fails.
            if (hecho > 0 && !acortado)
                acortado = QFile(ruta).resize(lineaBytes * 3000);
        });
        // If the file had not been cut, the load would have had no reason to fail and the checks
        // below would say nothing about this case.
        QVERIFY(acortado);
        QCOMPARE(r.estado, EstadoCarga::ErrorCarga);
        // No line can be blamed, since those left are complete. The detail must say that the file
        // has changed.
        QVERIFY2(r.detalle.contains(QStringLiteral("ha cambiado")), qPrintable(r.detalle));
        QCOMPARE(r.registros, 0);
        QCOMPARE(VolcadoTablas(kTablasCenso), antes);
    }

    // Files that must not load: each leaves the loaded census and its draws exactly as they were
    // and is told as a failure.
    void ficheroMaloNoCambiaNada_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("linea");
        const QByteArray r = FicheroCenso::registro(QStringLiteral("07"), QStringLiteral("0007"),
                                                    QStringLiteral("C"));
        const QByteArray r2 = r + "\r\n" + r + "\r\n";
        QByteArray letra = r;
        FicheroCenso::pon(letra, 794, QStringLiteral("28O79"));
        QByteArray binario(4000, '\0');
        for (int i = 0; i < binario.size(); ++i)
            binario[i] = char((i * 37 + 11) % 256);
        // The record's bytes are read as Latin-1 and written as UTF-8: the same characters, with
        // two bytes for each accented one.
        const QByteArray utf8 = QString::fromLatin1(r).toUtf8();
        QTest::newRow("vacío") << QByteArray() << int(EstadoCarga::SinRegistros) << 0;
        QTest::newRow("solo líneas en blanco")
            << QByteArray("\r\n\r\n   \n") << int(EstadoCarga::SinRegistros) << 0;
        QTest::newRow("binario") << binario << int(EstadoCarga::ErrorLongitud) << 1;
        QTest::newRow("ceros") << QByteArray(3000000, '\0') << int(EstadoCarga::ErrorLongitud)
                               << 1;
        // A CR alone does not end a line, so the three records read as one line of 3 * 842 = 2,526
        // characters.
        QTest::newRow("fines de línea CR solos")
            << r + "\r" + r + "\r" + r + "\r" << int(EstadoCarga::ErrorLongitud) << 1;
        QTest::newRow("línea corta en medio")
            << r2 + r.left(700) + "\r\n" + r2 << int(EstadoCarga::ErrorLongitud) << 3;
        // 841 + 5 = 846 characters, which is neither of the record lengths nor within the small
        // excess that reglasDelRegistro accepts.
        QTest::newRow("línea larga en medio")
            << r2 + r + "XXXXX\r\n" + r2 << int(EstadoCarga::ErrorLongitud) << 3;
        QTest::newRow("letra en un código")
            << r2 + r2 + letra + "\r\n" << int(EstadoCarga::ErrorCarga) << 5;
        // More blanks than any line may hold and no line end after the records: refused as a
        // line too long, at its number, not as a file that changed while it was read.
        QTest::newRow("más de 4 MiB de blancos sin fin de línea")
            << r2 + QByteArray(5 << 20, ' ') << int(EstadoCarga::ErrorLongitud) << 3;
        QTest::newRow("línea en blanco en medio")
            << r2 + "\r\n" + r2 << int(EstadoCarga::ErrorLongitud) << 3;
        // The second line is one character short, 840, but its accents take two bytes each in
        // UTF-8. Lengths must be counted in characters, since a count of bytes could take this
        // line for a full one.
        QTest::newRow("UTF-8 con acentos y una línea corta")
            << utf8 + "\n" + utf8.left(utf8.size() - 1) + "\n" << int(EstadoCarga::ErrorLongitud)
            << 2;
        QTest::newRow("UTF-8 con marca y una letra en un código")
            << QByteArray("\xEF\xBB\xBF") + utf8 + "\r\n" + QString::fromLatin1(letra).toUtf8()
            << int(EstadoCarga::ErrorCarga) << 2;
        QTest::newRow("Windows-1252 con una línea corta tras UTF-8 mal formado")
            << r + "\r\n" + r.left(830) + "\xC3\r\n" << int(EstadoCarga::ErrorLongitud) << 2;
        // One line saved in Windows-1252 inside a UTF-8 file: read either way, some line would
        // have its fields shifted.
        QTest::newRow("UTF-8 con una línea en Windows-1252")
            << utf8 + "\n" + utf8 + "\n" + r + "\n" + utf8 + "\n" << int(EstadoCarga::ErrorCarga)
            << 3;
        QString conTrazo = QString::fromLatin1(r);
        // Index 400 is position 401, the start of NOMBRE. The name has six letters and replaces
        // six, so the length does not change; the fault is Ł, which does not exist in
        // Windows-1252.
        conTrazo.replace(400, 6, QStringLiteral("ŁUKASZ"));
        QTest::newRow("carácter que la base no guarda")
            << utf8 + "\n" + conTrazo.toUtf8() + "\n" << int(EstadoCarga::ErrorCarga) << 2;
    }
    void ficheroMaloNoCambiaNada()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(int, estado);
        QFETCH(int, linea);
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        QVERIFY(censoConSorteo(base.carpeta()));
        const QString antes = VolcadoTablas(kTablasCenso);
        // Makes sure that the dump really holds the two drawn electors. If the tables were missing
        // from it, the equality at the end would prove nothing.
        QVERIFY(antes.contains(QStringLiteral("== RESULT (2 filas)")));
        mensajes.limpia();

        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("malo.txt"));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        f.close();
        const auto res = cargaCompleta(ruta);
        QCOMPARE(int(res.estado), estado);
        QCOMPARE(res.linea, linea);
        QCOMPARE(res.registros, 0);
        QCOMPARE(VolcadoTablas(kTablasCenso), antes);
        // The question and the failure, with nothing between or after. The last text must also
        // tell the user that the earlier census stays.
        QCOMPARE(mensajes.textos().size(), 2);
        QCOMPARE(mensajes.cajas().last().icono, Mensajes::Icono::Error);
        QVERIFY(mensajes.textos().last().endsWith(kNadaCambia));
        if (linea > 0)
            QVERIFY2(mensajes.textos().last().contains(
                         QStringLiteral("LÍNEA %1 (%2 CARACTERES)").arg(linea).arg(res.longitud)),
                     qPrintable(mensajes.textos().last()));
    }

    // One census saved in Windows-1252 and in UTF-8 (as an editor leaves it: with or without a
    // byte-order mark, LF line ends) loads to the very same rows.
    void mismoCensoEnDosCodificaciones_data()
    {
        QTest::addColumn<bool>("bom");
        QTest::addColumn<QByteArray>("finLinea");
        QTest::newRow("UTF-8") << false << QByteArray("\r\n");
        QTest::newRow("UTF-8 con marca") << true << QByteArray("\r\n");
        QTest::newRow("UTF-8 con marca, LF") << true << QByteArray("\n");
    }
    void mismoCensoEnDosCodificaciones()
    {
        QFETCH(bool, bom);
        QFETCH(QByteArray, finLinea);
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        // Accents and Ñ in many fields, a CERE record, and characters Windows-1252 has where
        // ISO 8859-1 has control codes (€ 0x80, Œ 0x8C, ‘ ’ 0x91 0x92).
        FicheroCenso f;
        f.anadeElectores(3, QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("A"));
        QByteArray cere = FicheroCenso::registro(QStringLiteral("01"), QStringLiteral("0002"),
                                                 QStringLiteral("B"), 867);
        FicheroCenso::pon(cere, 842, QStringLiteral("ESPAÑA"));
        f.anade(cere);
        QByteArray especial = FicheroCenso::registro();
        // Seven bytes replace seven, so the record keeps its length and the fields behind it stay
        // in place. They go at index 638, where ENTIDAD1 begins, as the last check of the test
        // shows.
        especial.replace(638, 7, QByteArray("\x80 \x8C \x91O\x92"));
        f.anade(especial);
        const QString cp = QDir(base.carpeta()).filePath(QStringLiteral("cp1252.txt"));
        QVERIFY(f.escribe(cp));

        QByteArray utf8 = bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        for (const QByteArray& l : f.lineas()) {
            // fromLatin1 turns each byte into the code point of the same number, right for the
            // accents but not for 0x80 to 0x9F. The four replacements put in the characters that
            // Windows-1252 has at those bytes, so the UTF-8 file holds the same text.
            QString t = QString::fromLatin1(l);
            t.replace(QChar(0x80), QChar(0x20AC));
            t.replace(QChar(0x8C), QChar(0x0152));
            t.replace(QChar(0x91), QChar(0x2018));
            t.replace(QChar(0x92), QChar(0x2019));
            utf8 += t.toUtf8() + finLinea;
        }
        const QString ru = QDir(base.carpeta()).filePath(QStringLiteral("utf8.txt"));
        QFile fu(ru);
        QVERIFY(fu.open(QIODevice::WriteOnly));
        fu.write(utf8);
        fu.close();
        // Makes sure that the two files do differ in encoding. Accents and special signs need
        // extra bytes in UTF-8, enough to exceed the other file by more than 20 even in the row
        // with LF, which saves one byte per line.
        QVERIFY(QFileInfo(ru).size() > QFileInfo(cp).size() + 20);

        const auto r1 = cargaCompleta(cp);
        QCOMPARE(r1.estado, EstadoCarga::Correcta);
        // The encoding is worked out from the contents, as the caller passes nothing but the path.
        // The result reports it, and each file must be recognised as what it is.
        QCOMPARE(r1.codificacion, Codificacion::Windows1252);
        const QString volcado = VolcadoTablas(kTablasCenso);
        QVERIFY(volcado.contains(QStringLiteral("APELLIDO2=PEÑA")));
        QVERIFY(volcado.contains(QStringLiteral("NACIONALIDAD=ESPAÑA")));
        const auto r2 = cargaCompleta(ru);
        QCOMPARE(r2.estado, EstadoCarga::Correcta);
        QCOMPARE(r2.codificacion, Codificacion::Utf8);
        QCOMPARE(r2.registros, 5);
        // The second load replaces the first, so this compares the whole stored census, row by
        // row, and not a mixture of both.
        QCOMPARE(VolcadoTablas(kTablasCenso), volcado);
        // The Windows-1252 characters came back to their single bytes, not to "?", and are
        // read as the letters they are (not as the control codes of ISO 8859-1).
        QCOMPARE(BaseDatosPrueba::valor(
                     QStringLiteral("SELECT ENTIDAD1 FROM CINTA WHERE ORDENCARGA = 5"))
                     .toString(),
                 QStringLiteral("€ Œ ‘O’NC"));
    }

    // Electors stored but never drawable are counted, one line per cause, in the closing message.
    void electoresQueNoSePuedenSortear()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        // Fixes today at 3 May 2027, because whether a birth date lies in the future depends on
        // the day of the load. The dates written below are chosen around it.
        const Reloj::Fijado hoy(QDateTime(QDate(2027, 5, 3), QTime(10, 0)));
        FicheroCenso f;
        f.anadeElectores(2, QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("A"));
        auto con = [&f](int desde, const QByteArray& valor) {
            QByteArray r = FicheroCenso::registro(QStringLiteral("01"), QStringLiteral("0001"),
                                                  QStringLiteral("A"));
            r.replace(desde - 1, valor.size(), valor);
            f.anade(r);
        };
        con(799, "00061980");   // day 00
        con(799, "31021980");   // no such day
        con(799, "1A0B1980");   // letters
        con(799, "04052027");   // tomorrow
        con(799, "03052027");   // today: drawable by its date
        con(64, "0\x01");       // control character in the district
        con(837, "\t");         // and in the education level
        QVERIFY(f.escribe(QDir(base.carpeta()).filePath(QStringLiteral("c.txt"))));
        const auto res = cargaCompleta(QDir(base.carpeta()).filePath(QStringLiteral("c.txt")));
        QCOMPARE(res.estado, EstadoCarga::Correcta);
        // Electors that cannot be drawn are still loaded: 2 good ones and 7 special ones make 9.
        QCOMPARE(res.registros, 9);
        QCOMPARE(res.noSorteables.sinFecha, 3);
        QCOMPARE(res.noSorteables.fechaFutura, 1);
        QCOMPARE(res.noSorteables.controlEnClave, 2);
        // Each cause with electors adds a line after the usual text. No line speaks of excluded
        // electors, because the load stores every row with N in EXCLUIRSORTEO.
        QCOMPARE(mensajes.textos().last(),
                 kExito + QStringLiteral("\r\rELECTORES QUE NO PODRÁN SER SORTEADOS:"
                                         "\r3 SIN FECHA DE NACIMIENTO VÁLIDA"
                                         "\r1 CON FECHA DE NACIMIENTO POSTERIOR A HOY"
                                         "\r2 CON CARACTERES DE CONTROL EN DISTRITO, SECCIÓN, "
                                         "MESA O GRADO DE ESCOLARIDAD"));

        // The census page lists the same electors from the stored census, by the same rule.
        QVector<ElectorNoSorteable> lista;
        NoSorteables cuentas;
        QString error;
        QVERIFY2(LeeNoSorteables(&lista, &cuentas, &error), qPrintable(error));
        QCOMPARE(cuentas.sinFecha, res.noSorteables.sinFecha);
        QCOMPARE(cuentas.fechaFutura, res.noSorteables.fechaFutura);
        QCOMPARE(cuentas.controlEnClave, res.noSorteables.controlEnClave);
        QList<QPair<qint32, int>> obtenida;
        for (const ElectorNoSorteable& e : std::as_const(lista))
            obtenida.append({e.ordenCarga, e.causas});
        // The list comes in load order with the causes as a set of flags. Electors 1, 2 and 7 are
        // missing from it because they can be drawn.
        const QList<QPair<qint32, int>> esperada = {
            {3, kSinFecha},   {4, kSinFecha}, {5, kSinFecha},
            {6, kFechaFutura}, {8, kControlEnClave}, {9, kControlEnClave}};
        QCOMPARE(obtenida, esperada);
        // A day later the elector born "tomorrow" can be drawn.
        {
            const Reloj::Fijado manana(QDateTime(QDate(2027, 5, 4), QTime(10, 0)));
            QVERIFY(LeeNoSorteables(&lista, &cuentas, &error));
            // The birth date of elector 6 is now today's date and no longer in the future, so the
            // list goes from six to five without any change in the stored rows.
            QCOMPARE(cuentas.fechaFutura, 0);
            QCOMPARE(lista.size(), 5);
        }
        // Electors the clerk excludes are listed with that cause, beside any other; taken back
        // into the draw, they leave the list. (The day is set again: the clock set above for
        // the next day does not give back the one before when it ends.)
        const Reloj::Fijado otraVezHoy(QDateTime(QDate(2027, 5, 3), QTime(10, 0)));
        QVERIFY(BaseDatosPrueba::ejecuta(
            QStringLiteral("UPDATE CINTA SET EXCLUIRSORTEO = 'S' WHERE ORDENCARGA IN (1, 3)")));
        QVERIFY2(LeeNoSorteables(&lista, &cuentas, &error), qPrintable(error));
        // Elector 1 enters the list through the exclusion alone. Elector 3 was already there for
        // its date, so it adds a cause and not a row: 6 + 1 = 7, while the count without a date
        // stays at 3.
        QCOMPARE(cuentas.excluidos, 2);
        QCOMPARE(cuentas.sinFecha, 3);
        QCOMPARE(lista.size(), 7);
        QCOMPARE(lista.first().ordenCarga, 1);
        QCOMPARE(lista.first().causas, int(kExcluido));
        QCOMPARE(lista.at(1).ordenCarga, 3);
        // The causes are combined as bits, so the exclusion does not hide the missing date, and
        // the description names both.
        QCOMPARE(lista.at(1).causas, kSinFecha | kExcluido);
        QCOMPARE(DescribeCausas(lista.at(1).causas),
                 QStringLiteral("SIN FECHA DE NACIMIENTO VÁLIDA / EXCLUIDO DEL SORTEO"));
        QVERIFY(BaseDatosPrueba::ejecuta(
            QStringLiteral("UPDATE CINTA SET EXCLUIRSORTEO = 'N' WHERE ORDENCARGA IN (1, 3)")));
        QVERIFY(LeeNoSorteables(&lista, &cuentas, &error));
        QCOMPARE(cuentas.excluidos, 0);
        QCOMPARE(lista.size(), 6);
    }

    // One rule for the closing message and the census page: the causes of each stored value.
    void causasNoSorteable_data()
    {
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QByteArray>("distrito");
        QTest::addColumn<QByteArray>("grado");
        QTest::addColumn<int>("causas");
        // A district and a level without faults, used wherever the row is about another field, so
        // that the causes expected come from the value under test alone.
        const QByteArray dt("01"), g("2");
        QTest::newRow("válido") << QDate(1980, 1, 1) << dt << g << 0;
        // The limit of the future date: born today has no cause, and born a day later, three rows
        // below, has one.
        QTest::newRow("hoy") << QDate(2027, 5, 3) << dt << g << 0;
        QTest::newRow("sin fecha") << QDate() << dt << g << int(kSinFecha);
        QTest::newRow("fecha imposible") << FechaImposible() << dt << g << int(kSinFecha);
        QTest::newRow("mañana") << QDate(2027, 5, 4) << dt << g << int(kFechaFutura);
        QTest::newRow("tabulador en el grado") << QDate(1980, 1, 1) << dt << QByteArray("\t")
                                               << int(kControlEnClave);
        // The control characters are not just those below the blank: DEL, 0x7F, counts as one too.
        QTest::newRow("DEL en el distrito") << QDate(1980, 1, 1) << QByteArray("0\x7f") << g
                                            << int(kControlEnClave);
        // 0xD1 is Ñ in Windows-1252. Where char is signed this byte is negative, so a plain
        // comparison with the blank would wrongly take it for a control character.
        QTest::newRow("Ñ no es control") << QDate(1980, 1, 1) << QByteArray("0\xd1") << g << 0;
        QTest::newRow("dos causas") << QDate() << QByteArray("\x01\x02") << g
                                    << int(kSinFecha | kControlEnClave);
    }

    void causasNoSorteable()
    {
        QFETCH(QDate, fecha);
        QFETCH(QByteArray, distrito);
        QFETCH(QByteArray, grado);
        QFETCH(int, causas);
        // The day is passed as an argument, so no fixed clock is needed here. Section and station
        // are fixed good values; district and level are the parts of the key that vary.
        QCOMPARE(CausasNoSorteable(fecha, distrito, "0001", "A", grado, QDate(2027, 5, 3)), causas);
    }
};

// The texts are compared letter by letter with what the program shows, so a change of wording
// there has to be made here as well.
const QString TestCenso::kExito =
    QStringLiteral("EL PROCESO DE CARGA DE FICHEROS DEL SORTEO HA FINALIZADO");
const QString TestCenso::kNadaCambia =
    QStringLiteral("NO SE HA CAMBIADO NADA: EL CENSO Y LOS SORTEOS ANTERIORES SE CONSERVAN.");
// This is the text of the question as a whole, with its \r line breaks. It is the first of the two
// boxes in a load that is confirmed and the only one when the answer is no.
const QString TestCenso::kPregunta = QStringLiteral(
    "ATENCIÓN, tenga en cuenta que los sorteos que pueda haber ya realizado en cargas "
    "anteriores\r*** SERÁN ELIMINADOS ***\r\rSI TODAVÍA NO HA HECHO LA CARGA DEL FICHERO "
    "NECESARIO PARA LA REALIZACIÓN DEL SORTEO.\r\r¿ DESEA HACER AHORA LA CARGA DEL FICHERO ?");

// Supplies main(), which creates the application object and runs the private slots as tests. The
// class is declared in a .cpp file, so the moc output included next is what provides its slot
// table.
QTEST_MAIN(TestCenso)
#include "tst_censo.moc"
