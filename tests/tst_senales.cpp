#include "BaseDatosPrueba.h"
#include "CargaInterrumpida.h"
#include "FicheroListas.h"
#include "MensajesGuionados.h"

#include "census/CargaCenso.h"
#include "draw/Contabilidad.h"
#include "draw/Sorteo.h"
#include "store/Conexion.h"
#include "store/IndicesApagados.h"
#include "util/Terminacion.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>
#include <sys/resource.h>

// The real programs, as a desktop session or a terminal ends them: SIGTERM (logout, shutdown),
// SIGINT or SIGHUP (a closed terminal) closes the window with status 0 within seconds, without
// asking, and leaves its database usable; the command line's operations end as they promise;
// neither ever leaves a core dump of the personal data it holds.
class TestSenales : public QObject
{
    Q_OBJECT

private:
    static QString cli() { return QStringLiteral(QUORVEL_CLI_PATH); }

    // An invented census of `electores` electors written by the command line's own generator.
    static bool censoEjemplo(const QString& ruta, int electores)
    {
        QProcess p;
        p.start(cli(), {QStringLiteral("censo-ejemplo"), ruta, QStringLiteral("--electores"),
                        QString::number(electores)});
        return p.waitForFinished(120000) && p.exitCode() == 0;
    }

    // The census loaded and the draw's settings made, so that `sortear` can run.
    static bool listoParaSortear(const QString& carpeta)
    {
        const QString ruta = QDir(carpeta).filePath(QStringLiteral("censo.txt"));
        if (!censoEjemplo(ruta, 3000) ||
            census::CargaCenso(ruta).estado != census::EstadoCarga::Correcta)
            return false;
        return BaseDatosPrueba::ejecuta(QStringLiteral(
            "UPDATE MIEMBROS SET FECHAELECTORAL='2027-05-26', JUNTADE='TERUEL', "
            "TIPOELECCIONES='MUNICIPALES', P_TITULO_1=2, P_TITULO_2=4, V_TITULO_1=1, "
            "V_TITULO_2=4, EDAD1=18, EDAD2=70, FECHASORTEO='2027-04-29', HORASORTEO='10:30', "
            "NUMSORTEOSRESERVA=2, SORTEARCERE='N'"));
    }

    // Whether process `pid` catches SIGTERM (its SigCgt mask in /proc).
    static bool atiendeSigterm(qint64 pid)
    {
        QFile f(QStringLiteral("/proc/%1/status").arg(pid));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& linea : f.readAll().split('\n'))
            if (linea.startsWith("SigCgt:"))
                return (linea.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
        return false;
    }

