// Time of a draw run over a census of a million electors in 1,200 stations, with two reserve
// draws (about 32,000 picks), against the store's own bounds: one INSERT ... SELECT from the
// census writing as many RESULT rows ("sorteo / cota"), and the full set-based bound of the
// run's writes, the same RESULT rows plus one statement marking the same electors on their
// census rows in one transaction ("sorteo / cota completa"). It also prints the time line of
// the run's phases (census read and picks, RESULT rows of each draw, marks and commit) and the
// run with its backup copy, and the time of the run's record (the act's digests) within it.
// Before the run, the census page's list of electors who can never be drawn is timed against a
// full scan of the census by the engine.
//
//   bench_sorteo [--electores N] [--mesas M] [--carpeta DIR] [--sin-cotas] [--publico [--rondas R]]
//   bench_sorteo --recarga FICHERO [--carpeta DIR]
//
// --publico then times the same run (the same census, draws 1 to 3, no backup copy) with the
// system's generator and with numbers drawn in public, R times each, alternating, and prints
// each pair and their ratio: the public draw's bound is the system generator's run.
//
// --recarga loads a census file (bench/gen_censo writes one) into a fresh database with the
// program's loader, draws, loads the same file again over it and draws again: the draw after a
// reload against the draw after the first load (bound 1.5x), the reload against the first load.
//
// --sin-cotas leaves the bounds out (they take minutes at a city's size): for trying changes,
// never for figures to report.
//
// The census is generated inside Firebird (a PSQL loop), so building it takes seconds, not the
// time of a file load. The database is made in a temporary folder unless --carpeta names one.

#include "UtilBench.h"

#include "census/CargaCenso.h"
#include "census/NoSorteables.h"
#include "draw/Contabilidad.h"
#include "draw/Sorteo.h"
#include "store/Acta.h"
#include "store/Conexion.h"
#include "store/CreaBase.h"
#include "store/Escritura.h"
#include "util/Mensajes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

