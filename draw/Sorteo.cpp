#include "draw/Sorteo.h"

#include "draw/DatosGenerales.h"

#include "draw/Contabilidad.h"
#include "draw/CopiaSeguridad.h"
#include "draw/RegistroActa.h"
#include "draw/SorteoAzar.h"
#include "draw/SorteoPublico.h"
#include "census/ElectoresRepetidos.h"
#include "store/Acta.h"
#include "store/BloqueoEscritura.h"
#include "store/CopiaServidor.h"
#include "store/CargaMasiva.h"
#include "store/Conexion.h"
#include "store/Escritura.h"
#include "store/CreaBase.h"
#include "util/Windows1252.h"
#include "util/Codigos.h"
#include "util/Fechas.h"
#include "util/Mensajes.h"
#include "util/Reloj.h"
#include "util/Terminacion.h"
#include "util/Texto.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QCoreApplication>
#include <QScopeGuard>
#include <QThread>
#include <QUuid>
#include <QVariant>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

// ---------------------------------------------------------------------------------------------
// Settings and pure helpers

QString AjustesSorteo::textoFechaSorteo() const
{
    return FechaATexto(fechaSorteo);
}

AjustesSorteo LeeAjustesSorteo()
{
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    ejecutaOFalla(
        q, QStringLiteral("SELECT FECHAELECTORAL, JUNTADE, TIPOELECCIONES, P_TITULO_1, P_TITULO_2, "
                          "V_TITULO_1, V_TITULO_2, EDAD1, EDAD2, FECHASORTEO, HORASORTEO, "
                          "NUMSORTEOSRESERVA, SORTEARCERE FROM miembros"));
    AjustesSorteo a;
    if (!q.next())
        return a;
    a.fechaElectoral = q.value(0).toDate();
    a.juntaDe = q.value(1).toString();
    a.tipoElecciones = q.value(2).toString();
    a.pTitulo1 = q.value(3).toInt();
    a.pTitulo2 = q.value(4).toInt();
    a.vTitulo1 = q.value(5).toInt();
    a.vTitulo2 = q.value(6).toInt();
    a.edad1 = q.value(7).toInt();
    a.edad2 = q.value(8).toInt();
    a.fechaSorteo = q.value(9).toDate();
    a.horaSorteo = q.value(10).toString();
    a.numSorteosReserva = q.value(11).toInt();
    a.sortearCere = q.value(12).toString();
    return a;
}

QList<MesaSorteo> LeeMesas()
{
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    ejecutaOFalla(q, QStringLiteral("SELECT dt, sec, mesa, presi, presi_s, vocal, vocal_s FROM "
                                    "mesas ORDER BY dt,sec,mesa"));
    QList<MesaSorteo> mesas;
    while (q.next()) {
        MesaSorteo m;
        m.dt = q.value(0).toString();
        m.sec = q.value(1).toString();
        m.mesa = q.value(2).toString();
        m.presi = std::max(0, q.value(3).toInt());
        m.presiS = std::max(0, q.value(4).toInt());
        m.vocal = std::max(0, q.value(5).toInt());
        m.vocalS = std::max(0, q.value(6).toInt());
        mesas << m;
    }
    return mesas;
}

namespace {

QDate mismoDiaEnAno(const QDate& fecha, int ano)
{
    QDate d(ano, fecha.month(), fecha.day());
    if (!d.isValid() && fecha.month() == 2 && fecha.day() == 29)
        d = QDate(ano, 2, 28);
    return d;
}

} // namespace

LimitesNacimiento CalculaLimitesNacimiento(const QDate& fechaElectoral, int edad1, int edad2)
{
    LimitesNacimiento l;
    if (!fechaElectoral.isValid())
        return l;
    l.d1 = mismoDiaEnAno(fechaElectoral, fechaElectoral.year() - edad1);
    l.d2 = mismoDiaEnAno(fechaElectoral, fechaElectoral.year() - edad2).addDays(1);
    return l;
}

QString TextoIncidencia(int numSorteo, const MesaSorteo& mesa, char pv, bool sinCandidatos,
                        int plazas)
{
    const QString frase =
        sinCandidatos
            ? QStringLiteral("No existen habitantes censados que cumplan los requisitos para las")
            : QStringLiteral("No existen suficientes habitantes censados que cumplan los "
                             "requisitos para las");
    return QStringLiteral("SORTEO Nº %1 - %2 DISTRITO %3 SECCION %4 MESA %5:\r\n%6\r\n%7 plazas "
                          "de %8")
        .arg(QString::number(numSorteo),
             numSorteo == 1 ? QStringLiteral("PRINCIPAL") : QStringLiteral("RESERVA"), mesa.dt,
             mesa.sec, mesa.mesa, frase, QString::number(plazas),
             pv == 'P' ? QStringLiteral("PRESIDENTE/A") : QStringLiteral("VOCAL"));
}

Puesto PuestoDeEleccion(int titulares, int i)
{
    if (titulares <= 0)
        return {'T', 1};
    return {i < titulares ? 'T' : 'S', i % titulares + 1};
}

std::vector<qint32> ExtraeAlAzar(std::vector<qint32>& candidatos, int plazas,
                                 SelectorSorteo& selector)
{
    std::vector<qint32> elegidos;
    const int n = std::min<int>(plazas, int(candidatos.size()));
    elegidos.reserve(std::max(0, n));
    for (int i = 0; i < n; ++i) {
        const quint32 m = quint32(candidatos.size());
        // The only one left is taken without drawing.
        const quint32 k = m == 1 ? 0 : selector.elige(m);
        elegidos.push_back(candidatos[k]);
        // Erasing keeps the others in their order, so a fixed source of numbers (tests) gives
        // a pick that can be worked out by hand.
        candidatos.erase(candidatos.begin() + k);
    }
    return elegidos;
}

QString NombreCarpetaCopia(const QString& textoFechaSorteo, const QDateTime& ahora)
{
    const QString& f = textoFechaSorteo;
    auto dos = [](int v) { return Rellena(QString::number(v), 2, QLatin1Char('0'), true); };
    return QStringLiteral("COPIA_SORTEO_") + Rellena(f.mid(0, 2), 2, QLatin1Char('0'), true) +
           Rellena(f.mid(3, 2), 2, QLatin1Char('0'), true) +
           Rellena(f.mid(6, 4), 4, QLatin1Char('0'), true) + QStringLiteral("_PROCESADO_") +
           dos(ahora.date().day()) + dos(ahora.date().month()) +
           Rellena(QString::number(ahora.date().year()), 4, QLatin1Char('0'), true) +
           QStringLiteral("_") + dos(ahora.time().hour()) + dos(ahora.time().minute());
}

bool CopiaFicheros(const QString& origen, const QString& destino, const QString& mascara)
{
    return CopiaSeguridad(origen, mascara).termina(destino);
}

// ---------------------------------------------------------------------------------------------
// The run

