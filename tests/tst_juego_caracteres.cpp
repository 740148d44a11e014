#include "BaseDatosPrueba.h"
#include "FicheroCenso.h"

#include "census/ModeloCenso.h"
#include "lists/BusquedaPersonas.h"
#include "store/CargaMasiva.h"
#include "store/Conexion.h"
#include "store/ConsultaVista.h"
#include "store/Escritura.h"
#include "store/JuegoCaracteres.h"
#include "util/Texto.h"
#include "util/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Names in Windows-1252 kept end to end: the 27 characters Windows-1252 has beyond ISO 8859-1
// through the load, the store, the grid, the exports, the reports and the letters; a byte
// the code page leaves unassigned refused at its line; a database made in ISO8859_1 by the
// earlier program upgraded all or nothing, with its draw still matching its act.

namespace {

const QString kWTextos = QStringLiteral(QUORVEL_TEST_DATA "/../../data/WTextos");
const QString kAntigua = QStringLiteral(QUORVEL_TEST_DATA "/base_antigua/MESAS_ISO8859_1.fbk.gz");
// The figures the earlier program printed for the fixture's draw (see base_antigua/LEEME).
const QString kHuellaSorteoAntigua =
    QStringLiteral("81f6b51d67d2f986313798d5c98de0f84127cc52fd9d50263fd4459897c13b92");
const QString kHuellaCadenaAntigua =
    QStringLiteral("55f89ad0d4d50770d47c8cf5a570bd87d7dc4add7fbb949bdd0140cb71304102");

// The 27 bytes 0x80-0x9F that Windows-1252 assigns.
QList<unsigned char> bytesAsignados()
{
    QList<unsigned char> l;
    for (int b = 0x80; b <= 0x9F; ++b)
        if (!w1252::SinAsignar(uchar(b)))
            l << uchar(b);
    return l;
}

// The surname of the elector of byte b: the letter, IMKO, the letter.
QString apellidoDe(unsigned char b)
{
    const QChar l(w1252::Caracter(b));
    return QString(l) + QStringLiteral("IMKO") + l;
}

struct Salida
{
    int codigo = -1;
    QString texto;
};

Salida cli(const QString& carpeta, const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(QUORVEL_CLI_PATH), QStringList{"--carpeta", carpeta, "--si"} + args);
    if (!p.waitForFinished(300000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()) +
                QString::fromUtf8(p.readAllStandardError())};
}

QString textoPdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                          QStringLiteral("-")});
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString leeUtf8(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The fixture database, made by the program when the store was ISO8859_1, restored into
// `carpeta` as MESAS.FDB.
bool restauraAntigua(const QString& carpeta)
{
    QProcess gz;
    gz.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), kAntigua});
    if (!gz.waitForFinished(60000) || gz.exitCode() != 0)
        return false;
    const QString fbk = carpeta + QStringLiteral("/antigua.fbk");
    QFile f(fbk);
    if (!f.open(QIODevice::WriteOnly) || f.write(gz.readAllStandardOutput()) < 0)
        return false;
    f.close();
    store::preparaMotorEmbebido();
    QProcess gbak;
    gbak.start(QStringLiteral("gbak"), {QStringLiteral("-c"), QStringLiteral("-user"),
                                        QStringLiteral("SYSDBA"), fbk,
                                        carpeta + QStringLiteral("/MESAS.FDB")});
    if (!gbak.waitForFinished(120000) || gbak.exitCode() != 0) {
        qWarning() << gbak.readAllStandardError();
        return false;
    }
    QFile::remove(fbk);
    QDir(carpeta).mkpath(QStringLiteral("WTextos"));
    return true;
}

store::ConfigConexion configDe(const QString& carpeta)
{
    store::ConfigConexion c = store::ConfigConexion::desdeEntorno(carpeta);
    c.baseDatos = carpeta + QStringLiteral("/MESAS.FDB");
    return c;
}

