/*
 * Puts an elector of a reserve draw into a post of the main draw and keeps the rows needed to undo
 * it. A choice passes through EjecutaEleccionFila, which guards, asks and then runs an action; for
 * a transfer that is Traslada, which wraps TrasladaEnCurso in the lock and transaction of
 * EnTransaccion. RESULT holds the live rows and RESULTBCK the backups, and a post is found in
 * either by the nine columns of its slot. Records that come from a list serve as keys: the writing
 * steps read the row again before they use it. Helpers that write without opening a transaction
 * rely on the caller's, which must roll back when they return false.
 */
#include "draw/Sustitucion.h"

#include "draw/RegistroActa.h"
#include "draw/Resultados.h"
#include "store/Conexion.h"
#include "store/Escritura.h"
#include "util/Mensajes.h"
#include "util/Reloj.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QCoreApplication>

namespace sustitucion {

namespace {

// A function and not a constant, so that the text is looked up at each call, with the translator
// installed by then.
QString kTitulo()
{
    return QCoreApplication::translate("Sustitucion", "Trasladar elector");
}

// The nine columns that make a post; a row keeps them when another elector takes it.
const QStringList& columnasHueco()
{
    // Built on the first call and shared afterwards. The conditions and the bindings both walk
    // this list, so a column added or removed here changes them together.
    static const QStringList c = {
        QStringLiteral("NUMSORTEO"), QStringLiteral("DISTRITO"), QStringLiteral("SECCION"),
        QStringLiteral("MESA"),      QStringLiteral("PV"),       QStringLiteral("TS"),
        QStringLiteral("AB"),        QStringLiteral("ORPV"),     QStringLiteral("ORTS")};
    return c;
}

// One comparison per slot column: with the prefix "h", PV gives "PV=:hPV". The prefix keeps these
// parameters apart from ":ordencarga" and from the ":c0", ":c1" of enlazaCampos in the same
// statement. The comparison is "=", so a NULL in a slot column matches no row.
QString condicionHueco(const QString& prefijo)
{
    QStringList partes;
    for (const QString& c : columnasHueco())
        partes << QStringLiteral("%1=:%2%1").arg(c, prefijo);
    return partes.join(QStringLiteral(" AND "));
}

// Fills the parameters condicionHueco wrote, so both must be given the same prefix, and `r` must
// carry all nine slot columns.
void enlazaHueco(QSqlQuery& q, const QString& prefijo, const QSqlRecord& r)
{
    for (const QString& c : columnasHueco())
        q.bindValue(QLatin1Char(':') + prefijo + c, r.value(c));
}

// `sql` must return one number and name its parameter :ordencarga.
int cuenta(const QString& sql, int ordenCarga)
{
    QSqlQuery q(store::DBMESAS());
    q.prepare(sql);
    q.bindValue(QStringLiteral(":ordencarga"), ordenCarga);
    if (!q.exec() || !q.next())
        return 0;
    return q.value(0).toInt();
}

// Returns false in every case, so that a caller can fail in one expression, as in "return q.exec()
// || falla(q, error)".
bool falla(const QSqlQuery& q, QString* error)
{
    if (error)
        *error = q.lastError().text();
    return false;
}

// The row of `tabla` holding the post of `clave` (and, when `mismoElector`, its elector) as
// the store holds it now, not as a list showed it earlier.
bool leeFila(const QString& tabla, const QSqlRecord& clave, bool mismoElector, QSqlRecord* fila,
             QString* error)
{
    QSqlQuery q(store::DBMESAS());
    // The table name and the condition are put into the text, the values are bound. Without
    // `mismoElector` the row is found by its slot alone, whoever holds it now; with it, a slot
    // that has passed to another elector counts as not found.
    q.prepare(QStringLiteral("SELECT FIRST 1 * FROM %1 WHERE %2%3")
                  .arg(tabla, condicionHueco(QStringLiteral("h")),
                       mismoElector ? QStringLiteral(" AND ordencarga=:ordencarga") : QString()));
    enlazaHueco(q, QStringLiteral("h"), clave);
    if (mismoElector)
        q.bindValue(QStringLiteral(":ordencarga"), clave.value(QStringLiteral("ORDENCARGA")));
    if (!q.exec())
        return falla(q, error);
    // The statement ran but found no row. The store has no error text for that, so the message is
    // made here from the names in `clave`.
    if (!q.next()) {
        if (error)
            *error = QCoreApplication::translate("Sustitucion", "%1 %2, %3 ya no está en %4.")
                         .arg(clave.value(QStringLiteral("APELLIDO1")).toString(),
                              clave.value(QStringLiteral("APELLIDO2")).toString(),
                              clave.value(QStringLiteral("NOMBRE")).toString(), tabla);
        return false;
    }
    *fila = q.record();
    return true;
}

// Parameters ":c0", ":c1", ... for the fields of a record; the column names come from the
// catalogue, never from outside the program.
void enlazaCampos(QSqlQuery& q, const QSqlRecord& r)
{
    // Parameters go by position: the statement must have numbered its columns in the order of this
    // same record.
    for (int i = 0; i < r.count(); ++i)
        q.bindValue(QStringLiteral(":c%1").arg(i), r.value(i));
}

// Copies one RESULT row into RESULTBCK, unless its elector is there already: the backup keeps
// the elector as first drawn.
bool respalda(const QSqlRecord& fila, QString* error)
{
    // A second transfer must not overwrite the first backup. An elector drawn in draw 2, moved to
    // draw 1 and later replaced there still has a backup naming the slot in draw 2, which is where
    // GuardaSaliente looks to send them back.
    if (ExisteEnResultBck(fila.value(QStringLiteral("ORDENCARGA")).toInt()) != 0)
        return true;
    // The row is read again with its elector, so this has to run before OcupaPuesto gives the post
    // to someone else; afterwards the row of the replaced elector would not be found.
    QSqlRecord actual;
    if (!leeFila(QStringLiteral("RESULT"), fila, true, &actual, error))
        return false;
    // An empty record with the columns of RESULTBCK. CopiaRegistro fills it by name, so a field
    // that RESULTBCK lacks is left out of the INSERT, and a column that RESULT lacks goes in as
    // null.
    QSqlRecord copia = store::DBMESAS().record(QStringLiteral("RESULTBCK"));
    CopiaRegistro(actual, copia);
    QStringList columnas, valores;
    for (int i = 0; i < copia.count(); ++i) {
        columnas << copia.fieldName(i);
        valores << QStringLiteral(":c%1").arg(i);
    }
    QSqlQuery q(store::DBMESAS());
    q.prepare(QStringLiteral("INSERT INTO resultbck (%1) VALUES (%2)")
                  .arg(columnas.join(QLatin1Char(',')), valores.join(QLatin1Char(','))));
    enlazaCampos(q, copia);
    return q.exec() || falla(q, error);
}

} // namespace

// Counts draws, not rows: rows of draws 1, 2, 2 and 3 give 2. An empty table gives 0.
int NumSorteosAuxiliares()
{
    QSqlQuery q(store::DBMESAS());
    if (!q.exec(QStringLiteral("SELECT COUNT(DISTINCT NUMSORTEO) FROM result WHERE numsorteo>1")) ||
        !q.next())
        return 0;
    return q.value(0).toInt();
}

int ExisteEnSorteoPrincipal(int ordenCarga)
{
    return cuenta(
        QStringLiteral("SELECT COUNT(*) FROM result WHERE ordencarga=:ordencarga AND numsorteo=1"),
        ordenCarga);
}

int ExisteEnResultBck(int ordenCarga)
{
    return cuenta(QStringLiteral("SELECT COUNT(*) FROM resultbck WHERE ordencarga=:ordencarga"),
                  ordenCarga);
}

// Above draw 1, so the main draw itself is left out of the list.
bool LeeReservas(const QSqlRecord& principal, QList<QSqlRecord>* filas, QString* error)
{
    return LeeFilasDelPuesto(principal, QStringLiteral("RESULT"), 1, filas, error);
}

bool LeeFilasDelPuesto(const QSqlRecord& principal, const QString& tabla, int sobreSorteo,
                       QList<QSqlRecord>* filas, QString* error)
{
    // Emptied first, so a failed query leaves no rows of an earlier call.
    filas->clear();
    // The table name is one of our two constants, never input.
    Q_ASSERT(tabla == QLatin1String("RESULT") || tabla == QLatin1String("RESULTBCK"));
    // The LEFT JOIN keeps an elector whose MUNACI has no match in MUNICIPI; LOOKUP_CODNUM is then
    // null. Ordering by NUMSORTEO first puts the nearest reserve draw at the top.
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT r.*, m.MNOMBRE AS LOOKUP_CODNUM FROM %1 r "
                       "LEFT JOIN municipi m ON m.codnum = r.munaci "
                       "WHERE r.numsorteo>:sobre AND r.distrito=:distrito AND r.seccion=:seccion "
                       "AND r.mesa=:mesa AND r.pv=:pv "
                       "ORDER BY r.NUMSORTEO,r.DISTRITO,r.SECCION,r.MESA,r.AB,r.PV,r.ORPV,r.ORTS")
            .arg(tabla));
    q.bindValue(QStringLiteral(":sobre"), sobreSorteo);
    // Each column name in lower case is also its parameter's name: "PV" is bound to ":pv".
    for (const char* c : {"DISTRITO", "SECCION", "MESA", "PV"})
        q.bindValue(QLatin1Char(':') + QString::fromLatin1(c).toLower(),
                    principal.value(QString::fromLatin1(c)).toString());
    if (!q.exec())
        return falla(q, error);
    while (q.next())
        filas->append(q.record());
    return true;
}