namespace {

QString kTituloAtencion()
{
    return QCoreApplication::translate("Sorteo", "Atención");
}
// The files of the database in the program folder that the backup copies.
const QString kMascaraCopia = QStringLiteral("MESAS.*DB");

using Candidato = CandidatoSorteo;
using Candidatos = CandidatosSorteo;
using Eleccion = EleccionSorteo;

// The rows that name one person, joined: the entries of `repetidos` are tagged 0, 1, ... and
// the answer gives, per tag in some repetition, its group (0, 1, ...); tags not in it are alone.
QHash<quint32, qint32> gruposDePersona(census::ElectoresRepetidos& repetidos)
{
    QHash<quint32, quint32> padre;
    const auto raiz = [&padre](quint32 t) {
        while (true) {
            const auto it = padre.constFind(t);
            if (it == padre.cend() || it.value() == t)
                return t;
            t = it.value();
        }
    };
    for (const census::ElectoresRepetidos::Repeticion& r : repetidos.todas()) {
        const quint32 a = raiz(r.primera), b = raiz(r.segunda);
        padre.insert(a, a);
        if (a != b)
            padre.insert(b, a);
    }
    QHash<quint32, qint32> grupos, grupoDeRaiz;
    for (auto it = padre.cbegin(); it != padre.cend(); ++it) {
        const quint32 r = raiz(it.key());
        auto g = grupoDeRaiz.constFind(r);
        if (g == grupoDeRaiz.cend())
            g = grupoDeRaiz.insert(r, qint32(grupoDeRaiz.size()));
        grupos.insert(it.key(), g.value());
    }
    return grupos;
}

// A station's key as the census stores it (WIN1252 bytes).
QByteArray claveMesa(const QString& dt, const QString& sec, const QString& mesa)
{
    return w1252::Codifica(dt) + '\x1f' + w1252::Codifica(sec) + '\x1f' + w1252::Codifica(mesa);
}

// Every elector of the run's stations that meets the requirements of either post kind and is
// not drawn yet, by station and in load order. One pass over the census: the per-station
// queries of a station-by-station run would read the same rows a thousand times over.
//
// The census is read through the engine's own interface: Qt's driver would turn every value of
// a million rows into a QVariant and a UTF-16 text, which cost more than the engine's own scan.
Candidatos leeCandidatos(const AjustesSorteo& a, const QList<MesaSorteo>& mesas,
                         const LimitesNacimiento& limites)
{
    QHash<QByteArray, int> indice;
    for (int i = 0; i < mesas.size(); ++i)
        indice.insert(claveMesa(mesas[i].dt, mesas[i].sec, mesas[i].mesa), i);

    store::CargaMasiva lector;
    QString error;
    if (!lector.abre(store::configActual(), &error))
        throw ErrorBaseDatos(error);
    // Electors drawn before (CINTA.NUMSORTEO not 0): their marks are the rows of MARCAS, few
    // against the census, so they are read apart and left out in memory; the census scan then
    // reads the census table alone, without a look-up per row.
    // Every row read is also entered by who it names (tags: the drawn first, then the
    // candidates in scan order), so that a person the census holds twice is drawn once at most.
    census::ElectoresRepetidos repetidos;
    quint32 etiqueta = 0;
    QSet<qint32> marcados;
    {
        store::CargaMasiva::Sentencia* m = lector.prepara(
            "SELECT m.ordencarga, c.nie, c.identificador, c.fenaci FROM marcas m LEFT JOIN "
            "censo c ON c.ordencarga=m.ordencarga WHERE m.numsorteo<>0",
            &error);
        if (!m || !m->abreCursor(&error))
            throw ErrorBaseDatos(error);
        while (m->siguiente(&error)) {
            marcados.insert(qint32(m->entero(0)));
            repetidos.anade(m->texto(1), m->texto(2), m->fecha(3), etiqueta++);
        }
        if (!error.isEmpty())
            throw ErrorBaseDatos(error);
    }
    const quint32 primerCandidato = etiqueta;
    Candidatos c;
    c.marcados.assign(marcados.cbegin(), marcados.cend());
    std::sort(c.marcados.begin(), c.marcados.end());
    QSet<QByteArray> fuera;

    const bool soloCer = a.sortearCere == QLatin1String("N");
    // The education bounds of both kinds together: a superset, refined per kind in memory.
    const QByteArray sql =
        QByteArray("SELECT ordencarga, distrito, seccion, mesa, gradoescolaridad, nie, "
                   "identificador, fenaci FROM censo "
                   "WHERE (fenaci>=? AND fenaci<=?) AND (gradoescolaridad>=? AND "
                   "gradoescolaridad<=?) AND excluirsorteo=?") +
        (soloCer ? QByteArray(" AND tipofichero=?") : QByteArray());
    store::CargaMasiva::Sentencia* q = lector.prepara(sql, &error);
    if (!q)
        throw ErrorBaseDatos(error);
    const auto texto = [q](int i, const QByteArray& v) {
        q->ponTexto(i, v.constData(), int(v.size()));
    };
    if (limites.d2.isValid())
        q->ponFecha(0, limites.d2.year(), limites.d2.month(), limites.d2.day());
    if (limites.d1.isValid())
        q->ponFecha(1, limites.d1.year(), limites.d1.month(), limites.d1.day());
    texto(2, QByteArray::number(std::min(a.pTitulo1, a.vTitulo1)));
    texto(3, QByteArray::number(std::max(a.pTitulo2, a.vTitulo2)));
    texto(4, QByteArray("N"));
    if (soloCer)
        texto(5, QByteArray("CER"));
    if (!q->abreCursor(&error))
        throw ErrorBaseDatos(error);

    // Per row, only what changed is looked at again: consecutive rows mostly share their
    // station, and the few education levels are matched without making a text of each.
    auto& porMesa = c.porMesa;
    porMesa.resize(size_t(mesas.size()));
    QByteArray dt, sec, mesa, clave;
    int ultimaMesa = -1;
    bool primera = true;
    std::vector<QByteArray> grados;
    while (q->siguiente(&error)) {
        const QByteArrayView vDt = q->texto(1), vSec = q->texto(2), vMesa = q->texto(3);
        if (primera || vDt != dt || vSec != sec || vMesa != mesa) {
            primera = false;
            dt = vDt.toByteArray();
            sec = vSec.toByteArray();
            mesa = vMesa.toByteArray();
            clave = dt + '\x1f' + sec + '\x1f' + mesa;
            ultimaMesa = indice.value(clave, -1);
            if (ultimaMesa < 0 && !fuera.contains(clave)) {
                fuera.insert(clave);
                c.mesasFuera << publico::CodificaClaveMesa(QString::fromLatin1(dt),
                                                           QString::fromLatin1(sec),
                                                           QString::fromLatin1(mesa)) +
                                    QStringLiteral("|NO");
            }
        }
        if (ultimaMesa < 0)
            continue;
        const qint32 orden = qint32(q->entero(0));
        if (!marcados.isEmpty() && marcados.contains(orden))
            continue;
        const QByteArrayView g = q->texto(4);
        std::size_t k = 0;
        while (k < grados.size() && grados[k] != g)
            ++k;
        if (k == grados.size()) {
            grados.push_back(g.toByteArray());
            c.grados << QString::fromLatin1(grados.back());
        }
        // The tag goes in `grupo` until the groups are known.
        porMesa[size_t(ultimaMesa)].push_back({orden, quint16(k), qint32(etiqueta)});
        repetidos.anade(q->texto(5), q->texto(6), q->fecha(7), etiqueta++);
    }
    if (!error.isEmpty())
        throw ErrorBaseDatos(error);
    lector.deshace();
    const QHash<quint32, qint32> grupos = gruposDePersona(repetidos);
    qint32 numGrupos = 0;
    for (const qint32 g : grupos)
        numGrupos = std::max(numGrupos, g + 1);
    c.grupoTomado.assign(size_t(numGrupos), 0);
    for (auto it = grupos.cbegin(); it != grupos.cend(); ++it)
        if (it.key() < primerCandidato)
            c.grupoTomado[size_t(it.value())] = 1;
    for (auto& lista : porMesa)
        for (Candidato& cand : lista)
            cand.grupo = grupos.value(quint32(cand.grupo), -1);
    for (auto& lista : porMesa)
        std::sort(lista.begin(), lista.end(), [](const Candidato& x, const Candidato& y) {
            return x.ordenCarga < y.ordenCarga;
        });
    return c;
}

QSet<qint32> yaEnSorteo(int numSorteo)
{
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT ordencarga FROM result WHERE numsorteo=:numsorteo")))
        throw ErrorBaseDatos(q.lastError().text());
    q.bindValue(QStringLiteral(":numsorteo"), numSorteo);
    ejecutaOFalla(q);
    QSet<qint32> s;
    while (q.next())
        s.insert(q.value(0).toInt());
    return s;
}

bool gradoEnRango(const QString& grado, const QString& desde, const QString& hasta)
{
    // Compared as text, as the store compares the one-digit codes.
    return !grado.isEmpty() && QString::compare(grado, desde) >= 0 &&
           QString::compare(grado, hasta) <= 0;
}

// Makes the picks of one draw in memory. `tomado` marks, per station and candidate, who was
// drawn earlier in the run.
SorteoPlanificado planificaSorteo(int numSorteo, const AjustesSorteo& a,
                                  const QList<MesaSorteo>& mesas, const Candidatos& candidatos,
                                  std::vector<std::vector<char>>& tomado,
                                  std::vector<char>& grupoTomado, const QSet<qint32>& enSorteo,
                                  SelectorSorteo& selector, const std::vector<int>& orden)
{
    // The pass (station and kind) that last put each group of one person's rows in its set.
    std::vector<int> grupoEnPasada(grupoTomado.size(), -1);
    SorteoPlanificado plan;
    plan.numero = numSorteo;
    // Whether each education level qualifies for each kind of post, worked out once.
    std::vector<char> aptoP, aptoV;
    for (const QString& g : candidatos.grados) {
        aptoP.push_back(gradoEnRango(g, QString::number(a.pTitulo1), QString::number(a.pTitulo2)));
        aptoV.push_back(gradoEnRango(g, QString::number(a.vTitulo1), QString::number(a.vTitulo2)));
    }
    // The draw is made among positions in the station's list: in the same order as the
    // electors themselves, so the same picks, without a look-up of each elector's place.
    std::vector<qint32> lista;
    for (const int s : orden) {
        const MesaSorteo& mesa = mesas[s];
        for (char pv : {'P', 'V'}) {
            const std::vector<char>& apto = pv == 'P' ? aptoP : aptoV;
            lista.clear();
            const auto& cands = candidatos.porMesa[size_t(s)];
            for (int i = 0; i < int(cands.size()); ++i) {
                // An elector already among the rows of this draw can never take a place in it;
                // leaving it out of the set (instead of drawing it and drawing again) keeps the
                // others equally likely and cannot loop when only such electors are left.
                if (tomado[s][i] || !apto[cands[i].grado] ||
                    (!enSorteo.isEmpty() && enSorteo.contains(cands[i].ordenCarga)))
                    continue;
                // A person the census names in several rows stands once in the set (with the
                // first of them), and not at all once drawn: one person, one chance, one post.
                if (const qint32 g = cands[i].grupo; g >= 0) {
                    const int pasada = 2 * s + (pv == 'V');
                    if (grupoTomado[size_t(g)] || grupoEnPasada[size_t(g)] == pasada)
                        continue;
                    grupoEnPasada[size_t(g)] = pasada;
                }
                lista.push_back(i);
            }
            const int plazas = mesa.plazas(pv);
            const int n = int(lista.size());
            if (n == 0) {
                plan.incidencias << TextoIncidencia(numSorteo, mesa, pv, true, plazas);
                continue;
            }
            if (n < plazas)
                plan.incidencias << TextoIncidencia(numSorteo, mesa, pv, false, plazas);
            const std::vector<qint32> elegidos = ExtraeAlAzar(lista, plazas, selector);
            for (int i = 0; i < int(elegidos.size()); ++i) {
                tomado[s][elegidos[i]] = 1;
                if (const qint32 g = cands[size_t(elegidos[i])].grupo; g >= 0)
                    grupoTomado[size_t(g)] = 1;
                plan.elecciones.push_back({s, pv, PuestoDeEleccion(mesa.titulares(pv), i),
                                           cands[size_t(elegidos[i])].ordenCarga});
            }
        }
    }
    return plan;
}

} // namespace

