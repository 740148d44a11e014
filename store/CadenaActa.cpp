/*
 * Keeps the draw's records in a chain of SHA-256 digests, so that a later change, removal or
 * insertion can be found. A record is turned into a fixed text; its link in ACTA_CADENA stores
 * that text, the text's digest, the previous link's digest and a digest over them all. New links
 * go through anade, whether they come from a run, a change or the first linking of older records.
 * The check reads the records again, rebuilds their texts with the same functions and walks the
 * chain by number. The text format and the column lists are therefore shared by writing and
 * checking, and altering them makes links already stored fail the check.
 */
#include "store/CadenaActa.h"

#include "store/Acta.h"
#include "store/Escritura.h"
#include "util/Equipo.h"
#include "util/Reloj.h"
#include "util/Sha256.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <map>

namespace store::cadena {

namespace {

QString sha(const QByteArray& datos)
{
    return QString::fromLatin1(Sha256::de(datos));
}

QString textoValor(const QVariant& v)
{
    // A null, a column that is not there and an empty text all give the same empty text, and so
    // the same digest.
    if (!v.isValid() || v.isNull())
        return QString();
    // Text blobs come back as bytes or as text depending on the driver's version.
    if (v.metaType().id() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

void linea(QByteArray& t, const QString& nombre, const QString& valor)
{
    QString v = valor;
    // The backslash is doubled before the line breaks are replaced; in the other order the
    // backslashes put in for the breaks would be doubled as well. Escaping keeps each value on one
    // line, so a value with a line break cannot pass for two fields.
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    v.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    t += nombre.toUtf8() + '=' + v.toUtf8() + '\n';
}

QString valorDe(const Valores& v, const QString& columna)
{
    // A column that is not in the list gives an empty text and no error.
    for (const auto& p : v)
        if (p.first == columna)
            return textoValor(p.second);
    return QString();
}

// Order and names come from columnas and not from v, and a line is written even for a missing
// value. With the prefix "CENSO." and no census, the first line is "CENSO.ID=" with nothing after
// it.
void anadeValores(QByteArray& t, const QString& prefijo, const Valores& v,
                  const QStringList& columnas)
{
    for (const QString& c : columnas)
        linea(t, prefijo + c, valorDe(v, c));
}

// Picks the columns by name, so neither their order in the table nor extra columns returned by
// SELECT * reach the digested text.
Valores valoresDe(const QSqlRecord& r, const QStringList& columnas)
{
    Valores v;
    for (const QString& c : columnas)
        v << qMakePair(c, r.value(c));
    return v;
}

// Returns false in every case, so that a caller can report the error and leave in one statement.
bool falla(const QSqlQuery& q, QString* error)
{
    if (error)
        *error = q.lastError().text();
    return false;
}

// The previous digest is part of this one, so altering a link would change the digest of each link
// after it. The labels, their order and the S or N are fixed: anade and compruebaCadena must get
// the same result from the same fields.
QString huellaEslabon(qint64 id, const QString& tipo, bool enlazado, const QString& anterior,
                      const QString& huellaContenido)
{
    const QByteArray t = "ESLABON\nID=" + QByteArray::number(id) + "\nTIPO=" + tipo.toUtf8() +
                         "\nENLAZADO=" + (enlazado ? "S" : "N") + "\nANTERIOR=" +
                         anterior.toLatin1() + "\nCONTENIDO=" + huellaContenido.toLatin1() + "\n";
    return sha(t);
}

QString legible(const QString& momento)
{
    // A text that does not parse is shown as it is stored, so the message still says something
    // about the record.
    const QDateTime t = QDateTime::fromString(momento, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    return t.isValid() ? t.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : momento;
}

// A new link's id must be above the chain's last one: otherwise another program linked a record
// in between, and this one would not follow it.
bool sigueAlUltimo(qint64 id, qint64 ultimo, QString* error)
{
    // Gaps are allowed: after 7, number 9 is accepted, while 7 or 5 is refused.
    if (id > ultimo)
        return true;
    if (error)
        *error = QCoreApplication::translate(
                     "CadenaActa", "El registro nº %1 no puede ir tras el registro nº %2 de la "
                                   "cadena del acta: otro programa ha registrado a la vez.")
                     .arg(id)
                     .arg(ultimo);
    return false;
}

// Returns the new link's digest, or an empty text when it fails; callers test for that and need no
// other flag.
QString anade(TransaccionActa& t, qint64 id, const QString& tipo, const QByteArray& contenido,
              bool enlazado, QString* error)
{
    // The last link is read through the same t that writes the new one.
    QList<QVariantList> ultimo;
    if (!t.consulta(QStringLiteral("SELECT FIRST 1 ID, HUELLA FROM ACTA_CADENA ORDER BY ID DESC"),
                    {}, &ultimo, error))
        return QString();
    // An empty chain counts as last number 0 with the initial digest before it, so the first link
    // needs a number of 1 or more.
    const qint64 idUltimo = ultimo.isEmpty() ? 0 : ultimo.first().value(0).toLongLong();
    const QString anterior = ultimo.isEmpty() ? huellaInicial() : ultimo.first().value(1).toString();
    if (!sigueAlUltimo(id, idUltimo, error))
        return QString();
    const QString huellaContenido = sha(contenido);
    const QString huella = huellaEslabon(id, tipo, enlazado, anterior, huellaContenido);
    // The whole text is stored beside its digest, which lets compruebaCadena tell a damaged link
    // from a record that changed afterwards. The values follow the order of the columns named in
    // the statement.
    if (!t.ejecuta(QStringLiteral("INSERT INTO ACTA_CADENA (ID, TIPO, MOMENTO, ENLAZADO, "
                                  "CONTENIDO, HUELLA_CONTENIDO, ANTERIOR, HUELLA) VALUES (?, ?, ?, "
                                  "?, ?, ?, ?, ?)"),
                   {id, tipo, equipo::momento(Reloj::ahora()),
                    enlazado ? QStringLiteral("S") : QStringLiteral("N"), contenido,
                    huellaContenido, anterior, huella},
                   error))
        return QString();
    return huella;
}

bool leeCambio(QSqlDatabase& db, qint64 id, Valores* cambio, QString* error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM ACTA_CAMBIO WHERE ID=:id"));
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec())
        return falla(q, error);
    // A missing row is an error here, unlike in leeCenso: there would be nothing to link.
    if (!q.next()) {
        if (error)
            *error =
                QCoreApplication::translate("CadenaActa", "No está el registro nº %1 del cambio.")
                    .arg(id);
        return false;
    }
    *cambio = valoresDe(q.record(), columnasCambio());
    return true;
}

} // namespace

QString huellaInicial()
{
    // As long as a SHA-256 digest in hexadecimal, 64 characters. Both anade and compruebaCadena
    // start from it, so the first link's ANTERIOR must hold this text.
    return QString(64, QLatin1Char('0'));
}

// Names and order are part of the digested text. Adding, renaming or moving a column changes the
// text rebuilt for old runs, and compruebaCadena would then report them as altered.
const QStringList& columnasEjecucion()
{
    static const QStringList c = {
        QStringLiteral("ID"),         QStringLiteral("INICIO"),        QStringLiteral("FIN"),
        QStringLiteral("EQUIPO"),     QStringLiteral("USUARIO"),       QStringLiteral("VERSION"),
        QStringLiteral("ID_CENSO"),   QStringLiteral("AJUSTES"),       QStringLiteral("GENERADOR"),
        QStringLiteral("RESULTADO"),  QStringLiteral("BORRA_SORTEOS"), QStringLiteral("SORTEOS"),
        QStringLiteral("INCIDENCIAS")};
    return c;
}

// These go inside the run's text under "CENSO."; a census has no link of its own, so a change in
// its row shows up in the runs that used it.
const QStringList& columnasCenso()
{
    static const QStringList c = {
        QStringLiteral("ID"),       QStringLiteral("TIPO"),     QStringLiteral("FICHERO"),
        QStringLiteral("TAMANO"),   QStringLiteral("SHA256"),   QStringLiteral("REGISTROS"),
        QStringLiteral("REG_CER"),  QStringLiteral("REG_CERE"), QStringLiteral("MOMENTO"),
        QStringLiteral("EQUIPO"),   QStringLiteral("USUARIO"),  QStringLiteral("COMPLETA")};
    return c;
}

// ID_EJECUCION is left out: leeRegistros uses it to group the draws under their run, whose ID is
// already in the text.
const QStringList& columnasSorteo()
{
    static const QStringList c = {QStringLiteral("NUMSORTEO"), QStringLiteral("ELECCIONES"),
                                  QStringLiteral("FILAS"),     QStringLiteral("MESAS"),
                                  QStringLiteral("SHA256"),    QStringLiteral("INDICE")};
    return c;
}

// Written just for the runs that have a row in ACTA_PUBLICO; the others get no lines for these
// columns.
const QStringList& columnasPublico()
{
    static const QStringList c = {
        QStringLiteral("ID_EJECUCION"), QStringLiteral("METODO"),
        QStringLiteral("NUMEROS"),      QStringLiteral("CANONICO"),
        QStringLiteral("HUELLA_CENSO"), QStringLiteral("PRIMER_SORTEO"),
        QStringLiteral("EXCLUIDOS"),    QStringLiteral("SORTEADOS_ANTES"),
        QStringLiteral("MESAS")};
    return c;
}

// Used both to read the row and to write its text, so a column of ACTA_CAMBIO that is not listed
// here is not covered by the digest.
const QStringList& columnasCambio()
{
    static const QStringList c = {
        QStringLiteral("ID"),     QStringLiteral("TIPO"),    QStringLiteral("MOMENTO"),
        QStringLiteral("EQUIPO"), QStringLiteral("USUARIO"), QStringLiteral("PUESTO"),
        QStringLiteral("SALE"),   QStringLiteral("ENTRA"),   QStringLiteral("ORIGEN"),
        QStringLiteral("FILAS")};
    return c;
}

QByteArray contenidoEjecucion(const Valores& ejecucion, const Valores& censo,
                              const QList<Valores>& sorteos, const Valores& publico)
{
    QByteArray t = "REGISTRO=EJECUCION\n";
    anadeValores(t, QString(), ejecucion, columnasEjecucion());
    anadeValores(t, QStringLiteral("CENSO."), censo, columnasCenso());
    // The draws by number, whatever order they were read in; the index by its digest (it can
    // hold a line per member of a city's draw).
    std::map<int, Valores> porNumero;
    // Two draws with the same number would leave the last one read.
    for (const Valores& s : sorteos)
        porNumero[valorDe(s, QStringLiteral("NUMSORTEO")).toInt()] = s;
    for (const auto& [n, s] : porNumero) {
        // Works on a copy because INDICE is replaced by its digest. Callers must hand over the
        // index as stored: one already digested would be digested twice and would not match the
        // text built by leeRegistros.
        Valores v = s;
        for (auto& p : v)
            if (p.first == QLatin1String("INDICE"))
                p.second = sha(textoValor(p.second).toUtf8());
        // Draw 3, for example, gives lines that begin with "SORTEO.3.NUMSORTEO=" and
        // "SORTEO.3.ELECCIONES=".
        anadeValores(t, QStringLiteral("SORTEO.%1.").arg(n), v, columnasSorteo());
    }
    // The block is left out altogether when there is no such row, whereas the census block is
    // written with empty values.
    if (!publico.isEmpty())
        anadeValores(t, QStringLiteral("PUBLICO."), publico, columnasPublico());
    return t;
}

QByteArray contenidoCambio(const Valores& cambio)
{
    // The first line sets a change apart from a run, so the two cannot give the same text even if
    // their fields agreed.
    QByteArray t = "REGISTRO=CAMBIO\n";
    anadeValores(t, QString(), cambio, columnasCambio());
    return t;
}

QString anadeEslabon(TransaccionActa& t, qint64 id, const QString& tipo,
                     const QByteArray& contenido, QString* error)
{
    // The link is marked as made at the time of the record. For kEjecucion and kCambio the content
    // must be what contenidoEjecucion or contenidoCambio gives for the stored rows, or the check
    // will call the record altered.
    return anade(t, id, tipo, contenido, false, error);
}

bool leeCenso(QSqlDatabase& db, qint64 id, Valores* censo, QString* error)
{
    censo->clear();
    // No census, and a number without a row further down, both succeed with an empty list.
    // leeRegistros gets the same empty list for them, so the run's text agrees.
    if (id <= 0)
        return true;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM ACTA_CENSO WHERE ID=:id"));
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec())
        return falla(q, error);
    if (q.next())
        *censo = valoresDe(q.record(), columnasCenso());
    return true;
}

QString encadenaCambio(QSqlDatabase& db, qint64 id, QString* error)
{
    Valores cambio;
    // The change is read back from its row instead of being taken from the caller, so the text
    // linked is the one the check will rebuild. The row must therefore be inserted before this
    // call.
    if (!leeCambio(db, id, &cambio, error))
        return QString();
    TransaccionActaQt t(db);
    return anade(t, id, kCambio, contenidoCambio(cambio), false, error);
}

namespace {

// A record of the draw as the chain expects it.
struct Registro
{
    QString tipo; // kEjecucion or kCambio
    // Only words for the messages; it is not compared with the chain.
    QString descripcion;
    // Rebuilt from the tables as they are now and compared byte for byte with the text kept in the
    // link.
    QByteArray contenido;
};

QString describeCambio(const QString& tipo, const QString& momento)
{
    if (tipo == QLatin1String("S"))
        return QStringLiteral("la sustitución del %1").arg(legible(momento));
    if (tipo == QLatin1String("R"))
        return QStringLiteral("la recuperación del %1").arg(legible(momento));
    if (tipo == QLatin1String("B"))
        return QStringLiteral("el borrado de todos los sorteos del %1").arg(legible(momento));
    // An unknown type still gets a description, so the check can name the record.
    return QStringLiteral("el cambio del %1").arg(legible(momento));
}

// Every record of the draw by number, read in one go.
bool leeRegistros(QSqlDatabase& db, std::map<qint64, Registro>* registros, QString* error)
{
    // The tables a run refers to are loaded first and kept by number, so that each run's text is
    // put together without further queries.
    QHash<qint64, Valores> censos;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT * FROM ACTA_CENSO")))
            return falla(q, error);
        while (q.next())
            censos.insert(q.value(QStringLiteral("ID")).toLongLong(),
                          valoresDe(q.record(), columnasCenso()));
    }
    QHash<qint64, QList<Valores>> sorteos;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT * FROM ACTA_SORTEO")))
            return falla(q, error);
        // The rows may come in any order, since contenidoEjecucion sorts them by draw number.
        while (q.next())
            sorteos[q.value(QStringLiteral("ID_EJECUCION")).toLongLong()]
                << valoresDe(q.record(), columnasSorteo());
    }
    QHash<qint64, Valores> publicos;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT * FROM ACTA_PUBLICO")))
            return falla(q, error);
        while (q.next())
            publicos.insert(q.value(QStringLiteral("ID_EJECUCION")).toLongLong(),
                            valoresDe(q.record(), columnasPublico()));
    }
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT * FROM ACTA_EJECUCION")))
            return falla(q, error);
        while (q.next()) {
            const qint64 id = q.value(QStringLiteral("ID")).toLongLong();
            // A null ID_CENSO reads as 0, and a number with no census loaded gives an empty list,
            // as in leeCenso.
            const qint64 censo = q.value(QStringLiteral("ID_CENSO")).toLongLong();
            (*registros)[id] = {kEjecucion,
                                QStringLiteral("la ejecución del sorteo del %1")
                                    .arg(legible(q.value(QStringLiteral("INICIO")).toString())),
                                contenidoEjecucion(valoresDe(q.record(), columnasEjecucion()),
                                                   censos.value(censo), sorteos.value(id),
                                                   publicos.value(id))};
        }
    }
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT * FROM ACTA_CAMBIO")))
            return falla(q, error);
        // Changes go into the same map as runs because both take their numbers from one series; a
        // change with a run's number would replace it here.
        while (q.next()) {
            const qint64 id = q.value(QStringLiteral("ID")).toLongLong();
            (*registros)[id] = {kCambio,
                                describeCambio(q.value(QStringLiteral("TIPO")).toString(),
                                               q.value(QStringLiteral("MOMENTO")).toString()),
                                contenidoCambio(valoresDe(q.record(), columnasCambio()))};
        }
    }
    return true;
}

