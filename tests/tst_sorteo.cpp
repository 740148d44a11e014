#include "BaseDatosPrueba.h"
#include "MensajesGuionados.h"

#include "census/ModeloCenso.h"
#include "draw/Contabilidad.h"
#include "draw/CopiaSeguridad.h"
#include "draw/PresentaSorteo.h"
#include "draw/Sorteo.h"
#include "draw/SorteoAzar.h"
#include "util/Azar.h"
#include "util/Reloj.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <cmath>
#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>

// The draw run and its bookkeeping against a real database with a small census written row by
// row, so that each test shows exactly which electors can be drawn.
namespace {

struct Elector
{
    int ordenCarga;
    QString grado = QStringLiteral("4");
    QDate fenaci = QDate(1980, 1, 1);
    QString mesa = QStringLiteral("A");
    QString tipo = QStringLiteral("CER");
    QString excluir = QStringLiteral("N");
};

bool inserta(const Elector& e)
{
    QSqlQuery q(store::DBMESAS());
    q.prepare(QStringLiteral(
        "INSERT INTO CINTA (ORDENCARGA, DISTRITO, SECCION, MESA, ORDENENLISTAS, APELLIDO1, "
        "APELLIDO2, NOMBRE, IDENTIFICADOR, SEXO, FENACI, GRADOESCOLARIDAD, TIPOFICHERO, "
        "EXCLUIRSORTEO, NUMSORTEO, DOMICILIOELECTOR1, PROVINCIA, MUNICIPIO) VALUES (:oc, '01', "
        "'001A', :mesa, :lista, :ap1, 'GARCIA', :nombre, :doc, 'M', :fenaci, :grado, :tipo, "
        ":excluir, 0, 'CL MAYOR 1', '08', 'BADALONA')"));
    q.bindValue(QStringLiteral(":oc"), e.ordenCarga);
    q.bindValue(QStringLiteral(":mesa"), e.mesa);
    q.bindValue(QStringLiteral(":lista"), QString::number(e.ordenCarga).rightJustified(4, '0'));
    q.bindValue(QStringLiteral(":ap1"), QStringLiteral("APELLIDO%1").arg(e.ordenCarga));
    q.bindValue(QStringLiteral(":nombre"), QStringLiteral("NOMBRE%1").arg(e.ordenCarga));
    q.bindValue(QStringLiteral(":doc"), QStringLiteral("%1X").arg(e.ordenCarga, 8, 10, QChar('0')));
    q.bindValue(QStringLiteral(":fenaci"), e.fenaci);
    q.bindValue(QStringLiteral(":grado"), e.grado);
    q.bindValue(QStringLiteral(":tipo"), e.tipo);
    q.bindValue(QStringLiteral(":excluir"), e.excluir);
    if (!q.exec()) {
        qWarning("%s", qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

// Electors ordenCarga desde .. desde+cuantos-1 of station `mesa` with education `grado`.
bool insertaVarios(int desde, int cuantos, const QString& grado,
                   const QString& mesa = QStringLiteral("A"))
{
    for (int i = 0; i < cuantos; ++i) {
        Elector e{desde + i};
        e.grado = grado;
        e.mesa = mesa;
        if (!inserta(e))
            return false;
    }
    return true;
}

bool mesa(const QString& letra, int presi, int presiS, int vocal, int vocalS)
{
    return BaseDatosPrueba::ejecuta(
        QStringLiteral("INSERT INTO MESAS (DT, SEC, MESA, PRESI, PRESI_S, VOCAL, VOCAL_S, "
                       "NUMELECTORES) VALUES ('01', '001A', '%1', %2, %3, %4, %5, 0)")
            .arg(letra)
            .arg(presi)
            .arg(presiS)
            .arg(vocal)
            .arg(vocalS));
}

struct Requisitos
{
    int reservas = 0;
    QString cere = QStringLiteral("N");
    QDate eleccion = QDate(2024, 5, 26);
    int edad1 = 18, edad2 = 70;
    int p1 = 4, p2 = 4, v1 = 3, v2 = 4;
};

bool requisitos(const Requisitos& r)
{
    QSqlQuery q(store::DBMESAS());
    q.prepare(QStringLiteral(
        "UPDATE MIEMBROS SET FECHAELECTORAL=:fe, JUNTADE='BADALONA', TIPOELECCIONES='MUNICIPALES', "
        "P_TITULO_1=:p1, P_TITULO_2=:p2, V_TITULO_1=:v1, V_TITULO_2=:v2, EDAD1=:e1, EDAD2=:e2, "
        "FECHASORTEO=:fs, HORASORTEO='10:30', NUMSORTEOSRESERVA=:res, SORTEARCERE=:cere"));
    q.bindValue(QStringLiteral(":fe"), r.eleccion);
    q.bindValue(QStringLiteral(":p1"), r.p1);
    q.bindValue(QStringLiteral(":p2"), r.p2);
    q.bindValue(QStringLiteral(":v1"), r.v1);
    q.bindValue(QStringLiteral(":v2"), r.v2);
    q.bindValue(QStringLiteral(":e1"), r.edad1);
    q.bindValue(QStringLiteral(":e2"), r.edad2);
    q.bindValue(QStringLiteral(":fs"), QDate(2024, 4, 29));
    q.bindValue(QStringLiteral(":res"), r.reservas);
    q.bindValue(QStringLiteral(":cere"), r.cere);
    if (!q.exec()) {
        qWarning("%s", qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

ResultadoSorteo corre(bool copia = false)
{
    OpcionesSorteo o;
    o.copiaSeguridad = copia;
    return RealizaSorteo(o);
}

int entero(const QString& sql)
{
    return BaseDatosPrueba::valor(sql).toInt();
}

QStringList filas(const QString& sql)
{
    QSqlQuery q(store::DBMESAS());
    QStringList r;
    if (!q.exec(sql))
        qWarning("%s", qPrintable(q.lastError().text()));
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.record().count(); ++i)
            c << q.value(i).toString();
        r << c.join(QLatin1Char(','));
    }
    return r;
}

// Everything a run may change, to compare before and after.
QStringList estado()
{
    return filas(QStringLiteral("SELECT ordencarga, numsorteo, fechasorteo, horasorteo FROM "
                                "cinta ORDER BY ordencarga")) +
           filas(QStringLiteral("SELECT numsorteo, pv, ts, orpv, orts, ordencarga FROM result "
                                "ORDER BY 1,2,3,4,5")) +
           filas(QStringLiteral("SELECT * FROM resultbck ORDER BY ordencarga")) +
           filas(QStringLiteral("SELECT id, inc FROM inc ORDER BY id"));
}

// Bytes that differ from block to block, so that a block copied to the wrong place shows.
QByteArray bytesDePrueba(qsizetype n, unsigned semilla)
{
    std::mt19937 g(semilla);
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(g());
    return b;
}

bool escribeFichero(const QString& ruta, const QByteArray& datos)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size();
}

QByteArray leeFichero(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no se puede leer)");
}

// The hidden files of backup copies under way in a folder.
QStringList copiasOcultas(const QString& carpeta)
{
    return QDir(carpeta).entryList({QStringLiteral(".*.copia")}, QDir::Files | QDir::Hidden);
}

// A limit on the size of the files this process writes: a write past it fails as on a full
// disk (EFBIG), and the signal it would raise is ignored meanwhile.
struct LimiteFicheros
{
    explicit LimiteFicheros(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &antes);
        senal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = antes;
        l.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~LimiteFicheros()
    {
        setrlimit(RLIMIT_FSIZE, &antes);
        std::signal(SIGXFSZ, senal);
    }
    rlimit antes{};
    void (*senal)(int) = nullptr;
};

// Picks the first elector left every time: the draw then follows the load order.
struct PrimeroSiempre
{
    PrimeroSiempre() { Azar::instalar(std::make_unique<FuenteAzarFija>(std::vector<quint32>{0})); }
    ~PrimeroSiempre() { Azar::instalar(nullptr); }
};

double chiCuadrado(const std::vector<int>& cuentas, double esperado)
{
    double chi = 0;
    for (int c : cuentas)
        chi += (c - esperado) * (c - esperado) / esperado;
    return chi;
}

} // namespace

class TestSorteo : public QObject
{
    Q_OBJECT

private slots:
    void limitesNacimiento_data()
    {
        QTest::addColumn<QDate>("eleccion");
        QTest::addColumn<int>("edad1");
        QTest::addColumn<int>("edad2");
        QTest::addColumn<QDate>("d1");
        QTest::addColumn<QDate>("d2");
        QTest::newRow("26/05/2024")
            << QDate(2024, 5, 26) << 18 << 70 << QDate(2006, 5, 26) << QDate(1954, 5, 27);
        QTest::newRow("29/02 to common years")
            << QDate(2028, 2, 29) << 18 << 70 << QDate(2010, 2, 28) << QDate(1958, 3, 1);
        QTest::newRow("29/02 to leap years")
            << QDate(2024, 2, 29) << 20 << 68 << QDate(2004, 2, 29) << QDate(1956, 3, 1);
        QTest::newRow("31/12") << QDate(2023, 12, 31) << 18 << 70 << QDate(2005, 12, 31)
                               << QDate(1954, 1, 1);
    }
    void limitesNacimiento()
    {
        QFETCH(QDate, eleccion);
        QFETCH(int, edad1);
        QFETCH(int, edad2);
        QFETCH(QDate, d1);
        QFETCH(QDate, d2);
        const LimitesNacimiento l = CalculaLimitesNacimiento(eleccion, edad1, edad2);
        QCOMPARE(l.d1, d1);
        QCOMPARE(l.d2, d2);
    }

    // The tested elector is the only possible president (or vocal) of a station with one post
    // of each kind: the run succeeds exactly when the requirements let it take part.
    void candidato_data()
    {
        QTest::addColumn<QString>("puesto");
        QTest::addColumn<QDate>("fenaci");
        QTest::addColumn<QString>("grado");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("excluir");
        QTest::addColumn<QString>("cere");
        QTest::addColumn<QDate>("eleccion");
        QTest::addColumn<bool>("entra");
        const QDate e(2024, 5, 26);
        const QString n = QStringLiteral("N");
        const QString cer = QStringLiteral("CER");
        QTest::newRow("18 that day")
            << "P" << QDate(2006, 5, 26) << "4" << cer << n << n << e << true;
        QTest::newRow("18 next day")
            << "P" << QDate(2006, 5, 27) << "4" << cer << n << n << e << false;
        QTest::newRow("69, 70 next day")
            << "P" << QDate(1954, 5, 27) << "4" << cer << n << n << e << true;
        QTest::newRow("70 that day")
            << "P" << QDate(1954, 5, 26) << "4" << cer << n << n << e << false;
        const QDate bis(2028, 2, 29);
        QTest::newRow("29/02: 18 on 28/02")
            << "P" << QDate(2010, 2, 28) << "4" << cer << n << n << bis << true;
        QTest::newRow("29/02: 18 on 01/03")
            << "P" << QDate(2010, 3, 1) << "4" << cer << n << n << bis << false;
        QTest::newRow("29/02: 70 on 01/03")
            << "P" << QDate(1958, 3, 1) << "4" << cer << n << n << bis << true;
        QTest::newRow("29/02: 70 on 28/02")
            << "P" << QDate(1958, 2, 28) << "4" << cer << n << n << bis << false;
        const QDate f(1980, 1, 1);
        QTest::newRow("level 3 president") << "P" << f << "3" << cer << n << n << e << false;
        QTest::newRow("level 3 vocal") << "V" << f << "3" << cer << n << n << e << true;
        QTest::newRow("level 2 vocal") << "V" << f << "2" << cer << n << n << e << false;
        QTest::newRow("no level vocal") << "V" << f << "" << cer << n << n << e << false;
        QTest::newRow("excluded") << "P" << f << "4" << cer << "S" << n << e << false;
        QTest::newRow("CERE, CERE out") << "P" << f << "4"
                                        << "CERE" << n << n << e << false;
        QTest::newRow("CERE, CERE in") << "P" << f << "4"
                                       << "CERE" << n << "S" << e << true;
    }
    void candidato()
    {
        QFETCH(QString, puesto);
        QFETCH(QDate, fenaci);
        QFETCH(QString, grado);
        QFETCH(QString, tipo);
        QFETCH(QString, excluir);
        QFETCH(QString, cere);
        QFETCH(QDate, eleccion);
        QFETCH(bool, entra);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        PrimeroSiempre primero;
        Requisitos r;
        r.cere = cere;
        r.eleccion = eleccion;
        QVERIFY(requisitos(r));
        QVERIFY(mesa("A", 1, 0, 1, 0));
        // The other post is filled by an elector that always qualifies for it; for the vocal
        // case that one is a president-only candidate drawn first (lower load order).
        Elector otro{1};
        otro.grado = puesto == "P" ? QStringLiteral("3") : QStringLiteral("4");
        QVERIFY(inserta(otro));
        Elector probado{2};
        probado.fenaci = fenaci;
        probado.grado = grado;
        probado.tipo = tipo;
        probado.excluir = excluir;
        QVERIFY(inserta(probado));

        const ResultadoSorteo res = corre();
        if (entra) {
            QCOMPARE(int(res.estado), int(ResultadoSorteo::Estado::Realizado));
            QCOMPARE(BaseDatosPrueba::valor("SELECT pv FROM result WHERE ordencarga=2").toString(),
                     puesto);
        } else {
            QCOMPARE(int(res.estado), int(ResultadoSorteo::Estado::Nulo));
            QCOMPARE(res.incidencias.size(), 1);
            QVERIFY(res.incidencias.first().contains(puesto == "P" ? "1 plazas de PRESIDENTE/A"
                                                                   : "1 plazas de VOCAL"));
            QCOMPARE(entero("SELECT COUNT(*) FROM cinta WHERE numsorteo<>0"), 0);
        }
    }

    // Exactly as many candidates as places: every one is drawn, with the posts of the numbering
    // example (1 president with 2 substitutes, 2 vocales with 2 substitutes each).
    void numeracionDePuestos()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        PrimeroSiempre primero;
        QVERIFY(requisitos({}));
        QVERIFY(mesa("A", 1, 2, 2, 2));
        QVERIFY(insertaVarios(1, 3, "4"));
        QVERIFY(insertaVarios(4, 6, "3"));

        const ResultadoSorteo res = corre();
        QCOMPARE(int(res.estado), int(ResultadoSorteo::Estado::Realizado));
        QCOMPARE(res.miembros, 9);
        QCOMPARE(res.sorteos, QList<int>{1});
        QCOMPARE(
            filas("SELECT ordencarga, pv, ts, ab, orpv, orts FROM result ORDER BY ordencarga"),
            (QStringList{"1,P,T,A,1,1", "2,P,S,B,1,1", "3,P,S,B,1,2", "4,V,T,A,1,1", "5,V,T,A,2,1",
                         "6,V,S,B,1,1", "7,V,S,B,2,1", "8,V,S,B,1,2", "9,V,S,B,2,2"}));
        // The row copies the elector and carries the draw's date and hour.
        QCOMPARE(filas("SELECT numsorteo, distrito, seccion, mesa, fechasorteo, horasorteo, "
                       "apellido1, nombre, identificador, fenaci, tipofichero, fsustitucion "
                       "FROM result WHERE ordencarga=5"),
                 QStringList{"1,01,001A,A,29/04/2024,10:30,APELLIDO5,NOMBRE5,00000005X,"
                             "1980-01-01,CER,"});
        QCOMPARE(filas("SELECT DISTINCT numsorteo, fechasorteo, horasorteo FROM cinta"),
                 QStringList{"1,29/04/2024,10:30"});
        QCOMPARE(entero("SELECT COUNT(*) FROM inc"), 0);
        QCOMPARE(res.numSorteoTrabajo, 1);
        QCOMPARE(CuentaMiembros(1), 9);
    }

    void sinSuplentes()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QVERIFY(requisitos({}));
        QVERIFY(mesa("A", 1, 0, 3, 0));
        QVERIFY(insertaVarios(1, 10, "4"));
        QCOMPARE(int(corre().estado), int(ResultadoSorteo::Estado::Realizado));
        QCOMPARE(filas("SELECT DISTINCT ts, ab, orts FROM result"), QStringList{"T,A,1"});
        QCOMPARE(filas("SELECT pv, orpv FROM result ORDER BY pv, orpv"),
                 (QStringList{"P,1", "V,1", "V,2", "V,3"}));
    }

