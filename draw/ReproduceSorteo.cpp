/*
 * Repeats a draw that was seeded from public numbers and compares the result, post by post, with
 * what the database holds. ReproduceSorteo takes the settings, station changes and exclusions from
 * the act, rebuilds stations and candidates from the census file, and plans the run again with the
 * same number stream. The stored side is wound back to the moment of the run by undoing the later
 * changes kept in the act. Both sides meet as maps keyed by normalised post key, and the first key
 * on which they disagree is reported.
 */
#include "draw/ReproduceSorteo.h"

#include "census/RegistroCenso.h"
#include "draw/Contabilidad.h"
#include "draw/HuellaSorteo.h"
#include "draw/RegistroActa.h"
#include "draw/Sorteo.h"
#include "draw/SorteoAzar.h"
#include "util/ErrorConversion.h"
#include "util/FicheroTexto.h"
#include "util/Sha256.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <map>
#include <QCoreApplication>

namespace publico {

namespace {

// The assertion ties this position to its column, so reordering kCamposCenso stops the build
// instead of making the education filter read another field.
constexpr size_t kIndiceGrado = 27;
static_assert(std::string_view(census::kCamposCenso[kIndiceGrado].columna) == "GRADOESCOLARIDAD");

// A post key with the station's texts without trailing blanks, so that the file's fields and
// the stored ones compare alike.
QString normaliza(const QString& clave)
{
    // Part 0 is left as it is; parts 1 to 3 lose their trailing blanks, so "1|01 |002|A " becomes
    // "1|01|002|A". A key with fewer parts is trimmed as far as it goes.
    QStringList p = clave.split(QLatin1Char('|'));
    for (int i = 1; i <= 3 && i < p.size(); ++i) {
        qsizetype n = p[i].size();
        while (n > 0 && p[i].at(n - 1) == QLatin1Char(' '))
            --n;
        p[i].truncate(n);
    }
    return p.join(QLatin1Char('|'));
}

// The rows of draw n as its run made them: the rows now with the recorded substitutions and
// recoveries since undone, newest first.
QMap<QString, acta::EntradaFila> filasComoSeSortearon(int n, const acta::Historial& h,
                                                       const acta::RegistroEjecucion& e)
{
    // The undoing works on the keys as stored, because the recorded changes carry them in that
    // form; the keys are normalised only at the end.
    QMap<QString, acta::EntradaFila> filas;
    for (const acta::EntradaFila& f : acta::LeeFilasSorteo(n))
        filas.insert(f.clave, f);
    // The list comes oldest first, so it is walked backwards. If a post passed from A to B and
    // then from B to C, undoing the second change brings back B and undoing the first brings back
    // A.
    const QList<acta::RegistroCambio> cambios = h.cambiosDesde(e.id);
    for (auto it = cambios.crbegin(); it != cambios.crend(); ++it) {
        if (!it->tocaSorteo(n))
            continue;
        // What the change added goes out before what it removed comes back. A row replaced in
        // place has the same key in both lists, and the opposite order would delete the row just
        // restored. Rows of other draws touched by the same change are passed over.
        for (const acta::EntradaFila& f : it->anadidas)
            if (acta::SorteoDeClave(f.clave) == n)
                filas.remove(f.clave);
        for (const acta::EntradaFila& f : it->quitadas)
            if (acta::SorteoDeClave(f.clave) == n)
                filas.insert(f.clave, f);
    }
    QMap<QString, acta::EntradaFila> normalizadas;
    for (const acta::EntradaFila& f : filas)
        normalizadas.insert(normaliza(f.clave), f);
    return normalizadas;
}

// Rebuilds the settings from the texts the act recorded for the run, not from the present ones. A
// number missing from the map becomes 0, and a missing date becomes an invalid one.
AjustesSorteo ajustesDe(const QMap<QString, QString>& m)
{
    AjustesSorteo a;
    a.fechaElectoral =
        QDate::fromString(m.value(QStringLiteral("FECHAELECTORAL")), QStringLiteral("dd/MM/yyyy"));
    a.edad1 = m.value(QStringLiteral("EDAD1")).toInt();
    a.edad2 = m.value(QStringLiteral("EDAD2")).toInt();
    a.pTitulo1 = m.value(QStringLiteral("P_TITULO_1")).toInt();
    a.pTitulo2 = m.value(QStringLiteral("P_TITULO_2")).toInt();
    a.vTitulo1 = m.value(QStringLiteral("V_TITULO_1")).toInt();
    a.vTitulo2 = m.value(QStringLiteral("V_TITULO_2")).toInt();
    a.sortearCere = m.value(QStringLiteral("SORTEARCERE"));
    return a;
}

// Station i of `mesas` owns the candidate list `porMesa[i]`, so both must grow together. `huella`
// is filled only when the whole file has been read.
struct Censo
{
    QList<MesaSorteo> mesas;
    CandidatosSorteo candidatos;
    QString huella;
};

// The stations and candidates of the census file, with the stations, exclusions and earlier
// draws the record gives. False with the reason when the file cannot be read.
bool leeCenso(const QString& ruta, const AjustesSorteo& a, const DatosPublicos& d, Censo* c,
              QString* error)
{
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly)) {
        *error = fichero.errorString();
        return false;
    }
    // Finding the encoding may move the file position, hence the return to the start before the
    // real reading.
    DeteccionCodificacion deteccion;
    if (!DetectaCodificacion(fichero, &deteccion, error))
        return false;
    fichero.seek(0);
    Sha256 sha;
    LectorLineas lector(fichero, deteccion);
    // The digest is fed with the same blocks the line reader consumes, so one pass gives both the
    // candidates and the fingerprint of the file they came from.
    lector.alLeerBloque([&sha](const QByteArray& bloque) { sha.anade(bloque); });

