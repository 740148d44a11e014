#pragma once

#include <QString>

// The access code kept in the first row of USUARIO (rows in the order of CLAVE). The login and
// the change-code dialog go through here; the code itself is never kept, logged or shown.
namespace acceso {

enum class Resultado
{
    Concedido,
    Denegado,
    ErrorBase,
    SinClave // no code is stored (no USUARIO row, or its code is blank): nobody can get in
};

// Checks a typed code against the stored one. A stored value in the reversible form of older
// databases is accepted once and replaced by the salted hash. SinClave comes with the message
// that says what is wrong and what to do (never a way in without a code).
Resultado compruebaClave(const QString& tecleada, QString* error = nullptr);
// The message of SinClave: the USUARIO table has no row, or its code is blank.
QString TextoSinClave(bool hayFila);

// Stores the salted hash of a new code in the first USUARIO row (inserting the row when the
// table is empty). False with the store's message on failure.
bool guardaClave(const QString& nueva, QString* error = nullptr);

} // namespace acceso
