#include "BaseDatosPrueba.h"
#include "FicheroListas.h"
#include "VersionesViejas.h"
#include "VolcadoTablas.h"

#include "census/CargaCenso.h"
#include "census/GeneradorCenso.h"
#include "lists/CargaListas.h"
#include "store/BloqueoEscritura.h"
#include "documents/TablaFusion.h"
#include "store/CargaMasiva.h"
#include "store/CopiaServidor.h"
#include "util/Codigos.h"
#include "store/Conexion.h"
#include "util/Mensajes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <map>

// The program on a real Firebird server (the suite's private one, started by the fixture that
// exports its folder in QUORVEL_TEST_SERVIDOR), driven as clerks drive it from their computers:
// each operation is a quorvel-cli process of its own on the server's database. Two clerks who
// change the draw or the census at once: one is done, the other is refused at once with the
// name of what runs, and the database ends as the first alone would have left it.
namespace {

constexpr int kElectores = 8000;
constexpr int kMesas = 16;
// The census a clerk tries to load over the first one: another size, so that its rows show.
constexpr int kElectoresOtro = 6000;

struct Ejecucion
{
    int codigo = -1;
    QString salida;
    QString errores;
    QString texto() const
    {
        return QStringLiteral("estado %1\n--- salida:\n%2\n--- errores:\n%3")
            .arg(codigo)
            .arg(salida, errores);
    }
};

QString leeFichero(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll().trimmed()) : QString();
}

bool escribePrivado(const QString& ruta, const QByteArray& texto)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
           f.write(texto) == texto.size();
}

QString unaCifra(const QString& sql)
{
    QSqlQuery q(store::DBMESAS());
    if (!q.exec(sql) || !q.next())
        return QStringLiteral("ERROR: ") + q.lastError().text();
    return q.value(0).toString();
}

qint64 entero(const QString& sql) { return unaCifra(sql).toLongLong(); }

// The message of the writers' lock as the command line prints it (line breaks as such).
QString mensajeBloqueo(store::OperacionEscritura operacion)
{
    return Mensajes::conSaltos(
        store::mensajeOcupado(store::nombreOperacion(operacion), QSysInfo::machineHostName()));
}

// The tables a census load writes, and those a draw or a change of a post writes.
const QStringList kCenso = {QStringLiteral("CENSO"), QStringLiteral("MESAS"),
                            QStringLiteral("CINTA1")};
const QStringList kSorteo = {QStringLiteral("RESULT"), QStringLiteral("RESULTBCK"),
                             QStringLiteral("MARCAS"), QStringLiteral("INC")};

} // namespace

class TstServidor : public QObject
{
    Q_OBJECT

    QString m_dirServidor, m_puerto, m_clave;
    QTemporaryDir m_oficina;
    QString m_censo, m_censoOtro, m_listas;
    // Files whose rows are no whole number of the server load's batches.
    QString m_censoImpar, m_listasImpar;
    int m_registrosListas = 0;
    // Databases made once and copied for each case: the census loaded, and the draw made.
    QString m_plantillaCenso, m_plantillaSorteo;
    QString m_copiaSorteo; // the server's backup after the draw of m_plantillaSorteo
    std::map<int, qint64> m_miembros; // members of each draw of one run
    QString m_volcadoCenso;           // kCenso of m_plantillaCenso
    std::map<QString, QString> m_solo; // what one operation alone leaves, by case
    int m_bases = 0;

    QString rutaDatos(const QString& nombre) const
    {
        return QDir(m_dirServidor).filePath(QStringLiteral("datos/") + nombre);
    }
    QString enServidor(const QString& ruta) const
    {
        return QStringLiteral("127.0.0.1/%1:%2").arg(m_puerto, ruta);
    }
    store::ConfigConexion config(const QString& ruta) const
    {
        store::ConfigConexion c;
        c.carpeta = m_oficina.path();
        c.baseDatos = enServidor(ruta);
        c.usuario = QStringLiteral("SYSDBA");
        c.clave = m_clave;
        c.servidor = true;
        return c;
    }
    bool conecta(const QString& ruta)
    {
        QString error;
        if (store::ConectaDBMESAS(config(ruta), &error))
            return true;
        qWarning("%s", qPrintable(error));
        return false;
    }