    // Stations as the record gives them: other numbers, or not drawn.
    QHash<QString, QStringList> cambios;
    // A line is three key parts followed by either "NO" or four numbers of posts. Shorter lines
    // are ignored, and if a station is repeated the last line wins.
    for (const QString& linea : d.mesas) {
        const QStringList p = linea.split(QLatin1Char('|'));
        if (p.size() >= 4)
            cambios.insert(p.mid(0, 3).join(QLatin1Char('|')), p.mid(3));
    }
    // Both lists hold load order numbers, which are compared below with the position of each line
    // in the file.
    QSet<qint32> fuera;
    for (qint32 x : d.excluidos)
        fuera.insert(x);
    for (qint32 x : d.sorteadosAntes)
        fuera.insert(x);
    const LimitesNacimiento limites = CalculaLimitesNacimiento(a.fechaElectoral, a.edad1, a.edad2);
    const bool soloCer = a.sortearCere == QLatin1String("N");
    // The widest span over both pairs of limits: with 2 to 4 in one and 1 to 3 in the other,
    // grades 1 to 4 stay. A grade that fits only one pair is therefore kept as a candidate.
    const QString desde = QString::number(std::min(a.pTitulo1, a.vTitulo1));
    const QString hasta = QString::number(std::max(a.pTitulo2, a.vTitulo2));

