/*
 * Checks what store::carpetaPrivada makes of a path in five starting states: missing, a folder
 * open to others, a symbolic link, a plain file and a folder of another user. Each row of
 * casos_data names a state and says whether the path must be accepted. casos builds that state in
 * a fresh temporary folder, makes the call and reads the mode back through modo.
 */
#include "store/Conexion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// The embedded engine's private lock folder has a name anyone can guess: it is used only as a
// real folder of this user, closed to everyone else.
class TestCarpetaPrivada : public QObject
{
    Q_OBJECT

    static int modo(const QString& ruta)
    {
        struct stat st;
        // lstat looks at the path itself, so a link would give its own mode and not its target's.
        // A failed call gives -1, which no mode can equal.
        return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 ? int(st.st_mode & 07777)
                                                                      : -1;
    }

private slots:
    void casos_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("vale");
        QTest::newRow("nueva") << "nueva" << true;
        QTest::newRow("propia y abierta") << "abierta" << true;
        QTest::newRow("enlace a otra carpeta") << "enlace" << false;
        QTest::newRow("un fichero") << "fichero" << false;
        QTest::newRow("de otro usuario") << "ajena" << false;
    }
    void casos()
    {
        QFETCH(QString, caso);
        QFETCH(bool, vale);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("quorvel-firebird-x"));
        if (caso == QLatin1String("abierta")) {
            QVERIFY(QDir().mkdir(ruta));
            // The mode given by mkdir depends on the umask. Setting 0755 by hand makes sure that
            // others can read the folder, so the 0700 found afterwards is the call's work.
            QVERIFY(::chmod(QFile::encodeName(ruta).constData(), 0755) == 0);
        } else if (caso == QLatin1String("enlace")) {
            QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("destino"))));
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("destino")), ruta));
        } else if (caso == QLatin1String("fichero")) {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (caso == QLatin1String("ajena")) {
            if (::getuid() != 0)
                QSKIP("only root can give a folder to another user");
            QVERIFY(QDir().mkdir(ruta));
            QVERIFY(::chown(QFile::encodeName(ruta).constData(), 65534, 65534) == 0);
        }
        QString error;
        QCOMPARE(store::carpetaPrivada(ruta, &error), vale);
        if (vale) {
            QCOMPARE(modo(ruta), 0700);
        } else {
            QVERIFY(!error.isEmpty());
            // Nothing is done to what was there.
            if (caso == QLatin1String("enlace"))
                QCOMPARE(modo(dir.filePath(QStringLiteral("destino"))) & 0700, 0700);
        }
    }
};

QTEST_GUILESS_MAIN(TestCarpetaPrivada)
#include "tst_carpeta_privada.moc"
