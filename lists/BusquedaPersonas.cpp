/*
 * Turns the search form into SQL text and its named parameters, without running anything.
 * ConsultaBusqueda picks a branch by the active tab, writes the select and its conditions as
 * separate lines and binds the typed values as parameters, never inside the text. Both tables
 * share these branches; they differ in the table name, in how names are compared and in the order,
 * which only the list table receives. Blank names, NIE or NIA become the query of sinResultados.
 */
#include "lists/BusquedaPersonas.h"

#include "lists/ModeloListas.h"
#include "lists/NormalizaNombre.h"
#include "util/Texto.h"

namespace lists {

namespace {

QString tabla(TablaBusqueda t)
{
    return t == TablaBusqueda::Censo ? QStringLiteral("cinta") : QStringLiteral("cinta1");
}

// For "GAR", Iniciales gives "GAR%", Contenido "%GAR%" and Exacto "GAR", which under like without
// wildcards has to match the whole value.
QString patron(TipoCoincidencia tipo, const QString& recortado)
{
    switch (tipo) {
    case TipoCoincidencia::Iniciales:
        return recortado + QLatin1Char('%');
    case TipoCoincidencia::Contenido:
        return QLatin1Char('%') + recortado + QLatin1Char('%');
    case TipoCoincidencia::Exacto:
        break;
    }
    return recortado;
}

// Gives blank searches a runnable select on the same table, so the caller receives a query of the
// usual shape and not an empty one.
ConsultaVista sinResultados(TablaBusqueda t)
{
    ConsultaVista c;
    c.lineas << QStringLiteral("Select * from ") + tabla(t) + QStringLiteral(" where nia=:nia");
    if (t == TablaBusqueda::Listas)
        c.lineas << QStringLiteral("ORDER BY nia");
    c.parametros.append({QStringLiteral(":nia"), QStringLiteral("--xyz")});
    return c;
}

// Names are compared without case and accents, so that a clerk who types MUNOZ or Perez finds
// MUÑOZ and PÉREZ. The list table keeps each name also in that form (indexed); the census is
// compared through the Unicode collation that ignores both (Spanish collation keeps Ñ apart
// from N, which is right for sorting and wrong for a clerk without the key).
QString condicionNombre(const QString& campo, TablaBusqueda t)
{
    if (t == TablaBusqueda::Listas)
        return QStringLiteral("busca_") + campo + QStringLiteral(" like :") + campo;
    // The cast needs a length, 20 for nombre and 25 for the surnames. Both %1 marks take the
    // field, so the parameter is named after it, as ConsultaBusqueda expects.
    const int ancho = campo == QLatin1String("nombre") ? 20 : 25;
    return QStringLiteral("cast(%1 as varchar(%2) character set utf8) collate unicode_ci_ai "
                          "like :%1")
        .arg(campo)
        .arg(ancho);
}

} // namespace

ConsultaVista ConsultaTodos(TablaBusqueda t)
{
    if (t == TablaBusqueda::Listas)
        return ConsultaInicialListas();
    return {{QStringLiteral("SELECT * FROM cinta")}, {}};
}

ConsultaVista ConsultaBusqueda(const CriterioBusqueda& c, TablaBusqueda t)
{
    ConsultaVista q;
    const QString desde = QStringLiteral("Select * from ") + tabla(t) + QStringLiteral(" where ");
    QString orden;
    switch (c.pestana) {
    case PestanaBusqueda::Nombre: {
        const struct
        {
            const char* campo;
            const QString& valor;
        } campos[] = {{"apellido1", c.apellido1}, {"apellido2", c.apellido2}, {"nombre", c.nombre}};
        for (const auto& campo : campos) {
            // Blank fields add no condition. The first one filled opens the select and the others
            // follow with "and": with apellido1 and nombre typed, the lines begin "Select * from
            // ... where" and "and".
            const QString valor = QuitaBlancos(campo.valor);
            if (valor.isEmpty())
                continue;
            const QString nombre = QString::fromLatin1(campo.campo);
            q.lineas << (q.lineas.isEmpty() ? desde : QStringLiteral("and ")) +
                            condicionNombre(nombre, t);
            // The busca_ columns hold normalized names, so the typed text gets the same treatment,
            // before patron adds its wildcards.
            const QString tecleado = t == TablaBusqueda::Listas ? NormalizaNombre(valor) : valor;
            q.parametros.append({QLatin1Char(':') + nombre, patron(c.tipoNombre, tecleado)});
        }
        // Without this the query would have no select line at all, only the order.
        if (q.lineas.isEmpty())
            return sinResultados(t);
        orden = QStringLiteral("ORDER BY apellido1,apellido2,nombre");
        break;
    }
    case PestanaBusqueda::Documento: {
        const QString valor = QuitaBlancos(c.documento);
        if (valor.isEmpty()) {
            // Rows with no document hold an empty text (type 0 in the list, most census rows
            // of foreigners), or no value at all.
            q.lineas << desde + QStringLiteral("(identificador is null or identificador = '')");
        } else if (c.tipoDocumento == TipoCoincidencia::Contenido) {
            q.lineas << desde + QStringLiteral("identificador like :identificador");
            q.parametros.append({QStringLiteral(":identificador"),
                                 patron(TipoCoincidencia::Contenido, valor)});
        } else {
            // Iniciales and Exacto both end here as an equality, with the text in capitals.
            q.lineas << desde + QStringLiteral("identificador=:identificador");
            q.parametros.append({QStringLiteral(":identificador"), valor.toUpper()});
        }
        orden = QStringLiteral("ORDER BY identificador");
        break;
    }
    case PestanaBusqueda::Fecha:
        // Both ends are included, with fecha1 as the lower one. Equal dates need a single
        // parameter, and :fenaci2 is then not bound.
        if (c.fecha1 != c.fecha2) {
            q.lineas << desde + QStringLiteral("fenaci>=:fenaci1 and fenaci<=:fenaci2");
            q.parametros.append({QStringLiteral(":fenaci1"), c.fecha1});
            q.parametros.append({QStringLiteral(":fenaci2"), c.fecha2});
        } else {
            q.lineas << desde + QStringLiteral("fenaci=:fenaci1");
            q.parametros.append({QStringLiteral(":fenaci1"), c.fecha1});
        }
        orden = QStringLiteral("ORDER BY fenaci");
        break;
    case PestanaBusqueda::Nie:
    case PestanaBusqueda::Nia: {
        // NIE and NIA differ only in field, text and match type, so those are picked first. Any
        // type other than Contenido compares for equality.
        const bool nie = c.pestana == PestanaBusqueda::Nie;
        const QString tecleado = nie ? c.nie : c.nia;
        const TipoCoincidencia tipo = nie ? c.tipoNie : c.tipoNia;
        const QString campo = nie ? QStringLiteral("nie") : QStringLiteral("nia");
        if (EsBlanco(tecleado))
            return sinResultados(t);
        if (tipo == TipoCoincidencia::Contenido) {
            q.lineas << desde + campo + QStringLiteral(" like :") + campo;
            q.parametros.append({QLatin1Char(':') + campo,
                                 QLatin1Char('%') + tecleado + QLatin1Char('%')});
        } else {
            q.lineas << desde + campo + QStringLiteral("=:") + campo;
            q.parametros.append({QLatin1Char(':') + campo, QuitaBlancos(tecleado)});
        }
        orden = QStringLiteral("ORDER BY ") + campo;
        break;
    }
    case PestanaBusqueda::Exclusiones:
        // Reads the census whatever table was asked for, and returns before the order is added.
        q.lineas << QStringLiteral("Select * from cinta where excluirsorteo=:excluirsorteo");
        q.parametros.append({QStringLiteral(":excluirsorteo"), QStringLiteral("S")});
        return q;
    }
    if (t == TablaBusqueda::Listas)
        q.lineas << orden;
    return q;
}

} // namespace lists