    // Position of each station in `c->mesas`, or -1 for one the record leaves out of the draw.
    QHash<QString, int> indice;
    census::RegistroCenso r;
    QByteArrayView linea;
    qint32 orden = 0;
    while (lector.siguiente(linea)) {
        // Counted before any filter, so the first line is 1 and a rejected elector still uses up
        // its number. Moving this below a `continue` would shift every later elector against the
        // stored ORDENCARGA.
        ++orden;
        if (!census::LongitudValida(linea.size())) {
            *error = QCoreApplication::translate("ReproduceSorteo",
                                                 "la línea %1 del fichero tiene %2 caracteres")
                         .arg(lector.numero())
                         .arg(linea.size());
            return false;
        }
        try {
            census::LeeRegistroCenso(linea, r);
        } catch (const ErrorConversion& e) {
            *error = QCoreApplication::translate("ReproduceSorteo", "línea %1: %2")
                         .arg(lector.numero())
                         .arg(e.mensaje());
            return false;
        }
        const QString dt = QString::fromLatin1(r.textos[census::kIndiceDistrito]);
        const QString sec = QString::fromLatin1(r.textos[census::kIndiceSeccion]);
        const QString mesa = QString::fromLatin1(r.textos[census::kIndiceMesa]);
        const QString clave = CodificaClaveMesa(dt, sec, mesa);
        auto it = indice.constFind(clave);
        // A station is entered at its first line, before the elector is judged, so it keeps its
        // place in the file's order even if none of its electors qualifies. Without four numbers
        // in the record it keeps 1, 2, 2, 2. One marked "NO" is remembered as -1, which also keeps
        // the last loop from adding it.
        if (it == indice.cend()) {
            MesaSorteo m{dt, sec, mesa, 1, 2, 2, 2};
            const QStringList cambio = cambios.value(clave);
            int i = -1;
            if (cambio.value(0) != QLatin1String("NO")) {
                if (cambio.size() >= 4) {
                    m.presi = cambio[0].toInt();
                    m.presiS = cambio[1].toInt();
                    m.vocal = cambio[2].toInt();
                    m.vocalS = cambio[3].toInt();
                }
                i = int(c->mesas.size());
                c->mesas << m;
                c->candidatos.porMesa.emplace_back();
            }
            it = indice.insert(clave, i);
        }
        if (*it < 0 || fuera.contains(orden))
            continue;
        // The requirements as the run applies them: age, education, census kind.
        if (r.fecha != census::RegistroCenso::Fecha::Valida || r.fenaci < limites.d2 ||
            r.fenaci > limites.d1)
            continue;
        if (soloCer && r.cere)
            continue;
        const QString grado = QString::fromLatin1(r.textos[kIndiceGrado]);
        if (grado.isEmpty() || grado < desde || grado > hasta)
            continue;
        // Each distinct grade is stored once and candidates carry its position: grades "3", "1",
        // "3" in that order give 0, 1, 0.
        qsizetype g = c->candidatos.grados.indexOf(grado);
        if (g < 0) {
            g = c->candidatos.grados.size();
            c->candidatos.grados << grado;
        }
        c->candidatos.porMesa[size_t(*it)].push_back({orden, quint16(g)});
    }
    // The loop also ends when reading fails, so a truncated census is told apart from a complete
    // one here.
    if (lector.error()) {
        *error = fichero.errorString();
        return false;
    }
    // Stations of the record that the census does not have: they are drawn too (and, having no
    // elector, give incidents).
    for (auto it = cambios.cbegin(); it != cambios.cend(); ++it) {
        if (indice.contains(it.key()) || it.value().value(0) == QLatin1String("NO") ||
            it.value().size() < 4)
            continue;
        const QStringList k = it.key().split(QLatin1Char('|'));
        // Key parts are percent-encoded in the record, while a station holds plain text, as those
        // read from the file do.
        const auto texto = [](const QString& t) {
            return QString::fromLatin1(QByteArray::fromPercentEncoding(t.toLatin1()));
        };
        c->mesas << MesaSorteo{texto(k.value(0)),        texto(k.value(1)),
                               texto(k.value(2)),        it.value()[0].toInt(),
                               it.value()[1].toInt(),    it.value()[2].toInt(),
                               it.value()[3].toInt()};
        c->candidatos.porMesa.emplace_back();
    }
    c->huella = QString::fromLatin1(sha.hexadecimal());
    return true;
}

} // namespace

