#include "app/ControlAcceso.h"

#include "store/Clave.h"
#include "store/Conexion.h"
#include "store/Escritura.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QCoreApplication>

namespace acceso {

namespace {

struct Fila
{
    bool existe = false;
    QVariant clave; // as stored, NULL included, so that the update finds the same row
};

bool leePrimeraFila(Fila* fila, QString* error)
{
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT FIRST 1 CLAVE FROM USUARIO ORDER BY CLAVE"))) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    fila->existe = q.next();
    if (fila->existe)
        fila->clave = q.value(0);
    return true;
}

bool escribe(const Fila& fila, const QString& almacenada, QString* error)
{
    return store::Escribe(
        [&](store::Transaccion& t, QString* e) {
            QSqlQuery q = t.consulta();
            if (!fila.existe)
                q.prepare(QStringLiteral("INSERT INTO USUARIO (CLAVE) VALUES (:nueva)"));
            else if (fila.clave.isNull())
                q.prepare(QStringLiteral("UPDATE USUARIO SET CLAVE = :nueva WHERE CLAVE IS NULL"));
            else {
                q.prepare(QStringLiteral("UPDATE USUARIO SET CLAVE = :nueva WHERE CLAVE = :vieja"));
                q.bindValue(QStringLiteral(":vieja"), fila.clave.toString());
            }
            q.bindValue(QStringLiteral(":nueva"), almacenada);
            if (!t.ejecuta(q, e))
                return false;
            // The row read a moment ago may have been changed by another program meanwhile:
            // a code that reached no row is not a saved code.
            if (q.numRowsAffected() < 1) {
                *e = QCoreApplication::translate(
                    "ControlAcceso", "La clave de acceso ha cambiado mientras se guardaba; no se "
                                     "ha modificado.");
                return false;
            }
            return true;
        },
        error);
}

} // namespace

QString TextoSinClave(bool hayFila)
{
    return QCoreApplication::translate(
               "ControlAcceso",
               "La base de datos no tiene guardada ninguna clave de acceso (%1): "
               "ninguna clave puede ser válida.\rRestaure la base de datos de una "
               "copia de seguridad o pida al responsable informático que guarde de "
               "nuevo la clave.")
        .arg(hayFila ? QCoreApplication::translate("ControlAcceso",
                                                   "la clave de la tabla USUARIO está en blanco")
                     : QCoreApplication::translate("ControlAcceso",
                                                   "la tabla USUARIO no tiene ninguna fila"));
}

Resultado compruebaClave(const QString& tecleada, QString* error)
{
    Fila fila;
    if (!leePrimeraFila(&fila, error))
        return Resultado::ErrorBase;
    // No code to compare with: every code typed would be refused without a word.
    if (!fila.existe || fila.clave.toString().trimmed().isEmpty()) {
        if (error)
            *error = TextoSinClave(fila.existe);
        return Resultado::SinClave;
    }
    switch (store::compruebaClave(tecleada, fila.clave.toString())) {
    case store::ResultadoClave::Correcta:
        return Resultado::Concedido;
    case store::ResultadoClave::CorrectaFormaAntigua:
        // Access is granted with the old form; if the upgrade fails the next login tries again.
        escribe(fila, store::hashClave(tecleada), nullptr);
        return Resultado::Concedido;
    case store::ResultadoClave::Incorrecta:
        break;
    }
    return Resultado::Denegado;
}

bool guardaClave(const QString& nueva, QString* error)
{
    Fila fila;
    if (!leePrimeraFila(&fila, error))
        return false;
    return escribe(fila, store::hashClave(nueva), error);
}

} // namespace acceso
