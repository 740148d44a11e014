/*
 * Reads and writes the numbered act records of census and list loads in ACTA_CENSO, and supplies
 * the two ways of running a statement inside an open transaction. The Qt variant and the engine
 * variant take the same positional values and hand back rows as QVariant lists, so the record
 * functions work on either without knowing which. A load is recorded in two steps, first an
 * incomplete row and later its digest and counts, while the two lookup functions read the finished
 * result directly through a Qt connection.
 */
#include "store/Acta.h"

#include "util/Windows1252.h"

#include "store/CargaMasiva.h"
#include "util/Equipo.h"
#include "util/Reloj.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace store {

namespace {

// The result is false on every path, so a caller can return it directly or chain it as `q.exec()
// || falla(q, error)`. A null `error` drops the message.
bool falla(const QSqlQuery& q, QString* error)
{
    if (error)
        *error = q.lastError().text();
    return false;
}

// Lists the types bound as 64-bit integers. Bool and double are not among them, so ponValores
// sends those as text.
bool enteroDe(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

} // namespace

// Runs through the virtual consulta, so it serves both drivers. 0 is reserved for failure. The
// generator is outside transaction control: a rollback does not give the number back, so gaps in
// the numbering are normal.
qint64 TransaccionActa::siguienteNumero(QString* error)
{
    QList<QVariantList> filas;
    if (!consulta(QStringLiteral("SELECT NEXT VALUE FOR GEN_ACTA FROM RDB$DATABASE"), {}, &filas,
                  error))
        return 0;
    if (filas.isEmpty() || filas.first().isEmpty()) {
        if (error)
            *error =
                QCoreApplication::translate("Acta", "No se pudo numerar el registro del acta.");
        return 0;
    }
    return filas.first().first().toLongLong();
}

// ---------------------------------------------------------------------------------------------

bool TransaccionActaQt::ejecuta(const QString& sql, const QVariantList& valores, QString* error)
{
    QSqlQuery q(m_db);
    if (!q.prepare(sql))
        return falla(q, error);
    // addBindValue fills the ? marks from left to right, so the list must follow the order of the
    // marks in the SQL.
    for (const QVariant& v : valores)
        q.addBindValue(v);
    return q.exec() || falla(q, error);
}

bool TransaccionActaQt::consulta(const QString& sql, const QVariantList& valores,
                                 QList<QVariantList>* filas, QString* error)
{
    filas->clear();
    QSqlQuery q(m_db);
    // Rows are read once, in order, so the driver need not cache them for scrolling back. This has
    // to be set before the query runs.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return falla(q, error);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec())
        return falla(q, error);
    while (q.next()) {
        QVariantList fila;
        for (int i = 0; i < q.record().count(); ++i)
            fila << q.value(i);
        *filas << fila;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------

namespace {

// Binds each value at its zero-based position by its type. It stops at the first blob that fails,
// and the callers then do not run the statement.
bool ponValores(CargaMasiva::Sentencia* s, const QVariantList& valores, bool utf8, QString* error)
{
    for (int i = 0; i < valores.size(); ++i) {
        const QVariant& v = valores.at(i);
        // Tested before the types: a null QVariant can still carry an integer type, and would
        // otherwise be bound as 0 instead of NULL.
        if (!v.isValid() || v.isNull()) {
            s->ponNulo(i);
        } else if (v.metaType().id() == QMetaType::QByteArray) {
            if (!s->ponBlob(i, v.toByteArray(), error))
                return false;
        } else if (enteroDe(v)) {
            s->ponEntero(i, v.toLongLong());
        } else if (v.metaType().id() == QMetaType::QDate) {
            const QDate d = v.toDate();
            s->ponFecha(i, d.year(), d.month(), d.day());
        } else {
            // Not UTF8: the attachment is the store's own WIN1252.
            const QByteArray b = utf8 ? v.toString().toUtf8() : w1252::Codifica(v.toString());
            // The length is in bytes of the encoded text, not characters: "ñ" counts 2 in UTF-8
            // and 1 in WIN1252.
            s->ponTexto(i, b.constData(), int(b.size()));
        }
    }
    return true;
}

} // namespace

bool TransaccionActaMotor::ejecuta(const QString& sql, const QVariantList& valores,
                                   QString* error)
{
    CargaMasiva::Sentencia* s = m_c.prepara(sql.toLatin1(), error);
    // Each step runs only if the one before it succeeded, so a statement with missing values is
    // never executed.
    return s && ponValores(s, valores, m_utf8, error) && s->ejecuta(error);
}

bool TransaccionActaMotor::consulta(const QString& sql, const QVariantList& valores,
                                    QList<QVariantList>* filas, QString* error)
{
    filas->clear();
    CargaMasiva::Sentencia* s = m_c.prepara(sql.toLatin1(), error);
    if (!s || !ponValores(s, valores, m_utf8, error) || !s->abreCursor(error))
        return false;
    using Tipo = CargaMasiva::Sentencia::Tipo;
    // Holds both a fetch error and an unreadable column. The loop also ends with false when the
    // rows run out, so an empty `fallo` afterwards is what marks a normal end.
    QString fallo;
    while (s->siguiente(&fallo)) {
        QVariantList fila;
        for (int i = 0; i < s->numColumnas(); ++i) {
            // Checked before the column type, so a null in a column of an unsupported type is
            // still accepted.
            if (s->esNulo(i)) {
                fila << QVariant();
                continue;
            }
            switch (s->tipoColumna(i)) {
            case Tipo::Texto: {
                const QByteArrayView b = s->texto(i);
                fila << (m_utf8 ? QString::fromUtf8(b.data(), b.size()) : w1252::Decodifica(b));
                break;
            }
            case Tipo::Entero:
                fila << s->entero(i);
                break;
            case Tipo::Fecha:
                fila << s->fecha(i);
                break;
            case Tipo::Otro:
                fallo = QCoreApplication::translate(
                            "Acta", "La columna %1 no es de un tipo que el registro del acta "
                                    "sepa leer.")
                            .arg(QString::fromLatin1(s->nombreColumna(i)));
                // Leaves only the switch. The remaining columns are still visited, and the test
                // after the loop then discards this row and stops the reading.
                break;
            }
        }
        if (!fallo.isEmpty())
            break;
        *filas << fila;
    }
    // Reached after a normal end and after a failed read alike, so an opened cursor is closed
    // before either return.
    s->cierraCursor();
    if (!fallo.isEmpty()) {
        if (error)
            *error = fallo;
        // Rows read before the failure stay in `filas`, so callers must go by the return value.
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------

bool RegistraInicioCarga(TransaccionActa& t, const QString& tipo, const QString& fichero,
                         qint64 tamano, QString* error)
{
    // The six values fill the ? marks in column order; ID and COMPLETA are written in the SQL
    // itself. Digest and counts stay unset until CompletaCarga.
    return t.ejecuta(
        QStringLiteral("INSERT INTO ACTA_CENSO (ID, TIPO, FICHERO, TAMANO, MOMENTO, EQUIPO, "
                       "USUARIO, COMPLETA) VALUES (NEXT VALUE FOR GEN_ACTA, ?, ?, ?, ?, ?, ?, "
                       "'N')"),
        {tipo, fichero, tamano, equipo::momento(Reloj::ahora()), equipo::nombreEquipo(),
         equipo::usuarioSistema()},
        error);
}

bool CompletaCarga(TransaccionActa& t, const QString& tipo, const QByteArray& sha256, qint64 cer,
                   qint64 cere, QString* error)
{
    // MAX(ID) finds the row RegistraInicioCarga added, so that call must come first for the same
    // `tipo`. With cer = 1200 and cere = 30, REGISTROS becomes 1230. `tipo` goes last because its
    // mark is in the subquery.
    return t.ejecuta(QStringLiteral("UPDATE ACTA_CENSO SET SHA256 = ?, REGISTROS = ?, REG_CER = ?, "
                                    "REG_CERE = ?, COMPLETA = 'S' WHERE ID = (SELECT MAX(ID) FROM "
                                    "ACTA_CENSO WHERE TIPO = ?)"),
                     {QString::fromLatin1(sha256), cer + cere, cer, cere, tipo}, error);
}

bool UltimaHuellaCenso(QSqlDatabase& db, QString* huella, QString* error)
{
    huella->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Takes the newest row whatever its COMPLETA and tests the flag afterwards. If row 7 is 'S'
    // and row 9 is 'N', the digest comes back empty and not as that of row 7.
    if (!q.exec(QStringLiteral("SELECT FIRST 1 SHA256, COMPLETA FROM ACTA_CENSO WHERE "
                               "TIPO='CENSO' ORDER BY ID DESC")))
        return falla(q, error);
    if (q.next() && q.value(1).toString() == QLatin1String("S"))
        *huella = q.value(0).toString().trimmed().toLower();
    // True with an empty `huella` means there is no usable digest; false is kept for a query that
    // failed.
    return true;
}

qint64 UltimaCargaCompleta(QSqlDatabase& db, const QString& tipo)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Here COMPLETA is part of the filter, unlike in UltimaHuellaCenso: with row 7 'S' and row 9
    // 'N' of the same type, the count of row 7 is returned.
    q.prepare(QStringLiteral("SELECT FIRST 1 REGISTROS FROM ACTA_CENSO WHERE TIPO = :tipo AND "
                             "COMPLETA = 'S' ORDER BY ID DESC"));
    q.bindValue(QStringLiteral(":tipo"), tipo);
    if (q.exec() && q.next() && !q.value(0).isNull())
        return q.value(0).toLongLong();
    // A failed query also ends here, so -1 does not tell an error from a missing count, while 0 is
    // a real stored count.
    return -1;
}

} // namespace store