// Station and PV are not compared, so `reserva` must come from a list already limited to them, as
// LeeReservas gives. For a post of draw 1 with ORPV 1 and ORTS 2, the row of draw 2 with the same
// AB, TS, ORPV and ORTS matches; the equal row of draw 3 does not, because 3 is not 1 + 1.
bool EsPropuesta(const QSqlRecord& principal, const QSqlRecord& reserva)
{
    auto texto = [](const QSqlRecord& r, const char* c) {
        return r.value(QString::fromLatin1(c)).toString();
    };
    auto entero = [](const QSqlRecord& r, const char* c) {
        return r.value(QString::fromLatin1(c)).toInt();
    };
    return entero(reserva, "NUMSORTEO") == entero(principal, "NUMSORTEO") + 1 &&
           texto(reserva, "AB") == texto(principal, "AB") &&
           texto(reserva, "TS") == texto(principal, "TS") &&
           entero(reserva, "ORPV") == entero(principal, "ORPV") &&
           entero(reserva, "ORTS") == entero(principal, "ORTS");
}

int Propuesta(const QSqlRecord& principal, const QList<QSqlRecord>& reservas)
{
    for (int i = 0; i < reservas.size(); ++i)
        if (EsPropuesta(principal, reservas.at(i)))
            return i;
    return -1;
}