QVariant valor(const QString& sql, const QVariant& parametro = {})
{
    QSqlQuery q(store::DBMESAS());
    q.prepare(sql);
    if (parametro.isValid())
        q.addBindValue(parametro);
    if (!q.exec() || !q.next()) {
        qWarning() << sql << q.lastError().text();
        return {};
    }
    return q.value(0);
}

// Text columns of the tables still in ISO8859_1, in OCTETS, in WIN1252.
struct Juegos
{
    int iso = 0, octetos = 0, win1252 = 0;
};
Juegos juegos()
{
    QSqlQuery q(store::DBMESAS());
    q.exec(QStringLiteral(
        "SELECT f.RDB$CHARACTER_SET_ID, COUNT(*) FROM RDB$RELATION_FIELDS rf JOIN RDB$RELATIONS r "
        "ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = "
        "rf.RDB$FIELD_SOURCE WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 AND f.RDB$FIELD_TYPE IN "
        "(14, 37) GROUP BY 1"));
    Juegos j;
    while (q.next()) {
        const int id = q.value(0).toInt(), n = q.value(1).toInt();
        (id == 21 ? j.iso : id == 1 ? j.octetos : id == 53 ? j.win1252 : j.iso) += n;
    }
    return j;
}

int claves(const lists::CriterioBusqueda& c, lists::TablaBusqueda t)
{
    QVector<qint32> k;
    QString error;
    if (!LeeClavesConsulta(store::DBMESAS(), lists::ConsultaBusqueda(c, t), &k, &error)) {
        qWarning() << error;
        return -1;
    }
    return int(k.size());
}

int columnaCenso(const char* campo)
{
    for (int i = 0; i < census::kNumColumnasCenso; ++i)
        if (QByteArray(census::kColumnasCenso[size_t(i)].campo) == campo)
            return i;
    return -1;
}

} // namespace

class TestJuegoCaracteres : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaseDatosPrueba> m_base;
    QString m_sylk, m_fusion, m_n2, m_c73, m_cartas, m_error;
    QStringList m_rejilla;