std::vector<SorteoPlanificado>
PlanificaEjecucion(const AjustesSorteo& a, const QList<MesaSorteo>& mesas,
                   const CandidatosSorteo& candidatos, int primero, int numSorteos,
                   const std::function<QSet<qint32>(int)>& enSorteo, SelectorSorteo& selector,
                   bool ordenPublico)
{
    std::vector<int> orden(size_t(mesas.size()));
    for (int i = 0; i < mesas.size(); ++i)
        orden[size_t(i)] = i;
    if (ordenPublico)
        std::stable_sort(orden.begin(), orden.end(), [&mesas](int x, int y) {
            return publico::MesaAntes(mesas[x].dt, mesas[x].sec, mesas[x].mesa, mesas[y].dt,
                                      mesas[y].sec, mesas[y].mesa);
        });
    std::vector<std::vector<char>> tomado(candidatos.porMesa.size());
    for (std::size_t s = 0; s < candidatos.porMesa.size(); ++s)
        tomado[s].assign(candidatos.porMesa[s].size(), 0);
    std::vector<char> grupoTomado = candidatos.grupoTomado;
    std::vector<SorteoPlanificado> planes;
    for (int n = primero; n < primero + numSorteos; ++n)
        planes.push_back(planificaSorteo(n, a, mesas, candidatos, tomado, grupoTomado,
                                         enSorteo(n), selector, orden));
    return planes;
}

