#include "BaseDatosPrueba.h"
#include "FicheroCenso.h"
#include "MensajesGuionados.h"

#include "census/CargaCenso.h"
#include "census/Mesas.h"
#include "store/Conexion.h"
#include "util/Codigos.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// What the command line and the files it writes promise: exit status 2 for a database that is
// locked or cannot be opened, in every command; files written whole or not at all.
class TestSalidas : public QObject
{
    Q_OBJECT

private:
    static int cli(const QStringList& argumentos, QString* error = nullptr)
    {
        QProcess p;
        p.start(QStringLiteral(QUORVEL_CLI_PATH), argumentos);
        if (!p.waitForFinished(120000))
            return -1;
        if (error)
            *error = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }

    static QStringList ordenes()
    {
        return {QStringLiteral("cargar-censo censo.txt"),
                QStringLiteral("sortear"),
                QStringLiteral("borrar-sorteos"),
                QStringLiteral("exportar-mesas"),
                QStringLiteral("exportar-sorteo 1"),
                QStringLiteral("fichero-fusion --sorteo 1"),
                QStringLiteral("acta-sorteo 1 --salida acta.pdf"),
                QStringLiteral("verificar-sorteo 1"),
                QStringLiteral("cargar-listas censo.txt")};
    }

private slots:
    // Held open by this process (the embedded engine lets one process at a time open it), or
    // missing altogether: refused before changing anything, status 2.
    void baseBloqueadaOAusente_data()
    {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<bool>("bloqueada");
        for (const QString& o : ordenes()) {
            QTest::newRow(qPrintable(o + QStringLiteral(", bloqueada"))) << o << true;
            QTest::newRow(qPrintable(o + QStringLiteral(", sin base"))) << o << false;
        }
    }
    void baseBloqueadaOAusente()
    {
        QFETCH(QString, orden);
        QFETCH(bool, bloqueada);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        const QString censo = QDir(base.carpeta()).filePath(QStringLiteral("censo.txt"));
        QVERIFY(FicheroCenso().anadeElectores(3, "01", "0001", "A").escribe(censo));
        QVERIFY(census::CargaCenso(censo).estado == census::EstadoCarga::Correcta);

        QTemporaryDir vacia;
        const QString carpeta = bloqueada ? base.carpeta() : vacia.path();
        QStringList argumentos{QStringLiteral("--carpeta"), carpeta};
        for (const QString& a : orden.split(QLatin1Char(' ')))
            argumentos << (a == QLatin1String("censo.txt") ? censo : a);
        QString error;
        QCOMPARE(cli(argumentos, &error), 2);
        QVERIFY(!error.trimmed().isEmpty());
        if (bloqueada) {
            // Still open here, and untouched.
            QCOMPARE(BaseDatosPrueba::valor(QStringLiteral("SELECT COUNT(*) FROM CINTA")).toInt(),
                     3);
            QCOMPARE(census::CuentaMesas(), 1);
        }
        QVERIFY(!QFileInfo::exists(QDir(carpeta).filePath(QStringLiteral("MESAS.XLS"))));
    }

    // A full disk (/dev/full takes no byte): the command fails, says so, and leaves no file.
    void discoLleno_data()
    {
        QTest::addColumn<QString>("orden");
        QTest::newRow("exportar-mesas") << QStringLiteral("exportar-mesas");
        QTest::newRow("fichero-fusion") << QStringLiteral("fichero-fusion --sorteo 1");
    }
    void discoLleno()
    {
        QFETCH(QString, orden);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        const QString censo = QDir(base.carpeta()).filePath(QStringLiteral("censo.txt"));
        QVERIFY(FicheroCenso().anadeElectores(3, "01", "0001", "A").escribe(censo));
        QVERIFY(census::CargaCenso(censo).estado == census::EstadoCarga::Correcta);
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS, "
            "ORDENCARGA, APELLIDO1) VALUES (1, '01', '0001', 'A', 'P', 'T', 'A', 1, 1, 2, 'X')")));
        store::CierraDBMESAS();
        QStringList argumentos{QStringLiteral("--carpeta"), base.carpeta()};
        argumentos << orden.split(QLatin1Char(' ')) << QStringLiteral("--salida")
                   << QStringLiteral("/dev/full");
        QString error;
        QCOMPARE(cli(argumentos, &error), 1);
        QVERIFY2(error.contains(QStringLiteral("No se puede escribir")), qPrintable(error));
        QVERIFY(QFileInfo(QStringLiteral("/dev/full")).exists());
        QVERIFY(!QFileInfo(QStringLiteral("/dev/full")).isFile());
        QVERIFY(QDir(QStringLiteral("/dev")).entryList({QStringLiteral("full*")},
                                                       QDir::Files | QDir::Hidden)
                    .isEmpty());
    }

    // The copy of a file onto a full disk fails and leaves nothing; a good copy is whole.
    void copiaDeFichero()
    {
        QTemporaryDir dir;
        const QString origen = dir.filePath(QStringLiteral("MESAS.FDB"));
        QFile f(origen);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray datos(3 << 20, 'x');
        for (int i = 0; i < datos.size(); i += 4096)
            datos[i] = char(i / 4096);
        f.write(datos);
        f.close();
        QVERIFY(!CopiaFichero(origen, QStringLiteral("/dev/full")));
        QVERIFY(!QFileInfo(QStringLiteral("/dev/full")).isFile());
        const QString destino = dir.filePath(QStringLiteral("copia/MESAS.FDB"));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("copia"))));
        QVERIFY(CopiaFichero(origen, destino));
        QFile c(destino);
        QVERIFY(c.open(QIODevice::ReadOnly));
        QCOMPARE(c.readAll(), datos);
        QCOMPARE(QDir(dir.filePath(QStringLiteral("copia"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("MESAS.FDB")});
    }
};

QTEST_MAIN(TestSalidas)
#include "tst_salidas.moc"