private slots:
    // One census with an elector per letter, loaded, drawn (every elector gets a post:
    // three stations of nine), exported, reported and merged through the command line.
    void initTestCase()
    {
        m_base = std::make_unique<BaseDatosPrueba>();
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        const QString carpeta = m_base->carpeta();
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "UPDATE MIEMBROS SET FECHAELECTORAL = DATE '2027-05-23', FECHASORTEO = DATE "
            "'2027-04-30', HORASORTEO = '10:30', JUNTADE = 'Teruel', TIPOELECCIONES = 'LOCALES', "
            "NOMBREAYTO = 'AYUNTAMIENTO DE TERUEL', MUNICIPIOAYTO = 'Teruel', PROVINCIAAYTO = "
            "'Teruel', P_TITULO_1 = 0, P_TITULO_2 = 4, V_TITULO_1 = 0, V_TITULO_2 = 4, EDAD1 = "
            "18, EDAD2 = 99, NUMSORTEOSRESERVA = 0, SORTEARCERE = 'N'")));
        store::CierraDBMESAS();
        FicheroCenso censo;
        const QList<unsigned char> bytes = bytesAsignados();
        QCOMPARE(bytes.size(), 27);
        for (int i = 0; i < bytes.size(); ++i) {
            QByteArray r = FicheroCenso::registro(QStringLiteral("01"), QStringLiteral("001A"),
                                                  QString(QChar(u'A' + i / 9)));
            FicheroCenso::pon(r, 401, QStringLiteral("ŠTEFAN").leftJustified(20));
            FicheroCenso::pon(r, 421, apellidoDe(bytes.at(i)).leftJustified(25));
            FicheroCenso::pon(r, 446, QStringLiteral("ŽIžEK").leftJustified(25));
            FicheroCenso::pon(r, 838, QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')));
            censo.anade(r);
        }
        const QString fichero = carpeta + QStringLiteral("/censo.txt");
        QVERIFY(censo.escribe(fichero));
        Salida s = cli(carpeta, {QStringLiteral("cargar-censo"), fichero});
        QVERIFY2(s.codigo == 0, qPrintable(s.texto));
        QVERIFY(store::ConectaDBMESAS(m_base->config(), &m_error));
        QVERIFY(BaseDatosPrueba::ejecuta(
            QStringLiteral("UPDATE MESAS SET PRESI = 1, PRESI_S = 2, VOCAL = 2, VOCAL_S = 2")));
        store::CierraDBMESAS();
        s = cli(carpeta, {QStringLiteral("sortear")});
        QVERIFY2(s.codigo == 0, qPrintable(s.texto));
        QVERIFY2(s.texto.contains(QStringLiteral("27 miembros")), qPrintable(s.texto));

        const QString sylk = carpeta + QStringLiteral("/sorteo.xls");
        s = cli(carpeta, {QStringLiteral("exportar-sorteo"), QStringLiteral("1"),
                          QStringLiteral("--salida"), sylk});
        QVERIFY2(s.codigo == 0, qPrintable(s.texto));
        m_sylk = leeUtf8(sylk);
        const QString fusion = carpeta + QStringLiteral("/fusion.txt");
        s = cli(carpeta, {QStringLiteral("fichero-fusion"), QStringLiteral("--sorteo"),
                          QStringLiteral("1"), QStringLiteral("--salida"), fusion});
        QVERIFY2(s.codigo == 0, qPrintable(s.texto));
        m_fusion = leeUtf8(fusion);
        for (const auto& [modelo, texto] :
             {std::pair{QStringLiteral("N2"), &m_n2}, std::pair{QStringLiteral("C73"), &m_c73}}) {
            const QString pdf = carpeta + QStringLiteral("/") + modelo + QStringLiteral(".pdf");
            s = cli(carpeta, {QStringLiteral("informe"), QStringLiteral("--modelo"), modelo,
                              QStringLiteral("--sorteo"), QStringLiteral("1"),
                              QStringLiteral("--salida"), pdf});
            QVERIFY2(s.codigo == 0, qPrintable(s.texto));
            *texto = textoPdf(pdf);
        }
        QVERIFY(QFile::copy(kWTextos + QStringLiteral("/N1a_N1b.fodt"),
                            carpeta + QStringLiteral("/WTextos/N1a_N1b.fodt")));
        const QString cartas = carpeta + QStringLiteral("/cartas.pdf");
        s = cli(carpeta, {QStringLiteral("combinar"), QStringLiteral("--sorteo"),
                          QStringLiteral("1"), QStringLiteral("--plantilla"),
                          QStringLiteral("N1a_N1b"), QStringLiteral("--salida"), cartas});
        QVERIFY2(s.codigo == 0, qPrintable(s.texto));
        m_cartas = textoPdf(cartas);

        QVERIFY(store::ConectaDBMESAS(m_base->config(), &m_error));
        census::ModeloCenso modelo;
        QVERIFY(modelo.abre());
        const int c = columnaCenso("APELLIDO1");
        QVERIFY(c >= 0);
        for (int r = 0; r < modelo.rowCount(); ++r)
            m_rejilla << modelo.data(modelo.index(r, c)).toString();
    }

    void cleanupTestCase()
    {
        store::CierraDBMESAS();
        m_base.reset();
    }

    void letras_data()
    {
        QTest::addColumn<int>("byte");
        for (unsigned char b : bytesAsignados())
            QTest::newRow(qPrintable(QStringLiteral("0x%1 %2")
                                         .arg(b, 2, 16)
                                         .arg(QChar(w1252::Caracter(b)))))
                << int(b);
    }
    void letras()
    {
        QFETCH(int, byte);
        const QString apellido = apellidoDe(uchar(byte));
        QVERIFY(store::DBMESAS().isOpen());
        // Stored as the letter (not as the control code U+0080-U+009F), in the census and in
        // the draw.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM CINTA WHERE APELLIDO1 = ?"), apellido)
                     .toInt(),
                 1);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE APELLIDO1 = ?"), apellido)
                     .toInt(),
                 1);
        // One byte each, the file's own.
        const QByteArray bytes = (QByteArray(1, char(byte)) + "IMKO" + char(byte)).toHex();
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM CENSO WHERE CAST(APELLIDO1 AS "
                                      "VARCHAR(25) CHARACTER SET OCTETS) = x'%1'")
                           .arg(QString::fromLatin1(bytes)))
                     .toInt(),
                 1);
        QVERIFY(m_rejilla.contains(apellido));
        QVERIFY2(m_sylk.contains(QLatin1Char('"') + apellido), qPrintable(apellido));
        // The merge rows write the first surname in capitals (š as Š).
        QVERIFY2(m_fusion.contains(Mayusculas(apellido)), qPrintable(apellido));
        QVERIFY2(m_n2.contains(apellido), qPrintable(m_n2.left(2000)));
        QVERIFY2(m_c73.contains(apellido), qPrintable(m_c73.left(2000)));
        // The letters too print the names in capitals.
        QVERIFY2(m_cartas.contains(Mayusculas(apellido)), qPrintable(m_cartas.left(2000)));
    }

    // The second surname and the first name carry Š and Ž in every output as well.
    void otrosCampos()
    {
        const std::pair<const char*, const QString*> salidas[] = {
            {"SYLK", &m_sylk}, {"fusión", &m_fusion}, {"N.2", &m_n2}, {"C-7.3", &m_c73},
            {"cartas", &m_cartas}};
        for (const auto& [nombre, t] : salidas) {
            QVERIFY2(t->contains(QStringLiteral("ŽIžEK")) || t->contains(QStringLiteral("ŽIŽEK")),
                     nombre);
            QVERIFY2(t->contains(QStringLiteral("ŠTEFAN")), nombre);
            // Nothing of the control codes the ISO8859_1 store turned the letters into.
            for (char16_t c = 0x80; c <= 0x9F; ++c)
                QVERIFY(!t->contains(QChar(c)));
        }
    }

    // The census search compares without case or accents: šimko, SIMKO and Šimko find the two
    // electors whose surname starts with Š or š.
    void busquedaEnElCenso_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<int>("encontrados");
        QTest::newRow("minúscula con caron") << "šimko" << 2;
        QTest::newRow("mayúsculas sin caron") << "SIMKO" << 2;
        QTest::newRow("mayúscula con caron") << "Šimko" << 2;
        QTest::newRow("zeta") << "zimko" << 2;
        QTest::newRow("oe") << "œimko" << 2;
    }
    void busquedaEnElCenso()
    {
        QFETCH(QString, tecleado);
        QFETCH(int, encontrados);
        lists::CriterioBusqueda c;
        c.apellido1 = tecleado;
        c.tipoNombre = lists::TipoCoincidencia::Iniciales;
        QCOMPARE(claves(c, lists::TablaBusqueda::Censo), encontrados);
    }

    // A file byte Windows-1252 leaves unassigned is refused at its line, and nothing is loaded.
    void byteSinAsignarRechazado_data()
    {
        QTest::addColumn<int>("byte");
        for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
            QTest::newRow(qPrintable(QStringLiteral("0x%1").arg(b, 2, 16))) << b;
    }
    void byteSinAsignarRechazado()
    {
        QFETCH(int, byte);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        store::CierraDBMESAS();
        FicheroCenso censo;
        censo.anadeElectores(2, QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("A"));
        QByteArray r = FicheroCenso::registro();
        r[420] = char(byte);
        censo.anade(r);
        const QString fichero = base.carpeta() + QStringLiteral("/censo.txt");
        QVERIFY(censo.escribe(fichero));
        const Salida s = cli(base.carpeta(), {QStringLiteral("cargar-censo"), fichero});
        QVERIFY2(s.codigo != 0, qPrintable(s.texto));
        QVERIFY2(s.texto.contains(QStringLiteral("0x%1").arg(byte, 2, 16).toUpper().replace(
                     QStringLiteral("0X"), QStringLiteral("0x"))),
                 qPrintable(s.texto));
        QVERIFY2(s.texto.contains(QLatin1String("3")), qPrintable(s.texto));
        QVERIFY(store::ConectaDBMESAS(base.config(), &m_error));
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral("SELECT COUNT(*) FROM CENSO")).toInt(), 0);
        store::CierraDBMESAS();
    }

    // A new database: every text column in WIN1252, the list's names in Spanish order with
    // the 27 letters beside their base letters.
    void baseNueva()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        const Juegos j = juegos();
        QCOMPARE(j.iso, 0);
        QCOMPARE(j.octetos, 0);
        QVERIFY(j.win1252 > 100);
        QCOMPARE(valor(QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE"))
                     .toString(),
                 QStringLiteral("WIN1252"));
        QVERIFY(!store::QuedaPorActualizar(store::DBMESAS()));
        const QStringList nombres = {"ZAPATA", "ŠIMKO", "SIMON", "SANZ",  "NUÑEZ",  "NUNEZ", "NUZ",
                                     "ŒUVRE",  "OCHOA", "CHAVES", "CUEVAS", "LLAMAS", "LUNA",
                                     "ŽIŽEK",  "ÁLVAREZ", "ALONSO"};
        for (int i = 0; i < nombres.size(); ++i)
            QVERIFY(insertaFila(QStringLiteral("CINTA1"),
                                {{QStringLiteral("ORDENCARGA"), i + 1},
                                 {QStringLiteral("APELLIDO1"), nombres.at(i)}}));
        QSqlQuery q(store::DBMESAS());
        QVERIFY(q.exec(QStringLiteral("SELECT APELLIDO1 FROM CINTA1 ORDER BY APELLIDO1")));
        QStringList orden;
        while (q.next())
            orden << q.value(0).toString();
        QCOMPARE(orden, (QStringList{"ALONSO", "ÁLVAREZ", "CHAVES", "CUEVAS", "LLAMAS", "LUNA",
                                     "NUNEZ", "NUÑEZ", "NUZ", "OCHOA", "ŒUVRE", "SANZ", "ŠIMKO",
                                     "SIMON", "ZAPATA", "ŽIŽEK"}));
        // A character Windows-1252 lacks is refused by the store, as before.
        QVERIFY(!insertaFila(QStringLiteral("CINTA1"), {{QStringLiteral("ORDENCARGA"), 99},
                                                        {QStringLiteral("APELLIDO1"), QStringLiteral("ŁUKASZ")}}));
    }

    // A database of the earlier program (ISO8859_1, with 27 surnames whose first and last
    // letters were stored as control codes, a list and a draw) is upgraded at its first
    // opening: the codes become their letters, the search forms follow, and the draw still
    // matches its act with the very digests the earlier program printed.
    void baseAntiguaActualizada()
    {
        QTemporaryDir dir;
        QVERIFY(restauraAntigua(dir.path()));
        QString error;
        QVERIFY2(store::ConectaDBMESAS(configDe(dir.path()), &error), qPrintable(error));
        compruebaActualizada();
        store::CierraDBMESAS();
        compruebaVerificacion(dir.path());
    }

    // Killed between two steps: the next opening finishes the upgrade.
    void actualizacionInterrumpida_data()
    {
        QTest::addColumn<int>("ultimoPaso");
        QTest::newRow("tras el paso 1") << 1;
        QTest::newRow("tras el paso 2") << 2;
    }
    void actualizacionInterrumpida()
    {
        QFETCH(int, ultimoPaso);
        QTemporaryDir dir;
        QVERIFY(restauraAntigua(dir.path()));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"),
                                                        QStringLiteral("interrumpida"));
            const store::ConfigConexion c = configDe(dir.path());
            db.setDatabaseName(c.baseDatos);
            db.setUserName(c.usuario);
            db.setPassword(c.clave);
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            QString error;
            QVERIFY2(store::ActualizaJuegoCaracteres(db, &error, ultimoPaso), qPrintable(error));
            // Half done: the mark is there and some columns are still OCTETS.
            QVERIFY(store::QuedaPorActualizar(db));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("interrumpida"));
        QString error;
        QVERIFY2(store::ConectaDBMESAS(configDe(dir.path()), &error), qPrintable(error));
        compruebaActualizada();
        store::CierraDBMESAS();
        compruebaVerificacion(dir.path());
    }

    // A step that fails changes nothing: another attachment holds the census open, the
    // engine refuses the step's commit (or one of its statements), and every column is still
    // ISO8859_1 with its bytes; once the other attachment is gone the upgrade goes through.
    void pasoFallidoNoCambiaNada()
    {
        QTemporaryDir dir;
        QVERIFY(restauraAntigua(dir.path()));
        const store::ConfigConexion c = configDe(dir.path());
        QString error;
        // A domain in the way: the name the upgrade uses for the list's surnames, made too
        // narrow, so that retyping CINTA1's surnames fails after the other columns of the same
        // step were already retyped in its transaction.
        {
            store::CargaMasiva otra;
            QVERIFY2(otra.abre(c, &error), qPrintable(error));
            QVERIFY2(otra.ejecuta("CREATE DOMAIN QW_OCT_V25_ES AS VARCHAR(5) CHARACTER SET OCTETS",
                                  &error),
                     qPrintable(error));
            QVERIFY2(otra.cierra(&error), qPrintable(error));
        }
        QVERIFY(!store::ConectaDBMESAS(c, &error));
        QVERIFY2(error.contains(QStringLiteral("WIN1252")), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("no se ha cambiado nada")), qPrintable(error));
        {
            store::CargaMasiva otra;
            QVERIFY2(otra.abre(c, &error, QByteArray(), "NONE"), qPrintable(error));
            store::CargaMasiva::Sentencia* q = otra.prepara(
                "SELECT COUNT(*) FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON "
                "f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE JOIN RDB$RELATIONS r ON "
                "r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) "
                "= 0 AND f.RDB$FIELD_TYPE = 37 AND f.RDB$CHARACTER_SET_ID <> 21",
                &error);
            QVERIFY2(q && q->abreCursor(&error) && q->siguiente(&error), qPrintable(error));
            QCOMPARE(q->entero(0), 0);
            q->cierraCursor();
            q = otra.prepara("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = "
                             "'GEN_MEJORA_WIN1252'",
                             &error);
            QVERIFY2(q && q->abreCursor(&error) && q->siguiente(&error), qPrintable(error));
            QCOMPARE(q->entero(0), 0);
            q->cierraCursor();
            q = otra.prepara("SELECT COUNT(*) FROM CENSO WHERE CAST(APELLIDO1 AS VARCHAR(25) "
                             "CHARACTER SET OCTETS) STARTING WITH x'8A'",
                             &error);
            QVERIFY2(q && q->abreCursor(&error) && q->siguiente(&error), qPrintable(error));
            QVERIFY(q->entero(0) > 0);
            q->cierraCursor();
            QVERIFY2(otra.ejecuta("DROP DOMAIN QW_OCT_V25_ES", &error), qPrintable(error));
            QVERIFY2(otra.cierra(&error), qPrintable(error));
        }
        QVERIFY2(store::ConectaDBMESAS(c, &error), qPrintable(error));
        compruebaActualizada();
        store::CierraDBMESAS();
        compruebaVerificacion(dir.path());
    }

    // Another attachment reading the census while the upgrade runs (a second program, on a
    // server another clerk) keeps the census's old record versions alive, and the engine
    // refuses to rebuild the census's indexes over them in WIN1252: the last step is refused
    // at its commit and undone whole, the mark stays, and the database still opens nowhere
    // half-converted. The next opening, with the reader gone, finishes the upgrade.
    void pasoRechazadoConOtraConexion()
    {
        QTemporaryDir dir;
        QVERIFY(restauraAntigua(dir.path()));
        const store::ConfigConexion c = configDe(dir.path());
        QString error;
        {
            store::CargaMasiva lector;
            QVERIFY2(lector.abre(c, &error, QByteArray(), "NONE"), qPrintable(error));
            store::CargaMasiva::Sentencia* q =
                lector.prepara("SELECT APELLIDO1 FROM CENSO ORDER BY ORDENCARGA", &error);
            QVERIFY2(q && q->abreCursor(&error) && q->siguiente(&error), qPrintable(error));
            QVERIFY(!store::ConectaDBMESAS(c, &error));
            QVERIFY2(error.contains(QStringLiteral("no se ha cambiado nada de ese paso")),
                     qPrintable(error));
            QVERIFY(!store::DBMESAS().isOpen());
            q->cierraCursor();
            lector.deshace();
        }
        QVERIFY2(store::ConectaDBMESAS(c, &error), qPrintable(error));
        compruebaActualizada();
        store::CierraDBMESAS();
        compruebaVerificacion(dir.path());
    }