namespace {

// The columns every RESULT row copies from the elector's census row.
const char* const kColumnasCopiadas =
    "ORDENCARGA, ORDENENLISTAS, APELLIDO1, APELLIDO2, NOMBRE, SEXO, GRADOESCOLARIDAD, FENACI, "
    "MUNACI, CODNAC, NACIONALIDAD, NIE, NIA, INTENCIONVOTO, TIPOFICHERO, PROVINCIA, MUNICIPIO, "
    "IDENTIFICADOR, DOMICILIOELECTOR1, DOMICILIOELECTOR2, DOMICILIOELECTOR3, CODPOSTALELECTOR, "
    "ENTIDAD1, ENTIDAD2, ENTIDAD3, LOCALELECTORAL1, LOCALELECTORAL2, INFOADICMESA, DIRMESA1, "
    "DIRMESA2, DIRMESA3, DIRMESA4, CODPOSTALMESA";

QString columnasOrigen()
{
    // RESULT keeps nine characters of the document (the census load never stores more).
    return QString::fromLatin1(kColumnasCopiadas)
        .replace(QStringLiteral("IDENTIFICADOR,"),
                 QStringLiteral("SUBSTRING(IDENTIFICADOR FROM 1 FOR 9),"));
}

// Width of one pick in the text the batch insert receives: ORDENCARGA (10), PV, TS, ORPV (6),
// ORTS (6); of one census mark: ORDENCARGA (10), NUMSORTEO (4).
constexpr int kAnchoEleccion = 24;
constexpr int kAnchoMarca = 14;
// Picks per batch statement: the text stays well inside the 32,000 characters of the parameter.
constexpr int kEleccionesPorLote = 1000;

// The digits of a number, zero-padded on the left to `ancho`.
void anadeConCeros(QByteArray& t, qint64 valor, int ancho)
{
    const QByteArray d = QByteArray::number(valor);
    for (qsizetype i = d.size(); i < ancho; ++i)
        t += '0';
    t += d;
}

// The program is being closed (SIGTERM at logout): the run gives up, and its transaction is
// rolled back, leaving the draws as they were before it.
void paraSiSeCierra()
{
    if (Terminacion::pedida())
        throw ErrorBaseDatos(
            QCoreApplication::translate("Sorteo", "Sorteo interrumpido al cerrar el programa."));
}

// Writes the picks: the RESULT rows of each draw in pick order, then the census marks of the
// whole run in load order, both in batch statements.
//
// The marks (CINTA.NUMSORTEO, FECHASORTEO, HORASORTEO) go to the narrow table MARCAS, never to
// the census rows: a run draws a few electors from nearly every census page, and rewriting
// those pages with forced writes was most of the run's time. In load order the new MARCAS
// rows fill consecutive pages.
//
// A batch of RESULT rows that fails is written again one row at a time, so that a single row
// the store refuses is lost alone (message A001); its elector is marked all the same. Any other
// failure ends the run.
class EscritorSorteo
{
public:
    explicit EscritorSorteo(store::CargaMasiva& conexion)
    {
        QString error;
        // The inputs of an EXECUTE BLOCK are positional, and its body uses the store's own
        // :variables.
        const QByteArray lote =
            QStringLiteral(
                "EXECUTE BLOCK (L VARCHAR(30000) CHARACTER SET NONE = ?, N INTEGER = ?, "
                "F VARCHAR(10) = ?, H VARCHAR(5) = ?) AS\n"
                "DECLARE I INTEGER = 1;\n"
                "DECLARE V_TS VARCHAR(1);\n"
                "BEGIN\n"
                "  WHILE (I < CHAR_LENGTH(:L)) DO\n"
                "  BEGIN\n"
                "    V_TS = SUBSTRING(:L FROM :I + 11 FOR 1);\n"
                "    INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, "
                "ORTS, FECHASORTEO, HORASORTEO, %1)\n"
                "      SELECT :N, DISTRITO, SECCION, MESA, SUBSTRING(:L FROM :I + 10 FOR 1), "
                ":V_TS, IIF(:V_TS = 'T', 'A', 'B'), CAST(SUBSTRING(:L FROM :I + 12 FOR 6) AS "
                "INTEGER), CAST(SUBSTRING(:L FROM :I + 18 FOR 6) AS INTEGER), :F, :H, %2 FROM "
                "CENSO WHERE ORDENCARGA = CAST(SUBSTRING(:L FROM :I FOR 10) AS INTEGER);\n"
                "    I = I + %3;\n"
                "  END\n"
                "END")
                .arg(QLatin1String(kColumnasCopiadas), columnasOrigen())
                .arg(kAnchoEleccion)
                .toUtf8();
        m_lote = conexion.prepara(lote, &error);
        if (!m_lote)
            throw ErrorBaseDatos(error);

        const QByteArray fila =
            QStringLiteral(
                "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS, "
                "FECHASORTEO, HORASORTEO, %1) SELECT CAST(? AS INTEGER), DISTRITO, SECCION, "
                "MESA, CAST(? AS VARCHAR(1)), CAST(? AS VARCHAR(1)), CAST(? AS VARCHAR(1)), "
                "CAST(? AS INTEGER), CAST(? AS INTEGER), CAST(? AS VARCHAR(10)), CAST(? AS "
                "VARCHAR(5)), %2 FROM CENSO WHERE ORDENCARGA = ?")
                .arg(QLatin1String(kColumnasCopiadas), columnasOrigen())
                .toUtf8();
        m_fila = conexion.prepara(fila, &error);
        if (!m_fila)
            throw ErrorBaseDatos(error);

        const QByteArray marcas =
            QStringLiteral("EXECUTE BLOCK (L VARCHAR(30000) CHARACTER SET NONE = ?, F "
                           "VARCHAR(10) = ?, H VARCHAR(5) = ?) AS\n"
                           "DECLARE I INTEGER = 1;\n"
                           "BEGIN\n"
                           "  WHILE (I < CHAR_LENGTH(:L)) DO\n"
                           "  BEGIN\n"
                           "    UPDATE OR INSERT INTO MARCAS (ORDENCARGA, NUMSORTEO, FECHASORTEO, "
                           "HORASORTEO) VALUES (CAST(SUBSTRING(:L FROM :I FOR 10) AS INTEGER), "
                           "CAST(SUBSTRING(:L FROM :I + 10 FOR 4) AS INTEGER), :F, :H) MATCHING "
                           "(ORDENCARGA);\n"
                           "    I = I + %1;\n"
                           "  END\n"
                           "END")
                .arg(kAnchoMarca)
                .toUtf8();
        m_marcas = conexion.prepara(marcas, &error);
        if (!m_marcas)
            throw ErrorBaseDatos(error);
    }

    // Writes the RESULT rows of a draw; returns the rows written. Progress: members written of
    // `total`.
    qint64 escribe(const SorteoPlanificado& plan, const QString& fecha, const QString& hora,
                   qint64 total, const Progreso& progreso, int* fallos,
                   Mensajes::ListaMensajes* mensajes)
    {
        m_fecha = fecha.left(10).toUtf8();
        m_hora = hora.left(5).toUtf8();
        m_rangos.clear();
        qint64 escritas = 0;
        const auto& e = plan.elecciones;
        for (std::size_t desde = 0; desde < e.size(); desde += kEleccionesPorLote) {
            const std::size_t hasta = std::min(e.size(), desde + kEleccionesPorLote);
            if (escribeLote(plan.numero, e, desde, hasta))
                escritas += qint64(hasta - desde);
            else
                escritas += escribeUnoAUno(plan.numero, e, desde, hasta, fallos, mensajes);
            if (progreso)
                progreso(qint64(hasta), total);
            paraSiSeCierra();
        }
        return escritas;
    }

    // Marks every elector the run drew with its draw, the draw date and hour.
    void marca(const std::vector<SorteoPlanificado>& planes, const QString& fecha,
               const QString& hora, const Progreso& progreso)
    {
        std::vector<std::pair<qint32, int>> marcas;
        for (const SorteoPlanificado& plan : planes)
            for (const Eleccion& el : plan.elecciones)
                marcas.emplace_back(el.ordenCarga, plan.numero);
        std::sort(marcas.begin(), marcas.end());
        const QByteArray f = fecha.left(10).toUtf8();
        const QByteArray h = hora.left(5).toUtf8();
        QByteArray texto;
        QString error;
        for (std::size_t desde = 0; desde < marcas.size(); desde += kEleccionesPorLote) {
            const std::size_t hasta = std::min(marcas.size(), desde + kEleccionesPorLote);
            texto.clear();
            for (std::size_t i = desde; i < hasta; ++i) {
                anadeConCeros(texto, marcas[i].first, 10);
                anadeConCeros(texto, marcas[i].second, 4);
            }
            pon(m_marcas, 0, texto);
            pon(m_marcas, 1, f);
            pon(m_marcas, 2, h);
            if (!m_marcas->ejecuta(&error))
                throw ErrorBaseDatos(error);
            if (progreso)
                progreso(qint64(hasta), qint64(marcas.size()));
            paraSiSeCierra();
        }
    }

private:
    static void pon(store::CargaMasiva::Sentencia* s, int i, const QByteArray& v)
    {
        s->ponTexto(i, v.constData(), int(v.size()));
    }
    static quint64 clavePuesto(const Eleccion& el)
    {
        return (quint64(el.mesa) << 32) | (quint64(quint8(el.pv)) << 24) | quint64(el.puesto.orpv);
    }
    // The final rank of a pick. Titulares hold rank 1; the substitutes of a post are numbered
    // 1, 2, ... in pick order among the rows actually stored, so a lost row leaves no gap.
    int rango(const Eleccion& el) { return el.puesto.ts == 'T' ? 1 : ++m_rangos[clavePuesto(el)]; }
    void devuelveRango(const Eleccion& el)
    {
        if (el.puesto.ts != 'T')
            --m_rangos[clavePuesto(el)];
    }

    bool escribeLote(int numSorteo, const std::vector<Eleccion>& e, std::size_t desde,
                     std::size_t hasta)
    {
        m_texto.clear();
        for (std::size_t i = desde; i < hasta; ++i) {
            const Eleccion& el = e[i];
            anadeConCeros(m_texto, el.ordenCarga, 10);
            m_texto += el.pv;
            m_texto += el.puesto.ts;
            anadeConCeros(m_texto, el.puesto.orpv, 6);
            anadeConCeros(m_texto, rango(el), 6);
        }
        pon(m_lote, 0, m_texto);
        m_lote->ponEntero(1, numSorteo);
        pon(m_lote, 2, m_fecha);
        pon(m_lote, 3, m_hora);
        QString error;
        if (m_lote->ejecuta(&error))
            return true;
        // The store undid the whole statement: give the ranks back and go row by row.
        for (std::size_t i = desde; i < hasta; ++i)
            devuelveRango(e[i]);
        return false;
    }

