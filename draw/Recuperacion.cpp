#include "draw/Recuperacion.h"

#include "draw/Sustitucion.h"
#include "store/Conexion.h"
#include "util/Mensajes.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

namespace recuperacion {

namespace {
const QString kTitulo = QStringLiteral("Recuperar elector");
}

void AvisoRecuperacion()
{
    Mensajes::aviso(kTitulo,
                    QStringLiteral("ATENCION:\r\rESTA OPCION SOLO DEBE SER UTILIZADA EN CASO DE "
                                   "HABER SUSTITUIDO\rERRONEAMENTE UN ELECTOR POR OTRO DEL "
                                   "SORTEO DEL RESERVA."));
}

bool LeeCopias(const QSqlRecord& principal, QList<QSqlRecord>* filas, QString* error)
{
    filas->clear();
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "SELECT r.*, m.MNOMBRE AS LOOKUP_CODNUM FROM resultbck r "
        "LEFT JOIN municipi m ON m.codnum = r.munaci "
        "WHERE r.numsorteo>0 AND r.distrito=:distrito AND r.seccion=:seccion AND r.mesa=:mesa "
        "AND r.pv=:pv "
        "ORDER BY r.NUMSORTEO,r.DISTRITO,r.SECCION,r.MESA,r.AB,r.PV,r.ORPV,r.ORTS"));
    for (const char* c : {"DISTRITO", "SECCION", "MESA", "PV"})
        q.bindValue(QLatin1Char(':') + QString::fromLatin1(c).toLower(),
                    principal.value(QString::fromLatin1(c)).toString());
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    while (q.next())
        filas->append(q.record());
    return true;
}

Resultado Elige(const QSqlRecord& principal, const QSqlRecord* copia)
{
    if (!copia)
        return Resultado::SinFilas;
    if (sustitucion::ExisteEnSorteoPrincipal(copia->value(QStringLiteral("ORDENCARGA")).toInt()) !=
        0) {
        Mensajes::error(kTitulo, QStringLiteral("NO PUEDE RECUPERAR A ESTE ELECTOR PORQUE YA "
                                                "EXISTE EN EL SORTEO PRINCIPAL."));
        return Resultado::YaEnPrincipal;
    }
    if (!Mensajes::pregunta(kTitulo, sustitucion::TextoPregunta(principal, *copia)))
        return Resultado::Cancelado;
    QString error;
    if (!Recupera(principal, *copia, &error)) {
        Mensajes::error(kTitulo, error);
        return Resultado::Error;
    }
    return Resultado::Hecho;
}

bool Recupera(const QSqlRecord& principal, const QSqlRecord& copia, QString* error)
{
    QSqlDatabase db = store::DBMESAS();
    if (!db.transaction()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    bool ok = sustitucion::OcupaPuesto(principal, QStringLiteral("RESULTBCK"), copia,
                                       QVariant(QMetaType::fromType<QDate>()), error);
    if (ok && !db.commit()) {
        if (error)
            *error = db.lastError().text();
        ok = false;
    }
    if (!ok)
        db.rollback();
    return ok;
}

} // namespace recuperacion
