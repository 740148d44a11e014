/*
 * Selects the rows of table result that get a letter, and counts them by post for a summary text.
 * ComponeSeleccionAvisos turns the filters into SQL lines plus their bound values;
 * AbreSeleccionAvisos runs that statement on the caller's query, and CuentaSeleccionAvisos
 * rewrites its first and last lines into a grouped count. Both therefore apply the same
 * conditions, and a filter added to the composer reaches the two of them.
 */
#include "documents/SeleccionAvisos.h"

#include "util/Texto.h"

#include "store/Conexion.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QCoreApplication>

namespace {
// The range limits are bound as text, which compares character by character: unpadded, "2" would
// sort after "10", while "02" comes before it.
QString distritoTexto(int distrito)
{
    return Rellena(QString::number(distrito), 2, u'0', true);
}
} // namespace

SentenciaAvisos ComponeSeleccionAvisos(const FiltrosAvisos& f)
{
    SentenciaAvisos s;
    s.lineas << QStringLiteral("SELECT * FROM result");
    s.lineas << QStringLiteral("WHERE numsorteo=:numsorteo and distrito>=:dt1 and distrito<=:dt2 "
                               "and seccion>=:sec1 and seccion<=:sec2");
    s.parametros << qMakePair(QStringLiteral(":numsorteo"), QVariant(f.numSorteo))
                 << qMakePair(QStringLiteral(":dt1"), QVariant(distritoTexto(f.distrito1)))
                 << qMakePair(QStringLiteral(":dt2"), QVariant(distritoTexto(f.distrito2)))
                 << qMakePair(QStringLiteral(":sec1"), QVariant(f.seccion1))
                 << qMakePair(QStringLiteral(":sec2"), QVariant(f.seccion2));
    // Each optional condition adds its placeholder and its value together, so the text and the
    // bindings stay in step. The N2 model ignores the post filter and takes presidents and vocales
    // alike.
    if (!f.modeloN2 && f.cargo != FiltroCargo::Todos) {
        s.lineas << QStringLiteral("and pv=:pv");
        s.parametros << qMakePair(QStringLiteral(":pv"),
                                  QVariant(f.cargo == FiltroCargo::Presidentes
                                               ? QStringLiteral("P")
                                               : QStringLiteral("V")));
    }
    // Both dates are included in the range. Rows whose fsustitucion is NULL drop out, since the
    // comparison is not true for them.
    if (f.soloSustituciones) {
        s.lineas << QStringLiteral(
            "and (fsustitucion>=:fsustitucion1 and fsustitucion<=:fsustitucion2)");
        s.parametros << qMakePair(QStringLiteral(":fsustitucion1"), QVariant(f.fechaSustitucion1))
                     << qMakePair(QStringLiteral(":fsustitucion2"), QVariant(f.fechaSustitucion2));
    }
    // Must stay the last line and start with "ORDER BY": CuentaSeleccionAvisos recognises it that
    // way to remove it.
    if (f.modeloN2)
        s.lineas << QStringLiteral("ORDER BY NUMSORTEO,DISTRITO,SECCION,MESA,PV,AB,ORPV,ORTS");
    return s;
}

bool AbreSeleccionAvisos(QSqlQuery& QRptResult, const FiltrosAvisos& filtros, QString* error)
{
    const SentenciaAvisos s = ComponeSeleccionAvisos(filtros);
    // Releases the result set of an earlier run before the caller's query object is prepared
    // again.
    QRptResult.finish();
    if (!QRptResult.prepare(s.texto())) {
        if (error)
            *error = QRptResult.lastError().text();
        return false;
    }
    for (const auto& p : s.parametros)
        QRptResult.bindValue(p.first, p.second);
    if (!QRptResult.exec()) {
        if (error)
            *error = QRptResult.lastError().text();
        return false;
    }
    return true;
}

bool CuentaSeleccionAvisos(const FiltrosAvisos& filtros, ResumenAvisos* resumen, QString* error)
{
    SentenciaAvisos s = ComponeSeleccionAvisos(filtros);
    // The same conditions, grouped by post instead of ordered.
    s.lineas.first() = QStringLiteral("SELECT pv, ts, COUNT(*) FROM result");
    // Only the N2 model has this line. It has to go before GROUP BY is appended, as SQL does not
    // accept ORDER BY ahead of it.
    if (s.lineas.last().startsWith(QLatin1String("ORDER BY")))
        s.lineas.removeLast();
    s.lineas << QStringLiteral("GROUP BY pv, ts");
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    if (!q.prepare(s.texto())) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    for (const auto& p : s.parametros)
        q.bindValue(p.first, p.second);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    *resumen = ResumenAvisos();
    // The summary was reset only after the query ran, so a failure leaves the caller's old figures
    // untouched. Unlike error, resumen must not be null.
    while (q.next()) {
        const qint64 n = q.value(2).toLongLong();
        // ts is tested before pv: any row whose ts is not "T" counts as a suplente, whether
        // president or vocal. Several groups can land in one total, hence the additions.
        if (q.value(1).toString() != QLatin1String("T"))
            resumen->suplentes += n;
        else if (q.value(0).toString() == QLatin1String("P"))
            resumen->presidentes += n;
        else
            resumen->vocales += n;
    }
    return true;
}

QString TextoResumenAvisos(const ResumenAvisos& r, const QString& unidad)
{
    // Thousands with a dot, also in four-digit figures, as the clerk reads every figure.
    const auto cifra = [](qint64 n) {
        QString t = QString::number(n);
        // Working from the right keeps the positions still to come valid: 1234567 becomes
        // 1234.567, then 1.234.567. Three digits or fewer skip the loop. Expects a count that is
        // not negative.
        for (qsizetype i = t.size() - 3; i > 0; i -= 3)
            t.insert(i, u'.');
        return t;
    };
    const auto parte = [&cifra](qint64 n, const char* uno, const char* varios) {
        return cifra(n) + u' ' + QString::fromUtf8(n == 1 ? uno : varios);
    };
    // Posts with a zero count are left out, so 1 president and 2 vocales give "1 presidente, 2
    // vocales".
    QStringList partes;
    if (r.presidentes > 0)
        partes << parte(r.presidentes, "presidente", "presidentes");
    if (r.vocales > 0)
        partes << parte(r.vocales, "vocal", "vocales");
    if (r.suplentes > 0)
        partes << parte(r.suplentes, "suplente", "suplentes");
    // "1 carta", "2 cartas": the plural noun loses its final s for one.
    QString t = cifra(r.total()) + u' ' + (r.total() == 1 ? unidad.chopped(1) : unidad);
    // With no posts to list, the text ends after the total, without a colon.
    if (!partes.isEmpty())
        t += QStringLiteral(": ") + partes.join(QStringLiteral(", "));
    return t;
}
