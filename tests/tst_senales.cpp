#include "BaseDatosPrueba.h"

#include "store/Conexion.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <signal.h>

// The real program, as a desktop session ends it: SIGTERM (logout, shutdown) or SIGINT closes it
// with status 0 within seconds, without asking, and leaves its database usable.
class TestSenales : public QObject
{
    Q_OBJECT

private slots:
    void terminaConLaSenal_data()
    {
        QTest::addColumn<int>("senal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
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
};

QTEST_MAIN(TestSenales)
#include "tst_senales.moc"
