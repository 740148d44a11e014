/*
 * Runs the real draw program against a temporary database and checks what its record of the draw
 * keeps: census loads, runs, later changes and the chain of digests linking them. The helpers
 * below fill in the settings, write and load a small census and run the draw; the tests then
 * change rows through the program or by plain SQL and ask acta::VerificaSorteo whether the draw
 * still matches. The act is checked as text, as a PDF read back with pdftotext, through the
 * command line and through the windows. Helpers and tests share the connection store::DBMESAS(),
 * so a test closes it before starting the command line and opens it again afterwards. Record
 * numbers come from one sequence, so a higher ID means a later record.
 */
#include "BaseDatosPrueba.h"
#include "FicheroCenso.h"
#include "MensajesGuionados.h"

#include "census/CargaCenso.h"
#include "draw/ActaSorteo.h"
#include "draw/Contabilidad.h"
#include "draw/HuellaSorteo.h"
#include "draw/Recuperacion.h"
#include "draw/RegistroActa.h"
#include "draw/Seguimiento.h"
#include "draw/Sorteo.h"
#include "draw/Sustitucion.h"
#include "draw/VerificaSorteo.h"
#include "draw/ui/AccionesActa.h"
#include "draw/ui/PaginaSorteos.h"
#include "store/CadenaActa.h"
#include "store/CargaMasiva.h"
#include "store/TablasActa.h"
#include "util/Reloj.h"
#include "widgets/Dialogos.h"
#include "widgets/VisorPdf.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QAction>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QtTest>

// The record of the draw: the census fingerprint, the record of each run, substitution and
// recovery, the verification that replays them, and the act in PDF.
namespace {

// A result row with every canonical column, as the digest sees it.
QSqlRecord fila(int sorteo, const QString& pv, const QString& ts, int orpv, int orts, int orden,
                const QString& apellido)
{
    // The columns come from ColumnasCanonicas(), so the row always has the set the digest reads.
    // setValue() by name does nothing for a name that is not in the record, and a column not set
    // below stays null.
    QSqlRecord r;
    for (const QString& c : acta::ColumnasCanonicas())
        r.append(QSqlField(c, QMetaType(QMetaType::QString)));
    r.setValue(QStringLiteral("NUMSORTEO"), sorteo);
    r.setValue(QStringLiteral("DISTRITO"), QStringLiteral("01"));
    r.setValue(QStringLiteral("SECCION"), QStringLiteral("001A"));
    r.setValue(QStringLiteral("MESA"), QStringLiteral("A"));
    r.setValue(QStringLiteral("PV"), pv);
    r.setValue(QStringLiteral("TS"), ts);
    // AB follows TS here: a titular "T" is given A and anything else B. A test that later changes
    // TS alone leaves AB as it was.
    r.setValue(QStringLiteral("AB"),
               ts == QLatin1String("T") ? QStringLiteral("A") : QStringLiteral("B"));
    r.setValue(QStringLiteral("ORPV"), orpv);
    r.setValue(QStringLiteral("ORTS"), orts);
    r.setValue(QStringLiteral("ORDENCARGA"), orden);
    // The load order is padded to eight digits and a letter is added, so orden 10 becomes
    // "00000010Z" and each elector of the base rows has a different identifier.
    r.setValue(QStringLiteral("IDENTIFICADOR"),
               QStringLiteral("%1Z").arg(orden, 8, 10, QChar('0')));
    r.setValue(QStringLiteral("APELLIDO1"), apellido);
    r.setValue(QStringLiteral("NOMBRE"), QStringLiteral("ANA"));
    r.setValue(QStringLiteral("FENACI"), QDate(1980, 6, 15));
    return r;
}

// Keeps the order of the rows it is given, so huellaEstable can shuffle the rows and know that the
// digest sees them shuffled.
std::vector<acta::EntradaFila> entradas(const QList<QSqlRecord>& filas)
{
    std::vector<acta::EntradaFila> e;
    for (const QSqlRecord& r : filas)
        e.push_back(acta::EntradaDe(r));
    return e;
}

QList<QSqlRecord> filasBase()
{
    // Tests refer to these rows by index: 0 is the president, 1 the president's first substitute,
    // 2 the first vocal and 3 the second vocal. Their load orders are 10 to 13. Adding a row or
    // moving one changes what the cases of huellaSensible and huellaPuestosIntercambiados act on.
    return {fila(1, "P", "T", 1, 1, 10, "MUÑOZ"), fila(1, "P", "S", 1, 1, 11, "PEÑA"),
            fila(1, "V", "T", 1, 1, 12, "GARCÍA"), fila(1, "V", "T", 2, 1, 13, "LÓPEZ")};
}

int entero(const QString& sql)
{
    // toInt() turns a null or a text that is not a number into 0, so a comparison with 0 passes
    // for those as well as for a real count of 0.
    return BaseDatosPrueba::valor(sql).toInt();
}

bool requisitos(int reservas, const QString& municipio = QStringLiteral("BADALONA"))
{
    // The UPDATE has no WHERE clause and needs the settings row to exist already: with an empty
    // MIEMBROS it would succeed and change nothing. Several tests look for these exact values
    // later, such as EDAD2=70 in the recorded settings or 10:30 in the act, so a change here must
    // be carried there too.
    QSqlQuery q(store::DBMESAS());
    q.prepare(QStringLiteral(
        "UPDATE MIEMBROS SET FECHAELECTORAL=:fe, JUNTADE='BADALONA', "
        "TIPOELECCIONES='ELECCIONES LOCALES', TIPOELECCIONES_LARGO='ELECCIONES LOCALES 2027', "
        "P_TITULO_1=3, P_TITULO_2=4, V_TITULO_1=3, V_TITULO_2=4, EDAD1=18, EDAD2=70, "
        "FECHASORTEO=:fs, HORASORTEO='10:30', NUMSORTEOSRESERVA=:res, SORTEARCERE='N', "
        "MUNICIPIOAYTO=:mun, NOMBREAYTO='AJUNTAMENT DE BADALONA', DOMICILIOAYTO='PL. DE LA "
        "VILA 1', NOMBREALCALDE='ROSA PÉREZ', NOMBRESECRETARIO='JUAN GÓMEZ'"));
    // Dates are bound as QDate, which leaves their conversion to the driver; the record of the run
    // then shows this draw date as the text "28/04/2027".
    q.bindValue(QStringLiteral(":fe"), QDate(2027, 5, 23));
    q.bindValue(QStringLiteral(":fs"), QDate(2027, 4, 28));
    q.bindValue(QStringLiteral(":res"), reservas);
    q.bindValue(QStringLiteral(":mun"), municipio);
    return q.exec();
}

// A census of `n` CER electors of station 01-001A-A and `cere` CERE ones, loaded through the
// program's loader; the file's path in *ruta.
bool cargaCenso(const QString& carpeta, int n, int cere, QString* ruta)
{
    // The n ordinary electors are written first and the cere others after them, all in one
    // station, so a draw over this census fills the posts of a single mesa.
    FicheroCenso f;
    f.anadeElectores(n, QStringLiteral("01"), QStringLiteral("001A"), QStringLiteral("A"));
    for (int i = 0; i < cere; ++i)
        f.anade(FicheroCenso::registro(QStringLiteral("01"), QStringLiteral("001A"),
                                       QStringLiteral("A"), 867));
    *ruta = QDir(carpeta).filePath(QStringLiteral("CENSO.TXT"));
    // *ruta is set before the write, and the same name is used on each call, so a second load in
    // the same folder overwrites the earlier CENSO.TXT.
    if (!f.escribe(*ruta))
        return false;
    // Only EstadoCarga::Correcta counts as success; any other outcome of the loader makes the
    // helper return false and stops the test that called it.
    const census::ResultadoCarga r = census::CargaCenso(*ruta);
    return r.estado == census::EstadoCarga::Correcta;
}

ResultadoSorteo corre()
{
    // The backup is switched off because these tests do not look at it;
    // ejecucionNulaGuardaSusElecciones builds its own options to switch it on.
    OpcionesSorteo o;
    o.copiaSeguridad = false;
    return RealizaSorteo(o);
}

// A census and a valid run with `reservas` reserve draws.
bool preparaSorteo(const BaseDatosPrueba& base, int reservas)
{
    // The order matters and && enforces it: settings first, then the census, then the run that
    // needs both. Forty electors are enough for the largest call made here: a draw elects 9
    // members, so a main draw with two reserve draws takes 27.
    QString ruta;
    return requisitos(reservas) && cargaCenso(base.carpeta(), 40, 0, &ruta) &&
           corre().estado == ResultadoSorteo::Estado::Realizado;
}

QSqlRecord filaResultado(const QString& condicion)
{
    // The condition is pasted into the SQL as it stands. FIRST 1 has no ORDER BY, so a condition
    // that matches several rows returns whichever the engine gives first; callers that need one
    // particular post must name it fully.
    QSqlQuery q(store::DBMESAS());
    q.exec(QStringLiteral("SELECT FIRST 1 * FROM result WHERE ") + condicion);
    // An empty record stands for both "no such row" and a query that failed. The record is a copy
    // of the values and stays usable after the query is gone.
    return q.next() ? q.record() : QSqlRecord();
}

struct Cli
{
    // Standard output followed by standard error in one text, so a test can look for a message
    // without knowing which of the two it was written to. The order between the two streams is
    // lost.
    QString salida;
    int codigo = -1;
};

// Runs the command line as a separate process that opens the database of that folder by itself.
// The tests close their own connection with CierraDBMESAS() before calling it and reconnect when
// they need the database again.
Cli cli(const QString& carpeta, const QStringList& args)
{
    QProcess p;
    // --carpeta goes before the command and its arguments, so the callers give only what varies,
    // such as {"verificar-sorteo", "1"}.
    p.start(QUORVEL_CLI_PATH, QStringList{"--carpeta", carpeta} + args);
    p.waitForFinished(120000);
    return {QString::fromUtf8(p.readAllStandardOutput()) +
                QString::fromUtf8(p.readAllStandardError()),
            p.exitCode()};
}

QString textoPdf(const QString& ruta)
{
    QProcess p;
    // -layout keeps the text placed as on the page, and the final "-" sends it to standard output
    // instead of a file. Without pdftotext installed the result is an empty string, so callers
    // look for the program first.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// pdftotext breaks lines; the act's words are compared with single blanks.
QString simplifica(const QString& t)
{
    // simplified() also turns form feeds into blanks, so page counts and per-page checks have to
    // work on the raw text of textoPdf().
    return t.simplified();
}

// The chain's digest after record `id`, as stored.
QString huellaCadena(qint64 id)
{
    // A link has the same ID as the run or change it covers, so the number of a record is enough
    // to find its digest.
    return BaseDatosPrueba::valor(QStringLiteral("SELECT HUELLA FROM ACTA_CADENA WHERE ID=%1")
                                      .arg(id))
        .toString();
}

qint64 ultimoCambio()
{
    // Numbers grow with each record, so the highest one belongs to the change made last.
    return BaseDatosPrueba::valor("SELECT MAX(ID) FROM ACTA_CAMBIO").toLongLong();
}

// A draw with one reserve draw, then a substitution of the main draw's president and the
// recovery of the elector first drawn for that post.
bool sorteoSustituidoYRecuperado(const BaseDatosPrueba& base)
{
    if (!preparaSorteo(base, 1))
        return false;
    // puesto is read before the substitution and keeps the elector first drawn. Its ORDENCARGA is
    // the key for finding that elector's saved row afterwards, when the post in RESULT already
    // holds somebody else.
    const QSqlRecord puesto = filaResultado("numsorteo=1 AND pv='P' AND ts='T'");
    QString error;
    if (!sustitucion::Traslada(puesto, filaResultado("numsorteo=2 AND pv='P' AND ts='T'"),
                               &error)) {
        // The caller only sees false in a QVERIFY, so the reason given by the program is written
        // to the test log here.
        qWarning() << error;
        return false;
    }
    // The substitution leaves the replaced row in resultbck, and the recovery needs that saved
    // copy. If no row is found there the preparation has failed, so the helper gives up.
    QSqlQuery q(store::DBMESAS());
    if (!q.exec(QStringLiteral("SELECT * FROM resultbck WHERE ordencarga=%1")
                    .arg(puesto.value("ORDENCARGA").toInt())) ||
        !q.next())
        return false;
    // record() copies the values out, so finish() can end the SELECT before the recovery writes,
    // and copia remains valid.
    const QSqlRecord copia = q.record();
    q.finish();
    // The recovery starts from the post as it stands after the substitution: a view from
    // before a change is refused.
    const QString elPuesto =
        QStringLiteral("numsorteo=1 AND pv='P' AND ts='T' AND distrito='%1' AND seccion='%2' AND "
                       "mesa='%3'")
            .arg(puesto.value("DISTRITO").toString(), puesto.value("SECCION").toString(),
                 puesto.value("MESA").toString());
    // The post is read again instead of reusing puesto, which still shows the elector who was
    // there before the substitution and would be refused as out of date.
    if (!recuperacion::Recupera(filaResultado(elPuesto), copia, &error)) {
        qWarning() << error;
        return false;
    }
    return true;
}

} // namespace

// Each test that needs a database creates its own BaseDatosPrueba, so none depends on rows left by
// another. Qt Test pairs a slot ending in _data with the slot of the same name and runs that one
// once per row. A failing QVERIFY or QCOMPARE returns from the function it is in at once, so the
// lines after it are skipped. A MensajesGuionados object collects the message boxes the program
// shows, which some tests then read.
class TstActa : public QObject
{
    Q_OBJECT

private slots:
    // Same rows, same digest, whatever their order.
    void huellaEstable()
    {
        QList<QSqlRecord> filas = filasBase();
        const QString h = acta::HuellaSorteo(entradas(filas));
        // SHA-256 gives 256 bits, and at four bits per hexadecimal digit that is 64 characters.
        QCOMPARE(h.size(), 64);
        // The base load orders 10, 11, 12, 13 become 13, 12, 11, 10 here, and 11, 12, 13, 10 after
        // the swap below. The second arrangement is neither the original nor its mirror, so a
        // digest that only coped with reversal would not pass.
        std::reverse(filas.begin(), filas.end());
        QCOMPARE(acta::HuellaSorteo(entradas(filas)), h);
        std::swap(filas[0], filas[2]);
        QCOMPARE(acta::HuellaSorteo(entradas(filas)), h);
    }