    qint64 escribeUnoAUno(int numSorteo, const std::vector<Eleccion>& e, std::size_t desde,
                          std::size_t hasta, int* fallos, Mensajes::ListaMensajes* mensajes)
    {
        qint64 escritas = 0;
        QString error;
        for (std::size_t i = desde; i < hasta; ++i) {
            const Eleccion& el = e[i];
            const int r = rango(el);
            const char pv = el.pv, ts = el.puesto.ts, ab = el.puesto.ts == 'T' ? 'A' : 'B';
            m_fila->ponEntero(0, numSorteo);
            m_fila->ponTexto(1, &pv, 1);
            m_fila->ponTexto(2, &ts, 1);
            m_fila->ponTexto(3, &ab, 1);
            m_fila->ponEntero(4, el.puesto.orpv);
            m_fila->ponEntero(5, r);
            pon(m_fila, 6, m_fecha);
            pon(m_fila, 7, m_hora);
            m_fila->ponEntero(8, el.ordenCarga);
            if (m_fila->ejecuta(&error)) {
                ++escritas;
            } else {
                devuelveRango(el);
                ++*fallos;
                // One box per row lost, as the clerk has always been told; the caller shows
                // them once the run has returned (no box waits with the transaction open).
                *mensajes << Mensajes::Mensaje::simple(QCoreApplication::translate(
                    "Sorteo", "** COD. A001 - SE HA PRODUCIDO UN ERROR. SORTEO NO VALIDO **"));
            }
        }
        return escritas;
    }