QString TextoSorteoDeFila(const QSqlRecord& fila)
{
    const int n = fila.value(QStringLiteral("NUMSORTEO")).toInt();
    return QStringLiteral("SORTEO Nº %1 - %2").arg(n).arg(resultados::nombreSorteo(n));
}

// Lines are parted by '\r'. The elector who leaves is described by `cargo`, the one who comes in
// by the number of their draw.
QString TextoPregunta(const QSqlRecord& principal, const QSqlRecord& otro, const QString& cargoDado)
{
    const QString cargo = cargoDado.isEmpty() ? TextoSorteoDeFila(principal) : cargoDado;
    auto t = [](const QSqlRecord& r, const char* c) {
        return r.value(QString::fromLatin1(c)).toString();
    };
    return QCoreApplication::translate("Sustitucion",
                                       "¿ Desea sustituir en el sorteo principal a:\r") +
           t(principal, "APELLIDO1") + QLatin1Char(' ') + t(principal, "APELLIDO2") +
           QStringLiteral(", ") + t(principal, "NOMBRE") + QLatin1Char('\r') +
           QCoreApplication::translate("Sustitucion", "perteneciente al ") + cargo +
           QLatin1Char('\r') + QCoreApplication::translate("Sustitucion", "por: ") +
           QLatin1Char('\r') + t(otro, "APELLIDO1") + QLatin1Char(' ') + t(otro, "APELLIDO2") +
           QStringLiteral(", ") + t(otro, "NOMBRE") + QLatin1Char('\r') +
           QCoreApplication::translate("Sustitucion", "perteneciente al sorteo nº ") +
           QString::number(otro.value(QStringLiteral("NUMSORTEO")).toInt()) + QStringLiteral(" ?") +
           QLatin1Char('\r');
}

