/*
 * Runs the command-line program as a child process, lets it write a census file, and judges the
 * result from outside by exit code, printed text, file hash and loaded contents. In the tests that
 * load the file, census::CargaCenso reads it into a fresh test database, and SQL over CINTA and
 * MESAS then checks what arrived. Those tests need the database open first, then the file written,
 * then the load, because the later queries see only what the load stored. The remaining tests need
 * no database: they compare files byte for byte or check how bad arguments and failed writes are
 * reported.
 */
#include "BaseDatosPrueba.h"
#include "MensajesGuionados.h"

#include "census/CargaCenso.h"
#include "census/RegistroCenso.h"
#include "store/Conexion.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// quorvel-cli censo-ejemplo: a synthetic census in the real format that the loader takes whole,
// with the stations asked for, reproducible from its seed, and refused or failed cleanly.
class TestCensoEjemplo : public QObject
{
    Q_OBJECT

private:
    // The caller owns the returned process and wraps it in a unique_ptr. The arguments travel as a
    // list, with no shell in between, so a path with spaces needs no quoting.
    static QProcess* ejecuta(const QStringList& argumentos)
    {
        auto* p = new QProcess;
        p->start(QStringLiteral(QUORVEL_CLI_PATH),
                 QStringList{QStringLiteral("censo-ejemplo")} + argumentos);
        // Blocks until the child ends, for at most 120 seconds, so that the exit code, the output
        // and the written file can be examined straight after the call.
        p->waitForFinished(120000);
        return p;
    }
    // Gives the raw SHA-256 digest, or an empty array when the file cannot be opened. A file of
    // zero bytes still has a 32-byte digest, so an empty result means the file could not be read,
    // not that it had no content.
    static QByteArray huella(const QString& ruta)
    {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

private slots:
    void cargaElCensoPedido_data()
    {
        QTest::addColumn<int>("electores");
        QTest::addColumn<int>("mesas"); // 0: not given
        QTest::addColumn<int>("mesasEsperadas");
        // The first two rows are the extremes: every elector in one station, and 7 electors in 7
        // stations, where each station can hold only one.
        QTest::newRow("una mesa") << 40 << 1 << 1;
        QTest::newRow("tantas mesas como electores") << 7 << 7 << 7;
        QTest::newRow("mesas pedidas") << 3000 << 4 << 4;
        // With no station count the program chooses it: 3000 / 750 = 4, the same result as the row
        // above that asks for 4.
        QTest::newRow("unos 750 por mesa") << 3000 << 0 << 4;
        QTest::newRow("muchas mesas pequeñas") << 2500 << 60 << 60;
    }
    void cargaElCensoPedido()
    {
        QFETCH(int, electores);
        QFETCH(int, mesas);
        QFETCH(int, mesasEsperadas);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("censo.txt"));
        QStringList args{ruta, QStringLiteral("--electores"), QString::number(electores)};
        // Zero leaves the option out altogether instead of passing "--mesas 0", so the program's
        // own choice is what gets tested.
        if (mesas > 0)
            args << QStringLiteral("--mesas") << QString::number(mesas);
        std::unique_ptr<QProcess> p(ejecuta(args));
        QCOMPARE(p->exitCode(), 0);
        QVERIFY(QString::fromUtf8(p->readAllStandardOutput())
                    .contains(QStringLiteral("%1 electores en %2 mesas").arg(electores).arg(mesasEsperadas)));

        // Has to exist before the load starts, so that any message the load shows gets a scripted
        // answer instead of waiting for a person.
        MensajesGuionados mensajes;
        const auto r = census::CargaCenso(ruta);
        QCOMPARE(int(r.estado), int(census::EstadoCarga::Correcta));
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral("SELECT COUNT(*) FROM CINTA")).toInt(),
                 electores);
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral("SELECT COUNT(*) FROM MESAS")).toInt(),
                 mesasEsperadas);
        // The stations' own totals must add up to the number of rows in CINTA, so no elector is
        // counted in two stations or in none.
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral("SELECT SUM(NUMELECTORES) FROM MESAS"))
                     .toInt(),
                 electores);
        // Every station has electors, both kinds of census appear in a big enough file, and
        // names keep their accents through the Latin-1 file.
        QVERIFY(BaseDatosPrueba::valor(QStringLiteral("SELECT MIN(NUMELECTORES) FROM MESAS"))
                    .toInt() >= 1);
        // The rows of 7 and 40 electors skip these checks, since so few people need not include
        // both kinds of census or an accented surname.
        if (electores >= 2500) {
            QVERIFY(BaseDatosPrueba::valor(QStringLiteral(
                                               "SELECT COUNT(*) FROM CINTA WHERE TIPOFICHERO='CERE'"))
                        .toInt() > 0);
            QVERIFY(BaseDatosPrueba::valor(
                        QStringLiteral("SELECT COUNT(*) FROM CINTA WHERE APELLIDO1 LIKE '%Í%' "
                                       "OR APELLIDO1 LIKE '%Ñ%'"))
                        .toInt() > 0);
            // Stations of a real town vary in size, by up to a quarter around the mean.
            if (mesas > 0) {
                const int minimo =
                    BaseDatosPrueba::valor(QStringLiteral("SELECT MIN(NUMELECTORES) FROM MESAS")).toInt();
                const int maximo =
                    BaseDatosPrueba::valor(QStringLiteral("SELECT MAX(NUMELECTORES) FROM MESAS")).toInt();
                QVERIFY(minimo < maximo);
                // Integer arithmetic, left to right. For 3000 in 4 stations the mean is 750 and
                // the limits are 450 and 1050; for 2500 in 60 the mean is 41 and the limits are 24
                // and 57. They are wider than a quarter, which leaves room for rounding in small
                // stations.
                QVERIFY(minimo >= electores / mesas * 6 / 10);
                QVERIFY(maximo <= electores / mesas * 14 / 10);
            }
        }
    }

    // The sample reads like a real census: one address and postcode per station, first names
    // that go with the elector's sex, birth places that the municipality table knows.
    void pareceUnCensoReal()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("censo.txt"));
        std::unique_ptr<QProcess> p(ejecuta({ruta, QStringLiteral("--electores"),
                                             QStringLiteral("3000"), QStringLiteral("--mesas"),
                                             QStringLiteral("6")}));
        QCOMPARE(p->exitCode(), 0);
        MensajesGuionados mensajes;
        QCOMPARE(int(census::CargaCenso(ruta).estado), int(census::EstadoCarga::Correcta));
        auto cuenta = [](const char* sql) {
            return BaseDatosPrueba::valor(QString::fromLatin1(sql)).toInt();
        };
        // The inner query keeps only the stations with more than one address or postcode, and the
        // outer one counts them, so zero means that no station breaks the rule.
        QCOMPARE(cuenta("SELECT COUNT(*) FROM (SELECT DISTRITO FROM CINTA GROUP BY DISTRITO, "
                        "SECCION, MESA HAVING COUNT(DISTINCT DIRMESA1) > 1 OR "
                        "COUNT(DISTINCT CODPOSTALMESA) > 1)"),
                 0);
        // Without this, a file with one address for the whole town would pass the check above.
        QVERIFY(cuenta("SELECT COUNT(DISTINCT DIRMESA1) FROM CINTA") > 1);
        QCOMPARE(cuenta("SELECT COUNT(*) FROM (SELECT NOMBRE FROM CINTA GROUP BY NOMBRE HAVING "
                        "COUNT(DISTINCT SEXO) > 1)"),
                 0);
        // Both sexes must be present, or the check on first names would hold without proving
        // anything.
        QVERIFY(cuenta("SELECT COUNT(DISTINCT SEXO) FROM CINTA") == 2);
        // Counts the electors whose birth place has no match in MUNICIPI. A null MUNACI would
        // count too, because a comparison with null never matches.
        QCOMPARE(cuenta("SELECT COUNT(*) FROM CINTA c WHERE NOT EXISTS (SELECT 1 FROM MUNICIPI m "
                        "WHERE m.CODNUM = c.MUNACI)"),
                 0);
        // Electors of one town, the README's example council: its letters name its own
        // municipality and province.
        QCOMPARE(cuenta("SELECT COUNT(*) FROM CINTA WHERE PROVINCIA <> '44' OR MUNICIPIO <> "
                        "'TERUEL' OR CODPOSTALELECTOR NOT STARTING WITH '44'"),
                 0);
        // Towns of several provinces and countries alike.
        QVERIFY(cuenta("SELECT COUNT(DISTINCT SUBSTRING(MUNACI FROM 1 FOR 2)) FROM CINTA") > 5);
        QVERIFY(cuenta("SELECT COUNT(*) FROM CINTA WHERE MUNACI STARTING WITH '66'") > 0);
    }

    void mismaSemillaMismoFichero()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("a.txt"));
        const QString b = dir.filePath(QStringLiteral("b.txt"));
        const QString c = dir.filePath(QStringLiteral("c.txt"));
        // The temporary pointer frees the process at the end of the statement. The child has been
        // waited for by then, so the runs follow one another and each file is complete before it
        // is hashed.
        std::unique_ptr<QProcess>(ejecuta({a, QStringLiteral("--electores"), QStringLiteral("500")}));
        std::unique_ptr<QProcess>(ejecuta({b, QStringLiteral("--electores"), QStringLiteral("500")}));
        std::unique_ptr<QProcess>(ejecuta({c, QStringLiteral("--electores"), QStringLiteral("500"),
                                           QStringLiteral("--semilla"), QStringLiteral("7")}));
        // Two unreadable files would both give an empty digest and compare equal, so the first
        // must be shown to exist before the comparison means anything.
        QVERIFY(!huella(a).isEmpty());
        QCOMPARE(huella(a), huella(b));
        QVERIFY(huella(a) != huella(c));
    }

    void rechazaYFalla_data()
    {
        // The exit code tells the two kinds of failure apart: 2 for arguments that are refused, 1
        // for a file that cannot be written.
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("salida");
        QTest::addColumn<QString>("mensaje"); // part of what the clerk reads, where it matters
        // Every text contains an empty QString, so the rows without a message only require that
        // something is printed.
        QTest::newRow("sin fichero") << QStringList{} << 2 << QString();
        QTest::newRow("electores no numérico")
            << QStringList{QStringLiteral("x.txt"), QStringLiteral("--electores"), QStringLiteral("mil")} << 2 << QString();
        QTest::newRow("cero electores")
            << QStringList{QStringLiteral("x.txt"), QStringLiteral("--electores"), QStringLiteral("0")} << 2 << QString();
        // One station more than there are electors would leave a station empty, which the loading
        // test above forbids.
        QTest::newRow("más mesas que electores")
            << QStringList{QStringLiteral("x.txt"), QStringLiteral("--electores"), QStringLiteral("5"),
                           QStringLiteral("--mesas"), QStringLiteral("6")}
            << 2 << QString();
        // On Linux this device opens normally and fails each write with "no space left", which
        // exercises the error path after a successful open.
        QTest::newRow("disco lleno") << QStringList{QStringLiteral("/dev/full")} << 1
                                     << "No queda espacio en el disco para escribir el fichero /dev/full.";
        QTest::newRow("carpeta inexistente")
            << QStringList{QStringLiteral("/no/existe/censo.txt")} << 1
            << "No se puede escribir el fichero /no/existe/censo.txt";
    }
    void rechazaYFalla()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(int, salida);
        QFETCH(QString, mensaje);
        QTemporaryDir dir;
        QProcess p;
        // Set before the start so that the relative name x.txt would land in the temporary folder,
        // where the last check looks for it. This is why the test builds its own process instead
        // of calling ejecuta.
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral(QUORVEL_CLI_PATH), QStringList{QStringLiteral("censo-ejemplo")} + argumentos);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), salida);
        const QString dicho = QString::fromUtf8(p.readAllStandardError()).trimmed();
        QVERIFY(!dicho.isEmpty());
        QVERIFY2(dicho.contains(mensaje), qPrintable(dicho));
        // A device is written to, never replaced by a file.
        QVERIFY(!QFileInfo(QStringLiteral("/dev/full")).isFile());
        // Nothing half-written is left behind.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.txt"))));
    }
};

// The moc output is included after the class because a Q_OBJECT class defined in a source file
// needs its generated code in the same translation unit.
QTEST_MAIN(TestCensoEjemplo)
#include "tst_censo_ejemplo.moc"