    // Too few candidates for the vocales: the presidents are still drawn in memory, the
    // incident names the full number of places, and the run stores no draw at all.
    void faltanCandidatos_data()
    {
        QTest::addColumn<int>("vocalesCandidatos");
        QTest::addColumn<QString>("incidencia");
        QTest::newRow("too few")
            << 4
            << "SORTEO Nº 1 - PRINCIPAL DISTRITO 01 SECCION 001A MESA A:\r\nNo "
               "existen suficientes habitantes censados que cumplan los "
               "requisitos para las\r\n6 plazas de VOCAL";
        QTest::newRow("none") << 0
                              << "SORTEO Nº 1 - PRINCIPAL DISTRITO 01 SECCION 001A MESA A:\r\nNo "
                                 "existen habitantes censados que cumplan los requisitos para "
                                 "las\r\n6 plazas de VOCAL";
    }
    void faltanCandidatos()
    {
        QFETCH(int, vocalesCandidatos);
        QFETCH(QString, incidencia);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QVERIFY(requisitos({}));
        QVERIFY(mesa("A", 1, 2, 2, 2));
        QVERIFY(mesa("B", 1, 0, 1, 0));
        QVERIFY(insertaVarios(1, 3, "4"));
        QVERIFY(insertaVarios(4, vocalesCandidatos, "3"));
        QVERIFY(insertaVarios(20, 2, "4", "B"));
        // Leftovers of an earlier state that a void run must clear too.
        QVERIFY(BaseDatosPrueba::ejecuta("INSERT INTO RESULTBCK (NUMSORTEO, DISTRITO, SECCION, "
                                         "MESA, PV, TS, AB, ORPV, ORTS, ORDENCARGA) VALUES (1, "
                                         "'01', '001A', 'B', 'P', 'T', 'A', 1, 1, 21)"));
        QVERIFY(BaseDatosPrueba::ejecuta("UPDATE cinta SET fechasorteo='01/01/2024' WHERE "
                                         "ordencarga=21"));

        const ResultadoSorteo res = corre();
        QCOMPARE(int(res.estado), int(ResultadoSorteo::Estado::Nulo));
        QCOMPARE(res.incidencias, QStringList{incidencia});
        QCOMPARE(filas("SELECT id, inc FROM inc"), QStringList{"1," + incidencia});
        QCOMPARE(entero("SELECT COUNT(*) FROM result"), 0);
        QCOMPARE(entero("SELECT COUNT(*) FROM resultbck"), 0);
        QCOMPARE(entero("SELECT COUNT(*) FROM cinta WHERE numsorteo<>0 OR fechasorteo IS NOT "
                        "NULL"),
                 0);
        QVERIFY(m.textos().last().startsWith("EL SORTEO NO HA PODIDO SER REALIZADO POR NO "
                                             "EXISTIR SUFICIENTES\rMIEMBROS"));
        QCOMPARE(TextoEstadoIncidencias(),
                 QStringLiteral("EL SORTEO NO TIENE VALIDEZ. Se han producido incidencias.\r¡¡ "
                                "Corrija las incidencias y repita el Sorteo. !!"));
    }