// The common path of EjecutaEleccionFila with the transfer's title, refusal text and action.
Eleccion EjecutaEleccion(const QSqlRecord& principal, const QSqlRecord* reserva)
{
    return EjecutaEleccionFila(principal, reserva, kTitulo(),
                     QCoreApplication::translate("Sustitucion",
                                                 "NO PUEDE TRASLADAR DE SORTEO A ESTE ELECTOR "
                                                 "PORQUE YA EXISTE EN EL SORTEO PRINCIPAL."),
                     Traslada);
}

Eleccion EjecutaEleccionFila(const QSqlRecord& principal, const QSqlRecord* fila,
                             const QString& titulo, const QString& yaEnPrincipal,
                             const AccionPuesto& accion)
{
    // Tested first because the steps below dereference `fila`.
    if (!fila)
        return {Resultado::SinFilas, {}};
    // The guard comes before the question, so the clerk is not asked to confirm something that
    // will be refused.
    if (ExisteEnSorteoPrincipal(fila->value(QStringLiteral("ORDENCARGA")).toInt()) != 0)
        return {Resultado::YaEnPrincipal, {Mensajes::Mensaje::error(titulo, yaEnPrincipal)}};
    if (!Mensajes::pregunta(titulo, TextoPregunta(principal, *fila)))
        return {Resultado::Cancelado, {}};
    QString error;
    // The question was answered before the action ran, and the rows may have changed while it was
    // open. That is why Traslada, once it holds the lock, compares them with the store again.
    const store::Desenlace hecho = accion(principal, *fila, &error);
    if (!hecho) {
        // The text of a refusal is already written for the clerk and goes out as it is. Other
        // failures carry the store's text, which is wrapped in a sentence saying that nothing was
        // changed.
        if (hecho.rechazo())
            return {Resultado::Rechazado, {Mensajes::Mensaje::error(titulo, error)}};
        return {Resultado::Error,
                {Mensajes::Mensaje::error(
                    titulo, Mensajes::textoErrorAlmacen(
                                QCoreApplication::translate(
                                    "Sustitucion", "No se ha podido cambiar el elector del "
                                                   "puesto. No se ha modificado nada."),
                                error))}};
    }
    return {Resultado::Hecho, {}};
}

store::Desenlace EnTransaccion(store::OperacionEscritura operacion,
                               const std::function<store::Desenlace(QString* error)>& trabajo,
                               QString* error)
{
    // Declared before the transaction, so it is destroyed after it: C++ destroys locals in reverse
    // order, and the lock outlasts the commit or the rollback.
    store::BloqueoEscritura bloqueo;
    QString mensaje;
    // Without the lock `trabajo` is not run. Ocupado and Fallo are kept apart because the caller
    // tells the first as a refusal and the second as an error.
    switch (bloqueo.toma(operacion, &mensaje)) {
    case store::BloqueoEscritura::Resultado::Tomado:
        break;
    case store::BloqueoEscritura::Resultado::Ocupado:
        if (error)
            *error = mensaje;
        return store::Desenlace::Tipo::Ocupado;
    case store::BloqueoEscritura::Resultado::Error:
        if (error)
            *error = mensaje;
        return store::Desenlace::Tipo::Fallo;
    }
    store::Transaccion transaccion;
    if (!transaccion.abre(error))
        return false;
    const store::Desenlace hecho = trabajo(error);
    // The outcome is returned as `trabajo` gave it, so that Cambiado still reaches the caller as a
    // refusal after the rollback.
    if (!hecho) {
        transaccion.deshace();
        return hecho;
    }
    // The outcome of the commit is the outcome of the whole: work that went well but could not be
    // committed is reported as failed.
    return transaccion.confirma(error);
}