namespace {

QTextStream out(stdout);

// Answers Yes and keeps quiet, except for errors.
class MensajesBench : public Mensajes::Servicio
{
public:
    void mostrar(Mensajes::Icono icono, const QString& titulo, const QString& texto) override
    {
        if (icono == Mensajes::Icono::Error)
            out << "ERROR " << titulo << ": " << Mensajes::conSaltos(texto) << Qt::endl;
    }
    bool preguntar(const QString&, const QString&, bool) override { return true; }
};

bool ejecuta(const QString& sql)
{
    QSqlQuery q(store::DBMESAS());
    if (!q.exec(sql)) {
        out << "SQL fallido: " << q.lastError().text() << "\n" << sql << Qt::endl;
        return false;
    }
    return true;
}

qint64 valor(const QString& sql)
{
    QSqlQuery q(store::DBMESAS());
    if (!q.exec(sql) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

// A census shaped like the real one: every column filled, birth dates over 80 years, the four
// education levels, 5 % foreign residents and a few excluded electors.
bool generaCenso(int electores, int mesas)
{
    QSqlDatabase db = store::DBMESAS();
    db.transaction();
    {
        QSqlQuery q(db);
        const QString sql =
            QStringLiteral(R"(EXECUTE BLOCK (TOTAL INTEGER = ?, MESAS INTEGER = ?) AS
DECLARE I INTEGER = 1;
DECLARE S INTEGER;
DECLARE POR_MESA INTEGER;
BEGIN
  POR_MESA = :TOTAL / :MESAS;
  WHILE (I <= :TOTAL) DO
  BEGIN
    -- Consecutive electors share a station, as in a census file sorted by station.
    S = CAST(:I - 1 AS BIGINT) * :MESAS / :TOTAL;
    INSERT INTO CENSO (ORDENCARGA, DISTRITO, SECCION, MESA, ORDENENLISTAS, APELLIDO1, APELLIDO2,
      NOMBRE, IDENTIFICADOR, NIE, NIA, SEXO, FENACI, MUNACI, CODNAC, NACIONALIDAD,
      GRADOESCOLARIDAD, DESCGRADOESCOLARIDAD, DOMICILIOELECTOR1, DOMICILIOELECTOR2,
      DOMICILIOELECTOR3, CODPOSTALELECTOR, ENTIDAD1, ENTIDAD2, ENTIDAD3, LOCALELECTORAL1,
      LOCALELECTORAL2, INFOADICMESA, DIRMESA1, DIRMESA2, DIRMESA3, DIRMESA4, CODPOSTALMESA,
      PROVINCIA, MUNICIPIO, INTENCIONVOTO, TIPOFICHERO, EXCLUIRSORTEO)
    VALUES (:I, LPAD(:S / 100 + 1, 2, '0'), LPAD(MOD(:S, 100) / 2 + 1, 3, '0') || 'A',
      IIF(MOD(:S, 2) = 0, 'A', 'B'), LPAD(MOD(:I, :POR_MESA) + 1, 4, '0'),
      'APELLIDO' || MOD(:I * 13, 997), 'SEGUNDO' || MOD(:I * 7, 991), 'NOMBRE' || MOD(:I, 499),
      LPAD(:I, 8, '0') || 'X', '', LPAD(:I, 15, '0'), IIF(MOD(:I, 2) = 0, 'V', 'M'),
      DATEADD(-MOD(:I * 7919, 29220) DAY TO DATE '2006-12-31'), '080155', '108', '',
      MOD(:I * 31, 4) + 1, 'DESCRIPCION DEL NIVEL DE ESTUDIOS', 'CALLE MAYOR ' || MOD(:I, 300),
      'PISO ' || MOD(:I, 9), '', '08911', 'BADALONA', '', '', 'COLEGIO PUBLICO NUMERO ' || :S, '',
      '', 'CALLE DEL COLEGIO ' || :S, '', '', '', '08911', '08', 'BADALONA', '',
      IIF(MOD(:I, 20) = 0, 'CERE', 'CER'), IIF(MOD(:I, 1000) = 0, 'S', 'N'));
    I = I + 1;
  END
END)");
        if (!q.prepare(sql)) {
            out << q.lastError().text() << Qt::endl;
            return false;
        }
        q.addBindValue(electores);
        q.addBindValue(mesas);
        if (!q.exec()) {
            out << q.lastError().text() << Qt::endl;
            db.rollback();
            return false;
        }
    }
    if (!db.commit())
        return false;
    return ejecuta(QStringLiteral("INSERT INTO MESAS (DT, SEC, MESA, PRESI, PRESI_S, VOCAL, "
                                  "VOCAL_S, NUMELECTORES) SELECT DISTRITO, SECCION, MESA, 1, 2, "
                                  "2, 2, COUNT(*) FROM CINTA GROUP BY DISTRITO, SECCION, MESA")) &&
           ejecuta(QStringLiteral(
               "UPDATE MIEMBROS SET FECHAELECTORAL='2024-05-26', JUNTADE='BADALONA', "
               "TIPOELECCIONES='MUNICIPALES', P_TITULO_1=4, P_TITULO_2=4, V_TITULO_1=3, "
               "V_TITULO_2=4, EDAD1=18, EDAD2=70, FECHASORTEO='2024-04-29', HORASORTEO='10:30', "
               "NUMSORTEOSRESERVA=2, SORTEARCERE='N'"));
}

// The store's bound: as many RESULT rows as the run wrote, in one INSERT ... SELECT (the post
// number takes the load order so that every row has its own slot). Rolled back afterwards.
qint64 cotaDelAlmacen(qint64 filas)
{
    QSqlDatabase db = store::DBMESAS();
    db.transaction();
    QElapsedTimer t;
    t.start();
    {
        QSqlQuery q(db);
        const QString sql =
            QStringLiteral(
                "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS, "
                "FECHASORTEO, HORASORTEO, ORDENCARGA, ORDENENLISTAS, APELLIDO1, APELLIDO2, NOMBRE, "
                "SEXO, GRADOESCOLARIDAD, FENACI, MUNACI, CODNAC, NACIONALIDAD, NIE, NIA, "
                "INTENCIONVOTO, TIPOFICHERO, PROVINCIA, MUNICIPIO, IDENTIFICADOR, "
                "DOMICILIOELECTOR1, "
                "DOMICILIOELECTOR2, DOMICILIOELECTOR3, CODPOSTALELECTOR, ENTIDAD1, ENTIDAD2, "
                "ENTIDAD3, LOCALELECTORAL1, LOCALELECTORAL2, INFOADICMESA, DIRMESA1, DIRMESA2, "
                "DIRMESA3, DIRMESA4, CODPOSTALMESA) SELECT 9, DISTRITO, SECCION, MESA, 'P', 'T', "
                "'A', ORDENCARGA, 1, '29/04/2024', '10:30', ORDENCARGA, ORDENENLISTAS, APELLIDO1, "
                "APELLIDO2, NOMBRE, SEXO, GRADOESCOLARIDAD, FENACI, MUNACI, CODNAC, NACIONALIDAD, "
                "NIE, NIA, INTENCIONVOTO, TIPOFICHERO, PROVINCIA, MUNICIPIO, "
                "SUBSTRING(IDENTIFICADOR "
                "FROM 1 FOR 9), DOMICILIOELECTOR1, DOMICILIOELECTOR2, DOMICILIOELECTOR3, "
                "CODPOSTALELECTOR, ENTIDAD1, ENTIDAD2, ENTIDAD3, LOCALELECTORAL1, LOCALELECTORAL2, "
                "INFOADICMESA, DIRMESA1, DIRMESA2, DIRMESA3, DIRMESA4, CODPOSTALMESA FROM CENSO "
                "WHERE ORDENCARGA <= %1")
                .arg(filas);
        if (!q.exec(sql)) {
            out << q.lastError().text() << Qt::endl;
            db.rollback();
            return -1;
        }
    }
    db.commit();
    const qint64 ms = t.elapsed();
    ejecuta(QStringLiteral("DELETE FROM RESULT WHERE NUMSORTEO=9"));
    return ms;
}

// The full set-based bound of the run's writes, done plainly by the store: one INSERT ... SELECT
// of the same RESULT rows (the census data copied again, under draw numbers of their own) and
// one statement marking the same electors on their census rows, in one transaction with forced
// writes on, as a draw that kept its marks in the census rows would. The census table keeps no
// mark columns now, so the marks go to its spare columns of the same kind (a number and short
// texts): what costs is the rewrite of every census page holding a drawn elector. Undone
// afterwards, untimed. Puts the time of each statement in *insercion and *marcas.
qint64 cotaCompleta(qint64* insercion, qint64* marcas)
{
    QSqlDatabase db = store::DBMESAS();
    db.transaction();
    QElapsedTimer t;
    t.start();
    {
        QSqlQuery q(db);
        const QString sql = QStringLiteral(
            "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS, "
            "FECHASORTEO, HORASORTEO, ORDENCARGA, ORDENENLISTAS, APELLIDO1, APELLIDO2, NOMBRE, "
            "SEXO, GRADOESCOLARIDAD, FENACI, MUNACI, CODNAC, NACIONALIDAD, NIE, NIA, "
            "INTENCIONVOTO, TIPOFICHERO, PROVINCIA, MUNICIPIO, IDENTIFICADOR, DOMICILIOELECTOR1, "
            "DOMICILIOELECTOR2, DOMICILIOELECTOR3, CODPOSTALELECTOR, ENTIDAD1, ENTIDAD2, "
            "ENTIDAD3, LOCALELECTORAL1, LOCALELECTORAL2, INFOADICMESA, DIRMESA1, DIRMESA2, "
            "DIRMESA3, DIRMESA4, CODPOSTALMESA) SELECT r.NUMSORTEO + 10, r.DISTRITO, r.SECCION, "
            "r.MESA, r.PV, r.TS, r.AB, r.ORPV, r.ORTS, r.FECHASORTEO, r.HORASORTEO, "
            "c.ORDENCARGA, c.ORDENENLISTAS, c.APELLIDO1, c.APELLIDO2, c.NOMBRE, c.SEXO, "
            "c.GRADOESCOLARIDAD, c.FENACI, c.MUNACI, c.CODNAC, c.NACIONALIDAD, c.NIE, c.NIA, "
            "c.INTENCIONVOTO, c.TIPOFICHERO, c.PROVINCIA, c.MUNICIPIO, SUBSTRING(c.IDENTIFICADOR "
            "FROM 1 FOR 9), c.DOMICILIOELECTOR1, c.DOMICILIOELECTOR2, c.DOMICILIOELECTOR3, "
            "c.CODPOSTALELECTOR, c.ENTIDAD1, c.ENTIDAD2, c.ENTIDAD3, c.LOCALELECTORAL1, "
            "c.LOCALELECTORAL2, c.INFOADICMESA, c.DIRMESA1, c.DIRMESA2, c.DIRMESA3, c.DIRMESA4, "
            "c.CODPOSTALMESA FROM RESULT r JOIN CENSO c ON c.ORDENCARGA = r.ORDENCARGA WHERE "
            "r.NUMSORTEO < 10");
        if (!q.exec(sql)) {
            out << q.lastError().text() << Qt::endl;
            db.rollback();
            return -1;
        }
        *insercion = t.elapsed();
        if (!q.exec(QStringLiteral(
                "MERGE INTO CENSO c USING (SELECT ORDENCARGA, NUMSORTEO FROM RESULT WHERE "
                "NUMSORTEO < 10) r ON c.ORDENCARGA = r.ORDENCARGA WHEN MATCHED THEN UPDATE SET "
                "c.ORPV = r.NUMSORTEO, c.PV = 'S', c.TS = 'S', c.AB = 'S', c.ORTS = 1"))) {
            out << q.lastError().text() << Qt::endl;
            db.rollback();
            return -1;
        }
        *marcas = t.elapsed() - *insercion;
    }
    db.commit();
    const qint64 ms = t.elapsed();
    ejecuta(QStringLiteral("MERGE INTO CENSO c USING (SELECT ORDENCARGA FROM RESULT WHERE "
                           "NUMSORTEO < 10) r ON c.ORDENCARGA = r.ORDENCARGA WHEN MATCHED THEN "
                           "UPDATE SET c.ORPV = NULL, c.PV = NULL, c.TS = NULL, c.AB = NULL, "
                           "c.ORTS = NULL"));
    ejecuta(QStringLiteral("DELETE FROM RESULT WHERE NUMSORTEO >= 10"));
    return ms;
}

// The draw after a census reload against the draw after the first load of the same file,
// both through the program's own loader into a fresh database: load, draw, reload, draw.
int sorteosConRecarga(const store::ConfigConexion& config, const QString& fichero)
{
    QString error;
    QFile::remove(config.baseDatos);
    if (!store::creaBaseDatos(config, QStringLiteral("SORTEO"), &error) ||
        !store::ConectaDBMESAS(config, &error) || !bench::requisitosSorteo()) {
        out << error << Qt::endl;
        return 1;
    }
    QElapsedTimer t;
    t.start();
    const census::ResultadoCarga primera = census::CargaCenso(fichero);
    const double sPrimera = t.elapsed() / 1000.0;
    if (primera.estado != census::EstadoCarga::Correcta) {
        out << "la carga falló: " << primera.detalle << Qt::endl;
        return 1;
    }
    qint64 miembros = 0;
    const double msPrimero = bench::sorteoCompleto(&miembros);
    t.restart();
    const census::ResultadoCarga segunda = census::CargaCenso(fichero);
    const double sSegunda = t.elapsed() / 1000.0;
    if (segunda.estado != census::EstadoCarga::Correcta) {
        out << "la recarga falló: " << segunda.detalle << Qt::endl;
        return 1;
    }
    const double msTras = bench::sorteoCompleto();
    if (msPrimero < 0 || msTras < 0)
        return 1;
    out << "Censo de " << fichero << ": " << primera.registros << " electores, "
        << valor(QStringLiteral("SELECT COUNT(*) FROM MESAS")) << " mesas, " << miembros
        << " miembros en los tres sorteos" << Qt::endl
        << "  primera carga: " << QString::number(sPrimera, 'f', 1) << " s; recarga: "
        << QString::number(sSegunda, 'f', 1) << " s (recarga / primera: "
        << QString::number(sSegunda / sPrimera, 'f', 2) << ")" << Qt::endl
        << "  sorteo tras la primera carga: " << QString::number(msPrimero / 1000, 'f', 1)
        << " s; tras la recarga: " << QString::number(msTras / 1000, 'f', 1)
        << " s; tras recarga / tras primera carga: " << QString::number(msTras / msPrimero, 'f', 2)
        << " (cota 1.5)" << Qt::endl;
    store::CierraDBMESAS();
    return 0;
}

// Clears every draw, so that the next run starts at draw 1 on the same census.
void reiniciaSorteos()
{
    ejecuta(QStringLiteral("DELETE FROM MARCAS"));
    ejecuta(QStringLiteral("DELETE FROM RESULT"));
    ejecuta(QStringLiteral("DELETE FROM INC"));
    valor(QStringLiteral("SELECT COUNT(*) FROM MARCAS"));
    valor(QStringLiteral("SELECT COUNT(*) FROM RESULT"));
}

// The run with public numbers against the same run with the system's generator.
void comparaPublico(int rondas)
{
    const QStringList numeros{QStringLiteral("Bolas del bombo: 3 7 1 9 0 4"),
                              QStringLiteral("Lotería Nacional del 02/05/2027, primer premio "
                                             "48213")};
    // The public draw needs the census file's digest: the generated census has no file, so a
    // record of a load stands for it (the run only reads the digest).
    QSqlDatabase db = store::DBMESAS();
    QString huella, error;
    if (!store::UltimaHuellaCenso(db, &huella, &error) ||
        (huella.isEmpty() &&
         !store::Escribe(
             [&](store::Transaccion&, QString* e) {
                 store::TransaccionActaQt t(db);
                 return store::RegistraInicioCarga(t, QStringLiteral("CENSO"),
                                                   QStringLiteral("generado"), 0, e) &&
                        store::CompletaCarga(t, QStringLiteral("CENSO"),
                                             QByteArrayLiteral("e3b0c44298fc1c149afbf4c8996fb924"
                                                               "27ae41e4649b934ca495991b7852b855"),
                                             0, 0, e);
             },
             &error, db))) {
        out << "  no se pudo registrar el censo generado: " << error << Qt::endl;
        return;
    }
    out << Qt::endl << "Números del sorteo público frente al generador del sistema (la misma "
        << "ejecución, sin copia de seguridad):" << Qt::endl;
    qint64 totalSistema = 0, totalPublico = 0;
    for (int i = 0; i < rondas; ++i) {
        qint64 ms[2] = {0, 0};
        qint64 filas[2] = {0, 0};
        for (int modo = 0; modo < 2; ++modo) {
            reiniciaSorteos();
            OpcionesSorteo o;
            o.copiaSeguridad = false;
            if (modo == 1)
                o.numerosPublicos = numeros;
            // The phases of each run: the public one reads the excluded electors and writes its
            // record of the numbers between the same phases as the system one.
            QElapsedTimer reloj;
            QStringList fases;
            o.fase = [&](const QString& f) {
                fases << QStringLiteral("%1 ms %2").arg(reloj.elapsed()).arg(f.trimmed());
            };
            reloj.start();
            const ResultadoSorteo r = RealizaSorteo(o);
            out << "    " << (modo == 1 ? "públicos: " : "sistema:  ") << fases.join(" | ")
                << Qt::endl;
            if (r.estado != ResultadoSorteo::Estado::Realizado) {
                out << "  el sorteo no se ha realizado: " << r.error << Qt::endl;
                return;
            }
            ms[modo] = r.msSorteo;
            filas[modo] = r.miembros;
        }
        totalSistema += ms[0];
        totalPublico += ms[1];
        out << "  ronda " << i + 1 << ": generador del sistema " << ms[0] << " ms (" << filas[0]
            << " filas); números públicos " << ms[1] << " ms (" << filas[1]
            << " filas); públicos / sistema " << QString::number(double(ms[1]) / qMax<qint64>(1, ms[0]), 'f', 2)
            << Qt::endl;
    }
    out << "publicos / sistema (" << rondas << " rondas): "
        << QString::number(double(totalPublico) / qMax<qint64>(1, totalSistema), 'f', 2)
        << Qt::endl;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    auto opcion = [&](const QString& nombre, const QString& defecto) {
        const int i = args.indexOf(nombre);
        return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : defecto;
    };
    const int electores = opcion(QStringLiteral("--electores"), QStringLiteral("1000000")).toInt();
    const int mesas = opcion(QStringLiteral("--mesas"), QStringLiteral("1200")).toInt();
    QTemporaryDir temporal;
    const QString carpeta = opcion(QStringLiteral("--carpeta"), temporal.path());
    QDir().mkpath(carpeta);
    Mensajes::instalar(std::make_unique<MensajesBench>());

    const auto config = store::ConfigConexion::desdeEntorno(carpeta);
    QString error;
    const QString recarga = opcion(QStringLiteral("--recarga"), QString());
    if (!recarga.isEmpty())
        return sorteosConRecarga(config, recarga);
    if (QFileInfo::exists(config.baseDatos)) {
        out << "La base de datos " << config.baseDatos << " ya existe: se usa su censo."
            << Qt::endl;
    } else if (!store::creaBaseDatos(config, QStringLiteral("SORTEO"), &error)) {
        out << error << Qt::endl;
        return 1;
    }
    if (!store::ConectaDBMESAS(config, &error)) {
        out << error << Qt::endl;
        return 1;
    }
    if (valor(QStringLiteral("SELECT COUNT(*) FROM CINTA")) == 0) {
        out << "Generando " << electores << " electores en " << mesas << " mesas ..." << Qt::endl;
        QElapsedTimer t;
        t.start();
        if (!generaCenso(electores, mesas))
            return 1;
        out << "  censo generado en " << t.elapsed() / 1000.0 << " s" << Qt::endl;
    }
    // Start from a census without draws, so that the run makes draws 1, 2 and 3.
    ejecuta(QStringLiteral("DELETE FROM MARCAS"));
    ejecuta(QStringLiteral("DELETE FROM RESULT"));
    // A full read lets the engine collect the old versions the reset left, so that the timed
    // run does not pay for them.
    valor(QStringLiteral("SELECT COUNT(*) FROM CENSO WHERE ORPV IS NULL"));
    valor(QStringLiteral("SELECT COUNT(*) FROM MARCAS"));
    valor(QStringLiteral("SELECT COUNT(*) FROM RESULT"));
    out << "Censo: " << valor(QStringLiteral("SELECT COUNT(*) FROM CINTA")) << " electores, "
        << valor(QStringLiteral("SELECT COUNT(*) FROM MESAS")) << " mesas, " << TotalMiembros()
        << " miembros por sorteo" << Qt::endl;

    {
        // The census page's list of the electors who can never be drawn scans the whole census;
        // its bound is the engine's own full scan of the same table.
        QElapsedTimer t;
        t.start();
        const qint64 filas = valor(QStringLiteral("SELECT COUNT(*) FROM CENSO"));
        const qint64 msCota = t.elapsed();
        t.restart();
        QVector<census::ElectorNoSorteable> lista;
        census::NoSorteables cuentas;
        QString fallo;
        const bool ok = census::LeeNoSorteables(&lista, &cuentas, &fallo);
        out << "Lista de no sorteables: " << t.elapsed() << " ms (" << lista.size() << " de "
            << filas << " electores" << (ok ? QString() : QStringLiteral(", ERROR ") + fallo)
            << "); cota, COUNT(*) de CENSO: " << msCota << " ms" << Qt::endl;
    }

    QElapsedTimer reloj;
    reloj.start();
    OpcionesSorteo o;
    // The record of the run (its digests read back from RESULT) is timed between the two phases
    // around it, in the same run.
    qint64 inicioActa = -1, finActa = -1;
    o.fase = [&](const QString& f) {
        out << QStringLiteral("  %1 ms  %2").arg(reloj.elapsed(), 7).arg(f.trimmed()) << Qt::endl;
        if (f.contains(QStringLiteral("Registrando el acta")))
            inicioActa = reloj.elapsed();
        else if (f.contains(QStringLiteral("Guardando el sorteo")))
            finActa = reloj.elapsed();
    };
    const ResultadoSorteo r = RealizaSorteo(o);
    if (r.estado != ResultadoSorteo::Estado::Realizado) {
        out << "El sorteo no se ha realizado (estado " << int(r.estado) << "): " << r.error
            << Qt::endl;
        return 1;
    }
    const bool sinCotas = args.contains(QStringLiteral("--sin-cotas"));
    const qint64 cota = sinCotas ? -1 : cotaDelAlmacen(r.miembros);
    qint64 cotaInsercion = 0, cotaMarcas = 0;
    const qint64 completa = sinCotas ? -1 : cotaCompleta(&cotaInsercion, &cotaMarcas);
    out << Qt::endl
        << "Sorteos " << r.sorteos.first() << " a " << r.sorteos.last() << ": " << r.miembros
        << " filas de RESULT" << Qt::endl
        << "  sorteo (sin copia):            " << r.msSorteo << " ms" << Qt::endl
        << "  copia de seguridad:            " << r.msCopia << " ms ("
        << QFileInfo(config.baseDatos).size() / (1024 * 1024) << " MB)" << Qt::endl
        << "  cota del almacen (INSERT ... SELECT de " << r.miembros << " filas): " << cota << " ms"
        << Qt::endl
        << "  cota completa (INSERT ... SELECT de las mismas filas + un MERGE que marca las mismas "
           "filas del censo, una transacción): "
        << completa << " ms (inserción " << cotaInsercion << " ms, marcas " << cotaMarcas
        << " ms, confirmación " << (completa - cotaInsercion - cotaMarcas) << " ms)" << Qt::endl
        << "  sorteo con su copia de seguridad: " << (r.msSorteo + r.msCopia) << " ms" << Qt::endl
        << "  sorteo / cota:                 "
        << (cota > 0 ? QString::number(double(r.msSorteo) / cota, 'f', 2) : QStringLiteral("-"))
        << Qt::endl
        << "  registro del acta (huellas de " << r.miembros << " filas): "
        << (finActa - inicioActa) << " ms; sorteo sin el registro: "
        << (r.msSorteo - (finActa - inicioActa)) << " ms; con / sin: "
        << QString::number(double(r.msSorteo) / qMax<qint64>(1, r.msSorteo - (finActa - inicioActa)),
                           'f', 2)
        << Qt::endl
        << "sorteo / cota completa: "
        << (completa > 0 ? QString::number(double(r.msSorteo) / completa, 'f', 2)
                         : QStringLiteral("-"))
        << Qt::endl;
    if (args.contains(QStringLiteral("--publico")))
        comparaPublico(opcion(QStringLiteral("--rondas"), QStringLiteral("1")).toInt());
    store::CierraDBMESAS();
    return 0;
}