    // Every kind of change gives another digest.
    void huellaSensible_data()
    {
        // Index into filasBase() of the row that the case changes or deletes.
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("columna"); // empty: the row is deleted
        QTest::addColumn<QVariant>("valor");

        // Only the accent differs, GARCÍA against GARCIA, so the digest must not fold accented
        // letters.
        QTest::newRow("apellido cambiado") << 2 << "APELLIDO1" << QVariant("GARCIA");
        QTest::newRow("fila borrada") << 1 << "" << QVariant();
        // Row 3 is vocal 2; moving it to position 3 keeps the elector and all the personal data,
        // so only the post can make the difference.
        QTest::newRow("otro puesto") << 3 << "ORPV" << QVariant(3);
        QTest::newRow("otro elector") << 0 << "ORDENCARGA" << QVariant(99);
        // TS changes while AB stays at A, which shows that TS counts for itself.
        QTest::newRow("titular a suplente") << 2 << "TS" << QVariant("S");
        // The base rows leave FSUSTITUCION null, so this case goes from no date to a date.
        QTest::newRow("fecha de sustitución") << 0 << "FSUSTITUCION" << QVariant(QDate(2027, 5, 2));
        QTest::newRow("nacimiento") << 1 << "FENACI" << QVariant(QDate(1980, 6, 16));
        // DIRMESA4 is null in the base rows and becomes an empty text. The digest has to encode
        // null and empty differently or this case would leave it unchanged.
        QTest::newRow("vacío a nulo") << 1 << "DIRMESA4" << QVariant(QString(""));
    }
    void huellaSensible()
    {
        // This local variable hides the helper function of the same name for the rest of the slot,
        // so the rows have to come from filasBase().
        QFETCH(int, fila);
        QFETCH(QString, columna);
        QFETCH(QVariant, valor);
        QList<QSqlRecord> filas = filasBase();
        const QString h = acta::HuellaSorteo(entradas(filas));
        // An empty column name is the mark for deleting the row; otherwise the one value is
        // replaced. The digest of the untouched rows is taken before either.
        if (columna.isEmpty())
            filas.removeAt(fila);
        else
            filas[fila].setValue(columna, valor);
        QVERIFY(acta::HuellaSorteo(entradas(filas)) != h);
    }

    // The draw run reads its rows back through the engine's own interface: every entry, and so
    // every digest, is the one Qt's driver gives for the same rows, whatever the values hold
    // (nulls, empty texts, accents, escapes, odd dates and numbers); and it sees the rows of its
    // own transaction, which no other one can.
    void lecturaPropiaComoLaDeQt()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        struct Valores
        {
            // The values that vary from row to row. They are variants so that any of them can be
            // null; the two positions are plain ints because they are given in each row.
            int orpv, orts;
            QVariant orden, apellido1, apellido2, nombre, identificador, fenaci, fsustitucion,
                dirmesa1, dirmesa4;
        };
        // An invalid QVariant is bound as NULL, which is different from the empty strings also
        // used in the table.
        const QVariant nulo;
        // Each row presses on another spot: the first on backslashes, line ends, accents and an
        // empty text; the second on nulls; the third on the largest 32-bit integer, an apostrophe,
        // a "|" like the one that separates the fields of a key, very early and very late dates
        // and characters outside Latin-1; the fourth on negative and zero numbers, leading signs
        // of punctuation and a null next to empty texts.
        const QList<Valores> tabla = {
            {1, 1, 10, "MUÑOZ", "PEÑA\\X", QString("ANA\nMARÍA"), "00000010Z",
             QDate(1980, 6, 15), QDate(2027, 5, 2), QString("CALLE ÀÉÎÕÜ çñ ß ÿ\r"), ""},
            {1, 2, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo},
            {2, 1, 2147483647, "O'NEILL", "", "JOSÉ", "12|34\\5", QDate(900, 1, 1),
             QDate(9999, 12, 31), QString("TAB\tY") + QChar(0x2026) + QChar(0xA0) + QChar(0x160), " "},
            {-3, 0, -7, "ZÚÑIGA", "¿?¡!", "ÇAÑO", "", QDate(1000, 1, 1), nulo, "\\\\", "X"},
        };
        QSqlQuery q(store::DBMESAS());
        // The station is the same for all the rows, and the literals cover two more cases: a
        // district with an accent, and L''HOSPITALET, where the doubled quote stores a single
        // apostrophe.
        QVERIFY(q.prepare(
            "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS, "
            "ORDENCARGA, APELLIDO1, APELLIDO2, NOMBRE, IDENTIFICADOR, FENACI, FSUSTITUCION, "
            "DIRMESA1, DIRMESA4, NACIONALIDAD, MUNICIPIO) VALUES (7, 'Ñ1', '001A', 'A', 'P', 'S', "
            "'B', :orpv, :orts, :orden, :a1, :a2, :nombre, :id, :fenaci, :fsus, :d1, :d4, "
            "'ESPAÑOLA', 'L''HOSPITALET')"));
        for (const Valores& v : tabla) {
            // One prepared statement serves all the rows. All eleven placeholders are bound again
            // each time, nulls included, so no value of the previous row can carry over.
            q.bindValue(":orpv", v.orpv);
            q.bindValue(":orts", v.orts);
            q.bindValue(":orden", v.orden);
            q.bindValue(":a1", v.apellido1);
            q.bindValue(":a2", v.apellido2);
            q.bindValue(":nombre", v.nombre);
            q.bindValue(":id", v.identificador);
            q.bindValue(":fenaci", v.fenaci);
            q.bindValue(":fsus", v.fsustitucion);
            q.bindValue(":d1", v.dirmesa1);
            q.bindValue(":d4", v.dirmesa4);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        // Draw number 7 is used by nothing else in this database, so the read returns just the
        // rows inserted above. This reading through Qt is the reference for the other one.
        const std::vector<acta::EntradaFila> qt = acta::LeeFilasSorteo(7);
        QCOMPARE(qt.size(), size_t(tabla.size()));
        // The fixture reached the store as meant: accents and line ends included.
        QVERIFY(std::any_of(qt.begin(), qt.end(), [](const acta::EntradaFila& e) {
            // The name is put together as first surname, blank, second surname, comma, blank,
            // given name. MUÑOZ, PEÑA\X and the two-line given name therefore give this text, and
            // finding it proves that the backslash and the line end were stored unchanged.
            return e.nombre == QStringLiteral("MUÑOZ PEÑA\\X, ANA\nMARÍA");
        }));

        // A second connection to the same database, beside the one Qt holds. The inserts above
        // were committed one by one by Qt's default mode, so this connection can see them.
        store::CargaMasiva conexion;
        QString error;
        QVERIFY2(conexion.abre(base.config(), &error, QByteArray(), "UTF8"), qPrintable(error));
        const std::vector<acta::EntradaFila> propia = acta::LeeFilasSorteo(7, conexion);
        QCOMPARE(propia.size(), qt.size());
        // Rows are compared index by index, which also requires both readers to return them in the
        // same order. Comparing field by field makes a failure say which value differs, where the
        // digest of the whole draw would only say that something does.
        for (size_t i = 0; i < qt.size(); ++i) {
            QCOMPARE(propia[i].clave, qt[i].clave);
            QCOMPARE(propia[i].ordenCarga, qt[i].ordenCarga);
            QCOMPARE(propia[i].identificador, qt[i].identificador);
            QCOMPARE(propia[i].huella, qt[i].huella);
            QCOMPARE(propia[i].nombre, qt[i].nombre);
        }
        // The per-row comparison covers the parts; this one covers the value that is actually
        // recorded for a draw.
        QCOMPARE(acta::HuellaSorteo(propia), acta::HuellaSorteo(qt));

        // A row written in the attachment's transaction is read back there, and only there.
        QVERIFY2(conexion.ejecuta("INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, "
                                  "TS, AB, ORPV, ORTS, ORDENCARGA) VALUES (7, '01', '001A', 'A', "
                                  "'V', 'T', 'A', 1, 1, 99)",
                                  &error),
                 qPrintable(error));
        // No commit is made on this connection, so the extra row exists only inside its
        // transaction: five rows are seen here, and still four through Qt on the next line.
        QCOMPARE(acta::LeeFilasSorteo(7, conexion).size(), qt.size() + 1);
        QCOMPARE(acta::LeeFilasSorteo(7).size(), qt.size());
    }

    // Two posts swapping their electors is caught, though the set of electors is the same.
    void huellaPuestosIntercambiados()
    {
        QList<QSqlRecord> filas = filasBase();
        const QString h = acta::HuellaSorteo(entradas(filas));
        // The first position has to be saved, since the next line overwrites it. Afterwards
        // elector 12 sits at vocal 2 and elector 13 at vocal 1: the same people and the same set
        // of posts, paired differently. A digest made of separate lists of electors and posts
        // would miss that.
        const QVariant a = filas[2].value(QStringLiteral("ORPV"));
        filas[2].setValue(QStringLiteral("ORPV"), filas[3].value(QStringLiteral("ORPV")));
        filas[3].setValue(QStringLiteral("ORPV"), a);
        QVERIFY(acta::HuellaSorteo(entradas(filas)) != h);
    }