QString TextoPuestoCambiado()
{
    return QCoreApplication::translate(
        "Sustitucion", "El puesto ha cambiado desde que se mostró: otro puesto de trabajo lo "
                       "ha modificado.\rNo se ha aplicado el cambio: vuelva a abrir la lista "
                       "y compruébelo.");
}

// Both rows are looked up by slot and ORDENCARGA, so a post that still exists but holds another
// elector counts as changed. Only their presence matters: `fila` is overwritten by the second
// read, and the detail in `ausente` gives way to the one message for the clerk.
store::Desenlace SigueComoSeMostro(const QSqlRecord& principal, const QString& tablaOtro,
                                   const QSqlRecord& otro, QString* error)
{
    QSqlRecord fila;
    QString ausente;
    if (leeFila(QStringLiteral("RESULT"), principal, true, &fila, &ausente) &&
        leeFila(tablaOtro, otro, true, &fila, &ausente))
        return true;
    if (error)
        *error = TextoPuestoCambiado();
    return store::Desenlace::Tipo::Cambiado;
}

void CopiaRegistro(const QSqlRecord& origen, QSqlRecord& destino)
{
    // Walks the fields of `destino`, so its set and order of columns stay as they were. Extra
    // fields of `origen`, such as the LOOKUP_CODNUM of a list row, are passed over.
    for (int i = 0; i < destino.count(); ++i) {
        const QString nombre = destino.fieldName(i);
        for (int j = 0; j < origen.count(); ++j)
            if (origen.fieldName(j).compare(nombre, Qt::CaseInsensitive) == 0) {
                destino.setValue(i, origen.value(j));
                // When `origen` has two fields of the same name, the first one counts.
                break;
            }
    }
}

bool OcupaPuesto(const QSqlRecord& principal, const QString& tablaOrigen, const QSqlRecord& origen,
                 const QVariant& fSustitucion, QString* error)
{
    // The table name goes into the statement's text: only our two tables are accepted.
    if (tablaOrigen != QLatin1String("RESULT") && tablaOrigen != QLatin1String("RESULTBCK")) {
        if (error)
            *error = QCoreApplication::translate("Sustitucion", "Tabla de origen no válida: %1")
                         .arg(tablaOrigen);
        return false;
    }
    // The source must still belong to its elector, but the post is found by its slot alone.
    // Whether it still holds the elector the clerk saw is for SigueComoSeMostro to settle
    // beforehand.
    QSqlRecord fuente, puesto;
    if (!leeFila(tablaOrigen, origen, true, &fuente, error) ||
        !leeFila(QStringLiteral("RESULT"), principal, false, &puesto, error))
        return false;

    // The post takes the whole row of the elector who comes in, then gets back what makes it
    // that post of the main draw.
    QSqlRecord nuevo = puesto;
    CopiaRegistro(fuente, nuevo);
    // The source row brings its own draw number, for example 2, which would take the post out of
    // the main draw. DISTRITO, SECCION, MESA and PV are not restored, so the source has to belong
    // to the same station and kind of post.
    nuevo.setValue(QStringLiteral("NUMSORTEO"), 1);
    for (const char* c : {"AB", "TS", "ORPV", "ORTS"})
        nuevo.setValue(QString::fromLatin1(c), puesto.value(QString::fromLatin1(c)));
    nuevo.setValue(QStringLiteral("FSUSTITUCION"), fSustitucion);

    // Every column is assigned, those of the slot included. The WHERE therefore uses the slot of
    // `puesto`, the row as it stands before the update, and not that of `nuevo`.
    QStringList asignaciones;
    for (int i = 0; i < nuevo.count(); ++i)
        asignaciones << QStringLiteral("%1=:c%2").arg(nuevo.fieldName(i)).arg(i);
    QSqlQuery q(store::DBMESAS());
    q.prepare(QStringLiteral("UPDATE result SET %1 WHERE %2")
                  .arg(asignaciones.join(QLatin1Char(',')), condicionHueco(QStringLiteral("h"))));
    enlazaCampos(q, nuevo);
    enlazaHueco(q, QStringLiteral("h"), puesto);
    if (!q.exec())
        return falla(q, error);
    // An UPDATE that matches no row is no error for the store, so the count is checked. Any count
    // but 1 returns false, and the caller's rollback takes back whatever was written.
    if (q.numRowsAffected() != 1) {
        if (error)
            *error = QCoreApplication::translate("Sustitucion",
                                                 "El puesto elegido ya no está en el sorteo.");
        return false;
    }
    return true;
}