Reproduccion ReproduceSorteo(int n, const QString& rutaCenso)
{
    Reproduccion r;
    const acta::Historial h = acta::LeeHistorial();
    const acta::RegistroEjecucion* e = h.ejecucionVigente(n);
    if (!e) {
        r.mensaje = QCoreApplication::translate("ReproduceSorteo",
                                                "No existe el sorteo %1 con un acta en vigor.")
                        .arg(n);
        return r;
    }
    if (!e->publico.hay) {
        r.mensaje =
            QCoreApplication::translate("ReproduceSorteo",
                                        "El sorteo %1 no se hizo con números del sorteo público "
                                        "sino con el generador del sistema: no se puede repetir.")
                .arg(n);
        return r;
    }
    const DatosPublicos& d = e->publico;
    const AjustesSorteo a = ajustesDe(e->ajustes);
    Censo censo;
    QString error;
    // Set before the census is read, so an unreadable file is reported as a difference; the two
    // returns above leave the state at its initial value.
    r.estado = Reproduccion::Estado::Difiere;
    if (!leeCenso(rutaCenso, a, d, &censo, &error)) {
        r.mensaje = QCoreApplication::translate("ReproduceSorteo",
                                                "No se puede leer el fichero del censo %1: %2")
                        .arg(rutaCenso, error);
        r.diferencia = r.mensaje;
        return r;
    }
    r.huellaFichero = censo.huella;
    // A different file does not stop the comparison. The mismatch is kept here and added to the
    // message at the end, whatever the outcome.
    r.mismoCenso = censo.huella == d.huellaCenso;

    // The stream's key takes the census digest from the act, not that of the file just read, so
    // the numbers are those of the recorded run even if another file is given.
    FlujoPublico flujo(Clave(d.huellaCenso, d.canonico, d.primerSorteo));
    SelectorSorteo selector(&flujo);
    // The whole run is planned, not just draw n, because its draws share one selector: if the run
    // made draws 2, 3 and 4, the numbers for 4 start where 3 left off. The callback adds no
    // exclusions, since leeCenso has already dropped the electors of earlier draws.
    const std::vector<SorteoPlanificado> planes =
        PlanificaEjecucion(a, censo.mesas, censo.candidatos, d.primerSorteo,
                           int(e->sorteos.size()), [](int) { return QSet<qint32>(); }, selector,
                           true);
    // Counts the numbers used by the whole run, so it must be read after planning.
    r.numerosUsados = qint64(flujo.usados());

    // The posts the method gives for draw n, by key; substitutes ranked per post in pick order.
    std::map<QString, qint32> calculados;
    for (const SorteoPlanificado& plan : planes) {
        if (plan.numero != n)
            continue;
        QHash<QString, int> rangos;
        for (const EleccionSorteo& el : plan.elecciones) {
            const MesaSorteo& m = censo.mesas[el.mesa];
            // Anyone but a substitute has rank 1. Substitutes sharing station, `pv` and `orpv` are
            // numbered as they were picked, 1, then 2, so the order of `elecciones` decides the
            // key each one gets.
            int orts = 1;
            if (el.puesto.ts == 'S')
                orts = ++rangos[QStringLiteral("%1|%2|%3")
                                    .arg(el.mesa)
                                    .arg(QLatin1Char(el.pv))
                                    .arg(el.puesto.orpv)];
            calculados[normaliza(acta::ClavePuesto(n, m.dt, m.sec, m.mesa, el.pv, el.puesto.ts,
                                                   el.puesto.orpv, orts))] = el.ordenCarga;
        }
    }
    r.puestos = qint64(calculados.size());
    const QMap<QString, acta::EntradaFila> base = filasComoSeSortearon(n, h, *e);

    // Walked in the draw's listing order, so that the first difference named is the first post.
    QStringList claves;
    for (const auto& [clave, orden] : calculados)
        claves << clave;
    // Adds the posts found only in the database, so that a surplus row counts as a difference too.
    for (auto it = base.cbegin(); it != base.cend(); ++it)
        if (!calculados.count(it.key()))
            claves << it.key();
    std::sort(claves.begin(), claves.end());
    for (const QString& clave : claves) {
        const auto c = calculados.find(clave);
        const auto b = base.constFind(clave);
        const QString puesto = acta::DescribePuesto(clave);
        if (c == calculados.end()) {
            r.diferencia =
                QCoreApplication::translate("ReproduceSorteo",
                                            "%1: en la base de datos está el elector de número de "
                                            "orden %2 y el método no da nadie.")
                    .arg(puesto)
                    .arg(b->ordenCarga);
        } else if (b == base.cend()) {
            r.diferencia =
                QCoreApplication::translate("ReproduceSorteo",
                                            "%1: el método da el elector de número de orden %2 y "
                                            "en la base de datos no hay nadie.")
                    .arg(puesto)
                    .arg(c->second);
        } else if (b->ordenCarga != c->second) {
            // Only the load order number is compared; names and identifiers play no part in the
            // verdict.
            r.diferencia =
                QCoreApplication::translate("ReproduceSorteo",
                                            "%1: el método da el elector de número de orden %2 y "
                                            "en la base de datos está el %3.")
                    .arg(puesto)
                    .arg(c->second)
                    .arg(b->ordenCarga);
        } else {
            // A matching post goes on to the next key; the three differing cases fall through to
            // the `break`, so `diferencia` names just the first.
            continue;
        }
        break;
    }
    if (r.diferencia.isEmpty()) {
        r.estado = Reproduccion::Estado::Coincide;
        r.mensaje =
            QCoreApplication::translate("ReproduceSorteo",
                                        "coincide: los %1 puestos del sorteo %2 son los que da el "
                                        "método %3 con los números %4.")
                .arg(r.puestos)
                .arg(n)
                .arg(kMetodo, d.canonico);
    } else {
        r.mensaje = QCoreApplication::translate("ReproduceSorteo", "NO coincide: ") + r.diferencia;
    }
    if (!r.mismoCenso)
        r.mensaje +=
            QCoreApplication::translate(
                "ReproduceSorteo", "\nLa huella SHA-256 del fichero (%1) no es la del acta (%2): "
                                   "no es el fichero del censo del sorteo.")
                .arg(r.huellaFichero, d.huellaCenso);
    return r;
}

} // namespace publico
