#include "draw/Recuperacion.h"

#include "draw/Sustitucion.h"
#include "store/Conexion.h"
#include "util/Mensajes.h"

#include <QDate>
#include <QSqlError>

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
    return sustitucion::LeeFilasDelPuesto(principal, QStringLiteral("RESULTBCK"), 0, filas,
                                          error);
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