// Gives whoever holds the slot now, even when that is no longer the elector in `principal`.
bool LeePuesto(const QSqlRecord& principal, QSqlRecord* fila, QString* error)
{
    return leeFila(QStringLiteral("RESULT"), principal, false, fila, error);
}

// Tries three places in turn: RESULT, where the elector may still have a row; the free slot named
// by a backup; and RESULTBCK. It must run after the post was given away, or the first test would
// find the old row and stop.
bool GuardaSaliente(const QSqlRecord& saliente, QString* error)
{
    const QVariant orden = saliente.value(QStringLiteral("ORDENCARGA"));
    QSqlQuery q(store::DBMESAS());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM result WHERE ordencarga=:ordencarga"));
    q.bindValue(QStringLiteral(":ordencarga"), orden);
    if (!q.exec() || !q.next())
        return falla(q, error);
    if (q.value(0).toInt() > 0)
        return true;

    // Back into the slot a backup row names, when nobody holds it.
    const QSqlRecord columnas = store::DBMESAS().record(QStringLiteral("RESULTBCK"));
    QStringList nombres;
    for (int i = 0; i < columnas.count(); ++i)
        nombres << columnas.fieldName(i);
    const QString lista = nombres.join(QLatin1Char(','));
    QStringList mismoHueco;
    for (const QString& c : columnasHueco())
        mismoHueco << QStringLiteral("r.%1=b.%1").arg(c);
    // NOT EXISTS drops the backups whose nine-column slot is taken in RESULT. With backups for
    // draws 1 and 3, the slot in draw 3 is used if it is free, otherwise the one in draw 1 if that
    // is free.
    QSqlQuery vuelve(store::DBMESAS());
    vuelve.prepare(QStringLiteral("SELECT FIRST 1 * FROM resultbck b WHERE "
                                  "b.ordencarga=:ordencarga AND NOT EXISTS (SELECT 1 FROM result "
                                  "r WHERE %1) ORDER BY b.numsorteo DESC")
                       .arg(mismoHueco.join(QStringLiteral(" AND "))));
    vuelve.bindValue(QStringLiteral(":ordencarga"), orden);
    if (!vuelve.exec())
        return falla(vuelve, error);
    if (vuelve.next()) {
        const QSqlRecord copia = vuelve.record();
        QStringList valores;
        for (int i = 0; i < copia.count(); ++i)
            valores << QStringLiteral(":c%1").arg(i);
        // Column names come from the table's record and values from the SELECT, paired by
        // position. RESULT must therefore have every column of RESULTBCK. The backup row itself
        // stays; QuitaCopiasSobrantes can remove it afterwards.
        QSqlQuery inserta(store::DBMESAS());
        inserta.prepare(QStringLiteral("INSERT INTO result (%1) VALUES (%2)")
                            .arg(lista, valores.join(QLatin1Char(','))));
        enlazaCampos(inserta, copia);
        return inserta.exec() || falla(inserta, error);
    }
    // A backup exists but its slot is taken: the elector is already on record, and a second copy
    // would add nothing.
    if (ExisteEnResultBck(orden.toInt()) != 0)
        return true;
    // Copied from `saliente` and not through respalda, which reads the row from RESULT, where this
    // elector no longer has one.
    QSqlRecord copia = columnas;
    CopiaRegistro(saliente, copia);
    QStringList valores;
    for (int i = 0; i < copia.count(); ++i)
        valores << QStringLiteral(":c%1").arg(i);
    QSqlQuery inserta(store::DBMESAS());
    inserta.prepare(QStringLiteral("INSERT INTO resultbck (%1) VALUES (%2)")
                        .arg(lista, valores.join(QLatin1Char(','))));
    enlazaCampos(inserta, copia);
    return inserta.exec() || falla(inserta, error);
}

