/*
 * Exercises the store layer against real Firebird databases, partly in this process and partly by
 * running the command-line program whose path is QUORVEL_CLI_PATH. Tests that need a ready
 * database build a BaseDatosPrueba first and check ok(), because what follows reads through the
 * shared connection store::DBMESAS(). Tests of opening behaviour damage the schema, call
 * CierraDBMESAS and then ConectaDBMESAS with the same config, and look at what the reopening
 * repaired. Tests of creation instead start crear-base in a QTemporaryDir and judge it by exit
 * code, error text and the files left behind. Access codes are checked through hashClave and
 * compruebaClave, whose result tells a current hash from an accepted older form.
 */
#include "BaseDatosPrueba.h"

#include "store/CargaMasiva.h"
#include "store/Clave.h"
#include "store/Conexion.h"
#include "store/CreaBase.h"
#include "store/Esquema.h"
#include "store/IndicesCenso.h"
#include "store/Provincias.h"
#include "util/Codigos.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlField>
#include <QtTest>

#include <sodium.h>

#include <atomic>
#include <thread>

// The database the program ships: schema, reference rows, the stored access code.
class TestStore : public QObject
{
    Q_OBJECT

private slots:
    // QtTest pairs this slot with tablasYColumnas by the _data suffix and runs the test once per
    // row, so renaming one of the two means renaming the other. The column names given to
    // addColumn must also match the QFETCH variables.
    void tablasYColumnas_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QStringList>("columnas");
        QTest::newRow("MESAS") << "MESAS"
                               << QStringList{"DT", "SEC", "MESA", "PRESI", "PRESI_S", "VOCAL",
                                              "VOCAL_S", "NUMELECTORES"};
        QTest::newRow("INC") << "INC" << QStringList{"ID", "INC"};
        QTest::newRow("MUNICIPI") << "MUNICIPI" << QStringList{"CODNUM", "MNOMBRE", "MPROVINCIA"};
        QTest::newRow("USUARIO") << "USUARIO" << QStringList{"CLAVE", "NOMBRE"};
    }
    // The comparison is on ordered lists, so a column that is moved fails just as a missing or
    // extra one does. A table that does not exist gives an empty record, which fails against the
    // expected names instead of passing unnoticed.
    void tablasYColumnas()
    {
        QFETCH(QString, tabla);
        QFETCH(QStringList, columnas);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        const QSqlRecord r = store::DBMESAS().record(tabla);
        QStringList nombres;
        for (int i = 0; i < r.count(); ++i)
            nombres << r.fieldName(i);
        QCOMPARE(nombres, columnas);
    }

    // Fixes the column counts of the wide tables and the relation between RESULT and its backup
    // RESULTBCK. Adding a column to either of those two, or to CINTA or CINTA1, has to be
    // reflected here.
    void columnasCintaYResult()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QSqlDatabase db = store::DBMESAS();
        QCOMPARE(db.record(QStringLiteral("CINTA")).count(), 46);
        // The 28 columns of the list file plus the three names kept for the person search.
        const QSqlRecord cinta1 = db.record(QStringLiteral("CINTA1"));
        QCOMPARE(cinta1.count(), 28 + 3);
        for (const char* busca : {"BUSCA_APELLIDO1", "BUSCA_APELLIDO2", "BUSCA_NOMBRE"})
            QVERIFY2(cinta1.contains(QString::fromLatin1(busca)), busca);
        const QSqlRecord result = db.record(QStringLiteral("RESULT"));
        const QSqlRecord bck = db.record(QStringLiteral("RESULTBCK"));
        // Together these checks prove that RESULTBCK is RESULT without FSUSTITUCION: the backup
        // has one column fewer, lacks that name, and has no name unknown to RESULT. A column added
        // to RESULT alone makes the counts differ by two and fails.
        QVERIFY(result.contains(QStringLiteral("FSUSTITUCION")));
        QVERIFY(!bck.contains(QStringLiteral("FSUSTITUCION")));
        QCOMPARE(bck.count(), result.count() - 1);
        for (int i = 0; i < bck.count(); ++i)
            QVERIFY2(result.contains(bck.fieldName(i)), qPrintable(bck.fieldName(i)));
        // Widths the loaders rely on.
        QCOMPARE(db.record(QStringLiteral("CINTA")).field(QStringLiteral("DOMICILIOELECTOR1")).length(), 56);
        QCOMPARE(result.field(QStringLiteral("IDENTIFICADOR")).length(), 9);
        QCOMPARE(db.record(QStringLiteral("INC")).field(QStringLiteral("INC")).length(), 250);
    }

    // A database made before the index of the electors who cannot be drawn gets it when it is
    // opened, and the list read through it still finds them.
    void indiceNoSorteablesEnBaseAnterior()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        // Row 1 has a birth date and row 2 leaves FENACI null. Only row 2 should therefore yield
        // the date FechaNuncaSorteable when ExpresionNoSorteable is evaluated, which is why the
        // last check expects ORDENCARGA 2.
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "INSERT INTO CINTA (ORDENCARGA, APELLIDO1, FENACI) VALUES (1, 'A', '1980-01-01')")));
        QVERIFY(BaseDatosPrueba::ejecuta(
            QStringLiteral("INSERT INTO CINTA (ORDENCARGA, APELLIDO1) VALUES (2, 'B')")));
        // Dropping the index imitates the older database. The count of 0 before the reopening
        // matters: without it, the later count of 1 could come from an index that had never gone
        // away.
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral("DROP INDEX IX_CINTA_NOSORTEABLE")));
        const QString cuenta = QStringLiteral(
            "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_CINTA_NOSORTEABLE'");
        QCOMPARE(BaseDatosPrueba::valor(cuenta).toInt(), 0);
        store::CierraDBMESAS();
        QString error;
        QVERIFY2(store::ConectaDBMESAS(base.config(), &error), qPrintable(error));
        QCOMPARE(BaseDatosPrueba::valor(cuenta).toInt(), 1);
        // The rows went in through CINTA and are read here from CENSO. The expression comes from
        // store rather than being written out, because Firebird can use an expression index only
        // when the query repeats the indexed expression.
        QCOMPARE(BaseDatosPrueba::valor(
                     QStringLiteral("SELECT ORDENCARGA FROM CENSO WHERE (%1) = DATE '%2'")
                         .arg(store::ExpresionNoSorteable(),
                              QLatin1String(store::FechaNuncaSorteable())))
                     .toInt(),
                 2);
    }

    // A census load killed between switching the census indexes off and rebuilding them
    // leaves them off; the next opening of the database rebuilds every one of them.
    // Indexes a load left off (killed while it wrote) are rebuilt when the database is opened,
    // those of the census and those of the lists alike.
    void indicesApagadosSeReparan_data()
    {
        QTest::addColumn<QStringList>("apagados");
        QTest::newRow("ninguno") << QStringList{};
        QTest::newRow("uno") << QStringList{QStringLiteral("IX_CINTA_APELLIDOS")};
        QTest::newRow("todos los del censo") << store::IndicesSecundariosCenso();
        QTest::newRow("uno de la lista") << QStringList{QStringLiteral("IX_CINTA1_O_NOMBRE")};
        QTest::newRow("todos") << store::IndicesSecundariosCenso() + store::nombresIndicesListas();
    }
    void indicesApagadosSeReparan()
    {
        QFETCH(QStringList, apagados);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        // One row in each table is written while the indexes are still on. The lookups at the end
        // must find these rows again, so they check the contents of the rebuilt indexes and not
        // only their flags.
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "INSERT INTO CINTA (ORDENCARGA, APELLIDO1, IDENTIFICADOR) VALUES (1, 'A', '1X')")));
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "INSERT INTO CINTA1 (ORDENCARGA, NOMBRE, NIE) VALUES (7, 'ANA', '123')")));
        for (const QString& indice : apagados)
            QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral("ALTER INDEX %1 INACTIVE").arg(indice)));
        // Collects the inactive indexes of all the tables whose indexes can be switched off, in
        // one sorted list. Sorting is needed because the groups come in the order of
        // TablasConIndicesApagables, while the expected names come in the order of the data row.
        auto inactivos = [] {
            QStringList todos;
            for (const store::IndicesDeTabla& g : store::TablasConIndicesApagables())
                todos << store::IndicesInactivos(store::DBMESAS(), g);
            todos.sort();
            return todos;
        };
        QStringList esperados = apagados;
        esperados.sort();
        // Confirms that ALTER INDEX really left exactly these indexes off. Otherwise the empty
        // list expected after the reopening would prove nothing.
        QCOMPARE(inactivos(), esperados);
        store::CierraDBMESAS();
        QString error;
        QVERIFY2(store::ConectaDBMESAS(base.config(), &error), qPrintable(error));
        QCOMPARE(inactivos(), QStringList{});
        // The + 1 stands for the one active index of the table that is not in the list of
        // switchable ones. Firebird may hold NULL in RDB$INDEX_INACTIVE for an active index, so
        // COALESCE turns it into 0; a plain comparison with 0 would miss those indexes.
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral(
                     "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME = 'CENSO' AND "
                     "COALESCE(RDB$INDEX_INACTIVE, 0) = 0")).toInt(),
                 int(store::IndicesSecundariosCenso().size()) + 1);
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral(
                     "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME = 'CINTA1' AND "
                     "COALESCE(RDB$INDEX_INACTIVE, 0) = 0")).toInt(),
                 int(store::nombresIndicesListas().size()) + 1);
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral(
                     "SELECT FIRST 1 ORDENCARGA FROM CINTA1 WHERE NIE = '123' ORDER BY NOMBRE, "
                     "ORDENCARGA")).toInt(),
                 7);
        // Switching them off and on again, as a load does, keeps the rows found through them.
        QString e;
        // DesactivaIndicesCenso deals with the census group alone, so 4 indexes are off whatever
        // the data row was. ActivaIndicesCenso reports through its last argument how many it
        // rebuilt, and that must be the same 4. A change in the number of secondary census indexes
        // has to be carried to both checks.
        QVERIFY2(store::DesactivaIndicesCenso(store::DBMESAS(), &e), qPrintable(e));
        QCOMPARE(store::IndicesCensoInactivos(store::DBMESAS()).size(), 4);
        int reparados = 0;
        QVERIFY2(store::ActivaIndicesCenso(store::DBMESAS(), &e, &reparados), qPrintable(e));
        QCOMPARE(reparados, 4);
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral(
                     "SELECT ORDENCARGA FROM CINTA WHERE IDENTIFICADOR = '1X'")).toInt(),
                 1);
    }

    // Closing the connection (the draw does it to copy the database file) stops a background
    // read on an attachment of its own and returns only once that attachment is closed: then
    // nothing of this process holds the file, and another program can open it.
    void cierreDetieneLecturasEnSegundoPlano()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        const store::ConfigConexion config = base.config();
        // These flags are written by the reading thread and read by the test thread, hence atomic.
        // adjunta says that the reader has opened and prepared its query, vueltas counts finished
        // reads, and soltada says that the reader object is already gone.
        std::atomic<bool> adjunta{false};
        std::atomic<bool> soltada{false};
        std::atomic<int> vueltas{0};
        auto registro = std::make_shared<store::LecturaEnSegundoPlano>();
        QVERIFY(!registro->detenida());
        // The thread takes its own copy of the shared pointer, and the lambda is mutable because
        // it resets that copy. The rest is captured by reference, which holds because the thread
        // is joined before those locals go out of scope.
        std::thread hilo([&, registro]() mutable {
            {
                // lector lives in an inner block so that it is destroyed before soltada is set and
                // before the registration is released. With the release first, CierraDBMESAS could
                // return while the attachment still held the file.
                store::CargaMasiva lector;
                QString e;
                store::CargaMasiva::Sentencia* s = nullptr;
                if (lector.abre(config, &e) &&
                    (s = lector.prepara("SELECT COUNT(*) FROM MUNICIPI", &e))) {
                    adjunta = true;
                    // Reads over and over until asked to stop.
                    while (!registro->detenida() && s->abreCursor(&e) && s->siguiente(&e)) {
                        s->cierraCursor();
                        ++vueltas;
                    }
                }
                lector.deshace();
            }
            soltada = true;
            registro.reset();
        });
        // Leaves the thread's copy as the only owner, so the registration ends exactly when the
        // thread resets it. If this copy were kept, the registration would still be alive during
        // CierraDBMESAS, on the very thread that is waiting.
        registro.reset();
        // More than two finished reads show that the loop is truly running when the close comes.
        // If the reader cannot open the database, adjunta stays false and the wait ends after 30
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(adjunta && vueltas > 2, 30000);
        QVERIFY(!soltada);
        // soltada was false just before this call and must be true just after it, with no waiting
        // in between. That is the proof that the close itself waited for the reader; the join
        // comes later, so it cannot be what made the flag true.
        store::CierraDBMESAS();
        QVERIFY(soltada);
        hilo.join();
        // A read that starts after the closing is not stopped by it.
        QVERIFY(!store::LecturaEnSegundoPlano().detenida());
        // The other program is the command-line tool, which exports the tables from the same
        // folder as a separate process. Its exit code 0 shows that it could open the database; its
        // error output is shown if it could not.
        QProcess p;
        p.start(QStringLiteral(QUORVEL_CLI_PATH),
                {QStringLiteral("--carpeta"), base.carpeta(), QStringLiteral("exportar-mesas"),
                 QStringLiteral("--salida"), QDir(base.carpeta()).filePath(QStringLiteral("m.xls"))});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    }

    // Both inserts carry the same values except ORDENCARGA, 1 and then 2. The second must be
    // refused, so the unique key lies in the other columns and a different elector does not make a
    // second row for the same post acceptable.
    void claveUnicaDeResultado()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        const QString ins = QStringLiteral(
            "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS, "
            "ORDENCARGA) VALUES (1, '01', '001A', 'A', 'P', 'T', 'A', 1, 1, %1)");
        QVERIFY(BaseDatosPrueba::ejecuta(ins.arg(1)));
        QSqlQuery q(store::DBMESAS());
        QVERIFY(!q.exec(ins.arg(2)));
    }

    // MIEMBROS must hold exactly one row: the first next() succeeds and the second fails. The
    // values are read by position, so a column added to the SELECT anywhere but at the end shifts
    // the checks below it.
    void filasIniciales()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        QSqlQuery q(store::DBMESAS());
        QVERIFY(q.exec(QStringLiteral(
            "SELECT P_TITULO_1, P_TITULO_2, V_TITULO_1, V_TITULO_2, EDAD1, EDAD2, "
            "NUMSORTEOSRESERVA, SORTEARCERE, HORASORTEO, FECHAELECTORAL, JUNTADE FROM MIEMBROS")));
        QVERIFY(q.next());
        for (int i = 0; i < 4; ++i)
            QCOMPARE(q.value(i).toInt(), 0);
        QCOMPARE(q.value(4).toInt(), 18);
        QCOMPARE(q.value(5).toInt(), 70);
        QCOMPARE(q.value(6).toInt(), 2);
        QCOMPARE(q.value(7).toString(), QStringLiteral("N"));
        QCOMPARE(q.value(8).toString(), QStringLiteral("00:00"));
        QVERIFY(q.value(9).isNull());
        QVERIFY(q.value(10).isNull());
        QVERIFY(!q.next());
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral("SELECT COUNT(*) FROM USUARIO")).toInt(), 1);
    }

    // The prefix fixes the algorithm and its cost: m=65536 is in KiB, that is 64 MiB, with 2
    // passes and 1 lane, the interactive limits of libsodium. Neither the plain code nor its old
    // form may appear anywhere in the stored text.
    void claveGuardadaComoHash()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        const QString guardada =
            BaseDatosPrueba::valor(QStringLiteral("SELECT CLAVE FROM USUARIO")).toString();
        QVERIFY2(guardada.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$")),
                 qPrintable(guardada));
        QVERIFY(!guardada.contains(BaseDatosPrueba::clave()));
        QVERIFY(!guardada.contains(store::formaAntigua(BaseDatosPrueba::clave())));
        QCOMPARE(store::compruebaClave(QStringLiteral("sorteo"), guardada),
                 store::ResultadoClave::Correcta);
        QCOMPARE(store::compruebaClave(QStringLiteral("SORTEA"), guardada),
                 store::ResultadoClave::Incorrecta);
    }

    // Case and surrounding blanks do not count when a code is checked. Since two hashes of one
    // code differ, a code can be verified only through compruebaClave and never by hashing it
    // again and comparing texts.
    void clavesNormalizadas()
    {
        const QString h = store::hashClave(QStringLiteral("ABC"));
        QVERIFY(h != store::hashClave(QStringLiteral("ABC"))); // fresh salt every time
        for (const QString& t : {QStringLiteral("abc"), QStringLiteral("ABC   "),
                                 QStringLiteral("  ABC")})
            QCOMPARE(store::compruebaClave(t, h), store::ResultadoClave::Correcta);
        QCOMPARE(store::compruebaClave(QStringLiteral("ABCD"), h),
                 store::ResultadoClave::Incorrecta);
        // The reversible form of older databases is still recognised, to be upgraded.
        QCOMPARE(store::formaAntigua(QStringLiteral("abc")), QStringLiteral("GHI&&&"));
        // A match in the old form gives a result of its own, CorrectaFormaAntigua, so the caller
        // can let the user in and still know that the stored value should be replaced. A wrong
        // code gives plain Incorrecta in both forms.
        QCOMPARE(store::compruebaClave(QStringLiteral("ABC"), QStringLiteral("GHI&&&")),
                 store::ResultadoClave::CorrectaFormaAntigua);
        QCOMPARE(store::compruebaClave(QStringLiteral("ABD"), QStringLiteral("GHI&&&")),
                 store::ResultadoClave::Incorrecta);
        // Two null strings are equal, yet the answer is Incorrecta: a database with no stored code
        // is not opened by typing none.
        QCOMPARE(store::compruebaClave(QString(), QString()), store::ResultadoClave::Incorrecta);
    }

    // Stored hashes are refused when their parameters are below what the program writes: an
    // attacker who can write the database must not make guessing cheap, nor plant a hash of
    // their own making that is fast to break.
    void parametrosDebilesRechazados_data()
    {
        QTest::addColumn<QString>("almacenada");
        // The enum travels as int, so the column needs no metatype of its own; the test converts
        // the result back in the same way before comparing.
        QTest::addColumn<int>("resultado");
        // The rows hash the code already normalised, because compruebaClave normalises what is
        // typed before it compares. This is how abc, typed in the test, matches a hash made from
        // ABC.
        const QByteArray clave = store::normalizaClave(QStringLiteral("ABC")).toUtf8();
        // Builds a stored hash with libsodium at the cost asked for, with memoria in bytes. The
        // resulting text carries its own algorithm, cost and salt, so compruebaClave can judge the
        // parameters from the string alone.
        auto argon = [&clave](unsigned long long pasadas, size_t memoria, bool id) {
            char s[crypto_pwhash_STRBYTES];
            if (id)
                crypto_pwhash_str(s, clave.constData(), clave.size(), pasadas, memoria);
            else
                crypto_pwhash_argon2i_str(s, clave.constData(), clave.size(), pasadas, memoria);
            return QString::fromLatin1(s);
        };
        const QByteArray sal("0123456789abcdef");
        // Writes the older text form: iterations, salt and hash, the last two in base64, separated
        // by dollar signs. The salt parameter hides the outer sal on purpose of the rows below,
        // which vary iterations, salt and hash length one at a time.
        auto pbkdf2 = [&](int iteraciones, const QByteArray& sal, int largo) {
            return QStringLiteral("PBKDF2-SHA256$%1$%2$%3")
                .arg(iteraciones)
                .arg(QString::fromLatin1(sal.toBase64()),
                     QString::fromLatin1(
                         store::pbkdf2Sha256(clave, sal, iteraciones, largo).toBase64()));
        };
        const int incorrecta = int(store::ResultadoClave::Incorrecta);
        QTest::newRow("argon2id interactivo")
            << argon(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE, true)
            << int(store::ResultadoClave::Correcta);
        QTest::newRow("argon2id de más coste")
            << argon(crypto_pwhash_OPSLIMIT_INTERACTIVE + 1, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                     true)
            << int(store::ResultadoClave::Correcta);
        // 8192 bytes is the least memory libsodium accepts and is written as m=8, against the
        // m=65536 of a new hash. The code is the right one, so the refusal can come only from the
        // parameters; the rows with one pass and with argon2i work in the same way.
        QTest::newRow("argon2id con poca memoria")
            << argon(crypto_pwhash_OPSLIMIT_INTERACTIVE, 8192, true) << incorrecta;
        QTest::newRow("argon2id de una pasada")
            << argon(1, crypto_pwhash_MEMLIMIT_INTERACTIVE, true) << incorrecta;
        QTest::newRow("argon2i") << argon(crypto_pwhash_argon2i_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_argon2i_MEMLIMIT_INTERACTIVE, false)
                                 << incorrecta;
        // Enough passes, a 16-byte salt and a 32-byte hash are accepted, but as an old form. Each
        // row after it lowers one of these figures, to 1,000 or 1 pass, a 4-byte salt or a 4-byte
        // hash, and must be refused although the code is right.
        QTest::newRow("PBKDF2 de 100.000 pasadas")
            << pbkdf2(100000, sal, 32) << int(store::ResultadoClave::CorrectaFormaAntigua);
        QTest::newRow("PBKDF2 de 1.000 pasadas") << pbkdf2(1000, sal, 32) << incorrecta;
        QTest::newRow("PBKDF2 de una pasada") << pbkdf2(1, sal, 32) << incorrecta;
        QTest::newRow("PBKDF2 con sal corta") << pbkdf2(100000, "0123", 32) << incorrecta;
        QTest::newRow("PBKDF2 con hash corto") << pbkdf2(100000, sal, 4) << incorrecta;
    }
    void parametrosDebilesRechazados()
    {
        QFETCH(QString, almacenada);
        QFETCH(int, resultado);
        QCOMPARE(int(store::compruebaClave(QStringLiteral("abc"), almacenada)), resultado);
        // A wrong code never matches, whatever the form.
        QCOMPARE(int(store::compruebaClave(QStringLiteral("abd"), almacenada)),
                 int(store::ResultadoClave::Incorrecta));
    }

    // The 64 bytes asked for are two SHA-256 blocks of 32, so the vectors also check that the
    // second block is derived with its own counter and joined in the right order. One block alone
    // would not show that.
    void pbkdf2VectoresConocidos()
    {
        // RFC 7914 section 11 test vectors for PBKDF2-HMAC-SHA256.
        QCOMPARE(store::pbkdf2Sha256("passwd", "salt", 1, 64).toHex(),
                 QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                            "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"));
        QCOMPARE(store::pbkdf2Sha256("Password", "NaCl", 80000, 64).toHex(),
                 QByteArray("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                            "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"));
    }

    void municipiosConDigitoDeControl()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        QSqlQuery q(store::DBMESAS());
        QVERIFY(q.exec(QStringLiteral("SELECT CODNUM, MNOMBRE, MPROVINCIA FROM MUNICIPI")));
        int municipios = 0, paises = 0;
        while (q.next()) {
            const QString cod = q.value(0).toString();
            // The length is checked first because at(5) below needs six characters. The sixth is
            // the control digit of the first five: for 150308, DigitoControlMunicipio receives
            // 15030 and must return 8.
            QCOMPARE(cod.size(), 6);
            QCOMPARE(cod.at(5).unicode() - '0', DigitoControlMunicipio(cod.left(5)));
            // Countries share the table with municipalities and are told apart by the prefix 66,
            // which is no province code, so their province stays empty. For the others the
            // province text must equal the name given by the first two digits.
            if (cod.startsWith(QStringLiteral("66"))) {
                ++paises;
                QVERIFY(q.value(2).toString().isEmpty());
            } else {
                ++municipios;
                QCOMPARE(q.value(2).toString(), store::NombreProvincia(cod.left(2)));
            }
        }
        QCOMPARE(municipios, 8131);
        QCOMPARE(paises, 245);
        QCOMPARE(BaseDatosPrueba::valor(
                     QStringLiteral("SELECT MNOMBRE FROM MUNICIPI WHERE CODNUM='661086'")).toString(),
                 QStringLiteral("ESPAÑA"));
        QCOMPARE(BaseDatosPrueba::valor(
                     QStringLiteral("SELECT MPROVINCIA FROM MUNICIPI WHERE CODNUM='150308'")).toString(),
                 QStringLiteral("A CORUÑA"));
    }

    // Codes must be two digits from the province range: 53 and 66 lie outside it, and 1 is not
    // completed to 01. What is not a province gives an empty string rather than an error.
    void provincias_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("01") << "01" << "ALAVA";
        QTest::newRow("08") << "08" << "BARCELONA";
        QTest::newRow("15") << "15" << "A CORUÑA";
        QTest::newRow("52") << "52" << "MELILLA";
        QTest::newRow("53") << "53" << "";
        QTest::newRow("66") << "66" << "";
        QTest::newRow("1") << "1" << "";
        QTest::newRow(" 1") << " 1" << "";
        QTest::newRow("blancos") << "  " << "";
    }
    void provincias()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, nombre);
        QCOMPARE(store::NombreProvincia(codigo), nombre);
    }

    // A code asked for on the standard input and not given, or longer than the login takes, is
    // refused and nothing is created: it never becomes another code than the one typed.
    void crearBaseConClaveNoValida_data()
    {
        QTest::addColumn<QByteArray>("entrada");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("línea vacía") << QByteArray("\n") << QStringLiteral("ninguna clave");
        // The tab and the carriage return here lie at the ends and are dropped with the blanks, so
        // the answer is that no code was given. A tab between letters, as in the row further down,
        // is reported as a control character instead.
        QTest::newRow("blancos") << QByteArray("   \t \r\n") << QStringLiteral("ninguna clave");
        QTest::newRow("sin entrada") << QByteArray() << QStringLiteral("ninguna clave");
        QTest::newRow("ocho caracteres") << QByteArray("ABCDEFGH\n")
                                         << QStringLiteral("tiene 8 caracteres");
        // PEÑASCO is 7 characters but 8 bytes in UTF-8. The message must say 7, which shows that
        // the length is counted in characters after decoding.
        QTest::newRow("siete con acento") << QByteArray("PEÑASCO\n")
                                          << QStringLiteral("tiene 7 caracteres");
        // Nobody could type these at the login.
        QTest::newRow("tabulador dentro") << QByteArray("AB\tCD\n")
                                          << QStringLiteral("carácter de control (código 9)");
        // The explicit size 6 is needed: without it QByteArray would stop at the NUL and the
        // program would receive only AB, a different input from the one under test.
        QTest::newRow("NUL dentro") << QByteArray("AB\0CD\n", 6)
                                    << QStringLiteral("carácter de control (código 0)");
        QTest::newRow("escape") << QByteArray("\x1b[A\n")
                                << QStringLiteral("carácter de control (código 27)");
    }
    void crearBaseConClaveNoValida()
    {
        QFETCH(QByteArray, entrada);
        QFETCH(QString, mensaje);
        QTemporaryDir dir;
        const QString carpeta = dir.filePath(QStringLiteral("nueva"));
        QProcess p;
        p.start(QStringLiteral(QUORVEL_CLI_PATH),
                {QStringLiteral("--carpeta"), carpeta, QStringLiteral("crear-base"),
                 QStringLiteral("--clave-stdin")});
        QVERIFY(p.waitForStarted(30000));
        p.write(entrada);
        // Closing the channel gives the program its end of input. In the row with no input at all
        // this is what lets it stop waiting and report that there is no code.
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(120000));
        const QString error = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(p.exitCode() == 2, qPrintable(error));
        QVERIFY2(error.contains(mensaje), qPrintable(error));
        QVERIFY(!QFileInfo::exists(carpeta + QStringLiteral("/MESAS.FDB")));
        // The folder itself must be missing too, so the code has to be checked before crear-base
        // makes any directory.
        QVERIFY(!QFileInfo::exists(carpeta));
    }

    // Runs the program three times with one QProcess, each start coming after the previous run has
    // finished. The folder is two levels deep and neither exists, so the successful run must
    // create both.
    void crearBaseDesdeLaLineaDeOrdenes()
    {
        QTemporaryDir dir;
        const QString carpeta = dir.filePath(QStringLiteral("nueva/carpeta"));
        QProcess p;
        // A code on the command line is refused (the process list shows it to everyone) and
        // nothing is created.
        p.start(QStringLiteral(QUORVEL_CLI_PATH),
                {QStringLiteral("--carpeta"), carpeta, QStringLiteral("crear-base"),
                 QStringLiteral("--clave"), QStringLiteral("xyz")});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(!QFileInfo::exists(carpeta + QStringLiteral("/MESAS.FDB")));
        // It is read from the standard input.
        p.start(QStringLiteral(QUORVEL_CLI_PATH),
                {QStringLiteral("--carpeta"), carpeta, QStringLiteral("crear-base"),
                 QStringLiteral("--clave-stdin")});
        QVERIFY(p.waitForStarted(30000));
        p.write("xyz\n");
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        // Built under a temporary name: only the database is left in the folder.
        QCOMPARE(QDir(carpeta).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("MESAS.FDB")});
        QVERIFY(QFileInfo::exists(carpeta + QStringLiteral("/MESAS.FDB")));
        QVERIFY(QFileInfo(carpeta + QStringLiteral("/WTextos")).isDir());
        const QDateTime antes = QFileInfo(carpeta + QStringLiteral("/MESAS.FDB")).lastModified();

        // A second run refuses and leaves the database alone.
        p.start(QStringLiteral(QUORVEL_CLI_PATH),
                {QStringLiteral("--carpeta"), carpeta, QStringLiteral("crear-base")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("ya existe")));
        // The time is compared before ConectaDBMESAS below opens the file, because opening a
        // database can write to it.
        QCOMPARE(QFileInfo(carpeta + QStringLiteral("/MESAS.FDB")).lastModified(), antes);

        QString error;
        QVERIFY2(store::ConectaDBMESAS(store::ConfigConexion::desdeEntorno(carpeta), &error),
                 qPrintable(error));
        const QString guardada =
            BaseDatosPrueba::valor(QStringLiteral("SELECT CLAVE FROM USUARIO")).toString();
        // The code was sent as xyz and is checked as XYZ, which follows the same normalisation as
        // at the login. The connection is then closed before the temporary folder is removed.
        QCOMPARE(store::compruebaClave(QStringLiteral("XYZ"), guardada),
                 store::ResultadoClave::Correcta);
        store::CierraDBMESAS();
    }

    // A creation killed halfway leaves no MESAS.FDB (it is built under another name), so the
    // next start does not open a database without access code or municipalities.
    void crearBaseInterrumpida()
    {
        QTemporaryDir dir;
        QProcess p;
        p.start(QStringLiteral(QUORVEL_CLI_PATH),
                {QStringLiteral("--carpeta"), dir.path(), QStringLiteral("crear-base")});
        QVERIFY(p.waitForStarted(30000));
        bool visto = false;
        QElapsedTimer reloj;
        reloj.start();
        // Polls every 5 ms for the hidden file under construction, and gives up if the program
        // ends by itself or 60 seconds pass. Killing it before the file appears would test
        // nothing.
        while (!visto && p.state() == QProcess::Running && reloj.elapsed() < 60000) {
            visto = !QDir(dir.path())
                         .entryList({QStringLiteral(".MESAS.FDB.*")}, QDir::Files | QDir::Hidden)
                         .isEmpty();
            if (!visto)
                QThread::msleep(5);
        }
        QVERIFY2(visto, "the database under construction was never seen");
        // Lets the construction advance a little before the kill, so that the file left behind is
        // a partly built one. The run must still be unfinished at that point, since MESAS.FDB is
        // expected to be absent.
        QThread::msleep(200);
        p.kill();
        QVERIFY(p.waitForFinished(30000));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("MESAS.FDB"))));
        const QStringList restos =
            QDir(dir.path()).entryList({QStringLiteral(".MESAS.FDB.*")}, QDir::Files | QDir::Hidden);
        QCOMPARE(restos.size(), 1); // the killed creation could not remove its file
        // And a new creation in the same folder works and takes the leftover away.
        p.start(QStringLiteral(QUORVEL_CLI_PATH),
                {QStringLiteral("--carpeta"), dir.path(), QStringLiteral("crear-base")});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("MESAS.FDB"))));
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral(".MESAS.FDB.*")},
                                            QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // What killed creations leave is removed; the file of a creation whose process still runs
    // is kept, and so is everything else in the folder.
    void restosDeCreacion()
    {
        QTemporaryDir dir;
        const store::ConfigConexion config = store::ConfigConexion::desdeEntorno(dir.path());
        QProcess muerto;
        muerto.start(QStringLiteral("true"));
        QVERIFY(muerto.waitForFinished(30000));
        // QProcess gives 0 as process id once the program has ended, and then 999999999 is used,
        // well above the highest id Linux assigns (4194304), so no running process can own it.
        const qint64 pidMuerto = muerto.processId() > 0 ? muerto.processId() : 999999999;
        // The owner's process id is part of the name, after MESAS.FDB. This file carries the id of
        // the test itself, which is running, so it must be kept.
        const QString vivo = QStringLiteral(".MESAS.FDB.%1.0123abcd.creando")
                                 .arg(QCoreApplication::applicationPid());
        const QString deMuerto = QStringLiteral(".MESAS.FDB.%1.4567ef01.creando").arg(pidMuerto);
        const QString sinProceso = QStringLiteral(".MESAS.FDB.89ab2345.creando");
        const QStringList ajenos = {QStringLiteral("MESAS.FDB"), QStringLiteral(".OTRA.FDB.1.a.creando"),
                                    QStringLiteral(".MESAS.FDB.1.a.copia")};
        // The files are empty, so QuitaRestosCreacion has only their names to go by. It must
        // remove two, the one of the dead process and the one with no process id, and leave the
        // finished database and the files of other kinds.
        for (const QString& n : QStringList{vivo, deMuerto, sinProceso} + ajenos) {
            QFile f(dir.filePath(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(store::QuitaRestosCreacion(config), 2);
        QStringList quedan = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        quedan.sort();
        QStringList esperados = QStringList{vivo} + ajenos;
        esperados.sort();
        QCOMPARE(quedan, esperados);
    }

    // The hidden copy of a draw's backup whose process was killed goes too; that of a running
    // process stays.
    void restosDeCopias()
    {
        QTemporaryDir dir;
        const store::ConfigConexion config = store::ConfigConexion::desdeEntorno(dir.path());
        QProcess muerto;
        muerto.start(QStringLiteral("true"));
        QVERIFY(muerto.waitForFinished(30000));
        const qint64 pidMuerto = muerto.processId() > 0 ? muerto.processId() : 999999999;
        const QString vivo = QStringLiteral(".MESAS.FDB.%1.0123abcd.copia")
                                 .arg(QCoreApplication::applicationPid());
        const QString deMuerto = QStringLiteral(".MESAS.FDB.%1.4567ef01.copia").arg(pidMuerto);
        for (const QString& n : {vivo, deMuerto, QStringLiteral("MESAS.FDB")}) {
            QFile f(dir.filePath(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(store::QuitaRestosCreacion(config), 1);
        QStringList quedan = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        quedan.sort();
        QCOMPARE(quedan, (QStringList{vivo, QStringLiteral("MESAS.FDB")}));
    }

    // The folder exists but holds no database. The opening must fail with a message for the user
    // and must not create the file's connection halfway: DBMESAS() has to be closed afterwards.
    void baseInexistenteDaMensajeClaro()
    {
        QTemporaryDir dir;
        QString error;
        QVERIFY(!store::ConectaDBMESAS(store::ConfigConexion::desdeEntorno(dir.path()), &error));
        QVERIFY2(error.startsWith(QStringLiteral("No se puede abrir la base de datos")),
                 qPrintable(error));
        QVERIFY(!store::DBMESAS().isOpen());
    }
};

// Supplies a main with a QCoreApplication and no graphical interface, enough for QProcess and the
// SQL driver. The moc file is included after it because a Q_OBJECT class declared in a .cpp needs
// its generated code in the same unit.
QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