    // Raises this process's limit of core dumps for what it starts, and puts it back.
    struct ConVolcados
    {
        ConVolcados()
        {
            getrlimit(RLIMIT_CORE, &antes);
            rlimit l = antes;
            l.rlim_cur = l.rlim_max;
            setrlimit(RLIMIT_CORE, &l);
        }
        ~ConVolcados() { setrlimit(RLIMIT_CORE, &antes); }
        rlimit antes{};
    };

private slots:
    void terminaConLaSenal_data()
    {
        QTest::addColumn<int>("senal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void terminaConLaSenal()
    {
        QFETCH(int, senal);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        const int censo =
            BaseDatosPrueba::valor(QStringLiteral("SELECT COUNT(*) FROM MUNICIPI")).toInt();
        store::CierraDBMESAS();

        QProcess p;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(entorno);
        p.start(QStringLiteral(QUORVEL_PATH), {QStringLiteral("--carpeta"), base.carpeta()});
        QVERIFY(p.waitForStarted(30000));
        // Up and waiting for the access code: the database is open by now. Give it the time to
        // get there; a program that ended by itself fails below.
        QTest::qWait(4000);
        QCOMPARE(p.state(), QProcess::Running);
        QElapsedTimer reloj;
        reloj.start();
        ::kill(pid_t(p.processId()), senal);
        QVERIFY2(p.waitForFinished(5000), "the program did not end within 5 s");
        qInfo("terminado en %lld ms", reloj.elapsed());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);

        // The database opens again at once (no engine left holding it) and is intact.
        QString error;
        QVERIFY2(store::ConectaDBMESAS(base.config(), &error), qPrintable(error));
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral("SELECT COUNT(*) FROM MUNICIPI")).toInt(),
                 censo);
    }

    // A program that crashes (here SIGQUIT, whose default is a core dump) while it holds a
    // census in memory leaves no core file, even where the user allows core dumps.
    void sinVolcadoDeMemoria_data()
    {
        QTest::addColumn<bool>("ventana");
        QTest::newRow("línea de órdenes") << false;
        QTest::newRow("ventana") << true;
    }
    void sinVolcadoDeMemoria()
    {
        QFETCH(bool, ventana);
        QFile patron(QStringLiteral("/proc/sys/kernel/core_pattern"));
        if (!patron.open(QIODevice::ReadOnly) || patron.readAll().trimmed() != "core")
            QSKIP("The system does not write core files into the working folder");
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        store::CierraDBMESAS();
        const QString censo = QDir(base.carpeta()).filePath(QStringLiteral("censo.txt"));
        QVERIFY(censoEjemplo(censo, 60000));
        QTemporaryDir trabajo;
        const ConVolcados volcados;
        QProcess p;
        p.setWorkingDirectory(trabajo.path());
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(entorno);
        if (ventana) {
            p.start(QStringLiteral(QUORVEL_PATH), {QStringLiteral("--carpeta"), base.carpeta()});
            QVERIFY(p.waitForStarted(30000));
            QTest::qWait(3000);
        } else {
            p.start(cli(), {QStringLiteral("--carpeta"), base.carpeta(), QStringLiteral("--si"),
                            QStringLiteral("cargar-censo"), QStringLiteral("--progreso"), censo});
            QVERIFY(p.waitForStarted(30000));
            QVERIFY(esperaProgreso(p, 10000) >= 10000);
        }
        QCOMPARE(p.state(), QProcess::Running);
        ::kill(pid_t(p.processId()), SIGQUIT);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
        QCOMPARE(QDir(trabajo.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(QDir(base.carpeta()).entryList({QStringLiteral("core*")}, QDir::Files),
                 QStringList());
    }

    // A load whose rows are committed when the signal comes (a closed terminal, a logout) is
    // let rebuild its indexes and ends as loaded, status 0, every index on; no signal leaves
    // it half told.
    void cargaConfirmadaAnteUnaSenal_data()
    {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<int>("senal");
        for (const char* orden : {"cargar-censo", "cargar-listas"})
            for (int senal : {SIGTERM, SIGHUP})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2")
                                             .arg(QLatin1String(orden),
                                                  senal == SIGTERM ? QStringLiteral("SIGTERM")
                                                                   : QStringLiteral("SIGHUP"))))
                    << QString::fromLatin1(orden) << senal;
    }
    void cargaConfirmadaAnteUnaSenal()
    {
        QFETCH(QString, orden);
        QFETCH(int, senal);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        store::CierraDBMESAS();
        // Not a multiple of 256: the whole count is told only once it is stored.
        const int n = 60001;
        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("fichero.txt"));
        const bool censo = orden == QLatin1String("cargar-censo");
        if (censo) {
            QVERIFY(censoEjemplo(ruta, n));
        } else {
            FicheroListas f;
            const QByteArray r = FicheroListas::registro();
            for (int i = 0; i < n; ++i)
                f.anade(r);
            QVERIFY(f.escribe(ruta));
        }
        QProcess p;
        p.start(cli(), {QStringLiteral("--carpeta"), base.carpeta(), QStringLiteral("--si"),
                        orden, QStringLiteral("--progreso"), ruta});
        QVERIFY(p.waitForStarted(30000));
        QByteArray progreso;
        QCOMPARE(esperaProgreso(p, n, &progreso), qint64(n));
        // The whole count is told once the rows are committed, before the indexes are rebuilt.
        QVERIFY2(progreso.contains("(" + QByteArray::number(n) + " de " + QByteArray::number(n) +
                                   " registros)"),
                 progreso.constData());
        ::kill(pid_t(p.processId()), senal);
        QVERIFY(p.waitForFinished(120000));
        const QByteArray salida = p.readAllStandardOutput();
        const QString err = QString::fromUtf8(progreso + p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == 0, qPrintable(err));
        QVERIFY2(salida.contains(QByteArray::number(n) + " registros cargados"),
                 salida.constData());
        QVERIFY2(!err.contains(QStringLiteral("interrumpida")), qPrintable(err));
        QString e;
        QCOMPARE(indicesInactivosEnFichero(base.config(), censo ? "CENSO" : "CINTA1", &e), 0);
    }

    // The draw's output read by a program that goes away at once (`sortear | head -c1`): the
    // draw is done and the command says so by its status, not killed by SIGPIPE.
    void salidaCerradaNoEsUnFallo()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        {
            MensajesGuionados m;
            QVERIFY(listoParaSortear(base.carpeta()));
        }
        store::CierraDBMESAS();
        QProcess p;
        p.start(QStringLiteral("bash"),
                {QStringLiteral("-c"),
                 QStringLiteral("\"$0\" --carpeta \"$1\" --si sortear 2>/dev/null | head -c1 "
                                ">/dev/null; "
                                "echo \"${PIPESTATUS[0]}\""),
                 cli(), base.carpeta()});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.readAllStandardOutput().trimmed(), QByteArray("0"));
        QString e;
        QVERIFY2(store::ConectaDBMESAS(base.config(), &e), qPrintable(e));
        QCOMPARE(SorteosRealizados(), (QList<int>{1, 2, 3}));
    }

    // A signal at any moment of an export: the command ends by itself, never by a crash while
    // the engine unloads, and leaves either the whole file or none.
    void exportacionAnteUnaSenal()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        {
            MensajesGuionados m;
            QVERIFY(listoParaSortear(base.carpeta()));
            OpcionesSorteo o;
            o.copiaSeguridad = false;
            QCOMPARE(RealizaSorteo(o).estado, ResultadoSorteo::Estado::Realizado);
        }
        store::CierraDBMESAS();
        const QString xls = QDir(base.carpeta()).filePath(QStringLiteral("sorteo.xls"));
        QProcess completa;
        completa.start(cli(), {QStringLiteral("--carpeta"), base.carpeta(),
                               QStringLiteral("exportar-sorteo"), QStringLiteral("1"),
                               QStringLiteral("--salida"), xls});
        QVERIFY(completa.waitForFinished(60000));
        QCOMPARE(completa.exitCode(), 0);
        const qint64 tamano = QFileInfo(xls).size();
        QVERIFY(tamano > 0);
        for (int espera = 0; espera < 600; espera += 50) {
            QFile::remove(xls);
            QProcess p;
            p.start(cli(), {QStringLiteral("--carpeta"), base.carpeta(),
                            QStringLiteral("exportar-sorteo"), QStringLiteral("1"),
                            QStringLiteral("--salida"), xls});
            QVERIFY(p.waitForStarted(30000));
            // From the moment the program has its own handlers (before that, as any program
            // not yet running, it simply dies) and until it has ended.
            QTRY_VERIFY_WITH_TIMEOUT(atiendeSigterm(p.processId()) ||
                                         p.state() == QProcess::NotRunning,
                                     30000);
            QThread::msleep(ulong(espera));
            ::kill(pid_t(p.processId()), SIGTERM);
            QVERIFY(p.waitForFinished(30000));
            QVERIFY2(p.exitStatus() == QProcess::NormalExit,
                     qPrintable(QStringLiteral("señal a los %1 ms: terminó por la señal %2")
                                    .arg(espera)
                                    .arg(p.exitCode())));
            // Done (0), interrupted (1), or refused before the database was open (2).
            QVERIFY2(p.exitCode() >= 0 && p.exitCode() <= 2,
                     qPrintable(QString::number(p.exitCode())));
            QVERIFY(!QFileInfo::exists(xls) || QFileInfo(xls).size() == tamano);
        }
    }
};

QTEST_MAIN(TestSenales)
#include "tst_senales.moc"
