/*
 * Loads small generated exposition files into a test database and checks what lands in CINTA1, how
 * the view over it reads and sorts, and which SQL the person search builds. A typical load test
 * builds records with FicheroListas, writes them to a file, passes it to carga, and reads the
 * table back through contenido or columna on the shared connection store::DBMESAS().
 * MensajesGuionados answers the questions and keeps the texts shown, so tests create one before
 * they load. Tests that run the program as a child, or validate a file without a database, close
 * the shared connection first.
 */
#include "BaseDatosPrueba.h"
#include "CargaInterrumpida.h"
#include "FicheroListas.h"
#include "MensajesGuionados.h"
#include "VersionesViejas.h"

#include "lists/BusquedaPersonas.h"
#include "lists/CargaListas.h"
#include "census/ModeloCenso.h"
#include "lists/ModeloListas.h"
#include "lists/NormalizaNombre.h"
#include "lists/RegistroLista.h"
#include "store/BloqueoEscritura.h"
#include "store/CargaMasiva.h"
#include "store/Conexion.h"
#include "store/Esquema.h"
#include "store/IndicesApagados.h"
#include "util/ErrorConversion.h"
#include "util/Terminacion.h"

#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QCryptographicHash>
#include <QSignalSpy>
#include <QtTest>

// Lets a CriterioBusqueda travel inside a QVariant, which is how the data table of consultas
// carries it to the test.
Q_DECLARE_METATYPE(lists::CriterioBusqueda)

using Cambios = QList<QPair<int, QString>>;
using lists::EstadoCargaListas;
using lists::PestanaBusqueda;
using lists::TablaBusqueda;
using lists::TipoCoincidencia;

// The list-exposition file: how a record becomes a CINTA1 row, what a failed load leaves, the
// derived texts of the view, sorting, and the queries of the person search.
class TestListas : public QObject
{
    Q_OBJECT

private:
    // Goes through the three steps of a load: question, load and result message. A refusal at the
    // question returns a default result and loads nothing. Tests that read the closing message
    // come through here, while those that need the progress callback or a held lock call
    // CargaListas directly.
    static lists::ResultadoCargaListas carga(const QString& ruta)
    {
        if (!lists::ConfirmaCargaListas(ruta))
            return {};
        const lists::ResultadoCargaListas r = lists::CargaListas(ruta);
        lists::MuestraResultadoCargaListas(r);
        return r;
    }

    // Every stored column of every row, in load order: the table's whole contents.
    static QStringList contenido()
    {
        QSqlQuery q(store::DBMESAS());
        q.exec(QStringLiteral("SELECT * FROM CINTA1 ORDER BY ORDENCARGA"));
        QStringList filas;
        while (q.next()) {
            QStringList c;
            // Null is written as a mark of its own to keep it apart from an empty text.
            // IDENTIFICADOR uses both: document type 5 stores null and type 0 stores an empty
            // text.
            for (int i = 0; i < q.record().count(); ++i)
                c << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            filas << c.join(QLatin1Char('|'));
        }
        return filas;
    }

    // Reads one column of the row loaded in position `orden`, counted from 1. A null comes back as
    // an invalid QVariant. A missing row gives the text "<sin fila>", so it cannot be mistaken for
    // a null. `campo` is pasted into the SQL and must be a column name.
    static QVariant columna(int orden, const QString& campo)
    {
        QSqlQuery q(store::DBMESAS());
        q.prepare(QStringLiteral("SELECT ") + campo +
                  QStringLiteral(" FROM CINTA1 WHERE ORDENCARGA = ?"));
        q.addBindValue(orden);
        if (!q.exec() || !q.next())
            return QStringLiteral("<sin fila>");
        return q.isNull(0) ? QVariant() : q.value(0);
    }

    // Path of a file in the folder of the current test's database. It needs m_base, so it can be
    // used between init and cleanup.
    QString ruta(const QString& nombre) const { return QDir(m_base->carpeta()).filePath(nombre); }