// A backup goes only when RESULT has the same elector in the same slot. For an elector back in
// their slot of draw 2 it is deleted; for one now in draw 1 whose backup names draw 2 it stays,
// since that move can still be undone. A failure stops the loop, and the deletions already made
// are left to the caller's rollback.
bool QuitaCopiasSobrantes(const QList<int>& ordenesCarga, QString* error)
{
    QStringList mismoHueco;
    for (const QString& c : columnasHueco())
        mismoHueco << QStringLiteral("r.%1=resultbck.%1").arg(c);
    for (int orden : ordenesCarga) {
        QSqlQuery q(store::DBMESAS());
        q.prepare(QStringLiteral("DELETE FROM resultbck WHERE ordencarga=:ordencarga AND EXISTS "
                                 "(SELECT 1 FROM result r WHERE r.ordencarga=resultbck.ordencarga "
                                 "AND %1)")
                      .arg(mismoHueco.join(QStringLiteral(" AND "))));
        q.bindValue(QStringLiteral(":ordencarga"), orden);
        if (!q.exec())
            return falla(q, error);
    }
    return true;
}

store::Desenlace TrasladaEnCurso(const QSqlRecord& principal, const QSqlRecord& reserva,
                                 QString* mensaje, qint64* idCambio)
{
    // Statements are prepared after the transaction starts: a query prepared before keeps a
    // stale transaction handle.
    acta::CambioPuesto registro('S');
    // Comes before any write. The outcome is returned whole, since turning it into false would
    // lose the kind Cambiado.
    if (const store::Desenlace igual =
            SigueComoSeMostro(principal, QStringLiteral("RESULT"), reserva, mensaje);
        !igual)
        return igual;
    // The order matters. The act's record and both backups are taken while the two rows are still
    // as they were. OcupaPuesto then reads the reserve row from RESULT, so that row can be deleted
    // only after it.
    if (!registro.lee(principal, reserva, QStringLiteral("RESULT"), mensaje) ||
        !respalda(reserva, mensaje) || !respalda(principal, mensaje) ||
        !OcupaPuesto(principal, QStringLiteral("RESULT"), reserva, QVariant(Reloj::hoy()),
                     mensaje))
        return false;
    // At this point the incoming elector has two rows in RESULT, one in draw 1 and one in the
    // reserve draw. NUMSORTEO picks the second: for an elector from draw 2, the row with 2 goes
    // and the new one with 1 stays.
    QSqlQuery borra(store::DBMESAS());
    borra.prepare(
        QStringLiteral("DELETE FROM result WHERE numsorteo=:numsorteo and ordencarga=:ordencarga"));
    borra.bindValue(QStringLiteral(":numsorteo"), reserva.value(QStringLiteral("NUMSORTEO")));
    borra.bindValue(QStringLiteral(":ordencarga"), reserva.value(QStringLiteral("ORDENCARGA")));
    // The change is registered last, once every step has worked. If registering fails, the whole
    // transfer returns false and is rolled back with the rest.
    if (!(borra.exec() || falla(borra, mensaje)) || !registro.registra(mensaje))
        return false;
    // Read after registra has succeeded; on a failure *idCambio is left untouched.
    if (idCambio)
        *idCambio = registro.id();
    return true;
}

store::Desenlace Traslada(const QSqlRecord& principal, const QSqlRecord& reserva, QString* error)
{
    // Capturing by reference is sound because EnTransaccion runs the lambda before it returns. The
    // number of the act's record is not asked for here.
    return EnTransaccion(
        store::OperacionEscritura::Sustitucion,
        [&](QString* mensaje) { return TrasladaEnCurso(principal, reserva, mensaje); }, error);
}

} // namespace sustitucion
