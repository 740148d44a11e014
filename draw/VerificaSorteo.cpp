/*
 * Decides whether a draw's rows still are what its run left, and puts the outcome into words. The
 * main routine checks the chain, finds the run in force, and rebuilds the rows as they were after
 * that run by undoing recorded changes in a map keyed by post. That map is then held against the
 * recorded digest, the per-row index and the census marks, while follow-up and census rows are
 * compared by their own queries. Findings gather as ready-made sentences in one list, and the draw
 * coincides only if that list stays empty and the chain is whole. The two text methods read the
 * filled result and touch no database.
 */
#include "draw/VerificaSorteo.h"

#include "draw/RegistroActa.h"
#include "draw/Contabilidad.h"
#include "draw/Seguimiento.h"
#include "store/CadenaActa.h"
#include "store/Conexion.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <QMap>
#include <algorithm>
#include <QCoreApplication>

namespace acta {

namespace {

// How many differences are named one by one; the rest are counted.
constexpr int kMaxNombradas = 50;

// Builds the words that identify an elector in the difference messages. ORDENCARGA is there in
// every case, while the identifier and the name are added only when they hold something.
QString elector(const EntradaFila& e)
{
    QString t = QStringLiteral("ORDENCARGA %1").arg(e.ordenCarga);
    if (!e.identificador.isEmpty())
        t += QCoreApplication::translate("VerificaSorteo", ", identificador %1")
                 .arg(e.identificador);
    // A name made of empty parts can come down to a lone comma: " , " trims to "," and is left
    // out, so the message does not end in stray punctuation.
    if (!e.nombre.trimmed().isEmpty() && e.nombre.trimmed() != QLatin1String(","))
        t += QStringLiteral(", ") + e.nombre;
    return t;
}

// Any type other than 'S' is worded as a recovery, the same rule DescribeCambio follows. The
// article is part of the text because it is put in the middle of a sentence.
QString tipoCambio(char tipo)
{
    return tipo == 'S' ? QCoreApplication::translate("VerificaSorteo", "la sustitución")
                       : QCoreApplication::translate("VerificaSorteo", "la recuperación");
}

// The rows of the draw as the record has them (from its index) against the rows now with the
// recorded changes undone: what is missing, what is extra, and what is in another state.
QStringList compara(const std::vector<EntradaFila>& acta, const QMap<QString, EntradaFila>& hoy)
{
    // Gives at most one difference per post for the recorded rows, then one for each post that
    // only the present rows have. Both maps are sorted by key, so each of the two groups comes out
    // in post order whatever order the rows were read in.
    QStringList d;
    QMap<QString, EntradaFila> enActa;
    for (const EntradaFila& e : acta)
        enActa.insert(e.clave, e);
    for (auto it = enActa.cbegin(); it != enActa.cend(); ++it) {
        const auto ahora = hoy.constFind(it.key());
        const QString puesto = DescribePuesto(it.key());
        if (ahora == hoy.cend()) {
            // The order of the three tests matters: a missing row must be caught before `ahora` is
            // dereferenced, and a different elector is reported as such instead of as changed
            // data, although its digest would normally differ too.
            d << QCoreApplication::translate("VerificaSorteo", "Fila eliminada: %1 (%2).")
                     .arg(puesto, elector(it.value()));
        } else if (ahora->ordenCarga != it->ordenCarga ||
                   ahora->identificador != it->identificador) {
            d << QCoreApplication::translate(
                     "VerificaSorteo",
                     "Elector cambiado: %1: el acta tiene %2; la base de datos, %3.")
                     .arg(puesto, elector(it.value()), elector(ahora.value()));
        } else if (!ahora->huella.startsWith(it->huella)) {
            // A prefix test, not equality, so the index may hold a shortened digest: a recorded
            // "ab12" accepts a present digest "ab12ff". The direction matters, as the present
            // digest has to be the longer one or the same length.
            d << QCoreApplication::translate("VerificaSorteo", "Datos cambiados: %1 (%2).")
                     .arg(puesto, elector(ahora.value()));
        }
    }
    // The first loop walks only the recorded posts, so rows at posts the record does not have need
    // this second pass.
    for (auto it = hoy.cbegin(); it != hoy.cend(); ++it)
        if (!enActa.contains(it.key()))
            d << QCoreApplication::translate("VerificaSorteo", "Fila añadida: %1 (%2).")
                     .arg(DescribePuesto(it.key()), elector(it.value()));
    return d;
}

// The census marks of draw n against the draw's rows as its run left them: every elector of the
// draw marked with it, nobody else, with the date and hour of the session.
QStringList comparaMarcas(int n, const QMap<QString, EntradaFila>& filas,
                          const RegistroEjecucion& ejecucion)
{
    // Loads the marks into a hash by ORDENCARGA and then compares in both directions: first each
    // row of the draw against its mark, then each mark against the set of electors in the draw.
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
    // The settings are cut to the length of a date and of an hour with minutes, so an hour kept as
    // "10:30:00" is compared as "10:30". The marks are only trimmed, not cut.
    const QString fecha = ejecucion.ajustes.value(QStringLiteral("FECHASORTEO")).left(10).trimmed();
    const QString hora = ejecucion.ajustes.value(QStringLiteral("HORASORTEO")).left(5).trimmed();
    QStringList d;
    QSet<qint32> enSorteo;
    for (const EntradaFila& e : filas) {
        enSorteo.insert(e.ordenCarga);
        const auto m = marcas.constFind(e.ordenCarga);
        // A missing mark is tested first because the next branch reads through `m`. In that branch
        // an empty date or hour in the run's settings switches off that half of the comparison, so
        // a run that recorded neither only has the presence of the mark checked.
        if (m == marcas.cend())
            d << QCoreApplication::translate(
                     "VerificaSorteo",
                     "Marca del censo quitada: %1 (%2) no está marcado en el censo con "
                     "el sorteo %3.")
                     .arg(DescribePuesto(e.clave), elector(e))
                     .arg(n);
        else if ((!fecha.isEmpty() && m->first != fecha) || (!hora.isEmpty() && m->second != hora))
            d << QCoreApplication::translate(
                     "VerificaSorteo",
                     "Marca del censo cambiada: %1 (%2) está marcado el %3 a las %4.")
                     .arg(DescribePuesto(e.clave), elector(e), m->first, m->second);
    }
    // The opposite direction: marks whose elector is not among the rows. Walking a QHash gives no
    // fixed order, so these messages may come out in a different order from one check to the next.
    for (auto it = marcas.cbegin(); it != marcas.cend(); ++it)
        if (!enSorteo.contains(it.key()))
            d << QCoreApplication::translate(
                     "VerificaSorteo",
                     "Marca del censo añadida: el elector de ORDENCARGA %1 está marcado "
                     "en el censo con el sorteo %2 sin estar en él.")
                     .arg(it.key())
                     .arg(n);
    return d;
}

// "ORDENCARGA 12, acuse del 03/05/2027": an event of the follow-up from its line in the chain.
QString describeLineaSeguimiento(const QByteArray& linea)
{
    // The first three fields separated by '|' are ORDENCARGA, type and ISO date; later fields are
    // not shown. A line with fewer fields, such as the tail of a text that held a line end, is
    // quoted by its first 60 bytes instead.
    const QList<QByteArray> campos = linea.split('|');
    if (campos.size() < 3)
        return QStringLiteral("«%1»").arg(QString::fromUtf8(linea.left(60)));
    const QByteArray tipo = campos.at(1);
    // The type is converted only when it is exactly one byte long. Otherwise, or when the type has
    // no text, the message below shows the raw value between quotes, so an unknown type can still
    // be told apart.
    const QString texto =
        tipo.size() == 1 ? seguimiento::textoTipo(seguimiento::Tipo(tipo.at(0))) : QString();
    return QCoreApplication::translate("VerificaSorteo", "ORDENCARGA %1, %2 del %3")
        .arg(QString::fromLatin1(campos.at(0)),
             texto.isEmpty() ? QCoreApplication::translate("VerificaSorteo", "tipo «%1»")
                                   .arg(QString::fromUtf8(tipo))
                             : texto,
             QDate::fromString(QString::fromLatin1(campos.at(2)), QStringLiteral("yyyy-MM-dd"))
                 .toString(QStringLiteral("dd/MM/yyyy")));
}

// The follow-up's rows of draw n against what the chain holds of them: every event, in its
// order of recording, must be the one its link recorded, every field; a row changed, deleted
// or added by other means is named (the first place where the two part).
QStringList comparaSeguimiento(int n)
{
    // Both sides as the physical lines of the links' contents, so that a text holding a line end
    // splits the same way on both.
    const QByteArray cabecera = seguimiento::cabeceraEnCadena(n);
    // Finds the first line at which the chain and the table part, and from what follows on each
    // side decides whether a row was deleted, added or changed. It returns one message at most,
    // since after the first break the two lists no longer line up.
    QList<QByteArray> enCadena;
    for (const QByteArray& contenido : LeeNotasSeguimiento()) {
        // Content belongs to this draw when it is the header alone or the header followed by a
        // line end. Asking for the line end keeps out a longer header that merely starts with the
        // same characters.
        if (contenido != cabecera && !contenido.startsWith(cabecera + '\n'))
            continue;
        // Drops the header line, leaving the event lines. Content that is only the header gives an
        // empty list here and adds nothing.
        QList<QByteArray> lineas = contenido.split('\n');
        lineas.removeFirst();
        enCadena << lineas;
    }
    QList<seguimiento::Evento> eventos;
    QString error;
    // A failed read has to stop the check: going on with an empty list would report the events of
    // the chain as deleted from the table.
    if (!seguimiento::leeEventosSorteo(n, &eventos, &error))
        throw ErrorBaseDatos(error);
    // `enBase` and `deEvento` grow together, one entry per physical line, so an index into one is
    // valid in the other. An event whose text holds one line end takes two entries, both with the
    // same event number.
    QList<QByteArray> enBase;
    QList<int> deEvento; // the event each physical line belongs to
    for (int i = 0; i < eventos.size(); ++i) {
        for (const QByteArray& l : seguimiento::lineaEnCadena(eventos.at(i)).split('\n')) {
            enBase << l;
            deEvento << i;
        }
    }
    // Turns a physical line index into its event and describes the event from its full line, not
    // from the fragment at that index. The index must lie within `enBase`.
    const auto registro = [&](int linea) {
        const seguimiento::Evento& e = eventos.at(deEvento.at(linea));
        return QCoreApplication::translate("VerificaSorteo",
                                           "el registro nº %1 del seguimiento (%2)")
            .arg(e.id)
            .arg(describeLineaSeguimiento(seguimiento::lineaEnCadena(e)));
    };
    // After the loop, `k` is the length of the common beginning. The two sides are equal only if
    // `k` has reached the end of both; reaching the end of one alone means the other has lines
    // left over.
    const qsizetype comunes = std::min(enCadena.size(), enBase.size());
    qsizetype k = 0;
    while (k < comunes && enCadena.at(k) == enBase.at(k))
        ++k;
    if (k == enCadena.size() && k == enBase.size())
        return {};
    // Where the two part: the row there comes later in the chain (rows deleted before it), the
    // chain's line there comes later in the table (rows added before it), or neither (changed).
    const qsizetype enCadenaMasTarde =
        k < enBase.size() ? enCadena.indexOf(enBase.at(k), k + 1) : -1;
    const qsizetype enBaseMasTarde =
        k < enCadena.size() ? enBase.indexOf(enCadena.at(k), k + 1) : -1;
    // When both lines turn up later on the other side, the nearer match decides and a tie counts
    // as a deletion: chain A B C against table A C B gives 2 and 2, and B is reported as deleted.
    // The chain still has a line at `k` whenever this is true, which the message below relies on.
    const bool eliminado =
        k == enBase.size() ||
        (enCadenaMasTarde >= 0 && (enBaseMasTarde < 0 || enCadenaMasTarde <= enBaseMasTarde));
    if (eliminado)
        return {QCoreApplication::translate(
                    "VerificaSorteo",
                    "Seguimiento eliminado: falta en la base de datos el registro "
                    "del seguimiento que la cadena guarda (%1).")
                    .arg(describeLineaSeguimiento(enCadena.at(k)))};
    // A chain used up at `k` leaves a line in the table at that position, and a later match in the
    // table implies one too, so `registro` gets a valid index.
    if (k == enCadena.size() || enBaseMasTarde >= 0)
        return {QCoreApplication::translate(
                    "VerificaSorteo", "Seguimiento añadido: %1 no está en la cadena de registros.")
                    .arg(registro(int(k)))};
    // Only here is it certain that both sides have a line at `k`, so both can be described.
    return {QCoreApplication::translate(
                "VerificaSorteo", "Seguimiento cambiado: %1 no es el que guarda la cadena (%2).")
                .arg(registro(int(k)), describeLineaSeguimiento(enCadena.at(k)))};
}

// The columns a draw's row copies from its elector's census row: the program never changes
// them in the census afterwards (it only switches EXCLUIRSORTEO).
const char* const kColumnasDelCenso =
    "ORDENENLISTAS, APELLIDO1, APELLIDO2, NOMBRE, SEXO, GRADOESCOLARIDAD, FENACI, MUNACI, CODNAC, "
    "NACIONALIDAD, NIE, NIA, INTENCIONVOTO, TIPOFICHERO, PROVINCIA, MUNICIPIO, IDENTIFICADOR, "
    "DOMICILIOELECTOR1, DOMICILIOELECTOR2, DOMICILIOELECTOR3, CODPOSTALELECTOR, ENTIDAD1, "
    "ENTIDAD2, ENTIDAD3, LOCALELECTORAL1, LOCALELECTORAL2, INFOADICMESA, DIRMESA1, DIRMESA2, "
    "DIRMESA3, DIRMESA4, CODPOSTALMESA, DISTRITO, SECCION, MESA";

// Treats NULL and an empty string as the same value, so the two ways of storing nothing do not
// count as an edit. A number is not empty even when it is zero: NULL against 0 is a difference.
bool mismoValor(const QVariant& a, const QVariant& b)
{
    const bool vacioA =
        a.isNull() || (a.metaType().id() == QMetaType::QString && a.toString().isEmpty());
    const bool vacioB =
        b.isNull() || (b.metaType().id() == QMetaType::QString && b.toString().isEmpty());
    if (vacioA || vacioB)
        return vacioA == vacioB;
    return a == b;
}

// Each member of draw n against the census row it was drawn from: a census row edited after
// the draw (a birth date, a name, a document) is named with the columns that differ, since
// the draw's requirements were met by the row as it was.
QStringList comparaCenso(int n, const std::vector<EntradaFila>& filas)
{
    // Works on the rows as they are now, not on the rebuilt ones, so the electors who came in
    // through recorded changes are the ones checked. The hash only serves to name each elector's
    // post in the messages.
    QHash<qint32, QString> puestoDe;
    for (const EntradaFila& e : filas)
        puestoDe.insert(e.ordenCarga, DescribePuesto(e.clave));
    // The list is split on a comma and one space, so a column added to it must keep exactly that
    // separator, also where one piece of the literal joins the next.
    const QStringList nombres = QString::fromLatin1(kColumnasDelCenso).split(QStringLiteral(", "));
    QStringList columnas;
    // Puts the two copies of a column side by side in the SELECT, the draw's first and the
    // census's second. The loop that reads the results depends on this pairing.
    for (const QString& c : nombres)
        columnas << QStringLiteral("r.%1, c.%1").arg(c);
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    // A LEFT JOIN keeps the draw's row when its census row has gone; an inner join would drop it
    // silently. Only the fixed column names are put into the text of the statement, while the draw
    // number is bound.
    if (!q.prepare(QStringLiteral("SELECT r.ORDENCARGA, c.ORDENCARGA, %1 FROM RESULT r LEFT "
                                  "JOIN CENSO c ON c.ORDENCARGA = r.ORDENCARGA WHERE "
                                  "r.NUMSORTEO = :n ORDER BY r.ORDENCARGA")
                       .arg(columnas.join(QStringLiteral(", ")))))
        throw ErrorBaseDatos(q.lastError().text());
    q.bindValue(QStringLiteral(":n"), n);
    ejecutaOFalla(q);
    QStringList d;
    while (q.next()) {
        const qint32 oc = q.value(0).toInt();
        const QString quien =
            QStringLiteral("%1 (ORDENCARGA %2)")
                .arg(
                    puestoDe.value(oc, QCoreApplication::translate("VerificaSorteo", "sin puesto")))
                .arg(oc);
        // A null c.ORDENCARGA means the join found no census row. The loop must move on here, or
        // every column with a value in the draw would also be listed as changed.
        if (q.isNull(1)) {
            d << QCoreApplication::translate(
                     "VerificaSorteo", "Fila del censo eliminada tras el sorteo: %1 no está en el "
                                       "censo.")
                     .arg(quien);
            continue;
        }
        QStringList distintas;
        // Positions 0 and 1 hold the two ORDENCARGA values, so pair `i` sits at 2 + 2i and 3 + 2i.
        // For NOMBRE, the fourth name (i = 3), those are positions 8 and 9.
        for (int i = 0; i < int(nombres.size()); ++i)
            if (!mismoValor(q.value(2 + 2 * i), q.value(3 + 2 * i)))
                distintas << nombres.at(i);
        if (!distintas.isEmpty())
            d << QCoreApplication::translate(
                     "VerificaSorteo",
                     "Censo cambiado tras el sorteo: %1 tiene en el censo otro valor "
                     "de %2 que en el sorteo.")
                     .arg(quien, distintas.join(QStringLiteral(", ")));
    }
    return d;
}

} // namespace

QString DescribeCambio(const RegistroCambio& c)
{
    // All six values go into a single arg call, which replaces the markers in one pass, so a name
    // that happens to contain "%1" is left as it is. The numbers are turned into strings first
    // because that overload takes only strings.
    QString t =
        QCoreApplication::translate("VerificaSorteo",
                                    "%1 en %2: sale %3 (ORDENCARGA %4); entra %5 (ORDENCARGA %6)")
            .arg(c.tipo == 'S' ? QCoreApplication::translate("VerificaSorteo", "Sustitución")
                               : QCoreApplication::translate("VerificaSorteo", "Recuperación"),
                 DescribePuesto(c.puesto), c.sale.nombre, QString::number(c.sale.ordenCarga),
                 c.entra.nombre, QString::number(c.entra.ordenCarga));
    // Only a substitution names a draw of origin, worked out from the key of `origen`.
    if (c.tipo == 'S')
        t += QCoreApplication::translate("VerificaSorteo", ", del sorteo nº %1")
                 .arg(SorteoDeClave(c.origen.clave));
    return t + QLatin1Char('.');
}

QString Verificacion::informe() const
{
    // Builds the report from the fields as they were filled, without looking at `estado`, so it
    // can also be produced for a draw that differs or does not exist. Sections whose data was not
    // filled are left out or say that there is none.
    QStringList l;
    if (cadenaIntegra)
        l << QCoreApplication::translate(
                 "VerificaSorteo",
                 "Cadena de registros del acta: completa (%1 registros, desde el nº "
                 "%2).")
                 .arg(eslabones)
                 .arg(primerEslabon);
    else
        l << QCoreApplication::translate("VerificaSorteo", "Cadena de registros del acta ROTA: %1")
                 .arg(cadenaRota);
    if (ultimoEnlazado > 0)
        l << QCoreApplication::translate(
                 "VerificaSorteo", "Los registros hasta el nº %1 son anteriores a la cadena: se "
                                   "encadenaron el %2 con su contenido de ese momento.")
                 .arg(ultimoEnlazado)
                 .arg(momentoEnlace);
    // An empty digest means the chain gave none for that record. It is put into words so that
    // nobody compares a blank with the signed paper.
    const auto huella = [](const QString& h) {
        return h.isEmpty() ? QCoreApplication::translate("VerificaSorteo",
                                                         "(no consta: la cadena está rota antes)")
                           : h;
    };
    if (cambiosTenidos.isEmpty()) {
        l << QCoreApplication::translate("VerificaSorteo", "Cambios tenidos en cuenta: ninguno.");
    } else {
        l << QCoreApplication::translate("VerificaSorteo", "Cambios tenidos en cuenta (%1):")
                 .arg(cambiosTenidos.size());
        for (const CambioTenido& c : cambiosTenidos) {
            l << QCoreApplication::translate("VerificaSorteo", "- Cambio nº %1, del %2. %3")
                     .arg(QString::number(c.cambio.id), MomentoLegible(c.cambio.momento),
                          DescribeCambio(c.cambio));
            l << QCoreApplication::translate("VerificaSorteo",
                                             "  Huella de la cadena tras el cambio nº %1: %2")
                     .arg(c.cambio.id)
                     .arg(huella(c.huellaCadena));
        }
    }
    // The id stays at 0 when no run in force was found or its record has no digest for this draw,
    // and then the whole section on the run is skipped.
    if (idEjecucion > 0) {
        l << QCoreApplication::translate("VerificaSorteo", "Ejecución nº %1, del %2.")
                 .arg(idEjecucion)
                 .arg(inicioEjecucion);
        l << QCoreApplication::translate("VerificaSorteo", "Huella del sorteo %1: %2")
                 .arg(numSorteo)
                 .arg(huellaActa);
        if (publico.hay) {
            l << QCoreApplication::translate("VerificaSorteo",
                                             "Método del sorteo: números del sorteo público, %1.")
                     .arg(publico::kMetodo);
            l << QCoreApplication::translate("VerificaSorteo", "  Números tal como se anotaron: %1")
                     .arg(publico.lineas.join(QStringLiteral(" / ")));
            l << QCoreApplication::translate("VerificaSorteo", "  V (forma canónica): %1")
                     .arg(publico.canonico);
            l << QCoreApplication::translate("VerificaSorteo",
                                             "  H (huella del fichero del censo): %1")
                     .arg(publico.huellaCenso);
            l << QCoreApplication::translate("VerificaSorteo",
                                             "  F (primer sorteo de la ejecución): %1")
                     .arg(publico.primerSorteo);
            l << QCoreApplication::translate(
                     "VerificaSorteo",
                     "  Estos datos están cubiertos por la cadena de registros; con el "
                     "fichero del censo, «reproducir-sorteo %1 --censo FICHERO» o el "
                     "verificador del manual repiten el sorteo.")
                     .arg(numSorteo);
        } else {
            l << QCoreApplication::translate(
                "VerificaSorteo", "Método del sorteo: generador de números aleatorios del sistema "
                                  "(el sorteo no puede repetirse).");
        }
        l << QCoreApplication::translate("VerificaSorteo",
                                         "Huella de la cadena tras la ejecución nº %1: %2")
                 .arg(idEjecucion)
                 .arg(huella(huellaCadenaEjecucion));
    }
    l << QCoreApplication::translate(
        "VerificaSorteo",
        "Cada huella debe ser la misma que figura en el acta firmada o en la "
        "diligencia firmada de esa fecha y hora. Un cambio sin diligencia firmada "
        "no se hizo ante quien firma.");
    // A chain that holds says only that it is whole as it stands.
    if (cadenaIntegra)
        l << QCoreApplication::translate(
            "VerificaSorteo", "Lo que solo el papel descubre: una cadena completa no descarta que "
                              "alguien con permiso de escritura sobre el fichero de la base de "
                              "datos la haya reescrito entera, con sorteo, cambios y huellas "
                              "nuevos. Eso solo lo descubre la comparación de estas huellas con "
                              "las del acta firmada y las diligencias firmadas.");
    return l.join(QLatin1Char('\n'));
}

QString Verificacion::texto() const
{
    // The first two states are answered in one sentence; only a draw that differs goes on to the
    // list below. A broken chain reaches that list as well, because VerificaSorteo turns the state
    // into Difiere in that case.
    switch (estado) {
    case Estado::Coincide:
        return QCoreApplication::translate("VerificaSorteo", "El sorteo %1 coincide con su acta")
            .arg(numSorteo);
    case Estado::NoExiste:
        return QCoreApplication::translate("VerificaSorteo", "El sorteo %1 no existe.")
            .arg(numSorteo);
    case Estado::Difiere:
        break;
    }
    QStringList l;
    l << QCoreApplication::translate("VerificaSorteo", "El sorteo %1 NO coincide con su acta:")
             .arg(numSorteo);
    const int n = int(diferencias.size());
    // With 60 differences, the first 50 are written out and the last line says that 10 more
    // remain. The list itself is not cut, so callers can still read all of it.
    for (int i = 0; i < std::min(n, kMaxNombradas); ++i)
        l << QStringLiteral("- ") + diferencias.at(i);
    if (n > kMaxNombradas)
        l << QCoreApplication::translate("VerificaSorteo", "... y %1 diferencias más.")
                 .arg(n - kMaxNombradas);
    return l.join(QLatin1Char('\n'));
}

Verificacion VerificaSorteo(int n)
{
    // The state starts as NoExiste and becomes Difiere as soon as there is something to compare.
    // Coincide is set in a single place near the end, so an early return cannot report a match.
    Verificacion v;
    v.numSorteo = n;
    {
        QSqlDatabase db = store::DBMESAS();
        store::cadena::EstadoCadena cadena;
        QString error;
        // Two outcomes are kept apart: a check that could not be carried out throws, while a chain
        // that was read and does not hold comes back in `integra` and is reported as a difference.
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
        // Each return below goes through this step, even the one for a draw that does not exist,
        // which a broken chain turns from NoExiste into Difiere. The message is prepended so that
        // it comes first and is not lost among differences beyond the naming limit.
        if (!r.cadenaIntegra) {
            r.estado = Verificacion::Estado::Difiere;
            r.diferencias.prepend(
                QCoreApplication::translate("VerificaSorteo",
                                            "La cadena de registros del acta está rota: ") +
                r.cadenaRota);
        }
        return r;
    };
    const Historial h = LeeHistorial();
    const std::vector<EntradaFila> filas = LeeFilasSorteo(n);
    const RegistroEjecucion* ultima = h.ultimaEjecucion(n);
    const RegistroEjecucion* vigente = h.ejecucionVigente(n);

    // With no run in force there is no digest to compare with. No rows either means the draw does
    // not exist; rows without such a run are a difference, and `ultima` serves to say whether the
    // draw was never recorded or its run was null or annulled.
    if (!vigente) {
        if (filas.empty())
            return conCadena(v); // NoExiste
        v.estado = Verificacion::Estado::Difiere;
        if (!ultima)
            v.diferencias << QCoreApplication::translate(
                                 "VerificaSorteo",
                                 "Ninguna ejecución registrada del sorteo ha generado "
                                 "el sorteo %1: sus %2 filas no tienen acta.")
                                 .arg(n)
                                 .arg(filas.size());
        else
            v.diferencias << QCoreApplication::translate(
                                 "VerificaSorteo",
                                 "El sorteo %1 del acta dejó de existir por %2; las "
                                 "%3 filas que hay ahora no tienen acta.")
                                 .arg(QString::number(n),
                                      ultima->nulo ? QCoreApplication::translate(
                                                         "VerificaSorteo", "ser nula su ejecución")
                                                   : h.anuladaPor(ultima->id),
                                      QString::number(filas.size()));
        return conCadena(v);
    }

    const RegistroSorteo* registro = nullptr;
    for (const RegistroSorteo& s : vigente->detalle)
        if (s.numero == n)
            registro = &s;
    v.estado = Verificacion::Estado::Difiere;
    // Returns before the run's fields are filled, so the report does not show a run whose digest
    // for this draw is unknown.
    if (!registro) {
        v.diferencias << QCoreApplication::translate(
                             "VerificaSorteo", "El registro de la ejecución no tiene la huella del "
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
        // The map holds one row per post, so the insert below replaces an earlier row with the
        // same key. Noting the repeat first keeps it from vanishing, and that note alone is enough
        // to prevent a match.
        if (hoy.contains(e.clave))
            v.diferencias << QCoreApplication::translate("VerificaSorteo",
                                                         "Puesto repetido: %1 (%2).")
                                 .arg(DescribePuesto(e.clave), elector(e));
        hoy.insert(e.clave, e);
    }
    const QList<RegistroCambio> cambios = h.cambiosDesde(vigente->id);
    // The order must be newest first. If change 5 put B in place of A and change 8 put C in place
    // of B, undoing 8 brings back B and undoing 5 brings back A. Starting with 5 would find C
    // where B was expected and report a false difference.
    for (auto it = cambios.crbegin(); it != cambios.crend(); ++it) {
        const RegistroCambio& c = *it;
        if (!c.tocaSorteo(n))
            continue;
        ++v.cambios;
        // The loop runs backwards, so prepending leaves the list oldest first, the order in which
        // the report prints it.
        v.cambiosTenidos.prepend({c, v.huellasCadena.value(c.id)});
        const QString cuando = QCoreApplication::translate("VerificaSorteo", "%1 del %2")
                                   .arg(tipoCambio(c.tipo), MomentoLegible(c.momento));
        // What the change added goes, what it removed comes back.
        for (const EntradaFila& e : c.anadidas) {
            if (SorteoDeClave(e.clave) != n)
                continue;
            const auto actual = hoy.constFind(e.clave);
            // The post must hold exactly the row the change left there, by its whole digest. A
            // mismatch is noted and the row is removed all the same, so that older changes can
            // still be undone.
            if (actual == hoy.cend() || actual->huella != e.huella)
                v.diferencias << QCoreApplication::translate("VerificaSorteo",
                                                             "%1: no tiene lo que dejó %2 (%3).")
                                     .arg(DescribePuesto(e.clave), cuando, elector(e));
            hoy.remove(e.clave);
        }
        for (const EntradaFila& e : c.quitadas) {
            if (SorteoDeClave(e.clave) != n)
                continue;
            // After the removals above, a post about to be refilled should be free. If it is not,
            // the row found there is reported and then replaced by the recorded one.
            if (hoy.contains(e.clave))
                v.diferencias << QCoreApplication::translate("VerificaSorteo",
                                                             "%1: debía quedar vacío tras %2.")
                                     .arg(DescribePuesto(e.clave), cuando);
            hoy.insert(e.clave, e);
        }
    }

    std::vector<EntradaFila> reconstruidas;
    reconstruidas.reserve(hoy.size());
    // The map is walked in key order, so the rows reach HuellaSorteo in the same order however
    // they were read or restored.
    for (const EntradaFila& e : hoy)
        reconstruidas.push_back(e);
    v.huellaActual = HuellaSorteo(reconstruidas);
    // The per-row index kept with the record is checked even when the digests match: a
    // recorded digest replaced by that of altered rows leaves the index with the old rows.
    const QStringList porIndice = compara(LeeTextoIndice(LeeIndice(vigente->id, n)), hoy);
    if (v.huellaActual == v.huellaActa) {
        if (!porIndice.isEmpty()) {
            // This heading is an entry of the list like any other, so it counts as one of the
            // differences when they are numbered against the naming limit.
            v.diferencias << QCoreApplication::translate(
                "VerificaSorteo", "El índice por filas guardado con el acta no "
                                  "corresponde a las filas del sorteo:");
            v.diferencias << porIndice;
        }
    } else {
        v.diferencias << porIndice;
        // If the index finds nothing to name although the digests differ, the two digests are
        // given instead; without this, the mismatch would leave the list empty and could pass as a
        // match.
        if (porIndice.isEmpty())
            v.diferencias << QCoreApplication::translate(
                                 "VerificaSorteo",
                                 "La huella del sorteo no coincide con la del acta "
                                 "(acta %1, base de datos %2).")
                                 .arg(v.huellaActa, v.huellaActual);
    }
    // The marks are checked against the rebuilt rows in `hoy`, so an elector replaced since the
    // run is still expected to be marked. The census check takes `filas`, the rows as they are
    // now, because its query reads RESULT in its present state.
    v.diferencias << comparaMarcas(n, hoy, *vigente);
    v.diferencias << comparaSeguimiento(n);
    v.diferencias << comparaCenso(n, filas);
    if (v.diferencias.isEmpty() && v.cadenaIntegra)
        v.estado = Verificacion::Estado::Coincide;
    return conCadena(v);
}

} // namespace acta
