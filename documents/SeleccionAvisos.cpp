#include "documents/SeleccionAvisos.h"

#include "util/Texto.h"

#include <QSqlError>

namespace {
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
    if (!f.modeloN2 && f.cargo != FiltroCargo::Todos) {
        s.lineas << QStringLiteral("and pv=:pv");
        s.parametros << qMakePair(QStringLiteral(":pv"),
                                  QVariant(f.cargo == FiltroCargo::Presidentes
                                               ? QStringLiteral("P")
                                               : QStringLiteral("V")));
    }
    if (f.soloSustituciones) {
        s.lineas << QStringLiteral(
            "and (fsustitucion>=:fsustitucion1 and fsustitucion<=:fsustitucion2)");
        s.parametros << qMakePair(QStringLiteral(":fsustitucion1"), QVariant(f.fechaSustitucion1))
                     << qMakePair(QStringLiteral(":fsustitucion2"), QVariant(f.fechaSustitucion2));
    }
    if (f.modeloN2)
        s.lineas << QStringLiteral("ORDER BY NUMSORTEO,DISTRITO,SECCION,MESA,PV,AB,ORPV,ORTS");
    return s;
}

bool AbreSeleccionAvisos(QSqlQuery& QRptResult, const FiltrosAvisos& filtros, QString* error)
{
    const SentenciaAvisos s = ComponeSeleccionAvisos(filtros);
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
