#include "draw/VerificaSorteo.h"

#include "draw/RegistroActa.h"
#include "draw/Contabilidad.h"
#include "store/CadenaActa.h"
#include "store/Conexion.h"

#include <QSet>
#include <QSqlQuery>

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

// The census marks of draw n against the draw's rows as its run left them: every elector of the
// draw marked with it, nobody else, with the date and hour of the session.
QStringList comparaMarcas(int n, const QMap<QString, EntradaFila>& filas,
                          const RegistroEjecucion& ejecucion)
{
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT ORDENCARGA, FECHASORTEO, HORASORTEO FROM MARCAS WHERE "
                             "NUMSORTEO=:n"));
    q.bindValue(QStringLiteral(":n"), n);
    ejecutaOFalla(q);
    QHash<qint32, QPair<QString, QString>> marcas;
    while (q.next())
        marcas.insert(q.value(0).toInt(),
                      {q.value(1).toString().trimmed(), q.value(2).toString().trimmed()});
    const QString fecha = ejecucion.ajustes.value(QStringLiteral("FECHASORTEO")).left(10).trimmed();
    const QString hora = ejecucion.ajustes.value(QStringLiteral("HORASORTEO")).left(5).trimmed();
    QStringList d;
    QSet<qint32> enSorteo;
    for (const EntradaFila& e : filas) {
        enSorteo.insert(e.ordenCarga);
        const auto m = marcas.constFind(e.ordenCarga);
        if (m == marcas.cend())
            d << QStringLiteral("Marca del censo quitada: %1 (%2) no está marcado en el censo con "
                                "el sorteo %3.")
                     .arg(DescribePuesto(e.clave), elector(e))
                     .arg(n);
        else if ((!fecha.isEmpty() && m->first != fecha) || (!hora.isEmpty() && m->second != hora))
            d << QStringLiteral("Marca del censo cambiada: %1 (%2) está marcado el %3 a las %4.")
                     .arg(DescribePuesto(e.clave), elector(e), m->first, m->second);
    }
    for (auto it = marcas.cbegin(); it != marcas.cend(); ++it)
        if (!enSorteo.contains(it.key()))
            d << QStringLiteral("Marca del censo añadida: el elector de ORDENCARGA %1 está marcado "
                                "en el censo con el sorteo %2 sin estar en él.")
                     .arg(it.key())
                     .arg(n);
    return d;
}

} // namespace

QString DescribeCambio(const RegistroCambio& c)
{
    QString t = QStringLiteral("%1 en %2: sale %3 (ORDENCARGA %4); entra %5 (ORDENCARGA %6)")
                    .arg(c.tipo == 'S' ? QStringLiteral("Sustitución")
                                       : QStringLiteral("Recuperación"),
                         DescribePuesto(c.puesto), c.sale.nombre,
                         QString::number(c.sale.ordenCarga), c.entra.nombre,
                         QString::number(c.entra.ordenCarga));
    if (c.tipo == 'S')
        t += QStringLiteral(", del sorteo nº %1").arg(SorteoDeClave(c.origen.clave));
    return t + QLatin1Char('.');
}

