#include "draw/VerificaSorteo.h"

#include "draw/RegistroActa.h"

#include <QMap>
#include <algorithm>

namespace acta {

namespace {

// How many differences are named one by one; the rest are counted.
constexpr int kMaxNombradas = 50;

QString elector(const EntradaFila& e)
{
    QString t = QStringLiteral("ORDENCARGA %1").arg(e.ordenCarga);
    if (!e.identificador.isEmpty())
        t += QStringLiteral(", identificador %1").arg(e.identificador);
    if (!e.nombre.trimmed().isEmpty() && e.nombre.trimmed() != QLatin1String(","))
        t += QStringLiteral(", ") + e.nombre;
    return t;
}

QString tipoCambio(char tipo)
{
    return tipo == 'S' ? QStringLiteral("la sustitución") : QStringLiteral("la recuperación");
}

// The rows of the draw as the record has them (from its index) against the rows now with the
// recorded changes undone: what is missing, what is extra, and what is in another state.
QStringList compara(const std::vector<EntradaFila>& acta, const QMap<QString, EntradaFila>& hoy)
{
    QStringList d;
    QMap<QString, EntradaFila> enActa;
    for (const EntradaFila& e : acta)
        enActa.insert(e.clave, e);
    for (auto it = enActa.cbegin(); it != enActa.cend(); ++it) {
        const auto ahora = hoy.constFind(it.key());
        const QString puesto = DescribePuesto(it.key());
        if (ahora == hoy.cend()) {
            d << QStringLiteral("Fila eliminada: %1 (%2).").arg(puesto, elector(it.value()));
        } else if (ahora->ordenCarga != it->ordenCarga ||
                   ahora->identificador != it->identificador) {
            d << QStringLiteral("Elector cambiado: %1: el acta tiene %2; la base de datos, %3.")
                     .arg(puesto, elector(it.value()), elector(ahora.value()));
        } else if (!ahora->huella.startsWith(it->huella)) {
            d << QStringLiteral("Datos cambiados: %1 (%2).").arg(puesto, elector(ahora.value()));
        }
    }
    for (auto it = hoy.cbegin(); it != hoy.cend(); ++it)
        if (!enActa.contains(it.key()))
            d << QStringLiteral("Fila añadida: %1 (%2).")
                     .arg(DescribePuesto(it.key()), elector(it.value()));
    return d;
}

} // namespace

QString Verificacion::texto() const
{
    switch (estado) {
    case Estado::Coincide:
        return QStringLiteral("El sorteo %1 coincide con su acta").arg(numSorteo);
    case Estado::NoExiste:
        return QStringLiteral("El sorteo %1 no existe.").arg(numSorteo);
    case Estado::Difiere:
        break;
    }
    QStringList l;
    l << QStringLiteral("El sorteo %1 NO coincide con su acta:").arg(numSorteo);
    const int n = int(diferencias.size());
    for (int i = 0; i < std::min(n, kMaxNombradas); ++i)
        l << QStringLiteral("- ") + diferencias.at(i);
    if (n > kMaxNombradas)
        l << QStringLiteral("... y %1 diferencias más.").arg(n - kMaxNombradas);
    return l.join(QLatin1Char('\n'));
}

Verificacion VerificaSorteo(int n)
{
    Verificacion v;
    v.numSorteo = n;
    const Historial h = LeeHistorial();
    const std::vector<EntradaFila> filas = LeeFilasSorteo(n);
    const RegistroEjecucion* ultima = h.ultimaEjecucion(n);
    const RegistroEjecucion* vigente = h.ejecucionVigente(n);

    if (!vigente) {
        if (filas.empty())
            return v; // NoExiste
        v.estado = Verificacion::Estado::Difiere;
        if (!ultima)
            v.diferencias << QStringLiteral("Ninguna ejecución registrada del sorteo ha generado "
                                            "el sorteo %1: sus %2 filas no tienen acta.")
                                 .arg(n)
                                 .arg(filas.size());
        else
            v.diferencias << QStringLiteral("El sorteo %1 del acta dejó de existir por %2; las "
                                            "%3 filas que hay ahora no tienen acta.")
                                 .arg(QString::number(n),
                                      ultima->nulo ? QStringLiteral("ser nula su ejecución")
                                                   : h.anuladaPor(ultima->id),
                                      QString::number(filas.size()));
        return v;
    }

    const RegistroSorteo* registro = nullptr;
    for (const RegistroSorteo& s : vigente->detalle)
        if (s.numero == n)
            registro = &s;
    v.estado = Verificacion::Estado::Difiere;
    if (!registro) {
        v.diferencias << QStringLiteral("El registro de la ejecución no tiene la huella del "
                                        "sorteo %1.")
                             .arg(n);
        return v;
    }
    v.huellaActa = registro->sha256;

    // The rows now, by post; then the recorded changes undone, newest first.
    QMap<QString, EntradaFila> hoy;
    for (const EntradaFila& e : filas) {
        if (hoy.contains(e.clave))
            v.diferencias << QStringLiteral("Puesto repetido: %1 (%2).")
                                 .arg(DescribePuesto(e.clave), elector(e));
        hoy.insert(e.clave, e);
    }
    const QList<RegistroCambio> cambios = h.cambiosDesde(vigente->id);
    for (auto it = cambios.crbegin(); it != cambios.crend(); ++it) {
        const RegistroCambio& c = *it;
        if (!c.tocaSorteo(n))
            continue;
        ++v.cambios;
        const QString cuando =
            QStringLiteral("%1 del %2").arg(tipoCambio(c.tipo), MomentoLegible(c.momento));
        // What the change added goes, what it removed comes back.
        for (const EntradaFila& e : c.anadidas) {
            if (SorteoDeClave(e.clave) != n)
                continue;
            const auto actual = hoy.constFind(e.clave);
            if (actual == hoy.cend() || actual->huella != e.huella)
                v.diferencias << QStringLiteral("%1: no tiene lo que dejó %2 (%3).")
                                     .arg(DescribePuesto(e.clave), cuando, elector(e));
            hoy.remove(e.clave);
        }
        for (const EntradaFila& e : c.quitadas) {
            if (SorteoDeClave(e.clave) != n)
                continue;
            if (hoy.contains(e.clave))
                v.diferencias << QStringLiteral("%1: debía quedar vacío tras %2.")
                                     .arg(DescribePuesto(e.clave), cuando);
            hoy.insert(e.clave, e);
        }
    }

    std::vector<EntradaFila> reconstruidas;
    reconstruidas.reserve(hoy.size());
    for (const EntradaFila& e : hoy)
        reconstruidas.push_back(e);
    v.huellaActual = HuellaSorteo(reconstruidas);
    if (v.huellaActual == v.huellaActa && v.diferencias.isEmpty()) {
        v.estado = Verificacion::Estado::Coincide;
        return v;
    }
    v.diferencias << compara(LeeTextoIndice(LeeIndice(vigente->id, n)), hoy);
    if (v.diferencias.isEmpty())
        v.diferencias << QStringLiteral("La huella del sorteo no coincide con la del acta "
                                        "(acta %1, base de datos %2).")
                             .arg(v.huellaActa, v.huellaActual);
    return v;
}

} // namespace acta