    store::CargaMasiva::Sentencia* m_lote = nullptr;
    store::CargaMasiva::Sentencia* m_fila = nullptr;
    store::CargaMasiva::Sentencia* m_marcas = nullptr;
    QByteArray m_fecha, m_hora, m_texto;
    QHash<quint64, int> m_rangos;
};

// Rows of every draw: the results view before a working draw is chosen.
int filasResultados()
{
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    ejecutaOFalla(q, QStringLiteral("SELECT COUNT(*) FROM result"));
    return q.next() ? q.value(0).toInt() : 0;
}

void guardaIncidencias(const QStringList& incidencias)
{
    QSqlQuery q(store::DBMESAS());
    if (!q.prepare(QStringLiteral("INSERT INTO inc (id, inc) VALUES (:id, :inc)")))
        throw ErrorBaseDatos(q.lastError().text());
    for (int i = 0; i < incidencias.size(); ++i) {
        q.bindValue(QStringLiteral(":id"), i + 1);
        q.bindValue(QStringLiteral(":inc"), incidencias[i]);
        ejecutaOFalla(q);
    }
}

// Runs `trabajo` in one transaction of DBMESAS: committed when it returns, rolled back when it
// throws (the exception goes on).
template <typename F> void enTransaccion(F&& trabajo)
{
    store::Transaccion transaccion;
    QString error;
    if (!transaccion.abre(&error))
        throw ErrorBaseDatos(error);
    try {
        trabajo();
    } catch (...) {
        transaccion.deshace();
        throw;
    }
    if (!transaccion.confirma(&error))
        throw ErrorBaseDatos(error);
}

// Runs `trabajo` in one transaction of an attachment of its own through the engine's own
// interface, committed when it returns and rolled back when it throws (the exception goes on).
// A valid run writes this way: its RESULT rows are read back for its record inside the same
// transaction, and Qt's driver reads them four times slower than the run takes to write them.
// The attachment is UTF8, as Qt's, so every text is stored and read back as that driver would.
template <typename F> void enTransaccionPropia(F&& trabajo)
{
    store::CargaMasiva conexion;
    QString error;
    if (!conexion.abre(store::configActual(), &error, QByteArray(), "UTF8"))
        throw ErrorBaseDatos(error);
    trabajo(conexion);
    if (!conexion.cierra(&error))
        throw ErrorBaseDatos(error);
}

// The picks of a void run as its record keeps them (acta::TextoElegidos), one text per draw,
// with the identifier and name of each elector read from the census. Substitute ranks are
// numbered per post in pick order, as a valid run numbers them.
QStringList textosElegidos(const std::vector<SorteoPlanificado>& planes,
                           const QList<MesaSorteo>& mesas)
{
    store::CargaMasiva lector;
    QString error;
    if (!lector.abre(store::configActual(), &error))
        throw ErrorBaseDatos(error);
    store::CargaMasiva::Sentencia* q = lector.prepara(
        "SELECT identificador, apellido1, apellido2, nombre FROM censo WHERE ordencarga=?", &error);
    if (!q)
        throw ErrorBaseDatos(error);
    const auto texto = [q](int i) {
        const QByteArrayView v = q->texto(i);
        return q->esNulo(i) ? QString() : w1252::Decodifica(v).trimmed();
    };
    QStringList textos;
    for (const SorteoPlanificado& plan : planes) {
        std::vector<acta::EntradaFila> elegidos;
        QHash<QString, int> suplentes;
        for (const Eleccion& e : plan.elecciones) {
            const MesaSorteo& m = mesas[e.mesa];
            int orts = 1;
            if (e.puesto.ts == 'S')
                orts = ++suplentes[QStringLiteral("%1|%2|%3")
                                       .arg(e.mesa)
                                       .arg(QLatin1Char(e.pv))
                                       .arg(e.puesto.orpv)];
            acta::EntradaFila f;
            f.clave = acta::ClavePuesto(plan.numero, m.dt, m.sec, m.mesa, e.pv, e.puesto.ts,
                                        e.puesto.orpv, orts);
            f.ordenCarga = e.ordenCarga;
            q->ponEntero(0, e.ordenCarga);
            if (!q->abreCursor(&error))
                throw ErrorBaseDatos(error);
            if (q->siguiente(&error)) {
                f.identificador = texto(0);
                f.nombre = texto(1) + QLatin1Char(' ') + texto(2) + QStringLiteral(", ") + texto(3);
            }
            q->cierraCursor();
            if (!error.isEmpty())
                throw ErrorBaseDatos(error);
            elegidos.push_back(f);
        }
        std::sort(elegidos.begin(), elegidos.end());
        textos << acta::TextoElegidos(elegidos);
    }
    lector.deshace();
    return textos;
}

void avisaFase(const OpcionesSorteo& o, const QString& texto)
{
    if (o.fase)
        o.fase(texto);
}

QString textoFaseSorteo(const QString& inicio, int numSorteo)
{
    return inicio + QString::number(numSorteo) + QStringLiteral(" - ") + TipoSorteo(numSorteo);
}

// The mode of a backup folder: the database file's read bits, with the search bit beside
// each, for its owner and group; never for others.
mode_t modoCarpetaCopia(const QString& baseDatos)
{
    struct stat st;
    mode_t modo = S_IRWXU;
    if (::stat(QFile::encodeName(baseDatos).constData(), &st) == 0 && (st.st_mode & S_IRGRP))
        modo |= S_IRGRP | S_IXGRP;
    return modo;
}

// The server backups this program has made, by name.
QSet<QString>& copiasServidorHechas()
{
    static QSet<QString> nombres;
    return nombres;
}

// The backup copy, with the connection closed so that the file is complete and not in use; on
// a server, the server's own backup into its folder of copies.
// The database stays reserved meanwhile, so that no other program opens it in the gap. The
// copy is made in a hidden folder that takes the backup's name only when every file is in it,
// on disk: a kill leaves no folder under that name (the hidden one goes at the next start), and
// a request to end the program stops the copy and leaves nothing.
// The writers' lock, when held, is let go for the copy of an embedded file (its attachment would
// keep the file in use; the reservation keeps every other program out meanwhile) and taken
// again after it.
// Sets copiaHecha (or errorCopia); throws ErrorBaseDatos when the connection cannot be opened
// again.
void haceCopia(ResultadoSorteo& r, const AjustesSorteo& a, CopiaSeguridad* copia,
               store::BloqueoEscritura* bloqueo)
{
    const store::ConfigConexion config = store::configActual();
    // Two runs in the same minute get the same name: the later one takes a suffix rather than
    // overwrite the earlier backup.
    const QString base =
        QDir(config.carpeta).filePath(NombreCarpetaCopia(a.textoFechaSorteo(), Reloj::ahora()));
    QString carpeta = base;
    for (int i = 2; QFileInfo(carpeta).isDir(); ++i)
        carpeta = base + QStringLiteral("_%1").arg(i);
    r.carpetaCopia = QDir::toNativeSeparators(carpeta);
    if (config.servidor) {
        // The server writes on its own disk: the backup is one file named as the folder would
        // be. The server's backup overwrites a file of the same name, so a second run in the
        // same minute takes a suffix when the first one's file is seen (the server's folder
        // shared with this computer) or was made by this program.
        const QString raiz = QDir::fromNativeSeparators(store::carpetaCopiasServidor(config)) +
                             QLatin1Char('/') + QFileInfo(base).fileName();
        QString nombre = raiz + QStringLiteral(".FBK");
        for (int i = 2; QFileInfo::exists(nombre) || copiasServidorHechas().contains(nombre); ++i)
            nombre = raiz + QStringLiteral("_%1.FBK").arg(i);
        r.carpetaCopia = nombre;
        QString error;
        r.copiaHecha = store::CopiaPorServicio(config, nombre, &error);
        if (r.copiaHecha) {
            copiasServidorHechas().insert(nombre);
        } else {
            r.errorCopia = error;
            // A backup the server did not finish (it stopped, the connection was lost) is not a
            // backup: where this computer sees the server's folder, the piece written goes;
            // elsewhere the message names the file, to be deleted on the server.
            if (QFileInfo(nombre).isFile() && QFile::remove(nombre))
                r.errorCopia +=
                    QCoreApplication::translate("Sorteo", " (se ha borrado el fichero incompleto)");
            else if (QFileInfo::exists(nombre) || !QFileInfo(QFileInfo(nombre).path()).isDir())
                r.errorCopia += QCoreApplication::translate(
                                    "Sorteo", " (si el servidor llegó a escribir el fichero %1, "
                                              "está incompleto: bórrelo)")
                                    .arg(nombre);
        }
        return;
    }
    if (Terminacion::pedida()) {
        r.errorCopia = QCoreApplication::translate(
            "Sorteo", "copia no hecha: el programa ha recibido la orden de "
                      "terminar.");
        return;
    }
    if (!store::ReservaBase(config, &r.errorCopia))
        return;
    const auto libera = qScopeGuard([] { store::LiberaReserva(); });
    const bool retoma = bloqueo && bloqueo->tomado();
    if (retoma)
        bloqueo->libera();
    store::CierraDBMESAS();
    // The copy that was started ahead is completed; without one, the whole files are copied.
    CopiaSeguridad completa(config.carpeta, kMascaraCopia);
    if (!copia)
        copia = &completa;
    copia->setInterrupcion([] { return Terminacion::pedida(); });
    const QString temporal = QDir(config.carpeta).filePath(
        QStringLiteral(".%1.%2.%3.copia")
            .arg(QFileInfo(carpeta).fileName())
            .arg(QCoreApplication::applicationPid())
            .arg(QUuid::createUuid().toString(QUuid::Id128)));
    const QByteArray nombreTemporal = QFile::encodeName(temporal);
    bool hecha = ::mkdir(nombreTemporal.constData(), S_IRWXU) == 0 &&
                 ::chmod(nombreTemporal.constData(), modoCarpetaCopia(config.baseDatos)) == 0;
    if (!hecha)
        r.errorCopia = QString::fromLocal8Bit(strerror(errno));
    hecha = hecha && copia->termina(temporal, &r.errorCopia);
    if (hecha) {
        // Never over a folder of that name made meanwhile (or a file in its place).
        hecha = ::renameat2(AT_FDCWD, nombreTemporal.constData(), AT_FDCWD,
                            QFile::encodeName(carpeta).constData(), RENAME_NOREPLACE) == 0;
        if (!hecha)
            r.errorCopia = QString::fromLocal8Bit(strerror(errno));
    }
    if (hecha) {
        const int dir = ::open(QFile::encodeName(config.carpeta).constData(),
                               O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        hecha = dir >= 0 && ::fsync(dir) == 0;
        if (dir >= 0)
            ::close(dir);
        if (!hecha) {
            r.errorCopia = QString::fromLocal8Bit(strerror(errno));
            QDir(carpeta).removeRecursively();
        }
    }
    if (!hecha)
        QDir(temporal).removeRecursively();
    r.copiaHecha = hecha;
    if (hecha)
        r.errorCopia.clear();
    // Opened again before the reservation ends; another program's opening that was refused a
    // moment ago may still hold it for an instant.
    QString error;
    for (int intento = 0; !store::ConectaDBMESAS(config, &error); ++intento) {
        if (intento >= 50)
            throw ErrorBaseDatos(error);
        QThread::msleep(100);
    }
    if (retoma && bloqueo->toma(store::OperacionEscritura::Sorteo, &error) !=
                      store::BloqueoEscritura::Resultado::Tomado)
        throw ErrorBaseDatos(error);
}

void copiaTemporizada(const OpcionesSorteo& o, ResultadoSorteo& r, const AjustesSorteo& a,
                      CopiaSeguridad* copia, store::BloqueoEscritura* bloqueo = nullptr)
{
    avisaFase(
        o, QCoreApplication::translate("Sorteo", "  Haciendo copia seguridad de los sorteos ..."));
    QElapsedTimer relojCopia;
    relojCopia.start();
    haceCopia(r, a, copia, bloqueo);
    r.msCopia = relojCopia.elapsed();
}

void mensajeCopia(ResultadoSorteo& r)
{
    // The path as it is: on a file system that tells case apart, an upper-cased path would name
    // a folder that does not exist.
    const QString& carpeta = r.carpetaCopia;
    const bool servidor = store::configActual().servidor;
    if (servidor && r.copiaHecha)
        r.mensajes << Mensajes::Mensaje::aviso(kTituloAtencion(),
                        QCoreApplication::translate(
                            "Sorteo", "PROCESO FINALIZADO.\rEL SERVIDOR HA HECHO UNA COPIA DE LOS "
                                      "RESULTADOS DE LOS SORTEOS EN EL FICHERO \r") +
                            carpeta);
    else if (servidor)
        r.mensajes << Mensajes::Mensaje::aviso(
            kTituloAtencion(),
            QCoreApplication::translate("Sorteo",
                                        "PROCESO FINALIZADO.\rSE INTENTO REALIZAR SIN EXITO UNA "
                                        "COPIA DE SEGURIDAD CON\rLOS RESULTADOS DE LOS SORTEOS EN "
                                        "EL FICHERO DEL SERVIDOR ") +
                carpeta +
                QCoreApplication::translate("Sorteo", ". HAGA UNA COPIA ANTES DE CONTINUAR.\r") +
                r.errorCopia);
    else if (r.copiaHecha)
        r.mensajes << Mensajes::Mensaje::aviso(kTituloAtencion(),
                        QCoreApplication::translate(
                            "Sorteo", "PROCESO FINALIZADO.\rSE HA HECHO UNA COPIA DE LOS "
                                      "RESULTADOS DE LOS SORTEOS EN LA CARPETA \r") +
                            carpeta);
    else
        r.mensajes << Mensajes::Mensaje::aviso(
            kTituloAtencion(),
            QCoreApplication::translate("Sorteo",
                                        "PROCESO FINALIZADO.\rSE INTENTO REALIZAR SIN EXITO UNA "
                                        "COPIA DE SEGURIDAD CON\rLOS RESULTADOS DE LOS SORTEOS EN "
                                        "LA CARPETA ") +
                carpeta +
                QCoreApplication::translate("Sorteo", ". HAGA UNA COPIA ANTES DE CONTINUAR. ") +
                QStringLiteral("\r"));
}

// The checks before anything is asked or written. Returns false (its message in `r`) to refuse.
bool compruebaInicio(ResultadoSorteo& r, const AjustesSorteo& a, int mesas, int siguiente)
{
    if (a.numSorteosReserva + 1 < siguiente) {
        r.mensajes << Mensajes::Mensaje::aviso(QCoreApplication::translate("Sorteo", "Nº sorteos"),
                        QCoreApplication::translate(
                            "Sorteo", "EL Nº MAXIMO DE SORTEOS INDICADO EN DATOS GENERALES "
                                      "ES:\r\n1 PRINCIPAL Y %1 DE RESERVA")
                            .arg(a.numSorteosReserva));
        r.numSorteoTrabajo = 1;
        return false;
    }
    if (mesas == 0 || !a.fechaElectoral.isValid() || EsBlanco(a.juntaDe) ||
        EsBlanco(a.tipoElecciones) || (a.pTitulo1 == 0 && a.pTitulo2 == 0) ||
        (a.vTitulo1 == 0 && a.vTitulo2 == 0)) {
        r.mensajes << Mensajes::Mensaje::aviso(kTituloAtencion(), datosgenerales::mensajeFaltanDatos());
        return false;
    }
    if (a.pTitulo2 == 0 || a.vTitulo2 == 0) {
        r.mensajes << Mensajes::Mensaje::aviso(QCoreApplication::translate("Sorteo", "Carga fichero CENSO"),
                        QCoreApplication::translate(
                            "Sorteo", "Cumplimente los apartados de MESAS ELECTORALES y "
                                      "REQUISITOS SORTEO"));
        return false;
    }
    return true;
}

// A draw with public numbers needs enough of them and the digest of the census file it runs
// on. Returns false (its message in `r`) to refuse; sets the digest otherwise.
bool compruebaPublicos(ResultadoSorteo& r, const QStringList& lineas, QString* huella)
{
    const QString motivo = publico::CompruebaNumeros(lineas);
    if (!motivo.isEmpty()) {
        r.mensajes << Mensajes::Mensaje::aviso(kTituloAtencion(), motivo);
        return false;
    }
    QSqlDatabase db = store::DBMESAS();
    QString error;
    if (!store::UltimaHuellaCenso(db, huella, &error))
        throw ErrorBaseDatos(error);
    if (huella->size() != 64) {
        r.mensajes << Mensajes::Mensaje::aviso(kTituloAtencion(),
                        QCoreApplication::translate(
                            "Sorteo", "No consta la huella del fichero del censo cargado, y sin "
                                      "ella nadie podría repetir el sorteo con números "
                                      "públicos. Cargue de nuevo el fichero del censo."));
        return false;
    }
    return true;
}

// ORDENCARGA of the electors excluded from the draw now, ascending.
std::vector<qint32> leeExcluidos()
{
    store::CargaMasiva lector;
    QString error;
    if (!lector.abre(store::configActual(), &error))
        throw ErrorBaseDatos(error);
    store::CargaMasiva::Sentencia* q = lector.prepara(
        "SELECT ordencarga FROM censo WHERE excluirsorteo IS DISTINCT FROM 'N' ORDER BY "
        "ordencarga",
        &error);
    if (!q || !q->abreCursor(&error))
        throw ErrorBaseDatos(error);
    std::vector<qint32> v;
    while (q->siguiente(&error))
        v.push_back(qint32(q->entero(0)));
    if (!error.isEmpty())
        throw ErrorBaseDatos(error);
    lector.deshace();
    return v;
}

// Everything the record of a public draw keeps beyond the census file.
publico::DatosPublicos datosDelSorteoPublico(const QStringList& lineas, const QString& huella,
                                             int primero, int numSorteos,
                                             const QList<MesaSorteo>& mesas,
                                             const Candidatos& candidatos)
{
    publico::DatosPublicos d;
    d.hay = true;
    d.lineas = lineas;
    d.canonico = publico::Canonico(lineas);
    d.huellaCenso = huella;
    d.primerSorteo = primero;
    d.excluidos = leeExcluidos();
    d.sorteadosAntes = candidatos.marcados;
    for (int n = primero; n < primero + numSorteos; ++n)
        for (qint32 x : yaEnSorteo(n))
            d.sorteadosAntes.push_back(x);
    std::sort(d.sorteadosAntes.begin(), d.sorteadosAntes.end());
    d.sorteadosAntes.erase(std::unique(d.sorteadosAntes.begin(), d.sorteadosAntes.end()),
                           d.sorteadosAntes.end());
    // A station without any candidate is listed whatever its numbers: it may not be in the
    // census at all (its key changed on page 3), and its incidents make the run void.
    for (int i = 0; i < mesas.size(); ++i) {
        const MesaSorteo& m = mesas[i];
        if (m.presi != 1 || m.presiS != 2 || m.vocal != 2 || m.vocalS != 2 ||
            candidatos.porMesa[size_t(i)].empty())
            d.mesas << publico::CodificaClaveMesa(m.dt, m.sec, m.mesa) +
                           QStringLiteral("|%1|%2|%3|%4")
                               .arg(m.presi)
                               .arg(m.presiS)
                               .arg(m.vocal)
                               .arg(m.vocalS);
    }
    d.mesas << candidatos.mesasFuera;
    return d;
}

} // namespace

ResultadoSorteo EjecutaSorteo(const OpcionesSorteo& o)
{
    ResultadoSorteo r;
    r.numSorteoTrabajo = o.sorteoDeTrabajo;
    bool progresoAbierto = true;
    auto cierraProgreso = [&] {
        if (progresoAbierto && o.finProgreso)
            o.finProgreso();
        progresoAbierto = false;
    };
    const QDateTime inicio = Reloj::ahora();
    try {
        // One writer at a time: taken before anything the run depends on is read, and held
        // until its draws are committed.
        store::BloqueoEscritura bloqueo;
        QString ocupado;
        switch (bloqueo.toma(store::OperacionEscritura::Sorteo, &ocupado)) {
        case store::BloqueoEscritura::Resultado::Tomado:
            break;
        case store::BloqueoEscritura::Resultado::Ocupado:
            r.mensajes << Mensajes::Mensaje::error(kTituloAtencion(), ocupado);
            r.estado = ResultadoSorteo::Estado::Rechazado;
            r.error = ocupado;
            cierraProgreso();
            return r;
        case store::BloqueoEscritura::Resultado::Error:
            throw ErrorBaseDatos(ocupado);
        }
        const AjustesSorteo a = LeeAjustesSorteo();
        const QList<MesaSorteo> mesas = LeeMesas();
        const int primero = SiguienteSorteo();
        if (!compruebaInicio(r, a, int(mesas.size()), primero)) {
            r.estado = ResultadoSorteo::Estado::Rechazado;
            cierraProgreso();
            return r;
        }
        QString huellaCenso;
        if (!o.numerosPublicos.isEmpty() && !compruebaPublicos(r, o.numerosPublicos, &huellaCenso)) {
            r.estado = ResultadoSorteo::Estado::Rechazado;
            cierraProgreso();
            return r;
        }
        const int miembrosVista =
            o.sorteoDeTrabajo > 0 ? CuentaMiembros(o.sorteoDeTrabajo) : filasResultados();
        if (miembrosVista == 0 &&
            !Mensajes::pregunta(
                kTituloAtencion(),
                QCoreApplication::translate("Sorteo", "¿ DESEA COMENZAR EL SORTEO ?"), false)) {
            r.estado = ResultadoSorteo::Estado::Cancelado;
            cierraProgreso();
            return r;
        }

        QElapsedTimer reloj;
        reloj.start();
        // The backup copy starts now, beside the run, and is completed after it: most of the
        // database (the census) does not change in a run, and copying it while the run works
        // takes its writing to disk off the clerk's wait.
        std::unique_ptr<CopiaSeguridad> copia;
        if (o.copiaSeguridad && !store::configActual().servidor) {
            // A run killed before (from the command line, say) left its hidden copy: a
            // gigabyte at a city's size, not to be kept until the window next starts.
            store::QuitaRestosCreacion(store::configActual());
            copia = std::make_unique<CopiaSeguridad>(store::configActual().carpeta, kMascaraCopia);
            copia->adelanta();
        }
        const int numSorteos = a.numSorteosReserva > 0 ? a.numSorteosReserva - primero + 2 : 1;
        qint64 total = 0;
        for (const MesaSorteo& m : mesas)
            total += qint64(m.plazas('P')) + m.plazas('V');

        avisaFase(o, textoFaseSorteo(
                         QCoreApplication::translate("Sorteo", "  Generando sorteo nº "), primero));
        if (o.progreso)
            o.progreso(0, total);
        const LimitesNacimiento limites =
            CalculaLimitesNacimiento(a.fechaElectoral, a.edad1, a.edad2);
        const Candidatos candidatos = leeCandidatos(a, mesas, limites);

        const bool publicos = !o.numerosPublicos.isEmpty();
        std::unique_ptr<publico::FlujoPublico> flujo;
        publico::DatosPublicos datosPublicos;
        std::function<QSet<qint32>(int)> enSorteo = [](int n) { return yaEnSorteo(n); };
        if (publicos) {
            datosPublicos = datosDelSorteoPublico(o.numerosPublicos, huellaCenso, primero,
                                                  numSorteos, mesas, candidatos);
            // Rows left in a draw of this run (none after a normal history) count as drawn
            // before, for every draw of the run: the record lists them with the others.
            QSet<qint32> todos;
            for (qint32 x : datosPublicos.sorteadosAntes)
                todos.insert(x);
            enSorteo = [todos](int) { return todos; };
            flujo = std::make_unique<publico::FlujoPublico>(publico::Clave(
                datosPublicos.huellaCenso, datosPublicos.canonico, datosPublicos.primerSorteo));
            r.canonico = datosPublicos.canonico;
        }
        SelectorSorteo selector(flujo.get());
        const std::vector<SorteoPlanificado> planes = PlanificaEjecucion(
            a, mesas, candidatos, primero, numSorteos, enSorteo, selector, publicos);
        for (const SorteoPlanificado& plan : planes) {
            r.sorteos << plan.numero;
            r.incidencias << plan.incidencias;
        }

        // The run's record is written in the run's own transaction.
        acta::DatosEjecucion registro{inicio, r.sorteos, {}, !r.incidencias.isEmpty(),
                                      r.incidencias};
        for (const SorteoPlanificado& plan : planes) {
            registro.elecciones << qint64(plan.elecciones.size());
            r.miembrosPorSorteo << qint64(plan.elecciones.size());
        }
        registro.publico = datosPublicos;

        const bool nulo = !r.incidencias.isEmpty();
        if (!nulo) {
            enTransaccionPropia([&](store::CargaMasiva& conexion) {
                QString error;
                if (!conexion.ejecuta("DELETE FROM inc", &error))
                    throw ErrorBaseDatos(error);
                EscritorSorteo escritor(conexion);
                for (const SorteoPlanificado& plan : planes) {
                    avisaFase(o, textoFaseSorteo(QCoreApplication::translate(
                                                     "Sorteo", "  Generando sorteo nº "),
                                                 plan.numero));
                    r.miembros += escritor.escribe(plan, a.textoFechaSorteo(), a.horaSorteo, total,
                                                   o.progreso, &r.fallosGuardado, &r.mensajes);
                }
                avisaFase(o, textoFaseSorteo(QCoreApplication::translate(
                                                 "Sorteo", "  Preparando resultados sorteo nº "),
                                             planes.back().numero));
                escritor.marca(planes, a.textoFechaSorteo(), a.horaSorteo, o.progreso);
                avisaFase(o, QCoreApplication::translate("Sorteo",
                                                         "  Registrando el acta del sorteo ..."));
                store::TransaccionActaMotor enActa(conexion, true);
                acta::RegistraEjecucion(registro, enActa, [&](int n) {
                    return acta::LeeFilasSorteo(n, conexion);
                });
                avisaFase(o, QCoreApplication::translate("Sorteo", "  Guardando el sorteo ..."));
            });
            bloqueo.libera();
            r.estado = ResultadoSorteo::Estado::Realizado;
        } else {
            // A void run never wrote a pick of its own, and every draw made before it (which may
            // have been notified, with its substitutions) stays exactly as it was: only the
            // incidents are replaced. Its picks go into its record, with the incidents and its
            // link in the record's chain, in the same transaction; the backup taken after it
            // holds them.
            avisaFase(
                o, QCoreApplication::translate("Sorteo", "  Registrando el acta del sorteo ..."));
            registro.elegidos = textosElegidos(planes, mesas);
            enTransaccion([&] {
                BorraInc();
                if (primero == 1) {
                    // With no draw made, rows of RESULT or RESULTBCK and census marks are
                    // leftovers that belong to no draw: clearing them loses nothing.
                    LimpiaMarcasCenso();
                    BorraResultados(0);
                    BorraResultadosBck();
                }
                guardaIncidencias(r.incidencias);
                store::TransaccionActaQt enActa(store::DBMESAS());
                acta::RegistraEjecucion(registro, enActa);
            });
            bloqueo.libera();
            r.estado = ResultadoSorteo::Estado::Nulo;
        }
        r.msSorteo = reloj.elapsed();
        r.numSorteoTrabajo = r.sorteos.last();

        if (o.copiaSeguridad) {
            copiaTemporizada(o, r, a, copia.get());
            if (r.copiaHecha)
                r.numSorteoTrabajo = 1;
            cierraProgreso();
            mensajeCopia(r);
        } else {
            r.numSorteoTrabajo = 1;
            cierraProgreso();
        }
        if (r.estado == ResultadoSorteo::Estado::Nulo)
            r.mensajes << Mensajes::Mensaje::aviso(kTituloAtencion(),
                            QCoreApplication::translate(
                                "Sorteo", "EL SORTEO NO HA PODIDO SER REALIZADO POR NO EXISTIR "
                                          "SUFICIENTES\rMIEMBROS QUE CUMPLAN LOS REQUISITOS DE "
                                          "PRESIDENTES O VOCALES\rEN UNA O VARIAS DE LAS "
                                          "MESAS.\r\rA continuación se muestran las incidencias "
                                          "detectadas..."));
    } catch (const ErrorBaseDatos& e) {
        cierraProgreso();
        const bool guardado = r.estado == ResultadoSorteo::Estado::Realizado ||
                              r.estado == ResultadoSorteo::Estado::Nulo;
        if (!guardado) {
            r.estado = ResultadoSorteo::Estado::Fallido;
            r.numSorteoTrabajo = o.sorteoDeTrabajo;
        }
        r.error = e.mensaje();
        r.mensajes << Mensajes::Mensaje::error(QCoreApplication::translate("Sorteo", "Error"),
                        guardado
                            ? e.mensaje()
                            : e.mensaje() + QCoreApplication::translate(
                                                "Sorteo", "\r\rEL SORTEO NO SE HA REALIZADO: la "
                                                          "base de datos queda como estaba antes "
                                                          "de iniciarlo."));
    }
    return r;
}