    // The fingerprint of the census is the SHA-256 of the file's bytes, with its counts; a load
    // that fails leaves the fingerprint of the census it kept.
    void huellaDelCenso()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QString ruta;
        // Five electors of one kind and two of the other, so the counts checked below are 5, 2 and
        // a total of 7, and mixing up two of the columns would show.
        QVERIFY(cargaCenso(base.carpeta(), 5, 2, &ruta));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The bytes are read back from disk so that the expected digest is worked out from the
        // file itself, apart from the loader. The copy in memory is also needed further down,
        // after the file has been overwritten.
        const QByteArray bytes = f.readAll();
        QSqlQuery q(store::DBMESAS());
        QVERIFY(q.exec("SELECT FICHERO, TAMANO, SHA256, REGISTROS, REG_CER, REG_CERE, COMPLETA "
                       "FROM ACTA_CENSO ORDER BY ID DESC"));
        QVERIFY(q.next());
        // The record keeps the bare file name, without the folder it was loaded from.
        QCOMPARE(q.value(0).toString(), QStringLiteral("CENSO.TXT"));
        QCOMPARE(q.value(1).toLongLong(), qint64(bytes.size()));
        QCOMPARE(q.value(2).toString(),
                 QString::fromLatin1(
                     QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
        QCOMPARE(q.value(3).toInt(), 7);
        QCOMPARE(q.value(4).toInt(), 5);
        QCOMPARE(q.value(5).toInt(), 2);
        QCOMPARE(q.value(6).toString(), QStringLiteral("S"));

        // A file whose third line is short: a load is all or nothing, so nothing changes and
        // the census keeps its fingerprint.
        FicheroCenso corto;
        // Two good records come first and the third is 840 bytes, too short for a record. The
        // loader thus meets the fault only after reading lines it could have stored.
        corto.anadeElectores(2, "01", "001A", "A").anade(QByteArray(840, 'X'));
        QVERIFY(corto.escribe(ruta));
        // The file on disk is now the short one, under the same path as the good one, so the
        // checks that follow can only pass if the failed load left no trace.
        QCOMPARE(int(census::CargaCenso(ruta).estado), int(census::EstadoCarga::ErrorLongitud));
        QCOMPARE(entero("SELECT COUNT(*) FROM ACTA_CENSO"), 1);
        QCOMPARE(BaseDatosPrueba::valor("SELECT COMPLETA FROM ACTA_CENSO ORDER BY ID DESC ROWS 1")
                     .toString(),
                 QStringLiteral("S"));
        // bytes still holds the first file, so this compares with the digest of the census that
        // was kept, not of the file now on disk.
        QCOMPARE(BaseDatosPrueba::valor("SELECT SHA256 FROM ACTA_CENSO ORDER BY ID DESC ROWS 1")
                     .toString(),
                 QString::fromLatin1(
                     QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
        // The electors themselves are also still the seven of the first load.
        QCOMPARE(entero("SELECT COUNT(*) FROM CINTA"), 7);
    }

    // A valid run records itself with the digest of each draw it made, taken from RESULT.
    void registroDeUnaEjecucion()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        // Two reserve draws after the main one make draws 1, 2 and 3, all of them made by a single
        // run and so kept in a single record.
        QVERIFY(preparaSorteo(base, 2));
        QCOMPARE(entero("SELECT COUNT(*) FROM ACTA_EJECUCION"), 1);
        const acta::Historial h = acta::LeeHistorial();
        // The run that stands for draw 1. The pointer may be null when there is none, hence the
        // check before it is used.
        const acta::RegistroEjecucion* e = h.ejecucionVigente(1);
        QVERIFY(e);
        QCOMPARE(e->sorteos, (QList<int>{1, 2, 3}));
        // The run is tied to the census load it used, here the only one and so the last in the
        // history.
        QCOMPARE(e->idCenso, h.cargas.last().id);
        // Settings are recorded as text, so the number 70 is compared with "70" and the date with
        // its dd/MM/yyyy form.
        QCOMPARE(e->ajustes.value("EDAD2"), QStringLiteral("70"));
        QCOMPARE(e->ajustes.value("FECHASORTEO"), QStringLiteral("28/04/2027"));
        QCOMPARE(e->detalle.size(), 3);
        for (const acta::RegistroSorteo& s : e->detalle) {
            // One digest per draw is recorded, with its counts. In a valid run each choice ends up
            // as a stored row, so elections and rows must agree; the census has one station, so
            // that count is 1.
            QCOMPARE(s.filas, qint64(CuentaMiembros(s.numero)));
            QCOMPARE(s.elecciones, s.filas);
            QCOMPARE(s.mesas, qint64(1));
            // The digest is worked out again from the rows now in RESULT, which shows that the
            // recorded one describes what was stored.
            QCOMPARE(s.sha256, acta::HuellaSorteo(acta::LeeFilasSorteo(s.numero)));
            QCOMPARE(int(acta::VerificaSorteo(s.numero).estado),
                     int(acta::Verificacion::Estado::Coincide));
        }
    }

    // A run that fails leaves no record; a void run records its incidents and leaves the draws
    // made before it, and their acts, standing.
    void registroQueSigueALaEjecucion()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QVERIFY(preparaSorteo(base, 0));
        // Draw 1 already exists, and asking for two reserve draws now makes the next run try only
        // draws 2 and 3. That leaves an earlier, valid draw whose fate can be watched while later
        // runs fail or are void.
        QVERIFY(requisitos(2));
        QVERIFY(BaseDatosPrueba::ejecuta("CREATE EXCEPTION E_PRUEBA 'fallo provocado'"));
        // The trigger makes the engine itself refuse the record of draw 3 and no other, so the
        // failure comes from inside the run while it is writing its record.
        QVERIFY(BaseDatosPrueba::ejecuta("CREATE TRIGGER T_PRUEBA FOR ACTA_SORTEO BEFORE INSERT "
                                         "AS BEGIN IF (NEW.NUMSORTEO = 3) THEN EXCEPTION "
                                         "E_PRUEBA; END"));
        QCOMPARE(int(corre().estado), int(ResultadoSorteo::Estado::Fallido));
        // The run's draws went with its record.
        QCOMPARE(entero("SELECT COUNT(*) FROM ACTA_EJECUCION"), 1);
        // The one record left is that of draw 1 from the first run: nothing was kept for draw 2
        // either, although the trigger does not object to it.
        QCOMPARE(entero("SELECT COUNT(*) FROM ACTA_SORTEO"), 1);
        QCOMPARE(entero("SELECT COUNT(*) FROM result WHERE numsorteo > 1"), 0);
        // The trigger has to go before the next run, which must end as void for lack of electors
        // and not fail again here.
        QVERIFY(BaseDatosPrueba::ejecuta("DROP TRIGGER T_PRUEBA"));

        // Too few electors for the reserve draws: void. (And the town hall's address is not
        // given this time.)
        QVERIFY(BaseDatosPrueba::ejecuta("UPDATE MIEMBROS SET DOMICILIOAYTO = NULL"));
        // Raising the vocal posts per station asks for more people than the forty electors can
        // supply across the draws wanted.
        QVERIFY(BaseDatosPrueba::ejecuta("UPDATE mesas SET vocal = 8"));
        QCOMPARE(int(corre().estado), int(ResultadoSorteo::Estado::Nulo));
        QCOMPARE(entero("SELECT COUNT(*) FROM ACTA_EJECUCION WHERE RESULTADO='NULO'"), 1);
        const acta::Historial h = acta::LeeHistorial();
        QVERIFY(!h.ejecuciones.last().incidencias.isEmpty());
        // The reason for the void result is kept with the run, so the act can still give it when
        // it is asked for later.
        QVERIFY(h.ejecuciones.last().incidencias.first().contains("plazas de VOCAL"));
        // A void run keeps the draws made before it: draw 1 and its act still stand.
        QVERIFY(CuentaMiembros(1) > 0);
        // A run that wipes earlier draws and one that leaves them are told apart by this flag,
        // stored as 'S' or 'N'. Here it must be 'N', since draw 1 remains.
        QVERIFY(!h.ejecuciones.last().borraSorteos);
        QCOMPARE(BaseDatosPrueba::valor("SELECT BORRA_SORTEOS FROM ACTA_EJECUCION WHERE "
                                        "RESULTADO='NULO'")
                     .toString(),
                 QStringLiteral("N"));
        // A later void run must not hide the valid one: the run that stands for draw 1 is still
        // the first.
        QVERIFY(h.ejecucionVigente(1));
        QCOMPARE(int(acta::VerificaSorteo(1).estado), int(acta::Verificacion::Estado::Coincide));
        acta::ContenidoActa c;
        QCOMPARE(int(acta::PreparaActa(1, &c)), int(acta::EstadoActa::Hecha));

        // The void run has an act of its own, asked for by a draw it tried: it says the run was
        // void and why, and shows no digest.
        QCOMPARE(int(acta::PreparaActa(2, &c)), int(acta::EstadoActa::Nula));
        const QString texto = c.texto();
        QVERIFY2(texto.contains(QStringLiteral("El sorteo es NULO")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("No se ha guardado ningún miembro de los sorteos "
                                               "nº 2, 3.")),
                 qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("se conservan tal como estaban")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("plazas de VOCAL")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("Fdo.:")), qPrintable(texto));
        // The address was set to NULL above, so the text must go from the name of the town hall
        // straight to the comma, with no gap or empty piece where the address would be.
        QVERIFY2(texto.contains(QStringLiteral("celebrada en AJUNTAMENT DE BADALONA, y conforme")),
                 qPrintable(texto));
        // A void run has no stored result, so printing a digest of one would describe nothing.
        QVERIFY(!texto.contains(QStringLiteral("Huella SHA-256 del resultado")));
        // A draw nobody tried has no act; and once a new census is loaded the void run's act no
        // longer stands either.
        QCOMPARE(int(acta::PreparaActa(4, &c)), int(acta::EstadoActa::NoExiste));
        store::CierraDBMESAS();
        const QString pdf = QDir(base.carpeta()).filePath("acta_nula.pdf");
        // The command succeeds with code 0 although the run was void, because an act exists and
        // was written; the message is what tells the user.
        const Cli r = cli(base.carpeta(), {"acta-sorteo", "2", "--salida", pdf});
        QVERIFY2(r.codigo == 0, qPrintable(r.salida));
        QVERIFY2(r.salida.contains("su última ejecución fue nula"), qPrintable(r.salida));
        // Reading the PDF is optional here: without pdftotext the rest of the test still runs.
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QVERIFY(simplifica(textoPdf(pdf)).contains(QStringLiteral("El sorteo es NULO")));
        QVERIFY(store::ConectaDBMESAS(base.config(), nullptr));
        QString ruta;
        // Loading a census again ends what the earlier runs stood for, so the void act that could
        // be printed a moment ago is now reported as not existing.
        QVERIFY(cargaCenso(base.carpeta(), 40, 0, &ruta));
        QCOMPARE(int(acta::PreparaActa(2, &c)), int(acta::EstadoActa::NoExiste));
    }

    // Substitutions and recoveries are replayed: the draws still match their act.
    void sustitucionYRecuperacionReproducidas()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QVERIFY(preparaSorteo(base, 2));
        // Taken before any change, to be compared at the end when the first elector is back in the
        // post.
        const QString antes1 = acta::HuellaSorteo(acta::LeeFilasSorteo(1));

        const QSqlRecord puesto = filaResultado("numsorteo=1 AND pv='V' AND ts='T' AND orpv=2");
        // The replacement comes from a substitute's post in the second reserve draw, so neither
        // the draw nor the kind of post has to be the next in line.
        const QSqlRecord reserva = filaResultado("numsorteo=3 AND pv='V' AND ts='S' AND orts=2");
        QVERIFY(!puesto.isEmpty() && !reserva.isEmpty());
        QString error;
        QVERIFY2(sustitucion::Traslada(puesto, reserva, &error), qPrintable(error));
        QVERIFY(acta::HuellaSorteo(acta::LeeFilasSorteo(1)) != antes1);
        // The rows of draw 1 have changed, yet it must verify: the recorded changes are undone
        // before comparing with the digest of the run. The reserve draws are checked as well,
        // since one of them supplied the replacement.
        for (int n : {1, 2, 3})
            QCOMPARE(int(acta::VerificaSorteo(n).estado),
                     int(acta::Verificacion::Estado::Coincide));

        // A second substitution of the same post, then the first elector recovered; each from
        // the post as it stands then (a view from before a change is refused).
        const QString elPuesto = QStringLiteral("numsorteo=1 AND pv='V' AND ts='T' AND orpv=2");
        const QSqlRecord otra = filaResultado("numsorteo=2 AND pv='V' AND ts='T' AND orpv=2");
        QVERIFY2(sustitucion::Traslada(filaResultado(elPuesto), otra, &error), qPrintable(error));
        QSqlQuery q(store::DBMESAS());
        // puesto still holds the elector drawn at first, so this finds the row saved by the first
        // substitution, not the one saved by the second.
        QVERIFY(q.exec(QStringLiteral("SELECT * FROM resultbck WHERE ordencarga=%1")
                           .arg(puesto.value("ORDENCARGA").toInt())));
        QVERIFY(q.next());
        const QSqlRecord copia = q.record();
        q.finish();
        QVERIFY2(recuperacion::Recupera(filaResultado(elPuesto), copia, &error), qPrintable(error));
        // After the recovery the row must equal the drawn one in each value that enters the
        // digest, not only in the name of the elector.
        QCOMPARE(acta::HuellaSorteo(acta::LeeFilasSorteo(1)), antes1);
        const acta::Verificacion v = acta::VerificaSorteo(1);
        QCOMPARE(int(v.estado), int(acta::Verificacion::Estado::Coincide));
        // Two substitutions and one recovery were taken into account. All three count although
        // together they cancel out, because none of them is dropped from the record.
        QCOMPARE(v.cambios, 3);
        for (int n : {2, 3})
            QCOMPARE(int(acta::VerificaSorteo(n).estado),
                     int(acta::Verificacion::Estado::Coincide));
        QCOMPARE(entero("SELECT COUNT(*) FROM ACTA_CAMBIO WHERE TIPO='S'"), 2);
        QCOMPARE(entero("SELECT COUNT(*) FROM ACTA_CAMBIO WHERE TIPO='R'"), 1);
    }