QString Verificacion::informe() const
{
    QStringList l;
    if (cadenaIntegra)
        l << QStringLiteral("Cadena de registros del acta: completa (%1 registros, desde el nº "
                            "%2).")
                 .arg(eslabones)
                 .arg(primerEslabon);
    else
        l << QStringLiteral("Cadena de registros del acta ROTA: %1").arg(cadenaRota);
    if (ultimoEnlazado > 0)
        l << QStringLiteral("Los registros hasta el nº %1 son anteriores a la cadena: se "
                            "encadenaron el %2 con su contenido de ese momento.")
                 .arg(ultimoEnlazado)
                 .arg(momentoEnlace);
    const auto huella = [](const QString& h) {
        return h.isEmpty() ? QStringLiteral("(no consta: la cadena está rota antes)") : h;
    };
    if (cambiosTenidos.isEmpty()) {
        l << QStringLiteral("Cambios tenidos en cuenta: ninguno.");
    } else {
        l << QStringLiteral("Cambios tenidos en cuenta (%1):").arg(cambiosTenidos.size());
        for (const CambioTenido& c : cambiosTenidos) {
            l << QStringLiteral("- Cambio nº %1, del %2. %3")
                     .arg(QString::number(c.cambio.id), MomentoLegible(c.cambio.momento),
                          DescribeCambio(c.cambio));
            l << QStringLiteral("  Huella de la cadena tras el cambio nº %1: %2")
                     .arg(c.cambio.id)
                     .arg(huella(c.huellaCadena));
        }
    }
    if (idEjecucion > 0) {
        l << QStringLiteral("Ejecución nº %1, del %2.").arg(idEjecucion).arg(inicioEjecucion);
        l << QStringLiteral("Huella del sorteo %1: %2").arg(numSorteo).arg(huellaActa);
        if (publico.hay) {
            l << QStringLiteral("Método del sorteo: números del sorteo público, %1.")
                     .arg(publico::kMetodo);
            l << QStringLiteral("  Números tal como se anotaron: %1")
                     .arg(publico.lineas.join(QStringLiteral(" / ")));
            l << QStringLiteral("  V (forma canónica): %1").arg(publico.canonico);
            l << QStringLiteral("  H (huella del fichero del censo): %1").arg(publico.huellaCenso);
            l << QStringLiteral("  F (primer sorteo de la ejecución): %1").arg(publico.primerSorteo);
            l << QStringLiteral("  Estos datos están cubiertos por la cadena de registros; con el "
                                "fichero del censo, «reproducir-sorteo %1 --censo FICHERO» o el "
                                "verificador del manual repiten el sorteo.")
                     .arg(numSorteo);
        } else {
            l << QStringLiteral("Método del sorteo: generador de números aleatorios del sistema "
                                "(el sorteo no puede repetirse).");
        }
        l << QStringLiteral("Huella de la cadena tras la ejecución nº %1: %2")
                 .arg(idEjecucion)
                 .arg(huella(huellaCadenaEjecucion));
    }
    l << QStringLiteral("Cada huella debe ser la misma que figura en el acta firmada o en la "
                        "diligencia firmada de esa fecha y hora. Un cambio sin diligencia firmada "
                        "no se hizo ante quien firma.");
    return l.join(QLatin1Char('\n'));
}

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
    {
        QSqlDatabase db = store::DBMESAS();
        store::cadena::EstadoCadena cadena;
        QString error;
        if (!store::cadena::compruebaCadena(db, &cadena, &error))
            throw ErrorBaseDatos(error);
        v.cadenaIntegra = cadena.integra;
        v.cadenaRota = cadena.motivo;
        v.eslabones = cadena.eslabones;
        v.primerEslabon = cadena.primero;
        v.ultimoEnlazado = cadena.ultimoEnlazado;
        v.momentoEnlace = cadena.momentoEnlace;
        v.huellasCadena = cadena.huellas;
    }
    // A broken chain is a difference whatever the rows say.
    const auto conCadena = [&](Verificacion& r) -> Verificacion& {
        if (!r.cadenaIntegra) {
            r.estado = Verificacion::Estado::Difiere;
            r.diferencias.prepend(QStringLiteral("La cadena de registros del acta está rota: ") +
                                  r.cadenaRota);
        }
        return r;
    };
    const Historial h = LeeHistorial();
    const std::vector<EntradaFila> filas = LeeFilasSorteo(n);
    const RegistroEjecucion* ultima = h.ultimaEjecucion(n);
    const RegistroEjecucion* vigente = h.ejecucionVigente(n);

    if (!vigente) {
        if (filas.empty())
            return conCadena(v); // NoExiste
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
        return conCadena(v);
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
        return conCadena(v);
    }
    v.huellaActa = registro->sha256;
    v.idEjecucion = vigente->id;
    v.inicioEjecucion = MomentoLegible(vigente->inicio);
    v.huellaCadenaEjecucion = v.huellasCadena.value(vigente->id);
    v.publico = vigente->publico;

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
        v.cambiosTenidos.prepend({c, v.huellasCadena.value(c.id)});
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
    // The per-row index kept with the record is checked even when the digests match: a
    // recorded digest replaced by that of altered rows leaves the index with the old rows.
    const QStringList porIndice = compara(LeeTextoIndice(LeeIndice(vigente->id, n)), hoy);
    if (v.huellaActual == v.huellaActa) {
        if (!porIndice.isEmpty()) {
            v.diferencias << QStringLiteral("El índice por filas guardado con el acta no "
                                            "corresponde a las filas del sorteo:");
            v.diferencias << porIndice;
        }
    } else {
        v.diferencias << porIndice;
        if (porIndice.isEmpty())
            v.diferencias << QStringLiteral("La huella del sorteo no coincide con la del acta "
                                            "(acta %1, base de datos %2).")
                                 .arg(v.huellaActa, v.huellaActual);
    }
    v.diferencias << comparaMarcas(n, hoy, *vigente);
    if (v.diferencias.isEmpty() && v.cadenaIntegra)
        v.estado = Verificacion::Estado::Coincide;
    return conCadena(v);
}

} // namespace acta