    // A quorvel-cli of a clerk's computer on the server database `ruta`, office folder `carpeta`.
    void prepara(QProcess& p, const QString& ruta, const QStringList& orden,
                 const QString& carpeta = QString()) const
    {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("QUORVEL_DB"), enServidor(ruta));
        entorno.remove(QStringLiteral("QUORVEL_CARPETA"));
        p.setProcessEnvironment(entorno);
        p.setProgram(QStringLiteral(QUORVEL_CLI_PATH));
        p.setArguments(QStringList{QStringLiteral("--carpeta"),
                                   carpeta.isEmpty() ? m_oficina.path() : carpeta,
                                   QStringLiteral("--si")} +
                       orden);
    }
    static Ejecucion espera(QProcess& p, int ms = 120000)
    {
        Ejecucion e;
        if (!p.waitForFinished(ms)) {
            p.kill();
            p.waitForFinished();
            e.codigo = -2;
        } else if (p.exitStatus() == QProcess::NormalExit) {
            e.codigo = p.exitCode();
        }
        e.salida = QString::fromUtf8(p.readAllStandardOutput());
        e.errores = QString::fromUtf8(p.readAllStandardError());
        return e;
    }
    Ejecucion cli(const QString& ruta, const QStringList& orden,
                  const QString& carpeta = QString()) const
    {
        QProcess p;
        prepara(p, ruta, orden, carpeta);
        p.start();
        return espera(p);
    }

    // A database of its own for a case, copied from a template. The copy is made with nothing
    // attached to the template, so the server has it closed and written whole.
    QString copia(const QString& plantilla)
    {
        store::CierraDBMESAS();
        const QString destino = rutaDatos(QStringLiteral("CASO%1.FDB").arg(++m_bases));
        QFile::remove(destino);
        return QFile::copy(plantilla, destino) ? destino : QString();
    }

    // The general data a draw needs.
    bool requisitos()
    {
        QSqlQuery q(store::DBMESAS());
        if (q.exec(QStringLiteral(
                "UPDATE MIEMBROS SET FECHAELECTORAL='2027-05-23', JUNTADE='BADALONA', "
                "TIPOELECCIONES='ELECCIONES LOCALES', P_TITULO_1=3, P_TITULO_2=4, V_TITULO_1=3, "
                "V_TITULO_2=4, EDAD1=18, EDAD2=70, FECHASORTEO='2027-04-28', HORASORTEO='10:30', "
                "NUMSORTEOSRESERVA=2, SORTEARCERE='N'")))
            return true;
        qWarning("%s", qPrintable(q.lastError().text()));
        return false;
    }

    // The first member of the main draw (its ORDENCARGA) of the connected database.
    static int primerMiembro()
    {
        return int(entero(QStringLiteral("SELECT FIRST 1 ORDENCARGA FROM RESULT WHERE "
                                         "NUMSORTEO = 1 AND PV = 'P' AND TS = 'T' ORDER BY "
                                         "DISTRITO, SECCION, MESA, ORPV")));
    }

    // Who holds the writers' lock, as its holder publishes it: its transaction and operation.
    static QPair<qint64, QString> aviso()
    {
        QSqlQuery q(store::DBMESAS());
        if (!q.exec(QStringLiteral("SELECT TRANSACCION, OPERACION FROM BLOQUEO WHERE ID = 2")) ||
            !q.next())
            return {-1, QString()};
        return {q.value(0).isNull() ? -1 : q.value(0).toLongLong(), q.value(1).toString()};
    }
    // A transaction not ended yet (its MON$STATE says only whether a statement runs in it).
    static bool transaccionActiva(qint64 t)
    {
        QSqlQuery q(store::DBMESAS());
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE "
                                 "MON$TRANSACTION_ID = :t"));
        q.bindValue(QStringLiteral(":t"), t);
        return q.exec() && q.next() && q.value(0).toInt() == 1;
    }

    // Waits until `p` holds the writers' lock for `operacion`, seen from outside as a new holder
    // in BLOQUEO; returns its transaction, or -1 when `p` ended first or after a minute.
    static qint64 esperaQueTomeElBloqueo(QProcess& p, qint64 anterior, const QString& operacion)
    {
        QElapsedTimer reloj;
        reloj.start();
        while (reloj.elapsed() < 60000 && p.state() != QProcess::NotRunning) {
            const auto [transaccion, quien] = aviso();
            if (transaccion != anterior && transaccion >= 0 && quien == operacion)
                return transaccion;
            QThread::msleep(2);
        }
        return -1;
    }

    // The draws of one run and nothing else: each with as many members as a run alone makes,
    // every member marked in the census with his draw and no one else marked, no elector
    // twice, one run recorded, and the act of each draw matching it.
    void compruebaUnaEjecucion(const QString& ruta)
    {
        QVERIFY(conecta(ruta));
        QSqlQuery q(store::DBMESAS());
        QVERIFY(q.exec(QStringLiteral(
            "SELECT NUMSORTEO, COUNT(*) FROM RESULT GROUP BY NUMSORTEO ORDER BY NUMSORTEO")));
        std::map<int, qint64> miembros;
        while (q.next())
            miembros[q.value(0).toInt()] = q.value(1).toLongLong();
        QCOMPARE(miembros, m_miembros);
        q.finish();
        const qint64 total = entero(QStringLiteral("SELECT COUNT(*) FROM RESULT"));
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(DISTINCT ORDENCARGA) FROM RESULT")), total);
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) FROM MARCAS WHERE NUMSORTEO <> 0")),
                 total);
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) FROM RESULT r WHERE NOT EXISTS (SELECT 1 "
                                       "FROM MARCAS m WHERE m.ORDENCARGA = r.ORDENCARGA AND "
                                       "m.NUMSORTEO = r.NUMSORTEO)")),
                 qint64(0));
        QCOMPARE(unaCifra(QStringLiteral("SELECT COUNT(*) FROM ACTA_EJECUCION")),
                 QStringLiteral("1"));
        QCOMPARE(unaCifra(QStringLiteral("SELECT COUNT(*) FROM ACTA_SORTEO")),
                 QString::number(m_miembros.size()));
        QCOMPARE(unaCifra(QStringLiteral("SELECT COUNT(*) FROM INC")), QStringLiteral("0"));
        QCOMPARE(VolcadoTablas(kCenso), m_volcadoCenso);
        store::CierraDBMESAS();
        for (const auto& [n, cuantos] : m_miembros) {
            const Ejecucion v = cli(ruta, {QStringLiteral("verificar-sorteo"), QString::number(n)});
            QVERIFY2(v.codigo == 0, qPrintable(v.texto()));
        }
    }

    // What `orden` alone does to a copy of `plantilla`: the dump of `tablas` after it.
    QString solo(const QString& clave, const QString& plantilla, const QStringList& orden,
                 const QStringList& tablas)
    {
        const auto hecho = m_solo.find(clave);
        if (hecho != m_solo.end())
            return hecho->second;
        const QString ruta = copia(plantilla);
        const Ejecucion e = cli(ruta, orden);
        if (e.codigo != 0 || !conecta(ruta))
            return QStringLiteral("ERROR ") + e.texto();
        const QString volcado = VolcadoTablas(tablas);
        store::CierraDBMESAS();
        m_solo[clave] = volcado;
        return volcado;
    }

