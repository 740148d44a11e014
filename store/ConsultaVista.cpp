/*
 * Turns a view's "select *" text into a query for ORDENCARGA alone, runs it with the view's
 * parameters and collects the keys in arrival order.
 */
#include "store/ConsultaVista.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QCoreApplication>

bool LeeClavesConsulta(QSqlDatabase db, const ConsultaVista& consulta, QVector<qint32>* claves,
                       QString* error)
{
    // Emptied first, so an early failure cannot leave an earlier view's keys in the list.
    claves->clear();
    QString texto = consulta.texto();
    // Only the keys: "select * from ..." becomes "SELECT ORDENCARGA from ...".
    static const QRegularExpression seleccion(QStringLiteral("^\\s*select\\s+\\*\\s+"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = seleccion.match(texto);
    if (!m.hasMatch()) {
        if (error)
            *error = QCoreApplication::translate("ConsultaVista",
                                                 "Consulta de la vista no reconocida: %1")
                         .arg(texto);
        return false;
    }
    // Only the matched prefix changes; the view's conditions and ordering stay as written.
    texto.replace(0, m.capturedLength(), QStringLiteral("SELECT ORDENCARGA "));
    QSqlQuery q(db);
    // Rows are read once, in order, so Qt need not cache those already passed.
    q.setForwardOnly(true);
    if (!q.prepare(texto)) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    for (const auto& [nombre, valor] : consulta.parametros)
        q.bindValue(nombre, valor);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    while (q.next())
        claves->append(q.value(0).toInt());
    // next() returns false both at the end and on a failed fetch; only lastError() tells them
    // apart, and a partial list is dropped.
    if (q.lastError().isValid()) {
        if (error)
            *error = q.lastError().text();
        claves->clear();
        return false;
    }
    return true;
}