    // A substitution that the store refuses leaves no record of itself.
    void sustitucionFallidaSinRegistro()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QVERIFY(preparaSorteo(base, 1));
        QVERIFY(BaseDatosPrueba::ejecuta("CREATE EXCEPTION E_PRUEBA 'fallo provocado'"));
        // Here the engine refuses the record of the change, so the substitution cannot be
        // completed even though its rows are valid.
        QVERIFY(BaseDatosPrueba::ejecuta("CREATE TRIGGER T_PRUEBA FOR ACTA_CAMBIO BEFORE INSERT "
                                         "AS BEGIN EXCEPTION E_PRUEBA; END"));
        const QString antes = acta::HuellaSorteo(acta::LeeFilasSorteo(1));
        const QSqlRecord puesto = filaResultado("numsorteo=1 AND pv='P' AND ts='T'");
        const QSqlRecord reserva = filaResultado("numsorteo=2 AND pv='P' AND ts='T'");
        QString error;
        QVERIFY(!sustitucion::Traslada(puesto, reserva, &error));
        // The engine's own message has to reach the caller, as it is the only explanation the user
        // gets.
        QVERIFY2(error.contains("fallo provocado"), qPrintable(error));
        // The change of the post, the saved copy and the record succeed or fail together: the rows
        // are as before, resultbck is empty and the draw verifies.
        QCOMPARE(acta::HuellaSorteo(acta::LeeFilasSorteo(1)), antes);
        QCOMPARE(entero("SELECT COUNT(*) FROM resultbck"), 0);
        QCOMPARE(int(acta::VerificaSorteo(1).estado), int(acta::Verificacion::Estado::Coincide));
    }

    // Changes made outside the program are found and named.
    void alteraciones_data()
    {
        // The draw that the statement alters. The other of the two is expected to stay valid.
        QTest::addColumn<int>("sorteo");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("nombrada");

        QTest::newRow("apellido") << 1
                                  << "UPDATE result SET apellido1='OTRO' WHERE numsorteo=1 AND "
                                     "pv='P' AND ts='T'"
                                  << "Datos cambiados: distrito 01, sección 001A, mesa A, "
                                     "presidente 1, titular";
        // Vocal 2's second substitute is the last post of the station. The verification has to
        // name a row that is no longer there, so it works from what was kept with the act.
        QTest::newRow("fila borrada") << 1
                                      << "DELETE FROM result WHERE numsorteo=1 AND pv='V' AND "
                                         "ts='S' AND orpv=2 AND orts=2"
                                      << "Fila eliminada: distrito 01, sección 001A, mesa A, "
                                         "vocal 2, suplente 2";
        // Copies a real row, with 9 in the place of ORTS and 9999 in the place of ORDENCARGA, so
        // it becomes a post that was never drawn. The INSERT names no columns, so the list must
        // follow the column order of RESULT exactly.
        QTest::newRow("fila añadida") << 2
                                      << "INSERT INTO result SELECT NUMSORTEO, DISTRITO, "
                                         "SECCION, MESA, PV, TS, AB, ORPV, 9, FECHASORTEO, "
                                         "HORASORTEO, 9999, ORDENENLISTAS, APELLIDO1, APELLIDO2, "
                                         "NOMBRE, SEXO, GRADOESCOLARIDAD, FENACI, MUNACI, "
                                         "CODNAC, NACIONALIDAD, NIE, NIA, INTENCIONVOTO, "
                                         "TIPOFICHERO, PROVINCIA, MUNICIPIO, IDENTIFICADOR, "
                                         "DOMICILIOELECTOR1, DOMICILIOELECTOR2, "
                                         "DOMICILIOELECTOR3, CODPOSTALELECTOR, ENTIDAD1, "
                                         "ENTIDAD2, ENTIDAD3, LOCALELECTORAL1, LOCALELECTORAL2, "
                                         "INFOADICMESA, DIRMESA1, DIRMESA2, DIRMESA3, DIRMESA4, "
                                         "CODPOSTALMESA, FSUSTITUCION FROM result WHERE "
                                         "numsorteo=2 AND pv='P' AND ts='S' AND orts=1"
                                      << "Fila añadida: distrito 01, sección 001A, mesa A, "
                                         "presidente 1, suplente 9";
        // ORDENCARGA identifies the elector, so changing it is reported as another elector and not
        // as changed data, even though the name in the row stays the same.
        QTest::newRow("otro elector") << 1
                                      << "UPDATE result SET ordencarga=9999 WHERE numsorteo=1 "
                                         "AND pv='V' AND ts='T' AND orpv=1"
                                      << "Elector cambiado: distrito 01, sección 001A, mesa A, "
                                         "vocal 1, titular";
        // The program sets FSUSTITUCION itself when it substitutes. A date written by hand has no
        // change record behind it, so it counts as altered data.
        QTest::newRow("sustitución sin registrar") << 1
                                                   << "UPDATE result SET fsustitucion="
                                                      "'2027-05-01' WHERE numsorteo=1 AND "
                                                      "pv='P' AND ts='S' AND orts=2"
                                                   << "Datos cambiados: distrito 01, sección "
                                                      "001A, mesa A, presidente 1, suplente 2";
    }
    void alteraciones()
    {
        QFETCH(int, sorteo);
        QFETCH(QString, sql);
        QFETCH(QString, nombrada);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QVERIFY(preparaSorteo(base, 1));
        // A recorded substitution first: the tampering is found in spite of it.
        QString error;
        // This uses vocal 1's first substitute, a post that none of the cases touches, so the
        // difference named afterwards can only come from the SQL of the case.
        QVERIFY2(sustitucion::Traslada(
                     filaResultado("numsorteo=1 AND pv='V' AND ts='S' AND orpv=1 AND orts=1"),
                     filaResultado("numsorteo=2 AND pv='V' AND ts='S' AND orpv=1 AND orts=1"),
                     &error),
                 qPrintable(error));
        QVERIFY(BaseDatosPrueba::ejecuta(sql));
        const acta::Verificacion v = acta::VerificaSorteo(sorteo);
        QCOMPARE(int(v.estado), int(acta::Verificacion::Estado::Difiere));
        QVERIFY2(v.texto().contains(nombrada), qPrintable(v.texto()));
        // Both digests are given by the verification: the one recorded in the act, and the one of
        // the present rows with the recorded changes undone.
        QVERIFY(v.huellaActual != v.huellaActa);
        // The other draw is untouched.
        QCOMPARE(int(acta::VerificaSorteo(3 - sorteo).estado),
                 int(acta::Verificacion::Estado::Coincide));
    }

    // Deleting every draw ends the act of the draws deleted.
    void borradoDeLosSorteos()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QVERIFY(preparaSorteo(base, 0));
        QVERIFY(BorraTodosLosSorteos());
        // The deletion is itself a change record, of type 'B', so the history explains why the
        // draws are gone.
        QCOMPARE(entero("SELECT COUNT(*) FROM ACTA_CAMBIO WHERE TIPO='B'"), 1);
        QCOMPARE(int(acta::VerificaSorteo(1).estado), int(acta::Verificacion::Estado::NoExiste));
        // Rows slipped in afterwards have no act.
        QVERIFY(BaseDatosPrueba::ejecuta(
            "INSERT INTO result (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS, "
            "ORDENCARGA) VALUES (1, '01', '001A', 'A', 'P', 'T', 'A', 1, 1, 5)"));
        const acta::Verificacion v = acta::VerificaSorteo(1);
        // With no rows the draw simply does not exist, but rows without an act are a difference.
        // The verification must not answer NoExiste as soon as it finds no run that stands.
        QCOMPARE(int(v.estado), int(acta::Verificacion::Estado::Difiere));
        QVERIFY2(v.texto().contains("el borrado de todos los sorteos"), qPrintable(v.texto()));
    }

    // The act states when the run really took place, says when page 1 gave another day, and
    // the act of a new run after every draw was deleted tells the deleted draw, its changes and
    // the electors excluded; a Diligencia of a deleted draw's change says the draw is gone.
    void actaNoSeContradice()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QString ruta;
        // The settings name a day and an hour that the run below deliberately does not follow.
        QVERIFY(requisitos(1)); // page 1: 28/04/2027 at 10:30
        QVERIFY(cargaCenso(base.carpeta(), 40, 0, &ruta));
        {
            // The clock is held at this moment while the object lives, which is why it sits in its
            // own block. The draw takes place on the 27th at 18:05, the day before the one in the
            // settings.
            Reloj::Fijado reloj(QDateTime(QDate(2027, 4, 27), QTime(18, 5, 0)));
            QCOMPARE(int(corre().estado), int(ResultadoSorteo::Estado::Realizado));
        }
        acta::ContenidoActa c;
        QCOMPARE(int(acta::PreparaActa(1, &c)), int(acta::EstadoActa::Hecha));
        QString texto = c.texto();
        QVERIFY2(texto.contains(QStringLiteral("siendo las 18:05 horas del día 27 de abril de "
                                               "2027")),
                 qPrintable(texto));
        // Both moments appear in the act: the real one as the time of the session, and the planned
        // one only as a remark.
        QVERIFY(texto.contains(QStringLiteral("Los datos generales del programa indicaban para "
                                              "el sorteo las 10:30 horas del día 28 de abril de "
                                              "2027")));
        QVERIFY(texto.contains(QStringLiteral("en BADALONA, a 27 de abril de 2027.")));
        QVERIFY(!texto.contains(QStringLiteral("Sorteos anteriores")));
        QVERIFY(texto.contains(QStringLiteral("Electores excluidos del sorteo al realizarlo: 0")));
        // A substitution in that draw, then every draw deleted.
        QString error;
        qint64 idCambio = 0;
        {
            // The substitution and the deletion share this moment, 09:00:00 on the 28th, which is
            // the time expected in the texts of the new act and of the Diligencia.
            Reloj::Fijado reloj(QDateTime(QDate(2027, 4, 28), QTime(9, 0, 0)));
            QVERIFY2(sustitucion::Traslada(filaResultado("numsorteo=1 AND pv='P' AND ts='T'"),
                                           filaResultado("numsorteo=2 AND pv='P' AND ts='T'"),
                                           &error),
                     qPrintable(error));
            // The number is noted before the deletion, so the Diligencia of this change can be
            // asked for once its draw has gone.
            idCambio = entero("SELECT MAX(ID) FROM ACTA_CAMBIO WHERE TIPO='S'");
            QVERIFY(BorraTodosLosSorteos());
        }
        // Three electors are excluded after the first draw and before the second. The new act must
        // say 3 where the first said 0, and the 37 left are enough for the 18 members of two
        // draws.
        QVERIFY(BaseDatosPrueba::ejecuta(
            "UPDATE CINTA SET EXCLUIRSORTEO='S' WHERE ORDENCARGA IN (1, 2, 3)"));
        {
            // Page 1's day and hour this time: no note.
            Reloj::Fijado reloj(QDateTime(QDate(2027, 4, 28), QTime(10, 40, 0)));
            // The session is at 10:40 and the settings say 10:30 on the same day: ten minutes of
            // delay bring no remark.
            QCOMPARE(int(corre().estado), int(ResultadoSorteo::Estado::Realizado));
        }
        // Draw number 1 exists again, made by another run. Its act has to describe the new run and
        // mention the old one only as history.
        QCOMPARE(int(acta::PreparaActa(1, &c)), int(acta::EstadoActa::Hecha));
        texto = c.texto();
        QVERIFY2(texto.contains(QStringLiteral("siendo las 10:40 horas del día 28 de abril de "
                                               "2027")),
                 qPrintable(texto));
        QVERIFY(!texto.contains(QStringLiteral("Los datos generales del programa indicaban")));
        // The deleted run made a main and a reserve draw, so both numbers are given, with the
        // moment they were made and the moment they were annulled.
        QVERIFY2(texto.contains(QStringLiteral("Antes de este sorteo se realizaron, el "
                                               "27/04/2027 18:05:00, los sorteos nº 1 y 2, que "
                                               "ya no existen: los anuló el borrado de todos "
                                               "los sorteos el 28/04/2027 09:00:00.")),
                 qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("Sustituciones y recuperaciones registradas en "
                                              "aquel sorteo antes de anularse:")));
        QVERIFY(texto.contains(QStringLiteral("28/04/2027 09:00:00 — Sustitución en distrito 01")));
        QVERIFY(texto.contains(QStringLiteral("Electores excluidos del sorteo al realizarlo: 3")));
        // The Diligencia of the deleted draw's change.
        acta::ContenidoActa d;
        // The change is looked up by its own number. That draw 1 exists again does not matter: the
        // change belongs to the draw that was deleted.
        QVERIFY(acta::PreparaDiligencia(idCambio, &d));
        QVERIFY2(d.texto().contains(QStringLiteral("El sorteo nº 1 ya no existe: lo anuló después "
                                                   "el borrado de todos los sorteos el "
                                                   "28/04/2027 09:00:00.")),
                 qPrintable(d.texto()));
        // The Diligencia of a change of a draw that stands says nothing of the kind.
        QVERIFY2(sustitucion::Traslada(filaResultado("numsorteo=1 AND pv='V' AND ts='T'"),
                                       filaResultado("numsorteo=2 AND pv='V' AND ts='T'"), &error),
                 qPrintable(error));
        // This substitution was made in the new draw and has the highest number, so MAX(ID) no
        // longer gives the one stored in idCambio.
        QVERIFY(acta::PreparaDiligencia(entero("SELECT MAX(ID) FROM ACTA_CAMBIO WHERE TIPO='S'"),
                                        &d));
        QVERIFY(!d.texto().contains(QStringLiteral("ya no existe")));
    }

    // A database made before the record existed gets its tables when opened.
    void tablasEnUnaBaseAnterior()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        // Taking away all six tables, and the sequence after them, leaves the database as one from
        // before the record existed, while the rest of it stays in place.
        for (const char* t :
             {"ACTA_CADENA", "ACTA_CENSO", "ACTA_EJECUCION", "ACTA_SORTEO", "ACTA_CAMBIO",
              "ACTA_PUBLICO"})
            QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral("DROP TABLE %1").arg(t)));
        QVERIFY(BaseDatosPrueba::ejecuta("DROP SEQUENCE GEN_ACTA"));
        QString error;
        // Connecting is what creates the missing tables; no separate step for bringing the
        // database up to date is called.
        QVERIFY2(store::ConectaDBMESAS(base.config(), &error), qPrintable(error));
        // STARTING WITH compares the prefix literally, whereas in a LIKE pattern the underscore
        // would match any character. The six found are the six dropped above.
        QCOMPARE(entero("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING "
                        "WITH 'ACTA_'"),
                 6);
        MensajesGuionados m;
        // The new tables must also work: a run is recorded and verified through them.
        QVERIFY(preparaSorteo(base, 0));
        QCOMPARE(int(acta::VerificaSorteo(1).estado), int(acta::Verificacion::Estado::Coincide));
    }

    // The act: its text read back from the PDF, and the command line's exit codes.
    void actaYLineaDeComandos()
    {
        // The check comes before the database is created, so a machine without the tool skips the
        // test without doing any work.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        {
            // The session on the day and hour page 1 gives.
            Reloj::Fijado reloj(QDateTime(QDate(2027, 4, 28), QTime(10, 30, 5)));
            MensajesGuionados m;
            QVERIFY(preparaSorteo(base, 1));
        }
        // The act of the session carries the digests of the run; a later substitution is listed
        // after them and does not change them.
        const QString huella1 = acta::HuellaSorteo(acta::LeeFilasSorteo(1));
        const QString huella2 = acta::HuellaSorteo(acta::LeeFilasSorteo(2));
        QString error;
        QVERIFY2(sustitucion::Traslada(filaResultado("numsorteo=1 AND pv='P' AND ts='T'"),
                                       filaResultado("numsorteo=2 AND pv='P' AND ts='T'"), &error),
                 qPrintable(error));
        const QString huellaDespues = acta::HuellaSorteo(acta::LeeFilasSorteo(1));
        // Without this the later check that the new digest is missing from the act would prove
        // nothing, as the two could have been the same.
        QVERIFY(huellaDespues != huella1);
        store::CierraDBMESAS();

        const QString pdf = QDir(base.carpeta()).filePath("acta.pdf");
        Cli r = cli(base.carpeta(), {"acta-sorteo", "1", "--salida", pdf});
        QVERIFY2(r.codigo == 0, qPrintable(r.salida));
        const QString texto = simplifica(textoPdf(pdf));
        // The texts cover the session, the census, the settings, the result, the digests, the
        // later change and the signatures. The 9 members are one president and two vocals, each
        // with two substitutes: 3 x 3.
        for (const QString& esperado :
             {QStringLiteral("ACTA DEL SORTEO"),
              QStringLiteral("En BADALONA, siendo las 10:30 horas del día 28 de abril de 2027"),
              QStringLiteral("para las ELECCIONES LOCALES del día 23 de mayo de 2027"),
              QStringLiteral("Junta Electoral de Zona de: BADALONA"),
              QStringLiteral("artículo 26"), QStringLiteral("Fichero: CENSO.TXT"),
              QStringLiteral("Registros: 40 (CER: 40; CERE: 0)"),
              QStringLiteral("Titulación de presidentes: desde «03 GRADUADO ESCOLAR O "
                             "EQUIVALENTE»"),
              QStringLiteral("El sorteo es VÁLIDO"),
              QStringLiteral("Sorteo nº 1 (principal): mesas: 1; miembros elegidos: 9"),
              QStringLiteral("Sorteo nº 2 (de reserva): mesas: 1; miembros elegidos: 9"), huella1,
              huella2, QStringLiteral("el sorteo nº 1 coincide con esta acta"),
              QStringLiteral("Quien pueda escribir en el fichero de la base de datos"),
              QStringLiteral("Fdo.: ROSA PÉREZ"), QStringLiteral("Fdo.: JUAN GÓMEZ"),
              QStringLiteral("Sustitución en distrito 01, sección 001A, mesa A, presidente 1, "
                             "titular"),
              QStringLiteral("procedente del sorteo nº 2"), QStringLiteral("página 1 de")})
            QVERIFY2(texto.contains(esperado),
                     qPrintable(QStringLiteral("falta «%1» en:\n%2").arg(esperado, texto)));
        QVERIFY(!texto.contains(huellaDespues));
        // A public document: no internal column, no command line; how to verify is said in
        // the program's words.
        for (const char* interno : {"ORDENCARGA", "quorvel-cli", "verificar-sorteo", "--carpeta"})
            QVERIFY2(!texto.contains(QLatin1String(interno)), interno);
        // The name of the elections in the settings already starts with ELECCIONES, so a sentence
        // that put its own "elecciones" before it would repeat the word.
        QVERIFY(!texto.contains(QStringLiteral("elecciones ELECCIONES"), Qt::CaseInsensitive));
        // It names electors: no more readable than the database.
        QVERIFY(!(QFileInfo(pdf).permissions() & QFileDevice::ReadOther));
        QVERIFY(texto.contains(QStringLiteral("número de orden en el fichero")));
        QVERIFY(texto.contains(QStringLiteral("botón «Verificar sorteo» de la página de sorteos")));
        // A digest is printed on the same page as the line that names it (pdftotext ends each
        // page with a form feed).
        const QStringList paginas = textoPdf(pdf).split(QLatin1Char('\f'));
        // \s+ accepts a line break between the label and the digest, so the digest may stand on
        // the next line, but within one page's text.
        const QRegularExpression nombrada(
            QStringLiteral("Huella SHA-256 del resultado del sorteo nº \\d+:\\s+[0-9a-f]{64}"));
        int nombradas = 0;
        // Each page is searched by itself. If a label were the last line of a page and its digest
        // the first of the next, the label would be counted and the full match would not, and the
        // two numbers would differ.
        for (const QString& pagina : paginas) {
            const int etiquetas = int(pagina.count(QStringLiteral("Huella SHA-256 del resultado")));
            int conHuella = 0;
            // The loop only counts: next() in the step moves on and its match is not used.
            for (auto it = nombrada.globalMatch(pagina); it.hasNext(); it.next())
                ++conHuella;
            QCOMPARE(conHuella, etiquetas);
            nombradas += etiquetas;
        }
        // One for the main draw and one for the reserve draw; this also rules out a pass where no
        // label was found at all.
        QCOMPARE(nombradas, 2);

        // Every block of the act reaches the paper, none lost at a page break. (The line that
        // states the time of printing is left out: the command ran a moment ago.)
        QVERIFY(store::ConectaDBMESAS(base.config(), nullptr));
        acta::ContenidoActa contenido;
        QCOMPARE(int(acta::PreparaActa(1, &contenido)), int(acta::EstadoActa::Hecha));
        store::CierraDBMESAS();
        // An act with few blocks would make the loop below prove little. More than thirty are
        // wanted so that the comparison covers a document that has to break across pages.
        QVERIFY(contenido.bloques.size() > 30);
        for (const acta::BloqueActa& b : contenido.bloques) {
            // The two signature columns are read side by side; their names are checked above.
            if (b.tipo == acta::BloqueActa::Tipo::Firmas ||
                b.texto.startsWith(QLatin1String("Comprobación de la base de datos al imprimir")))
                continue;
            // The block's text goes through the same simplification as the PDF, because the line
            // breaks of the two never coincide.
            QVERIFY2(texto.contains(simplifica(b.texto)),
                     qPrintable(QStringLiteral("falta el bloque «%1»").arg(b.texto)));
        }

        // Draw 2 supplied the replacement for draw 1 and still matches its own act, with the
        // digest it had before the substitution.
        r = cli(base.carpeta(), {"verificar-sorteo", "2"});
        QCOMPARE(r.codigo, 0);
        QVERIFY2(r.salida.contains("El sorteo 2 coincide con su acta"), qPrintable(r.salida));
        QVERIFY(r.salida.contains(huella2));

        // Only draws 1 and 2 exist. Both commands answer 2 for a draw that does not exist, which
        // keeps it apart from 1, the code used below for an act that cannot be written or a draw
        // that differs.
        for (const QStringList& args : {QStringList{"acta-sorteo", "3", "--salida", pdf},
                                        QStringList{"verificar-sorteo", "7"}}) {
            r = cli(base.carpeta(), args);
            QCOMPARE(r.codigo, 2);
            QVERIFY2(r.salida.contains("No existe el sorteo nº"), qPrintable(r.salida));
        }

        // Writing the act where it cannot be written fails, and the old file stays whole.
        const QByteArray antes = [&] {
            // A failed open gives an empty array here, and the comparison at the end then fails
            // against the real file.
            QFile f(pdf);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // Two different failures: on Linux /dev/full can be opened but refuses each write as if
        // the disk were full, while the second path lies in a folder that does not exist.
        for (const QString& malo :
             {QStringLiteral("/dev/full"), QDir(base.carpeta()).filePath("no/existe/acta.pdf")}) {
            r = cli(base.carpeta(), {"acta-sorteo", "1", "--salida", malo});
            QCOMPARE(r.codigo, 1);
            QVERIFY2(r.salida.contains("No se pudo escribir el acta"), qPrintable(r.salida));
        }
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), antes);

        QVERIFY(store::ConectaDBMESAS(base.config(), nullptr));
        // The change is made through the test's own connection, which is opened just for this and
        // closed again before the command line looks at the same database.
        QVERIFY(BaseDatosPrueba::ejecuta(
            "UPDATE result SET nombre='PEPE' WHERE numsorteo=1 AND pv='V' AND ts='T' AND orpv=2"));
        store::CierraDBMESAS();
        // Draw 1 has a recorded substitution of its president as well, which is accepted; only the
        // vocal changed by hand is reported, and the exit code becomes 1.
        r = cli(base.carpeta(), {"verificar-sorteo", "1"});
        QCOMPARE(r.codigo, 1);
        QVERIFY2(r.salida.contains("El sorteo 1 NO coincide con su acta"), qPrintable(r.salida));
        QVERIFY2(r.salida.contains("Datos cambiados: distrito 01, sección 001A, mesa A, vocal 2, "
                                   "titular"),
                 qPrintable(r.salida));
        // The test leaves the connection open, as do the others that close it along the way.
        QVERIFY(store::ConectaDBMESAS(base.config(), nullptr));
    }

    // The forged change: the president replaced by hand and a change record inserted with SQL
    // that undoes it consistently. The rows alone would verify; the chain names the record.
    void cambioFalsificado()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        {
            MensajesGuionados m;
            QVERIFY(preparaSorteo(base, 1));
        }
        const QString condicion = QStringLiteral("numsorteo=1 AND pv='P' AND ts='T'");
        // The genuine entry has to be taken before the row is overwritten, because the made-up
        // record needs it as the "before" side of the change.
        const acta::EntradaFila original = acta::EntradaDe(filaResultado(condicion));
        // ORDENCARGA is left as it was, so the row still claims to be the elector drawn. That is
        // what the census comparison relies on further down.
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral("UPDATE result SET apellido1='IMPOSTOR', "
                                                        "apellido2='', nombre='FALSO' WHERE ") +
                                         condicion));
        const acta::EntradaFila falsa = acta::EntradaDe(filaResultado(condicion));
        // The number is taken from the program's own sequence, so the made-up record has the next
        // number in line and cannot be told apart by it.
        const qint64 id = BaseDatosPrueba::valor("SELECT NEXT VALUE FOR GEN_ACTA FROM "
                                                 "RDB$DATABASE")
                              .toLongLong();
        // FILAS holds what the verification needs to undo a change: the row that left after "-|"
        // and the row that came in after "+|". With the genuine entry first and the false one
        // second, undoing it puts the genuine row back.
        QVERIFY(insertaFila(
            "ACTA_CAMBIO",
            {{"ID", id},
             {"TIPO", "S"},
             {"MOMENTO", "2027-04-28T12:00:00"},
             {"EQUIPO", "PC"},
             {"USUARIO", "secretario"},
             {"PUESTO", original.clave},
             {"SALE", acta::TextoElegidos({original}).trimmed()},
             {"ENTRA", acta::TextoElegidos({falsa}).trimmed()},
             {"ORIGEN", acta::TextoElegidos({falsa}).trimmed()},
             {"FILAS", QString("-|" + acta::TextoElegidos({original}) + "+|" +
                               acta::TextoElegidos({falsa}))
                           .toUtf8()}}));
        acta::Verificacion v = acta::VerificaSorteo(1);
        // The rows, with the forged change undone, give the digest of the act...
        QCOMPARE(v.huellaActual, v.huellaActa);
        // ...but the record is not in the chain.
        QCOMPARE(int(v.estado), int(acta::Verificacion::Estado::Difiere));
        // The record is named by its number, its kind and the moment written in it;
        // 2027-04-28T12:00:00 is shown as 28/04/2027 12:00:00.
        const QString nombrado =
            QStringLiteral("El registro nº %1 (la sustitución del 28/04/2027 12:00:00) no está en "
                           "la cadena del acta")
                .arg(id);
        QVERIFY2(v.texto().contains(nombrado), qPrintable(v.texto()));
        store::CierraDBMESAS();
        const Cli r = cli(base.carpeta(), {"verificar-sorteo", "1"});
        QCOMPARE(r.codigo, 1);
        QVERIFY2(r.salida.contains(nombrado), qPrintable(r.salida));
        QVERIFY2(r.salida.contains("Cadena de registros del acta ROTA"), qPrintable(r.salida));

        // Whoever also forges its link makes a chain that holds: the change is then listed with
        // its number and digest, and no signed record of it exists to match.
        QVERIFY(store::ConectaDBMESAS(base.config(), nullptr));
        // The program's own function makes the link, and returns the digest of the new link or an
        // empty text on failure. From here on the chain is complete and the record belongs to it.
        QSqlDatabase db = store::DBMESAS();
        QString error;
        QVERIFY2(!store::cadena::encadenaCambio(db, id, &error).isEmpty(), qPrintable(error));
        v = acta::VerificaSorteo(1);
        // The impostor's row does not match the census row it claims to come from...
        QCOMPARE(int(v.estado), int(acta::Verificacion::Estado::Difiere));
        // The whole list is compared, so this must be the only difference left. The three columns
        // are those the first UPDATE altered, named in this order.
        QCOMPARE(v.diferencias,
                 QStringList{QStringLiteral("Censo cambiado tras el sorteo: distrito 01, sección "
                                            "001A, mesa A, presidente 1, titular (ORDENCARGA %1) "
                                            "tiene en el censo otro valor de APELLIDO1, "
                                            "APELLIDO2, NOMBRE que en el sorteo.")
                                 .arg(falsa.ordenCarga)});
        // ...and whoever also rewrites that census row leaves nothing the database can tell.
        QVERIFY(BaseDatosPrueba::ejecuta(
            QStringLiteral("UPDATE censo SET apellido1='IMPOSTOR', apellido2='', nombre='FALSO' "
                           "WHERE ordencarga=%1")
                .arg(falsa.ordenCarga)));
        // Result, change record, chain and census now tell the same story, so the verification
        // answers Coincide. What remains is that the change is listed, so that it can be held
        // against the signed papers.
        v = acta::VerificaSorteo(1);
        QCOMPARE(int(v.estado), int(acta::Verificacion::Estado::Coincide));
        QCOMPARE(v.cambiosTenidos.size(), 1);
        QCOMPARE(v.cambiosTenidos.first().cambio.id, id);
        QVERIFY2(v.informe().contains(QStringLiteral("- Cambio nº %1, del 28/04/2027 12:00:00. "
                                                     "Sustitución en distrito 01, sección 001A, "
                                                     "mesa A, presidente 1, titular: sale ")
                                          .arg(id)),
                 qPrintable(v.informe()));
        // The second surname is empty, and the name is always put together as surname, blank,
        // surname, comma, given name; that leaves the blank before the comma.
        QVERIFY2(v.informe().contains("entra IMPOSTOR , FALSO"), qPrintable(v.informe()));
        // The digest of the chain after this change is printed in the report, which is the value
        // to compare with the one on a signed Diligencia.
        QVERIFY(v.informe().contains(huellaCadena(id)));
    }

    // Every value the act prints, and the record's chain itself, is covered: each edit is
    // caught and names the record or the rows it touched.
    void registroAlterado_data()
    {
        // A list, because some cases need several statements, which are run in the order given.
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<QString>("nombrada");
        const QString ejecucion = QStringLiteral("(la ejecución del sorteo del ");
        const QString cambiado = QStringLiteral("ha cambiado después de registrarse");
        QTest::newRow("huella del censo")
            << QStringList{"UPDATE ACTA_CENSO SET SHA256='"
                           "0000000000000000000000000000000000000000000000000000000000000000'"}
            << cambiado;
        QTest::newRow("tamaño del censo")
            << QStringList{"UPDATE ACTA_CENSO SET TAMANO=TAMANO+1"} << cambiado;
        // The total and one of its parts are raised together, so they still add up and a check of
        // the sum would not notice.
        QTest::newRow("registros del censo")
            << QStringList{"UPDATE ACTA_CENSO SET REGISTROS=REGISTROS+1, REG_CER=REG_CER+1"}
            << cambiado;
        // The settings are kept as one text of NAME=value pairs. REPLACE only changes something if
        // the text holds exactly EDAD1=18, the value set by requisitos(); the same goes for
        // P_TITULO_1=3 in the next case.
        QTest::newRow("edad")
            << QStringList{"UPDATE ACTA_EJECUCION SET AJUSTES=REPLACE(AJUSTES, 'EDAD1=18', "
                           "'EDAD1=16')"}
            << ejecucion;
        QTest::newRow("titulación")
            << QStringList{"UPDATE ACTA_EJECUCION SET AJUSTES=REPLACE(AJUSTES, 'P_TITULO_1=3', "
                           "'P_TITULO_1=1')"}
            << cambiado;
        QTest::newRow("generador")
            << QStringList{"UPDATE ACTA_EJECUCION SET GENERADOR='Generador certificado'"}
            << cambiado;
        // The row edited belongs to draw 2, while the test verifies draw 1. Both were made by the
        // same run, and the record is checked for the run as a whole.
        QTest::newRow("elecciones hechas")
            << QStringList{"UPDATE ACTA_SORTEO SET ELECCIONES=ELECCIONES+1 WHERE NUMSORTEO=2"}
            << cambiado;
        // The marks on the census say who was drawn, and they are compared with the result in both
        // directions: this case takes away the mark of an elector who was drawn, and the next
        // marks one who was not.
        QTest::newRow("marca del censo quitada")
            << QStringList{"UPDATE MARCAS SET NUMSORTEO=0, FECHASORTEO=NULL WHERE ORDENCARGA="
                           "(SELECT FIRST 1 ORDENCARGA FROM RESULT WHERE NUMSORTEO=1 AND "
                           "PV='V' AND TS='T')"}
            << "Marca del censo quitada: distrito 01, sección 001A, mesa A, vocal 1, titular";
        QTest::newRow("marca del censo añadida")
            << QStringList{"UPDATE CINTA SET NUMSORTEO=1, FECHASORTEO='28/04/2027', "
                           "HORASORTEO='10:30' WHERE ORDENCARGA=(SELECT MIN(ORDENCARGA) FROM "
                           "CINTA WHERE NUMSORTEO=0)"}
            << "Marca del censo añadida";
        // The lowest number is the substitution. Its link stays behind, so the chain speaks of a
        // record that can no longer be found.
        QTest::newRow("cambio borrado")
            << QStringList{"DELETE FROM ACTA_CAMBIO WHERE ID=(SELECT MIN(ID) FROM ACTA_CAMBIO)"}
            << "está en la cadena del acta pero ya no está en la base de datos";
        // The link goes first, while MIN(ID) of ACTA_CAMBIO still gives the number of the
        // substitution; after deleting the change it would give the recovery. With both gone, the
        // gap shows in the recovery's link, which does not follow on from the link now before it.
        QTest::newRow("cambio y su eslabón borrados")
            << QStringList{"DELETE FROM ACTA_CADENA WHERE ID=(SELECT MIN(ID) FROM ACTA_CAMBIO)",
                           "DELETE FROM ACTA_CAMBIO WHERE ID=(SELECT MIN(ID) FROM ACTA_CAMBIO)"}
            << "no sigue al registro anterior de la cadena";
        // Exchanges the numbers of the two changes. With 5 and 6, the first statement gives -5 and
        // -6, and adding 5+6=11 gives 6 and 5. Passing through negative numbers avoids two rows
        // sharing a number midway. The sum is read from the chain, which still has the old
        // numbers.
        QTest::newRow("cambios en otro orden")
            << QStringList{"UPDATE ACTA_CAMBIO SET ID=-ID",
                           "UPDATE ACTA_CAMBIO SET ID=ID+(SELECT MIN(ID)+MAX(ID) FROM "
                           "ACTA_CADENA WHERE TIPO='CAMBIO')"}
            << cambiado;
    }
    void registroAlterado()
    {
        QFETCH(QStringList, sql);
        QFETCH(QString, nombrada);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        // The history has a substitution and a recovery, so the cases that delete or reorder
        // changes have two records to work with.
        QVERIFY(sorteoSustituidoYRecuperado(base));
        // The draw must verify before the edit, so that the difference found afterwards comes from
        // the edit alone.
        QCOMPARE(int(acta::VerificaSorteo(1).estado), int(acta::Verificacion::Estado::Coincide));
        for (const QString& s : sql)
            QVERIFY(BaseDatosPrueba::ejecuta(s));
        const acta::Verificacion v = acta::VerificaSorteo(1);
        QCOMPARE(int(v.estado), int(acta::Verificacion::Estado::Difiere));
        QVERIFY2(v.texto().contains(nombrada), qPrintable(v.texto()));
        // The act printed now says so too.
        acta::ContenidoActa c;
        // The cases that only touch the marks of the census leave the chain whole, so the act is
        // required to mention a broken chain only when the verification found one.
        if (acta::PreparaActa(1, &c) == acta::EstadoActa::Hecha && !v.cadenaIntegra)
            QVERIFY2(c.texto().contains("La cadena de registros del acta está rota"),
                     qPrintable(c.texto()));
    }

    // The recorded digest replaced by the one the verification prints after a name was changed:
    // the chain names the run, and the per-row index still holds the old row.
    void huellaRegistradaSustituida()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QVERIFY(preparaSorteo(base, 0));
        // An ordinary change of a name by hand, with no record of it.
        QVERIFY(BaseDatosPrueba::ejecuta(
            "UPDATE result SET nombre='PEPE' WHERE numsorteo=1 AND pv='V' AND ts='T' AND orpv=1"));
        const acta::Verificacion antes = acta::VerificaSorteo(1);
        QCOMPARE(int(antes.estado), int(acta::Verificacion::Estado::Difiere));
        // huellaActual is the digest of the altered rows, so writing it over the recorded one
        // makes both agree. There is no WHERE clause, but with no reserve draws only draw 1 has a
        // row here.
        QVERIFY(BaseDatosPrueba::ejecuta(
            QStringLiteral("UPDATE ACTA_SORTEO SET SHA256='%1'").arg(antes.huellaActual)));
        const acta::Verificacion v = acta::VerificaSorteo(1);
        QCOMPARE(int(v.estado), int(acta::Verificacion::Estado::Difiere));
        // Comparing the two digests no longer shows anything; the result below rests on the chain,
        // which covers the recorded digest, and on the index with one entry per row.
        QCOMPARE(v.huellaActual, v.huellaActa);
        QVERIFY2(v.texto().contains("(la ejecución del sorteo del"), qPrintable(v.texto()));
        QVERIFY2(v.texto().contains("El índice por filas guardado con el acta no corresponde"),
                 qPrintable(v.texto()));
        // The index still holds the entry of the row as it was drawn, so the altered post can be
        // named even though the total was replaced.
        QVERIFY2(v.texto().contains("Datos cambiados: distrito 01, sección 001A, mesa A, vocal 1, "
                                    "titular"),
                 qPrintable(v.texto()));
    }

    // The follow-up's notes after the draw are links of the same chain: the verification still
    // holds with them, and a note's link changed by hand breaks it.
    void seguimientoEnLaCadena()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        {
            MensajesGuionados m;
            QVERIFY(preparaSorteo(base, 0));
        }
        // The draw date is stored as text in dd/MM/yyyy form. fromString() wants an exact match,
        // so blanks around it have to be trimmed first.
        const QDate fecha =
            QDate::fromString(BaseDatosPrueba::valor("SELECT FIRST 1 FECHASORTEO FROM result "
                                                     "WHERE numsorteo=1")
                                  .toString()
                                  .trimmed(),
                              QStringLiteral("dd/MM/yyyy"));
        QVERIFY(fecha.isValid());
        const int miembro =
            BaseDatosPrueba::valor("SELECT FIRST 1 ordencarga FROM result WHERE numsorteo=1 "
                                   "ORDER BY ordencarga")
                .toInt();
        // The links already there, from the run, are counted first so that exactly one more can be
        // expected after the note.
        const int antes = BaseDatosPrueba::valor("SELECT COUNT(*) FROM ACTA_CADENA").toInt();
        QVERIFY(antes > 0);
        {
            // The clock is put on the date of the note itself, one day after the draw, so the note
            // is neither earlier than the draw nor in the future.
            Reloj::Fijado reloj(QDateTime(fecha.addDays(1), QTime(10, 0)));
            seguimiento::Anotacion a;
            a.tipo = seguimiento::Tipo::Notificado;
            a.fecha = fecha.addDays(1);
            a.forma = seguimiento::Forma::PorAgente;
            a.agente = QStringLiteral("PEREZ");
            QString error;
            // One note for one member, which adds a single link to the chain.
            QVERIFY2(seguimiento::anota(1, {miembro}, a, &error), qPrintable(error));
        }
        QCOMPARE(BaseDatosPrueba::valor("SELECT COUNT(*) FROM ACTA_CADENA").toInt(), antes + 1);
        const QString contenido =
            BaseDatosPrueba::valor("SELECT CONTENIDO FROM ACTA_CADENA WHERE TIPO='SEGUIM'")
                .toString();
        // The link holds the content of the note with its fields between "|" marks, so the agent's
        // name can be found as a field of its own.
        QVERIFY2(contenido.contains(QStringLiteral("|PEREZ|")), qPrintable(contenido));
        acta::Verificacion v = acta::VerificaSorteo(1);
        QVERIFY2(v.estado == acta::Verificacion::Estado::Coincide, qPrintable(v.texto()));

        // Only the text stored in the link is altered, and the row of the note stays as it was.
        // The digest stored with the link no longer fits its content.
        QVERIFY(BaseDatosPrueba::ejecuta(
            "UPDATE ACTA_CADENA SET CONTENIDO=REPLACE(CONTENIDO, '|PEREZ|', '|GOMEZ|') "
            "WHERE TIPO='SEGUIM'"));
        v = acta::VerificaSorteo(1);
        QCOMPARE(int(v.estado), int(acta::Verificacion::Estado::Difiere));
    }

    // The follow-up's rows are checked against what their links recorded, as the draw's rows
    // are: a receipt's date or kind changed, a row deleted or added by other means, without
    // touching the chain, is named and the draw no longer verifies.
    void seguimientoAlterado_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("diferencia"); // the start of the difference named
        // The control case: an empty statement and an empty difference mean that nothing is
        // touched and the draw must verify. It shows that the follow-up rows and their links agree
        // from the start.
        QTest::newRow("sin tocar") << QString() << QString();
        QTest::newRow("fecha del acuse")
            << "UPDATE SEGUIMIENTO SET FECHA = FECHA + 1 WHERE TIPO = 'A'"
            << "Seguimiento cambiado: el registro nº";
        QTest::newRow("tipo de un registro")
            << "UPDATE SEGUIMIENTO SET TIPO = 'E' WHERE TIPO = 'A'"
            << "Seguimiento cambiado: el registro nº";
        QTest::newRow("forma de la notificación")
            << "UPDATE SEGUIMIENTO SET FORMA = 'P' WHERE TIPO = 'N'"
            << "Seguimiento cambiado: el registro nº";
        QTest::newRow("agente") << "UPDATE SEGUIMIENTO SET AGENTE = 'GOMEZ' WHERE TIPO = 'N'"
                                << "Seguimiento cambiado: el registro nº";
        QTest::newRow("acuse borrado") << "DELETE FROM SEGUIMIENTO WHERE TIPO = 'A'"
                                       << "Seguimiento eliminado:";
        // The receipt remains without the notification it belongs to; the missing row has to be
        // reported all the same.
        QTest::newRow("notificación borrada, acuse queda")
            << "DELETE FROM SEGUIMIENTO WHERE TIPO = 'N'" << "Seguimiento eliminado:";
        QTest::newRow("todo borrado") << "DELETE FROM SEGUIMIENTO" << "Seguimiento eliminado:";
        // The new row takes its number from the proper sequence and copies draw, elector and date
        // from a real one, so nothing in it looks odd; only the missing link gives it away.
        QTest::newRow("registro añadido")
            << "INSERT INTO SEGUIMIENTO (ID, NUMSORTEO, ORDENCARGA, TIPO, FECHA) SELECT "
               "NEXT VALUE FOR GEN_SEGUIMIENTO, NUMSORTEO, ORDENCARGA, 'E', FECHA FROM "
               "SEGUIMIENTO WHERE TIPO = 'A'"
            << "Seguimiento añadido: el registro nº";
    }
    void seguimientoAlterado()
    {
        QFETCH(QString, sql);
        QFETCH(QString, diferencia);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        {
            MensajesGuionados m;
            QVERIFY(preparaSorteo(base, 0));
        }
        const QDate fecha =
            QDate::fromString(BaseDatosPrueba::valor("SELECT FIRST 1 FECHASORTEO FROM result "
                                                     "WHERE numsorteo=1")
                                  .toString()
                                  .trimmed(),
                              QStringLiteral("dd/MM/yyyy"));
        QVERIFY(fecha.isValid());
        QList<int> miembros;
        QSqlQuery q(store::DBMESAS());
        // ORDER BY 1 sorts by the first column selected, so miembros.last() is the one of the two
        // with the higher load order.
        QVERIFY(q.exec("SELECT FIRST 2 ordencarga FROM result WHERE numsorteo=1 ORDER BY 1"));
        while (q.next())
            miembros << q.value(0).toInt();
        QCOMPARE(miembros.size(), 2);
        {
            // The clock stands two days after the draw, so the notification dated one day after
            // and the receipt dated two days after are both in the past or of the same day.
            Reloj::Fijado reloj(QDateTime(fecha.addDays(2), QTime(10, 0)));
            QString error;
            seguimiento::Anotacion n;
            n.tipo = seguimiento::Tipo::Notificado;
            n.fecha = fecha.addDays(1);
            n.forma = seguimiento::Forma::PorAgente;
            // The name contains "|", the mark that separates the fields in a link. The case
            // without changes can only pass if the name is written and compared in a way that does
            // not take it for the end of a field.
            n.agente = QStringLiteral("PÉREZ | NÚÑEZ");
            // One call notes the notification for both members, while the receipt below is for the
            // second only. The notification must come first, as the receipt answers it.
            QVERIFY2(seguimiento::anota(1, miembros, n, &error), qPrintable(error));
            seguimiento::Anotacion a;
            a.tipo = seguimiento::Tipo::Acuse;
            a.fecha = fecha.addDays(2);
            QVERIFY2(seguimiento::anota(1, {miembros.last()}, a, &error), qPrintable(error));
        }
        if (!sql.isEmpty())
            QVERIFY(BaseDatosPrueba::ejecuta(sql));
        const acta::Verificacion v = acta::VerificaSorteo(1);
        // The chain itself was not touched.
        QVERIFY2(v.cadenaIntegra, qPrintable(v.cadenaRota));
        if (diferencia.isEmpty()) {
            QVERIFY2(v.estado == acta::Verificacion::Estado::Coincide, qPrintable(v.texto()));
            return;
        }
        QCOMPARE(int(v.estado), int(acta::Verificacion::Estado::Difiere));
        // One difference is expected in each altered case, including those whose statement touches
        // several rows, such as the one that deletes them all.
        QCOMPARE(v.diferencias.size(), 1);
        QVERIFY2(v.diferencias.first().startsWith(diferencia), qPrintable(v.texto()));
    }

    // A drawn member's census row edited after the draw is named with what changed, though the
    // draw's own rows and digests are untouched; an elector not drawn, or the program's own
    // switch of who is left out of later draws, changes nothing. The report says what only the
    // signed papers can show.
    void censoCambiadoTrasElSorteo_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("nombrada"); // empty: the draw still verifies
        // A subquery that finds the president's row in the census from the result, so the cases
        // need not know who was drawn.
        const QString presidente =
            "(SELECT ordencarga FROM result WHERE numsorteo=1 AND pv='P' AND ts='T' AND orpv=1)";
        // The texts end in %1, or contain it, for the president's load order. It is known only
        // once the draw has been made, so the test fills it in.
        const QString puesto =
            QStringLiteral("Censo cambiado tras el sorteo: distrito 01, sección 001A, mesa A, "
                           "presidente 1, titular (ORDENCARGA ");
        QTest::newRow("sin tocar") << QString() << QString();
        QTest::newRow("fecha de nacimiento")
            << "UPDATE censo SET fenaci = fenaci - 1 WHERE ordencarga = " + presidente
            << puesto + "%1) tiene en el censo otro valor de FENACI que en el sorteo.";
        // Two columns differ, and both are listed in a single difference for that person.
        QTest::newRow("nombre y documento")
            << "UPDATE censo SET nombre = 'OTRO', identificador = '99999999R' WHERE "
               "ordencarga = " + presidente
            << puesto + "%1) tiene en el censo otro valor de NOMBRE, IDENTIFICADOR que en el "
                        "sorteo.";
        QTest::newRow("fila borrada")
            << "DELETE FROM censo WHERE ordencarga = " + presidente
            << "Fila del censo eliminada tras el sorteo: distrito 01, sección 001A, mesa A, "
               "presidente 1, titular (ORDENCARGA %1) no está en el censo.";
        // The same edit as the first case, but for everybody who was not drawn. Only the census
        // rows behind drawn members are compared, so no difference is expected.
        QTest::newRow("elector no sorteado")
            << "UPDATE censo SET fenaci = fenaci - 1 WHERE ordencarga NOT IN (SELECT ordencarga "
               "FROM result)"
            << QString();
        // Excluding electors is something the program itself does after a draw, so this column
        // takes no part in the comparison even when it changes for all of them.
        QTest::newRow("excluido después") << "UPDATE cinta SET excluirsorteo = 'S'" << QString();
    }
    void censoCambiadoTrasElSorteo()
    {
        QFETCH(QString, sql);
        QFETCH(QString, nombrada);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        {
            MensajesGuionados m;
            QVERIFY(preparaSorteo(base, 0));
        }
        // Read before the statement of the case is run, and then used to complete the expected
        // text.
        const int presidente = BaseDatosPrueba::valor(
                                   "SELECT ordencarga FROM result WHERE numsorteo=1 AND pv='P' "
                                   "AND ts='T' AND orpv=1")
                                   .toInt();
        if (!sql.isEmpty())
            QVERIFY(BaseDatosPrueba::ejecuta(sql));
        const acta::Verificacion v = acta::VerificaSorteo(1);
        // The digests cover the rows of the result and these cases alter the census, so the two
        // agree in all of them; the difference has to come from the separate comparison with the
        // census.
        QCOMPARE(v.huellaActual, v.huellaActa);
        // The notice about what only paper can show is part of the report whether the draw
        // verifies or not, so it is checked before the cases part ways.
        QVERIFY(v.informe().contains(QStringLiteral("Lo que solo el papel descubre: una cadena "
                                                    "completa no descarta")));
        if (nombrada.isEmpty()) {
            QVERIFY2(v.estado == acta::Verificacion::Estado::Coincide, qPrintable(v.texto()));
            return;
        }
        QCOMPARE(int(v.estado), int(acta::Verificacion::Estado::Difiere));
        // The complete list is compared, so an extra difference would fail the case as well as a
        // wrong text.
        QCOMPARE(v.diferencias, QStringList{nombrada.arg(presidente)});
    }

    // A genuine substitution and recovery verify and are listed with their digests; the
    // digests printed on their records and on the act are the ones the verification prints.
    void cambiosListadosConSusHuellas()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        {
            MensajesGuionados m;
            QVERIFY(sorteoSustituidoYRecuperado(base));
        }
        // Run and changes share one sequence, so their numbers put them in the order they
        // happened: run, substitution, recovery. The check below confirms it before MIN and MAX
        // are relied on.
        const qint64 ejecucion = BaseDatosPrueba::valor("SELECT MAX(ID) FROM ACTA_EJECUCION")
                                     .toLongLong();
        const qint64 recuperacion = ultimoCambio();
        const qint64 sustitucion =
            BaseDatosPrueba::valor("SELECT MIN(ID) FROM ACTA_CAMBIO").toLongLong();
        QVERIFY(ejecucion < sustitucion && sustitucion < recuperacion);
        const QString huellaEjecucion = huellaCadena(ejecucion);
        const QString huellaSustitucion = huellaCadena(sustitucion);
        const QString huellaRecuperacion = huellaCadena(recuperacion);
        QCOMPARE(huellaRecuperacion.size(), 64);
        // Each link has a digest of its own. If two were equal, finding one in a text would not
        // show which record it belongs to.
        QCOMPARE(QSet<QString>({huellaEjecucion, huellaSustitucion, huellaRecuperacion}).size(), 3);
        // From here to the end of the test the command line has the database to itself; the
        // numbers and digests needed were read above.
        store::CierraDBMESAS();

        Cli r = cli(base.carpeta(), {"verificar-sorteo", "1"});
        QVERIFY2(r.codigo == 0, qPrintable(r.salida));
        // The whole report goes to the test log, where it can be read even when the test passes.
        qInfo().noquote() << "verificar-sorteo 1:\n" + r.salida;
        for (const QString& esperado :
             {QStringLiteral("El sorteo 1 coincide con su acta"),
              QStringLiteral("Cadena de registros del acta: completa"),
              QStringLiteral("Cambios tenidos en cuenta (2):"),
              QStringLiteral("- Cambio nº %1, del ").arg(sustitucion),
              QStringLiteral("Sustitución en distrito 01, sección 001A, mesa A, presidente 1, "
                             "titular: sale "),
              QStringLiteral(", del sorteo nº 2."),
              QStringLiteral("- Cambio nº %1, del ").arg(recuperacion),
              QStringLiteral("Recuperación en distrito 01, sección 001A, mesa A, presidente 1, "
                             "titular"),
              QStringLiteral("Huella de la cadena tras el cambio nº %1: %2")
                  .arg(sustitucion)
                  .arg(huellaSustitucion),
              QStringLiteral("Huella de la cadena tras el cambio nº %1: %2")
                  .arg(recuperacion)
                  .arg(huellaRecuperacion),
              QStringLiteral("Huella de la cadena tras la ejecución nº %1: %2")
                  .arg(ejecucion)
                  .arg(huellaEjecucion),
              QStringLiteral("Cada huella debe ser la misma que figura en el acta firmada")})
            QVERIFY2(r.salida.contains(esperado),
                     qPrintable(QStringLiteral("falta «%1» en:\n%2").arg(esperado, r.salida)));
        // The changes first, then the run's digests.
        QVERIFY(r.salida.indexOf(huellaRecuperacion) < r.salida.indexOf("Huella del sorteo 1:"));

        // The record of each change, and the act, carry the same digests.
        const QString pdf = QDir(base.carpeta()).filePath("diligencia.pdf");
        // Each number goes with its digest, in the order the changes were made. Both Diligencias
        // are written to the same path, so the second replaces the first.
        const QList<QPair<qint64, QString>> cambios = {{sustitucion, huellaSustitucion},
                                                       {recuperacion, huellaRecuperacion}};
        for (const auto& [id, huella] : cambios) {
            r = cli(base.carpeta(), {"diligencia", QString::number(id), "--salida", pdf});
            QVERIFY2(r.codigo == 0, qPrintable(r.salida));
            // The raw text is kept for counting pages; pdftotext ends each page with a form feed,
            // so a count of 1 means a single page.
            const QString crudo = textoPdf(pdf);
            const QString texto = simplifica(crudo);
            QCOMPARE(crudo.count(QLatin1Char('\f')), 1); // one page
            for (const QString& esperado :
                 {id == sustitucion ? QStringLiteral("DILIGENCIA DE SUSTITUCIÓN")
                                    : QStringLiteral("DILIGENCIA DE RECUPERACIÓN"),
                  QStringLiteral("registrada con el nº %1").arg(id),
                  QStringLiteral("Mesa: distrito 01, sección 001A, mesa A"),
                  QStringLiteral("Puesto: presidente 1, titular"), QStringLiteral("Deja el puesto:"),
                  QStringLiteral("Ocupa el puesto:"), QStringLiteral("Fecha y hora:"), huella,
                  QStringLiteral("Fdo.: ROSA PÉREZ"), QStringLiteral("Fdo.: JUAN GÓMEZ")})
                QVERIFY2(texto.contains(esperado),
                         qPrintable(QStringLiteral("falta «%1» en:\n%2").arg(esperado, texto)));
            // The foot of the page names this record, not the act of the draw; no internal
            // column is named.
            QVERIFY2(texto.contains(QStringLiteral("Diligencia de %1 nº %2 del sorteo nº 1 — "
                                                   "página 1 de 1")
                                        .arg(id == sustitucion ? QStringLiteral("sustitución")
                                                               : QStringLiteral("recuperación"))
                                        .arg(id)),
                     qPrintable(texto));
            // The page foot is shared ground with the act, so this makes sure that the title of
            // the act does not end up on a Diligencia.
            QVERIFY2(!texto.contains(QStringLiteral("Acta del sorteo")), qPrintable(texto));
            QVERIFY2(!texto.contains(QStringLiteral("ORDENCARGA")), qPrintable(texto));
            QVERIFY(texto.contains(QStringLiteral("(número de orden en el fichero ")));
            // Names and documents: no more readable than the database.
            QVERIFY(!(QFileInfo(pdf).permissions() & QFileDevice::ReadOther));
        }
        // After the loop the file holds the last one written, the Diligencia of the recovery, and
        // this sentence belongs to a recovery only.
        QVERIFY(simplifica(textoPdf(pdf)).contains("tal como estaba antes de su primera "
                                                   "sustitución"));
        // The number exists, but it is that of a run and not of a change, so the command answers 2
        // as for a draw that does not exist.
        r = cli(base.carpeta(), {"diligencia", QString::number(ejecucion), "--salida", pdf});
        QCOMPARE(r.codigo, 2);
        r = cli(base.carpeta(), {"acta-sorteo", "1", "--salida", pdf});
        QVERIFY2(r.codigo == 0, qPrintable(r.salida));
        const QString acta = simplifica(textoPdf(pdf));
        QVERIFY2(acta.contains(QStringLiteral("Huella de la cadena de registros tras esta "
                                              "ejecución (registro nº %1): %2")
                                   .arg(ejecucion)
                                   .arg(huellaEjecucion)),
                 qPrintable(acta));
        // The census load was recorded before the run, yet the chain starts at the run: loads have
        // no link of their own.
        QVERIFY2(acta.contains(QStringLiteral("La cadena de registros empieza en el registro nº "
                                              "%1.")
                                   .arg(ejecucion)),
                 qPrintable(acta));
        QVERIFY(store::ConectaDBMESAS(base.config(), nullptr));
    }

    // Right after a substitution the window offers its record.
    void diligenciaDesdeLaVentana()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QVERIFY(preparaSorteo(base, 1));
        QStringList abiertos;
        // The handler takes the place of opening the file in a viewer and notes the path. The
        // previous one is kept and put back at the end, because this one refers to a list that
        // lives only in this function.
        const auto anterior =
            dialogos::respondeApertura([&](const QString& ruta, QWidget*) {
                abiertos << ruta;
                return true;
            });
        // The boxes shown during the preparation are cleared, so the texts checked below belong to
        // the substitution.
        m.limpia();
        const QSqlRecord reserva = filaResultado("numsorteo=2 AND pv='P' AND ts='T'");
        // The replacement is passed in by pointer, so the choice is already made when the window's
        // code runs.
        QCOMPARE(sustitucion::Elige(filaResultado("numsorteo=1 AND pv='P' AND ts='T'"), &reserva),
                 sustitucion::Resultado::Hecho);
        // Substituting and offering the Diligencia are two calls; the second finds the change just
        // made without being given its number.
        accionesacta::OfreceDiligencia();
        const qint64 id = ultimoCambio();
        QVERIFY2(m.textos().contains(QStringLiteral("La sustitución está hecha. Su diligencia "
                                                    "lleva el nº %1, el mismo con que la lista "
                                                    "«Verificar sorteo».\r\r¿ Desea generar "
                                                    "ahora su diligencia para imprimirla y "
                                                    "firmarla ?")
                                         .arg(id)),
                 qPrintable(m.textos().join("\n")));
        QCOMPARE(abiertos.size(), 1);
        // The file name carries the number of the change, so the Diligencias of different changes
        // do not overwrite one another.
        QVERIFY(QFileInfo(abiertos.first()).fileName().startsWith(
            QStringLiteral("DILIGENCIA_%1_").arg(id)));
        QVERIFY(m.textos().last().contains("Diligencia generada"));
        dialogos::respondeApertura(anterior);
    }

    // A void run records what it drew, its incidents and its link in the chain in the
    // transaction that discards its draws; its backup, made after, holds them; its act lists
    // them.
    void ejecucionNulaGuardaSusElecciones()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QString ruta;
        QVERIFY(requisitos(2) && cargaCenso(base.carpeta(), 40, 0, &ruta));
        // The same shortage as in registroQueSigueALaEjecucion, but with no earlier valid draw, so
        // RESULT must end up empty.
        QVERIFY(BaseDatosPrueba::ejecuta("UPDATE mesas SET vocal = 8"));
        OpcionesSorteo o;
        // corre() switches the backup off, so the options are built here; the folder of the copy
        // comes back in the result of the run.
        o.copiaSeguridad = true;
        const ResultadoSorteo r = RealizaSorteo(o);
        QCOMPARE(int(r.estado), int(ResultadoSorteo::Estado::Nulo));
        QVERIFY2(r.copiaHecha, qPrintable(r.carpetaCopia));
        QCOMPARE(entero("SELECT COUNT(*) FROM result"), 0);
        const qint64 id = BaseDatosPrueba::valor("SELECT ID FROM ACTA_EJECUCION WHERE "
                                                 "RESULTADO='NULO'")
                              .toLongLong();
        QVERIFY(id > 0);
        // The same checks are made twice, on the database and on its copy; donde says in the
        // failure message which of the two was being read.
        const auto comprueba = [&](const char* donde) {
            QVERIFY2(entero(QStringLiteral("SELECT COUNT(*) FROM ACTA_CADENA WHERE ID=%1")
                                .arg(id)) == 1,
                     donde);
            QVERIFY2(entero(QStringLiteral("SELECT SUM(ELECCIONES) FROM ACTA_SORTEO WHERE "
                                           "ID_EJECUCION=%1")
                                .arg(id)) > 0,
                     donde);
            // The people chosen in draw 1 are read from the index kept with the run, as RESULT no
            // longer has them.
            const std::vector<acta::EntradaFila> elegidos =
                acta::LeeElegidos(acta::LeeIndice(id, 1));
            QVERIFY2(!elegidos.empty(), donde);
            // The key starts with the draw number in four digits, then district, section and
            // station, so draw 1 at 01-001A-A reads "0001|01|001A|A|".
            QVERIFY2(elegidos.front().clave.startsWith("0001|01|001A|A|"), donde);
            QVERIFY2(elegidos.front().ordenCarga > 0, donde);
            QVERIFY2(!elegidos.front().nombre.trimmed().isEmpty(), donde);
            QVERIFY2(!elegidos.front().identificador.isEmpty(), donde);
            QVERIFY2(BaseDatosPrueba::valor(QStringLiteral("SELECT INCIDENCIAS FROM "
                                                           "ACTA_EJECUCION WHERE ID=%1")
                                                .arg(id))
                         .toString()
                         .contains("plazas de VOCAL"),
                     donde);
        };
        comprueba("en la base de datos");
        // A QVERIFY2 that fails inside the lambda only leaves the lambda, so the test has to ask
        // whether it failed and stop here itself.
        QVERIFY(!QTest::currentTestFailed());
        acta::ContenidoActa c;
        // Asked for draw 1 this time: with no valid run before it, the void act is what there is
        // for the main draw as well.
        QCOMPARE(int(acta::PreparaActa(1, &c)), int(acta::EstadoActa::Nula));
        QVERIFY2(c.texto().contains("Electores elegidos en el sorteo nº 1 (principal) de esta "
                                    "ejecución, que no se han guardado por ser nula:"),
                 qPrintable(c.texto()));
        QVERIFY2(c.texto().contains(QStringLiteral("Huella de la cadena de registros tras esta "
                                                   "ejecución (registro nº %1):")
                                        .arg(id)),
                 qPrintable(c.texto()));

        store::CierraDBMESAS();
        // The copy keeps all the other connection settings and only points the folder and the
        // database file at the backup. The connection in use is closed first, since the helpers
        // read through the shared one.
        store::ConfigConexion copia = base.config();
        copia.carpeta = r.carpetaCopia;
        copia.baseDatos = QDir(r.carpetaCopia).filePath("MESAS.FDB");
        QString error;
        QVERIFY2(store::ConectaDBMESAS(copia, &error), qPrintable(error));
        comprueba("en la copia de seguridad");
        // The copy is closed and the original opened again, so the test ends on the database it
        // started with.
        store::CierraDBMESAS();
        QVERIFY(store::ConectaDBMESAS(base.config(), nullptr));
    }

    // A database whose records were made before the chain: they are linked once, at the first
    // opening, and the act and the verification say from which record the chain holds.
    void cadenaEnUnaBaseAnterior()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QVERIFY(sorteoSustituidoYRecuperado(base));
        const qint64 ultimo = ultimoCambio();
        // Only the chain is removed. Runs, changes and draws remain, as in a database whose
        // records were made before links existed.
        QVERIFY(BaseDatosPrueba::ejecuta("DROP TABLE ACTA_CADENA"));
        store::CierraDBMESAS();
        QString error;
        // The missing links are made while connecting, from the records already there.
        QVERIFY2(store::ConectaDBMESAS(base.config(), &error), qPrintable(error));
        // One link for each run and each change, all marked 'S' as linked afterwards. Census loads
        // are not counted because they have no link.
        QCOMPARE(entero("SELECT COUNT(*) FROM ACTA_CADENA WHERE ENLAZADO='S'"),
                 entero("SELECT COUNT(*) FROM ACTA_EJECUCION") +
                     entero("SELECT COUNT(*) FROM ACTA_CAMBIO"));
        acta::Verificacion v = acta::VerificaSorteo(1);
        QCOMPARE(int(v.estado), int(acta::Verificacion::Estado::Coincide));
        // The last record linked afterwards marks the limit: up to this number the chain says
        // nothing about the time before it was made.
        QCOMPARE(v.ultimoEnlazado, ultimo);
        QVERIFY2(v.informe().contains(QStringLiteral("Los registros hasta el nº %1 son anteriores "
                                                     "a la cadena")
                                          .arg(ultimo)),
                 qPrintable(v.informe()));
        // Linked once: a second opening changes nothing, and a new change follows on.
        const QString huella = huellaCadena(ultimo);
        store::CierraDBMESAS();
        QVERIFY(store::ConectaDBMESAS(base.config(), nullptr));
        // Linking again would rebuild the digests; the same value after another opening shows that
        // existing links are left alone.
        QCOMPARE(huellaCadena(ultimo), huella);
        QVERIFY2(sustitucion::Traslada(filaResultado("numsorteo=1 AND pv='V' AND ts='T' AND "
                                                     "orpv=1"),
                                       filaResultado("numsorteo=2 AND pv='V' AND ts='T' AND "
                                                     "orpv=1"),
                                       &error),
                 qPrintable(error));
        // A link made together with its change is marked 'N', which keeps it apart from the ones
        // added at the opening.
        QCOMPARE(BaseDatosPrueba::valor(
                     QStringLiteral("SELECT ENLAZADO FROM ACTA_CADENA WHERE ID=%1").arg(ultimoCambio()))
                     .toString(),
                 QStringLiteral("N"));
        v = acta::VerificaSorteo(1);
        QCOMPARE(int(v.estado), int(acta::Verificacion::Estado::Coincide));
        acta::ContenidoActa c;
        QCOMPARE(int(acta::PreparaActa(1, &c)), int(acta::EstadoActa::Hecha));
        // The act states the same limit as before the new change, since only the records linked
        // afterwards fall under it.
        QVERIFY2(c.texto().contains(QStringLiteral("Los registros hasta el nº %1 se hicieron "
                                                   "antes de que el programa los encadenara")
                                        .arg(ultimo)),
                 qPrintable(c.texto()));
    }

    // A section whose fourth character is a blank reads "sección 001, mesa B".
    void puestoDescrito_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("texto");
        // The fields of a key are draw, district, section, station, PV, AB, TS and the two
        // positions. "V|B|S|2|3" is therefore vocal 2, substitute 3, and the blank that fills the
        // section must not appear in the text.
        QTest::newRow("sección con blanco")
            << "1|01|001 |B|V|B|S|2|3" << "distrito 01, sección 001, mesa B, vocal 2, suplente 3";
        // For a titular the second position is left out: "P|A|T|1|1" reads "presidente 1,
        // titular", and the letter of the section is kept.
        QTest::newRow("sección con letra")
            << "1|02|012A|A|P|A|T|1|1" << "distrito 02, sección 012A, mesa A, presidente 1, titular";
    }
    void puestoDescrito()
    {
        QFETCH(QString, clave);
        QFETCH(QString, texto);
        QCOMPARE(acta::DescribePuesto(clave), texto);
    }

    // The act is shown in the program's own viewer, and its "Imprimir" prints every page.
    void actaEnElVisorConImpresion()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QVERIFY(preparaSorteo(base, 0));
        const QString ruta = QDir(base.carpeta()).filePath("acta.pdf");
        acta::ContenidoActa contenido;
        QCOMPARE(int(acta::PreparaActa(1, &contenido)), int(acta::EstadoActa::Hecha));
        QString error;
        QVERIFY2(acta::EscribeActaPdf(contenido, ruta, &error), qPrintable(error));
        // The viewer is created without a parent, so nothing else deletes it; the delete at the
        // end of the test does.
        auto* visor = new VisorPdf;
        QVERIFY(visor->abre(ruta));
        QVERIFY(visor->paginas() > 0);
        // The action is found by its object name, so renaming it in the viewer makes this null and
        // stops the test at the next line.
        auto* imprimir = visor->findChild<QAction*>(QStringLiteral("btImprimirPdf"));
        QVERIFY(imprimir);
        const QString impreso = QDir(base.carpeta()).filePath("impreso.pdf");
        // Stands in for the printer dialog: it sends the output to a PDF file and returns true, as
        // if the user had accepted. The previous handler is put back straight after the action,
        // because this one refers to local variables.
        const auto anteriorImpresora = dialogos::respondeImpresora([&](QPrinter& impresora, int) {
            impresora.setOutputFormat(QPrinter::PdfFormat);
            impresora.setOutputFileName(impreso);
            return true;
        });
        m.limpia();
        imprimir->trigger();
        dialogos::respondeImpresora(anteriorImpresora);
        // No message box may appear, as printing is expected to finish without one; if one does,
        // its text is shown as the reason.
        QVERIFY2(m.cajas().isEmpty(), qPrintable(m.textos().join(u'\n')));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {impreso});
        QVERIFY(info.waitForFinished(60000));
        // pdfinfo prints a line such as "Pages:  3". The \b keeps 1 from matching the beginning of
        // 12, and the count must equal the pages that the viewer shows.
        QVERIFY2(QString::fromUtf8(info.readAllStandardOutput())
                     .contains(QRegularExpression(
                         QStringLiteral("Pages:\\s+%1\\b").arg(visor->paginas()))),
                 qPrintable(impreso));
        // A copy printed to a file names electors too: not readable by other users.
        QVERIFY(!(QFileInfo(impreso).permissions() & QFileDevice::ReadOther));
        delete visor;
    }

    // The draw page: the act and the check beside the list of draws.
    void botonesDeLaPagina()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QVERIFY(preparaSorteo(base, 0));
        QStringList abiertos;
        // As in diligenciaDesdeLaVentana, the opening of files is replaced by a list, and the
        // previous handler is put back at the end.
        const auto anterior =
            dialogos::respondeApertura([&](const QString& ruta, QWidget*) {
                abiertos << ruta;
                return true;
            });
        PaginaSorteos pagina;
        // The page has to be prepared after the draw has been made, so that it has draw 1 to work
        // on when the buttons are clicked.
        pagina.PreparaPaginaSorteos();
        auto* acta = pagina.findChild<QPushButton*>(QStringLiteral("btActaSorteo"));
        auto* verificar = pagina.findChild<QPushButton*>(QStringLiteral("btVerificarSorteo"));
        QVERIFY(acta && verificar);
        m.limpia();
        acta->click();
        // One click writes one act and opens it. The file must really exist and lie inside the
        // folder of the test database.
        QCOMPARE(abiertos.size(), 1);
        QVERIFY(QFile::exists(abiertos.first()));
        QVERIFY(abiertos.first().startsWith(base.carpeta()));
        QCOMPARE(m.cajas().last().icono, Mensajes::Icono::Informacion);
        QVERIFY(m.textos().last().contains(QStringLiteral("Acta del sorteo generada")));

        m.limpia();
        // The same button is used before and after the alteration: the first answer is
        // information, the second a warning, so the icon has to follow the result.
        verificar->click();
        QCOMPARE(m.cajas().last().icono, Mensajes::Icono::Informacion);
        QVERIFY2(m.textos().last().startsWith("El sorteo 1 coincide con su acta"),
                 qPrintable(m.textos().last()));
        // The president's first substitute is deleted behind the program's back while the page
        // stays open, so the second click must read the database again.
        QVERIFY(BaseDatosPrueba::ejecuta("DELETE FROM result WHERE numsorteo=1 AND pv='P' AND "
                                         "ts='S' AND orts=1"));
        m.limpia();
        verificar->click();
        QCOMPARE(m.cajas().last().icono, Mensajes::Icono::Aviso);
        QVERIFY2(m.textos().last().contains("Fila eliminada"), qPrintable(m.textos().last()));
        dialogos::respondeApertura(anterior);
    }
};

// Generates main(), creates the application object and runs the slots. The .moc file has to be
// included at the end because the class with Q_OBJECT is declared in this source and not in a
// header.
QTEST_MAIN(TstActa)
#include "tst_acta.moc"