private slots:
    // The store made on the server by the command line, its general data, its census.
    void initTestCase()
    {
        m_dirServidor = qEnvironmentVariable("QUORVEL_TEST_SERVIDOR");
        QVERIFY2(!m_dirServidor.isEmpty(),
                 "QUORVEL_TEST_SERVIDOR no indica la carpeta del servidor de pruebas (ctest lo "
                 "arranca con el fixture servidor_firebird)");
        m_puerto = leeFichero(QDir(m_dirServidor).filePath(QStringLiteral("puerto")));
        m_clave = leeFichero(QDir(m_dirServidor).filePath(QStringLiteral("clave")));
        QVERIFY2(!m_puerto.isEmpty() && !m_clave.isEmpty(), qPrintable(m_dirServidor));
        QVERIFY(m_oficina.isValid());
        QVERIFY(escribePrivado(QDir(m_oficina.path()).filePath(QStringLiteral("servidor.conf")),
                               "usuario=SYSDBA\nclave=" + m_clave.toUtf8() + '\n'));

        m_censo = QDir(m_oficina.path()).filePath(QStringLiteral("CENSO.TXT"));
        m_censoOtro = QDir(m_oficina.path()).filePath(QStringLiteral("OTRO.TXT"));
        QVERIFY(census::GeneradorCenso(7).escribe(m_censo, kElectores, kMesas));
        QVERIFY(census::GeneradorCenso(8).escribe(m_censoOtro, kElectoresOtro, kMesas));
        FicheroListas listas;
        for (int i = 0; i < 50; ++i)
            listas.anade(FicheroListas::registro(QStringLiteral("PÉREZ%1").arg(i)));
        m_registrosListas = 50;
        m_listas = QDir(m_oficina.path()).filePath(QStringLiteral("LISTAS.TXT"));
        QVERIFY(listas.escribe(m_listas));

        m_censoImpar = QDir(m_oficina.path()).filePath(QStringLiteral("IMPAR.TXT"));
        QVERIFY(census::GeneradorCenso(9).escribe(m_censoImpar, 1237, 5));
        FicheroListas impar;
        for (int i = 0; i < 123; ++i)
            impar.anade(FicheroListas::registro(QStringLiteral("GÓMEZ%1").arg(i),
                                                QStringLiteral("NOMBRE%1").arg(i % 7)));
        m_listasImpar = QDir(m_oficina.path()).filePath(QStringLiteral("LISTAS_IMPAR.TXT"));
        QVERIFY(impar.escribe(m_listasImpar));

        m_plantillaCenso = rutaDatos(QStringLiteral("PLANTILLA_CENSO.FDB"));
        QFile::remove(m_plantillaCenso);
        Ejecucion e = cli(m_plantillaCenso, {QStringLiteral("crear-base")});
        QVERIFY2(e.codigo == 0, qPrintable(e.texto()));
        QVERIFY(QFileInfo::exists(m_plantillaCenso));
        QVERIFY(conecta(m_plantillaCenso));
        QVERIFY(requisitos());
        store::CierraDBMESAS();
        e = cli(m_plantillaCenso, {QStringLiteral("cargar-censo"), m_censo});
        QVERIFY2(e.codigo == 0, qPrintable(e.texto()));
        QVERIFY(conecta(m_plantillaCenso));
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) FROM CENSO")), qint64(kElectores));
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) FROM MESAS")), qint64(kMesas));
        m_volcadoCenso = VolcadoTablas(kCenso);

        // The draw, and the backup the server makes of it.
        m_plantillaSorteo = rutaDatos(QStringLiteral("PLANTILLA_SORTEO.FDB"));
        store::CierraDBMESAS();
        QFile::remove(m_plantillaSorteo);
        QVERIFY(QFile::copy(m_plantillaCenso, m_plantillaSorteo));
        e = cli(m_plantillaSorteo, {QStringLiteral("sortear")});
        QVERIFY2(e.codigo == 0, qPrintable(e.texto()));
        static const QRegularExpression linea(
            QStringLiteral("SORTEO Nº (\\d) - \\w+: (\\d+) miembros"));
        for (auto m = linea.globalMatch(e.salida); m.hasNext();) {
            const auto r = m.next();
            m_miembros[r.captured(1).toInt()] = r.captured(2).toLongLong();
        }
        QCOMPARE(int(m_miembros.size()), 3);
        QVERIFY(m_miembros.at(1) > 0);
        static const QRegularExpression copiaHecha(QStringLiteral("Copia de seguridad: (.*\\.FBK)"));
        const auto m = copiaHecha.match(e.salida);
        QVERIFY2(m.hasMatch(), qPrintable(e.texto()));
        m_copiaSorteo = m.captured(1).trimmed();
        // The server wrote it beside the database, as the README says.
        QCOMPARE(QFileInfo(m_copiaSorteo).absolutePath(), QFileInfo(m_plantillaSorteo).absolutePath());
        QVERIFY(QFileInfo(m_copiaSorteo).size() > 0);
        compruebaUnaEjecucion(m_plantillaSorteo);
        if (QTest::currentTestFailed())
            return;
        store::CierraDBMESAS();
    }

    void cleanupTestCase() { store::CierraDBMESAS(); }

    // The backup the server made after the draw, restored by the engine's own tool into a new
    // database of the server, holds the draws, the census and the act of the live database.
    void copiaRestaurable()
    {
        const QString restaurada = rutaDatos(QStringLiteral("RESTAURADA.FDB"));
        QFile::remove(restaurada);
        QProcess gbak;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        // The password goes in the environment, which only its owner may read, never in the
        // command line.
        entorno.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
        entorno.insert(QStringLiteral("ISC_PASSWORD"), m_clave);
        gbak.setProcessEnvironment(entorno);
        gbak.start(QStringLiteral("gbak"),
                   {QStringLiteral("-c"), m_copiaSorteo, enServidor(restaurada)});
        const Ejecucion e = espera(gbak);
        QVERIFY2(e.codigo == 0, qPrintable(e.texto()));

        const QStringList tablas = kCenso + kSorteo +
                                   QStringList{QStringLiteral("MIEMBROS"),
                                               QStringLiteral("ACTA_CENSO"),
                                               QStringLiteral("ACTA_EJECUCION"),
                                               QStringLiteral("ACTA_SORTEO"),
                                               QStringLiteral("ACTA_CAMBIO"),
                                               QStringLiteral("ACTA_CADENA")};
        QVERIFY(conecta(m_plantillaSorteo));
        const QString viva = VolcadoTablas(tablas);
        QVERIFY(conecta(restaurada));
        const QString copiada = VolcadoTablas(tablas);
        store::CierraDBMESAS();
        QVERIFY(!viva.contains(QStringLiteral("ERROR")));
        QVERIFY(viva.contains(QStringLiteral("== RESULT (%1 filas)")
                                  .arg(m_miembros.at(1) + m_miembros.at(2) + m_miembros.at(3))));
        QCOMPARE(copiada, viva);
        // The restored database is a whole one: its draw checks against its act.
        const Ejecucion v = cli(restaurada, {QStringLiteral("verificar-sorteo"), QStringLiteral("1")});
        QVERIFY2(v.codigo == 0, qPrintable(v.texto()));
    }

    // A server that cannot write its backup where it is told: the draw stays, the command tells
    // the copy failed (status 3) and where it tried.
    void copiaFallida()
    {
        QTemporaryDir otraOficina;
        QVERIFY(otraOficina.isValid());
        const QString imposible = QDir(m_oficina.path()).filePath(QStringLiteral("no/existe"));
        QVERIFY(escribePrivado(QDir(otraOficina.path()).filePath(QStringLiteral("servidor.conf")),
                               "usuario=SYSDBA\nclave=" + m_clave.toUtf8() + "\ncopias=" +
                                   imposible.toUtf8() + '\n'));
        const QString ruta = copia(m_plantillaCenso);
        QVERIFY(!ruta.isEmpty());
        const Ejecucion e = cli(ruta, {QStringLiteral("sortear")}, otraOficina.path());
        QVERIFY2(e.codigo == 3, qPrintable(e.texto()));
        QVERIFY2(e.errores.contains(QStringLiteral("No se pudo hacer la copia de seguridad en ") +
                                    imposible),
                 qPrintable(e.texto()));
        compruebaUnaEjecucion(ruta);
        if (QTest::currentTestFailed())
            return;
    }

    // A substitution and the recovery that undoes it, from the command line on the server.
    void sustitucionYRecuperacion()
    {
        const QString ruta = copia(m_plantillaSorteo);
        QVERIFY(conecta(ruta));
        const int sale = primerMiembro();
        QVERIFY(sale > 0);
        const QString antes = VolcadoTablas({QStringLiteral("RESULT")});
        store::CierraDBMESAS();

        Ejecucion e = cli(ruta, {QStringLiteral("sustituir"), QString::number(sale)});
        QVERIFY2(e.codigo == 0, qPrintable(e.texto()));
        QVERIFY(conecta(ruta));
        QCOMPARE(unaCifra(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE NUMSORTEO = 1 AND "
                                         "ORDENCARGA = %1")
                              .arg(sale)),
                 QStringLiteral("0"));
        QCOMPARE(unaCifra(QStringLiteral("SELECT COUNT(*) FROM RESULTBCK WHERE ORDENCARGA = %1")
                              .arg(sale)),
                 QStringLiteral("1"));
        const int entra = int(entero(QStringLiteral("SELECT ORDENCARGA FROM RESULT WHERE "
                                                    "NUMSORTEO = 1 AND FSUSTITUCION IS NOT NULL")));
        QVERIFY(entra > 0 && entra != sale);
        QCOMPARE(unaCifra(QStringLiteral("SELECT COUNT(*) FROM ACTA_CAMBIO")), QStringLiteral("1"));
        store::CierraDBMESAS();

        e = cli(ruta, {QStringLiteral("recuperar"), QString::number(entra), QStringLiteral("--de"),
                       QString::number(sale)});
        QVERIFY2(e.codigo == 0, qPrintable(e.texto()));
        QVERIFY(conecta(ruta));
        QCOMPARE(unaCifra(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE NUMSORTEO = 1 AND "
                                         "ORDENCARGA = %1")
                              .arg(sale)),
                 QStringLiteral("1"));
        QCOMPARE(unaCifra(QStringLiteral("SELECT COUNT(*) FROM ACTA_CAMBIO")), QStringLiteral("2"));
        store::CierraDBMESAS();
        // Both changes follow the act's chain.
        e = cli(ruta, {QStringLiteral("verificar-sorteo"), QStringLiteral("1")});
        QVERIFY2(e.codigo == 0, qPrintable(e.texto()));
        // The post is back as the draw left it.
        QVERIFY(conecta(ruta));
        QCOMPARE(VolcadoTablas({QStringLiteral("RESULT")}), antes);
    }

    // The list-exposition file loaded on the server.
    void cargaDeListas()
    {
        const QString ruta = copia(m_plantillaCenso);
        const Ejecucion e = cli(ruta, {QStringLiteral("cargar-listas"), m_listas});
        QVERIFY2(e.codigo == 0, qPrintable(e.texto()));
        QVERIFY(conecta(ruta));
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) FROM CINTA1")), qint64(m_registrosListas));
        store::CierraDBMESAS();
    }

    // The census and the list loaded on a server go in batches of rows per statement; they
    // store exactly what the embedded engine stores one row per statement, for files whose
    // rows are no whole number of batches.
    void cargaPorLotesComoEmbebida_data()
    {
        QTest::addColumn<bool>("listas");
        QTest::newRow("censo") << false;
        QTest::newRow("listas") << true;
    }
    void cargaPorLotesComoEmbebida()
    {
        QFETCH(bool, listas);
        const QString fichero = listas ? m_listasImpar : m_censoImpar;
        const QStringList tablas = listas ? QStringList{QStringLiteral("CINTA1")}
                                          : QStringList{QStringLiteral("CENSO"),
                                                        QStringLiteral("MESAS")};
        const QString ruta = copia(m_plantillaCenso);
        const Ejecucion e = cli(ruta, {listas ? QStringLiteral("cargar-listas")
                                              : QStringLiteral("cargar-censo"),
                                       fichero});
        QVERIFY2(e.codigo == 0, qPrintable(e.texto()));
        QVERIFY(conecta(ruta));
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) FROM ") + tablas.first()),
                 qint64(listas ? 123 : 1237));
        const QString enServidor = VolcadoTablas(tablas);
        store::CierraDBMESAS();

        BaseDatosPrueba embebida;
        QVERIFY2(embebida.ok(), qPrintable(embebida.error()));
        if (listas)
            QCOMPARE(lists::CargaListas(fichero).estado, lists::EstadoCargaListas::Correcta);
        else
            QCOMPARE(census::CargaCenso(fichero).estado, census::EstadoCarga::Correcta);
        QCOMPARE(VolcadoTablas(tablas), enServidor);
        store::CierraDBMESAS();
    }

    // The bulk insert batches its rows on a server only: 50 rows per statement there, one
    // embedded, and every row stored either way.
    void lotesSoloEnServidor_data()
    {
        QTest::addColumn<bool>("servidor");
        QTest::newRow("embebido") << false;
        QTest::newRow("servidor") << true;
    }
    void lotesSoloEnServidor()
    {
        QFETCH(bool, servidor);
        std::unique_ptr<BaseDatosPrueba> embebida;
        store::ConfigConexion c;
        QString ruta;
        if (servidor) {
            ruta = copia(m_plantillaCenso);
            c = config(ruta);
        } else {
            embebida = std::make_unique<BaseDatosPrueba>();
            QVERIFY2(embebida->ok(), qPrintable(embebida->error()));
            c = embebida->config();
        }
        QString error;
        {
            store::CargaMasiva carga;
            QVERIFY2(carga.abre(c, &error), qPrintable(error));
            QVERIFY2(carga.ejecuta("DELETE FROM MESAS", &error), qPrintable(error));
            store::InsercionPorLotes ins;
            QVERIFY2(ins.prepara(carga,
                                 "INSERT INTO MESAS (DT, SEC, MESA, PRESI, PRESI_S, VOCAL, "
                                 "VOCAL_S, NUMELECTORES) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                                 &error),
                     qPrintable(error));
            QCOMPARE(ins.filasPorSentencia(), servidor ? 50 : 1);
            for (int i = 0; i < 123; ++i) {
                const QByteArray sec = QByteArray::number(i).rightJustified(4, '0');
                ins.ponTexto(0, "01", 2);
                ins.ponTexto(1, sec.constData(), 4);
                ins.ponTexto(2, "A", 1);
                for (int p = 3; p < 7; ++p)
                    ins.ponEntero(p, p);
                ins.ponEntero(7, 1000 + i);
                QVERIFY2(ins.anade(i + 1, &error), qPrintable(error));
            }
            QVERIFY2(ins.termina(&error), qPrintable(error));
            QVERIFY2(carga.cierra(&error), qPrintable(error));
        }
        if (servidor)
            QVERIFY(conecta(ruta));
        QCOMPARE(unaCifra(QStringLiteral("SELECT COUNT(*) || ' ' || SUM(NUMELECTORES) FROM MESAS")),
                 QStringLiteral("123 130503"));
        store::CierraDBMESAS();
    }

    // A census and a list loaded again over the ones on the server: the loads end well with
    // the server's sweep in them, and the first reader finds no old rows left. (The server's
    // background collector may clear rows this few by itself: bench_servidor shows the time.)
    void recargaSinVersionesViejas()
    {
        const QString ruta = copia(m_plantillaCenso);
        QVERIFY(conecta(ruta));
        QCOMPARE(census::CargaCenso(m_censoOtro).estado, census::EstadoCarga::Correcta);
        QString error;
        qint64 viejas = VersionesQueEncuentraUnLector({QStringLiteral("CENSO")}, &error);
        QVERIFY2(viejas >= 0, qPrintable(error));
        QCOMPARE(viejas, 0);
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) FROM CENSO")), qint64(kElectoresOtro));
        QCOMPARE(lists::CargaListas(m_listas).estado, lists::EstadoCargaListas::Correcta);
        QCOMPARE(lists::CargaListas(m_listasImpar).estado, lists::EstadoCargaListas::Correcta);
        viejas = VersionesQueEncuentraUnLector({QStringLiteral("CINTA1")}, &error);
        QVERIFY2(viejas >= 0, qPrintable(error));
        QCOMPARE(viejas, 0);
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) FROM CINTA1")), qint64(123));
        store::CierraDBMESAS();
    }

    // The sweep through the server's services: done on the suite's server; refused with the
    // server's message for a wrong password, and for a database that is not on a server,
    // without waiting.
    void barridoPorServicio_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("servidor") << "servidor";
        QTest::newRow("clave equivocada") << "clave";
        QTest::newRow("embebida") << "embebida";
    }
    void barridoPorServicio()
    {
        QFETCH(QString, caso);
        const QString ruta = copia(m_plantillaCenso);
        store::ConfigConexion c = config(ruta);
        if (caso == QLatin1String("clave"))
            c.clave += QStringLiteral("x");
        if (caso == QLatin1String("embebida"))
            c.baseDatos = QDir(m_oficina.path()).filePath(QStringLiteral("MESAS.FDB"));
        QString error;
        int esperas = 0;
        const bool ok = store::BarridoPorServicio(c, [&esperas] { ++esperas; }, &error);
        QCOMPARE(ok, caso == QLatin1String("servidor"));
        if (ok) {
            QVERIFY(error.isEmpty());
        } else {
            QVERIFY(!error.isEmpty());
            QCOMPARE(esperas, 0);
        }
        if (caso == QLatin1String("clave"))
            QVERIFY2(error.contains(QStringLiteral("password"), Qt::CaseInsensitive) ||
                         error.contains(QStringLiteral("user name"), Qt::CaseInsensitive),
                     qPrintable(error));
        if (caso == QLatin1String("embebida"))
            QVERIFY2(error.contains(QStringLiteral("no está en un servidor")), qPrintable(error));
    }

    // A statement launched in the background and refused by the store: whoever asks is told
    // its error; a load that never asked commits nothing of what it did; one that went well is
    // committed with the rest.
    void sentenciaLanzada_data()
    {
        QTest::addColumn<bool>("servidor");
        QTest::addColumn<bool>("pregunta");
        QTest::addColumn<bool>("duplicada");
        QTest::newRow("servidor, rechazada, sin preguntar") << true << false << true;
        QTest::newRow("servidor, rechazada, preguntando") << true << true << true;
        QTest::newRow("servidor, correcta") << true << false << false;
        QTest::newRow("embebido, rechazada, sin preguntar") << false << false << true;
    }
    void sentenciaLanzada()
    {
        QFETCH(bool, servidor);
        QFETCH(bool, pregunta);
        QFETCH(bool, duplicada);
        std::unique_ptr<BaseDatosPrueba> embebida;
        store::ConfigConexion c;
        QString ruta;
        if (servidor) {
            ruta = copia(m_plantillaCenso);
            c = config(ruta);
        } else {
            embebida = std::make_unique<BaseDatosPrueba>();
            QVERIFY2(embebida->ok(), qPrintable(embebida->error()));
            c = embebida->config();
        }
        store::CierraDBMESAS();
        QString error;
        bool cerrada = false;
        {
            store::CargaMasiva carga;
            QVERIFY2(carga.abre(c, &error), qPrintable(error));
            QVERIFY2(carga.ejecuta("DELETE FROM MESAS", &error), qPrintable(error));
            store::CargaMasiva::Sentencia* s = carga.prepara(
                "INSERT INTO MESAS (DT, SEC, MESA, NUMELECTORES) VALUES (?, ?, ?, ?)", &error);
            QVERIFY2(s, qPrintable(error));
            const auto fila = [&](const char* sec, int electores) {
                s->ponTexto(0, "01", 2);
                s->ponTexto(1, sec, 4);
                s->ponTexto(2, "A", 1);
                s->ponEntero(3, electores);
            };
            fila("0001", 700);
            QVERIFY2(s->ejecuta(&error), qPrintable(error));
            fila(duplicada ? "0001" : "0002", 800);
            s->lanza();
            // The values went with it.
            QVERIFY(!s->valoresLanzados().empty());
            if (pregunta) {
                QVERIFY(!s->resultadoLanzada(&error));
                QVERIFY2(error.contains(QStringLiteral("PK_MESAS")), qPrintable(error));
                // Told once: the load may go on and commit what it keeps.
                QVERIFY(s->resultadoLanzada(&error));
            }
            error.clear();
            cerrada = carga.cierra(&error);
        }
        if (duplicada && !pregunta) {
            QVERIFY(!cerrada);
            QVERIFY2(error.contains(QStringLiteral("PK_MESAS")), qPrintable(error));
        } else {
            QVERIFY2(cerrada, qPrintable(error));
        }
        if (servidor)
            QVERIFY(conecta(ruta));
        else
            QVERIFY2(store::ConectaDBMESAS(c, &error), qPrintable(error));
        const QString esperado = !duplicada ? QStringLiteral("2 1500")
                                 : pregunta ? QStringLiteral("1 700")
                                            : QStringLiteral("0 0");
        QCOMPARE(unaCifra(QStringLiteral("SELECT COUNT(*) || ' ' || COALESCE(SUM(NUMELECTORES), 0) "
                                         "FROM MESAS WHERE NUMELECTORES IN (700, 800)")),
                 esperado);
        store::CierraDBMESAS();
    }

    // A row the store refuses in the middle of a server batch, or in the last incomplete one:
    // the load fails naming that row's line and length, as embedded, and changes nothing.
    void filaRechazadaEnUnLote_data()
    {
        QTest::addColumn<bool>("servidor");
        QTest::addColumn<int>("linea");
        QTest::newRow("embebido") << false << 77;
        QTest::newRow("servidor, lote completo") << true << 77;
        // The last full batch is still on the server when the file ends: its failure is
        // found by the end of the load.
        QTest::newRow("servidor, último lote completo") << true << 1190;
        QTest::newRow("servidor, último lote") << true << 1217;
    }
    void filaRechazadaEnUnLote()
    {
        QFETCH(bool, servidor);
        QFETCH(int, linea);
        QFile f(m_censoImpar);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray texto;
        for (int i = 0; i < linea; ++i)
            texto = f.readLine();
        f.close();
        const int longitud = int(texto.size()) - (texto.endsWith("\r\n") ? 2 : 1);
        const QString esperado = QStringLiteral("LÍNEA %1 (%2 CARACTERES)").arg(linea).arg(longitud);
        // The store refuses the row stored for that line (ORDENCARGA is its place in the file).
        const QString rechazo = QStringLiteral(
            "ALTER TABLE CENSO ADD CONSTRAINT CK_RECHAZO CHECK (ORDENCARGA <> %1)").arg(linea);

        std::unique_ptr<BaseDatosPrueba> embebida;
        QString ruta;
        if (servidor) {
            ruta = copia(m_plantillaCenso);
            QVERIFY(conecta(ruta));
        } else {
            embebida = std::make_unique<BaseDatosPrueba>();
            QVERIFY2(embebida->ok(), qPrintable(embebida->error()));
            QCOMPARE(census::CargaCenso(m_censo).estado, census::EstadoCarga::Correcta);
        }
        QVERIFY(BaseDatosPrueba::ejecuta(rechazo));
        const QString antes = VolcadoTablas(kTablasCenso);
        if (servidor) {
            store::CierraDBMESAS();
            const Ejecucion e = cli(ruta, {QStringLiteral("cargar-censo"), m_censoImpar});
            QVERIFY2(e.codigo != 0, qPrintable(e.texto()));
            QVERIFY2(e.errores.contains(esperado) && e.errores.contains(QStringLiteral("CK_RECHAZO")),
                     qPrintable(e.texto()));
            QVERIFY(conecta(ruta));
        } else {
            const census::ResultadoCarga r = census::CargaCenso(m_censoImpar);
            QCOMPARE(r.estado, census::EstadoCarga::ErrorCarga);
            QCOMPARE(census::LineaErronea(r), esperado);
            QVERIFY2(r.detalle.contains(QStringLiteral("CK_RECHAZO")), qPrintable(r.detalle));
        }
        QCOMPARE(VolcadoTablas(kTablasCenso), antes);
        store::CierraDBMESAS();
    }

    // Two clerks at once. The first one's process is held inside its operation, with the
    // writers' lock taken (stopped, or waiting on a row another clerk holds), so that the two
    // certainly overlap; the second, started then, must be refused at once with the lock's
    // message naming the first, and change nothing; the first, let go, must end well, and the
    // database must be as the first alone leaves it.
    // The server stops while it makes the draw's backup: the draw is saved and told, status 3
    // (never an abort on the database that is gone), and no backup file is left under its name
    // unless complete. A server of its own, so that the suite's goes on.
    void servidorQueSeParaEnLaCopia()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString otro = dir.filePath(QStringLiteral("servidor"));
        const QString script =
            QStringLiteral(QUORVEL_TEST_DATA "/../servidor/servidor_firebird.sh");
        QProcess arranque;
        arranque.start(QStringLiteral("bash"), {script, QStringLiteral("arranca"), otro});
        QVERIFY(arranque.waitForFinished(120000));
        QVERIFY2(arranque.exitCode() == 0, arranque.readAllStandardError().constData());
        const auto para = qScopeGuard([&] {
            QProcess p;
            p.start(QStringLiteral("bash"), {script, QStringLiteral("para"), otro});
            p.waitForFinished(60000);
        });
        const QString puerto = leeFichero(QDir(otro).filePath(QStringLiteral("puerto")));
        const QString clave = leeFichero(QDir(otro).filePath(QStringLiteral("clave")));
        const qint64 pid = leeFichero(QDir(otro).filePath(QStringLiteral("pid"))).toLongLong();
        QVERIFY(!puerto.isEmpty() && !clave.isEmpty() && pid > 0);
        store::CierraDBMESAS();
        const QString datos = QDir(otro).filePath(QStringLiteral("datos"));
        const QString ruta = QDir(datos).filePath(QStringLiteral("CASO.FDB"));
        QVERIFY(QFile::copy(m_plantillaCenso, ruta));
        const QString oficina = dir.filePath(QStringLiteral("oficina"));
        QVERIFY(QDir().mkpath(oficina));
        QVERIFY(escribePrivado(QDir(oficina).filePath(QStringLiteral("servidor.conf")),
                               "usuario=SYSDBA\nclave=" + clave.toUtf8() + '\n'));

        QProcess p;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("QUORVEL_DB"),
                       QStringLiteral("127.0.0.1/%1:%2").arg(puerto, ruta));
        entorno.remove(QStringLiteral("QUORVEL_CARPETA"));
        p.setProcessEnvironment(entorno);
        p.start(QStringLiteral(QUORVEL_CLI_PATH),
                {QStringLiteral("--carpeta"), oficina, QStringLiteral("--si"),
                 QStringLiteral("sortear")});
        QVERIFY(p.waitForStarted(30000));
        // The moment the server starts writing the backup, it is frozen and then killed.
        QElapsedTimer reloj;
        reloj.start();
        QStringList copias;
        while (copias.isEmpty() && p.state() == QProcess::Running && reloj.elapsed() < 120000) {
            copias = QDir(datos).entryList({QStringLiteral("COPIA_SORTEO_*.FBK")}, QDir::Files);
            if (copias.isEmpty())
                QThread::usleep(200);
        }
        QVERIFY2(!copias.isEmpty(), "the backup was never seen starting");
        ::kill(pid_t(pid), SIGSTOP);
        ::kill(pid_t(pid), SIGKILL);
        const Ejecucion e = espera(p);
        QVERIFY2(e.codigo == 3, qPrintable(e.texto()));
        QVERIFY2(e.salida.contains(QStringLiteral("SORTEO Nº 1 - Principal:")),
                 qPrintable(e.texto()));
        QVERIFY2(e.errores.contains(QStringLiteral("No se pudo hacer la copia de seguridad")),
                 qPrintable(e.texto()));
        QCOMPARE(QDir(datos).entryList({QStringLiteral("COPIA_SORTEO_*")}, QDir::Files),
                 QStringList());
    }

    // Receipts recorded while another clerk's operation holds the writers' lock: refused
    // with the lock's message and status 2, as every other operation, and nothing recorded.
    void notificarConElBloqueoTomado()
    {
        const QString ruta = copia(m_plantillaSorteo);
        QVERIFY(!ruta.isEmpty());
        QVERIFY(conecta(ruta));
        const QString nie = unaCifra(QStringLiteral("SELECT FIRST 1 NIE FROM RESULT WHERE "
                                                    "NUMSORTEO = 1 AND NIE > '' ORDER BY 1"));
        QVERIFY(!nie.isEmpty() && !nie.startsWith(QStringLiteral("ERROR")));
        const QString lista = QDir(m_oficina.path()).filePath(QStringLiteral("acuses.txt"));
        QVERIFY(escribePrivado(lista, nie.toLatin1() + '\n'));
        {
            store::BloqueoEscritura otro;
            QString mensaje;
            QCOMPARE(otro.toma(store::OperacionEscritura::Sorteo, &mensaje),
                     store::BloqueoEscritura::Resultado::Tomado);
            const Ejecucion e = cli(ruta, {QStringLiteral("notificar"), QStringLiteral("--sorteo"),
                                           QStringLiteral("1"), QStringLiteral("--fichero"), lista});
            QVERIFY2(e.codigo == 2, qPrintable(e.texto()));
            QVERIFY2(e.errores.contains(mensajeBloqueo(store::OperacionEscritura::Sorteo)),
                     qPrintable(e.texto()));
        }
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) FROM SEGUIMIENTO")), qint64(0));
        // With the lock free the same file reaches the follow-up's own checks (a receipt
        // dated before the draw, or after today, is one they refuse: status 1, an operation
        // that failed).
        const Ejecucion e = cli(ruta, {QStringLiteral("notificar"), QStringLiteral("--sorteo"),
                                       QStringLiteral("1"), QStringLiteral("--fichero"), lista,
                                       QStringLiteral("--fecha"), QStringLiteral("01/04/2027")});
        QVERIFY2(e.codigo == 1, qPrintable(e.texto()));
        QVERIFY2(e.errores.contains(QStringLiteral("no admiten la acuse de recibo")),
                 qPrintable(e.texto()));
        store::CierraDBMESAS();
        QFile::remove(ruta);
    }

    // On a server too, what a killed program left goes at the next start: its merge table in
    // the database (one still used by another clerk's attachment stays) and its merge file in
    // the office folder (one another program holds stays).
    void restosDeFusionEnElServidor()
    {
        const QString ruta = copia(m_plantillaSorteo);
        QVERIFY(!ruta.isEmpty());
        QVERIFY(conecta(ruta));
        QString error;
        QSqlDatabase otra = QSqlDatabase::cloneDatabase(store::DBMESAS(), QStringLiteral("OTRA"));
        QVERIFY2(otra.open(), qPrintable(otra.lastError().text()));
        const QString enUso = CrearTMP_CERT(otra, &error);
        QVERIFY2(!enUso.isEmpty(), qPrintable(error));
        const QString huerfana = CrearTMP_CERT(store::DBMESAS(), &error);
        QVERIFY2(!huerfana.isEmpty(), qPrintable(error));
        store::CierraDBMESAS();
        const QDir oficina(m_oficina.path());
        const QString suelto = oficina.filePath(QStringLiteral("T_0123456789ABCDEF01234567.TXT"));
        const QString tenido = oficina.filePath(QStringLiteral("T_89ABCDEF0123456789ABCDEF.TXT"));
        QVERIFY(escribePrivado(suelto, "\"ID\"\r\n"));
        QVERIFY(escribePrivado(tenido, "\"ID\"\r\n"));
        {
            const UsoFicheroTemporal usado(tenido);
            const Ejecucion e =
                cli(ruta, {QStringLiteral("verificar-sorteo"), QStringLiteral("1")});
            QVERIFY2(e.codigo == 0, qPrintable(e.texto()));
        }
        QVERIFY(!QFileInfo::exists(suelto));
        QVERIFY(QFileInfo::exists(tenido));
        QFile::remove(tenido);
        QVERIFY(conecta(ruta));
        const QString quedan = QStringLiteral(
            "SELECT LIST(TRIM(RDB$RELATION_NAME)) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME "
            "STARTING WITH 'T_'");
        QCOMPARE(unaCifra(quedan), enUso);
        otra.close();
        otra = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("OTRA"));
        QVERIFY(conecta(ruta));
        QCOMPARE(unaCifra(quedan), QString());
        store::CierraDBMESAS();
        QFile::remove(ruta);
    }

    void concurrencia_data()
    {
        QTest::addColumn<QString>("primero");
        QTest::addColumn<QString>("segundo");
        for (int vez = 1; vez <= 3; ++vez) {
            for (const char* caso : {"sorteo+sorteo", "sorteo+censo", "censo+sorteo",
                                     "censo+listas", "sustitucion+sustitucion"}) {
                const QStringList dos = QString::fromLatin1(caso).split(QLatin1Char('+'));
                QTest::addRow("%s #%d", caso, vez) << dos.at(0) << dos.at(1);
            }
        }
    }

    void concurrencia()
    {
        QFETCH(QString, primero);
        QFETCH(QString, segundo);
        using Op = store::OperacionEscritura;
        const std::map<QString, Op> operacion = {{QStringLiteral("sorteo"), Op::Sorteo},
                                                 {QStringLiteral("censo"), Op::CargaCenso},
                                                 {QStringLiteral("listas"), Op::CargaListas},
                                                 {QStringLiteral("sustitucion"), Op::Sustitucion}};
        const bool sustitucion = primero == QLatin1String("sustitucion");
        const QString ruta = copia(sustitucion ? m_plantillaSorteo : m_plantillaCenso);
        QVERIFY(!ruta.isEmpty());
        QVERIFY(conecta(ruta));
        const int puesto = sustitucion ? primerMiembro() : 0;
        const auto orden = [&](const QString& que) -> QStringList {
            if (que == QLatin1String("sorteo"))
                return {QStringLiteral("sortear")};
            if (que == QLatin1String("censo"))
                return {QStringLiteral("cargar-censo"), m_censoOtro};
            if (que == QLatin1String("listas"))
                return {QStringLiteral("cargar-listas"), m_listas};
            return {QStringLiteral("sustituir"), QString::number(puesto)};
        };

        // A substitution is over in milliseconds: another clerk's transaction that holds the
        // post's row keeps it waiting inside its operation, lock taken, until it lets go.
        QSqlDatabase fila;
        const auto cierraFila = qScopeGuard([&fila] {
            if (fila.isOpen()) {
                fila.rollback();
                fila.close();
            }
            fila = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("FILA"));
        });
        if (sustitucion) {
            fila = QSqlDatabase::cloneDatabase(store::DBMESAS(), QStringLiteral("FILA"));
            QVERIFY2(fila.open() && fila.transaction(), qPrintable(fila.lastError().text()));
            QSqlQuery q(fila);
            q.prepare(QStringLiteral("UPDATE RESULT SET FSUSTITUCION = FSUSTITUCION WHERE "
                                     "NUMSORTEO = 1 AND ORDENCARGA = :o"));
            q.bindValue(QStringLiteral(":o"), puesto);
            QVERIFY2(q.exec() && q.numRowsAffected() == 1, qPrintable(q.lastError().text()));
        }

        QProcess a, b;
        const auto suelta = qScopeGuard([&a] {
            const pid_t pid = pid_t(a.processId());
            if (pid > 0)
                ::kill(pid, SIGCONT);
        });
        const qint64 anterior = aviso().first;
        prepara(a, ruta, orden(primero));
        prepara(b, ruta, orden(segundo));
        a.start();
        QVERIFY(a.waitForStarted());
        const pid_t pid = pid_t(a.processId());
        QVERIFY(pid > 0);
        const qint64 transaccion =
            esperaQueTomeElBloqueo(a, anterior, store::nombreOperacion(operacion.at(primero)));
        if (transaccion < 0) {
            const Ejecucion fin = espera(a);
            QFAIL(qPrintable(QStringLiteral("no se le vio tomar el bloqueo: ") + fin.texto()));
        }
        if (!sustitucion)
            ::kill(pid, SIGSTOP);
        // Still inside: the lock's transaction is alive.
        QVERIFY2(transaccionActiva(transaccion), "el primero terminó antes de detenerlo");

        b.start();
        const Ejecucion rechazado = espera(b, 60000);
        QVERIFY2(rechazado.codigo == 2, qPrintable(rechazado.texto()));
        QVERIFY2(rechazado.errores.contains(mensajeBloqueo(operacion.at(primero))),
                 qPrintable(rechazado.texto()));

        if (sustitucion) {
            fila.rollback();
            fila.close();
        } else {
            ::kill(pid, SIGCONT);
        }
        const Ejecucion hecho = espera(a);
        QVERIFY2(hecho.codigo == 0, qPrintable(hecho.texto()));

        // As the first alone leaves it.
        if (primero == QLatin1String("sorteo")) {
            compruebaUnaEjecucion(ruta);
            if (QTest::currentTestFailed())
                return;
        } else if (primero == QLatin1String("censo")) {
            const QStringList tablas = kCenso + kSorteo + QStringList{QStringLiteral("ACTA_EJECUCION")};
            const QString esperado = solo(primero, m_plantillaCenso, orden(primero), tablas);
            QVERIFY(conecta(ruta));
            QCOMPARE(VolcadoTablas(tablas), esperado);
            QVERIFY(esperado.contains(QStringLiteral("== CENSO (%1 filas)").arg(kElectoresOtro)));
        } else {
            const QStringList tablas = kSorteo;
            const QString esperado = solo(primero, m_plantillaSorteo, orden(primero), tablas);
            QVERIFY(conecta(ruta));
            QCOMPARE(VolcadoTablas(tablas), esperado);
            QCOMPARE(unaCifra(QStringLiteral("SELECT COUNT(*) FROM ACTA_CAMBIO")),
                     QStringLiteral("1"));
        }
        store::CierraDBMESAS();
        QFile::remove(ruta);
    }
};

QTEST_GUILESS_MAIN(TstServidor)
#include "tst_servidor.moc"