    // Created in init and destroyed in cleanup, so the rows, triggers and exceptions that one test
    // makes are not there for the next.
    std::unique_ptr<BaseDatosPrueba> m_base;

private slots:
    // A list loaded over another one leaves no old rows behind for the first browse to clean:
    // the load has read them away itself, before its indexes came back.
    void recargaSinVersionesViejas()
    {
        MensajesGuionados mensajes;
        const QString uno = QDir(m_base->carpeta()).filePath(QStringLiteral("uno.txt"));
        const QString dos = QDir(m_base->carpeta()).filePath(QStringLiteral("dos.txt"));
        FicheroListas a, b;
        // The first list is longer than the second, 2000 rows against 1500, so the final count
        // also shows that no surplus row of the first survived.
        for (int i = 0; i < 2000; ++i)
            a.anade(FicheroListas::registro(QStringLiteral("PRIMERO%1").arg(i)));
        for (int i = 0; i < 1500; ++i)
            b.anade(FicheroListas::registro(QStringLiteral("SEGUNDO%1").arg(i)));
        QVERIFY(a.escribe(uno));
        QVERIFY(b.escribe(dos));
        QCOMPARE(lists::CargaListas(uno).estado, EstadoCargaListas::Correcta);
        QCOMPARE(lists::CargaListas(dos).estado, EstadoCargaListas::Correcta);
        QString error;
        // Firebird keeps the old version of a deleted row until some transaction reads past it and
        // clears it away. The helper reports how many a reader would still meet, and gives a
        // negative number when it could not look; that is checked first so that a failure has its
        // own message.
        const qint64 viejas = VersionesQueEncuentraUnLector({QStringLiteral("CINTA1")}, &error);
        QVERIFY2(viejas >= 0, qPrintable(error));
        QCOMPARE(viejas, 0);
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral("SELECT COUNT(*) FROM CINTA1")).toInt(),
                 1500);
    }

    // QtTest calls this before each test function and also before each row of its data table, so
    // every row starts on a new database.
    void init()
    {
        m_base = std::make_unique<BaseDatosPrueba>();
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
    }
    void cleanup() { m_base.reset(); }

    // The derived columns of one record, field by field.
    void registro_data()
    {
        // `cambios` holds pairs of position and text, written over a good record; what a row does
        // not change keeps the value of FicheroListas::registro(). Positions count from 1: the
        // four characters at 558 end at 561, the last of the record.
        QTest::addColumn<Cambios>("cambios");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("esperado"); // "<null>" for a null value

        using C = QList<QPair<int, QString>>;
        QTest::newRow("apellido sin particula") << C{} << "APELLIDO1" << "MUÑOZ";
        // The particle has a field of its own in the file and is put after the surname, so "MUÑOZ"
        // and "DE LA" give "MUÑOZ DE LA" and an order by surname goes by MUÑOZ.
        QTest::newRow("particula detras") << C{{435, "DE LA"}} << "APELLIDO1" << "MUÑOZ DE LA";
        QTest::newRow("segundo con particula")
            << C{{466, "DEL"}, {472, "  PINO "}} << "APELLIDO2" << "PINO DEL";
        // 1 gives V and 6 gives M. A code that is neither, such as 3, gives one blank and not a
        // null.
        QTest::newRow("sexo 1") << C{{497, "1"}} << "SEXO" << "V";
        QTest::newRow("sexo 6") << C{{497, "6"}} << "SEXO" << "M";
        QTest::newRow("sexo 3") << C{{497, "3"}} << "SEXO" << " ";
        // DOC joins the type and the number with a bar. Types 1 and 3 take the number from 512
        // onwards and type 2 takes it from 522, trimmed. Types 0 and blank give two empty texts,
        // and type 5 gives two nulls.
        QTest::newRow("documento 1 dni") << C{{511, "1"}} << "DOC" << "D|12345678Z";
        QTest::newRow("documento 2 pasaporte")
            << C{{511, "2"}, {522, " PA123456  "}} << "DOC" << "P|PA123456";
        QTest::newRow("documento 3 tarjeta") << C{{511, "3"}, {512, "X"}} << "DOC" << "T|X12345678Z";
        QTest::newRow("documento 0 vacio") << C{{511, "0"}} << "DOC" << "|";
        QTest::newRow("documento blanco vacio") << C{{511, " "}} << "DOC" << "|";
        QTest::newRow("documento 5 nulo") << C{{511, "5"}} << "DOC" << "<null>|<null>";
        // Five digits gain a sixth, so 08019 becomes 080193. A code with a blank in it is kept as
        // it came, without the extra digit, and five zeros become six blanks.
        QTest::newRow("munaci con digito") << C{{498, "08019"}} << "MUNACI" << "080193";
        QTest::newRow("munaci con blanco") << C{{498, "0801 "}} << "MUNACI" << "0801 ";
        QTest::newRow("munaci cero") << C{{498, "00000"}} << "MUNACI" << "      ";
        // Three digits get 66 in front and one more digit behind, so 108 becomes 661086. As with
        // the municipality, 000 turns into six blanks and a code with a blank is left alone.
        QTest::newRow("nacion 108") << C{{544, "108"}} << "CODNAC" << "661086";
        QTest::newRow("nacion 000") << C{{544, "000"}} << "CODNAC" << "      ";
        QTest::newRow("nacion con blanco") << C{{544, "10 "}} << "CODNAC" << "10 ";
        // The date is eight digits from 503, year first. A day of 00 gives null, while a full date
        // that the calendar lacks, such as 31 February, gives 30/12/1899; the two cases must not
        // be merged.
        QTest::newRow("fecha") << C{{503, "19800615"}} << "FENACI" << "15/06/1980";
        QTest::newRow("dia 00") << C{{509, "00"}} << "FENACI" << "<null>";
        QTest::newRow("31 febrero") << C{{503, "19800231"}} << "FENACI" << "30/12/1899";
        QTest::newRow("numerada") << C{} << "DOMICILIO1" << "CL ÁNGEL GUIMERÀ Nº 12B 03-IZQ";
        // In this row and the next two the type at 350 is 0 and the street number is cleared, so
        // the kilometre at 361 and the hectometre at 364 decide: both zero gives SN, and 012 or 5
        // gives KM. The double blank before 03-IZQ, where the number would have been, is part of
        // the expected text.
        QTest::newRow("sin numero")
            << C{{350, "0"}, {351, "0000"}, {355, " "}, {361, "000"}, {364, "0"}}
            << "DOMICILIO1" << "CL ÁNGEL GUIMERÀ SN  03-IZQ";
        QTest::newRow("kilometro")
            << C{{350, "0"}, {351, "0000"}, {355, " "}, {361, "012"}, {364, "0"}}
            << "DOMICILIO1" << "CL ÁNGEL GUIMERÀ KM  03-IZQ";
        QTest::newRow("hectometro")
            << C{{350, "0"}, {351, "0000"}, {355, " "}, {361, "000"}, {364, "5"}}
            << "DOMICILIO1" << "CL ÁNGEL GUIMERÀ KM  03-IZQ";
        // Block, doorway and staircase add a label each when they are filled. The other address
        // rows leave them blank and show no label for them.
        QTest::newRow("bloque portal escalera")
            << C{{365, "B1"}, {367, "P2"}, {369, "E3"}} << "DOMICILIO1"
            << "CL ÁNGEL GUIMERÀ Nº 12B Bl B1 Por P2 Esc E3 03-IZQ";
        // The outer blanks go but the leading zeros stay, because the value is kept as text and
        // not as a number.
        QTest::newRow("nia recortado") << C{{379, "  00045      "}} << "NIA" << "00045";
        // These codes are copied as characters: 003B keeps its letter and 07 its zero. The final A
        // is the table of the unchanged record.
        QTest::newRow("estacion tal cual") << C{{172, "02"}, {174, "003B"}, {555, "07"}} << "MESA"
                                           << "02|003B|07|A";
    }
    void registro()
    {
        QFETCH(Cambios, cambios);
        QFETCH(QString, campo);
        QFETCH(QString, esperado);
        QByteArray r = FicheroListas::registro();
        for (const auto& [desde, valor] : cambios)
            FicheroListas::pon(r, desde, valor);
        lists::RegistroLista reg;
        lists::LeeRegistroLista(r, reg);
        // One flag covers the type and the number, so a null document shows as "<null>|<null>" and
        // cannot be confused with the "|" of an empty one.
        auto nulo = [&](bool esNulo, const QByteArray& v) {
            return esNulo ? QStringLiteral("<null>") : QString::fromLatin1(v);
        };
        // A name in `campo` with no branch below leaves this empty, and the comparison then fails,
        // since no row of the table expects an empty text.
        QString obtenido;
        if (campo == QLatin1String("APELLIDO1"))
            obtenido = QString::fromLatin1(reg.apellido1);
        else if (campo == QLatin1String("APELLIDO2"))
            obtenido = QString::fromLatin1(reg.apellido2);
        else if (campo == QLatin1String("SEXO"))
            obtenido = QString::fromLatin1(reg.sexo);
        else if (campo == QLatin1String("DOC"))
            obtenido = nulo(reg.documentoNulo, reg.tipoIdentificador) + QLatin1Char('|') +
                       nulo(reg.documentoNulo, reg.identificador);
        else if (campo == QLatin1String("MUNACI"))
            obtenido = QString::fromLatin1(reg.munaci);
        else if (campo == QLatin1String("CODNAC"))
            obtenido = QString::fromLatin1(reg.codnac);
        else if (campo == QLatin1String("FENACI"))
            obtenido = reg.fenaciNula ? QStringLiteral("<null>")
                                      : reg.fenaci.toString(QStringLiteral("dd/MM/yyyy"));
        else if (campo == QLatin1String("DOMICILIO1"))
            obtenido = QString::fromLatin1(reg.domicilio1);
        else if (campo == QLatin1String("NIA"))
            obtenido = QString::fromLatin1(reg.nia);
        else if (campo == QLatin1String("MESA"))
            obtenido = QString::fromLatin1(reg.distrito + '|' + reg.seccion + '|' +
                                           reg.subseccion + '|' + reg.mesa);
        QCOMPARE(obtenido, esperado);
    }

    // A letter among the digits of a code makes the record unreadable.
    void codigoCorrupto_data()
    {
        QTest::addColumn<int>("desde");
        QTest::addColumn<QString>("valor");
        QTest::newRow("municipio") << 498 << "08A19";
        // If the letter were skipped or read as nothing, this code would look like the 00000 that
        // means no municipality. It has to throw instead of giving six blanks.
        QTest::newRow("municipio que seria cero") << 498 << "0000X";
        QTest::newRow("nacion") << 544 << "1X8";
    }
    void codigoCorrupto()
    {
        QFETCH(int, desde);
        QFETCH(QString, valor);
        QByteArray r = FicheroListas::registro();
        FicheroListas::pon(r, desde, valor);
        lists::RegistroLista reg;
        // A blank inside a code is accepted, as registro_data shows, but a letter throws. The load
        // turns this exception into the message that names the line, which ficheroMaloNoCambiaNada
        // checks.
        QVERIFY_THROWS_EXCEPTION(ErrorConversion, lists::LeeRegistroLista(r, reg));
    }

    // A whole file with the edge cases: 561 and 562 characters, LF and CR LF, blank lines at
    // the very end; every record stored with its number.
    void cargaCorrecta()
    {
        MensajesGuionados m;
        FicheroListas f;
        // A record has 561 characters and one more is tolerated, so this line of 562 must load
        // like the rest. A line of 563 is refused in ficheroMaloNoCambiaNada.
        QByteArray r562 = FicheroListas::registro(QStringLiteral("GARCÍA"));
        r562.append('*');
        QByteArray tipo5 = FicheroListas::registro(QStringLiteral("PÉREZ"));
        FicheroListas::pon(tipo5, 511, QStringLiteral("5"));
        QByteArray tipo0 = FicheroListas::registro(QStringLiteral("LÓPEZ"));
        FicheroListas::pon(tipo0, 511, QStringLiteral("0"));
        f.anade(FicheroListas::registro()).anade(r562).anade(tipo5).anade(tipo0);
        // An empty line and one of three blanks close the file. They are not records, so six lines
        // give a count of 4.
        f.anade(QByteArray()).anade(QByteArray("   "));
        QVERIFY(f.escribe(ruta(QStringLiteral("listas.txt")), "\n"));
        const lists::ResultadoCargaListas r = carga(ruta(QStringLiteral("listas.txt")));
        QCOMPARE(r.estado, EstadoCargaListas::Correcta);
        QCOMPARE(r.registros, 4);
        QCOMPARE(m.textos().last(), QStringLiteral("EL PROCESO DE CARGA HA FINALIZADO"));
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral("SELECT COUNT(*) FROM CINTA1")).toInt(), 4);
        QCOMPARE(columna(2, QStringLiteral("APELLIDO1")).toString(), QStringLiteral("GARCÍA"));
        // This number is read from the record, so the second row also holds 0001. It is not the
        // load's own count, which goes to ORDENCARGA.
        QCOMPARE(columna(2, QStringLiteral("ORDENENLISTAS")).toString(), QStringLiteral("0001"));
        QVERIFY(columna(3, QStringLiteral("IDENTIFICADOR")).isNull());
        QVERIFY(columna(3, QStringLiteral("TIPOIDENTIFICADOR")).isNull());
        // Both checks on row 4 are needed: a null also converts to an empty QString, so the first
        // line alone would not tell type 0 from type 5.
        QCOMPARE(columna(4, QStringLiteral("IDENTIFICADOR")).toString(), QString());
        QVERIFY(!columna(4, QStringLiteral("IDENTIFICADOR")).isNull());
        QCOMPARE(columna(1, QStringLiteral("FENACI")).toDate(), QDate(1980, 6, 15));
        // The BUSCA_ columns hold the name as NormalizaNombre leaves it, without accents and in
        // capitals. Searches on CINTA1 compare with them and not with the name as shown.
        QCOMPARE(columna(1, QStringLiteral("BUSCA_APELLIDO1")).toString(), QStringLiteral("MUNOZ"));
        QCOMPARE(columna(1, QStringLiteral("NENT")).toString().trimmed(),
                 QStringLiteral("L'HOSPITALET"));
        QVERIFY(columna(1, QStringLiteral("EXCLUIRSORTEO")).isNull());
    }

    // The same records in UTF-8 (an editor saved the file) load to the same rows.
    void cargaUtf8()
    {
        MensajesGuionados m;
        FicheroListas f;
        f.anade(FicheroListas::registro()).anade(FicheroListas::registro(QStringLiteral("IBÁÑEZ")));
        QVERIFY(f.escribe(ruta(QStringLiteral("latin1.txt"))));
        // An Ñ or an Á takes two bytes in UTF-8 and one in the other file, so byte positions shift
        // along the record. Equal tables show that the fields are cut by character, after
        // decoding.
        QVERIFY(f.escribe(ruta(QStringLiteral("utf8.txt")), "\r\n", true));
        QCOMPARE(carga(ruta(QStringLiteral("latin1.txt"))).estado, EstadoCargaListas::Correcta);
        // Kept before the next load, which replaces the rows.
        const QStringList latin1 = contenido();
        const lists::ResultadoCargaListas r = carga(ruta(QStringLiteral("utf8.txt")));
        QCOMPARE(r.estado, EstadoCargaListas::Correcta);
        QVERIFY(r.utf8);
        QCOMPARE(contenido(), latin1);
    }

    // Any bad file leaves the list loaded before exactly as it was, and says so.
    void ficheroMaloNoCambiaNada_data()
    {
        QTest::addColumn<QList<QByteArray>>("lineas");
        QTest::addColumn<QString>("mensaje");
        const QByteArray bueno = FicheroListas::registro(QStringLiteral("NUEVO"));
        QByteArray letra = bueno;
        FicheroListas::pon(letra, 498, QStringLiteral("08A19"));
        // 560 characters is one short of the record, and the 563 of the next row is one more than
        // the single extra character allowed. Line ends do not count towards these lengths.
        QTest::newRow("linea corta") << QList<QByteArray>{bueno, bueno.left(560), bueno}
                                     << "LA LÍNEA 2 TIENE 560 CARACTERES.";
        QTest::newRow("linea larga") << QList<QByteArray>{bueno, bueno + "xx"}
                                     << "LA LÍNEA 2 TIENE 563 CARACTERES.";
        QTest::newRow("blanco seguido de registros")
            << QList<QByteArray>{bueno, QByteArray(), bueno}
            << "LA LÍNEA 2 ESTÁ EN BLANCO Y LE SIGUEN REGISTROS.";
        QTest::newRow("letra en un codigo")
            << QList<QByteArray>{bueno, bueno, letra} << "ERROR EN LA LÍNEA 3.";
        QTest::newRow("vacio") << QList<QByteArray>{} << "NO CONTIENE NINGÚN REGISTRO";
        QTest::newRow("solo blancos")
            << QList<QByteArray>{QByteArray(), QByteArray("  ")} << "NO CONTIENE NINGÚN REGISTRO";
        // With no line end inside, the 3000 bytes are read as one line and are refused by their
        // length.
        QTest::newRow("binario") << QList<QByteArray>{QByteArray(3000, '\x01')}
                                 << "TIENE 3000 CARACTERES";
        // Records, then more blanks than any line may hold and no line end: a line too long at
        // its number, not a file "changed while it was read".
        QTest::newRow("mas de 4 MiB de blancos sin fin de linea")
            << QList<QByteArray>{bueno, QByteArray(5 << 20, ' ')}
            << "LA LÍNEA 2 TIENE 4194304 CARACTERES.";
        // A line in Windows-1252 inside a UTF-8 file, and a character the store cannot keep:
        // refused at that line, never loaded with shifted fields or a "?".
        const QByteArray utf8 = QString::fromLatin1(bueno).toUtf8();
        QTest::newRow("utf-8 con una linea en windows-1252")
            << QList<QByteArray>{utf8, utf8, bueno, utf8} << "ERROR EN LA LÍNEA 3.";
        // Ł is valid in UTF-8 but has no place in Windows-1252. It replaces a single character, so
        // the length stays right and the refusal can come from nothing but the letter.
        QString trazo = QString::fromLatin1(bueno);
        trazo.replace(440, 1, QStringLiteral("Ł"));
        QTest::newRow("caracter que la base no guarda")
            << QList<QByteArray>{utf8, trazo.toUtf8()} << "ERROR EN LA LÍNEA 2.";
    }
    void ficheroMaloNoCambiaNada()
    {
        QFETCH(QList<QByteArray>, lineas);
        QFETCH(QString, mensaje);
        MensajesGuionados m;
        FicheroListas previo;
        previo.anade(FicheroListas::registro()).anade(FicheroListas::registro(QStringLiteral("PEÑA")));
        QVERIFY(previo.escribe(ruta(QStringLiteral("previo.txt"))));
        QCOMPARE(carga(ruta(QStringLiteral("previo.txt"))).estado, EstadoCargaListas::Correcta);
        const QStringList antes = contenido();
        QCOMPARE(antes.size(), 2);

        FicheroListas malo;
        for (const QByteArray& l : lineas)
            malo.anade(l);
        QVERIFY(malo.escribe(ruta(QStringLiteral("malo.txt"))));
        // Forgets the messages of the first load. Its closing text, that the process had finished,
        // would otherwise make the last check of this test fail.
        m.limpia();
        const lists::ResultadoCargaListas r = carga(ruta(QStringLiteral("malo.txt")));
        // The state depends on the kind of error, so here it is enough that it is not Correcta;
        // the message checked below tells the cases apart.
        QVERIFY(r.estado != EstadoCargaListas::Correcta);
        QCOMPARE(r.registros, 0);
        QCOMPARE(contenido(), antes);
        const QString ultimo = m.textos().last();
        QVERIFY2(ultimo.contains(mensaje), qPrintable(ultimo));
        QVERIFY2(ultimo.contains(QStringLiteral("SIGUE COMO ESTABA")), qPrintable(ultimo));
        QVERIFY(!m.textos().contains(QStringLiteral("EL PROCESO DE CARGA HA FINALIZADO")));
    }

    // The file is checked whole before the load takes the lock or touches the database: the
    // check needs no database, and a bad file is told by its line even while another clerk's
    // operation holds the lock (which a good file then meets).
    void compruebaAntesDeTomarLaBase_data()
    {
        // `linea` is the line at fault, counted from 1, or 0 when there is none to name.
        // `aceptadas` counts the records that passed before the check stopped.
        QTest::addColumn<QList<QByteArray>>("lineas");
        QTest::addColumn<int>("estado");
        QTest::addColumn<qint64>("linea");
        QTest::addColumn<qint64>("aceptadas");
        const QByteArray bueno = FicheroListas::registro();
        QByteArray letra = bueno;
        FicheroListas::pon(letra, 544, QStringLiteral("1X8"));
        using V = ValidacionFichero::Estado;
        QTest::newRow("buena") << QList<QByteArray>{bueno, bueno} << int(V::Correcto) << qint64(0)
                               << qint64(2);
        QTest::newRow("corta") << QList<QByteArray>{bueno, bueno.left(100)}
                               << int(V::LineaErronea) << qint64(2) << qint64(1);
        QTest::newRow("letra en un codigo") << QList<QByteArray>{bueno, bueno, letra}
                                            << int(V::LineaErronea) << qint64(3) << qint64(2);
        QTest::newRow("blanco seguido de registros")
            << QList<QByteArray>{QByteArray("  "), bueno} << int(V::LineaErronea) << qint64(1)
            << qint64(0);
        QTest::newRow("vacia") << QList<QByteArray>{} << int(V::SinRegistros) << qint64(0)
                               << qint64(0);
    }
    void compruebaAntesDeTomarLaBase()
    {
        QFETCH(QList<QByteArray>, lineas);
        QFETCH(int, estado);
        QFETCH(qint64, linea);
        QFETCH(qint64, aceptadas);
        MensajesGuionados m;
        FicheroListas f;
        for (const QByteArray& l : lineas)
            f.anade(l);
        QVERIFY(f.escribe(ruta(QStringLiteral("l.txt"))));
        {
            // Stands for another operation, a draw, that is under way. The lock is held while
            // CargaListas runs and is released when `otro` goes out of scope at the end of the
            // block.
            store::BloqueoEscritura otro;
            QString mensaje;
            QCOMPARE(otro.toma(store::OperacionEscritura::Sorteo, &mensaje),
                     store::BloqueoEscritura::Resultado::Tomado);
            const lists::ResultadoCargaListas r = lists::CargaListas(ruta(QStringLiteral("l.txt")));
            // The load is to report Ocupada exactly when the file is good. A bad file is refused
            // for its own fault, with its line, because the check comes before the attempt to take
            // the lock.
            QCOMPARE(r.estado == EstadoCargaListas::Ocupada,
                     estado == int(ValidacionFichero::Estado::Correcto));
            QCOMPARE(r.linea, linea);
        }
        // With the shared connection closed, the validation that follows has no open database to
        // lean on and must still give the same verdict and the same line.
        store::CierraDBMESAS();
        const ValidacionFichero v = lists::ValidaFicheroListas(ruta(QStringLiteral("l.txt")));
        QCOMPARE(int(v.estado), estado);
        QCOMPARE(v.linea, linea);
        QCOMPARE(v.lineas, aceptadas);
    }

    // The numbering code of an address: kilometre and hectometre are never summed (a sum can
    // overflow, and a corrupt negative kilometre would cancel a real hectometre).
    void codigoNumeracion_data()
    {
        QTest::addColumn<QByteArray>("tipo");
        QTest::addColumn<int>("kilometro");
        QTest::addColumn<int>("hectometro");
        QTest::addColumn<QByteArray>("codigo");
        QTest::newRow("numerada 1") << QByteArray("1") << 0 << 0 << QByteArray("N");
        // The type goes first: with type 2 the address is numbered, whatever the kilometre and the
        // hectometre say.
        QTest::newRow("numerada 2") << QByteArray("2") << 7 << 3 << QByteArray("N");
        QTest::newRow("sin numero") << QByteArray("0") << 0 << 0 << QByteArray("S");
        QTest::newRow("kilometro") << QByteArray("0") << 12 << 0 << QByteArray("K");
        QTest::newRow("hectometro") << QByteArray("0") << 0 << 5 << QByteArray("K");
        // The sum would be 0 and the address would come out as S, without number. Looking at each
        // value on its own finds the hectometre 5 and gives K.
        QTest::newRow("-05 y 5") << QByteArray("0") << -5 << 5 << QByteArray("K");
        // Adding 1 to INT_MAX overflows an int, which C++ leaves undefined.
        QTest::newRow("desbordaria") << QByteArray("0") << INT_MAX << 1 << QByteArray("K");
        // A negative kilometre with no hectometre is neither "both zero" nor "one above zero", so
        // it gets a blank code instead of S or K.
        QTest::newRow("solo negativo") << QByteArray("0") << -5 << 0 << QByteArray(" ");
        QTest::newRow("tipo blanco") << QByteArray(" ") << 0 << 0 << QByteArray(" ");
    }
    void codigoNumeracion()
    {
        QFETCH(QByteArray, tipo);
        QFETCH(int, kilometro);
        QFETCH(int, hectometro);
        QFETCH(QByteArray, codigo);
        QCOMPARE(lists::CodigoNumeracion(tipo, kilometro, hectometro), codigo);
    }

    // A store failure in the middle of the load (a trigger refuses row 3) leaves the old list.
    void falloDelAlmacen()
    {
        MensajesGuionados m;
        FicheroListas previo;
        previo.anade(FicheroListas::registro());
        QVERIFY(previo.escribe(ruta(QStringLiteral("previo.txt"))));
        QCOMPARE(carga(ruta(QStringLiteral("previo.txt"))).estado, EstadoCargaListas::Correcta);
        const QStringList antes = contenido();
        // The exception and the trigger are made after the earlier list is in, so they act on the
        // second load alone.
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "CREATE EXCEPTION E_PRUEBA 'fallo de prueba'")));
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "CREATE TRIGGER T_PRUEBA FOR CINTA1 BEFORE INSERT AS BEGIN IF (NEW.ORDENCARGA = 3) "
            "THEN EXCEPTION E_PRUEBA; END")));
        FicheroListas nuevo;
        for (int i = 0; i < 5; ++i)
            nuevo.anade(FicheroListas::registro(QStringLiteral("OTRO")));
        QVERIFY(nuevo.escribe(ruta(QStringLiteral("nuevo.txt"))));
        const lists::ResultadoCargaListas r = carga(ruta(QStringLiteral("nuevo.txt")));
        QCOMPARE(r.estado, EstadoCargaListas::ErrorCarga);
        QCOMPARE(r.linea, 3);
        QCOMPARE(contenido(), antes);
        QVERIFY(m.textos().last().startsWith(
            QStringLiteral("ERROR DE CARGA EN EL FICHERO EXPOSICION LISTAS")));
    }

    // Refusals before anything happens: missing file, and No to the question.
    void rechazos()
    {
        MensajesGuionados m;
        // The quotes around the path are removed and the blank inside it is kept.
        QCOMPARE(lists::RutaListas(QStringLiteral("\"/tmp/a b.txt\"")), QStringLiteral("/tmp/a b.txt"));
        QVERIFY(!lists::ConfirmaCargaListas(ruta(QStringLiteral("no-existe.txt"))));
        QCOMPARE(m.textos().last(),
                 QStringLiteral("EL FICHERO DE EXPOSICION LISTAS INDICADO NO EXISTE"));
        QCOMPARE(m.titulos().last(), QStringLiteral("Carga EXPOSICION LISTAS"));
        FicheroListas f;
        f.anade(FicheroListas::registro());
        QVERIFY(f.escribe(ruta(QStringLiteral("l.txt"))));
        // Makes the question that follows be answered No. The test then also checks that No was
        // the default button, so that pressing Enter would not start a load.
        m.responde(false);
        QVERIFY(!lists::ConfirmaCargaListas(ruta(QStringLiteral("l.txt"))));
        QCOMPARE(m.cajas().last().texto,
                 QStringLiteral("¿ Desea cargar el fichero de EXPOSICION LISTAS ?"));
        QVERIFY(m.cajas().last().defaultNo);
    }

    // The command line: 0 loaded with the count, 1 failed and nothing changed, 2 refused.
    void lineaDeOrdenes_data()
    {
        // One row is loaded beforehand, so `filas` is 3 when the new list replaced it and 1 when
        // it is still there.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("salida");
        QTest::addColumn<int>("filas");
        QTest::newRow("correcta") << "correcta" << 0 << 3;
        QTest::newRow("mala") << "mala" << 1 << 1;
        QTest::newRow("no existe") << "noexiste" << 2 << 1;
    }
    void lineaDeOrdenes()
    {
        QFETCH(QString, caso);
        QFETCH(int, salida);
        QFETCH(int, filas);
        MensajesGuionados m;
        FicheroListas previo;
        previo.anade(FicheroListas::registro());
        QVERIFY(previo.escribe(ruta(QStringLiteral("previo.txt"))));
        QCOMPARE(carga(ruta(QStringLiteral("previo.txt"))).estado, EstadoCargaListas::Correcta);
        FicheroListas f;
        for (int i = 0; i < 3; ++i)
            f.anade(FicheroListas::registro());
        // A fourth line of 20 characters after three good ones: the file fails at its end, and the
        // three good records must not get in either.
        if (caso == QLatin1String("mala"))
            f.anade(QByteArray(20, 'x'));
        // In the noexiste case the file is not written, and the program receives a path that leads
        // nowhere.
        if (caso != QLatin1String("noexiste"))
            QVERIFY(f.escribe(ruta(QStringLiteral("l.txt"))));
        // The child works on this same database, so the test's connection is closed before it
        // starts. It is opened again below to count the rows.
        store::CierraDBMESAS();
        QProcess p;
        p.start(QStringLiteral(QUORVEL_CLI_PATH),
                {QStringLiteral("--carpeta"), m_base->carpeta(), QStringLiteral("--si"), QStringLiteral("cargar-listas"),
                 ruta(QStringLiteral("l.txt"))});
        QVERIFY(p.waitForFinished(120000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        QCOMPARE(p.exitCode(), salida);
        if (salida == 0)
            QVERIFY2(out.contains(QStringLiteral("3 registros cargados")), qPrintable(out));
        QString e;
        QVERIFY(store::ConectaDBMESAS(m_base->config(), &e));
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral("SELECT COUNT(*) FROM CINTA1")).toInt(),
                 filas);
    }

    void textosDerivados_data()
    {
        QTest::addColumn<QString>("funcion");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("D") << "tipo" << "D" << "DNI";
        QTest::newRow("P") << "tipo" << "P" << "PASAPORTE";
        QTest::newRow("T") << "tipo" << "T" << "TARJETA";
        QTest::newRow("tipo vacio") << "tipo" << "" << "";
        // The letter is compared with its case, so a small d is an unknown type and gives an empty
        // text.
        QTest::newRow("tipo d minuscula") << "tipo" << "d" << "";
        QTest::newRow("00") << "estudios" << "00" << "NO APLICABLE POR SER MENOR DE 10 AÑOS";
        // A missing level of studies reads the same as 00, while an unknown one such as 35 gives
        // an empty text. DESCONOCIDO belongs to code 99 and is not the answer for whatever is not
        // in the table.
        QTest::newRow("vacio") << "estudios" << "" << "NO APLICABLE POR SER MENOR DE 10 AÑOS";
        QTest::newRow("10") << "estudios" << "10" << "NO SABE LEER NI ESCRIBIR";
        QTest::newRow("20") << "estudios" << "20" << "TITULACION INFERIOR A GRADUADO ESCOLAR";
        QTest::newRow("30") << "estudios" << "30" << "GRADUADO ESCOLAR O EQUIVALENTE";
        QTest::newRow("40") << "estudios" << "40"
                            << "BACHILLER, FORMACION PROFESIONAL DE 2º GRADO O TITULOS "
                               "EQUIVALENTES O SUPERIORES";
        QTest::newRow("99") << "estudios" << "99" << "DESCONOCIDO";
        QTest::newRow("35") << "estudios" << "35" << "";
        QTest::newRow("08") << "provincia" << "08" << "BARCELONA";
        QTest::newRow("15") << "provincia" << "15" << "A CORUÑA";
        // Spanish province codes end at 52, so 53 is the first one past the end of the table and
        // must give an empty text.
        QTest::newRow("53") << "provincia" << "53" << "";
        QTest::newRow("provincia vacia") << "provincia" << "" << "";
    }
    void textosDerivados()
    {
        QFETCH(QString, funcion);
        QFETCH(QString, codigo);
        QFETCH(QString, texto);
        if (funcion == QLatin1String("tipo"))
            QCOMPARE(lists::CalcTipoIdentificador(codigo), texto);
        else if (funcion == QLatin1String("estudios"))
            QCOMPARE(lists::CalcEstudios(codigo), texto);
        else
            QCOMPARE(lists::CalcProvincia(codigo), texto);
    }

    // The view's derived fields of loaded rows, the lookups in MUNICIPI included.
    void camposDeLaVista()
    {
        MensajesGuionados m;
        // A record made so that the lookups come out empty: a municipality with a blank in it,
        // country 000 and studies 35, which is no known level. With type 2 its document is read
        // from 522, where PA99 is written.
        QByteArray extranjero = FicheroListas::registro(QStringLiteral("SILVA"));
        FicheroListas::pon(extranjero, 498, QStringLiteral("0801 "));
        FicheroListas::pon(extranjero, 544, QStringLiteral("000"));
        FicheroListas::pon(extranjero, 497, QStringLiteral("6"));
        FicheroListas::pon(extranjero, 511, QStringLiteral("2"));
        FicheroListas::pon(extranjero, 522, QStringLiteral("PA99"));
        FicheroListas::pon(extranjero, 542, QStringLiteral("35"));
        FicheroListas f;
        f.anade(FicheroListas::registro()).anade(extranjero);
        QVERIFY(f.escribe(ruta(QStringLiteral("l.txt"))));
        QCOMPARE(carga(ruta(QStringLiteral("l.txt"))).estado, EstadoCargaListas::Correcta);
        lists::ModeloListas modelo;
        // A query is a list of SQL lines followed by its parameters, with the order in the last
        // line, which is the one a sort replaces. ponConsulta sets it and abre then reads the
        // rows.
        modelo.ponConsulta({{QStringLiteral("select * from cinta1"),
                             QStringLiteral("order by ordencarga")},
                            {}});
        QVERIFY(modelo.abre());
        QCOMPARE(modelo.rowCount(), 2);
        // Row 0 is the unchanged record, where each text resolves, and row 1 is the altered one.
        // The empty strings of row 1 show that a code not found leaves the cell blank instead of
        // showing the code.
        const struct
        {
            int fila;
            const char* campo;
            const char* valor;
        } casos[] = {
            {0, "CALC_TIPOIDENTIFICADOR", "DNI"},
            {0, "CALC_SEXO", "VARON"},
            {0, "CALC_ESTUDIOS", "GRADUADO ESCOLAR O EQUIVALENTE"},
            {0, "CALC_PROVINCIA", "BARCELONA"},
            {0, "LOOKUP_CODNUM", "Barcelona"},
            {0, "LOOKUP_NACION", "ESPAÑA"},
            {1, "CALC_TIPOIDENTIFICADOR", "PASAPORTE"},
            {1, "CALC_SEXO", "MUJER"},
            {1, "CALC_ESTUDIOS", ""},
            {1, "LOOKUP_CODNUM", ""},
            {1, "LOOKUP_NACION", ""},
            {1, "IDENTIFICADOR", "PA99"},
        };
        for (const auto& c : casos)
            QCOMPARE(modelo.valor(c.fila, QString::fromLatin1(c.campo)).toString(),
                     QString::fromUtf8(c.valor));
        // data() gives the text that the grid paints, here the birth date with the day first,
        // whereas valor() reaches a field by its name.
        QCOMPARE(modelo.data(modelo.index(0, 13)).toString(), QStringLiteral("15/06/1980"));
        // The title carries a line break, so it takes two lines in the header; a comparison must
        // include it.
        QCOMPARE(modelo.headerData(1, Qt::Horizontal).toString(), QStringLiteral("SEC\nCION"));
    }

    // Sorting by a title keeps a search's filter and only changes the order; the marked
    // column follows the click; an empty view changes nothing.
    void ordenarTrasBuscar()
    {
        MensajesGuionados m;
        FicheroListas f;
        // Rows 0 and 2 are MUÑOZ, with 9 and 5, and rows 1 and 3 are GARCÍA, with 1 and 3. A
        // search for MUN leaves 9 and 5, so sorting them by NIE must turn the load order round,
        // and a lost filter would bring 1 and 3 in front.
        const char* nies[] = {"00000000009", "00000000001", "00000000005", "00000000003"};
        for (int i = 0; i < 4; ++i) {
            QByteArray r = FicheroListas::registro(i % 2 ? QStringLiteral("GARCÍA")
                                                         : QStringLiteral("MUÑOZ"));
            FicheroListas::pon(r, 404, QString::fromLatin1(nies[i]));
            f.anade(r);
        }
        QVERIFY(f.escribe(ruta(QStringLiteral("l.txt"))));
        QCOMPARE(carga(ruta(QStringLiteral("l.txt"))).estado, EstadoCargaListas::Correcta);

        lists::ModeloListas modelo;
        lists::CriterioBusqueda c;
        c.apellido1 = QStringLiteral("MUN");
        modelo.ponConsulta(lists::ConsultaBusqueda(c, TablaBusqueda::Listas));
        QVERIFY(modelo.abre());
        QCOMPARE(modelo.rowCount(), 2);
        // The mark tells the search's own order (by surnames).
        QCOMPARE(modelo.sColumna(), QStringLiteral("APELLIDO1"));
        QVERIFY(modelo.ordena(QStringLiteral("NIE")));
        QCOMPARE(modelo.sColumna(), QStringLiteral("NIE"));
        // Sorting replaces the last line of the query and leaves the one with the condition alone.
        // That is why the count is still 2 on the next line.
        QCOMPARE(modelo.consulta().lineas.last(), QStringLiteral("ORDER BY nie"));
        QCOMPARE(modelo.rowCount(), 2);
        QCOMPARE(modelo.valor(0, QStringLiteral("NIE")).toString(), QStringLiteral("00000000005"));
        QCOMPARE(modelo.valor(1, QStringLiteral("NIE")).toString(), QStringLiteral("00000000009"));
        // The title of the sorted column is bold. The other columns return no font at all, so the
        // view falls back on its own.
        QCOMPARE(modelo.headerData(26, Qt::Horizontal, Qt::FontRole).value<QFont>().bold(), true);
        QVERIFY(!modelo.headerData(0, Qt::Horizontal, Qt::FontRole).isValid());
        QVERIFY(modelo.ordena(QStringLiteral("CALC_ESTUDIOS")));
        // The text of the studies is worked out in the view and does not exist in the table, so
        // the order goes by the stored code behind it.
        QCOMPARE(modelo.consulta().lineas.last(), QStringLiteral("order by gradoescolaridad"));
        QCOMPARE(modelo.consulta().lineas.first(), lists::ConsultaBusqueda(c, TablaBusqueda::Listas).lineas.first());

        c.apellido1 = QStringLiteral("NADIE");
        modelo.ponConsulta(lists::ConsultaBusqueda(c, TablaBusqueda::Listas));
        QVERIFY(modelo.abre());
        const ConsultaVista antes = modelo.consulta();
        // With no rows to sort, ordena returns false and leaves the query and the mark as they
        // were, so the title does not announce an order that was not applied.
        QVERIFY(!modelo.ordena(QStringLiteral("NIA")));
        QCOMPARE(modelo.consulta(), antes);
        QCOMPARE(modelo.sColumna(), QStringLiteral("APELLIDO1"));
        // The total is that of the table, 4, and not of the search, which found nothing.
        QCOMPARE(modelo.totalTabla(), 4);
    }

    // The sort mark follows the order of whatever query is shown: a search's, the whole list's
    // after "Mostrar todos" (which keeps the order last chosen), none for an order of no column.
    void marcaDeOrden_data()
    {
        QTest::addColumn<QString>("antes"); // the column clicked before
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("marcada");
        // An empty `antes` means that no title was clicked. The mark goes to the first column
        // named in the order line, here DISTRITO.
        QTest::newRow("inicial") << "" << "order by distrito,seccion,mesa,fenaci,gradoescolaridad,ordencarga" << "DISTRITO";
        QTest::newRow("nombres") << "NIE" << "ORDER BY apellido1,apellido2,nombre" << "APELLIDO1";
        QTest::newRow("documento") << "NIE" << "ORDER BY identificador" << "IDENTIFICADOR";
        QTest::newRow("fecha") << "DISTRITO" << "ORDER BY fenaci" << "FENACI";
        // An order by munaci belongs to two columns, LOOKUP_CODNUM and CALC_PROVINCIA, so the line
        // alone cannot tell which to mark. The one clicked last is kept when it fits.
        QTest::newRow("conserva la pulsada") << "LOOKUP_CODNUM" << "ORDER BY munaci" << "LOOKUP_CODNUM";
        // ORDENCARGA is not a column of the grid, so the earlier mark on NIE is removed and none
        // takes its place.
        QTest::newRow("sin columna") << "NIE" << "ORDER BY ordencarga" << "";
    }
    void marcaDeOrden()
    {
        QFETCH(QString, antes);
        QFETCH(QString, linea);
        QFETCH(QString, marcada);
        MensajesGuionados m;
        FicheroListas f;
        f.anade(FicheroListas::registro());
        QVERIFY(f.escribe(ruta(QStringLiteral("l.txt"))));
        QCOMPARE(carga(ruta(QStringLiteral("l.txt"))).estado, EstadoCargaListas::Correcta);
        lists::ModeloListas modelo;
        // The rows have to be read before the click on a title, because ordena refuses to act on
        // an empty view.
        QVERIFY(modelo.abre());
        if (!antes.isEmpty())
            QVERIFY(modelo.ordena(antes));
        const QString previa = modelo.sColumna();
        // Set up after the earlier click, so that it records nothing but the header changes caused
        // by the new query.
        QSignalSpy cabecera(&modelo, &QAbstractItemModel::headerDataChanged);
        modelo.ponConsulta({{QStringLiteral("select * from cinta1"), linea}, {}});
        QVERIFY(modelo.abre());
        QCOMPARE(modelo.sColumna(), marcada);
        // The header is repainted when the mark moves.
        if (marcada != previa)
            QVERIFY(!cabecera.isEmpty());
        // Goes through the whole grid, so it also catches a second column left in bold. When
        // `marcada` is empty, no column may have a font.
        for (int c = 0; c < lists::kNumColumnasLista; ++c)
            QCOMPARE(modelo.headerData(c, Qt::Horizontal, Qt::FontRole).isValid(),
                     QLatin1String(lists::kColumnasLista[size_t(c)].campo) == marcada);
    }

    // The load keeps the file's fingerprint with the list, in the load's transaction: the
    // SHA-256 of the bytes, the name, size and record count. A load that fails leaves the
    // fingerprint of the list still loaded (and adds none).
    void huellaDeLaLista_data()
    {
        QTest::addColumn<QList<QByteArray>>("malas");
        QTest::addColumn<bool>("falloAlmacen");
        const QByteArray bueno = FicheroListas::registro(QStringLiteral("NUEVO"));
        QTest::newRow("linea corta") << QList<QByteArray>{bueno, bueno.left(500)} << false;
        // These three records are well formed. What fails is the store, through the trigger that
        // the test creates before this load.
        QTest::newRow("fallo del almacen") << QList<QByteArray>{bueno, bueno, bueno} << true;
    }
    void huellaDeLaLista()
    {
        QFETCH(QList<QByteArray>, malas);
        QFETCH(bool, falloAlmacen);
        MensajesGuionados m;
        // Four lines but three records, since the blank one at the end does not count. The accents
        // in the names make the bytes on disk matter for the hash.
        FicheroListas f;
        f.anade(FicheroListas::registro())
            .anade(FicheroListas::registro(QStringLiteral("PEÑA")))
            .anade(FicheroListas::registro(QStringLiteral("IBÁÑEZ")))
            .anade(QByteArray());
        const QString previo = ruta(QStringLiteral("exposición.txt"));
        QVERIFY(f.escribe(previo));
        QCOMPARE(carga(previo).estado, EstadoCargaListas::Correcta);
        QFile leido(previo);
        QVERIFY(leido.open(QIODevice::ReadOnly));
        // The hash is taken from the file as it lies on disk, line ends and closing blank line
        // included, and not from the decoded records.
        const QByteArray bytes = leido.readAll();
        const QString sha =
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        // The newest fingerprint of a list. The columns come back by position, so the indexes 0 to
        // 6 used below depend on this order.
        const QString consulta = QStringLiteral(
            "SELECT FIRST 1 ID, FICHERO, TAMANO, SHA256, REGISTROS, COMPLETA, MOMENTO FROM "
            "ACTA_CENSO WHERE TIPO = 'LISTAS' ORDER BY ID DESC");
        // Returns an empty list when there is no fingerprint or the query fails; the size check
        // that follows the first call catches both.
        auto huella = [&consulta] {
            QSqlQuery q(store::DBMESAS());
            QStringList c;
            if (q.exec(consulta) && q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    c << q.value(i).toString();
            return c;
        };
        const QStringList antes = huella();
        QCOMPARE(antes.size(), 7);
        QCOMPARE(antes.at(1), QStringLiteral("exposición.txt"));
        QCOMPARE(antes.at(2).toLongLong(), bytes.size());
        QCOMPARE(antes.at(3), sha);
        QCOMPARE(antes.at(4), QStringLiteral("3"));
        QCOMPARE(antes.at(5), QStringLiteral("S"));
        QVERIFY(!antes.at(6).isEmpty());
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral(
                     "SELECT COUNT(*) FROM ACTA_CENSO WHERE TIPO = 'CENSO'")).toInt(), 0);
        // The view counts the list from what the load kept.
        lists::ModeloListas modelo;
        // The model has not been opened, so this total does not come from rows it has read.
        QCOMPARE(modelo.totalTabla(), 3);

        if (falloAlmacen) {
            QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
                "CREATE EXCEPTION E_PRUEBA 'fallo de prueba'")));
            QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
                "CREATE TRIGGER T_PRUEBA FOR CINTA1 BEFORE INSERT AS BEGIN IF (NEW.ORDENCARGA = "
                "3) THEN EXCEPTION E_PRUEBA; END")));
        }
        FicheroListas malo;
        for (const QByteArray& l : malas)
            malo.anade(l);
        QVERIFY(malo.escribe(ruta(QStringLiteral("malo.txt"))));
        QVERIFY(carga(ruta(QStringLiteral("malo.txt"))).estado != EstadoCargaListas::Correcta);
        // The ID is part of the comparison, so a second record with the same name, size and hash
        // would not pass for the first.
        QCOMPARE(huella(), antes);
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral(
                     "SELECT COUNT(*) FROM ACTA_CENSO WHERE TIPO = 'LISTAS'")).toInt(), 1);
    }

    // The list's indexes are off while a load writes and on again after it, whatever its end:
    // loaded, refused by the store, abandoned on a request to end; a bad line is refused before
    // they are touched. The rows found through them are then the new list's (or the old one's).
    void indicesTrasLaCarga_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("correcta") << "correcta";
        QTest::newRow("linea mala") << "linea mala";
        QTest::newRow("fallo del almacen") << "fallo del almacen";
        QTest::newRow("fin pedido") << "fin pedido";
    }
    void indicesTrasLaCarga()
    {
        QFETCH(QString, caso);
        MensajesGuionados m;
        FicheroListas previo;
        for (int i = 0; i < 3; ++i)
            previo.anade(FicheroListas::registro(QStringLiteral("PEÑA")));
        QVERIFY(previo.escribe(ruta(QStringLiteral("previo.txt"))));
        QCOMPARE(carga(ruta(QStringLiteral("previo.txt"))).estado, EstadoCargaListas::Correcta);
        const QStringList antes = contenido();
        // The store's own description of which indexes a load switches off. The test first makes
        // sure that it names the expected ones and that they are on to begin with.
        const store::IndicesDeTabla indices = store::IndicesDeLasListas();
        QCOMPARE(indices.indices, store::nombresIndicesListas());
        QCOMPARE(store::IndicesInactivos(store::DBMESAS(), indices), QStringList{});
        // Asks Firebird's system table as well, apart from the program's own helper.
        // RDB$INDEX_INACTIVE may be null for an index in use, so null is counted as 0.
        const QString activos = QStringLiteral(
            "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME = 'CINTA1' AND "
            "COALESCE(RDB$INDEX_INACTIVE, 0) = 0 AND RDB$INDEX_NAME STARTING WITH 'IX_'");
        QCOMPARE(BaseDatosPrueba::valor(activos).toInt(), int(indices.indices.size()));

        FicheroListas nuevo;
        // Long enough for the progress callback to be called with part of the rows in, which is
        // when the indexes are looked at and the end is requested.
        for (int i = 0; i < 1500; ++i)
            nuevo.anade(FicheroListas::registro(QStringLiteral("IBÁÑEZ")));
        if (caso == QLatin1String("linea mala"))
            nuevo.anade(QByteArray(100, 'x'));
        if (caso == QLatin1String("fallo del almacen")) {
            QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
                "CREATE EXCEPTION E_PRUEBA 'fallo de prueba'")));
            // Row 1400 comes well after the first progress reports, so the indexes have been seen
            // off by the time the store refuses the row.
            QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
                "CREATE TRIGGER T_PRUEBA FOR CINTA1 BEFORE INSERT AS BEGIN IF (NEW.ORDENCARGA = "
                "1400) THEN EXCEPTION E_PRUEBA; END")));
        }
        QVERIFY(nuevo.escribe(ruta(QStringLiteral("nuevo.txt"))));
        QStringList apagadosDurante;
        qint64 visto = 0;
        // The callback runs inside the load, in the same process, and can therefore look at the
        // indexes through the shared connection and ask for the end at a known point.
        const lists::ResultadoCargaListas r = lists::CargaListas(
            ruta(QStringLiteral("nuevo.txt")), [&](qint64 hecho, qint64) {
                visto = qMax(visto, hecho);
                // Looks once, when some rows are in but not all 1500. Before the first row and
                // after the last one the indexes may rightly be on.
                if (apagadosDurante.isEmpty() && hecho > 0 && hecho < 1500)
                    apagadosDurante = store::IndicesInactivos(store::DBMESAS(), indices);
                // The request does not stop anything by itself. The load has to notice it and go
                // back to the old list, which is why this case must not end as Correcta.
                if (caso == QLatin1String("fin pedido") && hecho >= 512)
                    Terminacion::pide();
            });
        // The request is kept outside the load and would outlive this row of the table, so it is
        // withdrawn whether or not it was made.
        Terminacion::olvida();
        if (caso == QLatin1String("linea mala")) {
            // Refused by the check before the load: no row went in, the indexes were never off.
            QCOMPARE(visto, 0);
            QCOMPARE(r.estado, EstadoCargaListas::ErrorLongitud);
            // The 1500 good records come first, so the short line is number 1501.
            QCOMPARE(r.linea, 1501);
        } else {
            QVERIFY(visto >= 512);
            // Off while the rows went in...
            QCOMPARE(apagadosDurante, indices.indices);
        }
        // ...and on again after, whatever happened.
        QCOMPARE(store::IndicesInactivos(store::DBMESAS(), indices), QStringList{});
        QCOMPARE(BaseDatosPrueba::valor(activos).toInt(), int(indices.indices.size()));
        // Empty because the indexes came back without trouble in these four endings.
        QVERIFY(r.avisoIndices.isEmpty());
        const bool correcta = caso == QLatin1String("correcta");
        QCOMPARE(r.estado == EstadoCargaListas::Correcta, correcta);
        if (!correcta)
            QCOMPARE(contenido(), antes);
        // Rows found through an index (the name search's and the sort by surname's) are those of
        // the list now loaded.
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral(
                     "SELECT COUNT(*) FROM CINTA1 WHERE BUSCA_APELLIDO1 = 'IBANEZ'")).toInt(),
                 correcta ? 1500 : 0);
        // The expected surname depends on the list: the new one holds nothing but IBÁÑEZ and the
        // old one nothing but PEÑA, so a single first row is enough to tell which list the order
        // was read from.
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral(
                     "SELECT FIRST 1 APELLIDO1 FROM CINTA1 ORDER BY APELLIDO1, APELLIDO2, "
                     "NOMBRE, ORDENCARGA")).toString(),
                 correcta ? QStringLiteral("IBÁÑEZ") : QStringLiteral("PEÑA"));
    }

    // The command-line load killed half-way, while the list's indexes are off: the database
    // file holds them off, and opening it rebuilds them before anything reads; the old list is
    // there as it was.
    void cargaMatada()
    {
        MensajesGuionados m;
        FicheroListas previo;
        previo.anade(FicheroListas::registro()).anade(FicheroListas::registro(QStringLiteral("PEÑA")));
        QVERIFY(previo.escribe(ruta(QStringLiteral("previo.txt"))));
        QCOMPARE(carga(ruta(QStringLiteral("previo.txt"))).estado, EstadoCargaListas::Correcta);
        const QStringList antes = contenido();
        const QString grande = ruta(QStringLiteral("grande.txt"));
        {
            // The 60000 records are written straight to the file instead of being gathered in a
            // FicheroListas. The block closes the file before the child opens it.
            QFile f(grande);
            QVERIFY(f.open(QIODevice::WriteOnly));
            const QByteArray r = FicheroListas::registro(QStringLiteral("NUEVO"));
            for (int i = 0; i < 60000; ++i)
                f.write(r + "\r\n");
        }
        store::CierraDBMESAS();
        QProcess p;
        p.start(QStringLiteral(QUORVEL_CLI_PATH),
                {QStringLiteral("--carpeta"), m_base->carpeta(), QStringLiteral("--si"), QStringLiteral("cargar-listas"),
                 QStringLiteral("--progreso"), grande});
        QVERIFY(p.waitForStarted(30000));
        // Follows the figures that --progreso prints and returns the last one seen. The kill comes
        // at about 20000 of the 60000 records, well inside the writing of the rows.
        const qint64 visto = esperaProgreso(p, 20000);
        // On Unix this is SIGKILL, which a process cannot catch: the program gets no chance to
        // undo its work or to switch the indexes on again.
        p.kill();
        QVERIFY(p.waitForFinished(60000));
        QFile::remove(grande);
        // A load that ended too soon would make the checks below say nothing about an interrupted
        // one, so it fails here with its own message.
        QVERIFY2(visto >= 20000, "the load ended before it could be killed mid-way");
        {
            QString e;
            // This has to come before ConectaDBMESAS, which rebuilds the indexes when it opens the
            // database. Afterwards there would be nothing left to see off.
            const qint64 apagados = indicesInactivosEnFichero(m_base->config(), "CINTA1", &e);
            QVERIFY2(apagados >= 0, qPrintable(e));
            QCOMPARE(apagados, qint64(store::nombresIndicesListas().size()));
        }
        QString e;
        // Opening the database is the repair under test: after it, no index may be inactive and
        // the old rows must be intact.
        QVERIFY2(store::ConectaDBMESAS(m_base->config(), &e), qPrintable(e));
        QCOMPARE(store::IndicesInactivos(store::DBMESAS(), store::IndicesDeLasListas()),
                 QStringList{});
        QCOMPARE(contenido(), antes);
    }

    // A large list shown whole opens on its first page, in the order it opens in and after a
    // click on any title, and gets the rest from a second attachment: the rows it shows at
    // once are the first rows of the complete order (ties in load order, empty values first),
    // the count is the whole list's, and once every key has arrived each row is the one the
    // complete read gives. Searches read every key first.
    void primeraPaginaYResto_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("primeraPagina");
        // A null name means the order in which the list opens, with no click on a title. The loop
        // below adds one case for each column of the grid.
        QTest::newRow("orden inicial") << QString() << true;
        for (const lists::ColumnaLista& c : lists::kColumnasLista)
            QTest::newRow(c.campo) << QString::fromLatin1(c.campo) << true;
    }
    void primeraPaginaYResto()
    {
        QFETCH(QString, campo);
        QFETCH(bool, primeraPagina);
        MensajesGuionados m;
        const QString apellidos[] = {QStringLiteral("MUÑOZ"), QStringLiteral("GARCÍA"),
                                     QStringLiteral("ÁLVAREZ"), QStringLiteral("PEÑA"),
                                     QStringLiteral("ZAPATA"), QStringLiteral("IBÁÑEZ"),
                                     QStringLiteral("DE LA FUENTE")};
        const QString nombres[] = {QStringLiteral("ANA"), QStringLiteral("JOSÉ"),
                                   QStringLiteral("ÑUÑO"), QStringLiteral("LUIS")};
        // Three full pages and 37 rows more, so the last page is a partial one and most of the
        // list lies beyond the first.
        const int n = 3 * lists::ModeloListas::kFilasPorPagina + 37;
        FicheroListas f;
        for (int i = 0; i < n; ++i) {
            // Stepping by 5 over seven surnames visits them all before repeating: MUÑOZ, IBÁÑEZ,
            // PEÑA, GARCÍA, DE LA FUENTE, ZAPATA, ÁLVAREZ. PEÑA thus falls where i % 7 is 2, which
            // the count at the end of the test relies on.
            QByteArray r = FicheroListas::registro(apellidos[(i * 5) % 7], nombres[i % 4],
                                                   QStringLiteral("0%1").arg(1 + i % 3),
                                                   QStringLiteral("%1A").arg(i % 5, 3, 10,
                                                                            QLatin1Char('0')));
            // Scatters the values so that the load order is not a sorted order: it starts 0, 7919,
            // 15838 and at i = 13 falls back to 2944. As 100003 is prime, no value repeats before
            // i reaches it, and an order by NIE has no ties.
            const int mezcla = (i * 7919) % 100003;
            FicheroListas::pon(r, 404, QStringLiteral("%1").arg(mezcla, 11, 10, QLatin1Char('0')));
            FicheroListas::pon(r, 379, QStringLiteral("%1").arg((mezcla * 31) % 99991, 15, 10,
                                                                QLatin1Char('0')));
            // Overwrites the year alone, with one from 1940 to 1999. Month and day stay those of
            // the base record, so birth dates tie once every sixty rows.
            FicheroListas::pon(r, 503, QStringLiteral("%1").arg(1940 + (i * 13) % 60));
            FicheroListas::pon(r, 270, QStringLiteral("CALLE %1").arg(mezcla % 97).leftJustified(25));
            // Few values for the other titles, so their ties (and empty or unset values)
            // decide most of the order.
            const char* municipios[] = {"08019", "28079", "0801 ", "00000"};
            const char* tipos[] = {"1", "2", "3", "0", "5"};
            FicheroListas::pon(r, 1, QStringLiteral("%1").arg(8 + i % 3, 2, 10, QLatin1Char('0')));
            FicheroListas::pon(r, 180, QStringLiteral("%1").arg(i % 4, 3, 10, QLatin1Char('0')));
            FicheroListas::pon(r, 183, QStringLiteral("%1").arg(i % 6, 2, 10, QLatin1Char('0')));
            FicheroListas::pon(r, 210, QStringLiteral("ENTIDAD %1").arg(i % 5).leftJustified(25));
            FicheroListas::pon(r, 235, QStringLiteral("NUCLEO %1").arg(i % 7).leftJustified(25));
            // One row in three has this field blank, which puts empty values in the order by this
            // title.
            FicheroListas::pon(r, 300, (i % 3 ? QStringLiteral("PSEUDOVIA %1").arg(i % 11)
                                              : QString()).leftJustified(50));
            FicheroListas::pon(r, 472, QStringLiteral("SEGUNDO %1").arg(i % 13).leftJustified(25));
            // A blank when i % 5 is 4; otherwise 1 for odd rows and 6 for even ones, so the three
            // values of SEXO all appear.
            FicheroListas::pon(r, 497, QString::fromLatin1(i % 5 == 4 ? " " : i % 2 ? "1" : "6"));
            FicheroListas::pon(r, 498, QString::fromLatin1(municipios[i % 4]));
            // A day of 00 gives a null birth date, as registro_data shows, so every seventeenth
            // row tests where nulls fall in the order by date.
            if (i % 17 == 0)
                FicheroListas::pon(r, 509, QStringLiteral("00"));
            FicheroListas::pon(r, 511, QString::fromLatin1(tipos[i % 5]));
            FicheroListas::pon(r, 522, QStringLiteral("PAS%1").arg(mezcla).leftJustified(20));
            FicheroListas::pon(r, 542, QStringLiteral("%1").arg((i % 5) * 10, 2, 10, QLatin1Char('0')));
            FicheroListas::pon(r, 544, QString::fromLatin1(i % 3 ? "108" : "000"));
            FicheroListas::pon(r, 555, QStringLiteral("%1").arg(i % 2, 2, 10, QLatin1Char('0')));
            FicheroListas::pon(r, 558, QStringLiteral("%1").arg(1 + (i * 37) % 400, 4, 10, QLatin1Char('0')));
            f.anade(r);
        }
        QVERIFY(f.escribe(ruta(QStringLiteral("l.txt"))));
        QCOMPARE(carga(ruta(QStringLiteral("l.txt"))).estado, EstadoCargaListas::Correcta);

        // The load number of each row, in the order shown. ORDENCARGA differs from row to row, so
        // two equal lists mean the same rows in the same order, ties included.
        auto claves = [](const lists::ModeloListas& v) {
            QList<int> c;
            for (int i = 0; i < v.rowCount(); ++i)
                c << v.ordenCarga(i);
            return c;
        };
        // The reference: every key read first.
        lists::ModeloListas completa;
        // Opened with its usual threshold, this view reads all its keys at once; completo()
        // confirms it below, and without that it could not serve as the reference.
        QVERIFY(completa.abre());
        if (!campo.isEmpty())
            QVERIFY(completa.ordena(campo));
        QVERIFY(completa.completo());
        QCOMPARE(completa.rowCount(), n);
        const QList<int> esperadas = claves(completa);

        lists::ModeloListas vista;
        // Lowered to 100 rows so that this list counts as large and opens by its first page.
        vista.ponUmbralPrimeraPagina(100);
        // Created before abre, because a signal sent earlier than the spy would go unrecorded.
        QSignalSpy llegada(&vista, &lists::ModeloListas::clavesCompletas);
        QVERIFY(vista.abre());
        if (!campo.isEmpty()) {
            // Sorting starts from a complete view: wait for the first open's keys.
            if (!vista.completo())
                QVERIFY(llegada.wait(60000));
            // Drops the signal of the first opening, so that the count near the end is that of the
            // sort alone.
            llegada.clear();
            QVERIFY(vista.ordena(campo));
        }
        // The full count is known at once, while the keys of the later rows are still on their
        // way, so the scroll bar has its final size from the start.
        QCOMPARE(vista.rowCount(), n);
        QCOMPARE(!vista.completo(), primeraPagina);
        if (primeraPagina) {
            const int primera = lists::ModeloListas::kFilasPorPagina;
            for (int i = 0; i < primera; ++i) {
                QCOMPARE(vista.ordenCarga(i), esperadas.at(i));
                QCOMPARE(vista.valor(i, QStringLiteral("APELLIDO1")),
                         completa.valor(i, QStringLiteral("APELLIDO1")));
            }
            // The first row past the page has no key yet, shown by -1, and a value asked for that
            // far gives an invalid QVariant rather than a wrong row.
            QCOMPARE(vista.ordenCarga(primera), -1);
            QVERIFY(!vista.valor(n - 1, QStringLiteral("APELLIDO1")).isValid());
            // Waiting runs the event loop, for up to a minute, until the view announces that the
            // keys have arrived.
            QVERIFY(llegada.wait(60000));
            QVERIFY(vista.completo());
        }
        // One signal for one arrival: a second would make whoever listens do the work again.
        QCOMPARE(llegada.size(), primeraPagina ? 1 : 0);
        QCOMPARE(vista.rowCount(), n);
        QCOMPARE(claves(vista), esperadas);
        QCOMPARE(vista.valor(n - 1, QStringLiteral("NIE")),
                 completa.valor(n - 1, QStringLiteral("NIE")));

        // A search reads its keys at once, whatever the list's size.
        lists::CriterioBusqueda c;
        c.apellido1 = QStringLiteral("PENA");
        vista.ponConsulta(lists::ConsultaBusqueda(c, TablaBusqueda::Listas));
        QVERIFY(vista.abre());
        QVERIFY(vista.completo());
        // PEÑA is in the rows where i % 7 is 2. Each full group of seven gives one, and a last
        // partial group gives one more if it reaches past its third row. With n = 37 that would be
        // 5, since the remainder 2 covers positions 0 and 1.
        QCOMPARE(vista.rowCount(), n / 7 + (n % 7 > 2 ? 1 : 0));
    }

    // Every column of the grid sorts, by the stored code behind it.
    void lineasDeOrden_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("linea");
        QTest::newRow("DISTRITO") << "DISTRITO" << "order by distrito,seccion,subseccion,mesa,ordenenlistas";
        // The name is in small letters here, so the column is found whatever the case.
        QTest::newRow("APELLIDO1") << "apellido1" << "order by apellido1,apellido2,nombre";
        QTest::newRow("CALC_TIPOIDENTIFICADOR") << "CALC_TIPOIDENTIFICADOR" << "order by tipoidentificador,identificador";
        QTest::newRow("LOOKUP_CODNUM") << "LOOKUP_CODNUM" << "ORDER BY munaci";
        QTest::newRow("CALC_PROVINCIA") << "CALC_PROVINCIA" << "ORDER BY munaci"; // the birth province shown comes from it
        QTest::newRow("LOOKUP_NACION") << "LOOKUP_NACION" << "ORDER BY codnac";
        QTest::newRow("CALC_SEXO") << "CALC_SEXO" << "ORDER BY sexo";
        QTest::newRow("NENT") << "NENT" << "ORDER BY nent,nucl";
    }
    void lineasDeOrden()
    {
        QFETCH(QString, campo);
        QFETCH(QString, linea);
        QCOMPARE(lists::LineaOrdenLista(campo), linea);
        // A column added to the grid without an order line of its own fails here, named by its
        // field.
        for (const lists::ColumnaLista& c : lists::kColumnasLista)
            QVERIFY2(!lists::LineaOrdenLista(QString::fromLatin1(c.campo)).isEmpty(), c.campo);
    }

    // The query of each kind of search, with its parameters, on both tables.
    void consultas_data()
    {
        // `parametros` is a flat list that alternates name and value, in the order in which the
        // query must carry them.
        QTest::addColumn<lists::CriterioBusqueda>("criterio");
        QTest::addColumn<int>("tabla");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QVariantList>("parametros");
        using lists::CriterioBusqueda;
        const int listas = int(TablaBusqueda::Listas);
        const int censo = int(TablaBusqueda::Censo);

        CriterioBusqueda c;
        // The blanks around the name are dropped, and a match by initials, the default, puts the
        // wildcard at the end: ANA%.
        c.nombre = QStringLiteral(" ANA ");
        QTest::newRow("nombre iniciales")
            << c << listas
            << QStringList{"Select * from cinta1 where busca_nombre like :nombre",
                           "ORDER BY apellido1,apellido2,nombre"}
            << QVariantList{":nombre", "ANA%"};
        c = {};
        // For the list, the typed text goes through the same normalising as the BUSCA_ columns, so
        // "Muñoz" is looked for as MUNOZ, between wildcards when the match is by content.
        c.apellido1 = QStringLiteral("Muñoz");
        c.apellido2 = QStringLiteral("pérez");
        c.tipoNombre = TipoCoincidencia::Contenido;
        QTest::newRow("apellidos contenido")
            << c << listas
            << QStringList{"Select * from cinta1 where busca_apellido1 like :apellido1",
                           "and busca_apellido2 like :apellido2",
                           "ORDER BY apellido1,apellido2,nombre"}
            << QVariantList{":apellido1", "%MUNOZ%", ":apellido2", "%PEREZ%"};
        // The criterion is carried over from the row above: apellido1 is still "Muñoz" and just
        // the kind of match changes, with the second surname removed.
        c.tipoNombre = TipoCoincidencia::Exacto;
        c.apellido2.clear();
        // The census is compared through a collation that ignores case and accents, so the text
        // goes in as typed. An exact match is a LIKE without wildcards, and the census query has
        // no order line.
        QTest::newRow("censo exacto")
            << c << censo
            << QStringList{"Select * from cinta where cast(apellido1 as varchar(25) character set "
                           "utf8) collate unicode_ci_ai like :apellido1"}
            << QVariantList{":apellido1", "Muñoz"};
        c = {};
        // With no name typed, a LIKE would be left with a bare wildcard and bring back the whole
        // table. The query asks for nia = '--xyz' instead, in both tables.
        QTest::newRow("nombres en blanco")
            << c << listas
            << QStringList{"Select * from cinta1 where nia=:nia", "ORDER BY nia"}
            << QVariantList{":nia", "--xyz"};
        QTest::newRow("nombres en blanco censo")
            << c << censo << QStringList{"Select * from cinta where nia=:nia"}
            << QVariantList{":nia", "--xyz"};
        c.pestana = PestanaBusqueda::Documento;
        // Unlike blank names, a blank document is a real question: it looks for the people who
        // have none, null or empty, and needs no parameter.
        QTest::newRow("documento en blanco")
            << c << listas
            << QStringList{"Select * from cinta1 where (identificador is null or identificador = '')",
                           "ORDER BY identificador"}
            << QVariantList{};
        // For an exact match the number is trimmed and put in capitals, so " 12345678z " finds
        // 12345678Z.
        c.documento = QStringLiteral(" 12345678z ");
        QTest::newRow("documento exacto")
            << c << listas
            << QStringList{"Select * from cinta1 where identificador=:identificador",
                           "ORDER BY identificador"}
            << QVariantList{":identificador", "12345678Z"};
        // A match by content trims the blanks but keeps the case as typed, with a wildcard on each
        // side.
        c.tipoDocumento = TipoCoincidencia::Contenido;
        QTest::newRow("documento contenido")
            << c << censo
            << QStringList{"Select * from cinta where identificador like :identificador"}
            << QVariantList{":identificador", "%12345678z%"};
        c = {};
        c.pestana = PestanaBusqueda::Fecha;
        c.fecha1 = QDate(1980, 1, 1);
        c.fecha2 = QDate(1980, 12, 31);
        // Both ends belong to the range, so someone born on 31 December is found.
        QTest::newRow("fechas")
            << c << listas
            << QStringList{"Select * from cinta1 where fenaci>=:fenaci1 and fenaci<=:fenaci2",
                           "ORDER BY fenaci"}
            << QVariantList{":fenaci1", QDate(1980, 1, 1), ":fenaci2", QDate(1980, 12, 31)};
        // When both dates are the same day, the range becomes an equality with a single parameter.
        c.fecha2 = c.fecha1;
        QTest::newRow("un dia")
            << c << listas
            << QStringList{"Select * from cinta1 where fenaci=:fenaci1", "ORDER BY fenaci"}
            << QVariantList{":fenaci1", QDate(1980, 1, 1)};
        c = {};
        c.pestana = PestanaBusqueda::Nie;
        c.nie = QStringLiteral(" 123 ");
        // The exact match drops the blanks typed around the number; the match by content in the
        // next row keeps them between the wildcards.
        QTest::newRow("nie exacto")
            << c << listas << QStringList{"Select * from cinta1 where nie=:nie", "ORDER BY nie"}
            << QVariantList{":nie", "123"};
        c.tipoNie = TipoCoincidencia::Contenido;
        QTest::newRow("nie contenido")
            << c << listas
            << QStringList{"Select * from cinta1 where nie like :nie", "ORDER BY nie"}
            << QVariantList{":nie", "% 123 %"};
        // A blank NIE follows the rule of blank names and falls back on nia = '--xyz', not on the
        // search for empty values that a blank document makes.
        c.nie = QStringLiteral("   ");
        QTest::newRow("nie en blanco")
            << c << listas << QStringList{"Select * from cinta1 where nia=:nia", "ORDER BY nia"}
            << QVariantList{":nia", "--xyz"};
        c = {};
        c.pestana = PestanaBusqueda::Nia;
        c.nia = QStringLiteral("ab1");
        QTest::newRow("nia exacto")
            << c << censo << QStringList{"Select * from cinta where nia=:nia"}
            << QVariantList{":nia", "ab1"};
        c.tipoNia = TipoCoincidencia::Contenido;
        QTest::newRow("nia contenido")
            << c << listas
            << QStringList{"Select * from cinta1 where nia like :nia", "ORDER BY nia"}
            << QVariantList{":nia", "%ab1%"};
        c = {};
        c.pestana = PestanaBusqueda::Exclusiones;
        // This tab takes nothing from the user: its condition is fixed, and finds the people
        // marked with S.
        QTest::newRow("exclusiones")
            << c << censo
            << QStringList{"Select * from cinta where excluirsorteo=:excluirsorteo"}
            << QVariantList{":excluirsorteo", "S"};
    }
    void consultas()
    {
        QFETCH(lists::CriterioBusqueda, criterio);
        QFETCH(int, tabla);
        QFETCH(QStringList, lineas);
        QFETCH(QVariantList, parametros);
        const ConsultaVista q = lists::ConsultaBusqueda(criterio, TablaBusqueda(tabla));
        QCOMPARE(q.lineas, lineas);
        QVariantList obtenidos;
        for (const auto& [nombre, valor] : q.parametros)
            obtenidos << nombre << valor;
        QCOMPARE(obtenidos, parametros);
    }

    // A search by a blank document finds the rows that have none, in the list (type 0, an
    // empty text) and in the census (empty or null), and nothing else.
    void documentoEnBlanco()
    {
        MensajesGuionados m;
        FicheroListas f;
        // Type 0 stores an empty document whatever the other fields say. The row with a document
        // is there to prove that it is left out.
        QByteArray sinDocumento = FicheroListas::registro(QStringLiteral("SINDOC"));
        FicheroListas::pon(sinDocumento, 511, QStringLiteral("0"));
        FicheroListas::pon(sinDocumento, 512, QStringLiteral("          "));
        f.anade(FicheroListas::registro(QStringLiteral("CONDOC"))).anade(sinDocumento);
        QVERIFY(f.escribe(ruta(QStringLiteral("l.txt"))));
        QCOMPARE(carga(ruta(QStringLiteral("l.txt"))).estado, EstadoCargaListas::Correcta);
        // The census rows go straight into the table, because a direct insert can set both the
        // empty text and the null that the search has to find.
        for (const char* fila : {"1, 'VACIO', ''", "2, 'NULO', NULL", "3, 'CONDOC', '12345678Z'"})
            QVERIFY(BaseDatosPrueba::ejecuta(
                QStringLiteral("INSERT INTO CINTA (ORDENCARGA, APELLIDO1, IDENTIFICADOR) VALUES (%1)")
                    .arg(QLatin1String(fila))));
        lists::CriterioBusqueda c;
        c.pestana = PestanaBusqueda::Documento;
        // Blanks alone count as no document, the same as an empty box.
        c.documento = QStringLiteral("   ");
        const struct
        {
            TablaBusqueda tabla;
            const char* vista;
            QStringList apellidos;
        } casos[] = {{TablaBusqueda::Listas, "CINTA1", {QStringLiteral("SINDOC")}},
                     {TablaBusqueda::Censo, "CINTA", {QStringLiteral("NULO"), QStringLiteral("VACIO")}}};
        for (const auto& caso : casos) {
            QVector<qint32> claves;
            QString error;
            // The search returns load numbers and not rows, so the surname behind each key is
            // fetched below with a query of its own.
            QVERIFY2(LeeClavesConsulta(store::DBMESAS(), lists::ConsultaBusqueda(c, caso.tabla),
                                       &claves, &error),
                     qPrintable(error));
            QStringList apellidos;
            for (qint32 k : std::as_const(claves))
                apellidos << BaseDatosPrueba::valor(
                                 QStringLiteral("SELECT APELLIDO1 FROM %1 WHERE ORDENCARGA = %2")
                                     .arg(QLatin1String(caso.vista))
                                     .arg(k))
                                 .toString();
            // The census query has no order line, so its rows may come in any order; sorting the
            // names makes the comparison steady.
            apellidos.sort();
            QCOMPARE(apellidos, caso.apellidos);
        }
    }

    // The grid's birth province comes from the birth municipality code, as on the census page,
    // never from the list's own province; a country or a blank code gives none.
    void provinciaDeNacimiento_data()
    {
        QTest::addColumn<QString>("munaci");
        QTest::addColumn<QString>("provincia");
        QTest::newRow("Barcelona") << "08019" << "BARCELONA";
        // The province comes from the first two digits of the code, here 41.
        QTest::newRow("Sevilla") << "41091" << "SEVILLA";
        QTest::newRow("en blanco") << "     " << "";
    }
    void provinciaDeNacimiento()
    {
        QFETCH(QString, munaci);
        QFETCH(QString, provincia);
        MensajesGuionados m;
        QByteArray r = FicheroListas::registro();
        // 28 is not the province of any birth in the table, so a view that took the list's own
        // province would fail in every row.
        FicheroListas::pon(r, 1, QStringLiteral("28")); // the list of a Madrid office
        FicheroListas::pon(r, 498, munaci);
        FicheroListas f;
        f.anade(r);
        QVERIFY(f.escribe(ruta(QStringLiteral("l.txt"))));
        QCOMPARE(carga(ruta(QStringLiteral("l.txt"))).estado, EstadoCargaListas::Correcta);
        lists::ModeloListas modelo;
        QVERIFY(modelo.abre());
        QCOMPARE(modelo.rowCount(), 1);
        QCOMPARE(modelo.valor(0, QStringLiteral("PROVINCIA")).toString(), QStringLiteral("28"));
        QCOMPARE(modelo.valor(0, QStringLiteral("CALC_PROVINCIA")).toString(), provincia);
        // A country as birthplace (66 and its code) names no province either.
        QCOMPARE(census::CalcProvinciaNacimiento(QStringLiteral("66108")), QString());
    }

    // Names found as a clerk types them, in the list and in the census; the three match kinds.
    void nombresSinAcentos_data()
    {
        QTest::addColumn<QString>("apellido1");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("encontrados");
        // The file holds MUÑOZ, MUÑOZ DE and PÉREZ. By initials the first two match.
        QTest::newRow("MUNOZ iniciales") << "MUNOZ" << int(TipoCoincidencia::Iniciales) << 2;
        // The exact match compares the whole stored surname, so "MUÑOZ DE" is left out and one row
        // remains.
        QTest::newRow("munoz exacto") << "munoz" << int(TipoCoincidencia::Exacto) << 1;
        QTest::newRow("Perez exacto") << "Perez" << int(TipoCoincidencia::Exacto) << 1;
        QTest::newRow("NOZ contenido") << "NOZ" << int(TipoCoincidencia::Contenido) << 2;
        QTest::newRow("NOZ iniciales") << "NOZ" << int(TipoCoincidencia::Iniciales) << 0;
        QTest::newRow("MUÑ iniciales") << "MUÑ" << int(TipoCoincidencia::Iniciales) << 2;
    }
    void nombresSinAcentos()
    {
        QFETCH(QString, apellido1);
        QFETCH(int, tipo);
        QFETCH(int, encontrados);
        MensajesGuionados m;
        FicheroListas f;
        QByteArray conParticula = FicheroListas::registro(QStringLiteral("MUÑOZ"));
        // The particle is joined to the surname when it is stored, which gives the second row its
        // "MUÑOZ DE".
        FicheroListas::pon(conParticula, 435, QStringLiteral("DE"));
        f.anade(FicheroListas::registro(QStringLiteral("MUÑOZ"))).anade(conParticula);
        f.anade(FicheroListas::registro(QStringLiteral("PÉREZ")));
        QVERIFY(f.escribe(ruta(QStringLiteral("l.txt"))));
        QCOMPARE(carga(ruta(QStringLiteral("l.txt"))).estado, EstadoCargaListas::Correcta);
        // The census holds the same surnames.
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "INSERT INTO CINTA (ORDENCARGA, NUMSORTEO, APELLIDO1, EXCLUIRSORTEO) SELECT "
            "ORDENCARGA, 0, APELLIDO1, 'N' FROM CINTA1")));
        lists::CriterioBusqueda c;
        c.apellido1 = apellido1;
        c.tipoNombre = TipoCoincidencia(tipo);
        // The two tables search in different ways, the list by its normalised columns and the
        // census by a collation, and a clerk must get the same number of people from both.
        for (TablaBusqueda t : {TablaBusqueda::Listas, TablaBusqueda::Censo}) {
            QVector<qint32> claves;
            QString error;
            QVERIFY2(LeeClavesConsulta(store::DBMESAS(), lists::ConsultaBusqueda(c, t), &claves,
                                       &error),
                     qPrintable(error));
            QCOMPARE(claves.size(), encontrados);
        }
    }

    void normaliza_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("normalizado");
        QTest::newRow("enye") << "Muñoz" << "MUNOZ";
        QTest::newRow("acentos") << "ÁÉÍÓÚ àèìòù äëïöü" << "AEIOU AEIOU AEIOU";
        QTest::newRow("cedilla") << "Çç" << "CC";
        // The LIKE wildcards come through unchanged; normalising touches letters and does not
        // escape anything.
        QTest::newRow("comodines") << "a%_b" << "A%_B";
        // The ordinal sign stays as it is, although Unicode's compatibility mapping would make it
        // a plain o.
        QTest::newRow("ordinal") << "2º" << "2º";
        // Windows-1252's own letters (EU residents' names): Š and Ž to their base letter in
        // both cases, Ÿ as Y, ƒ as F; Œ has no one-letter base and keeps its case-free form.
        QTest::newRow("caron") << "Šimko šimko Žižek" << "SIMKO SIMKO ZIZEK";
        QTest::newRow("ye y florin") << "Ÿ ƒ" << "Y F";
        QTest::newRow("oe") << "Œuvre œuvre" << "ŒUVRE ŒUVRE";
        // Signs with no base letter pass through untouched, so the text keeps its length.
        QTest::newRow("signos") << "€ – ™" << "€ – ™";
    }
    void normaliza()
    {
        QFETCH(QString, texto);
        QFETCH(QString, normalizado);
        QCOMPARE(lists::NormalizaNombre(texto), normalizado);
    }
};

// The full application object is needed here, since the header checks of ModeloListas ask for a
// QFont.
QTEST_MAIN(TestListas)
#include "tst_listas.moc"