    // A shortage in the main draw leaves the same station short in every reserve draw: the
    // incidents are numbered over the whole run.
    void incidenciasDeVariosSorteos()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        Requisitos r;
        r.reservas = 2;
        QVERIFY(requisitos(r));
        QVERIFY(mesa("A", 1, 0, 1, 0));
        QVERIFY(insertaVarios(1, 1, "3"));
        const ResultadoSorteo res = corre();
        QCOMPARE(int(res.estado), int(ResultadoSorteo::Estado::Nulo));
        QCOMPARE(res.sorteos, (QList<int>{1, 2, 3}));
        const QStringList inc =
            filas("SELECT id, SUBSTRING(inc FROM 1 FOR 23) FROM inc ORDER BY id");
        QCOMPARE(inc, (QStringList{"1,SORTEO Nº 1 - PRINCIPAL", "2,SORTEO Nº 2 - RESERVA D",
                                   "3,SORTEO Nº 2 - RESERVA D", "4,SORTEO Nº 3 - RESERVA D",
                                   "5,SORTEO Nº 3 - RESERVA D"}));
        QCOMPARE(Incidencias().size(), 5);
    }

    void sorteosDeReserva_data()
    {
        QTest::addColumn<int>("reservas");
        QTest::newRow("0") << 0;
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
    }
    void sorteosDeReserva()
    {
        QFETCH(int, reservas);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        Requisitos r;
        r.reservas = reservas;
        QVERIFY(requisitos(r));
        QVERIFY(mesa("A", 1, 1, 1, 1));
        QVERIFY(mesa("B", 1, 0, 2, 0));
        QVERIFY(insertaVarios(1, 14, "4", "A"));
        QVERIFY(insertaVarios(101, 9, "4", "B"));

        const ResultadoSorteo res = corre();
        QCOMPARE(int(res.estado), int(ResultadoSorteo::Estado::Realizado));
        QList<int> esperados;
        for (int n = 1; n <= reservas + 1; ++n)
            esperados << n;
        QCOMPARE(res.sorteos, esperados);
        QCOMPARE(SorteosRealizados(), esperados);
        QCOMPARE(NumSorteosAuxiliares(true), reservas);
        for (int n : esperados) {
            QCOMPARE(CuentaMiembros(n), 7);
            QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) FROM cinta WHERE numsorteo=%1").arg(n)),
                     7);
        }
        // Nobody is drawn twice, and every RESULT row is the elector marked with its draw.
        QCOMPARE(entero("SELECT COUNT(DISTINCT ordencarga) FROM result"), 7 * (reservas + 1));
        QCOMPARE(entero("SELECT COUNT(*) FROM result r JOIN cinta c ON c.ordencarga=r.ordencarga "
                        "AND c.numsorteo=r.numsorteo AND c.mesa=r.mesa"),
                 7 * (reservas + 1));

        // A second press: every allowed draw exists.
        m.limpia();
        const ResultadoSorteo otra = corre();
        QCOMPARE(int(otra.estado), int(ResultadoSorteo::Estado::Rechazado));
        QCOMPARE(otra.numSorteoTrabajo, 1);
        QCOMPARE(m.titulos(), QStringList{"Nº sorteos"});
        QCOMPARE(m.textos(),
                 QStringList{QStringLiteral("EL Nº MAXIMO DE SORTEOS INDICADO EN DATOS GENERALES "
                                            "ES:\r\n1 PRINCIPAL Y %1 DE RESERVA")
                                 .arg(reservas)});
    }

    // A census that names each person in two rows (loaded before such files were refused):
    // every person takes one post at most, in one draw or across the draws of a run or of two
    // runs. As many persons as places: each is drawn exactly once.
    void unaPersonaUnPuesto_data()
    {
        QTest::addColumn<QString>("repite");
        QTest::addColumn<int>("reservas");
        QTest::addColumn<bool>("dosEjecuciones");
        const QString nie = QStringLiteral("UPDATE CENSO SET NIE = 'N' || ((ORDENCARGA + 1) / 2)");
        const QString documento = QStringLiteral(
            "UPDATE CENSO SET NIE = NULL, IDENTIFICADOR = 'D' || ((ORDENCARGA + 1) / 2)");
        QTest::newRow("mismo NIE") << nie << 0 << false;
        QTest::newRow("mismo documento y fecha") << documento << 0 << false;
        QTest::newRow("mismo NIE, con sorteo de reserva") << nie << 1 << false;
        QTest::newRow("mismo documento, reserva en otra ejecución") << documento << 1 << true;
    }
    void unaPersonaUnPuesto()
    {
        QFETCH(QString, repite);
        QFETCH(int, reservas);
        QFETCH(bool, dosEjecuciones);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        Requisitos r;
        r.reservas = dosEjecuciones ? 0 : reservas;
        QVERIFY(requisitos(r));
        QVERIFY(mesa("A", 1, 2, 2, 2)); // 3 + 6 places a draw
        const int plazas = 9 * (reservas + 1);
        QVERIFY(insertaVarios(1, 2 * plazas, "4", "A"));
        QVERIFY(BaseDatosPrueba::ejecuta(repite));
        QCOMPARE(entero("SELECT COUNT(DISTINCT COALESCE(nie, identificador)) FROM cinta"),
                 plazas);

        QCOMPARE(int(corre().estado), int(ResultadoSorteo::Estado::Realizado));
        if (dosEjecuciones) {
            r.reservas = reservas;
            QVERIFY(requisitos(r));
            QCOMPARE(int(corre().estado), int(ResultadoSorteo::Estado::Realizado));
        }
        QCOMPARE(entero("SELECT COUNT(*) FROM result"), plazas);
        QCOMPARE(entero("SELECT COUNT(DISTINCT COALESCE(nie, identificador)) FROM result"),
                 plazas);
        QCOMPARE(entero("SELECT COUNT(*) FROM cinta WHERE numsorteo<>0"), plazas);
    }

    // Draw 1 made while no reserve draw was allowed; then two are allowed: the next press makes
    // draws 2 and 3 among the electors not drawn in draw 1, and leaves draw 1 as it was.
    void empiezaEnElSorteo2()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QVERIFY(requisitos({}));
        QVERIFY(mesa("A", 1, 0, 1, 0));
        QVERIFY(insertaVarios(1, 6, "4"));
        QCOMPARE(int(corre().estado), int(ResultadoSorteo::Estado::Realizado));
        const QStringList sorteo1 = filas("SELECT * FROM result ORDER BY pv");
        Requisitos r;
        r.reservas = 2;
        QVERIFY(requisitos(r));
        const ResultadoSorteo res = corre();
        QCOMPARE(int(res.estado), int(ResultadoSorteo::Estado::Realizado));
        QCOMPARE(res.sorteos, (QList<int>{2, 3}));
        QCOMPARE(filas("SELECT * FROM result WHERE numsorteo=1 ORDER BY pv"), sorteo1);
        QCOMPARE(entero("SELECT COUNT(DISTINCT ordencarga) FROM result"), 6);
    }

    // The same, but the census runs out in draw 3: the run is void, and draw 1 (which may have
    // been notified already), its census marks and its substitutions stay exactly as they were.
    // The backup is taken before the run is judged, in a folder of its own.
    void empiezaEnElSorteo2YEsNulo()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        Reloj::Fijado reloj(QDateTime(QDate(2024, 5, 20), QTime(10, 35)));
        QVERIFY(requisitos({}));
        QVERIFY(mesa("A", 1, 0, 1, 0));
        QVERIFY(insertaVarios(1, 5, "4"));
        const ResultadoSorteo primera = corre(true);
        QCOMPARE(int(primera.estado), int(ResultadoSorteo::Estado::Realizado));
        QVERIFY(primera.copiaHecha);
        QVERIFY(BaseDatosPrueba::ejecuta("INSERT INTO RESULTBCK (NUMSORTEO, DISTRITO, SECCION, "
                                         "MESA, PV, TS, AB, ORPV, ORTS, ORDENCARGA) SELECT "
                                         "NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, "
                                         "ORTS, ORDENCARGA FROM RESULT WHERE PV = 'P'"));
        const QStringList result = filas("SELECT * FROM result ORDER BY pv, ordencarga");
        const QStringList resultbck = filas("SELECT * FROM resultbck ORDER BY pv, ordencarga");
        const QStringList cinta = filas("SELECT ordencarga, numsorteo, fechasorteo, horasorteo "
                                        "FROM cinta ORDER BY ordencarga");
        QCOMPARE(result.size(), 2);
        Requisitos r;
        r.reservas = 2;
        QVERIFY(requisitos(r));
        const ResultadoSorteo res = corre(true);
        QCOMPARE(int(res.estado), int(ResultadoSorteo::Estado::Nulo));
        QCOMPARE(res.incidencias.size(), 1);
        QVERIFY(res.incidencias.first().startsWith("SORTEO Nº 3 - RESERVA"));
        QCOMPARE(filas("SELECT * FROM result ORDER BY pv, ordencarga"), result);
        QCOMPARE(filas("SELECT * FROM resultbck ORDER BY pv, ordencarga"), resultbck);
        QCOMPARE(filas("SELECT ordencarga, numsorteo, fechasorteo, horasorteo FROM cinta ORDER "
                       "BY ordencarga"),
                 cinta);
        QCOMPARE(SiguienteSorteo(), 2);
        QCOMPARE(entero("SELECT COUNT(*) FROM inc"), 1);
        // Two runs in the same minute: the second backup did not overwrite the first.
        QVERIFY(res.copiaHecha);
        QVERIFY(res.carpetaCopia != primera.carpetaCopia);
        QVERIFY(QFileInfo(QDir(primera.carpetaCopia).filePath("MESAS.FDB")).isFile());
        QVERIFY(QFileInfo(QDir(res.carpetaCopia).filePath("MESAS.FDB")).isFile());
        QCOMPARE(res.carpetaCopia, QDir::toNativeSeparators(primera.carpetaCopia + "_2"));
    }

    // A stored row that holds the slot of the first pick makes that one save fail: the row is
    // lost with message A001, the elector stays marked, the run goes on and the substitutes of
    // that post are numbered among the rows stored.
    void filaQueNoSeGuarda()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        PrimeroSiempre primero;
        QVERIFY(requisitos({}));
        QVERIFY(mesa("A", 1, 2, 1, 0));
        QVERIFY(insertaVarios(1, 4, "4"));
        QVERIFY(BaseDatosPrueba::ejecuta("INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, "
                                         "PV, TS, AB, ORPV, ORTS, ORDENCARGA) VALUES (1, '01', "
                                         "'001A', 'A', 'P', 'T', 'A', 1, 1, 999)"));
        const ResultadoSorteo res = corre();
        QCOMPARE(int(res.estado), int(ResultadoSorteo::Estado::Realizado));
        QCOMPARE(res.fallosGuardado, 1);
        QVERIFY(
            m.textos().contains("** COD. A001 - SE HA PRODUCIDO UN ERROR. SORTEO NO VALIDO **"));
        QCOMPARE(filas("SELECT ordencarga, pv, ts, orpv, orts FROM result ORDER BY pv, ts, orts"),
                 (QStringList{"2,P,S,1,1", "3,P,S,1,2", "999,P,T,1,1", "4,V,T,1,1"}));
        QCOMPARE(entero("SELECT numsorteo FROM cinta WHERE ordencarga=1"), 1);
    }

    // The run itself shows nothing: every box the clerk is to see comes back in the result, in
    // order, and the presentation shows exactly those. Each row: the fixture, the state, and
    // the boxes ("icon|title|start of the text") the result must carry.
    void ejecutaSinCajas_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QStringList>("esperadas");
        const QString atencion = QStringLiteral("Atención");
        QTest::newRow("data missing")
            << "sin mesas" << int(ResultadoSorteo::Estado::Rechazado)
            << QStringList{"Aviso|" + atencion + "|NO HA CUMPLIMENTADO ALGUNO/S"};
        QTest::newRow("maximum of draws")
            << "dos veces" << int(ResultadoSorteo::Estado::Rechazado)
            << QStringList{"Aviso|Nº sorteos|EL Nº MAXIMO DE SORTEOS INDICADO"};
        QTest::newRow("clerk says No")
            << "no" << int(ResultadoSorteo::Estado::Cancelado) << QStringList{};
        QTest::newRow("row lost, A001")
            << "fila ocupada" << int(ResultadoSorteo::Estado::Realizado)
            << QStringList{"Ninguno|" + Mensajes::tituloAplicacion() +
                           "|** COD. A001 - SE HA PRODUCIDO UN ERROR. SORTEO NO VALIDO **"};
        QTest::newRow("done, backup made")
            << "copia" << int(ResultadoSorteo::Estado::Realizado)
            << QStringList{"Aviso|" + atencion +
                           "|PROCESO FINALIZADO.\rSE HA HECHO UNA COPIA DE LOS RESULTADOS"};
        QTest::newRow("void run, backup made")
            << "nulo" << int(ResultadoSorteo::Estado::Nulo)
            << QStringList{"Aviso|" + atencion + "|PROCESO FINALIZADO.\rSE HA HECHO UNA COPIA",
                           "Aviso|" + atencion + "|EL SORTEO NO HA PODIDO SER REALIZADO"};
    }
    void ejecutaSinCajas()
    {
        QFETCH(QString, caso);
        QFETCH(int, estado);
        QFETCH(QStringList, esperadas);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        PrimeroSiempre primero;
        QVERIFY(requisitos({}));
        if (caso != "sin mesas")
            QVERIFY(mesa("A", 1, caso == "fila ocupada" ? 2 : 0, 1, 0));
        QVERIFY(insertaVarios(1, caso == "nulo" ? 1 : 4, "4"));
        if (caso == "fila ocupada")
            QVERIFY(BaseDatosPrueba::ejecuta(
                "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS, "
                "ORDENCARGA) VALUES (1, '01', '001A', 'A', 'P', 'T', 'A', 1, 1, 999)"));
        OpcionesSorteo o;
        o.copiaSeguridad = caso == "copia" || caso == "nulo";
        if (caso == "dos veces") {
            QCOMPARE(int(EjecutaSorteo(o).estado), int(ResultadoSorteo::Estado::Realizado));
            // Its working draw has members now: the second press asks nothing.
            o.sorteoDeTrabajo = 1;
        }
        if (caso == "no")
            m.responde(false);
        m.limpia();

        const ResultadoSorteo r = EjecutaSorteo(o);
        QCOMPARE(int(r.estado), estado);
        // Only the question may have been put to the clerk, and only when the working draw
        // has no member.
        for (const MensajesGuionados::Caja& c : m.cajas())
            QVERIFY2(c.pregunta, qPrintable(c.texto));
        // (A row already in RESULT counts as members in the view: no question then.)
        const bool pregunta = caso == "no" || caso == "copia" || caso == "nulo";
        QCOMPARE(m.cajas().size(), pregunta ? 1 : 0);
        QCOMPARE(r.mensajes.size(), esperadas.size());
        static const char* const iconos[] = {"Ninguno", "Aviso", "Pregunta", "Error",
                                             "Informacion"};
        for (int i = 0; i < esperadas.size(); ++i) {
            const QStringList e = esperadas[i].split('|');
            const Mensajes::Mensaje& dado = r.mensajes[i];
            QCOMPARE(QString::fromLatin1(iconos[int(dado.icono)]), e[0]);
            QCOMPARE(dado.titulo, e[1]);
            QVERIFY2(dado.texto.startsWith(e[2]), qPrintable(dado.texto));
        }

        m.limpia();
        muestraResultado(r);
        QCOMPARE(m.cajas().size(), r.mensajes.size());
        for (int i = 0; i < r.mensajes.size(); ++i) {
            const MensajesGuionados::Caja& c = m.cajas()[i];
            QVERIFY(!c.pregunta);
            QCOMPARE(c.icono, r.mensajes[i].icono);
            QCOMPARE(c.titulo, r.mensajes[i].titulo);
            QCOMPARE(c.texto, r.mensajes[i].texto);
        }
    }

    // The store fails while the run marks draw 3: nothing of the run stays, not even the
    // deletion of the previous incidents, and the clerk is told.
    // A run marks its electors beside the census, never in it: every census row keeps the
    // record version it had, while CINTA (and the census page's model) shows each drawn
    // elector with its draw, date and hour, and everyone else undrawn.
    void marcasSinReescribirElCenso()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        Requisitos r;
        r.reservas = 2;
        QVERIFY(requisitos(r));
        QVERIFY(mesa("A", 1, 1, 2, 1));
        QVERIFY(insertaVarios(1, 40, "4"));
        const QStringList versiones =
            filas("SELECT ordencarga, rdb$record_version FROM censo ORDER BY 1");
        QCOMPARE(versiones.size(), 40);
        const ResultadoSorteo res = corre();
        QCOMPARE(int(res.estado), int(ResultadoSorteo::Estado::Realizado));
        QCOMPARE(res.sorteos, (QList<int>{1, 2, 3}));
        QCOMPARE(res.miembros, 18);
        QCOMPARE(filas("SELECT ordencarga, rdb$record_version FROM censo ORDER BY 1"), versiones);
        QCOMPARE(filas("SELECT ordencarga, numsorteo, fechasorteo, horasorteo FROM cinta WHERE "
                       "numsorteo <> 0 ORDER BY 1"),
                 filas("SELECT ordencarga, numsorteo, fechasorteo, horasorteo FROM result ORDER "
                       "BY 1"));
        QCOMPARE(entero("SELECT COUNT(*) FROM cinta WHERE numsorteo = 0 AND fechasorteo IS NULL"),
                 40 - 18);

        census::ModeloCenso modelo;
        QVERIFY(modelo.abre());
        QCOMPARE(modelo.rowCount(), 40);
        for (int fila = 0; fila < 40; ++fila)
            QCOMPARE(modelo.valor(fila, QStringLiteral("NUMSORTEO")).toInt(),
                     entero(QStringLiteral("SELECT COALESCE(MAX(numsorteo), 0) FROM result WHERE "
                                           "ordencarga = %1")
                                .arg(fila + 1)));
    }

    // Writes through CINTA reach the census row or its marks: a change of the marks alone
    // leaves the census row as it was.
    void escriturasPorLaVista_data()
    {
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<QStringList>("cinta");
        QTest::addColumn<int>("marcas");
        QTest::addColumn<bool>("censoReescrito");
        QTest::newRow("marca") << "UPDATE CINTA SET NUMSORTEO=2, FECHASORTEO='01/01/2024', "
                                  "HORASORTEO='10:00' WHERE ORDENCARGA=1"
                               << QStringList{"1,A,N,2,01/01/2024,10:00"} << 1 << false;
        QTest::newRow("exclusión") << "UPDATE CINTA SET EXCLUIRSORTEO='S' WHERE ORDENCARGA=1"
                                   << QStringList{"1,A,S,0,,"} << 0 << true;
        QTest::newRow("datos y marca")
            << "UPDATE CINTA SET APELLIDO1='B', NUMSORTEO=1 WHERE ORDENCARGA=1"
            << QStringList{"1,B,N,1,,"} << 1 << true;
        QTest::newRow("alta marcada")
            << "INSERT INTO CINTA (ORDENCARGA, APELLIDO1, NUMSORTEO, FECHASORTEO, HORASORTEO) "
               "VALUES (2, 'C', 3, '02/02/2024', '11:00')"
            << QStringList{"1,A,N,0,,", "2,C,N,3,02/02/2024,11:00"} << 1 << false;
        QTest::newRow("baja") << "DELETE FROM CINTA WHERE ORDENCARGA=1" << QStringList{} << 0
                              << true;
    }
    void escriturasPorLaVista()
    {
        QFETCH(QString, sentencia);
        QFETCH(QStringList, cinta);
        QFETCH(int, marcas);
        QFETCH(bool, censoReescrito);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        // A row written without the columns that have defaults gets them.
        QVERIFY(BaseDatosPrueba::ejecuta("INSERT INTO CINTA (ORDENCARGA, APELLIDO1) VALUES (1, 'A')"));
        QCOMPARE(entero("SELECT COUNT(*) FROM marcas"), 0);
        const QString version =
            BaseDatosPrueba::valor("SELECT rdb$record_version FROM censo WHERE ordencarga=1")
                .toString();
        QVERIFY(BaseDatosPrueba::ejecuta(sentencia));
        QCOMPARE(filas("SELECT ordencarga, apellido1, excluirsorteo, numsorteo, fechasorteo, "
                       "horasorteo FROM cinta ORDER BY ordencarga"),
                 cinta);
        QCOMPARE(entero("SELECT COUNT(*) FROM marcas"), marcas);
        QCOMPARE(BaseDatosPrueba::valor("SELECT rdb$record_version FROM censo WHERE ordencarga=1")
                         .toString() != version,
                 censoReescrito);
    }

    // A run killed at any moment (the command line's, on a census of some size) leaves either
    // the database as before the press or every draw of the run complete, with its marks: never
    // part of it. The delays put the kill in different phases of the run.
    void sorteoInterrumpido_data()
    {
        QTest::addColumn<int>("espera");
        for (int ms : {150, 400, 800, 1500, 3000})
            QTest::newRow(qPrintable(QStringLiteral("%1 ms").arg(ms))) << ms;
    }
    void sorteoInterrumpido()
    {
        QFETCH(int, espera);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        Requisitos r;
        r.reservas = 2;
        QVERIFY(requisitos(r));
        // 40 stations of 500 electors, each with 1 + 2 presidents and 2 + 4 vocales a draw.
        QVERIFY(BaseDatosPrueba::ejecuta(
            "EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= 20000) DO BEGIN "
            "INSERT INTO CENSO (ORDENCARGA, DISTRITO, SECCION, MESA, APELLIDO1, FENACI, "
            "GRADOESCOLARIDAD, TIPOFICHERO, EXCLUIRSORTEO) VALUES (:i, '01', LPAD(MOD(:i, 40), "
            "4, '0'), 'A', 'A' || :i, DATE '1980-01-01', '4', 'CER', 'N'); i = i + 1; END END"));
        QVERIFY(BaseDatosPrueba::ejecuta(
            "INSERT INTO MESAS (DT, SEC, MESA, PRESI, PRESI_S, VOCAL, VOCAL_S, NUMELECTORES) "
            "SELECT DISTRITO, SECCION, MESA, 1, 2, 2, 2, COUNT(*) FROM CENSO GROUP BY 1, 2, 3"));
        QVERIFY(BaseDatosPrueba::ejecuta("INSERT INTO INC (ID, INC) VALUES (1, 'anterior')"));
        const QStringList antes = estado();
        store::CierraDBMESAS();

        QProcess p;
        p.start(QStringLiteral(QUORVEL_CLI_PATH),
                {QStringLiteral("--carpeta"), base.carpeta(), QStringLiteral("--si"), QStringLiteral("sortear")});
        QVERIFY(p.waitForStarted(30000));
        QTest::qWait(espera);
        p.kill();
        // (A run that ended before the kill has nothing left to wait for.)
        p.waitForFinished(60000);
        QCOMPARE(p.state(), QProcess::NotRunning);

        QString error;
        QVERIFY2(store::ConectaDBMESAS(base.config(), &error), qPrintable(error));
        const int miembros = entero("SELECT COUNT(*) FROM result");
        qInfo("miembros tras matar el sorteo a los %d ms: %d", espera, miembros);
        if (miembros == 0) {
            QCOMPARE(estado(), antes);
        } else {
            QCOMPARE(miembros, 40 * 9 * 3);
            QCOMPARE(filas("SELECT ordencarga, numsorteo, fechasorteo, horasorteo FROM cinta "
                           "WHERE numsorteo <> 0 ORDER BY 1"),
                     filas("SELECT ordencarga, numsorteo, fechasorteo, horasorteo FROM result "
                           "ORDER BY 1"));
            QCOMPARE(entero("SELECT COUNT(*) FROM inc"), 0);
        }
        // Either way the next press works from there.
        MensajesGuionados m;
        const ResultadoSorteo otra = corre();
        QCOMPARE(int(otra.estado), int(miembros == 0 ? ResultadoSorteo::Estado::Realizado
                                                     : ResultadoSorteo::Estado::Rechazado));
    }

    void falloDelAlmacenEnMitadDelSorteo()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QVERIFY(requisitos({}));
        QVERIFY(mesa("A", 1, 1, 2, 1));
        QVERIFY(insertaVarios(1, 30, "4"));
        QCOMPARE(int(corre().estado), int(ResultadoSorteo::Estado::Realizado));
        QVERIFY(BaseDatosPrueba::ejecuta("INSERT INTO INC (ID, INC) VALUES (1, 'anterior')"));
        Requisitos r;
        r.reservas = 2;
        QVERIFY(requisitos(r));
        QVERIFY(BaseDatosPrueba::ejecuta("CREATE EXCEPTION E_PRUEBA 'fallo provocado'"));
        // The marks of CINTA are stored in MARCAS: the failure comes when draw 3 is marked.
        QVERIFY(BaseDatosPrueba::ejecuta("CREATE TRIGGER T_PRUEBA FOR MARCAS BEFORE INSERT OR "
                                         "UPDATE AS BEGIN IF (NEW.NUMSORTEO = 3) THEN EXCEPTION "
                                         "E_PRUEBA; END"));
        const QStringList antes = estado();
        m.limpia();
        const ResultadoSorteo res = corre();
        QCOMPARE(int(res.estado), int(ResultadoSorteo::Estado::Fallido));
        QVERIFY(res.error.contains("fallo provocado"));
        QCOMPARE(estado(), antes);
        QCOMPARE(m.cajas().last().icono, Mensajes::Icono::Error);
        QVERIFY(m.textos().last().contains("fallo provocado"));
        // The store is usable again and the next run starts from the same place.
        QVERIFY(BaseDatosPrueba::ejecuta("DROP TRIGGER T_PRUEBA"));
        const ResultadoSorteo otra = corre();
        QCOMPARE(int(otra.estado), int(ResultadoSorteo::Estado::Realizado));
        QCOMPARE(otra.sorteos, (QList<int>{2, 3}));
    }

    void comprobacionesPrevias_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("no board") << "UPDATE miembros SET juntade='   '"
                                  << "Atención";
        QTest::newRow("no election date") << "UPDATE miembros SET fechaelectoral=NULL"
                                          << "Atención";
        QTest::newRow("no president levels") << "UPDATE miembros SET p_titulo_1=0, p_titulo_2=0"
                                             << "Atención";
        QTest::newRow("no stations") << "DELETE FROM mesas"
                                     << "Atención";
        QTest::newRow("no upper vocal level") << "UPDATE miembros SET v_titulo_2=0"
                                              << "Carga fichero CENSO";
    }
    void comprobacionesPrevias()
    {
        QFETCH(QString, cambio);
        QFETCH(QString, titulo);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QVERIFY(requisitos({}));
        QVERIFY(mesa("A", 1, 0, 1, 0));
        QVERIFY(insertaVarios(1, 5, "4"));
        QVERIFY(BaseDatosPrueba::ejecuta("INSERT INTO INC (ID, INC) VALUES (1, 'anterior')"));
        QVERIFY(BaseDatosPrueba::ejecuta(cambio));
        const ResultadoSorteo res = corre();
        QCOMPARE(int(res.estado), int(ResultadoSorteo::Estado::Rechazado));
        QCOMPARE(m.titulos(), QStringList{titulo});
        QCOMPARE(entero("SELECT COUNT(*) FROM inc"), 1);
        QCOMPARE(entero("SELECT COUNT(*) FROM result"), 0);
    }

    void preguntaAntesDeEmpezar()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QVERIFY(requisitos({}));
        QVERIFY(mesa("A", 1, 0, 1, 0));
        QVERIFY(insertaVarios(1, 5, "4"));
        m.responde(false);
        const ResultadoSorteo res = corre();
        QCOMPARE(int(res.estado), int(ResultadoSorteo::Estado::Cancelado));
        QCOMPARE(m.textos(), QStringList{"¿ DESEA COMENZAR EL SORTEO ?"});
        QCOMPARE(SiguienteSorteo(), 1);
    }

    void nombreCarpetaCopia()
    {
        QCOMPARE(NombreCarpetaCopia("26/05/2024", QDateTime(QDate(2024, 5, 20), QTime(10, 35))),
                 QStringLiteral("COPIA_SORTEO_26052024_PROCESADO_20052024_1035"));
        QCOMPARE(NombreCarpetaCopia("", QDateTime(QDate(2024, 1, 2), QTime(3, 4))),
                 QStringLiteral("COPIA_SORTEO_00000000_PROCESADO_02012024_0304"));
    }

    // The backup folder holds a copy of the database made after the draws, and the connection
    // works again after it.
    void copiaDeSeguridad()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        Reloj::Fijado reloj(QDateTime(QDate(2024, 5, 20), QTime(10, 35)));
        QVERIFY(requisitos({}));
        QVERIFY(mesa("A", 1, 0, 1, 0));
        QVERIFY(insertaVarios(1, 5, "4"));
        const ResultadoSorteo res = corre(true);
        QCOMPARE(int(res.estado), int(ResultadoSorteo::Estado::Realizado));
        QVERIFY(res.copiaHecha);
        const QString carpeta =
            QDir(base.carpeta()).filePath("COPIA_SORTEO_29042024_PROCESADO_20052024_1035");
        QCOMPARE(res.carpetaCopia, QDir::toNativeSeparators(carpeta));
        const QFileInfo copia(QDir(carpeta).filePath("MESAS.FDB"));
        QVERIFY(copia.exists());
        QCOMPARE(copia.size(), QFileInfo(QDir(base.carpeta()).filePath("MESAS.FDB")).size());
        QCOMPARE(m.textos().last(),
                 "PROCESO FINALIZADO.\rSE HA HECHO UNA COPIA DE LOS RESULTADOS DE LOS SORTEOS EN "
                 "LA CARPETA \r" +
                     QDir::toNativeSeparators(carpeta));
        QCOMPARE(CuentaMiembros(1), 2);
        QCOMPARE(res.numSorteoTrabajo, 1);
    }

    // The copy made ahead, brought up to date after the files changed: the backup is the files
    // as they are at the end, byte for byte, whatever changed after the copy ahead read them.
    void copiaAdelantadaAlDia_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::newRow("sin cambios") << "nada";
        QTest::newRow("bloques sueltos") << "sueltos";
        QTest::newRow("crece") << "crece";
        QTest::newRow("mengua") << "mengua";
        QTest::newRow("todo distinto") << "todo";
        QTest::newRow("fichero nuevo") << "nuevo";
        QTest::newRow("fichero quitado") << "quitado";
    }
    void copiaAdelantadaAlDia()
    {
        QFETCH(QString, cambio);
        QTemporaryDir dir;
        const QString base = dir.filePath("MESAS.FDB"), otra = dir.filePath("MESAS.GDB");
        QByteArray datos = bytesDePrueba(20 << 20, 1);
        QVERIFY(escribeFichero(base, datos));
        QVERIFY(escribeFichero(otra, bytesDePrueba(3 << 20, 2)));
        QVERIFY(escribeFichero(dir.filePath("OTRO.FDB"), "no se copia"));
        CopiaSeguridad copia(dir.path(), "MESAS.*DB");
        QVERIFY(copia.adelanta());
        copia.esperaAdelanto();
        QCOMPARE(copiasOcultas(dir.path()).size(), 2);
        if (cambio == "sueltos") {
            for (qsizetype p : {qsizetype(0), qsizetype(5 << 20) + 17, datos.size() - 1})
                datos[p] = char(~datos[p]);
        } else if (cambio == "crece") {
            datos += bytesDePrueba((9 << 20) + 123, 3);
        } else if (cambio == "mengua") {
            datos.truncate((7 << 20) + 5);
        } else if (cambio == "todo") {
            datos = bytesDePrueba(datos.size(), 4);
        }
        QVERIFY(escribeFichero(base, datos));
        if (cambio == "nuevo")
            QVERIFY(escribeFichero(dir.filePath("MESAS.XDB"), bytesDePrueba(1 << 20, 5)));
        if (cambio == "quitado")
            QVERIFY(QFile::remove(otra));
        const QString destino = dir.filePath("COPIA");
        QVERIFY(QDir().mkpath(destino));
        QString error;
        QVERIFY2(copia.termina(destino, &error), qPrintable(error));
        QStringList esperados = QDir(dir.path()).entryList({"MESAS.*DB"}, QDir::Files);
        QCOMPARE(QDir(destino).entryList(QDir::Files | QDir::Hidden), esperados);
        for (const QString& n : esperados)
            QVERIFY2(leeFichero(QDir(destino).filePath(n)) == leeFichero(dir.filePath(n)),
                     qPrintable(n));
        QCOMPARE(leeFichero(QDir(destino).filePath("MESAS.FDB")), datos);
        QCOMPARE(copiasOcultas(dir.path()), QStringList());
    }

    // The backup holds every drawn member's name and document: its files have the database
    // file's mode, whatever the umask (which would make them readable by every user), with the
    // copy made ahead or at the end.
    void copiaConElModoDeLaBase_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("adelantada");
        QTest::newRow("660 al final") << 0660 << false;
        QTest::newRow("660 adelantada") << 0660 << true;
        QTest::newRow("600 adelantada") << 0600 << true;
        QTest::newRow("640 al final") << 0640 << false;
    }
    void copiaConElModoDeLaBase()
    {
        QFETCH(int, modo);
        QFETCH(bool, adelantada);
        QTemporaryDir dir;
        QVERIFY(escribeFichero(dir.filePath("MESAS.FDB"), bytesDePrueba(1 << 20, 7)));
        QVERIFY(::chmod(QFile::encodeName(dir.filePath("MESAS.FDB")).constData(), mode_t(modo)) ==
                0);
        const mode_t antes = ::umask(022);
        const auto repone = qScopeGuard([antes] { ::umask(antes); });
        const QString destino = dir.filePath("COPIA");
        QVERIFY(QDir().mkpath(destino));
        CopiaSeguridad copia(dir.path(), "MESAS.*DB");
        if (adelantada) {
            QVERIFY(copia.adelanta());
            copia.esperaAdelanto();
        }
        QString error;
        QVERIFY2(copia.termina(destino, &error), qPrintable(error));
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(QDir(destino).filePath("MESAS.FDB")).constData(), &st) ==
                0);
        QCOMPARE(int(st.st_mode & 0777), modo);
    }

    // A copy that cannot be written whole (the disk fills halfway) fails, says why and leaves
    // nothing: no file in the backup folder, no hidden copy beside the database; with the copy
    // made ahead or without it.
    void copiaQueFallaAMitad_data()
    {
        QTest::addColumn<bool>("adelantada");
        QTest::newRow("al final") << false;
        QTest::newRow("adelantada") << true;
    }
    void copiaQueFallaAMitad()
    {
        QFETCH(bool, adelantada);
        QTemporaryDir dir;
        const QByteArray datos = bytesDePrueba(12 << 20, 6);
        QVERIFY(escribeFichero(dir.filePath("MESAS.FDB"), datos));
        const QString destino = dir.filePath("COPIA");
        QVERIFY(QDir().mkpath(destino));
        QString error;
        bool hecha = true;
        {
            LimiteFicheros limite(5 << 20);
            CopiaSeguridad copia(dir.path(), "MESAS.*DB");
            if (adelantada) {
                QVERIFY(copia.adelanta());
                copia.esperaAdelanto();
                // The failed copy ahead gave its space back at once.
                QCOMPARE(copiasOcultas(dir.path()), QStringList());
            }
            hecha = copia.termina(destino, &error);
        }
        QVERIFY(!hecha);
        QVERIFY2(error.contains("No se puede escribir la copia de"), qPrintable(error));
        QCOMPARE(QDir(destino).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(copiasOcultas(dir.path()), QStringList());
        QCOMPARE(leeFichero(dir.filePath("MESAS.FDB")), datos);
        // With room again, the same copy succeeds.
        CopiaSeguridad otra(dir.path(), "MESAS.*DB");
        QVERIFY2(otra.termina(destino, &error), qPrintable(error));
        QCOMPARE(leeFichero(QDir(destino).filePath("MESAS.FDB")), datos);
    }

    // The backup of a run is the database after the run: opened as a database, it holds the
    // same draws, marks and record; and no hidden copy is left beside the database.
    void copiaConLosSorteosDeLaEjecucion()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        Requisitos r;
        r.reservas = 2;
        QVERIFY(requisitos(r));
        QVERIFY(mesa("A", 1, 1, 2, 1));
        QVERIFY(insertaVarios(1, 60, "4"));
        const ResultadoSorteo res = corre(true);
        QCOMPARE(int(res.estado), int(ResultadoSorteo::Estado::Realizado));
        QVERIFY(res.copiaHecha);
        QCOMPARE(copiasOcultas(base.carpeta()), QStringList());
        const auto contenido = [] {
            return estado() + filas("SELECT id, resultado, sorteos FROM acta_ejecucion") +
                   filas("SELECT numsorteo, filas, sha256 FROM acta_sorteo ORDER BY 1");
        };
        const QStringList enLaBase = contenido();
        QVERIFY(enLaBase.size() > 18);
        store::CierraDBMESAS();
        store::ConfigConexion config = base.config();
        config.baseDatos = QDir(res.carpetaCopia).filePath("MESAS.FDB");
        QString error;
        QVERIFY2(store::ConectaDBMESAS(config, &error), qPrintable(error));
        QCOMPARE(contenido(), enLaBase);
        store::CierraDBMESAS();
        QVERIFY2(store::ConectaDBMESAS(base.config(), &error), qPrintable(error));
    }

    // A run that fails leaves no backup and no hidden copy of its own.
    void sorteoFallidoSinCopia()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QVERIFY(requisitos({}));
        QVERIFY(mesa("A", 1, 1, 2, 1));
        QVERIFY(insertaVarios(1, 30, "4"));
        QVERIFY(BaseDatosPrueba::ejecuta("CREATE EXCEPTION E_PRUEBA 'fallo provocado'"));
        QVERIFY(BaseDatosPrueba::ejecuta("CREATE TRIGGER T_PRUEBA FOR MARCAS BEFORE INSERT OR "
                                         "UPDATE AS BEGIN EXCEPTION E_PRUEBA; END"));
        const ResultadoSorteo res = corre(true);
        QCOMPARE(int(res.estado), int(ResultadoSorteo::Estado::Fallido));
        QVERIFY(!res.copiaHecha);
        QCOMPARE(copiasOcultas(base.carpeta()), QStringList());
        QCOMPARE(QDir(base.carpeta()).entryList({"COPIA_SORTEO_*"}, QDir::Dirs), QStringList());
    }

    // A file where the folder should go: the copy fails, the draws stay, the clerk is told to
    // make a copy, and the working draw is the last one made.
    void copiaFallida()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        Reloj::Fijado reloj(QDateTime(QDate(2024, 5, 20), QTime(10, 35)));
        Requisitos r;
        r.reservas = 1;
        QVERIFY(requisitos(r));
        QVERIFY(mesa("A", 1, 0, 1, 0));
        QVERIFY(insertaVarios(1, 5, "4"));
        const QString carpeta =
            QDir(base.carpeta()).filePath("COPIA_SORTEO_29042024_PROCESADO_20052024_1035");
        QFile estorbo(carpeta);
        QVERIFY(estorbo.open(QIODevice::WriteOnly));
        estorbo.close();
        const ResultadoSorteo res = corre(true);
        QCOMPARE(int(res.estado), int(ResultadoSorteo::Estado::Realizado));
        QVERIFY(!res.copiaHecha);
        QCOMPARE(res.numSorteoTrabajo, 2);
        QCOMPARE(m.textos().last(),
                 "PROCESO FINALIZADO.\rSE INTENTO REALIZAR SIN EXITO UNA COPIA DE SEGURIDAD "
                 "CON\rLOS RESULTADOS DE LOS SORTEOS EN LA CARPETA " +
                     QDir::toNativeSeparators(carpeta) +
                     ". HAGA UNA COPIA ANTES DE CONTINUAR. \r");
        QCOMPARE(SorteosRealizados(), (QList<int>{1, 2}));
    }

    void borraTodosLosSorteos_data()
    {
        QTest::addColumn<QList<bool>>("respuestas");
        QTest::addColumn<bool>("borrado");
        QTest::newRow("yes, yes") << QList<bool>{true, true} << true;
        QTest::newRow("yes, no") << QList<bool>{true, false} << false;
        QTest::newRow("no") << QList<bool>{false} << false;
    }
    void borraTodosLosSorteos()
    {
        QFETCH(QList<bool>, respuestas);
        QFETCH(bool, borrado);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        Requisitos r;
        r.reservas = 1;
        QVERIFY(requisitos(r));
        QVERIFY(mesa("A", 1, 0, 1, 0));
        QVERIFY(insertaVarios(1, 5, "4"));
        QCOMPARE(int(corre().estado), int(ResultadoSorteo::Estado::Realizado));
        QVERIFY(BaseDatosPrueba::ejecuta("INSERT INTO RESULTBCK (NUMSORTEO, DISTRITO, SECCION, "
                                         "MESA, PV, TS, AB, ORPV, ORTS, ORDENCARGA) VALUES (2, "
                                         "'01', '001A', 'A', 'P', 'T', 'A', 1, 1, 3)"));
        QVERIFY(BaseDatosPrueba::ejecuta("INSERT INTO INC (ID, INC) VALUES (1, 'x')"));
        const QStringList antes = estado();
        m.limpia();
        for (bool b : respuestas)
            m.responde(b);
        QCOMPARE(BorraTodosLosSorteos(), borrado);
        QCOMPARE(m.cajas().size(), respuestas.size());
        QCOMPARE(m.cajas().first().texto,
                 QStringLiteral("** ANTENCION **\r\r¿ ESTA SEGURO QUE DESEA BORRAR TODOS LOS\r   "
                                "SORTEOS REALIZADOS ?"));
        QVERIFY(m.cajas().first().defaultNo);
        if (!borrado) {
            QCOMPARE(estado(), antes);
            return;
        }
        QCOMPARE(m.cajas().last().texto,
                 QStringLiteral("** CONFIRME NUEVAMENTE **\r\r¿ ESTA SEGURO QUE DESEA BORRAR "
                                "TODOS LOS\r   SORTEOS REALIZADOS ?"));
        QCOMPARE(entero("SELECT COUNT(*) FROM cinta WHERE numsorteo<>0 OR fechasorteo IS NOT "
                        "NULL"),
                 0);
        // The hour of the draw is never cleared.
        QCOMPARE(entero("SELECT COUNT(*) FROM cinta WHERE horasorteo='10:30'"), 4);
        QCOMPARE(entero("SELECT COUNT(*) FROM result") + entero("SELECT COUNT(*) FROM resultbck") +
                     entero("SELECT COUNT(*) FROM inc"),
                 0);
        QCOMPARE(SiguienteSorteo(), 1);
        QCOMPARE(TextoEstadoIncidencias(),
                 QStringLiteral("No se han producido incidencias durante la realización de los "
                                "sorteos"));
    }

    void borraResultadosDeUnSorteo()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        Requisitos r;
        r.reservas = 2;
        QVERIFY(requisitos(r));
        QVERIFY(mesa("A", 1, 0, 1, 0));
        QVERIFY(insertaVarios(1, 6, "4"));
        QCOMPARE(int(corre().estado), int(ResultadoSorteo::Estado::Realizado));
        BorraResultados(2);
        QCOMPARE(filas("SELECT numsorteo, COUNT(*) FROM result GROUP BY numsorteo"),
                 (QStringList{"1,2", "3,2"}));
        BorraResultados(0);
        QCOMPARE(entero("SELECT COUNT(*) FROM result"), 0);
    }

    // The command line: one press, a refused press, the deletion, and a void run.
    void lineaDeComandos()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(requisitos({}));
        QVERIFY(mesa("A", 1, 0, 1, 0));
        QVERIFY(insertaVarios(1, 2, "4"));
        store::CierraDBMESAS();
        auto cli = [&](const QString& orden, QString* salida) {
            QProcess p;
            p.start(QUORVEL_CLI_PATH, {"--carpeta", base.carpeta(), "--si", orden});
            p.waitForFinished(60000);
            *salida = QString::fromUtf8(p.readAllStandardOutput()) +
                      QString::fromUtf8(p.readAllStandardError());
            return p.exitCode();
        };
        QString salida;
        QCOMPARE(cli("sortear", &salida), 0);
        QVERIFY2(salida.contains("SORTEO Nº 1 - Principal: 2 miembros"), qPrintable(salida));
        QVERIFY2(salida.contains("PROCESO FINALIZADO."), qPrintable(salida));
        QCOMPARE(cli("sortear", &salida), 2);
        QVERIFY2(salida.contains("1 PRINCIPAL Y 0 DE RESERVA"), qPrintable(salida));
        QCOMPARE(cli("borrar-sorteos", &salida), 0);
        QVERIFY(store::ConectaDBMESAS(base.config(), nullptr));
        QCOMPARE(SiguienteSorteo(), 1);
        QVERIFY(BaseDatosPrueba::ejecuta("UPDATE mesas SET vocal=2"));
        store::CierraDBMESAS();
        QCOMPARE(cli("sortear", &salida), 1);
        QVERIFY2(salida.contains("No existen suficientes habitantes censados que cumplan los "
                                 "requisitos para las\n2 plazas de VOCAL"),
                 qPrintable(salida));
        QVERIFY(store::ConectaDBMESAS(base.config(), nullptr));
        QCOMPARE(entero("SELECT COUNT(*) FROM inc"), 1);
    }

    // A backup copy that cannot be made: the command still saves the draw, says so on standard
    // error and ends with its own status, 3, so that a script knows the copy must be made.
    void copiaFallidaDesdeLaLineaDeOrdenes()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(requisitos({}));
        QVERIFY(mesa("A", 1, 0, 1, 0));
        QVERIFY(insertaVarios(1, 2, "4"));
        const QString fecha = LeeAjustesSorteo().textoFechaSorteo();
        store::CierraDBMESAS();
        // A plain file where the backup folder of this minute (and of the next few) would go:
        // the folder cannot be made, whatever minute the run ends in.
        const QDateTime ahora = QDateTime::currentDateTime();
        for (int m = -1; m <= 10; ++m) {
            QFile tapon(QDir(base.carpeta()).filePath(NombreCarpetaCopia(fecha, ahora.addSecs(60 * m))));
            QVERIFY(tapon.open(QIODevice::WriteOnly));
        }
        QProcess p;
        p.start(QUORVEL_CLI_PATH, {"--carpeta", base.carpeta(), "--si", "sortear"});
        QVERIFY(p.waitForFinished(120000));
        const QString salida = QString::fromUtf8(p.readAllStandardOutput());
        const QString errores = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 3);
        QVERIFY2(salida.contains("SORTEO Nº 1 - Principal: 2 miembros"), qPrintable(salida));
        QVERIFY2(errores.contains("No se pudo hacer la copia de seguridad en " + base.carpeta()),
                 qPrintable(errores));
        QVERIFY2(errores.contains("SE INTENTO REALIZAR SIN EXITO UNA COPIA DE SEGURIDAD"),
                 qPrintable(errores));
        // The draw was saved before the copy was tried.
        QVERIFY(store::ConectaDBMESAS(base.config(), nullptr));
        QCOMPARE(entero("SELECT COUNT(*) FROM result WHERE numsorteo=1"), 2);
        QCOMPARE(SiguienteSorteo(), 2);
        QCOMPARE(QDir(base.carpeta()).entryList({"COPIA_SORTEO_*"}, QDir::Dirs).size(), 0);
    }

    // What may arrive while the command copies the database after a saved draw: a signal
    // ends the copy with the draw kept, the copy not made (status 3), no crash and nothing left
    // behind; another program that tries to open the database in that gap is refused, and the
    // draw's command goes on to a complete copy. A large file beside the database (copied with
    // it) keeps the copy going long enough to be caught in it.
    void llegadasDuranteLaCopia_data()
    {
        QTest::addColumn<bool>("senal");
        QTest::newRow("SIGTERM") << true;
        QTest::newRow("otro programa abre la base") << false;
    }
    void llegadasDuranteLaCopia()
    {
        QFETCH(bool, senal);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(requisitos({}));
        QVERIFY(mesa("A", 1, 0, 1, 0));
        QVERIFY(insertaVarios(1, 2, "4"));
        store::CierraDBMESAS();
        {
            QFile grande(QDir(base.carpeta()).filePath("MESAS.GDB"));
            QVERIFY(grande.open(QIODevice::WriteOnly));
            QVERIFY(grande.resize(qint64(384) << 20));
        }
        QProcess p;
        p.start(QUORVEL_CLI_PATH, {"--carpeta", base.carpeta(), "--si", "sortear"});
        QVERIFY(p.waitForStarted(30000));
        const auto enCopia = [&] {
            return !QDir(base.carpeta())
                        .entryList({".COPIA_SORTEO_*.copia"}, QDir::Dirs | QDir::Hidden)
                        .isEmpty();
        };
        QTRY_VERIFY_WITH_TIMEOUT(enCopia() || p.state() == QProcess::NotRunning, 120000);
        QVERIFY2(enCopia(), p.readAllStandardError().constData());
        // Held still in the middle of its copy while the other arrives.
        ::kill(pid_t(p.processId()), SIGSTOP);
        if (senal) {
            ::kill(pid_t(p.processId()), SIGTERM);
        } else {
            QProcess otro;
            otro.start(QUORVEL_CLI_PATH, {"--carpeta", base.carpeta(), "verificar-sorteo", "1"});
            QVERIFY(otro.waitForFinished(60000));
            const QByteArray motivo = otro.readAllStandardError();
            QCOMPARE(otro.exitCode(), 2);
            QVERIFY2(motivo.contains("copia de seguridad"), motivo.constData());
        }
        ::kill(pid_t(p.processId()), SIGCONT);
        QVERIFY(p.waitForFinished(120000));
        const QString errores = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == (senal ? 3 : 0), qPrintable(errores));
        const QStringList copias = QDir(base.carpeta()).entryList({"COPIA_SORTEO_*"}, QDir::Dirs);
        if (senal) {
            QVERIFY2(errores.contains("interrumpida"), qPrintable(errores));
            QCOMPARE(copias, QStringList());
        } else {
            QCOMPARE(copias.size(), 1);
            QCOMPARE(QDir(QDir(base.carpeta()).filePath(copias.first()))
                         .entryList(QDir::Files | QDir::Hidden),
                     (QStringList{"MESAS.FDB", "MESAS.GDB"}));
        }
        // Nothing of the copy is left: no hidden folder, no hidden file, no reservation.
        QCOMPARE(QDir(base.carpeta()).entryList({".*"}, QDir::AllEntries | QDir::Hidden |
                                                            QDir::NoDotAndDotDot),
                 QStringList());
        QVERIFY(store::ConectaDBMESAS(base.config(), nullptr));
        QCOMPARE(entero("SELECT COUNT(*) FROM result WHERE numsorteo=1"), 2);
        QCOMPARE(SiguienteSorteo(), 2);
    }

    void textosDeLaLista()
    {
        QCOMPARE(TextoSorteoRealizado(1), QStringLiteral("SORTEO Nº 1 -  Principal "));
        QCOMPARE(TextoSorteoRealizado(3), QStringLiteral("SORTEO Nº 3 -  Reserva "));
    }

    // With the program's own generator (nothing installed), every candidate is equally likely
    // to be the first pick, and every ordered pair equally likely as the first two. The bounds
    // are the chi-square quantiles at 1 - 1e-4, so the two checks together fail by chance less
    // than once in 5,000 runs.
    void uniformidad()
    {
        QVERIFY(dynamic_cast<FuenteAzarSistema*>(&Azar::fuente()) != nullptr);
        SelectorSorteo selector;
        {
            const int m = 7, pruebas = 70000;
            std::vector<int> cuentas(m, 0);
            for (int t = 0; t < pruebas; ++t) {
                std::vector<qint32> c{0, 1, 2, 3, 4, 5, 6};
                ++cuentas[ExtraeAlAzar(c, 1, selector).front()];
            }
            const double chi = chiCuadrado(cuentas, double(pruebas) / m);
            QVERIFY2(chi < 27.86, qPrintable(QString::number(chi)));
        }
        {
            const int m = 5, pruebas = 40000;
            std::vector<int> cuentas(m * m, 0);
            for (int t = 0; t < pruebas; ++t) {
                std::vector<qint32> c{0, 1, 2, 3, 4};
                const auto e = ExtraeAlAzar(c, 2, selector);
                QVERIFY(e[0] != e[1]);
                ++cuentas[e[0] * m + e[1]];
            }
            std::vector<int> pares;
            for (int i = 0; i < m; ++i)
                for (int j = 0; j < m; ++j)
                    if (i != j)
                        pares.push_back(cuentas[i * m + j]);
            const double chi = chiCuadrado(pares, double(pruebas) / pares.size());
            QVERIFY2(chi < 50.80, qPrintable(QString::number(chi)));
        }
    }

    // Every reseed replaces the whole key: the numbers after it share nothing with the ones
    // before (equal blocks of 128 bits would happen by chance once in 2^128).
    void resiembraCambiaLaSecuencia()
    {
        GeneradorSorteo g;
        auto bloque = [&g] {
            QList<quint32> b;
            for (int i = 0; i < 4; ++i)
                b << g.siguiente();
            return b;
        };
        const QList<quint32> antes = bloque();
        QVERIFY(bloque() != antes);
        g.resiembra();
        QVERIFY(bloque() != antes);
    }

    void extraeNoRepiteNiSePasa()
    {
        PrimeroSiempre primero;
        SelectorSorteo selector;
        std::vector<qint32> c{10, 20, 30};
        QCOMPARE(ExtraeAlAzar(c, 5, selector), (std::vector<qint32>{10, 20, 30}));
        QVERIFY(c.empty());
        Azar::instalar(std::make_unique<FuenteAzarFija>(std::vector<quint32>{2, 0}));
        SelectorSorteo fijo;
        std::vector<qint32> d{10, 20, 30, 40};
        // Index 2 of four, then index 0 of three, then 2 % 2 of two.
        QCOMPARE(ExtraeAlAzar(d, 3, fijo), (std::vector<qint32>{30, 10, 20}));
        QCOMPARE(d, std::vector<qint32>{40});
    }
};

QTEST_MAIN(TestSorteo)
#include "tst_sorteo.moc"