bool leeEslabones(QSqlDatabase& db, QList<Eslabon>* eslabones, QString* error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The reads below go by position and must follow this column list. The order by ID is what
    // makes the first element the chain's first link.
    if (!q.exec(QStringLiteral("SELECT ID, TIPO, MOMENTO, ENLAZADO, CONTENIDO, HUELLA_CONTENIDO, "
                               "ANTERIOR, HUELLA FROM ACTA_CADENA ORDER BY ID")))
        return falla(q, error);
    while (q.next()) {
        Eslabon e;
        e.id = q.value(0).toLongLong();
        e.tipo = q.value(1).toString();
        e.momento = q.value(2).toString();
        // Anything other than S counts as not linked afterwards.
        e.enlazado = q.value(3).toString() == QLatin1String("S");
        // Back to the UTF-8 bytes that were digested when the link was made.
        e.contenido = textoValor(q.value(4)).toUtf8();
        e.huellaContenido = q.value(5).toString();
        e.anterior = q.value(6).toString();
        e.huella = q.value(7).toString();
        *eslabones << e;
    }
    return true;
}

} // namespace

// False means that the tables could not be read. A broken chain still returns true, so the caller
// has to look at estado to learn the outcome.
bool compruebaCadena(QSqlDatabase& db, EstadoCadena* estado, QString* error)
{
    *estado = EstadoCadena();
    std::map<qint64, Registro> registros;
    QList<Eslabon> eslabones;
    if (!leeRegistros(db, &registros, error) || !leeEslabones(db, &eslabones, error))
        return false;
    estado->eslabones = int(eslabones.size());
    if (!eslabones.isEmpty())
        estado->primero = eslabones.first().id;

    // Every number that is a record or a link, in order: the first one that does not follow is
    // named, and the digests after it are not trusted.
    std::map<qint64, const Eslabon*> porId;
    // Keeps pointers into eslabones, so that list must not change while porId is in use.
    for (const Eslabon& e : eslabones)
        porId[e.id] = &e;
    // The union of both sets of numbers; the 0 is not used. With records 1, 2 and 4 and links 1, 3
    // and 4, the walk visits 1, 2, 3 and 4 and stops at 2, which has no link.
    std::map<qint64, int> numeros;
    for (const auto& [id, r] : registros)
        numeros[id] = 0;
    for (const auto& [id, e] : porId)
        numeros[id] = 0;

    QString anterior = huellaInicial();
    // Each call is followed by a break, so the first failure is the one that stays in estado.
    const auto rompe = [&](qint64 id, const QString& motivo) {
        estado->integra = false;
        estado->registroRoto = id;
        estado->motivo = motivo;
    };
    for (const auto& [id, nada] : numeros) {
        const auto r = registros.find(id);
        const auto l = porId.find(id);
        const QString quien = r != registros.end()
                                  ? QStringLiteral("El registro nº %1 (%2)").arg(id).arg(
                                        r->second.descripcion)
                                  : QStringLiteral("El registro nº %1").arg(id);
        if (l == porId.end()) {
            rompe(id, quien + QStringLiteral(" no está en la cadena del acta: se añadió sin "
                                             "pasar por el programa."));
            break;
        }
        const Eslabon& e = *l->second;
        // Links of other types have no record among those read, so just their place in the chain
        // and their digests are checked.
        const bool propio = e.tipo == kEjecucion || e.tipo == kCambio;
        if (propio && r == registros.end()) {
            rompe(id, quien + QStringLiteral(" está en la cadena del acta pero ya no está en la "
                                             "base de datos: se ha borrado."));
            break;
        }
        // If link 2 of 1, 2 and 3 is gone together with its record, link 3 still holds the digest
        // of 2 while the walk carries that of 1, and the break is reported at 3.
        if (e.anterior != anterior) {
            rompe(id, quien + QStringLiteral(" no sigue al registro anterior de la cadena: se ha "
                                             "quitado, añadido o cambiado de orden algún "
                                             "registro."));
            break;
        }
        // The first test ties the stored text to its digest, the second ties the link's fields to
        // its own. Both are needed because the link's digest covers the text only through
        // HUELLA_CONTENIDO.
        if (sha(e.contenido) != e.huellaContenido ||
            huellaEslabon(e.id, e.tipo, e.enlazado, e.anterior, e.huellaContenido) != e.huella) {
            rompe(id, quien + QStringLiteral(": su huella en la cadena no corresponde a su "
                                             "contenido."));
            break;
        }
        // The iterator r can be used here: a run or change without its record has already left the
        // loop above.
        if (propio && (r->second.tipo != e.tipo || r->second.contenido != e.contenido)) {
            rompe(id, quien + QStringLiteral(" ha cambiado después de registrarse: no es el que "
                                             "se encadenó."));
            break;
        }
        // The walk goes upwards, so the last one to pass stays: the highest number that was linked
        // afterwards, with the time of that linking.
        if (e.enlazado) {
            estado->ultimoEnlazado = id;
            estado->momentoEnlace = legible(e.momento);
        }
        // Only links that passed all the tests get here, so huellas holds nothing from the break
        // onwards.
        estado->huellas.insert(id, e.huella);
        anterior = e.huella;
    }
    return true;
}

bool enlazaRegistrosAnteriores(QSqlDatabase& db, QString* error)
{
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM ACTA_CADENA")) || !q.next())
            return falla(q, error);
        // A chain with at least one link is left alone, so calling this again adds nothing.
        if (q.value(0).toLongLong() > 0)
            return true;
    }
    std::map<qint64, Registro> registros;
    if (!leeRegistros(db, &registros, error))
        return false;
    if (registros.empty())
        return true;
    return Escribe(
        [&](Transaccion&, QString* e) {
            TransaccionActaQt t(db);
            // The map gives the numbers in ascending order, as sigueAlUltimo demands. The true
            // marks these links as made after the fact, which compruebaCadena reports through
            // ultimoEnlazado. The first failure ends the whole write.
            for (const auto& [id, r] : registros)
                if (anade(t, id, r.tipo, r.contenido, true, e).isEmpty())
                    return false;
            return true;
        },
        error, db);
}

} // namespace store::cadena
