#include "BaseDatosPrueba.h"
#include "DiscoPequeno.h"
#include "FicheroCenso.h"
#include "MensajesGuionados.h"

#include "census/CargaCenso.h"
#include "census/Mesas.h"
#include "store/Conexion.h"
#include "util/Codigos.h"
#include "util/SalidaFichero.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>
#include <sys/sysmacros.h>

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
        QTest::newRow("exportar-sorteo") << QStringLiteral("exportar-sorteo 1");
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
        // The cause, with the file: never the system's "Unknown error".
        QVERIFY2(error.contains(QStringLiteral(
                     "No queda espacio en el disco para escribir el fichero /dev/full.")),
                 qPrintable(error));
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

    // A disk that fills up while the file is written: one write larger than the room left (the
    // system takes part of it and says nothing), or many small ones that fill the buffer. The
    // file fails, nothing is left, and the message says the disk is full and which file.
    void discoQueSeLlena_data()
    {
        QTest::addColumn<int>("trozo");
        QTest::newRow("una escritura de 1 MB") << (1 << 20);
        QTest::newRow("escrituras de 1 KB") << 1024;
    }
    void discoQueSeLlena()
    {
        QFETCH(int, trozo);
        DiscoPequeno disco(2 << 20);
        if (!disco.ok())
            QSKIP("No se puede montar un sistema de ficheros pequeño (hace falta ser administrador)");
        QVERIFY(disco.dejaLibres(100 * 1024));
        const QString ruta = disco.ruta(QStringLiteral("cartas.pdf"));
        SalidaFichero s(ruta);
        QVERIFY(s.abre());
        const QByteArray datos(trozo, 'x');
        bool ok = true;
        for (int escrito = 0; ok && escrito < (1 << 20); escrito += trozo)
            ok = s.escribe(datos);
        ok = ok && s.confirma();
        if (!ok)
            s.descarta();
        QVERIFY(!ok);
        QVERIFY(s.sinEspacio());
        QVERIFY2(s.mensajeError().startsWith(QStringLiteral("No queda espacio en el disco")) &&
                     s.mensajeError().contains(ruta),
                 qPrintable(s.mensajeError()));
        QCOMPARE(QDir(disco.carpeta()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral(".relleno")});
        // The room is given back: the same file fits once the disk has room.
        QFile::remove(disco.ruta(QStringLiteral(".relleno")));
        SalidaFichero otra(ruta);
        QVERIFY(otra.abre() && otra.escribe(QByteArray(1 << 20, 'y')) && otra.confirma());
        QCOMPARE(QFileInfo(ruta).size(), qint64(1 << 20));
    }

    // Odd environments: the C locale with a folder named with an "ñ", a TMPDIR that does not
    // exist. The commands work, and nothing is made where it was not asked for (no folder
    // left by a creation that failed, no TMPDIR or folder at the root made as root).
    void entornoRaro_data()
    {
        QTest::addColumn<QStringList>("entorno");
        QTest::addColumn<QString>("carpeta");
        QTest::newRow("LANG=C, carpeta con eñe")
            << QStringList{"LANG=C", "LC_ALL=C"} << QStringLiteral("cañada de Teruel");
        QTest::newRow("TMPDIR que no existe")
            << QStringList{"TMPDIR=@/no/existe", "XDG_RUNTIME_DIR="} << QStringLiteral("oficina");
        QTest::newRow("las dos cosas")
            << QStringList{"LC_ALL=POSIX", "TMPDIR=@/no/existe"} << QStringLiteral("año 2027");
    }
    void entornoRaro()
    {
        QFETCH(QStringList, entorno);
        QFETCH(QString, carpeta);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(carpeta);
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const QString& v : entorno) {
            const QString valor = v.section(u'=', 1).replace(u'@', dir.path());
            if (valor.isEmpty())
                e.remove(v.section(u'=', 0, 0));
            else
                e.insert(v.section(u'=', 0, 0), valor);
        }
        const QString enLaRaiz = QStringLiteral("/quorvel-runtime-%1").arg(::getuid());
        const bool habiaEnLaRaiz = QFileInfo::exists(enLaRaiz);
        for (const QStringList& orden : {QStringList{"crear-base", "--clave-stdin"},
                                         QStringList{"exportar-mesas"}}) {
            QProcess p;
            p.setProcessEnvironment(e);
            p.start(QStringLiteral(QUORVEL_CLI_PATH), QStringList{"--carpeta", ruta} + orden);
            QVERIFY(p.waitForStarted(30000));
            p.write("CLAVE1");
            p.closeWriteChannel();
            QVERIFY(p.waitForFinished(120000));
            QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        }
        QVERIFY(QFileInfo(QDir(ruta).filePath(QStringLiteral("MESAS.FDB"))).isFile());
        QVERIFY(QFileInfo(QDir(ruta).filePath(QStringLiteral("MESAS.XLS"))).isFile());
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("no"))));
        QCOMPARE(QFileInfo::exists(enLaRaiz), habiaEnLaRaiz);
    }

    // A device, or a link to one, named as the file is written to, never replaced; an ordinary
    // file takes the mode asked for before it holds any byte.
    void dispositivoYModo()
    {
        QTemporaryDir dir;
        const QString nulo = dir.filePath(QStringLiteral("nulo"));
        if (::mknod(QFile::encodeName(nulo).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("No se puede crear un dispositivo (hace falta ser administrador)");
        const QString enlace = dir.filePath(QStringLiteral("cartas.pdf"));
        QVERIFY(QFile::link(nulo, enlace));
        for (const QString& ruta : {nulo, enlace}) {
            SalidaFichero s(ruta);
            QVERIFY(s.abre(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            QVERIFY(s.escribe(QByteArray(3 << 20, 'x')));
            QVERIFY(s.confirma());
            QVERIFY(!QFileInfo(nulo).isFile());
            QVERIFY(QFileInfo(enlace).isSymLink());
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden),
                 (QStringList{QStringLiteral("cartas.pdf"), QStringLiteral("nulo")}));
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(nulo).constData(), &st) == 0);
        QVERIFY(S_ISCHR(st.st_mode));

        const QString normal = dir.filePath(QStringLiteral("datos.txt"));
        SalidaFichero s(normal);
        QVERIFY(s.abre(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        QVERIFY(s.escribe("datos"));
        QVERIFY(s.confirma());
        QVERIFY(::stat(QFile::encodeName(normal).constData(), &st) == 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0640));
    }
};

QTEST_MAIN(TestSalidas)
#include "tst_salidas.moc"
