#include "util/CarpetaTemporal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

// The run's private temporary folder: who can read it, when it goes, and what a later start
// removes of earlier runs (and what it must leave alone).
class TestTemporales : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    QByteArray m_tmpAntes;

    static int modo(const QString& ruta)
    {
        struct stat st;
        if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0)
            return -1;
        return int(st.st_mode & 07777);
    }

    static bool escribe(const QString& ruta, const QByteArray& datos = "Ana Muñoz, 12345678Z")
    {
        QDir().mkpath(QFileInfo(ruta).path());
        QFile f(ruta);
        return f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size();
    }

    // The number of a process that has ended.
    static qint64 pidTerminado()
    {
        const pid_t p = ::fork();
        if (p == 0)
            ::_exit(0);
        int estado = 0;
        ::waitpid(p, &estado, 0);
        return p;
    }

    static void envejece(const QString& ruta, int segundos)
    {
        struct utimbuf t;
        t.actime = t.modtime = ::time(nullptr) - segundos;
        ::utime(QFile::encodeName(ruta).constData(), &t);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        // The temporary location of this test alone, so that the machine's other programs'
        // folders are neither seen nor touched.
        m_tmpAntes = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
        QCOMPARE(QDir::tempPath(), QDir(m_tmp.path()).canonicalPath());
    }
    void cleanupTestCase()
    {
        temporales::borraCarpetaPrivada();
        qputenv("TMPDIR", m_tmpAntes);
    }

    void privadaYPropiaDeLaEjecucion()
    {
        const QString c = temporales::carpetaPrivada();
        QVERIFY(!c.isEmpty());
        QCOMPARE(QFileInfo(c).path(), QDir::tempPath());
        // A name of its own for every run, never a fixed one another user could plant.
        QVERIFY2(QFileInfo(c).fileName().startsWith(
                     QStringLiteral("quorvel-run-%1-").arg(::getpid())),
                 qPrintable(c));
        QCOMPARE(modo(c), 0700);
        QCOMPARE(temporales::carpetaPrivada(), c);
        {
            const auto tarea = temporales::nuevaCarpeta(QStringLiteral("pdf"));
            QVERIFY(tarea->isValid());
            QCOMPARE(QFileInfo(tarea->path()).path(), c);
            QVERIFY(escribe(tarea->filePath(QStringLiteral("c00000.fodt"))));
            QCOMPARE(modo(tarea->path()), 0700);
        }
        QCOMPARE(QDir(c).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QVERIFY(escribe(QDir(c).filePath(QStringLiteral("Cartas.fott"))));
        temporales::borraCarpetaPrivada();
        QVERIFY(!QFileInfo::exists(c));
        // The next document gets a new folder.
        const QString otra = temporales::carpetaPrivada();
        QVERIFY(!otra.isEmpty());
        QVERIFY(otra != c);
        temporales::borraCarpetaPrivada();
    }

    void restosDeEjecucionesAnteriores()
    {
        const QDir t(QDir::tempPath());
        const qint64 muerto = pidTerminado();
        const QString restoMuerto = t.filePath(QStringLiteral("quorvel-run-%1-AbC123").arg(muerto));
        QVERIFY(escribe(restoMuerto + QStringLiteral("/lo-x/user/registro")));
        // A run still going (the one that started this test) keeps its folder.
        const QString vivo = t.filePath(QStringLiteral("quorvel-run-%1-Vivo01").arg(::getppid()));
        QVERIFY(escribe(vivo + QStringLiteral("/Cartas.fott")));
        const QString propia = temporales::carpetaPrivada();
        QVERIFY(escribe(propia + QStringLiteral("/Cartas.fott")));
        // A link planted under a leftover's name is not followed: what it points at stays.
        const QString objetivo = t.filePath(QStringLiteral("ajeno"));
        QVERIFY(escribe(objetivo + QStringLiteral("/importante")));
        const QString enlace = t.filePath(QStringLiteral("quorvel-run-%1-Enlace").arg(muerto));
        QVERIFY(QFile::link(objetivo, enlace));
        // A leftover that holds a link to elsewhere: the link goes, its target stays.
        QVERIFY(QFile::link(objetivo, restoMuerto + QStringLiteral("/enlace")));
        // The shared letters folder of older versions: removed once unused for an hour.
        const QString viejaCompartida = t.filePath(QStringLiteral("quorvel-cartas"));
        QVERIFY(escribe(viejaCompartida + QStringLiteral("/Cartas 20240101.fott")));
        envejece(viejaCompartida, 2 * 3600);
        // Other programs' folders of similar names stay.
        const QString otro = t.filePath(QStringLiteral("quorvel-firebird-1000"));
        QVERIFY(escribe(otro + QStringLiteral("/x")));

        QCOMPARE(temporales::limpiaRestos(), 2);
        QVERIFY(!QFileInfo::exists(restoMuerto));
        QVERIFY(!QFileInfo::exists(viejaCompartida));
        QVERIFY(QFileInfo::exists(vivo + QStringLiteral("/Cartas.fott")));
        QVERIFY(QFileInfo::exists(propia + QStringLiteral("/Cartas.fott")));
        QVERIFY(QFileInfo::exists(objetivo + QStringLiteral("/importante")));
        QVERIFY(QFileInfo::exists(otro + QStringLiteral("/x")));

        // The old shared folder while an older version may still be writing to it: kept.
        QVERIFY(escribe(viejaCompartida + QStringLiteral("/Cartas 20240102.fott")));
        QCOMPARE(temporales::limpiaRestos(), 0);
        QVERIFY(QFileInfo::exists(viejaCompartida));
        temporales::borraCarpetaPrivada();
    }
};

QTEST_MAIN(TestTemporales)
#include "tst_temporales.moc"