private:
    void compruebaActualizada()
    {
        const Juegos j = juegos();
        QCOMPARE(j.iso, 0);
        QCOMPARE(j.octetos, 0);
        QVERIFY(!store::QuedaPorActualizar(store::DBMESAS()));
        QCOMPARE(valor(QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE"))
                     .toString(),
                 QStringLiteral("WIN1252"));
        // Every letter of the census's surnames back, byte for byte.
        for (unsigned char b : bytesAsignados()) {
            const QString a = apellidoDe(b);
            QVERIFY2(valor(QStringLiteral("SELECT COUNT(*) FROM CINTA WHERE APELLIDO1 = ?"), a)
                             .toInt() > 0,
                     qPrintable(a));
        }
        QVERIFY(valor(QStringLiteral("SELECT COUNT(*) FROM CINTA WHERE APELLIDO2 = ?"),
                      QStringLiteral("ŽIžEK"))
                    .toInt() == 120);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE APELLIDO2 = ?"),
                       QStringLiteral("ŽIžEK"))
                     .toInt(),
                 26);
        // The list: names with their letters, search forms renewed (šIMON -> SIMON).
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM CINTA1 WHERE NOMBRE = ?"),
                       QStringLiteral("šIMON"))
                     .toInt(),
                 60);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM CINTA1 WHERE BUSCA_NOMBRE = 'SIMON'"))
                     .toInt(),
                 60);
        // The searches find them without case or accents, in the list and in the census.
        lists::CriterioBusqueda c;
        c.nombre = QStringLiteral("simon");
        QCOMPARE(claves(c, lists::TablaBusqueda::Listas), 60);
        c = {};
        c.apellido1 = QStringLiteral("ŠIMKO");
        QVERIFY(claves(c, lists::TablaBusqueda::Listas) > 0);
        QCOMPARE(claves(c, lists::TablaBusqueda::Listas),
                 valor(QStringLiteral("SELECT COUNT(*) FROM CINTA1 WHERE APELLIDO1 STARTING WITH "
                                      "'Š' OR APELLIDO1 STARTING WITH 'š'"))
                     .toInt());
        QVERIFY(claves(c, lists::TablaBusqueda::Censo) > 0);
    }

    void compruebaVerificacion(const QString& carpeta)
    {
        const Salida s = cli(carpeta, {QStringLiteral("verificar-sorteo"), QStringLiteral("1")});
        QVERIFY2(s.codigo == 0, qPrintable(s.texto));
        QVERIFY2(s.texto.contains(QStringLiteral("El sorteo 1 coincide con su acta")),
                 qPrintable(s.texto));
        QVERIFY2(s.texto.contains(kHuellaSorteoAntigua), qPrintable(s.texto));
        QVERIFY2(s.texto.contains(kHuellaCadenaAntigua), qPrintable(s.texto));
    }
};

QTEST_MAIN(TestJuegoCaracteres)
#include "tst_juego_caracteres.moc"
